"""Biopython and us: its AlignIO reads the files our writers make, we read the files it
writes (NEXUS, PHYLIP, sequential PHYLIP; its MSF support reads only)."""
import io

import alignments
from interop_support import (THEY_READ_OURS, WE_READ_THEIRS, PeerCase, nexus_word,
                             record, rows_of)

PEER = "Biopython"
MOLECULE = {alignments.DNA: "DNA", alignments.RNA: "RNA", alignments.PROTEIN: "protein"}


def bio_rows(path, fmt):
    from Bio import AlignIO
    return [(record.id, str(record.seq)) for record in AlignIO.read(path, fmt)]


def bio_tree_leaves(path):
    """The leaf names of the first tree Bio.Nexus reads from the file, sorted."""
    from Bio.Nexus import Nexus
    return sorted(Nexus.Nexus(path).trees[0].get_taxa())


def bio_alignment(alignment):
    from Bio.Align import MultipleSeqAlignment
    from Bio.Seq import Seq
    from Bio.SeqRecord import SeqRecord
    molecule = MOLECULE[alignment.kind]
    return MultipleSeqAlignment(
        [SeqRecord(Seq(row.residues), id=row.name, name=row.name, description="",
                   annotations={"molecule_type": molecule}) for row in alignment.rows])


class BiopythonCase(PeerCase):
    PEER = "biopython"

    def bio_write(self, alignment, fmt, name):
        from Bio import AlignIO
        path = self.work.file(name)
        AlignIO.write(bio_alignment(alignment), path, fmt)
        return path


class BiopythonReadsOurPhylip(BiopythonCase):
    FORMAT = "phy"

    def test_sequential_reader_gives_our_names_and_residues(self):
        self.assertPeerReadsOurs(alignments.phylip_sets(),
                                 lambda path, alignment: bio_rows(path, "phylip-sequential"))
        record(PEER, "PHYLIP", THEY_READ_OURS, note="phylip-sequential")

    def test_interleaved_reader_takes_every_row_on_its_name_line(self):
        # Our writer writes each row whole on its name line, which is also a valid
        # interleaved file of one block.
        self.assertPeerReadsOurs(alignments.phylip_sets(),
                                 lambda path, alignment: bio_rows(path, "phylip"))
        record(PEER, "PHYLIP", THEY_READ_OURS, note="phylip (interleaved): one block")

    def test_rows_of_fifty_read_with_both_readers(self):
        # A row of exactly 50 residues ends without an empty line after it, which both of
        # Biopython's strict PHYLIP readers would take for a fault.
        alignment = alignments.dna_fifty()
        path = self.write_ours(alignment, "ours.phy")
        for fmt in ("phylip-sequential", "phylip"):
            self.assertRows(bio_rows(path, fmt), alignment.written("phy"), alignment.label)
        record(PEER, "PHYLIP", THEY_READ_OURS, note="rows of exactly 50 columns")

    def test_tree_ahead_of_the_header_is_refused_but_both_parts_read(self):
        # A known limit: no peer reads a tree section ahead of the PHYLIP header. The tree
        # line is Newick that Bio.Phylo reads, and what follows it is plain PHYLIP.
        from Bio import Phylo
        for alignment, tree_lines in ((alignments.phylip_tree(), 1),
                                      (alignments.phylip_tree_translate(), 5)):
            with self.subTest(alignment.label):
                path = self.write_ours(alignment, "tree.phy")
                with self.assertRaisesRegex(ValueError, "two integers"):
                    bio_rows(path, "phylip-sequential")
                lines = self.work.read("tree.phy").splitlines(keepends=True)
                tree = Phylo.read(io.StringIO(lines[0]), "newick")
                self.assertEqual([leaf.name for leaf in tree.get_terminals()],
                                 alignment.names())
                data = self.work.write("data.phy", "".join(lines[tree_lines:]))
                self.assertRows(bio_rows(data, "phylip-sequential"), alignment.written("phy"),
                                alignment.label)
        record(PEER, "PHYLIP", THEY_READ_OURS, "known limit",
               "a tree ahead of the header is refused (Bio.Phylo reads the tree line)")


