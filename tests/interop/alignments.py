"""Our own made-up alignments for the interoperability tests.

Residues come from a seeded generator, so every run sees the same rows. Each row carries
the name as the host holds it and, per format, the name as our writer puts it into the file
(`msf`, `nex`: the NEXUS word with its quotes, `phy`: the 10-character field with its
trailing blanks dropped). What a peer makes of a written name is the peer's business and is
worked out by the driver of that peer.
"""
import os
import random

DNA, RNA, PROTEIN = "DNA", "RNA", "PROTEIN"
ALPHABETS = {DNA: "ACGT", RNA: "ACGU", PROTEIN: "ACDEFGHIKLMNPQRSTVWY"}


class Row:
    def __init__(self, name, msf=None, nex=None, phy=None):
        self.name = name
        self.written = {"msf": msf if msf is not None else name,
                        "nex": nex if nex is not None else name,
                        "phy": phy if phy is not None else name[:10].rstrip()}
        # Clustal and Stockholm names follow the MSF rules for these names.
        self.written["aln"] = self.written["sto"] = self.written["msf"]
        self.residues = ""


class Alignment:
    def __init__(self, label, kind, rows, columns, seed, tree=None, newick=None):
        self.label = label
        self.kind = kind
        self.rows = rows
        self.tree = tree
        self.newick = newick
        generator = random.Random(seed)
        letters = ALPHABETS[kind]
        # Rows descend from one ancestor (about one change in seven, one gap in ten), so
        # distance programs and aligners see related sequences.
        ancestor = [generator.choice(letters) for _ in range(columns)]
        for row in rows:
            row.residues = "".join(
                "-" if k and generator.random() < 0.1
                else generator.choice(letters) if generator.random() < 0.15 else letter
                for k, letter in enumerate(ancestor))

    @property
    def columns(self):
        return len(self.rows[0].residues)

    def names(self):
        return [row.name for row in self.rows]

    def written(self, fmt):
        """(written name, residues) per row, as our writer for fmt puts them in the file."""
        return [(row.written[fmt], row.residues) for row in self.rows]

    def fasta(self, names=None, aligned=True):
        """FASTA text of the rows: host names, or those our writer for names writes (peers
        that end a FASTA name at its first blank get the MSF names, which have none)."""
        return "".join(
            f">{row.name if names is None else row.written[names]}\n"
            f"{row.residues if aligned else row.residues.replace('-', '')}\n"
            for row in self.rows)

    def named(self, fmt):
        """A copy of this alignment whose host names are those our writer for fmt writes."""
        copy = Alignment.__new__(Alignment)
        copy.__dict__.update(self.__dict__)
        copy.rows = []
        for row in self.rows:
            renamed = Row(row.written[fmt])
            renamed.residues = row.residues
            copy.rows.append(renamed)
        return copy

    def without(self, *names):
        """A copy of this alignment without the named rows (names it lacks are ignored)."""
        copy = Alignment.__new__(Alignment)
        copy.__dict__.update(self.__dict__)
        copy.rows = [row for row in self.rows if row.name not in names]
        dropped = [row.name for row in self.rows if row.name in names]
        if dropped:
            copy.label = self.label + " without " + ", ".join(dropped)
        return copy

    def recipe_text(self):
        lines = [f"kind\t{self.kind}"]
        if self.tree is not None:
            lines.append("tree\t" + escape(self.tree))
        if self.newick is not None:
            lines.append("newick\t" + escape(self.newick))
        lines += [f"seq\t{escape(row.name)}\t{escape(row.residues)}" for row in self.rows]
        return "\n".join(lines) + "\n"


def escape(text):
    return (text.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r")
            .replace("\t", "\\t"))


def _names():
    """Blanks, underscores, quotes, punctuation, 10 and more characters."""
    return [
        Row("alpha"),
        Row("beta one", msf="beta_one", nex="beta_one"),
        Row("my_seq", nex="'my_seq'"),
        Row("O'Neil x", msf="O'Neil_x", nex="ONeil_x"),
        Row("a_b c", msf="a_b_c", nex="'a_b c'"),
        Row("Sequence01"),
        Row("LongerName_0123", nex="'LongerName_0123'"),
        Row("Gamma-3", nex="'Gamma-3'"),
    ]


def _tree_rows():
    return [Row("alpha"), Row("beta"), Row("gamma")]


