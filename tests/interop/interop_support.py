"""Shared machinery of the interoperability drivers.

The peers (the field's own tools), our helper program that reads and writes through the
library's model sources, temporary folders, FASTA text, and the record of results from which
the README's table is made.

A peer that is not installed is announced loudly on standard error. With CI=true its tests
fail; otherwise they are skipped and the runner exits with the skip status.
"""
import contextlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

CI = os.environ.get("CI") == "true"
PHYLIP_BIN = "/usr/lib/phylip/bin"


class PeerMissing(unittest.SkipTest):
    """A test skipped because a peer is not installed (never raised in CI)."""


class Peer:
    def __init__(self, key, title, package, programs, probe=None, folder=None):
        self.key = key
        self.title = title
        self.package = package
        self.programs = programs
        self.probe = probe
        self.folder = folder
        self._missing = None

    def program(self, name):
        """Full path of one of the peer's programs, or None: from the peer's own folder when
        it has one there (ahead of a wrapper script of the same name), else from PATH, else
        from PHYLIP's folder."""
        for folder in (self.folder, None, PHYLIP_BIN):
            if folder is None:
                found = shutil.which(name)
            elif os.path.isfile(os.path.join(folder, name)):
                found = os.path.join(folder, name)
            else:
                found = None
            if found is not None:
                return found
        return None

    def missing(self):
        """What is missing (a text) or None when the peer is usable."""
        if self._missing is None:
            absent = [p for p in self.programs if self.program(p) is None]
            if self.probe is not None and not absent:
                absent = self.probe()
            self._missing = ", ".join(absent)
        return self._missing or None


def _biopython_probe():
    try:
        import Bio.AlignIO  # noqa: F401
    except ImportError:
        return ["Python module Bio (for " + sys.executable + ")"]
    return []


PEERS = {
    "biopython": Peer("biopython", "Biopython", "python3-biopython", [], _biopython_probe),
    "emboss": Peer("emboss", "EMBOSS seqret", "emboss", ["seqret"]),
    "ncl": Peer("ncl", "NCL", "ncl-tools", ["NEXUSvalidator", "NCLconverter"]),
    "phylip": Peer("phylip", "PHYLIP programs", "phylip", ["seqboot", "dnadist", "protdist"]),
    "clustalo": Peer("clustalo", "Clustal Omega", "clustalo", ["clustalo"]),
    "mafft": Peer("mafft", "MAFFT", "mafft", ["mafft"]),
    "iqtree": Peer("iqtree", "IQ-TREE", "iqtree", ["iqtree2"]),
    # The plain threaded build: /usr/bin/raxmlHPC is a script choosing a build and a thread
    # count by the machine.
    "raxml": Peer("raxml", "RAxML", "raxml", ["raxmlHPC-PTHREADS"]),
    # The serial program: /usr/bin/phyml starts the MPI build under mpirun, which refuses to
    # run as root.
    "phyml": Peer("phyml", "PhyML", "phyml", ["phyml"], folder="/usr/lib/phyml/bin"),
    "mrbayes": Peer("mrbayes", "MrBayes", "mrbayes", ["mb"]),
    "seaview": Peer("seaview", "seaview", "seaview", ["seaview"]),
    "tcoffee": Peer("tcoffee", "T-Coffee", "t-coffee", ["t_coffee"]),
    "hmmer": Peer("hmmer", "HMMER", "hmmer", ["hmmbuild", "hmmalign"]),
    # Easel's converter: Debian builds it among Infernal's examples, off the PATH.
    "easel": Peer("easel", "Easel esl-reformat", "infernal", ["esl-reformat"],
                  folder="/usr/lib/x86_64-linux-gnu/infernal/examples/easel/miniapps"),
}

_announced = set()


def missing_announced():
    """True once a test was skipped for want of a peer or of the peer files."""
    return bool(_announced)


def absent(key, text):
    """Announces a missing peer (once, loudly), then fails under CI=true or skips."""
    if key not in _announced:
        _announced.add(key)
        bar = "*" * 78
        verdict = "CI=true: its tests FAIL" if CI else "its tests are SKIPPED"
        sys.stderr.write(f"\n{bar}\nINTEROP: {text}\n{verdict}\n{bar}\n")
    if CI:
        raise AssertionError(text)
    raise PeerMissing(text)


def require(key):
    """Fails (CI) or skips (locally) the calling test when the peer is not installed."""
    peer = PEERS[key]
    what = peer.missing()
    if what is None:
        return peer
    absent(key, f"peer {peer.title} is not installed (missing: {what}); install Debian "
                f"package {peer.package}, e.g. with scripts/install-peers")


def run(argv, cwd=None, stdin=None, timeout=120):
    """Runs a program; returns the completed process (text, Latin-1 so any byte survives)."""
    return subprocess.run(argv, cwd=cwd, input=stdin, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True, encoding="latin-1",
                          timeout=timeout)