class BiopythonReadsOurNexus(BiopythonCase):
    FORMAT = "nex"

    def expected(self, alignment):
        # Biopython gives a NEXUS word without its quotes and keeps its underscores.
        return [(nexus_word(name)[0], residues) for name, residues in alignment.written("nex")]

    def test_gives_our_names_and_residues(self):
        from Bio import AlignIO

        def peer_rows(path, alignment):
            molecule = AlignIO.read(path, "nexus")[0].annotations.get("molecule_type")
            self.assertEqual(molecule, MOLECULE[alignment.kind])
            return bio_rows(path, "nexus")

        self.assertPeerReadsOurs(alignments.nexus_sets(), peer_rows, self.expected)
        record(PEER, "NEXUS", THEY_READ_OURS)

    def test_tree_string_from_phylip_is_read_over(self):
        alignment = alignments.nexus_newick()
        path = self.write_ours(alignment, "ours.nex")
        self.assertRows(bio_rows(path, "nexus"), self.expected(alignment), alignment.label)

    def test_trees_read_by_us_and_written_again(self):
        # A tree read from a TREES block or from PHYLIP comes back as a TREES block after the
        # DATA block: Bio.Nexus reads the rows and the tree, its table applied.
        for fmt, (alignment, text) in (("nex", alignments.nexus_with_trees_block()),
                                       ("phy", alignments.phylip_with_tree())):
            with self.subTest(fmt):
                path = self.rewritten_as_nexus(fmt, alignment, text)
                self.assertRows(bio_rows(path, "nexus"), self.expected(alignment),
                                alignment.label)
                self.assertEqual(bio_tree_leaves(path), ["alpha", "beta", "gamma"])
        record(PEER, "NEXUS", THEY_READ_OURS, note="trees read from NEXUS and PHYLIP")

    def test_tree_read_from_phylip_and_written_as_nexus_is_read_over(self):
        alignment, text = alignments.phylip_with_tree()
        self.assertRows(bio_rows(self.rewritten_as_nexus("phy", alignment, text), "nexus"),
                        self.expected(alignment), alignment.label)

    def test_tree_text_from_a_trees_block_is_read(self):
        alignment = alignments.nexus_tree()
        path = self.write_ours(alignment, "ours.nex")
        self.assertRows(bio_rows(path, "nexus"), self.expected(alignment), alignment.label)
        self.assertEqual(bio_tree_leaves(path), ["alpha", "beta", "gamma"])

    def test_quoted_labels_with_brackets(self):
        # Labels as DendroPy's rhodopsin examples quote them: Bio.Nexus reads the same names
        # as our reader, brackets inside the quotes included.
        path = alignments.QUOTED_LABELS_FIXTURE
        from Bio.Nexus import Nexus
        theirs = Nexus.Nexus(path)
        self.assertEqual([(name, str(seq)) for name, seq in
                          ((n, theirs.matrix[n]) for n in theirs.taxlabels)],
                         rows_of(self.read_ours(path)))
        # Its tree keeps the labels' quotes.
        self.assertEqual(sorted(nexus_word(taxon)[0] for taxon in theirs.trees[0].get_taxa()),
                         sorted(theirs.taxlabels))
        record(PEER, "NEXUS", WE_READ_THEIRS, note="quoted labels with brackets")


class BiopythonReadsOurMsf(BiopythonCase):
    FORMAT = "msf"

    def test_gives_our_names_and_residues(self):
        self.assertPeerReadsOurs(alignments.msf_sets(),
                                 lambda path, alignment: bio_rows(path, "msf"))
        record(PEER, "MSF", THEY_READ_OURS)


class WeReadBiopythonPhylip(BiopythonCase):
    FORMAT = "phy"

    def test_we_read_what_biopython_reads(self):
        for fmt in ("phylip", "phylip-sequential"):
            for alignment in alignments.standard_sets():
                with self.subTest(f"{fmt}, {alignment.label}"):
                    path = self.bio_write(alignment, fmt, "theirs.phy")
                    report = self.read_ours(path)
                    self.assertRows(rows_of(report), bio_rows(path, fmt), alignment.label)
                    self.assertKind(report, alignment.kind)
        record(PEER, "PHYLIP", WE_READ_THEIRS, note="phylip and phylip-sequential")


class WeReadBiopythonNexus(BiopythonCase):
    FORMAT = "nex"

    def test_we_read_what_biopython_reads(self):
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                path = self.bio_write(alignment, "nexus", "theirs.nex")
                text = self.work.read("theirs.nex")
                report = self.read_ours(path)
                # Names Biopython wrote without quotes have their '_' read as blanks.
                want = [(name if "'" + name.replace("'", "''") + "'" in text
                         else name.replace("_", " "), residues)
                        for name, residues in bio_rows(path, "nexus")]
                self.assertRows(rows_of(report), want, alignment.label)
                self.assertKind(report, alignment.kind)
        record(PEER, "NEXUS", WE_READ_THEIRS)


class BiopythonReadsOurSetsBlock(BiopythonCase):
    FORMAT = "nex"

    def test_gives_our_sets(self):
        from Bio.Nexus import Nexus
        target = self.converted_nexus(alignments.partitioned_nexus())
        # Bio.Nexus counts columns from 0.
        charsets = Nexus.Nexus(target).charsets
        self.assertEqual({name: [c + 1 for c in columns] for name, columns in charsets.items()},
                         alignments.PARTITIONED_COLUMNS)
        record(PEER, "NEXUS", THEY_READ_OURS, note="SETS block read by Bio.Nexus")
