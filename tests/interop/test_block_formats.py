"""Clustal and Stockholm and the programs of the field.

They read ours: Biopython, EMBOSS seqret, Clustal Omega (Clustal), Easel's esl-reformat
(converting ours to aligned FASTA) and HMMER's hmmbuild (Easel's readers again) read what our
writers write to the same names and residues. We read theirs: what Clustal Omega, MAFFT,
T-Coffee and hmmalign write as Clustal, what hmmalign writes as Stockholm, what esl-reformat
writes as Clustal and as Stockholm in blocks and in Pfam's one block, and what Biopython and
seqret write in both, compared with the same alignment as each wrote it in FASTA. Our readers
keep case and read the gaps '.' and '~' as '-'. MUSCLE 5, Debian's, writes no Clustal. Debian
builds esl-reformat among Infernal's examples (package infernal); it and Biopython also read
our Stockholm trees' markup. seqret (EMBOSS 6.6) reads Stockholm but writes none.
"""
import io
import os

import alignments
from interop_support import (THEY_READ_OURS, WE_READ_THEIRS, PeerCase, ours_convert, read_fasta,
                             record, require, rows_of, run)

BIOPYTHON = {"aln": "clustal", "sto": "stockholm"}
SEQRET = {"aln": "clustal", "sto": "stockholm"}
TITLE = {"aln": "Clustal", "sto": "Stockholm"}
# esl-reformat's --informat names.
EASEL = {"aln": "clustal", "sto": "stockholm"}


def as_read(rows):
    """The rows as our readers give them: '.' and '~' gaps as '-'."""
    return [(name, residues.replace(".", "-").replace("~", "-")) for name, residues in rows]


def cut(rows, width):
    """The names a writer that keeps width characters of them writes."""
    return [(name[:width], residues) for name, residues in rows]


def ungapped(rows):
    return [(name, residues.replace("-", "").replace(".", "").upper()) for name, residues in rows]


class BlockCase(PeerCase):
    """What every class of this driver does with the peers."""

    def biopython_rows(self, path, fmt):
        from Bio import AlignIO
        alignment = AlignIO.read(path, fmt)
        return [(record.id, str(record.seq)) for record in alignment]

    def biopython_writes(self, rows, fmt):
        from Bio import AlignIO
        from Bio.Align import MultipleSeqAlignment
        from Bio.Seq import Seq
        from Bio.SeqRecord import SeqRecord
        records = [SeqRecord(Seq(residues), id=name, description="") for name, residues in rows]
        out = io.StringIO()
        AlignIO.write(MultipleSeqAlignment(records), out, fmt)
        return out.getvalue()

    def seqret(self, source, to, informat=None):
        """seqret's conversion of source to format to; its output text."""
        target = self.work.file("seqret.out")
        argv = [require("emboss").program("seqret"), "-sequence",
                (informat + "::" if informat else "") + source, "-osformat2", to,
                "-outseq", target, "-auto"]
        proc = run(argv)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        return self.work.read("seqret.out")

    def esl_reformat(self, source, informat, to):
        """esl-reformat's conversion of source to format to; its output text."""
        proc = run([require("easel").program("esl-reformat"), "--informat", informat, to,
                    source])
        self.assertEqual(proc.returncode, 0, proc.stderr + proc.stdout)
        return proc.stdout

    def hmmbuild(self, source, informat):
        """The profile hmmbuild builds from source; the number of sequences it read."""
        profile = self.work.file("ours.hmm")
        proc = run([require("hmmer").program("hmmbuild"), "--informat", informat, profile,
                    source])
        self.assertEqual(proc.returncode, 0, proc.stderr + proc.stdout)
        for line in self.work.read("ours.hmm").splitlines():
            if line.startswith("NSEQ"):
                return int(line.split()[1])
        self.fail("hmmbuild wrote no NSEQ line")

    def assertWeRead(self, text, want, label):
        path = self.work.write("theirs." + self.FORMAT, text)
        report = self.read_ours(path)
        self.assertRows(rows_of(report), as_read(want), label)


