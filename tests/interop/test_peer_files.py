"""Real files from other projects' test suites, read through our sources.

Every file of the peer-file corpus (its README tells where they come from and what
expected/*.json holds) is read by our reader of its format and compared with what an
independent reader reads from it. Our format rules differ from those readers in a few
named ways, applied to the expected reading before the comparison; where a file is read
differently beyond that, or refused, the table below names the rule and holds our exact
result instead.

alnconv converts every file alike from its path, from standard input and from a gzipped copy.

The corpus is found through ZENT_PEER_FILES, else beside the repository
(../shared/peer-files), else at /work/shared/peer-files.
"""
import gzip
import json
import os
import re

from interop_support import (WE_READ_THEIRS, PeerCase, absent, alnconv, ours_read, record,
                             rows_of)

PEER = "Real files (BioPerl, NCL, DendroPy, Biopython)"
FOLDER = {"msf": "msf", "nex": "nexus", "phy": "phylip"}
NAMES = {"msf": "MSF", "nex": "NEXUS", "phy": "PHYLIP"}


def corpus():
    candidates = [os.environ.get("ZENT_PEER_FILES"),
                  os.path.join(os.environ.get("ZENT_SOURCE_DIR", "."), "..", "shared",
                               "peer-files"),
                  "/work/shared/peer-files"]
    for folder in candidates:
        if folder and os.path.isdir(os.path.join(folder, "expected")):
            return os.path.abspath(folder)
    absent("peer-files", "the peer files are not found (set ZENT_PEER_FILES to the folder "
                         "holding files/ and expected/)")


class Same:
    """Our reading is the expected one, under the format's general rules."""

    rule = None


class Rows:
    """No independent reader reads the file; our reading, worked out from the file."""

    def __init__(self, rule, rows, kind):
        self.rule, self.rows, self.kind = rule, rows, kind


class Refused:
    """Our reader refuses the file: the position and the inner messages of its chain, "{path}"
    standing for the file's path (the visit's own last message, which names the file, is added
    by the test)."""

    def __init__(self, rule, *messages):
        self.rule, self.messages = rule, list(messages)


NEXUS_RULES = {
    "bioperl_intrablock-comment.nex": Rows(
        "every letter is a residue: the O of ONE, which no protein alphabet holds, is read "
        "(every other reader refuses the file)",
        [("A", "--ONE"), ("B", "--ONE"), ("C", "TWO--"), ("D", "THREE"), ("E", "F-OUR"),
         ("F", "FIVE-"), ("G", "SIX--"), ("H", "SEVEN")], "protein"),
    "bioperl_quoted-strings1.nex": Refused(
        "only single quotes quote a NEXUS word: \"OTU C\" is the name '\"OTU' followed by "
        "the residues of C\", one residue too many",
        "Line 20", 'Error in MATRIX data: incorrect number of bases for "OTU',
        "Failed to parse MATRIX", "Failed to read DATA/CHARACTERS block"),
    "ncl_kim.nex": Refused(
        "DATATYPE is DNA, RNA or PROTEIN: a mixed data type is not read",
        "Line 11", "Cannot find DATATYPE in format line",
        "Failed to parse FORMAT line for data block",
        "Failed to read DATA/CHARACTERS block"),
    "ncl_protein.nex": Refused(
        "polymorphic and uncertain sites ({AG}, (AC)) are not read: their brackets and "
        "commas are dropped and their letters counted, so rows come out too long",
        "Line 31", "Error in MATRIX data: incorrect number of bases for P. americana",
        "Failed to parse MATRIX", "Failed to read DATA/CHARACTERS block"),
}

PHYLIP_DATA_REFUSED = ("Corrupt or invalid PHYLIP file: failed reading sequence data",
                       "Failed to read interleaved sequences", "PHYLIP file is corrupt or invalid")
RELAXED_NAMES = ("a strict PHYLIP name is the first 10 characters of its line: a longer "
                 "(relaxed) name runs into the residues, and its '_' is no residue")