class Workdir:
    """A fresh temporary folder, removed afterwards."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="zent-interop-")

    def file(self, name):
        return os.path.join(self.path, name)

    def write(self, name, text):
        path = self.file(name)
        with open(path, "w", encoding="latin-1", newline="") as fh:
            fh.write(text)
        return path

    def read(self, name):
        with open(self.file(name), encoding="latin-1", newline="") as fh:
            return fh.read()

    def sub(self, name):
        path = self.file(name)
        os.makedirs(path, exist_ok=True)
        return path

    def close(self):
        shutil.rmtree(self.path, ignore_errors=True)


# Our side: the helper program built from the library's sources.

def helper_path():
    path = os.environ.get("ZENT_INTEROP_HELPER")
    if not path or not os.path.isfile(path):
        raise AssertionError("ZENT_INTEROP_HELPER does not name the built interop_helper "
                             "(the suite runs through CTest)")
    return path


def _helper(args):
    proc = run([helper_path()] + args)
    if proc.returncode not in (0, 1):
        raise AssertionError(f"interop_helper {' '.join(args)} exited {proc.returncode}: "
                             f"{proc.stderr.strip()}")
    return json.loads(proc.stdout)


def ours_write(fmt, alignment, path):
    """Saves the alignment with our writer for fmt ("msf", "nex", "phy"); the helper's report."""
    recipe = path + ".recipe"
    with open(recipe, "w", encoding="latin-1", newline="") as fh:
        fh.write(alignment.recipe_text())
    return _helper(["write", fmt, recipe, path])


def ours_read(fmt, path, pattern=None):
    """Reads the file with our reader for fmt; the helper's report."""
    return _helper(["read", fmt, path] + ([pattern] if pattern is not None else []))


def ours_convert(from_fmt, source, to_fmt, target):
    return _helper(["convert", from_fmt, source, to_fmt, target])


def rows_of(report):
    """(name, residues) pairs of a read report's alignment."""
    alignment = report.get("alignment") or {"sequences": []}
    return [(s["name"], s["residues"]) for s in alignment["sequences"]]


# FASTA, the common ground: every peer can write it.

def read_fasta(text):
    rows, name, parts = [], None, []
    for line in text.splitlines():
        if line.startswith(">"):
            if name is not None:
                rows.append((name, "".join(parts)))
            name, parts = line[1:].strip(), []
        elif name is not None:
            parts.append("".join(line.split()))
    if name is not None:
        rows.append((name, "".join(parts)))
    return rows


# The record of results: one JSON line per verified cell of the README table.

THEY_READ_OURS = "they read ours"
WE_READ_THEIRS = "we read theirs"


def record(peer, fmt, direction, outcome="yes", note=""):
    """Notes one verified result; called by a test after its assertions held."""
    folder = os.environ.get("ZENT_INTEROP_RESULTS")
    if not folder:
        return
    os.makedirs(folder, exist_ok=True)
    suite = os.environ.get("ZENT_INTEROP_SUITE", "adhoc")
    entry = {"peer": peer, "format": fmt, "direction": direction, "outcome": outcome,
             "note": note}
    with open(os.path.join(folder, suite + ".jsonl"), "a", encoding="utf-8") as fh:
        fh.write(json.dumps(entry) + "\n")


KNOWN_FAULT = "known fault"


@contextlib.contextmanager
def known_fault(reason, seen):
    """Runs a case that a known fault of ours makes fail today (reason None: no mark). Its
    failure is expected and its reason appended to seen; its passing fails the test, so the
    mark goes when the fault is mended."""
    if reason is None:
        yield
        return
    try:
        yield
    except AssertionError as failure:
        first = str(failure).strip().splitlines()[0] if str(failure).strip() else ""
        sys.stdout.write(f"\n  expected failure ({reason}): {first}\n")
        seen.append(reason)
        return
    raise AssertionError(f"unexpectedly passed, remove its known-fault mark: {reason}")


