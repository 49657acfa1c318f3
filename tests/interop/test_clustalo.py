"""Clustal Omega and us. It aligns our unaligned sequences and writes MSF and PHYLIP, which
we read to the names and residues of that alignment; it also reads the MSF and PHYLIP our
writers make (it realigns what it reads, so that check is on names and residues without
gaps)."""
import re

import alignments
from interop_support import (THEY_READ_OURS, WE_READ_THEIRS, PeerCase, read_fasta, record,
                             rows_of, run)

PEER = "Clustal Omega"
SEQTYPE = {alignments.DNA: "DNA", alignments.RNA: "RNA", alignments.PROTEIN: "Protein"}
OUTFMT = {"msf": "msf", "phy": "phylip"}


def ungapped(rows):
    return [(name, "".join(c for c in residues if c.isalpha()).upper())
            for name, residues in rows]


class ClustaloCase(PeerCase):
    PEER = "clustalo"

    def clustalo(self, args):
        proc = run([self.peer.program("clustalo"), "--force", "--threads=1"] + args)
        self.assertEqual(proc.returncode, 0, proc.stderr)

    def reads_back(self, path, alignment):
        """What clustalo reads from a file of FORMAT: realigned, written as FASTA."""
        out = self.work.file("reread.fa")
        self.clustalo(["-i", path, "--infmt=" + OUTFMT[self.FORMAT], "--dealign",
                       "-t", SEQTYPE[alignment.kind], "--outfmt=fa", "-o", out])
        return read_fasta(self.work.read("reread.fa"))


class ClustaloReadsOurMsf(ClustaloCase):
    FORMAT = "msf"

    def test_gives_our_names_and_residues(self):
        self.assertPeerReadsOurs(
            alignments.standard_sets(),
            lambda path, alignment: ungapped(self.reads_back(path, alignment)),
            lambda alignment: ungapped(alignment.written("msf")))
        record(PEER, "MSF", THEY_READ_OURS, note="names, residues without gaps")


class ClustaloReadsOurPhylip(ClustaloCase):
    FORMAT = "phy"

    def test_rows_on_their_name_line_give_our_names_and_residues(self):
        self.assertPeerReadsOurs(
            (alignments.dna_short(), alignments.dna_fifty()),
            lambda path, alignment: ungapped(self.reads_back(path, alignment)),
            lambda alignment: ungapped(alignment.written("phy")))
        record(PEER, "PHYLIP", THEY_READ_OURS,
               note="rows of up to 50 columns: names, residues without gaps")

    def test_long_rows_on_their_name_line_read(self):
        # clustalo reads PHYLIP as interleaved only: a file of one row per line is one block.
        self.assertPeerReadsOurs(
            (alignments.dna_long(), alignments.rna(), alignments.protein()),
            lambda path, alignment: ungapped(self.reads_back(path, alignment)),
            lambda alignment: ungapped(alignment.written("phy")))
        record(PEER, "PHYLIP", THEY_READ_OURS, note="rows over 50 columns: one block")


class WeReadClustalo(ClustaloCase):
    """clustalo aligns sequences named as our MSF writer names them (it takes a FASTA name
    up to its first blank)."""

    def their_files(self, alignment):
        source = self.work.write("ours.fa", alignment.fasta("msf", aligned=False))
        theirs = self.work.file("theirs." + self.FORMAT)
        args = ["-i", source, "-t", SEQTYPE[alignment.kind]]
        self.clustalo(args + ["--outfmt=" + OUTFMT[self.FORMAT], "-o", theirs])
        self.clustalo(args + ["--outfmt=fa", "-o", self.work.file("theirs.fa")])
        return theirs, read_fasta(self.work.read("theirs.fa"))

    def check_sets(self, names_of, kind_of):
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                path, aligned = self.their_files(alignment)
                report = self.read_ours(path)
                want = [(name, residues)
                        for name, (_, residues) in zip(names_of(path, alignment), aligned)]
                self.assertRows(rows_of(report), want, alignment.label)
                self.assertKind(report, kind_of(alignment))


class WeReadClustaloMsf(WeReadClustalo):
    FORMAT = "msf"

    def test_we_read_its_alignment(self):
        # clustalo cannot read back its own MSF ("Weight: -1.00"), so the names are those
        # of its Name: lines (it writes a quote as '_'). It writes "Type: P" under
        # "!!NA_MULTIPLE_ALIGNMENT" for nucleic acids; where the two disagree the residues
        # decide.
        def names_of(path, alignment):
            return re.findall(r"^ Name: (\S+)", self.work.read("theirs.msf"), re.M)

        self.check_sets(names_of, lambda alignment: alignment.kind)
        record(PEER, "MSF", WE_READ_THEIRS)


class WeReadClustaloPhylip(WeReadClustalo):
    FORMAT = "phy"

    def test_we_read_its_alignment(self):
        # The names as clustalo reads them back from its file, which it realigns.
        def names_of(path, alignment):
            reread = self.reads_back(path, alignment)
            return [name for name, _ in reread]

        self.check_sets(names_of, lambda alignment: alignment.kind)
        record(PEER, "PHYLIP", WE_READ_THEIRS)
