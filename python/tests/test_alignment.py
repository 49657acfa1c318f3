"""An Alignment built in Python or read: its parts, indexing, selection and numpy view."""

import os
import warnings

import pytest

import zentformats
from conftest import EXAMPLES


def test_built_from_python_data():
    alignment = zentformats.Alignment(["a", "b c", "a"], ["AC-T", b"ACGT", "A?GT"])
    assert len(alignment) == 3 and alignment.length == 4
    assert alignment.names == ["a", "b c", "a"]
    assert alignment.sequences == ["AC-T", "ACGT", "A?GT"]
    assert alignment.format is None and alignment.tree is None and alignment.tree_table == {}
    assert list(alignment) == [("a", "AC-T"), ("b c", "ACGT"), ("a", "A?GT")]
    assert alignment[1] == zentformats.Record("b c", "ACGT")
    assert alignment[-1].sequence == "A?GT"
    assert alignment["a"].sequence == "AC-T"  # the first of that name
    assert "b c" in alignment and "c" not in alignment
    with pytest.raises(KeyError):
        alignment["c"]
    with pytest.raises(IndexError):
        alignment[3]


@pytest.mark.parametrize("rows,type", [
    (["ACGT", "ACGN"], "DNA"),
    (["ACGU", "ACG-"], "RNA"),
    (["ACGT", "ACGE"], "protein"),   # E is no nucleotide
    (["MKV-", "MKLA"], "protein"),
    (["acgu", "acgt"], "RNA"),
])
def test_type_guessed_as_the_converter_guesses(rows, type):
    assert zentformats.Alignment(["x", "y"], rows).type == type
    assert zentformats.Alignment(["x", "y"], rows, type="protein").type == "protein"


@pytest.mark.parametrize("names,rows,type,message", [
    (["a", "b"], ["ACGT", "ACG"], None,
     "the sequence of 'b' has 3 residues, the first 4: an alignment's rows are of one length"),
    (["a"], ["ACGT", "ACGT"], None, "1 names for 2 sequences"),
    (["a"], ["AC\u03bb"], None,
     "the sequence of 'a' holds a character above U\\+00FF, which is no residue byte"),
    (["a"], ["ACGT"], "dna", "unknown sequence type 'dna' \\(DNA, RNA or protein\\)"),
])
def test_refused_python_data(names, rows, type, message):
    with pytest.raises(ValueError, match="^%s$" % message):
        zentformats.Alignment(names, rows, type=type)


def test_names_and_residues_of_any_bytes_come_back():
    names = ["caf\u00e9", "\udcff-raw"]  # a UTF-8 name and a byte that is not UTF-8
    alignment = zentformats.Alignment(names, ["A\u00ffGT", "ACGT"])
    assert alignment.names == names
    assert alignment.sequences[0] == "A\u00ffGT"
    assert alignment.as_array()[0, 1] == 0xFF


def test_array_is_a_view_of_the_alignment():
    numpy = pytest.importorskip("numpy")
    alignment = zentformats.read(os.path.join(EXAMPLES, "globins.msa"))
    array = alignment.as_array()
    assert array.shape == (5, 96) and array.dtype == numpy.uint8
    assert bytes(array[2]).decode("latin-1") == alignment.sequences[2]
    assert numpy.shares_memory(array, alignment.as_array())
    assert not array.flags.writeable
    with pytest.raises(ValueError):
        array[0, 0] = 65
    del alignment
    assert bytes(array[0]).startswith(b"--PCDLENW")  # the array keeps the residues alive
    empty = zentformats.Alignment([], []).as_array()
    assert empty.shape == (0, 0)


def test_array_taken_after_a_select_leaves_both_alignments_whole(tmp_path):
    # A read's rows are the reader's sequences until numpy asks for them in one block; the
    # selection shares those sequences, and the original's array must not take them away.
    pytest.importorskip("numpy")
    path = os.path.join(EXAMPLES, "globins.msa")
    rows = zentformats.read(path).sequences
    alignment = zentformats.read(path)
    chosen = alignment.select("ZNT_GLOB_?")
    assert [bytes(row).decode("latin-1") for row in alignment.as_array()] == rows
    assert chosen.sequences == rows[:2]
    assert [bytes(row).decode("latin-1") for row in chosen.as_array()] == rows[:2]
    assert alignment.sequences == rows and alignment[4].sequence == rows[4]
    zentformats.write(chosen, tmp_path / "chosen.phy")
    assert zentformats.read(tmp_path / "chosen.phy").sequences == rows[:2]


def test_select_by_pattern():
    alignment = zentformats.read(os.path.join(EXAMPLES, "globins.msa"))
    chosen = alignment.select("ZNT_GLOB_?")
    assert chosen.names == ["ZNT_GLOB_A", "ZNT_GLOB_B"]
    assert chosen.sequences == alignment.sequences[:2]
    assert chosen.format == "msa" and chosen.type == "protein"
    assert alignment.select("[!Z]*").names == []


def test_select_drops_a_tree_it_cuts():
    alignment = zentformats.read(os.path.join(EXAMPLES, "five-taxa.nex"))
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert alignment.select("*").tree == alignment.tree
    with pytest.warns(zentformats.FormatWarning,
                      match="^the tree is not kept: the pattern 'A\\*' leaves out some of its "
                            "sequences$"):
        assert alignment.select("A*").tree is None


def test_help_explains_arguments_result_and_errors():
    text = zentformats.read.__doc__
    for word in ["path_or_file", "format", "Returns an Alignment", "FormatError", "OSError"]:
        assert word in text
    for function in [zentformats.write, zentformats.Alignment, zentformats.from_biopython,
                     zentformats.Alignment.as_array, zentformats.Alignment.select]:
        assert function.__doc__
    stubs = os.path.join(os.path.dirname(zentformats.__file__), "__init__.pyi")
    assert os.path.exists(stubs)