PHYLIP_RULES = {
    "bioperl_protpars.phy": Refused(
        "'.' is no PHYLIP residue (only letters, '-' and '?')",
        "Line 2", "Corrupt or invalid PHYLIP file: unexpected char", *PHYLIP_DATA_REFUSED),
    "biopython_PAML_dottednames.phylip": Refused(
        "the header's length holds: its rows hold more than the 222 residues it states "
        "(no other reader reads the file either)",
        "Line 26", "Corrupt or invalid PHYLIP file: too many residues", *PHYLIP_DATA_REFUSED),
    "dendropy_pythonidae.chars.phylip": Refused(
        RELAXED_NAMES, "Line 2", "Corrupt or invalid PHYLIP file: unexpected char",
        *PHYLIP_DATA_REFUSED),
    "ncl_dnarelaxedphylip_rana.phy": Refused(
        RELAXED_NAMES, "Line 2", "Corrupt or invalid PHYLIP file: unexpected char",
        *PHYLIP_DATA_REFUSED),
}

MSF_RULES = {
    "bioperl_testaln.msf": Refused(
        "check values are verified: the Check: of 1433_XENLA/1-227 matches its residues "
        "neither with nor without their gaps (only EMBOSS, which does not check, reads it)",
        '{path}: sequence "1433_XENLA/1-227" (line 16): Check: 8793 in the header, the '
        "residues give 4656"),
}

RULES = {"nex": NEXUS_RULES, "phy": PHYLIP_RULES, "msf": MSF_RULES}
LAST_MESSAGE = {"nex": "Failed to read data for URL: ",
                "phy": "Failed to read PHYLIP data for URL: ",
                "msf": "Failed to read data for URL: "}

KIND = {"DNA": ("nucleic", "dna"), "RNA": ("nucleic", "rna"), "protein": ("protein", "protein")}


def nexus_expected(expected, report, text):
    """Our NEXUS rules applied to an independent reading: outside quotes '_' is a blank
    (NCL and DendroPy read it so, Biopython and EMBOSS keep it); residues are upper case,
    and the missing symbol '?' is N in nucleic data and X in protein data."""
    keeps_underscores = not expected["reader"].startswith(("ncl", "dendropy"))
    missing = "X" if report["alignment"]["class"] == "protein" else "N"
    rows = []
    for sequence in expected["sequences"]:
        name = sequence["name"]
        if keeps_underscores and "'" + name.replace("'", "''") + "'" not in text:
            name = name.replace("_", " ")
        rows.append((name, sequence["residues"].upper().replace("?", missing)))
    return rows


def phylip_expected(expected, report, text):
    """Our PHYLIP rules applied to an independent reading: residues are upper case and '?'
    is N (names are the strict 10-character fields that reader gives too)."""
    return [(s["name"], s["residues"].upper().replace("?", "N")) for s in expected["sequences"]]


def msf_expected(expected, report, text):
    """Our MSF rules applied to an independent reading: '.' and '~' are gaps, given as '-'."""
    return [(s["name"], s["residues"].replace(".", "-").replace("~", "-"))
            for s in expected["sequences"]]


EXPECTED = {"nex": nexus_expected, "phy": phylip_expected, "msf": msf_expected}


