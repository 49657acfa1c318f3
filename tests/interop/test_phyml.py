"""PhyML and us. It reads our strict PHYLIP and alnconv's relaxed PHYLIP in a quick run
(-b 0, the BioNJ tree without optimisation, -o n) and reports the sites it read on its
output and the taxa in its statistics file. It refuses our NEXUS for its MISSING=?
subcommand. It writes no alignment of its own."""
import alignments
from interop_support import THEY_READ_OURS, run
from phylogenetics import ProgramCase, matched

FEATURE = "-b 0 -o n"


class PhymlCase(ProgramCase):
    PEER = "phyml"
    TITLE = "PhyML"

    def phyml(self, path, alignment):
        """One run on path (its files land beside it); the completed process, its messages
        (it writes refusals to standard error) as its output."""
        kind, model = ("aa", "LG") if alignment.kind == alignments.PROTEIN else ("nt", "JC69")
        # On a refusal it waits for a key: standard input is empty.
        proc = run([self.peer.program("phyml"), "-i", path, "-d", kind, "-m", model, "-b", "0",
                    "-o", "n", "--no_memory_check"], stdin="", timeout=300)
        proc.stdout += proc.stderr
        return proc

    def counts(self, path, alignment):
        proc = self.phyml(path, alignment)
        said = [line.strip() for line in proc.stdout.splitlines()
                if "Err" in line or line.startswith((". Check", "== "))]
        self.assertEqual(proc.returncode, 0, f"PhyML refused our {alignment.label}: {said}")
        with open(path + "_phyml_stats.txt", encoding="latin-1") as fh:
            taxa, = matched(r"Number of taxa:\s*(\d+)", fh.read(), "number of taxa")
        sites, = matched(r"out of a total of (\d+) sites", proc.stdout, "number of sites")
        return taxa, sites


class PhymlReadsOurStrictPhylip(PhymlCase):
    FORMAT = "phy"

    def test_sees_our_sequences_and_sites(self):
        self.assertReadsOurs(alignments.program_sets(), self.counts)
        self.record(THEY_READ_OURS, FEATURE)

    def test_names_with_blanks_are_not_its_names(self):
        alignment = alignments.dna_short()
        proc = self.phyml(self.ours(alignment), alignment)
        self.assertNotEqual(proc.returncode, 0)
        self.assertIn(". Check sequence 'beta' length (expected length: 40, observed length: "
                      "43) [OTU 2].", proc.stdout)
        self.known_limit(THEY_READ_OURS, "names with blanks: it reads a name to its first blank")


class PhymlReadsOurRelaxedPhylip(PhymlCase):
    FORMAT = "relaxed"

    def test_sees_our_sequences_and_sites(self):
        self.assertReadsOurs(alignments.program_sets(), self.counts)
        self.record(THEY_READ_OURS, FEATURE)


class PhymlAndOurNexus(PhymlCase):
    FORMAT = "nex"

    def test_our_missing_subcommand_is_refused(self):
        # Our FORMAT command declares MISSING=?, which NEXUS allows and PhyML does not take.
        alignment = alignments.plain_names()
        proc = self.phyml(self.ours(alignment), alignment)
        self.assertNotEqual(proc.returncode, 0)
        self.assertIn("== The 'missing' subcommand is not supported by PhyML. Please remove it "
                      "from the NEXUS file.", proc.stdout)
        self.known_limit(THEY_READ_OURS, "MISSING=? in FORMAT is refused")
