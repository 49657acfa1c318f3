"""NCL and us: NEXUSvalidator and NCLconverter read the files our writers make (NEXUS, and
strict sequential PHYLIP), we read the NEXUS and PHYLIP that NCLconverter writes, each
compared with what NCL itself reads from the file."""
import glob
import os
import tempfile

import alignments
from interop_support import (THEY_READ_OURS, WE_READ_THEIRS, PeerCase, nexus_name,
                             ours_convert, read_fasta, record, rows_of, run)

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
        self.assertEqual(len(files), 1, files)
        with open(files[0], encoding="latin-1") as fh:
            return read_fasta(fh.read())

    def validate(self, path, informat):
        return run([self.peer.program("NEXUSvalidator"), "-f" + informat, path]).returncode


class NclReadsOurNexus(NclCase):
    FORMAT = "nex"

    def test_gives_our_names_and_residues(self):
        for alignment in alignments.standard_sets() + [
                alignments.duplicates(), alignments.nexus_tree(), alignments.nexus_newick()]:
            with self.subTest(alignment.label):
                path = self.write_ours(alignment, "ours.nex")
                self.assertEqual(self.validate(path, "nexus"), 0)
                want = [(nexus_name(n), r) for n, r in alignment.written("nex")]
                self.assertRows(self.ncl_rows(path, "nexus"), want, alignment.label)
        record(PEER, "NEXUS", THEY_READ_OURS,
               note="NEXUSvalidator, NCLconverter; also with a tree string outside the blocks")


    def test_trees_read_by_us_and_written_again(self):
        # Tree text read from a TREES block or from PHYLIP stands outside any block in
        # what our writer makes; NCL reads over it.
        for fmt, (alignment, text) in (("nex", alignments.nexus_with_trees_block()),
                                       ("phy", alignments.phylip_with_tree())):
            with self.subTest(fmt):
                target = self.work.file("ours.nex")
                report = ours_convert(fmt, self.work.write("source." + fmt, text), "nex",
                                      target)
                self.assertTrue(report["ok"], report["messages"])
                self.assertEqual(report["alignment"]["phydata"]["tree"], alignment.tree)
                self.assertEqual(self.validate(target, "nexus"), 0)
                self.assertRows(self.ncl_rows(target, "nexus"), alignment.written("nex"),
                                alignment.label)


class NclReadsOurPhylip(NclCase):
    FORMAT = "phy"

    def test_gives_our_names_and_residues(self):
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                path = self.write_ours(alignment, "ours.phy")
                informat = KIND[alignment.kind] + "phylip"
                self.assertEqual(self.validate(path, informat), 0)
                self.assertRows(self.ncl_rows(path, informat), alignment.written("phy"),
                                alignment.label)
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


class WeReadNclNexus(WeReadNcl):
    FORMAT = "nex"

    def test_we_read_what_ncl_reads(self):
        # NCL writes a TAXA block and a CHARACTERS block with NCHAR only, TITLE and LINK.
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                path = self.their_file(alignment, "nexus")
                report = self.read_ours(path)
                self.assertRows(rows_of(report), self.ncl_rows(path, "nexus"), alignment.label)
                self.assertKind(report, alignment.kind)
        record(PEER, "NEXUS", WE_READ_THEIRS)


class WeReadNclPhylip(WeReadNcl):
    FORMAT = "phy"

    def test_we_read_what_ncl_reads(self):
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                path = self.their_file(alignment, "phylip")
                report = self.read_ours(path)
                want = self.ncl_rows(path, KIND[alignment.kind] + "phylip")
                self.assertRows(rows_of(report), want, alignment.label)
                self.assertKind(report, alignment.kind)
        record(PEER, "PHYLIP", WE_READ_THEIRS)