class TheyReadOurs(BlockCase):
    FORMAT = None
    WRITER = None

    def writer(self):
        return self.WRITER or self.FORMAT

    def written(self, alignment):
        from interop_support import ours_write
        path = self.work.file("ours." + self.FORMAT)
        report = ours_write(self.writer(), alignment, path)
        self.assertTrue(report["ok"], report["messages"])
        return path

    def test_biopython_reads_ours(self):
        require("biopython")
        for alignment in alignments.msf_sets():
            with self.subTest(alignment.label):
                path = self.written(alignment)
                self.assertRows(self.biopython_rows(path, BIOPYTHON[self.FORMAT]),
                                alignment.written(self.FORMAT), alignment.label)
        record("Biopython", self.TITLE, THEY_READ_OURS, note=self.NOTE)

    def test_seqret_reads_ours(self):
        require("emboss")
        for alignment in alignments.msf_sets():
            with self.subTest(alignment.label):
                path = self.written(alignment)
                got = read_fasta(self.seqret(path, "fasta", SEQRET[self.FORMAT]))
                self.assertRows(got, alignment.written(self.FORMAT), alignment.label)
        record("EMBOSS seqret", self.TITLE, THEY_READ_OURS, note=self.NOTE)

    def test_esl_reformat_reads_ours(self):
        require("easel")
        for alignment in alignments.msf_sets() + [alignments.dna_blocks()]:
            with self.subTest(alignment.label):
                path = self.written(alignment)
                got = read_fasta(self.esl_reformat(path, EASEL[self.FORMAT], "afa"))
                self.assertRows(got, alignment.written(self.FORMAT), alignment.label)
        record("Easel esl-reformat", self.TITLE, THEY_READ_OURS,
               note=("afa " + self.NOTE).strip())

    def test_hmmbuild_reads_ours(self):
        require("hmmer")
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                path = self.written(alignment)
                informat = "clustal" if self.FORMAT == "aln" else "stockholm"
                self.assertEqual(self.hmmbuild(path, informat), len(alignment.rows))
        record("HMMER", self.TITLE, THEY_READ_OURS, note="hmmbuild " + self.NOTE)


class TheyReadOurClustal(TheyReadOurs):
    FORMAT = "aln"
    TITLE = "Clustal"
    NOTE = ""

    def test_clustalo_reads_ours(self):
        clustalo = require("clustalo").program("clustalo")
        for alignment in alignments.msf_sets():
            with self.subTest(alignment.label):
                path = self.written(alignment)
                proc = run([clustalo, "--threads=1", "--force", "-i", path, "--infmt=clustal",
                            "--dealign", "--outfmt=fa"])
                self.assertEqual(proc.returncode, 0, proc.stderr)
                # It realigns what it read: the names, and the residues without gaps.
                self.assertRows(ungapped(read_fasta(proc.stdout)),
                                ungapped(alignment.written(self.FORMAT)), alignment.label)
        record("Clustal Omega", "Clustal", THEY_READ_OURS, note="names, residues without gaps")


class TheyReadOurStockholm(TheyReadOurs):
    FORMAT = "sto"
    TITLE = "Stockholm"
    NOTE = "one block"


class TheyReadOurWrappedStockholm(TheyReadOurs):
    FORMAT = "sto"
    WRITER = "sto-wrap"
    TITLE = "Stockholm"
    NOTE = "blocks of 60"


class WeReadTheirs(BlockCase):
    def test_we_read_biopython(self):
        require("biopython")
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                rows = alignment.written(self.FORMAT)
                self.assertWeRead(self.biopython_writes(rows, BIOPYTHON[self.FORMAT]), rows,
                                  alignment.label)
        record("Biopython", self.TITLE, WE_READ_THEIRS)

    def test_we_read_esl_reformat(self):
        require("easel")
        for outformat in self.EASEL_WRITES:
            for alignment in alignments.standard_sets() + [alignments.dna_blocks()]:
                with self.subTest(outformat + ", " + alignment.label):
                    source = self.work.write("ours.fa", alignment.fasta("msf"))
                    text = self.esl_reformat(source, "afa", outformat)
                    want = read_fasta(self.esl_reformat(source, "afa", "afa"))
                    self.assertWeRead(text, want, alignment.label)
            record("Easel esl-reformat", self.TITLE, WE_READ_THEIRS, note=outformat)

    def hmmalign(self, alignment, outformat):
        """hmmalign's alignment of the rows' residues to a profile built from them, as
        outformat; the text."""
        hmmer = require("hmmer")
        seqs = self.work.write("ours.fa", alignment.fasta("msf", aligned=False))
        built = self.work.write("built.fa", alignment.fasta("msf"))
        profile = self.work.file("built.hmm")
        proc = run([hmmer.program("hmmbuild"), "--informat", "afa", profile, built])
        self.assertEqual(proc.returncode, 0, proc.stderr + proc.stdout)
        proc = run([hmmer.program("hmmalign"), "--outformat", outformat, profile, seqs])
        self.assertEqual(proc.returncode, 0, proc.stderr)
        return proc.stdout

    def test_we_read_hmmalign(self):
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                text = self.hmmalign(alignment, self.HMMALIGN)
                want = read_fasta(self.hmmalign(alignment, "afa"))
                self.assertWeRead(text, want, alignment.label)
        record("HMMER", self.TITLE, WE_READ_THEIRS, note="hmmalign --outformat " + self.HMMALIGN)


