"""EMBOSS seqret and us: seqret reads the files our writers make, we read the files it
writes (msf, phylip, phylipnon, nexus, nexusnon), each compared with what seqret itself
reads from the file."""
import os

import alignments
from interop_support import (THEY_READ_OURS, WE_READ_THEIRS, PeerCase, name_line_refusal,
                             nexus_word, read_fasta, record, rows_of, run, unquoted_quote_refusal)

PEER = "EMBOSS seqret"


class EmbossCase(PeerCase):
    PEER = "emboss"

    def seqret(self, path, fmt, to="fasta", name="seqret.out"):
        """Runs seqret from fmt to another format; (output text or None, messages)."""
        out = self.work.file(name)
        if os.path.exists(out):
            os.remove(out)
        proc = run([self.peer.program("seqret"), "-auto", "-sequence", f"{fmt}::{path}",
                    "-osformat2", to, "-outseq", out])
        if proc.returncode != 0 or not os.path.exists(out):
            return None, proc.stderr
        return self.work.read(name), proc.stderr

    def seqret_rows(self, path, fmt):
        text, messages = self.seqret(path, fmt)
        self.assertIsNotNone(text, f"seqret refused {os.path.basename(path)} as {fmt}: "
                                   f"{messages.strip()}")
        return read_fasta(text)

    def assertRefused(self, path, fmt, pattern):
        text, messages = self.seqret(path, fmt)
        self.assertIsNone(text, f"seqret now reads {os.path.basename(path)} as {fmt}")
        self.assertRegex(messages, pattern)


def emboss_phylip_name(field):
    # seqret turns the blanks of a name into '_'.
    return field.strip().replace(" ", "_")


class EmbossReadsOurPhylip(EmbossCase):
    FORMAT = "phy"

    def test_rows_on_their_name_line_give_our_names_and_residues(self):
        alignment = alignments.dna_short()
        path = self.write_ours(alignment, "ours.phy")
        want = [(emboss_phylip_name(n), r) for n, r in alignment.written("phy")]
        self.assertRows(self.seqret_rows(path, "phylip"), want, alignment.label)
        record(PEER, "PHYLIP", THEY_READ_OURS, note="rows of up to 50 columns")

    def test_rows_of_fifty_read(self):
        # A row of exactly 50 residues ends without an empty line, which seqret would take
        # for the end of a block.
        alignment = alignments.dna_fifty()
        path = self.write_ours(alignment, "ours.phy")
        want = [(emboss_phylip_name(n), r) for n, r in alignment.written("phy")]
        self.assertRows(self.seqret_rows(path, "phylip"), want, alignment.label)
        record(PEER, "PHYLIP", THEY_READ_OURS, note="rows of exactly 50 columns")

    def test_long_rows_on_their_name_line_read(self):
        # Each row whole on its name line, however long. (seqret's sequential-only reader,
        # phylipnon, crashes on any row on its name line, also of up to 50 columns.)
        self.assertPeerReadsOurs(
            (alignments.dna_long(), alignments.rna(), alignments.protein(),
             alignments.cut_names()),
            lambda path, alignment: self.seqret_rows(path, "phylip"),
            lambda alignment: [(emboss_phylip_name(n), r) for n, r in alignment.written("phy")])
        record(PEER, "PHYLIP", THEY_READ_OURS, note="rows over 50 columns, one line each")
        record(PEER, "PHYLIP", THEY_READ_OURS, "known limit",
               "phylipnon (sequential only) crashes on a row on its name line")


class EmbossReadsOurNexus(EmbossCase):
    FORMAT = "nex"

    def readable_sets(self):
        return [alignments.dna_long().without("a_b c"), alignments.dna_short().without("a_b c"),
                alignments.dna_fifty(), alignments.rna(), alignments.protein(),
                alignments.duplicates(), alignments.nexus_punctuation(), alignments.nexus_tree(),
                alignments.nexus_newick()]

    def test_gives_our_names_and_residues(self):
        self.assertPeerReadsOurs(
            self.readable_sets(), lambda path, alignment: self.seqret_rows(path, "nexus"),
            lambda alignment: [(nexus_word(n)[0], r) for n, r in alignment.written("nex")])
        record(PEER, "NEXUS", THEY_READ_OURS, note="also with a tree string outside the blocks")

    def test_quoted_name_with_a_blank_is_refused(self):
        # A known limit: seqret ends a quoted NEXUS name at its first blank.
        alignment = alignments.dna_short()
        path = self.write_ours(alignment, "ours.nex")
        self.assertRefused(path, "nexus", "Nexus sequence length for ''a_b' is")
        record(PEER, "NEXUS", THEY_READ_OURS, "known limit", "quoted names with blanks")


