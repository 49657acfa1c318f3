"""Prints the README's interoperability table from the results the suite recorded.

    results_table.py [RESULTS_DIR]

RESULTS_DIR is where the suite's CTest runs wrote their records (build/tests/interop/results
by default). A cell lists what the tests verified: "yes", and the known limits of the peer
or the rules by which our reader refuses a peer's dialect; "n/a" where the peer does not
read or write that format (or no test ran); "known fault" where a fault of ours makes a case
fail today (the case is marked and fails once it passes).
"""
import json
import os
import sys

FORMATS = ["MSF", "NEXUS", "NEXUS, MrBayes dialect (alnconv)", "PHYLIP",
           "relaxed PHYLIP (alnconv)", "FASTA (alnconv)"]
DIRECTIONS = ["they read ours", "we read theirs"]


def load(folder):
    cells = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".jsonl"):
            with open(os.path.join(folder, name), encoding="utf-8") as fh:
                for line in fh:
                    entry = json.loads(line)
                    key = (entry["peer"], entry["format"], entry["direction"])
                    cells.setdefault(key, []).append(entry)
    return cells


def cell(entries):
    if not entries:
        return "n/a"
    yes = [e["note"] for e in entries if e["outcome"] == "yes"]
    text = "yes" if yes else "no"
    notes = [n for n in yes if n]
    if notes:
        text += " (" + "; ".join(dict.fromkeys(notes)) + ")"
    for outcome in ("known limit", "refused by rule", "known fault"):
        notes = [e["note"] for e in entries if e["outcome"] == outcome]
        if notes:
            text += f"; {outcome}: " + "; ".join(dict.fromkeys(notes))
    return text


def main(argv):
    folder = argv[1] if len(argv) > 1 else os.path.join("build", "tests", "interop", "results")
    cells = load(folder)
    order = ["Biopython", "EMBOSS seqret", "NCL", "PHYLIP programs", "Clustal Omega", "MAFFT",
             "T-Coffee", "HMMER", "Easel esl-reformat", "IQ-TREE", "RAxML", "PhyML", "MrBayes", "seaview"]
    peers = sorted(dict.fromkeys(peer for peer, _, _ in cells),
                   key=lambda peer: (order.index(peer) if peer in order else len(order), peer))
    formats = FORMATS + sorted({fmt for _, fmt, _ in cells} - set(FORMATS))
    print("| Peer | Format | " + " | ".join(d.capitalize() for d in DIRECTIONS) + " |")
    print("|---|---|---|---|")
    for peer in peers:
        for fmt in formats:
            row = [cell(cells.get((peer, fmt, d), [])) for d in DIRECTIONS]
            if row != ["n/a", "n/a"]:
                print(f"| {peer} | {fmt} | " + " | ".join(row) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