class WeReadTheirClustal(WeReadTheirs):
    FORMAT = "aln"
    TITLE = "Clustal"
    HMMALIGN = "clustal"
    EASEL_WRITES = ["clustal"]

    def aligned(self, alignment, argv_clustal, argv_fasta):
        source = self.work.write("ours.fa", alignment.fasta("msf", aligned=False))
        proc = run(argv_clustal(source))
        self.assertEqual(proc.returncode, 0, proc.stderr)
        clustal = proc.stdout
        proc = run(argv_fasta(source))
        self.assertEqual(proc.returncode, 0, proc.stderr)
        return clustal, read_fasta(proc.stdout)

    def test_we_read_seqret(self):
        require("emboss")
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                source = self.work.write("ours.fa", alignment.fasta("msf"))
                text = self.seqret(source, SEQRET[self.FORMAT])
                want = read_fasta(self.seqret(source, "fasta"))
                # seqret's Clustal keeps 15 characters of a name.
                want = cut(want, 15)
                self.assertWeRead(text, want, alignment.label)
        record("EMBOSS seqret", "Clustal", WE_READ_THEIRS, note="names of 15 characters")

    def test_we_read_clustalo(self):
        clustalo = require("clustalo").program("clustalo")
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                common = [clustalo, "--threads=1", "-i"]
                text, want = self.aligned(
                    alignment, lambda s: common + [s, "--outfmt=clustal"],
                    lambda s: common + [s, "--outfmt=fa"])
                self.assertWeRead(text, want, alignment.label)
        record("Clustal Omega", "Clustal", WE_READ_THEIRS)

    def test_we_read_mafft(self):
        mafft = require("mafft").program("mafft")
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                common = [mafft, "--quiet", "--thread", "1"]
                text, want = self.aligned(alignment, lambda s: common + ["--clustalout", s],
                                          lambda s: common + [s])
                # MAFFT's Clustal keeps 15 characters of a name, and writes DNA in lower case
                # in both.
                self.assertWeRead(text, cut(want, 15), alignment.label)
        record("MAFFT", "Clustal", WE_READ_THEIRS, note="--clustalout, names of 15 characters")

    def test_we_read_tcoffee(self):
        tcoffee = require("tcoffee").program("t_coffee")
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                source = self.work.write("ours.fa", alignment.fasta("msf", aligned=False))
                proc = run([tcoffee, source, "-output", "clustalw_aln,fasta_aln", "-outfile",
                            "tc", "-quiet", "-n_core", "1"], cwd=self.work.path, timeout=600)
                self.assertEqual(proc.returncode, 0, proc.stderr)
                want = read_fasta(self.work.read("tc.fasta_aln"))
                # With two outputs the first goes to the name given, the second gets a suffix.
                self.assertWeRead(self.work.read("tc"), want, alignment.label)
        record("T-Coffee", "Clustal", WE_READ_THEIRS)


class WeReadTheirStockholm(WeReadTheirs):
    FORMAT = "sto"
    TITLE = "Stockholm"
    HMMALIGN = "stockholm"
    # pfam: the whole alignment in one block.
    EASEL_WRITES = ["stockholm", "pfam"]


class TheyReadOurStockholmTrees(BlockCase):
    """Our Stockholm with a tree in #=GF TN and NH lines, from the hand-made
    tests/stockholm/data/trees.sto. Biopython's AlignIO reads the rows and keeps no #=GF
    markup; esl-reformat reads the rows and writes the tree's lines again as they were.
    (Biopython 1.80's newer Bio.Align reader refuses any NH or TN line: KeyError.)"""
    FORMAT = "sto"
    ROWS = [("zent_alpha/1-8", "MKV-LAGE"), ("zent_beta", "MKVQLAGD"),
            ("zent_gamma", "MK-QLSGD")]
    TREE_LINES = ["#=GF TN best tree",
                  "#=GF NH ((zent_alpha/1-8:0.1,zent_beta:0.2)0.95:0.05,zent_gamma:0.3);"]

    def written(self):
        source = os.path.join(os.environ["ZENT_SOURCE_DIR"], "tests", "stockholm", "data",
                              "trees.sto")
        target = self.work.file("ours.sto")
        report = ours_convert("sto", source, "sto", target)
        self.assertTrue(report["ok"], report["messages"])
        self.assertEqual([line for line in self.work.read("ours.sto").splitlines()
                          if line.startswith("#=GF")], self.TREE_LINES)
        return target

    def test_biopython_reads_ours_with_its_tree(self):
        require("biopython")
        self.assertRows(self.biopython_rows(self.written(), "stockholm"), self.ROWS, "trees")
        record("Biopython", "Stockholm", THEY_READ_OURS,
               note="with a tree's #=GF TN and NH lines: AlignIO, which keeps no #=GF markup")

    def test_esl_reformat_reads_ours_with_its_tree(self):
        reformat = require("easel").program("esl-reformat")
        path = self.written()
        proc = run([reformat, "--informat", "stockholm", "afa", path])
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertRows(read_fasta(proc.stdout), self.ROWS, "trees")
        proc = run([reformat, "--informat", "stockholm", "stockholm", path])
        self.assertEqual(proc.returncode, 0, proc.stderr)
        markup = [line for line in proc.stdout.splitlines() if line.startswith("#=GF")]
        self.assertEqual(markup, self.TREE_LINES)
        record("Easel esl-reformat", "Stockholm", THEY_READ_OURS,
               note="esl-reformat, with a tree's #=GF TN and NH lines, written again as they were")
