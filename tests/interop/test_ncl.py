"""NCL and us: NEXUSvalidator and NCLconverter read the files our writers make (NEXUS, and
strict sequential PHYLIP), we read the NEXUS and PHYLIP that NCLconverter writes, each
compared with what NCL itself reads from the file."""
import glob
import os
import re
import tempfile

import alignments
from interop_support import (THEY_READ_OURS, WE_READ_THEIRS, PeerCase, nexus_name,
                             read_fasta, record, rows_of, run)

PEER = "NCL"
KIND = {alignments.DNA: "dna", alignments.RNA: "rna", alignments.PROTEIN: "aa"}


class NclCase(PeerCase):
    PEER = "ncl"

    def convert(self, path, informat, outformat):
        """NCLconverter from informat to outformat in a folder of its own; (the output
        files, messages)."""
        folder = tempfile.mkdtemp(prefix="ncl-", dir=self.work.path)
        proc = run([self.peer.program("NCLconverter"), "-f" + informat, "-e" + outformat,
                    "-o" + os.path.join(folder, "out"), path])
        files = sorted(glob.glob(os.path.join(folder, "out*")))
        return (files if proc.returncode == 0 else None), proc.stdout + proc.stderr

    def ncl_rows(self, path, informat):
        files, messages = self.convert(path, informat, "fasta")
        self.assertIsNotNone(files, f"NCL refused {os.path.basename(path)}: {messages[-400:]}")
        # Trees, when the file has any, go to a file of their own.
        fasta = [name for name in files if name.endswith(".fasta")]
        self.assertEqual(len(fasta), 1, files)
        with open(fasta[0], encoding="latin-1") as fh:
            return read_fasta(fh.read())

    def ncl_trees(self, path):
        """The Newick trees NCLconverter writes of a NEXUS file, labels in place of keys."""
        files, messages = self.convert(path, "nexus", "fasta")
        self.assertIsNotNone(files, messages)
        trees = [name for name in files if name.endswith(".tre")]
        self.assertEqual(len(trees), 1, files)
        with open(trees[0], encoding="latin-1") as fh:
            return fh.read().split()

    def checked_rows(self, path, informat):
        """NEXUSvalidator accepts the file, and NCLconverter reads it to these rows."""
        self.assertEqual(self.validate(path, informat), 0)
        return self.ncl_rows(path, informat)

    def validate(self, path, informat):
        return run([self.peer.program("NEXUSvalidator"), "-f" + informat, path]).returncode


class NclReadsOurNexus(NclCase):
    FORMAT = "nex"

    def test_gives_our_names_and_residues(self):
        self.assertPeerReadsOurs(
            alignments.nexus_sets() + [alignments.nexus_tree(), alignments.nexus_newick()],
            lambda path, alignment: self.checked_rows(path, "nexus"),
            lambda alignment: [(nexus_name(n), r) for n, r in alignment.written("nex")])
        record(PEER, "NEXUS", THEY_READ_OURS,
               note="NEXUSvalidator, NCLconverter; also with a tree string outside the blocks")


    def test_trees_read_by_us_and_written_again(self):
        # A tree read from a TREES block or from PHYLIP comes back as a TREES block after the
        # DATA block; NCL reads the rows and the tree.
        for fmt, (alignment, text) in (("nex", alignments.nexus_with_trees_block()),
                                       ("phy", alignments.phylip_with_tree())):
            with self.subTest(fmt):
                target = self.rewritten_as_nexus(fmt, alignment, text)
                self.assertEqual(self.validate(target, "nexus"), 0)
                self.assertRows(self.ncl_rows(target, "nexus"), alignment.written("nex"),
                                alignment.label)
                self.assertEqual(self.ncl_trees(target), [alignments.NEWICK])
        record(PEER, "NEXUS", THEY_READ_OURS, note="trees read from NEXUS and PHYLIP")

    def test_quoted_labels_with_brackets(self):
        # Labels as DendroPy's rhodopsin examples quote them: NCL reads the same names as our
        # reader, brackets inside the quotes included.
        path = alignments.QUOTED_LABELS_FIXTURE
        self.assertEqual(self.validate(path, "nexus"), 0)
        self.assertEqual(self.ncl_rows(path, "nexus"), rows_of(self.read_ours(path)))
        record(PEER, "NEXUS", WE_READ_THEIRS, note="quoted labels with brackets")


