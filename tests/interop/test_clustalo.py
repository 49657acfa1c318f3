"""Clustal Omega and us. It aligns our unaligned sequences and writes MSF and PHYLIP, which
we read to the names it reads back from its own file and the residues of the same alignment
written as FASTA; it also reads the MSF and PHYLIP our writers make (it realigns what it
reads, so the check is on names and residues without gaps)."""
import os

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

    def reads_back(self, path, alignment, fmt):
        """What clustalo reads from a file of fmt: realigned, written as FASTA."""
        out = self.work.file("reread.fa")
        self.clustalo(["-i", path, "--infmt=" + OUTFMT[fmt], "--dealign",
                       "-t", SEQTYPE[alignment.kind], "--outfmt=fa", "-o", out])
        return read_fasta(self.work.read("reread.fa"))


class ClustaloReadsOurs(ClustaloCase):
    def test_gives_our_names_and_residues(self):
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                path = self.write_ours(alignment, "ours." + self.FORMAT)
                self.assertRows(self.reads_back(path, alignment, self.FORMAT),
                                ungapped(alignment.written(self.FORMAT)), alignment.label)
        record(PEER, self.FORMAT_NAME, THEY_READ_OURS, note="names, residues without gaps")


class ClustaloReadsOurMsf(ClustaloReadsOurs):
    FORMAT = "msf"
    FORMAT_NAME = "MSF"


class ClustaloReadsOurPhylip(ClustaloReadsOurs):
    FORMAT = "phy"
    FORMAT_NAME = "PHYLIP"


class WeReadClustalo(ClustaloCase):
    """clustalo aligns sequences named as our MSF writer names them (it takes a FASTA name
    up to its first blank)."""

    def their_files(self, alignment, fmt):
        source = self.work.write("ours.fa", alignment.fasta("msf", aligned=False))
        theirs = self.work.file("theirs." + fmt)
        self.clustalo(["-i", source, "-t", SEQTYPE[alignment.kind], "--outfmt=" + OUTFMT[fmt],
                       "-o", theirs])
        self.clustalo(["-i", source, "-t", SEQTYPE[alignment.kind], "--outfmt=fa",
                       "-o", self.work.file("theirs.fa")])
        return theirs, read_fasta(self.work.read("theirs.fa"))

    def expected(self, path, alignment, aligned):
        """The names clustalo reads back from its file, with the residues of the same
        alignment as it writes them in FASTA."""
        reread = self.reads_back(path, alignment, self.FORMAT)
        names = [name for name, _ in reread]
        self.assertRows(ungapped(reread), ungapped(zip(names, (r for _, r in aligned))),
                        "clustalo's own reading")
        return [(name, residues) for name, (_, residues) in zip(names, aligned)]

    def check_sets(self, kind_of):
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                path, aligned = self.their_files(alignment, self.FORMAT)
                report = self.read_ours(path)
                self.assertRows(rows_of(report), self.expected(path, alignment, aligned),
                                alignment.label)
                self.assertKind(report, kind_of(alignment))


class WeReadClustaloMsf(WeReadClustalo):
    FORMAT = "msf"

    def test_we_read_what_clustalo_reads(self):
        # clustalo writes "Type: P" for nucleic acids too, and the Type letter decides.
        self.check_sets(lambda alignment: alignments.PROTEIN)
        record(PEER, "MSF", WE_READ_THEIRS, note="its Type: P makes every file protein")


class WeReadClustaloPhylip(WeReadClustalo):
    FORMAT = "phy"

    def test_we_read_what_clustalo_reads(self):
        self.check_sets(lambda alignment: alignment.kind)
        record(PEER, "PHYLIP", WE_READ_THEIRS)
