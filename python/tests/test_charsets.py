"""Character sets: read with a NEXUS file, kept by select(), written to NEXUS as alnconv writes
them, warned about where the target holds none, and dropped with the reader's reason."""

import gzip
import warnings

import pytest

import zentformats
from conftest import alnconv

# Written by hand: a set by range, one by stride to the last column, one naming another, a
# partition, and one set past the last column, which the reader drops.
SETS_FILE = b"""#NEXUS
BEGIN DATA;
DIMENSIONS NTAX=3 NCHAR=9;
FORMAT DATATYPE=DNA MISSING=? GAP=-;
MATRIX
a ACGTACGTA
b ACGTACGTT
c ACGAACGTT
;
END;
BEGIN SETS;
CHARSET gene1 = 1-6;
CHARSET third = 3-.\\3;
CHARSET both = gene1 9;
CHARSET past = 1-20;
CHARPARTITION genes = one: 1-4, two: 5-9;
END;
"""
DROPPED = "character set 'past' on line 15 is dropped: column 20 is past NCHAR=9"


@pytest.fixture
def sets_file(tmp_path):
    path = tmp_path / "sets.nex"
    path.write_bytes(SETS_FILE)
    return path


def read_quietly(path):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        return zentformats.read(path)


def messages_of(call):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        call()
    assert all(issubclass(w.category, zentformats.FormatWarning) for w in caught)
    return [str(w.message) for w in caught]


def test_sets_read_as_column_ranges(sets_file):
    alignment = read_quietly(sets_file)
    assert alignment.charsets == {"gene1": [range(0, 6)], "third": [range(2, 9, 3)],
                                  "both": [range(0, 6), range(8, 9)]}
    assert alignment.charpartitions == {"genes": {"one": [range(0, 4)], "two": [range(4, 9)]}}
    columns = alignment.as_array()[:, list(alignment.charsets["third"][0])]
    assert [bytes(row).decode() for row in columns] == ["GCA", "GCT", "GCT"]


def test_a_set_the_reader_cannot_keep_is_dropped_with_its_reason(sets_file):
    assert messages_of(lambda: zentformats.read(sets_file)) == ["'%s': %s" % (sets_file, DROPPED)]
    _, _, said = alnconv("--to", "fasta", sets_file, sets_file.with_suffix(".fa"))
    assert said[0] == "alnconv: warning: '%s': %s" % (sets_file, DROPPED)


@pytest.mark.parametrize("select", [False, True], ids=["whole", "selected"])
def test_nexus_writes_the_sets_as_alnconv_does(tmp_path, sets_file, select):
    alignment = read_quietly(sets_file)
    if select:
        alignment = alignment.select("[ab]")
    ours, theirs = tmp_path / "ours.nex", tmp_path / "theirs.nex"
    assert messages_of(lambda: zentformats.write(alignment, ours)) == []
    status, _, _ = alnconv(*(["--select", "[ab]"] if select else []), sets_file, theirs)
    assert status == 0
    assert ours.read_bytes() == theirs.read_bytes()
    again = zentformats.read(ours)
    assert (again.charsets, again.charpartitions) == (alignment.charsets,
                                                       alignment.charpartitions)


def test_compressed_input_keeps_its_sets(tmp_path):
    path = tmp_path / "sets.nex.gz"
    path.write_bytes(gzip.compress(SETS_FILE))
    assert set(read_quietly(path).charsets) == {"gene1", "third", "both"}


@pytest.mark.parametrize("format", ["phy", "phylip-relaxed", "fasta", "msf"])
def test_a_target_without_sets_warns_once(tmp_path, sets_file, format):
    alignment = read_quietly(sets_file)
    title = {"phy": "PHYLIP", "phylip-relaxed": "relaxed PHYLIP", "fasta": "FASTA",
             "msf": "MSF"}[format]
    said = messages_of(lambda: zentformats.write(alignment, tmp_path / "out", format=format))
    assert said == ["the character sets are not written: %s files hold none" % title]


def test_no_sets_no_warning_and_no_block(tmp_path):
    alignment = zentformats.Alignment(["a", "b"], ["ACGT", "ACGA"])
    assert (alignment.charsets, alignment.charpartitions) == ({}, {})
    assert messages_of(lambda: zentformats.write(alignment, tmp_path / "out.phy")) == []
    zentformats.write(alignment, tmp_path / "out.nex")
    assert b"BEGIN SETS" not in (tmp_path / "out.nex").read_bytes()
