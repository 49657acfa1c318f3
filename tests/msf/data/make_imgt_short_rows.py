"""Writes imgt_short_rows.msf: an MSF file in the shape the IMGT/HLA alignments take, where a
sequence shorter than the alignment says so in its own Len: ("Len: 55" under "MSF: 60") and
its rows end early. The sequences are ours. Run: /usr/bin/python3 make_imgt_short_rows.py"""

rows = [
    ("zA*01:01", "ACGTTGCAAT GGCCTAGGAT CCATGAAC.G TTAGCATGCA ATCGGATCCA GTACGTTAGC"),
    ("zA*01:02", "ACGTTGCAAT GGCCTAGGAT CCATGAACTG TTAGCAT..A ATCGGATCCA GTACG"),
    ("zA*02:01", "ACGATGCAAT GGC.TAGGAT CCATGAACTG TTAGCATGCA ATCGGATCCA GT"),
]
columns = 60


def check(text):
    total = 0
    for i, c in enumerate(text):
        total += (i % 57 + 1) * ord(c.upper())
    return total % 10000


seqs = [(name, groups.replace(" ", "")) for name, groups in rows]
checks = [check(s) for _, s in seqs]
lines = ["!!NA_MULTIPLE_ALIGNMENT 1.0\n", "\n", " MSF: %d  Type: N  November 10, 2023 10:00  Check: %d ..\n" % (columns, sum(checks) % 10000)]
lines.append("\n")
for (name, s), c in zip(seqs, checks):
    lines.append(" Name: %-10s Len: %4d  Check: %4d  Weight: 1.00\n" % (name, len(s), c))
lines.append("\n//\n\n")
for start in range(0, columns, 50):
    end = min(start + 50, columns)
    lines.append("            %-5d%*d\n" % (start + 1, (end - start) + (end - start - 1) // 10 - 5, end))
    for name, s in seqs:
        part = s[start:end]
        groups = " ".join(part[i:i + 10] for i in range(0, len(part), 10))
        lines.append("%-11s %s\n" % (name, groups))
    lines.append("\n")
with open("imgt_short_rows.msf", "w") as out:
    out.writelines(lines)
