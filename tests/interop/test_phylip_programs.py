"""PHYLIP's own programs and us. They are menu-driven: each run answers the menu on
standard input, in a folder of its own holding the input as "infile" (or "intree").

They read ours: seqboot (rewriting the data), dnadist and protdist (printing the data they
read) take our .phy with the sequential option I; consense takes our tree line as its intree.
We read theirs: seqboot rewrites a PHYLIP file of our sequences as interleaved PHYLIP and as
NEXUS."""
import os
import tempfile

import alignments
from interop_support import (THEY_READ_OURS, WE_READ_THEIRS, PeerCase, record, rows_of, run,
                             unquoted_quote_refusal)

PEER = "PHYLIP programs"
SEQBOOT_REWRITE = ["J"] * 5  # bootstrap, jackknife, permute species, permute order, rewrite


def parse_phylip(text):
    """Rows of a strict PHYLIP text as PHYLIP's programs write it: sequential (a name line,
    then continuation lines until the row is full) when the text reads so, else interleaved
    (n name lines, then blocks of n lines)."""
    lines = [line for line in text.splitlines() if line.strip()]
    count, length = (int(word) for word in lines[0].split()[:2])
    body = lines[1:]
    rows, k = [], 0
    while k < len(body) and len(rows) < count:
        name, residues = body[k][:10].rstrip(), "".join(body[k][10:].split())
        k += 1
        while len(residues) < length and k < len(body):
            residues += "".join(body[k].split())
            k += 1
        rows.append((name, residues))
    if k == len(body) and len(rows) == count and all(len(r) == length for _, r in rows):
        return rows
    rows = [[line[:10].rstrip(), "".join(line[10:].split())] for line in body[:count]]
    for k, line in enumerate(body[count:]):
        rows[k % count][1] += "".join(line.split())
    return [tuple(row) for row in rows]


def parse_printout(text, count):
    """The data a distance program printed at the start of its outfile: blocks of one line
    per species, name in 10 columns, '.' for the first species' residue."""
    start = text.index("---------\n") + len("---------\n")
    end = text.index("\n\n\n", start)
    lines = [line for line in text[start:end].splitlines() if line.strip()]
    rows = [[line[:10].rstrip(), ""] for line in lines[:count]]
    for k, line in enumerate(lines):
        rows[k % count][1] += "".join(line[10:].split())
    first = rows[0][1]
    return [(name, "".join(first[i] if c == "." else c for i, c in enumerate(residues)))
            for name, residues in rows]


class PhylipCase(PeerCase):
    PEER = "phylip"
    FORMAT = "phy"

    def menu(self, program, answers, files):
        """Runs one program in a fresh folder holding files; its outfile text or None."""
        folder = tempfile.mkdtemp(prefix=program + "-", dir=self.work.path)
        for name, text in files.items():
            with open(os.path.join(folder, name), "w", encoding="latin-1") as fh:
                fh.write(text)
        proc = run([self.peer.program(program)], cwd=folder,
                   stdin="".join(a + "\n" for a in ["0"] + answers + ["Y"]), timeout=60)
        self.output = proc.stdout
        outfile = os.path.join(folder, "outfile")
        if proc.returncode != 0 or not os.path.exists(outfile):
            return None
        with open(outfile, encoding="latin-1") as fh:
            return fh.read()

    def ours(self, alignment):
        self.write_ours(alignment, "ours.phy")
        return self.work.read("ours.phy")


