"""seaview and us: we read what its command-line conversion (-convert, no window) writes of
our sequences: MSF, PHYLIP (names padded to the longest: relaxed PHYLIP, read by alnconv) and
NEXUS, each compared with its FASTA conversion of the same input. Its FASTA reader ends a
name at a blank: our sequences go in with the names our MSF writer gives them."""
import alignments
from interop_support import WE_READ_THEIRS, name_line_refusal, read_fasta, rows_of, run
from phylogenetics import ProgramCase


class SeaviewCase(ProgramCase):
    PEER = "seaview"
    TITLE = "seaview"

    def convert(self, alignment, fmt):
        """seaview's conversion of the alignment to fmt, and its FASTA rows: (path, rows)."""
        source = self.work.write("ours.fa", alignment.fasta("msf"))
        paths = {}
        for out in (fmt, "fasta"):
            paths[out] = self.work.file("theirs." + out)
            proc = run([self.peer.program("seaview"), "-convert", "-output_format", out, "-o",
                        paths[out], source])
            self.assertEqual(proc.returncode, 0, proc.stdout + proc.stderr)
        with open(paths["fasta"], encoding="latin-1") as fh:
            return paths[fmt], read_fasta(fh.read())


class WeReadSeaviewMsf(SeaviewCase):
    FORMAT = "msf"

    def test_we_read_its_msf(self):
        def check(alignment):
            path, rows = self.convert(alignment, "msf")
            report = self.read_ours(path)
            # Its MSF keeps 15 characters of a name.
            self.assertRows(rows_of(report), [(name[:15], residues) for name, residues in rows],
                            alignment.label)
            self.assertKind(report, alignment.kind)

        self.each(alignments.standard_sets(), check)
        self.record(WE_READ_THEIRS, "-convert -output_format msf; names of 15 characters")


class WeReadSeaviewPhylip(SeaviewCase):
    FORMAT = "relaxed"

    def test_we_read_its_phylip(self):
        def check(alignment):
            path, rows = self.convert(alignment, "phylip")
            self.assertRelaxedReads(path, rows, alignment.label)

        self.each(alignments.standard_sets(), check)
        self.record(WE_READ_THEIRS, "-convert -output_format phylip")


class WeReadSeaviewNexus(SeaviewCase):
    FORMAT = "nex"

    def test_names_on_lines_of_their_own_are_refused(self):
        # seaview writes FORMAT over three lines, and each name on a line of its own above
        # its residues (after a [number] comment); a matrix line must hold a name and
        # residues, so once FORMAT is read the name line is refused by rule.
        def check(alignment):
            path, _ = self.convert(alignment, "nexus")
            report = self.read_ours_refused(path)
            with open(path, encoding="latin-1") as fh:
                text = fh.read()
            self.assertEqual(report["messages"], name_line_refusal(
                path, text, alignment.written("msf")[0][0]))

        self.each(alignments.standard_sets(), check)
        self.record(WE_READ_THEIRS)
