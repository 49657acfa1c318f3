"""MAFFT and us: it aligns our unaligned sequences and writes PHYLIP (--phylipout), which
we read to the names and residues of the same alignment written as FASTA. MAFFT reads only
FASTA, so it reads none of our formats."""
import alignments
from interop_support import WE_READ_THEIRS, PeerCase, read_fasta, record, rows_of, run

PEER = "MAFFT"


class WeReadMafftPhylip(PeerCase):
    PEER = "mafft"
    FORMAT = "phy"

    def mafft(self, args, source):
        proc = run([self.peer.program("mafft"), "--quiet", "--thread", "1"] + args + [source])
        self.assertEqual(proc.returncode, 0, proc.stderr)
        return proc.stdout

    def test_we_read_its_phylip(self):
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                # MAFFT's PHYLIP names end at a blank: our sequences go in with the names
                # our MSF writer gives them, which have none.
                source = self.work.write("ours.fa", alignment.fasta("msf", aligned=False))
                path = self.work.write("theirs.phy", self.mafft(["--phylipout"], source))
                aligned = read_fasta(self.mafft([], source))
                report = self.read_ours(path)
                # PHYLIP keeps 10 characters of a name; MAFFT writes DNA in lower case, our
                # reader gives upper case.
                want = [(name[:10].rstrip(), residues.upper()) for name, residues in aligned]
                self.assertRows(rows_of(report), want, alignment.label)
                self.assertKind(report, alignment.kind)
        record(PEER, "PHYLIP", WE_READ_THEIRS, note="--phylipout")