class OurReadersOnPeerFiles(PeerCase):
    """Runs per format; the subclasses below name the format."""

    def cases(self):
        root = corpus()
        folder = FOLDER[self.FORMAT]
        names = sorted(os.listdir(os.path.join(root, "files", folder)))
        self.assertTrue(names, "no peer files for " + folder)
        rules = RULES[self.FORMAT]
        self.assertEqual(sorted(set(rules) - set(names)), [], "rules for files not present")
        for name in names:
            with open(os.path.join(root, "expected", folder, name + ".json")) as fh:
                expected = json.load(fh)
            yield name, os.path.join(root, "files", folder, name), expected, \
                rules.get(name, Same())

    def test_every_file_reads_as_expected_or_as_our_rules_say(self):
        counts = {Same: 0, Rows: 0, Refused: 0}
        for name, path, expected, rule in self.cases():
            counts[type(rule)] += 1
            with self.subTest(name):
                report = ours_read(self.FORMAT, path)
                if isinstance(rule, Refused):
                    self.assertFalse(report["ok"])
                    self.assertIsNone(report["alignment"])
                    self.assertIsNone(report["exception"])
                    self.assertEqual(report["messages"],
                                     [m.replace("{path}", path) for m in rule.messages] +
                                     [LAST_MESSAGE[self.FORMAT] + path])
                    continue
                self.assertTrue(report["ok"], f"refused: {report['messages']}")
                if isinstance(rule, Rows):
                    self.assertRows(rows_of(report), rule.rows, rule.rule)
                    self.assertEqual({s["kind"] for s in report["alignment"]["sequences"]},
                                     {rule.kind})
                    continue
                self.assertIsNotNone(expected["sequences"], "no peer reads this file")
                with open(path, encoding="latin-1") as fh:
                    text = fh.read()
                self.assertRows(rows_of(report), EXPECTED[self.FORMAT](expected, report, text),
                                expected["reader"])
                if expected.get("type") in KIND:
                    wanted = KIND[expected["type"]]
                    alignment = report["alignment"]
                    self.assertEqual(alignment["class"], wanted[0])
                    self.assertEqual({s["kind"] for s in alignment["sequences"]}, {wanted[1]})
        record(PEER, NAMES[self.FORMAT], WE_READ_THEIRS,
               note=f"{counts[Same]} as independent readers read them, {counts[Rows]} that "
                    f"none reads, {counts[Refused]} refused by a named rule")

    def converted(self, args, stdin=None):
        """alnconv's exit status and FASTA output (None when it wrote none) for the input
        args, with the bytes stdin piped in (as `cat F |` does); its messages name the input
        as it was given, so they are left out."""
        target = self.work.file("out.fa")
        if os.path.exists(target):
            os.remove(target)
        proc = alnconv(args + [target], None if stdin is None else stdin.decode("latin-1"))
        if not os.path.exists(target):
            return proc.returncode, None
        with open(target, "rb") as fh:
            return proc.returncode, fh.read()

    def read_as(self, path):
        """The format alnconv's summary of path names; the suite's own when it names none."""
        found = re.search(r"^format: .*\((\S+)\)$", alnconv(["-q", path]).stdout, re.MULTILINE)
        return found.group(1) if found else self.FORMAT

    def test_the_converter_reads_each_from_standard_input_and_gzip_as_from_its_path(self):
        converted = refused = 0
        for name, path, _, _ in self.cases():
            with self.subTest(name):
                with open(path, "rb") as fh:
                    data = fh.read()
                # Named as the file with .gz added, so the rest of the name tells the format.
                copy = self.work.file(name + ".gz")
                with gzip.open(copy, "wb") as fh:
                    fh.write(data)
                want = self.converted([path])
                # Named as the path was read: a PHYLIP file strict PHYLIP refuses is read as
                # relaxed PHYLIP, which --from phy would not.
                ways = {"standard input, format named": (["--from", self.read_as(path), "-"], data),
                        "standard input, format recognised": (["-"], data),
                        "gzipped copy": ([copy], None)}
                for way, (args, stdin) in ways.items():
                    self.assertEqual(self.converted(args, stdin), want, way)
                converted += want[0] == 0
                refused += want[0] != 0
        self.assertTrue(converted, "alnconv converted none of the files")
        record(PEER, NAMES[self.FORMAT], WE_READ_THEIRS,
               note=f"alnconv: {converted} converted and {refused} refused alike from the path, "
                    "standard input and gzip")


class OurNexusReaderOnPeerFiles(OurReadersOnPeerFiles):
    FORMAT = "nex"


class OurPhylipReaderOnPeerFiles(OurReadersOnPeerFiles):
    FORMAT = "phy"


class OurMsfReaderOnPeerFiles(OurReadersOnPeerFiles):
    FORMAT = "msf"
