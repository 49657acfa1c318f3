import random
rng = random.Random(20240305)
def evolve(seq, alphabet, n_sub, n_indel):
    s = list(seq)
    for _ in range(n_sub):
        s[rng.randrange(len(s))] = rng.choice(alphabet)
    for _ in range(n_indel):
        p = rng.randrange(len(s) - 5)
        if rng.random() < 0.5:
            del s[p:p + rng.randint(1, 4)]
        else:
            s[p:p] = [rng.choice(alphabet) for _ in range(rng.randint(1, 4))]
    return ''.join(s)
def fasta(path, ancestor_len, alphabet, names):
    anc = ''.join(rng.choice(alphabet) for _ in range(ancestor_len))
    with open(path, 'w') as out:
        for name in names:
            s = evolve(anc, alphabet, ancestor_len // 8, 3)
            out.write('>%s\n' % name)
            for i in range(0, len(s), 60):
                out.write(s[i:i + 60] + '\n')
fasta('zent_prot.fa', 118, 'ACDEFGHIKLMNPQRSTVWY', ['zpA_fern', 'zpB_moss', 'zpC_kelp', 'zpD_lichen'])
fasta('zent_dna.fa', 133, 'ACGT', ['zdA_alder', 'zdB_birch', 'zdC_cedar', 'zdD_dogwood', 'zdE_elm'])
fasta('zent_rna.fa', 71, 'ACGU', ['zrA', 'zrB', 'zrC'])
