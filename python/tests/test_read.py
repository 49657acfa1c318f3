"""Reading: what an Alignment holds, how the format is told, the inputs read() takes, and
the failures it raises."""

import gzip
import io
import os
import pathlib
import shutil

import pytest

import zentformats
from conftest import EXAMPLES, alnconv, fasta_records


def converted(tmp_path, source, target):
    """The example written by alnconv in another format: the formats no example is in."""
    out = tmp_path / ("example." + target.split(":")[-1])
    arguments = ["--to", target.split(":")[0]] if ":" in target else []
    status, _, lines = alnconv(*arguments, source, out)
    assert status == 0, lines
    return out


# example, target made by alnconv (None: the example itself), format, type, count, length, tree
READS = [
    ("globins.msa", None, "msa", "protein", 5, 96, False),
    ("zent_plants.msf", None, "msf", "protein", 4, 137, False),
    ("five-taxa.nex", None, "nex", "DNA", 5, 60, True),
    ("woodland.phy", None, "phy", "DNA", 5, 64, False),
    ("woodland-tree.phy", None, "phy", "DNA", 5, 64, True),
    ("globins.msa", "fasta", "fasta", "protein", 5, 96, False),
    ("globins.msa", "phylip-relaxed:txt", "phylip-relaxed", "protein", 5, 96, False),
]


@pytest.mark.parametrize("example,target,format,type,count,length,tree", READS)
def test_reads_each_format(tmp_path, example, target, format, type, count, length, tree):
    path = os.path.join(EXAMPLES, example)
    if target:
        path = converted(tmp_path, path, target)
    named = "phylip-relaxed" if format == "phylip-relaxed" else None
    alignment = zentformats.read(path, format=named)
    assert (alignment.format, alignment.type, len(alignment), alignment.length) == \
        (format, type, count, length)
    assert (alignment.tree is not None) == tree
    # The rows are the converter's, byte for byte.
    status, fasta, _ = alnconv("--from", format, path, "-")
    assert status == 0
    assert (alignment.names, alignment.sequences) == fasta_records(fasta)


def test_trees_and_their_translation():
    nexus = zentformats.read(os.path.join(EXAMPLES, "five-taxa.nex"))
    assert nexus.tree == "((1,2),(3,(4,5)));"
    assert nexus.tree_table == dict(zip("12345", ["Alpha", "Beta", "Gamma", "Delta", "Epsilon"]))
    phylip = zentformats.read(os.path.join(EXAMPLES, "woodland-tree.phy"))
    assert phylip.tree.startswith("(") and phylip.tree.endswith(";") and ":" in phylip.tree
    assert zentformats.read(os.path.join(EXAMPLES, "woodland.phy")).tree is None


def test_format_told_by_content_compression_and_name(tmp_path):
    nexus = tmp_path / "data.txt"
    shutil.copy(os.path.join(EXAMPLES, "five-taxa.nex"), nexus)
    assert zentformats.read(nexus).format == "nex"
    phylip = tmp_path / "noextension"
    shutil.copy(os.path.join(EXAMPLES, "woodland.phy"), phylip)
    assert zentformats.read(phylip).format == "phy"
    packed = tmp_path / "woodland.phy.gz"
    packed.write_bytes(gzip.compress(phylip.read_bytes()))
    assert zentformats.read(packed).sequences == zentformats.read(phylip).sequences
    hidden = tmp_path / "plain.bin"
    hidden.write_bytes(gzip.compress(nexus.read_bytes()))
    assert zentformats.read(hidden).format == "nex"
    # Other names of the field for the same format.
    assert zentformats.read(nexus, format="nexus").format == "nex"
    assert zentformats.read(phylip, format="phylip").format == "phy"


def test_paths_and_file_objects():
    path = os.path.join(EXAMPLES, "globins.msa")
    expected = zentformats.read(path).sequences
    assert zentformats.read(pathlib.Path(path)).sequences == expected
    assert zentformats.read(os.fsencode(path)).sequences == expected
    with open(path, "rb") as file:
        assert zentformats.read(file).sequences == expected
    data = open(path, "rb").read()
    assert zentformats.read(io.BytesIO(data)).sequences == expected
    assert zentformats.read(io.BytesIO(gzip.compress(data))).sequences == expected
    with pytest.raises(TypeError):
        zentformats.read(io.StringIO("#NEXUS\n"))


def test_failure_chains_innermost_first(tmp_path):
    bad = tmp_path / "bad.fa"
    bad.write_bytes(b">a b\nACGT\n>c\nAC\n")
    with pytest.raises(zentformats.FormatError) as caught:
        zentformats.read(bad)
    assert caught.value.messages == [
        "Line 4",
        "Sequences differ in length: 'c' (line 3) has 2 residues, 'a' has 4",
        "Failed to read FASTA data for URL: %s" % bad]
    assert str(caught.value) == "\n".join(caught.value.messages)
    assert isinstance(caught.value, ValueError)
    # A file object's messages name it by its name, or as a stream.
    with pytest.raises(zentformats.FormatError) as caught:
        zentformats.read(io.BytesIO(bad.read_bytes()), format="fasta")
    assert caught.value.messages[-1] == "Failed to read FASTA data for URL: <stream>"


def test_unreadable_paths_and_unknown_formats(tmp_path):
    with pytest.raises(FileNotFoundError) as caught:
        zentformats.read(tmp_path / "missing.phy")
    assert caught.value.filename == str(tmp_path / "missing.phy")
    with pytest.raises(IsADirectoryError):
        zentformats.read(tmp_path)
    with pytest.raises(ValueError, match="^unknown format 'clustalx' \\(choose msa, msf"):
        zentformats.read(os.path.join(EXAMPLES, "globins.msa"), format="clustalx")
    text = tmp_path / "prose.txt"
    text.write_text("not an alignment\n")
    with pytest.raises(zentformats.FormatError, match="^cannot tell the format of '.*prose.txt'; "
                       "name it with format= \\(msa, msf, nex, phy, fasta or phylip-relaxed\\)$"):
        zentformats.read(text)


def test_broken_compressed_input_fails_as_such(tmp_path):
    packed = gzip.compress(open(os.path.join(EXAMPLES, "five-taxa.nex"), "rb").read())
    cut = tmp_path / "cut.nex.gz"
    cut.write_bytes(packed[:len(packed) // 2])
    with pytest.raises(zentformats.FormatError) as caught:
        zentformats.read(cut)
    assert caught.value.messages == ["cannot read '%s': unexpected end of file" % cut]
