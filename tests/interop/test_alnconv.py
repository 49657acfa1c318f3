"""alnconv's own readers and writers and the peers: aligned FASTA in, our three formats and
relaxed PHYLIP out, read back by the peers; the peers' FASTA and relaxed PHYLIP read by
alnconv; the relaxed PHYLIP files of the peer-file corpus."""
import glob
import json
import os
import tempfile

import alignments
from interop_support import (PEERS, THEY_READ_OURS, WE_READ_THEIRS, PeerCase, alnconv,
                             nexus_word, ours_read, read_fasta, record, require, rows_of, run)
from test_biopython import bio_alignment, bio_rows
from test_peer_files import corpus

KIND = {alignments.DNA: "dna", alignments.RNA: "rna", alignments.PROTEIN: "aa"}
# alnconv's own formats, as the results table names them.
RELAXED_FASTA = ("relaxed PHYLIP (alnconv)", "FASTA (alnconv)")


class AlnconvCase(PeerCase):
    def convert(self, args):
        """alnconv with args; its standard output, which must come with success."""
        proc = alnconv(args)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        return proc.stdout

    def read_back(self, path, *options):
        """What alnconv reads from path, written as FASTA to standard output."""
        return read_fasta(self.convert(list(options) + [path, "-"]))

    def check_their_fasta(self, their_fasta):
        """alnconv reads the FASTA file a peer writes of each standard set (their_fasta
        writes it and gives the peer's own reading) to the peer's reading."""
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                path = self.work.file("theirs.fa")
                want = their_fasta(alignment, path)
                self.assertRows(self.read_back(path), want, alignment.label)


class FastaToOurFormatsReadByBiopython(AlnconvCase):
    """FASTA of our host names, converted to each of our formats, as our writers name rows."""

    PEER = "biopython"
    FORMAT = "fasta"

    def test_every_conversion_reads_back(self):
        cases = [("msf", "msf", alignments.standard_sets()),
                 ("nex", "nexus", alignments.standard_sets()),
                 ("phy", "phylip-sequential", alignments.phylip_sets())]
        for fmt, reader, sets in cases:
            for alignment in sets:
                with self.subTest(f"{fmt}, {alignment.label}"):
                    source = self.work.write("ours.fa", alignment.fasta())
                    target = self.work.file("ours." + fmt)
                    # The library's own layout: the names our writers give.
                    self.convert(["--exact", source, target])
                    want = alignment.written(fmt)
                    if fmt == "nex":
                        want = [(nexus_word(n)[0], r) for n, r in want]
                    self.assertRows(bio_rows(target, reader), want, alignment.label)
        for fmt in ("MSF", "NEXUS", "PHYLIP"):
            record("Biopython", fmt, THEY_READ_OURS, note="also as alnconv writes it from FASTA")


class AlnconvReadsBiopythonFasta(AlnconvCase):
    PEER = "biopython"
    FORMAT = "fasta"

    def test_we_read_its_fasta(self):
        from Bio import SeqIO

        def their_fasta(alignment, path):
            SeqIO.write(bio_alignment(alignment), path, "fasta")
            # Our FASTA name is the whole title line, as Biopython's description.
            return [(r.description, str(r.seq)) for r in SeqIO.parse(path, "fasta")]

        self.check_their_fasta(their_fasta)
        record("Biopython", RELAXED_FASTA[1], WE_READ_THEIRS)


class AlnconvReadsSeqretFasta(AlnconvCase):
    PEER = "emboss"
    FORMAT = "fasta"

    def test_we_read_its_fasta(self):
        def their_fasta(alignment, path):
            source = self.work.write("ours.fa", alignment.fasta())
            proc = run([self.peer.program("seqret"), "-auto", "-sequence", "fasta::" + source,
                        "-osformat2", "fasta", "-outseq", path])
            self.assertEqual(proc.returncode, 0, proc.stderr)
            with open(path, encoding="latin-1") as fh:
                return read_fasta(fh.read())

        self.check_their_fasta(their_fasta)
        record("EMBOSS seqret", RELAXED_FASTA[1], WE_READ_THEIRS)


class AlnconvReadsAlignersFasta(AlnconvCase):
    """The aligners' FASTA output of our unaligned sequences (MAFFT writes lower case)."""

    FORMAT = "fasta"

    def aligned(self, key, argv):
        """argv(peer, source) runs the aligner, which writes FASTA to standard output."""
        self.peer = require(key)

        def their_fasta(alignment, path):
            source = self.work.write("ours.fa", alignment.fasta(aligned=False))
            proc = run(argv(self.peer, source))
            self.assertEqual(proc.returncode, 0, proc.stderr)
            with open(path, "w", encoding="latin-1") as fh:
                fh.write(proc.stdout)
            return read_fasta(proc.stdout)

        self.check_their_fasta(their_fasta)
        record(PEERS[key].title, RELAXED_FASTA[1], WE_READ_THEIRS)

    def test_we_read_clustalo_fasta(self):
        self.aligned("clustalo", lambda peer, source: [
            peer.program("clustalo"), "--threads=1", "-i", source, "--outfmt=fa"])

    def test_we_read_mafft_fasta(self):
        self.aligned("mafft", lambda peer, source: [
            peer.program("mafft"), "--quiet", "--thread", "1", source])


