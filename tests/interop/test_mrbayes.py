"""MrBayes and us. It reads our NEXUS in batch mode (a MRBAYES block that executes our file,
JC or Poisson, a chain of 200 generations) and says how many taxa and characters its matrix
has; we read the NEXUS files MrBayes runs (our DATA block with MRBAYES blocks, lower case as
MrBayes's own files are), and our file with the TREES blocks of its .t and .con.tre files.
It needs four taxa or more."""
import os
import re

import alignments
from interop_support import THEY_READ_OURS, WE_READ_THEIRS, rows_of, run
from phylogenetics import QUOTED, ProgramCase, matched, nexus_rows

SETTINGS = "set autoclose=yes nowarn=yes quitonerror=yes seed=5 swapseed=5;"
FEATURE = "batch mode, mcmc ngen=200"


def analysis(alignment):
    """The commands of a short analysis of the alignment."""
    model = ("prset aamodelpr=fixed(poisson);" if alignment.kind == alignments.PROTEIN
             else "lset nst=1 rates=equal;")
    return (f"  {model}\n  mcmc ngen=200 samplefreq=50 printfreq=100 nchains=1 nruns=1 "
            "diagnfreq=100;\n  sumt;\n")


def mrbayes_sets():
    return [alignment for alignment in alignments.standard_sets() + [alignments.plain_names()]
            if len(alignment.rows) >= 4]


class MrbayesCase(ProgramCase):
    PEER = "mrbayes"
    TITLE = "MrBayes"
    FORMAT = "nex"

    def mb(self, path):
        """MrBayes in batch mode on path, in path's folder; its output, which must say it
        read the matrix."""
        proc = run([self.peer.program("mb"), os.path.basename(path)],
                   cwd=os.path.dirname(path), timeout=300)
        said = [line.strip() for line in proc.stdout.splitlines()
                if "Instead found" in line or line.strip().startswith("Error")]
        self.assertEqual(proc.returncode, 0, f"MrBayes refused {path}: {said}")
        self.assertIn("Successfully read matrix", proc.stdout)
        return proc.stdout

    def run_on_ours(self, alignment):
        """MrBayes run on our file of the alignment from a batch file; (our path, output)."""
        ours = self.ours(alignment)
        batch = self.work.write("batch.nex", f"#NEXUS\nbegin mrbayes;\n  {SETTINGS}\n"
                                             f"  execute {os.path.basename(ours)};\n"
                                             f"{analysis(alignment)}  quit;\nend;\n")
        return ours, self.mb(batch)

    def counts(self, path, alignment):
        _, said = self.run_on_ours(alignment)
        return matched(r"Defining new matrix with (\d+) taxa and (\d+) characters", said,
                       "matrix size")


class MrbayesReadsOurNexus(MrbayesCase):
    def test_sees_our_sequences_and_sites(self):
        quoted = {a.label: QUOTED for a in mrbayes_sets()
                  if any(n.startswith("'") for n, _ in a.written("nex"))}
        self.assertReadsOurs(mrbayes_sets(), lambda path, a: self.counts(path, a), quoted)
        self.record(THEY_READ_OURS, FEATURE)


class WeReadMrbayesFiles(MrbayesCase):
    def test_we_read_the_files_it_runs(self):
        # A MRBAYES block after the DATA block is read over; one ahead of it (settings
        # before the data) is closed by a lower-case end.
        alignment = alignments.plain_names()
        ours = self.work.read(os.path.basename(self.ours(alignment)))
        body = ours[ours.index("BEGIN DATA;"):]
        after = f"{ours}begin mrbayes;\n  {SETTINGS}\n{analysis(alignment)}end;\n"
        ahead = (f"#NEXUS\nbegin mrbayes;\n  {SETTINGS}\nend;\n{body}begin mrbayes;\n"
                 f"{analysis(alignment)}end;\n")
        cases = {"block after DATA": after, "block ahead of DATA": ahead}

        def check(case):
            path = self.work.write("theirs.nex", cases[case.label])
            self.mb(path)
            self.assertRows(rows_of(self.read_ours(path)), nexus_rows(alignment), case.label)

        self.each([Label(name) for name in cases], check)
        self.record(WE_READ_THEIRS, "our DATA with begin mrbayes; blocks")

    def test_we_read_its_trees(self):
        # Its tree files hold a TREES block (and a TAXA block) closed by a lower-case end,
        # a TRANSLATE table and trees in lower case: after our DATA block, our reader keeps
        # the trees.
        alignment = alignments.plain_names()
        ours, _ = self.run_on_ours(alignment)
        text = self.work.read(os.path.basename(ours))
        cases = {}
        for suffix in (".t", ".con.tre"):
            with open(ours + suffix, encoding="latin-1") as fh:
                cases[suffix] = fh.read()

        def check(case):
            theirs = cases[case.label]
            path = self.work.write("trees.nex", text + theirs[theirs.index("\n") + 1:])
            report = self.read_ours(path)
            self.assertRows(rows_of(report), nexus_rows(alignment), case.label)
            last = re.findall(r"tree\s+\S+\s*=\s*(.*);", theirs)[-1]
            # Bracket comments (the rooting mark, the consensus annotations) are no tree text.
            last = re.sub(r"\[[^\]]*\]", "", last)
            self.assertIn("".join(last.split()),
                          "".join(report["alignment"]["phydata"]["tree"].split()))

        self.each([Label(name) for name in cases], check)
        self.record(WE_READ_THEIRS, "its .t and .con.tre trees after our DATA block")


class Label:
    """A case of a table that is not an alignment, named by its label."""

    def __init__(self, label):
        self.label = label