NEWICK = "((alpha:0.1,beta:0.2):0.05,gamma:0.3);"
# A NEXUS file of ours whose labels are quoted as DendroPy's rhodopsin examples quote them.
QUOTED_LABELS_FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir,
                                     "nexus", "quoted-labels.nex")
# What our NEXUS reader keeps of a TREES block: its trimmed lines from TRANSLATE on, joined
# with one blank.
NEXUS_TREE_TEXT = ("TRANSLATE 1 alpha, 2 beta, 3 gamma; TREE one = ((1:0.1,2:0.2):0.05,3:0.3);"
                   " END;")


def dna_long():
    """Rows of 120 columns: three MSF blocks, three lines per row in NEXUS and PHYLIP."""
    return Alignment("DNA, 120 columns", DNA, _names(), 120, seed=11)


def dna_short():
    """Rows of 40 columns: every row on its name line in PHYLIP and NEXUS."""
    return Alignment("DNA, 40 columns", DNA, _names(), 40, seed=12)


def dna_fifty():
    """Rows of exactly 50 columns: each PHYLIP and NEXUS row is followed by an empty line."""
    return Alignment("DNA, 50 columns", DNA, [Row("first"), Row("second"), Row("third")],
                     50, seed=13)


def dna_blocks():
    """Rows of 450 columns: three blocks of Easel's Stockholm (200 columns), eight of
    Clustal."""
    return Alignment("DNA, 450 columns", DNA, _names(), 450, seed=16)


def rna():
    return Alignment("RNA, 75 columns", RNA,
                     [Row("rna1"), Row("second RNA", msf="second_RNA", nex="second_RNA"),
                      Row("rna_three", nex="'rna_three'"), Row("TenChars10")],
                     75, seed=14)


def protein():
    return Alignment("protein, 260 columns", PROTEIN,
                     [Row("P1"), Row("prot two", msf="prot_two", nex="prot_two"),
                      Row("protein_three_long", nex="'protein_three_long'"),
                      Row("Q9XYZ1"), Row("p5")],
                     260, seed=15)


def phylip_tree():
    """A Newick tree with branch lengths: our PHYLIP writer puts it ahead of the header."""
    return Alignment("DNA with a Newick tree", DNA, _tree_rows(), 60, seed=16,
                     tree=NEWICK, newick=NEWICK)


def phylip_tree_translate():
    """The tree string also holds a TRANSLATE table, written after the Newick line."""
    table = "TRANSLATE\n\t\t1 alpha,\n\t\t2 beta,\n\t\t3 gamma;"
    return Alignment("DNA with a Newick tree and a TRANSLATE table", DNA, _tree_rows(), 60,
                     seed=17, tree=NEWICK + "\n" + table, newick=NEWICK)


def nexus_tree():
    """A tree string as read from a NEXUS TREES block: our NEXUS writer writes it as a TREES
    block after the DATA block."""
    return Alignment("DNA with a tree read from NEXUS", DNA, _tree_rows(), 60, seed=18,
                     tree=NEXUS_TREE_TEXT)


def nexus_newick():
    """A tree string as read from PHYLIP (the Newick line and its line feed)."""
    return Alignment("DNA with a tree read from PHYLIP", DNA, _tree_rows(), 60, seed=19,
                     tree=NEWICK + "\n", newick=NEWICK + "\n")


def nexus_with_trees_block():
    """(alignment, file text): a NEXUS file of the tree rows with a TREES block; our reader
    keeps NEXUS_TREE_TEXT of it."""
    alignment = nexus_tree()
    rows = "".join(f"{row.name} {row.residues}\n" for row in alignment.rows)
    return alignment, (
        f"#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX={len(alignment.rows)} "
        f"NCHAR={alignment.columns};\nFORMAT DATATYPE=DNA GAP=-;\nMATRIX\n{rows};\nEND;\n"
        "BEGIN TREES;\n\tTRANSLATE\n\t\t1 alpha,\n\t\t2 beta,\n\t\t3 gamma;\n"
        "\tTREE one = ((1:0.1,2:0.2):0.05,3:0.3);\nEND;\n")


def phylip_with_tree():
    """(alignment, file text): a PHYLIP file of the tree rows with a Newick tree ahead of
    its header; our reader keeps the tree line and its line feed."""
    alignment = nexus_newick()
    rows = "".join(f"{row.name:<10} {row.residues}\n" for row in alignment.rows)
    return alignment, f"{NEWICK}\n{len(alignment.rows)} {alignment.columns}\n{rows}"


