"""Writing: every writable format read back, the warnings of the fitting, refusals, and the
save that leaves the old file whole."""

import errno
import os
import warnings

import pytest

import zentformats
from conftest import EXAMPLES

WRITABLE = ["msf", "nex", "phy", "fasta", "phylip-relaxed"]


@pytest.mark.parametrize("format", WRITABLE)
def test_every_writable_format_reads_back(tmp_path, format):
    alignment = zentformats.read(os.path.join(EXAMPLES, "globins.msa"))
    path = tmp_path / "out.txt"
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        zentformats.write(alignment, path, format=format, exact=True)
    again = zentformats.read(path, format=format)
    assert (again.names, again.sequences, again.type) == \
        (alignment.names, alignment.sequences, alignment.type)


@pytest.mark.parametrize("extension,format", [
    ("msf", "msf"), ("nex", "nex"), ("phy", "phy"), ("fa", "fasta"), ("fasta", "fasta")])
def test_format_told_by_extension(tmp_path, extension, format):
    alignment = zentformats.Alignment(["a", "b"], ["ACGT", "ACGA"])
    zentformats.write(alignment, tmp_path / ("out." + extension))
    assert zentformats.read(tmp_path / ("out." + extension)).format == format


def test_names_fitted_with_one_warning_each(tmp_path):
    alignment = zentformats.Alignment(["a long name here", "x", "x"], ["ACGT"] * 3)
    with pytest.warns(zentformats.FormatWarning) as caught:
        zentformats.write(alignment, tmp_path / "out.phy")
    assert [str(w.message) for w in caught] == [
        "'a long name here' is written as 'a_long_nam' (PHYLIP names keep 10 characters)",
        "duplicate name 'x' written as 'x.1'"]
    assert zentformats.read(tmp_path / "out.phy").names == ["a_long_nam", "x", "x.1"]
    with pytest.warns(zentformats.FormatWarning) as caught:
        zentformats.write(alignment, tmp_path / "exact.phy", exact=True)
    assert str(caught[0].message) == \
        "'a long name here' is written as 'a long nam' (PHYLIP names keep 10 characters)"
    assert zentformats.read(tmp_path / "exact.phy").names == ["a long nam", "x", "x.1"]


def test_renames_past_twenty_of_a_kind_counted_in_one_warning(tmp_path):
    alignment = zentformats.Alignment(["x"] * 23, ["ACGT"] * 23)
    with pytest.warns(zentformats.FormatWarning) as caught:
        zentformats.write(alignment, tmp_path / "out.phy")
    assert [str(w.message) for w in caught] == \
        ["duplicate name 'x' written as 'x.%d'" % i for i in range(1, 21)] + \
        ["... and 2 more duplicate names made unique"]
    assert zentformats.read(tmp_path / "out.phy").names[-1] == "x.22"


def test_mrbayes_dialect(tmp_path):
    alignment = zentformats.Alignment(["it's", "b"], ["ACGT", "ACGA"])
    with pytest.warns(zentformats.FormatWarning) as caught:
        zentformats.write(alignment, tmp_path / "out.nex", nexus_dialect="mrbayes")
    assert len(caught) == 1 and "'it's'" in str(caught[0].message)
    assert b"'" not in (tmp_path / "out.nex").read_bytes().split(b"MATRIX")[1]
    with pytest.raises(ValueError, match="unknown NEXUS dialect 'paup'"):
        zentformats.write(alignment, tmp_path / "out.nex", nexus_dialect="paup")


def test_programs_written_for(tmp_path):
    alignment = zentformats.Alignment(["p_q", "c"], ["acgt", "ACG-"])
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        for program in ["iqtree", "phyml", None]:
            zentformats.write(alignment, tmp_path / ("%s.nex" % program), for_program=program)
    phyml = (tmp_path / "phyml.nex").read_text()
    assert "FORMAT DATATYPE=DNA;" in phyml and "GAP=" not in phyml and "MISSING=" not in phyml
    assert "'p_q' ACGT" in (tmp_path / "iqtree.nex").read_text()
    assert "\np_q ACGT" in (tmp_path / "None.nex").read_text()
    for program in ["iqtree", "phyml", None]:
        again = zentformats.read(tmp_path / ("%s.nex" % program))
        assert again.sequences == ["ACGT", "ACG-"]


def test_refused_residue_writes_nothing(tmp_path):
    target = tmp_path / "old.phy"
    target.write_bytes(b"old contents\n")
    alignment = zentformats.Alignment(["a", "b"], ["AC*T", "ACGT"])
    with pytest.raises(zentformats.FormatError) as caught:
        zentformats.write(alignment, target)
    assert caught.value.messages == [
        "cannot write 'a' as PHYLIP: column 3 holds '*', which PHYLIP readers refuse "
        "(replace_refused=CHAR writes CHAR in its place)"]
    assert target.read_bytes() == b"old contents\n"
    assert sorted(os.listdir(tmp_path)) == ["old.phy"]
    with pytest.warns(zentformats.FormatWarning,
                      match="^1 residue that PHYLIP cannot hold written as 'X'$"):
        zentformats.write(alignment, target, replace_refused="X")
    assert zentformats.read(target).sequences == ["ACXT", "ACGT"]
    with pytest.raises(ValueError, match="replace_refused takes one character"):
        zentformats.write(alignment, target, replace_refused="XY")


