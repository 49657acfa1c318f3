"""RAxML and us. It reads our strict PHYLIP and alnconv's relaxed PHYLIP (it reads no NEXUS):
a quick search (-m GTRCAT, or PROTCATLG for protein, -p seed) whose best tree holds a leaf per
sequence, and a rewrite of the alignment (-f j, one bootstrap replicate) whose header gives
the sequences and sites it read. It writes no alignment of its own.

It refuses an alignment of fewer than four sequences ("TOO FEW SPECIES") and a quote in a
name, so it gets the sets of four or more without the quoted name."""
import os

import alignments
from interop_support import THEY_READ_OURS, alnconv, run
import re

from phylogenetics import (ProgramCase, leaves, matched, partition_sites, partitioned_phylip,
                           program_folder)

QUOTED_NAME = "O'Neil_x"
FEATURE = "-m GTRCAT / PROTCATLG, -p; -f j for the sites"


def raxml_sets():
    return [alignment.without(QUOTED_NAME) for alignment in alignments.program_sets()
            if len(alignment.rows) >= 4]


class RaxmlCase(ProgramCase):
    PEER = "raxml"
    TITLE = "RAxML"

    def raxml(self, path, alignment, args, name):
        """One RAxML run on path in a folder of its own; (folder, its messages)."""
        folder = program_folder(self, name)
        model = "PROTCATLG" if alignment.kind == alignments.PROTEIN else "GTRCAT"
        # It writes the files of -f j to the working folder followed by the input's path.
        proc = run([self.peer.program("raxmlHPC-PTHREADS"), "-T", "2", "-s",
                    os.path.basename(path), "-m", model, "-p", "12345", "-n", name, "-w",
                    folder] + args, cwd=os.path.dirname(path), timeout=300)
        errors = [line for line in proc.stdout.splitlines() if line.startswith("ERROR")]
        self.assertEqual(proc.returncode, 0,
                         f"RAxML refused our {alignment.label}: {errors or proc.stdout[-400:]}")
        return folder

    def counts(self, path, alignment):
        searched = self.raxml(path, alignment, [], "search")
        with open(os.path.join(searched, "RAxML_bestTree.search"), encoding="latin-1") as fh:
            taxa = len(leaves(fh.read()))
        rewritten = self.raxml(path, alignment, ["-f", "j", "-b", "12345", "-N", "1"],
                               "rewrite")
        with open(os.path.join(rewritten, os.path.basename(path) + ".BS0"),
                  encoding="latin-1") as fh:
            count, sites = matched(r"^\s*(\d+)\s+(\d+)", fh.read(), "PHYLIP header")
        self.assertEqual(count, taxa, "leaves of its tree and sequences of its rewrite")
        return count, sites


class RaxmlReadsOurStrictPhylip(RaxmlCase):
    FORMAT = "phy"

    def test_sees_our_sequences_and_sites(self):
        self.assertReadsOurs(raxml_sets(), self.counts)
        self.record(THEY_READ_OURS, FEATURE)

    def test_names_with_blanks_are_not_its_names(self):
        # RAxML ends a name at its first blank and reads the rest as residues.
        alignment = alignments.dna_short().without("O'Neil x")
        proc = run([self.peer.program("raxmlHPC-PTHREADS"), "-T", "2", "-s",
                    self.ours(alignment), "-m", "GTRCAT", "-p", "12345", "-n", "blanks",
                    "-w", program_folder(self, "blanks")])
        self.assertNotEqual(proc.returncode, 0)
        self.assertIn("ERROR: Bad base (E) at site 3 of sequence 2", proc.stdout)
        self.known_limit(THEY_READ_OURS, "names with blanks: it reads a name to its first "
                                         "blank; fewer than four sequences; a quote in a name")


class RaxmlReadsOurRelaxedPhylip(RaxmlCase):
    FORMAT = "relaxed"

    def test_sees_our_sequences_and_sites(self):
        self.assertReadsOurs(raxml_sets(), self.counts)
        self.record(THEY_READ_OURS, FEATURE)

    def test_a_quote_in_a_name_is_refused(self):
        # As the library writes names (--exact); by default alnconv writes '_' for the quote.
        alignment = alignments.dna_short()
        source = self.work.write("ours.fa", alignment.fasta())
        path = self.work.file("exact.phy")
        self.assertEqual(alnconv(["--exact", "--to", "phylip-relaxed", source, path]).returncode,
                         0)
        proc = run([self.peer.program("raxmlHPC-PTHREADS"), "-T", "2", "-s",
                    path, "-m", "GTRCAT", "-p", "12345", "-n", "quote",
                    "-w", program_folder(self, "quote")])
        self.assertNotEqual(proc.returncode, 0)
        self.assertIn("ERROR: Taxon Name \"O'Neil_x\" is invalid at position 1, it contains "
                      "illegal character '", proc.stdout)
        self.known_limit(THEY_READ_OURS, "a quote in a name; fewer than four sequences")


class RaxmlReadsOurPartitions(RaxmlCase):
    FORMAT = "phy"

    def test_partition_file_gives_our_sets_and_sites(self):
        alignment, partitions = partitioned_phylip(self, "sets.txt")
        folder = program_folder(self, "partitions")
        proc = run([self.peer.program("raxmlHPC-PTHREADS"), "-T", "2", "-s", alignment, "-q",
                    partitions, "-m", "GTRCAT", "-p", "12345", "-n", "sets", "-w", folder],
                   timeout=300)
        self.assertEqual(proc.returncode, 0, proc.stdout[-600:])
        # No two columns are alike, so each partition's patterns are its sites.
        found = re.findall(r"^Partition: \d+\nAlignment Patterns: (\d+)\nName: (\S+)$",
                           proc.stdout, re.MULTILINE)
        self.assertEqual([(name, int(sites)) for sites, name in found],
                         partition_sites({"gene 2": "gene_2"}))
        self.record(THEY_READ_OURS, "partition file (-q)")