class NclReadsOurPhylip(NclCase):
    FORMAT = "phy"

    def test_gives_our_names_and_residues(self):
        self.assertPeerReadsOurs(
            alignments.standard_sets(),
            lambda path, alignment: self.checked_rows(path, KIND[alignment.kind] + "phylip"))
        record(PEER, "PHYLIP", THEY_READ_OURS, note="NCLconverter -f<kind>phylip")

    def test_tree_ahead_of_the_header_is_refused(self):
        # A known limit: NCL's PHYLIP reader expects the header on the first line.
        path = self.write_ours(alignments.phylip_tree(), "tree.phy")
        self.assertNotEqual(self.validate(path, "dnaphylip"), 0)
        record(PEER, "PHYLIP", THEY_READ_OURS, "known limit", "a tree ahead of the header")


class WeReadNcl(NclCase):
    def their_file(self, alignment, outformat):
        source = self.work.write("ours.fa", alignment.fasta())
        files, messages = self.convert(source, KIND[alignment.kind] + "fasta", outformat)
        self.assertIsNotNone(files, messages)
        self.assertEqual(len(files), 1, files)
        return files[0]


    def check_sets(self, outformat, informat):
        """We read what NCLconverter writes as outformat to what it reads back from it."""
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                path = self.their_file(alignment, outformat)
                report = self.read_ours(path)
                self.assertRows(rows_of(report), self.ncl_rows(path, informat(alignment)),
                                alignment.label)
                self.assertKind(report, alignment.kind)


class WeReadNclNexus(WeReadNcl):
    FORMAT = "nex"

    def test_we_read_what_ncl_reads(self):
        # NCL writes a TAXA block and a CHARACTERS block with NCHAR only, TITLE and LINK.
        self.check_sets("nexus", lambda alignment: "nexus")
        record(PEER, "NEXUS", WE_READ_THEIRS)


class WeReadNclPhylip(WeReadNcl):
    FORMAT = "phy"

    def test_we_read_what_ncl_reads(self):
        self.check_sets("phylip", lambda alignment: KIND[alignment.kind] + "phylip")
        record(PEER, "PHYLIP", WE_READ_THEIRS)


def ncl_charsets(text):
    """The CHARSET commands of NCLconverter's NEXUS: each set's name as NCL reads it,
    with its columns counted from 1."""
    sets = {}
    for name, spec in re.findall(r"^\s*CHARSET\s+(\S+)\s*=\s*([^;]*);", text, re.MULTILINE):
        columns = []
        for first, last, stride in re.findall(r"(\d+)(?:\s*-\s*(\d+))?(?:\s*\\\s*(\d+))?",
                                              spec):
            columns += range(int(first), int(last or first) + 1, int(stride or 1))
        sets[nexus_name(name)] = sorted(columns)
    return sets


class NclReadsOurSetsBlock(NclCase):
    FORMAT = "nex"

    def test_gives_our_sets(self):
        # alnconv writes the SETS block it read; NCL validates the file and writes the sets.
        target = self.converted_nexus(alignments.partitioned_nexus())
        self.assertEqual(self.validate(target, "nexus"), 0)
        files, messages = self.convert(target, "nexus", "nexus")
        self.assertIsNotNone(files, messages)
        with open(files[0], encoding="latin-1") as fh:
            self.assertEqual(ncl_charsets(fh.read()), alignments.PARTITIONED_COLUMNS)
        record(PEER, "NEXUS", THEY_READ_OURS, note="SETS block: CHARSET ranges and strides")
