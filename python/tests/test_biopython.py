"""Biopython: conversion both ways, and files each writes that the other reads."""

import os

import pytest

import zentformats
from conftest import EXAMPLES

Bio = pytest.importorskip("Bio")
from Bio import AlignIO  # noqa: E402


@pytest.mark.parametrize("example", ["globins.msa", "five-taxa.nex", "zent_plants.msf"])
def test_to_and_from_biopython(example):
    ours = zentformats.read(os.path.join(EXAMPLES, example))
    theirs = ours.to_biopython()
    assert [r.id for r in theirs] == ours.names
    assert [str(r.seq) for r in theirs] == ours.sequences
    assert {r.annotations["molecule_type"] for r in theirs} == {ours.type}
    back = zentformats.from_biopython(theirs)
    assert (back.names, back.sequences, back.type) == (ours.names, ours.sequences, ours.type)


@pytest.mark.parametrize("ours,theirs", [("nex", "nexus"), ("phy", "phylip"), ("msf", "msf"),
                                         ("fasta", "fasta")])
def test_each_reads_what_the_other_writes(tmp_path, ours, theirs):
    alignment = zentformats.read(os.path.join(EXAMPLES, "woodland.phy"))
    written = tmp_path / ("ours." + ours)
    zentformats.write(alignment, written, format=ours)
    if theirs != "msf":
        read = AlignIO.read(written, theirs)
        assert [str(r.seq) for r in read] == alignment.sequences
        back = tmp_path / ("theirs." + ours)
        AlignIO.write(alignment.to_biopython(), back, theirs)
        assert zentformats.read(back, format=ours).sequences == alignment.sequences
    else:
        read = AlignIO.read(written, "msf")
        assert [str(r.seq) for r in read] == alignment.sequences


def test_from_biopython_guesses_without_molecule_type():
    from Bio.Align import MultipleSeqAlignment
    from Bio.Seq import Seq
    from Bio.SeqRecord import SeqRecord

    records = MultipleSeqAlignment([SeqRecord(Seq("ACGU"), id="a"), SeqRecord(Seq("AC-U"), id="b")])
    assert zentformats.from_biopython(records).type == "RNA"
    assert zentformats.from_biopython(records, type="DNA").type == "DNA"
