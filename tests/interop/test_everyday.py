"""The everyday conversions with alnconv's default options, and --for phyml for PhyML's NEXUS:
MAFFT's lower-case FASTA and Clustal Omega's FASTA of our unaligned sequences, NEXUS with a
tree and underscore names, 16 DNA sequences with blanks and underscores in their names, 45
protein sequences with UniProt-style names. IQ-TREE, RAxML, PhyML, MrBayes and Biopython each
read every file of a format they read with as many sequences and sites as the input has."""
import os
import shutil

import alignments
from interop_support import PEERS, THEY_READ_OURS, record, require, run
from phylogenetics import ProgramCase, matched, program_folder

# The formats each program reads, by the extension alnconv takes.
READS = {"iqtree": ("nex", "phy", "fa"), "raxml": ("phy", "fa"), "phyml": ("phy", "nex"),
         "mrbayes": ("nex",), "biopython": ("nex", "phy", "fa")}
BIOPYTHON_FORMATS = {"nex": "nexus", "phy": "phylip", "fa": "fasta"}


def _rows(label, kind, names, columns, seed):
    return alignments.Alignment(label, kind, [alignments.Row(name) for name in names], columns,
                                seed)


def nexus_with_tree():
    """(alignment, NEXUS text): unquoted names with '_' and a tree through a TRANSLATE table."""
    names = ["C_irapeanum", "C_californicum", "P_fasciculatum", "P_lindenii", "Homo_sapiens"]
    alignment = _rows("NEXUS with a tree and underscore names", alignments.DNA, names, 60, 31)
    matrix = "".join(f"{row.name} {row.residues}\n" for row in alignment.rows)
    table = ", ".join(f"{i + 1} {name}" for i, name in enumerate(names))
    return alignment, (
        f"#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX={len(names)} NCHAR={alignment.columns};\n"
        f"FORMAT DATATYPE=DNA GAP=- MISSING=?;\nMATRIX\n{matrix};\nEND;\nBEGIN TREES;\n"
        f"TRANSLATE {table};\nTREE one = (((1:0.1,2:0.2):0.05,(3:0.1,4:0.1):0.1),5:0.3);\n"
        "END;\n")


