#!/usr/bin/env bash
# Remakes the MSF fixtures from our own invented sequences with the peers' tools (Debian
# packages clustalo, mafft, emboss, t-coffee, libbio-perl-perl). The outputs carry the date
# they were made; everything else is the same on every run.
set -euo pipefail
cd "$(dirname "$0")"
/usr/bin/python3 make_sequences.py
for kind in prot dna rna; do
    clustalo -i zent_$kind.fa --outfmt=msf -o clustalo_$kind.msf --force
    clustalo -i zent_$kind.fa --outfmt=fa -o clustalo_$kind.fa --force
    mafft --quiet --auto zent_$kind.fa > mafft_$kind.fa
done
for kind in prot dna; do
    seqret -sequence mafft_$kind.fa -outseq emboss_$kind.msf -osformat2 msf -auto
    t_coffee -other_pg seq_reformat -in mafft_$kind.fa -output msf_aln > tcoffee_$kind.msf
done
for kind in prot rna; do
    perl -MBio::AlignIO -e '
        my $in = Bio::AlignIO->new(-file => $ARGV[0], -format => "fasta");
        my $out = Bio::AlignIO->new(-file => ">$ARGV[1]", -format => "msf");
        while (my $aln = $in->next_aln) { $out->write_aln($aln) }' mafft_$kind.fa bioperl_$kind.msf
done