class PeerCase(unittest.TestCase):
    """Base of the drivers' test classes: the peer PEER is required, each test has a folder.

    FORMAT ("msf", "nex", "phy") names the format a class is about; the runner selects
    classes by it."""

    PEER = None
    FORMAT = None

    def setUp(self):
        if self.PEER is not None:
            self.peer = require(self.PEER)
        self.work = Workdir()
        self.addCleanup(self.work.close)

    def write_ours(self, alignment, name):
        """Writes the alignment with our writer for FORMAT; the file's path."""
        path = self.work.file(name)
        report = ours_write(self.FORMAT, alignment, path)
        self.assertTrue(report["ok"], f"our writer failed on {alignment.label}: "
                                      f"{report['messages']} {report['exception'] or ''}")
        return path

    def read_ours(self, path, fmt=None):
        """Reads the file with our reader for fmt (FORMAT by default); the report, which must
        be a success."""
        report = ours_read(fmt or self.FORMAT, path)
        self.assertTrue(report["ok"], f"our reader refused {os.path.basename(path)}: "
                                      f"{report['messages']} {report['exception'] or ''}")
        return report

    def read_ours_refused(self, path, fmt=None):
        """Reads the file with our reader for fmt; the report, which must be a failure that
        left no alignment behind."""
        report = ours_read(fmt or self.FORMAT, path)
        self.assertFalse(report["ok"], f"our reader took {os.path.basename(path)}")
        self.assertIsNone(report["alignment"])
        return report

    def rewritten_as_nexus(self, source_fmt, alignment, text):
        """Reads text with our reader for source_fmt, whose tree text must be the
        alignment's, and writes what it read with our NEXUS writer; the written path."""
        target = self.work.file("rewritten.nex")
        source = self.work.write("source." + source_fmt, text)
        report = ours_convert(source_fmt, source, "nex", target)
        self.assertTrue(report["ok"], report["messages"])
        self.assertEqual(report["alignment"]["phydata"]["tree"], alignment.tree)
        return target

    def converted_nexus(self, text):
        """The NEXUS document converted by alnconv to NEXUS, as a user would keep its
        character sets; the written path."""
        source = self.work.write("sets-in.nex", text)
        target = self.work.file("sets.nex")
        proc = alnconv([source, target])
        self.assertEqual(proc.returncode, 0, proc.stderr)
        return target

    def assertPeerReadsOurs(self, sets, peer_rows, expected=None):
        """Each alignment, written by our writer for FORMAT, is read by the peer
        (peer_rows(path, alignment)) to the expected rows: the names as written, unless
        expected(alignment) says otherwise."""
        for alignment in sets:
            with self.subTest(alignment.label):
                path = self.write_ours(alignment, "ours." + self.FORMAT)
                want = expected(alignment) if expected else alignment.written(self.FORMAT)
                self.assertRows(peer_rows(path, alignment), want, alignment.label)

    def assertRows(self, got, want, what):
        """Equal (name, residues) lists, with the first difference named."""
        got, want = list(got), list(want)
        self.assertEqual([n for n, _ in got], [n for n, _ in want], f"{what}: names")
        for (name, residues), (_, expected) in zip(got, want):
            self.assertEqual(residues, expected, f"{what}: residues of {name!r}")

    def assertKind(self, report, kind):
        """Our reading gave sequences of the alignment's kind (DNA, RNA, PROTEIN)."""
        alignment = report["alignment"]
        wanted = {"DNA": ("nucleic", "dna"), "RNA": ("nucleic", "rna"),
                  "PROTEIN": ("protein", "protein")}[kind]
        self.assertEqual(alignment["class"], wanted[0])
        self.assertEqual({s["kind"] for s in alignment["sequences"]}, {wanted[1]})


def nexus_word(token):
    """(text, quoted) of a NEXUS word as written: quotes taken off, doubled quotes single."""
    if len(token) >= 2 and token[0] == "'" and token[-1] == "'":
        return token[1:-1].replace("''", "'"), True
    return token, False


def nexus_name(token):
    """The taxon name a NEXUS word stands for: outside quotes '_' is a blank (NCL and our
    reader read it so; Biopython and EMBOSS keep the '_')."""
    text, quoted = nexus_word(token)
    return text if quoted else text.replace("_", " ")


def first_line_where(text, wanted):
    """The number, from 1, and the text of the first line of text for which wanted(line)
    holds, the lines ended as our readers end them (CR LF, a lone CR or a lone LF)."""
    return next((number, line) for number, line in enumerate(re.split(r"\r\n|\r|\n", text), 1)
                if wanted(line))


def matrix_refusal(path, line, *inner):
    """The chain our NEXUS reader reports when a MATRIX fails on the given line with the inner
    messages."""
    return ["Line %d" % line] + list(inner) + [
        "Failed to parse MATRIX", "Failed to read DATA/CHARACTERS block",
        "Failed to read data for URL: " + path]


def unquoted_quote_refusal(path, text, name):
    """A matrix line whose unquoted name holds a single quote (O'Neil_x) is no NEXUS word:
    the chain our reader reports for the first such line, which begins with name."""
    number, line = first_line_where(text, lambda line: line.strip().startswith(name))
    line = line.strip(" \t\r\n")
    return matrix_refusal(path, number, "Invalid name in line: " + line,
                          "Invalid line in MATRIX data: " + line)


def alnconv(args, stdin=None):
    """Runs the built alnconv (stdin: the text on its standard input); the completed
    process."""
    path = os.environ.get("ZENT_ALNCONV")
    if not path or not os.path.isfile(path):
        raise AssertionError("ZENT_ALNCONV does not name the built alnconv "
                             "(the suite runs through CTest)")
    # The suite's FASTA files name sequences by whole header lines, blanks included.
    return run([path, "--fasta-whole-header"] + args, stdin=stdin)
