"""What the drivers of the phylogenetics programs (IQ-TREE, RAxML, PhyML, MrBayes, seaview)
share: our files of an alignment in the formats the programs read, the check that a program
saw as many sequences and sites as we wrote, and the record of verified and known-fault
cases.

A program's reading is what it reports of the file in its log; a refusal comes back as an
AssertionError carrying the program's own message.
"""
import re
import tempfile

from interop_support import (KNOWN_FAULT, PeerCase, alnconv, known_fault, nexus_name,
                             ours_write, read_fasta, record)

# The results table's names of the formats, by the FORMAT of a test class.
FORMAT_TITLES = {"phy": "PHYLIP", "relaxed": "relaxed PHYLIP (alnconv)", "nex": "NEXUS",
                 "nex-mrbayes": "NEXUS, MrBayes dialect (alnconv)", "msf": "MSF"}
# The formats whose files alnconv writes from FASTA: its options and the file's extension.
ALNCONV_OUTPUT = {"relaxed": (["--to", "phylip-relaxed"], ".phy"),
                  "nex-mrbayes": (["--nexus-dialect", "mrbayes", "--to", "nex"], ".nex")}


def matched(pattern, text, what):
    """The groups of pattern's first match in text, as integers when they are digits."""
    found = re.search(pattern, text, re.MULTILINE)
    if found is None:
        raise AssertionError(f"no {what} in: {text.strip()[-600:]}")
    return tuple(int(g) if g.isdigit() else g for g in found.groups())


def leaves(newick):
    """The leaf labels of a Newick tree, in order."""
    return re.findall(r"[(,]\s*([^(),:;\[\s]+)", newick)


class ProgramCase(PeerCase):
    """A phylogenetics program reads our files (FORMAT "phy": strict PHYLIP from our writer,
    "relaxed": relaxed PHYLIP from alnconv, "nex": NEXUS from our writer, "nex-mrbayes":
    NEXUS in MrBayes's dialect from alnconv), or we read its files. TITLE is the program's
    name in the results table."""

    TITLE = None

    def setUp(self):
        super().setUp()
        self.faults = []
        self.passed = 0

    def ours(self, alignment, name="ours"):
        """Our file of the alignment in FORMAT; its path."""
        if self.FORMAT in ALNCONV_OUTPUT:
            options, extension = ALNCONV_OUTPUT[self.FORMAT]
            source = self.work.write(name + ".fa", alignment.fasta())
            target = self.work.file(name + extension)
            proc = alnconv(options + [source, target])
            self.assertEqual(proc.returncode, 0, proc.stderr)
            return target
        path = self.work.file(name + "." + self.FORMAT)
        report = ours_write(self.FORMAT, alignment, path)
        self.assertTrue(report["ok"], f"our writer failed on {alignment.label}: "
                                      f"{report['messages']} {report['exception'] or ''}")
        return path

    def each(self, sets, check, faults=None):
        """check(alignment) for each set as a subtest, under its known-fault mark when faults
        (label: reason) has one; the cases that pass are counted."""
        for alignment in sets:
            reason = (faults or {}).get(alignment.label)
            with self.subTest(alignment.label), known_fault(reason, self.faults):
                check(alignment)
                if reason is None:
                    self.passed += 1

    def assertReadsOurs(self, sets, counts, faults=None):
        """The program, given our file of each set (counts(path, alignment) runs it), reports
        as many sequences and sites as the set has."""
        def check(alignment):
            got = counts(self.ours(alignment), alignment)
            self.assertEqual(got, (len(alignment.rows), alignment.columns),
                             f"{self.TITLE} on our {alignment.label}: sequences, sites")

        self.each(sets, check, faults)

    def record(self, direction, note=""):
        """Notes the verified cases (if one passed) and the known faults seen."""
        fmt = FORMAT_TITLES[self.FORMAT]
        if self.passed:
            record(self.TITLE, fmt, direction, note=note)
        for reason in dict.fromkeys(self.faults):
            record(self.TITLE, fmt, direction, KNOWN_FAULT, reason)

    def assertRelaxedReads(self, path, rows, what):
        """alnconv reads the relaxed PHYLIP file at path to rows."""
        proc = alnconv(["--from", "phylip-relaxed", path, "-"])
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertRows(read_fasta(proc.stdout), rows, what)

    def known_limit(self, direction, note):
        """Notes a limit of the program that its test showed."""
        record(self.TITLE, FORMAT_TITLES[self.FORMAT], direction, "known limit", note)


def nexus_rows(alignment):
    """The rows our NEXUS reader gives for our NEXUS file of the alignment."""
    return [(nexus_name(name), residues) for name, residues in alignment.written("nex")]


def program_folder(case, name):
    """A fresh folder for one run of a program inside the test's folder."""
    return tempfile.mkdtemp(prefix=name + "-", dir=case.work.path)


def partitioned_phylip(case, partition_file):
    """The partitioned alignment converted by alnconv to strict PHYLIP with a partition file of
    the given name; (the PHYLIP file, the partition file)."""
    import alignments
    source = case.work.write("sets.nex", alignments.partitioned_nexus())
    target = case.work.file("sets.phy")
    partitions = case.work.file(partition_file)
    proc = alnconv(["-q", source, target, "--partitions", partitions])
    case.assertEqual(proc.returncode, 0, proc.stderr)
    return target, partitions


def partition_sites(names_written):
    """Each set's name as a partition file shows it, with its number of sites."""
    import alignments
    return [(names_written.get(name, name), len(columns))
            for name, columns in alignments.PARTITIONED_COLUMNS.items()]