class EmbossReadsOurMsf(EmbossCase):
    FORMAT = "msf"

    def test_gives_our_names_and_residues(self):
        self.assertPeerReadsOurs(alignments.msf_sets(),
                                 lambda path, alignment: self.seqret_rows(path, "msf"))
        record(PEER, "MSF", THEY_READ_OURS)


class WeReadEmbossFiles(EmbossCase):
    """seqret writes our sequences (names without blanks: its FASTA names end at a blank)."""

    def their_file(self, alignment, fmt):
        source = self.work.write("ours.fa", alignment.fasta("msf"))
        text, messages = self.seqret(source, "fasta", to=fmt, name="theirs." + fmt)
        self.assertIsNotNone(text, f"seqret could not write {fmt}: {messages}")
        return self.work.file("theirs." + fmt)

    def check_sets(self, fmt, sets=None, name_of=lambda name: name, kind_of=None):
        for alignment in sets or alignments.standard_sets():
            with self.subTest(f"{fmt}, {alignment.label}"):
                path = self.their_file(alignment, fmt)
                report = self.read_ours(path)
                want = [(name_of(n), r) for n, r in self.seqret_rows(path, fmt)]
                self.assertRows(rows_of(report), want, alignment.label)
                self.assertKind(report, (kind_of or (lambda a: a.kind))(alignment))


class WeReadEmbossMsf(WeReadEmbossFiles):
    FORMAT = "msf"

    def test_we_read_what_seqret_reads(self):
        self.check_sets("msf")
        record(PEER, "MSF", WE_READ_THEIRS)


class WeReadEmbossPhylip(WeReadEmbossFiles):
    FORMAT = "phy"

    def test_we_read_what_seqret_reads(self):
        self.check_sets("phylip")
        # seqret itself cannot read its phylipnon rows that fit on one line (it crashes):
        # those files are the same text as its phylip ones.
        self.check_sets("phylipnon", [a for a in alignments.standard_sets() if a.columns > 50])
        record(PEER, "PHYLIP", WE_READ_THEIRS, note="phylip and phylipnon")


class WeReadEmbossNexus(WeReadEmbossFiles):
    FORMAT = "nex"

    def test_we_read_the_interleaved_matrix(self):
        # Our reader takes an unquoted '_' for a blank; seqret keeps it. seqret declares
        # RNA as DNA, and the declaration decides.
        self.check_sets("nexus", [a.without("O'Neil x") for a in alignments.standard_sets()],
                        name_of=lambda name: name.replace("_", " "),
                        kind_of=lambda a: alignments.DNA if a.kind == alignments.RNA else a.kind)
        record(PEER, "NEXUS", WE_READ_THEIRS, note="nexus; RNA declared as DNA")

    def test_unquoted_name_with_a_quote_is_refused(self):
        # seqret writes O'Neil_x without quotes; a single quote inside an unquoted NEXUS
        # word is not allowed.
        path = self.their_file(alignments.dna_short(), "nexus")
        report = self.read_ours_refused(path)
        self.assertEqual(report["messages"],
                         unquoted_quote_refusal(path, self.work.read("theirs.nexus"), "O'Neil"))
        record(PEER, "NEXUS", WE_READ_THEIRS, "refused by rule",
               "names with a quote are written unquoted")

    def test_names_on_lines_of_their_own_are_refused(self):
        # seqret's nexusnon puts each name on a line of its own, above its residues; a
        # matrix line must hold a name and residues.
        alignment = alignments.dna_short()
        path = self.their_file(alignment, "nexusnon")
        report = self.read_ours_refused(path)
        self.assertEqual(report["messages"], name_line_refusal(
            path, self.work.read("theirs.nexusnon"), alignment.written("msf")[0][0]))
        record(PEER, "NEXUS", WE_READ_THEIRS, "refused by rule",
               "nexusnon: a name on a line of its own")