class RelaxedPhylipAndBiopython(AlnconvCase):
    """Relaxed PHYLIP: names without blanks (our writer puts '_' for a blank)."""

    PEER = "biopython"
    FORMAT = "relaxed"

    def test_biopython_reads_our_relaxed_phylip(self):
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                source = self.work.write("ours.fa", alignment.fasta())
                target = self.work.file("ours.phy")
                self.convert(["--exact", "--to", "phylip-relaxed", source, target])
                self.assertRows(bio_rows(target, "phylip-relaxed"), alignment.written("msf"),
                                alignment.label)
        record("Biopython", RELAXED_FASTA[0], THEY_READ_OURS, note="phylip-relaxed")

    def test_we_read_its_relaxed_phylip(self):
        from Bio import AlignIO
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                path = self.work.file("theirs.phy")
                AlignIO.write(bio_alignment(alignment.named("msf")), path, "phylip-relaxed")
                self.assertRows(self.read_back(path, "--from", "phylip-relaxed"),
                                bio_rows(path, "phylip-relaxed"), alignment.label)
        record("Biopython", RELAXED_FASTA[0], WE_READ_THEIRS)


class RelaxedPhylipAndNcl(AlnconvCase):
    PEER = "ncl"
    FORMAT = "relaxed"

    def ncl(self, path, informat, outformat):
        folder = tempfile.mkdtemp(prefix="ncl-", dir=self.work.path)
        proc = run([self.peer.program("NCLconverter"), "-f" + informat, "-e" + outformat,
                    "-o" + os.path.join(folder, "out"), path])
        self.assertEqual(proc.returncode, 0, proc.stdout[-400:])
        files = glob.glob(os.path.join(folder, "out*"))
        self.assertEqual(len(files), 1, files)
        return files[0]

    def test_ncl_reads_our_relaxed_phylip(self):
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                source = self.work.write("ours.fa", alignment.fasta())
                target = self.work.file("ours.phy")
                self.convert(["--exact", "--to", "phylip-relaxed", source, target])
                # alnconv writes relaxed PHYLIP interleaved, in blocks of 60 columns.
                fasta = self.ncl(target, KIND[alignment.kind] + "relaxedphylipinterleaved",
                                 "fasta")
                with open(fasta, encoding="latin-1") as fh:
                    got = read_fasta(fh.read())
                self.assertRows(got, alignment.written("msf"), alignment.label)
        record("NCL", RELAXED_FASTA[0], THEY_READ_OURS)

    def test_we_read_its_relaxed_phylip(self):
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                source = self.work.write("ours.fa", alignment.fasta("msf"))
                theirs = self.ncl(source, KIND[alignment.kind] + "fasta", "relaxedphylip")
                fasta = self.ncl(theirs, KIND[alignment.kind] + "relaxedphylip", "fasta")
                with open(fasta, encoding="latin-1") as fh:
                    want = read_fasta(fh.read())
                self.assertRows(self.read_back(theirs, "--from", "phylip-relaxed"), want,
                                alignment.label)
        record("NCL", RELAXED_FASTA[0], WE_READ_THEIRS)


class RelaxedPeerFiles(AlnconvCase):
    """The corpus's relaxed PHYLIP files: our strict reader refuses them (see
    test_peer_files), alnconv says to try its relaxed reader, which reads them as expected
    (residues upper case)."""

    FORMAT = "relaxed"

    def test_relaxed_files_read_as_expected(self):
        root = corpus()
        read = 0
        for jf in sorted(glob.glob(os.path.join(root, "expected", "phylip", "*.json"))):
            with open(jf) as fh:
                expected = json.load(fh)
            if expected.get("phylip_names") != "relaxed":
                continue
            path = os.path.join(root, "files", expected["file"])
            with self.subTest(os.path.basename(path)):
                strict = alnconv(["--from", "phy", path, "-"])
                self.assertEqual(strict.returncode, 1)
                self.assertIn("try --from phylip-relaxed", strict.stderr)
                want = [(s["name"], s["residues"].upper()) for s in expected["sequences"]]
                self.assertRows(self.read_back(path, "--from", "phylip-relaxed"), want,
                                expected["reader"])
                read += 1
        self.assertEqual(read, 2)
        record("Real files (BioPerl, NCL, DendroPy, Biopython)", RELAXED_FASTA[0],
               WE_READ_THEIRS, note="2 of 2 as independent readers read them")


class AlnconvOnPeerFiles(AlnconvCase):
    """alnconv converts every corpus file to FASTA as our sources read it, or fails with
    their messages on standard error."""

    FORMAT = "fasta"

    def test_each_file_converts_as_our_source_reads_it(self):
        root = corpus()
        for fmt, folder in (("msf", "msf"), ("nex", "nexus"), ("phy", "phylip")):
            for name in sorted(os.listdir(os.path.join(root, "files", folder))):
                path = os.path.join(root, "files", folder, name)
                with self.subTest(name):
                    report = ours_read(fmt, path)
                    proc = alnconv(["--from", fmt, path, "-"])
                    if report["ok"]:
                        self.assertEqual(proc.returncode, 0, proc.stderr)
                        self.assertRows(read_fasta(proc.stdout), rows_of(report), name)
                    else:
                        self.assertEqual(proc.returncode, 1)
                        failure = report["messages"] or [report["exception"]]
                        self.assertEqual(proc.stderr.splitlines()[:len(failure)], failure)