def duplicates():
    """Names that repeat: our MSF and NEXUS writers number the repeats, skipping taken names."""
    return Alignment("DNA with repeated names", DNA,
                     [Row("x.1"), Row("x"), Row("x", msf="x.2", nex="x.2", phy="x.2"), Row("y")],
                     30, seed=20)


def cut_names():
    """Names the same in their first 10 characters: our PHYLIP writer makes the cut names
    unique within the field."""
    return Alignment("DNA with names cut to the same field", DNA,
                     [Row("LongSequenceA"), Row("LongSequenceB", phy="LongSequ.1"),
                      Row("LongSequenceC", phy="LongSequ.2"), Row("Other")],
                     60, seed=24)


def written_clashes():
    """Names that only clash once written as MSF, and an empty one."""
    return Alignment("DNA with names that clash once written", DNA,
                     [Row("a b", msf="a_b", nex="a_b"),
                      Row("a_b", msf="a_b.1", nex="'a_b'"),
                      Row("tab\there", msf="tab_here"),
                      Row("", msf="unnamed", nex="unnamed")],
                     30, seed=21)


def standard_sets():
    """The alignments every peer of a format reads."""
    return [dna_long(), dna_short(), dna_fifty(), rna(), protein()]


def nexus_punctuation():
    """Names that would break a NEXUS matrix line, or be read as tokens of their own
    (NEXUS only: the other formats write them as they are)."""
    return Alignment("protein with NEXUS punctuation in names", PROTEIN,
                     [Row("semi;colon", nex="semi_colon"), Row("br[ack]et", nex="br_ack_et"),
                      Row("x,y", nex="'x,y'"), Row("a=b", nex="'a=b'"),
                      Row("(paren)", nex="'(paren)'"), Row("plus+minus-", nex="'plus+minus-'"),
                      Row("", nex="unnamed"), Row("'", nex="unnamed.1")],
                     40, seed=22)


def nexus_sets():
    """The standard sets and the names our NEXUS writer changes."""
    return standard_sets() + [duplicates(), nexus_punctuation()]


def msf_sets():
    """The standard sets and the names our MSF writer renames."""
    return standard_sets() + [duplicates(), written_clashes()]


def phylip_sets():
    """The standard sets, the one of exactly 50 columns included: our PHYLIP writer ends a
    full last line without an extra empty line, which the PHYLIP readers would refuse; and
    the names our PHYLIP writer makes unique."""
    return standard_sets() + [duplicates(), cut_names()]


def plain_names():
    """Five rows of 45 columns, names of letters only: no program of the field renames,
    quotes or refuses them, and every row fits on its name line."""
    return Alignment("DNA, plain names", DNA,
                     [Row("alpha"), Row("beta"), Row("gamma"), Row("delta"), Row("epsilon")],
                     45, seed=23)


def program_sets():
    """The standard sets with names the phylogenetics programs take (they read a name to its
    first blank), the set of plain names, and names cut to the same PHYLIP field."""
    return [alignment.named("msf") for alignment in standard_sets()] + [plain_names(),
                                                                        cut_names()]


# Four sequences of 24 columns, no two columns alike (so that a program's count of distinct
# patterns is its count of sites), with character sets of a range, a stride to the last column
# and a name the partition files cannot show as it stands.
PARTITIONED_NAMES = ["alpha", "beta", "gamma", "delta"]
PARTITIONED_SETS = "CHARSET gene1 = 1-10;\nCHARSET 'gene 2' = 11-.\\2;\nCHARSET gene3 = 12-24\\2;\n"
# Each set's columns, counted from 1.
PARTITIONED_COLUMNS = {"gene1": list(range(1, 11)), "gene 2": list(range(11, 25, 2)),
                       "gene3": list(range(12, 25, 2))}


def partitioned_nexus():
    """A NEXUS document of the partitioned alignment, its sets in a SETS block."""
    import itertools
    columns = ["".join(word) for word in itertools.product("ACGT", repeat=4)][5:29]
    rows = ["".join(column[i] for column in columns) for i in range(4)]
    matrix = "".join(f"{name} {row}\n" for name, row in zip(PARTITIONED_NAMES, rows))
    return ("#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=4 NCHAR=24;\nFORMAT DATATYPE=DNA;\nMATRIX\n" +
            matrix + ";\nEND;\nBEGIN SETS;\n" + PARTITIONED_SETS + "END;\n")