class EverydayConversions(ProgramCase):
    FORMAT = "default"

    def inputs(self):
        """(label, path, sequences, sites) of each everyday input."""
        unaligned = _rows("unaligned", alignments.DNA, [f"seq{i} from sample {i}" for i in range(8)],
                          80, 32)
        # An ambiguity code in each read, as real reads have them (lower case once MAFFT has
        # written them), never in one column for all.
        fasta = ""
        for i, row in enumerate(unaligned.rows):
            residues = row.residues.replace("-", "")
            at = 5 + 7 * i
            fasta += f">{row.name}\n{residues[:at]}N{residues[at + 1:]}\n"
        source = self.work.write("unaligned.fa", fasta)
        found = []
        for key, argv in (("mafft", ["--quiet", "--thread", "1", source]),
                          ("clustalo", ["--threads=1", "-i", source, "--outfmt=fa"])):
            peer = require(key)
            proc = run([peer.program(key)] + argv)
            self.assertEqual(proc.returncode, 0, proc.stderr)
            path = self.work.write(key + ".fa", proc.stdout)
            columns = len("".join(proc.stdout.split(">")[1].splitlines()[1:]))
            found.append((PEERS[key].title + " FASTA", path, 8, columns))
        alignment, text = nexus_with_tree()
        found.append((alignment.label, self.work.write("tree.nex", text), 5, alignment.columns))
        dna = _rows("16 DNA sequences", alignments.DNA,
                    [f"Taxon_{i:02d} strain {i}" if i % 3 == 0 else f"T{i:02d}" for i in range(16)],
                    90, 33)
        found.append((dna.label, self.work.write("dna16.fa", dna.fasta()), 16, dna.columns))
        protein = _rows("45 protein sequences", alignments.PROTEIN,
                        [f"sp|P{i:05d}|PROT{i}_HUMAN" for i in range(45)], 40, 34)
        found.append((protein.label, self.work.write("prot45.fa", protein.fasta()), 45,
                      protein.columns))
        return found

    def converted(self, path, extension, *options):
        target = self.work.file(os.path.basename(path).split(".")[0] + "-out." + extension)
        if os.path.exists(target):
            os.remove(target)
        # As a user runs it: without the suite's --fasta-whole-header.
        proc = run([os.environ["ZENT_ALNCONV"]] + list(options) + [path, target])
        self.assertEqual(proc.returncode, 0, proc.stderr)
        return target

    def test_every_program_reads_every_default_file(self):
        programs = {"iqtree": self.iqtree, "raxml": self.raxml, "phyml": self.phyml,
                    "mrbayes": self.mrbayes, "biopython": self.biopython}
        for key in programs:
            require(key)
        for label, path, sequences, sites in self.inputs():
            protein = "prot45" in path
            for extension in ("nex", "phy", "fa"):
                for key, counts in programs.items():
                    if extension not in READS[key]:
                        continue
                    options = ["--for", "phyml"] if key == "phyml" and extension == "nex" else []
                    with self.subTest(f"{label} -> .{extension}, {key} {' '.join(options)}"):
                        target = self.converted(path, extension, *options)
                        self.assertEqual(counts(target, protein), (sequences, sites))
        for key in programs:
            record(PEERS[key].title, "alnconv's default output", THEY_READ_OURS,
                   note="MAFFT, Clustal Omega, NEXUS with tree, 16 DNA, 45 protein")

    def iqtree(self, path, protein):
        prefix = program_folder(self, "iqtree") + "/run"
        proc = run([PEERS["iqtree"].program("iqtree2"), "-nt", "1", "-seed", "1", "-redo",
                    "-pre", prefix, "-s", path, "-m", "LG" if protein else "JC", "-fast"],
                   timeout=300)
        with open(prefix + ".log", encoding="latin-1") as fh:
            log = fh.read()
        self.assertEqual(proc.returncode, 0,
                         [line for line in log.splitlines() if line.startswith("ERROR")])
        return matched(r"^Alignment has (\d+) sequences with (\d+) columns", log, "size")

    def raxml(self, path, protein):
        folder = program_folder(self, "raxml")
        shutil.copy(path, os.path.join(folder, "in"))
        proc = run([PEERS["raxml"].program("raxmlHPC-PTHREADS"), "-T", "2", "-s", "in", "-m",
                    "PROTCATLG" if protein else "GTRCAT", "-p", "1", "-n", "x", "-w", folder,
                    "-f", "j", "-b", "1", "-N", "1"], cwd=folder, timeout=300)
        self.assertEqual(proc.returncode, 0,
                         [line for line in proc.stdout.splitlines() if "ERROR" in line])
        with open(os.path.join(folder, "in.BS0"), encoding="latin-1") as fh:
            return matched(r"^\s*(\d+)\s+(\d+)", fh.read(), "PHYLIP header")

    def phyml(self, path, protein):
        folder = program_folder(self, "phyml")
        copy = os.path.join(folder, os.path.basename(path))
        shutil.copy(path, copy)
        proc = run([PEERS["phyml"].program("phyml"), "-i", copy, "-d", "aa" if protein else "nt",
                    "-m", "LG" if protein else "JC69", "-b", "0", "-o", "n",
                    "--no_memory_check"], stdin="", timeout=300)
        said = proc.stdout + proc.stderr
        self.assertEqual(proc.returncode, 0, [line.strip() for line in said.splitlines()
                                              if "Err" in line or line.startswith("== ")])
        with open(copy + "_phyml_stats.txt", encoding="latin-1") as fh:
            taxa, = matched(r"Number of taxa:\s*(\d+)", fh.read(), "number of taxa")
        sites, = matched(r"out of a total of (\d+) sites", said, "number of sites")
        return taxa, sites

    def mrbayes(self, path, protein):
        folder = program_folder(self, "mrbayes")
        shutil.copy(path, os.path.join(folder, "data.nex"))
        model = "prset aamodelpr=fixed(poisson);" if protein else "lset nst=1 rates=equal;"
        with open(os.path.join(folder, "batch.nex"), "w") as fh:
            fh.write("#NEXUS\nbegin mrbayes;\n  set autoclose=yes nowarn=yes quitonerror=yes "
                     f"seed=5 swapseed=5;\n  execute data.nex;\n  {model}\n  mcmc ngen=50 "
                     "samplefreq=10 printfreq=50 nchains=1 nruns=1 diagnfreq=50;\n  quit;\nend;\n")
        proc = run([PEERS["mrbayes"].program("mb"), "batch.nex"], cwd=folder, timeout=300)
        self.assertEqual(proc.returncode, 0, [line.strip() for line in proc.stdout.splitlines()
                                              if "Instead found" in line or "rror" in line])
        return matched(r"Defining new matrix with (\d+) taxa and (\d+) characters", proc.stdout,
                       "matrix size")

    def biopython(self, path, protein):
        from Bio import AlignIO
        alignment = AlignIO.read(path, BIOPYTHON_FORMATS[path.rsplit(".", 1)[1]])
        return len(alignment), alignment.get_alignment_length()