def test_failed_save_leaves_the_target(tmp_path):
    alignment = zentformats.Alignment(["a"], ["ACGT"])
    missing = tmp_path / "no-such-folder" / "out.nex"
    with pytest.raises(FileNotFoundError) as caught:
        zentformats.write(alignment, missing)
    assert caught.value.errno == errno.ENOENT
    assert str(caught.value).splitlines()[-1] == "Failed to open URL: %s" % missing
    folder = tmp_path / "folder.nex"
    folder.mkdir()
    with pytest.raises(IsADirectoryError):
        zentformats.write(alignment, folder)
    assert folder.is_dir() and list(folder.iterdir()) == []
    plain = tmp_path / "plain"
    plain.write_text("")
    with pytest.raises(NotADirectoryError):
        zentformats.write(alignment, plain / "out.nex")


@pytest.mark.skipif(os.geteuid() == 0, reason="root writes into any folder")
def test_save_into_a_folder_without_write_permission(tmp_path):
    locked = tmp_path / "locked"
    locked.mkdir()
    locked.chmod(0o555)
    try:
        with pytest.raises(PermissionError):
            zentformats.write(zentformats.Alignment(["a"], ["ACGT"]), locked / "out.phy")
    finally:
        locked.chmod(0o755)


@pytest.mark.parametrize("path,format,message", [
    ("out.txt", None, "^cannot tell the format of '.*out.txt' from its name; name it with "
                      "format= \\(msf, nex, phy, clustal, stockholm, fasta or phylip-relaxed\\)$"),
    ("out.msa", None, "^cannot write MSA files \\(choose msf, nex, phy, clustal, stockholm, fasta "
                      "or phylip-relaxed\\)$"),
    ("out.phy", "selex", "^unknown format 'selex'"),
])
def test_formats_that_cannot_be_written(tmp_path, path, format, message):
    alignment = zentformats.Alignment(["a"], ["ACGT"])
    with pytest.raises(ValueError, match=message):
        zentformats.write(alignment, tmp_path / path, format=format)
    assert not (tmp_path / path).exists()


def test_empty_alignments_write_nothing(tmp_path):
    for alignment, what in [(zentformats.Alignment([], []), "sequences"),
                            (zentformats.Alignment(["a"], [""]), "residues")]:
        with pytest.raises(zentformats.FormatError,
                           match="^the alignment holds no %s: nothing to write$" % what):
            zentformats.write(alignment, tmp_path / "out.nex")
    assert not (tmp_path / "out.nex").exists()


def test_trees_written_where_the_format_carries_them(tmp_path):
    nexus = zentformats.read(os.path.join(EXAMPLES, "five-taxa.nex"))
    zentformats.write(nexus, tmp_path / "again.nex", exact=True)
    again = zentformats.read(tmp_path / "again.nex")
    assert (again.tree, again.tree_table) == (nexus.tree, nexus.tree_table)
    with pytest.warns(zentformats.FormatWarning, match="^the tree's TRANSLATE table is written "
                                                       "into its leaves"):
        zentformats.write(nexus, tmp_path / "inline.nex")
    inline = zentformats.read(tmp_path / "inline.nex")
    assert (inline.tree, inline.tree_table) == ("((Alpha,Beta),(Gamma,(Delta,Epsilon)));", {})
    with pytest.warns(zentformats.FormatWarning,
                      match="^the tree is not written: PHYLIP cannot carry this tree$"):
        zentformats.write(nexus, tmp_path / "out.phy")
    with pytest.warns(zentformats.FormatWarning,
                      match="^the tree is not written: FASTA files hold no tree$"):
        zentformats.write(nexus, tmp_path / "out.fa")
    built = zentformats.Alignment(["a", "b", "c"], ["ACGT"] * 3, tree="((a:1,b:2):1,c:3);")
    with pytest.warns(zentformats.FormatWarning,
                      match="^the tree is not written: tree programs read no tree ahead of "
                            "PHYLIP data \\(keep_tree=True writes it\\)$"):
        zentformats.write(built, tmp_path / "bare.phy")
    assert zentformats.read(tmp_path / "bare.phy").tree is None
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        zentformats.write(built, tmp_path / "built.phy", keep_tree=True)
        zentformats.write(built, tmp_path / "built.nex")
    assert zentformats.read(tmp_path / "built.phy").tree == "((a:1,b:2):1,c:3);"
    assert "((a:1,b:2):1,c:3);" in (tmp_path / "built.nex").read_text()