class PhylipProgramsReadOurs(PhylipCase):
    def test_seqboot_rewrites_our_names_and_residues(self):
        for alignment in alignments.phylip_sets():
            with self.subTest(alignment.label):
                out = self.menu("seqboot", SEQBOOT_REWRITE + ["I"],
                                {"infile": self.ours(alignment)})
                self.assertIsNotNone(out, "seqboot refused our file")
                self.assertRows(parse_phylip(out), alignment.written("phy"),
                                alignment.label)
        record(PEER, "PHYLIP", THEY_READ_OURS, note="seqboot (rewrite), option I")

    def test_distance_programs_print_our_names_and_residues(self):
        for alignment in alignments.phylip_sets():
            program = "protdist" if alignment.kind == alignments.PROTEIN else "dnadist"
            with self.subTest(f"{program}, {alignment.label}"):
                out = self.menu(program, ["I", "1"], {"infile": self.ours(alignment)})
                self.assertIsNotNone(out, f"{program} refused our file")
                self.assertRows(parse_printout(out, len(alignment.rows)),
                                alignment.written("phy"), alignment.label)
        record(PEER, "PHYLIP", THEY_READ_OURS, note="dnadist, protdist, option I")

    def test_consense_reads_our_tree_line(self):
        alignment = alignments.phylip_tree()
        tree = self.ours(alignment).splitlines()[0]
        out = self.menu("consense", [], {"intree": tree + "\n"})
        self.assertIsNotNone(out, "consense refused our tree line")
        listed = out[out.index("Species in order:"):out.index("Sets included")]
        self.assertEqual([line.split(". ", 1)[1] for line in listed.splitlines()
                          if ". " in line], alignment.names())
        record(PEER, "PHYLIP", THEY_READ_OURS, "known limit",
               "a tree ahead of the header: the programs take trees from intree "
               "(consense reads our tree line there)")


def strict_phylip(alignment):
    """A plain strict PHYLIP text of an alignment, one line per row: seqboot's input."""
    return f"{len(alignment.rows)} {alignment.columns}\n" + "".join(
        f"{row.name[:10]:<10}{row.residues}\n" for row in alignment.rows)


class SeqbootWrites(PhylipCase):
    def their_file(self, alignment, answers, name):
        out = self.menu("seqboot", SEQBOOT_REWRITE + answers,
                        {"infile": strict_phylip(alignment)})
        self.assertIsNotNone(out, "seqboot refused its input")
        return self.work.write(name, out), out


class WeReadSeqbootPhylip(SeqbootWrites):
    def test_we_read_its_interleaved_phylip(self):
        for alignment in alignments.standard_sets():
            with self.subTest(alignment.label):
                path, text = self.their_file(alignment, [], "theirs.phy")
                self.assertRows(parse_phylip(text), [(row.name[:10].rstrip(), row.residues)
                                                     for row in alignment.rows], "seqboot")
                # seqboot reads its own file to the same rows (it writes it sequential).
                self.assertEqual(parse_phylip(self.menu("seqboot", SEQBOOT_REWRITE + ["I"],
                                                        {"infile": text})),
                                 parse_phylip(text))
                report = self.read_ours(path)
                self.assertRows(rows_of(report), parse_phylip(text), alignment.label)
                self.assertKind(report, alignment.kind)
        record(PEER, "PHYLIP", WE_READ_THEIRS, note="seqboot's rewritten PHYLIP")


class WeReadSeqbootNexus(SeqbootWrites):
    FORMAT = "nex"

    def test_we_read_its_nexus(self):
        # seqboot writes a name's blanks as '_', which our reader takes for blanks, and
        # declares DATATYPE=DNA whatever the data are.
        for alignment in alignments.standard_sets():
            alignment = alignment.without("O'Neil x")
            with self.subTest(alignment.label):
                path, text = self.their_file(alignment, ["P"], "theirs.nex")
                report = self.read_ours(path, "nex")
                want = [(row.name[:10].rstrip().replace("_", " "), row.residues)
                        for row in alignment.rows]
                self.assertRows(rows_of(report), want, alignment.label)
                self.assertKind(report, alignments.DNA)
        record(PEER, "NEXUS", WE_READ_THEIRS, note="seqboot's NEXUS output, declared DNA")

    def test_unquoted_name_with_a_quote_is_refused(self):
        # seqboot writes O'Neil_x without quotes; a single quote inside an unquoted NEXUS
        # word is not allowed.
        path, text = self.their_file(alignments.dna_short(), ["P"], "theirs.nex")
        report = self.read_ours_refused(path, "nex")
        self.assertEqual(report["messages"], unquoted_quote_refusal(path, text, "O'Neil"))
        record(PEER, "NEXUS", WE_READ_THEIRS, "refused by rule",
               "names with a quote are written unquoted")
