"""IQ-TREE and us. It reads our strict PHYLIP, alnconv's relaxed PHYLIP and our NEXUS in a
quick run (JC for nucleotides, LG for protein, -fast) and logs the sequences and columns it
read; we read the NEXUS and PHYLIP it writes of an alignment (--out-aln), compared with the
FASTA it writes of the same alignment."""
import alignments
from interop_support import THEY_READ_OURS, WE_READ_THEIRS, read_fasta, rows_of, run
import re

from phylogenetics import (ProgramCase, matched, partition_sites, partitioned_phylip,
                           program_folder)

FEATURE = "-m JC / -m LG, -fast"


class IqtreeCase(ProgramCase):
    PEER = "iqtree"
    TITLE = "IQ-TREE"

    def iqtree(self, args, name="run"):
        """iqtree2 with args and the run's prefix in a folder of its own; (status, log)."""
        prefix = program_folder(self, name) + "/run"
        proc = run([self.peer.program("iqtree2"), "-nt", "1", "-seed", "1", "-redo",
                    "-pre", prefix] + args, timeout=300)
        try:
            with open(prefix + ".log", encoding="latin-1") as fh:
                log = fh.read()
        except FileNotFoundError:
            log = proc.stdout + proc.stderr
        return proc.returncode, log

    def counts(self, path, alignment):
        model = "LG" if alignment.kind == alignments.PROTEIN else "JC"
        status, log = self.iqtree(["-s", path, "-m", model, "-fast"])
        errors = [line for line in log.splitlines() if line.startswith("ERROR: ") and line[7:]]
        self.assertEqual(status, 0, f"IQ-TREE refused our {alignment.label}: {errors}")
        return matched(r"^Alignment has (\d+) sequences with (\d+) columns", log,
                       "alignment size")


class IqtreeReadsOurStrictPhylip(IqtreeCase):
    FORMAT = "phy"

    def test_sees_our_sequences_and_sites(self):
        self.assertReadsOurs(alignments.program_sets(), self.counts)
        self.record(THEY_READ_OURS, FEATURE)

    def test_names_with_blanks_are_not_its_names(self):
        # Strict PHYLIP gives a name 10 characters, blanks included; IQ-TREE ends a name
        # at its first blank and takes the rest of the name for residues.
        alignment = alignments.dna_short()
        path = self.ours(alignment)
        status, log = self.iqtree(["-s", path, "-m", "JC", "-fast"])
        self.assertEqual(status, 2)
        self.assertIn("ERROR: Line 3: Sequence beta has wrong sequence length 43", log)
        self.known_limit(THEY_READ_OURS, "names with blanks: it reads a name to its first blank")


class IqtreeReadsOurRelaxedPhylip(IqtreeCase):
    FORMAT = "relaxed"

    def test_sees_our_sequences_and_sites(self):
        self.assertReadsOurs(alignments.program_sets(), self.counts)
        self.record(THEY_READ_OURS, FEATURE)


class IqtreeReadsOurNexus(IqtreeCase):
    FORMAT = "nex"

    def test_sees_our_sequences_and_sites(self):
        self.assertReadsOurs(alignments.standard_sets() + [alignments.plain_names()],
                             self.counts)
        self.record(THEY_READ_OURS, FEATURE)


class IqtreeWrites(IqtreeCase):
    def their_files(self, alignment, fmt):
        """IQ-TREE's --out-aln file of the alignment in fmt (nexus, phy), and its FASTA
        rows of the same alignment: (path, rows)."""
        source = self.work.write("ours.fa", alignment.fasta("msf"))
        files = {}
        for out in (fmt, "fasta"):
            files[out] = self.work.file("theirs." + out)
            status, log = self.iqtree(["-s", source, "--out-aln", files[out],
                                       "--out-format", out], "out-" + out)
            self.assertEqual(status, 0, log[-600:])
        with open(files["fasta"], encoding="latin-1") as fh:
            return files[fmt], read_fasta(fh.read())


class WeReadIqtreeNexus(IqtreeWrites):
    FORMAT = "nex"

    def test_we_read_its_nexus(self):
        # It declares nucleotides as DATATYPE=NUCLEOTIDE (and writes RNA with T, so it reads
        # as DNA) and writes names unquoted, a character it does not allow in a name ('), as
        # '_', which our reader reads as a blank.
        def check(alignment):
            path, rows = self.their_files(alignment, "nexus")
            report = self.read_ours(path)
            self.assertRows(rows_of(report), [(name.replace("_", " "), residues) for name, residues in rows],
                            alignment.label)
            self.assertKind(report, alignments.DNA if alignment.kind == alignments.RNA
                            else alignment.kind)

        self.each(alignments.standard_sets(), check)
        self.record(WE_READ_THEIRS, "--out-aln, --out-format nexus")


class WeReadIqtreeRelaxedPhylip(IqtreeWrites):
    FORMAT = "relaxed"

    def test_we_read_its_phylip(self):
        # Its PHYLIP pads names to the longest one: relaxed PHYLIP, which alnconv reads.
        def check(alignment):
            path, rows = self.their_files(alignment, "phy")
            self.assertRelaxedReads(path, rows, alignment.label)

        self.each(alignments.standard_sets(), check)
        self.record(WE_READ_THEIRS, "--out-aln, --out-format phy")


class IqtreeReadsOurPartitions(IqtreeCase):
    FORMAT = "phy"

    def test_each_partition_file_gives_our_sets_and_sites(self):
        # Its table of subsets: number, type, sequences, sites, ..., model, name.
        for partition_file, names in (("sets.txt", {"gene 2": "gene_2"}), ("sets.nex", {})):
            with self.subTest(partition_file):
                alignment, partitions = partitioned_phylip(self, partition_file)
                status, log = self.iqtree(["-s", alignment, "-p", partitions, "-m", "JC",
                                           "-fast"], name=partition_file)
                self.assertEqual(status, 0, log[-600:])
                subsets = re.findall(r"^\d+\t\w*\t4\t(\d+)\t\d+\t\d+\t\S+\t(.+)$", log,
                                     re.MULTILINE)
                self.assertEqual([(name, int(sites)) for sites, name in subsets],
                                 partition_sites(names))
        self.record(THEY_READ_OURS, "partition files (-p): RAxML style and NEXUS")
