"""The module reads and writes every file exactly as alnconv does: the same readers, the same
format recognition, the same fitting of names and residues, the same messages. Run over the
fuzz seeds, every input that once broke a reader, the real files of other projects and the
examples, with each writable format as the target: by default as alnconv without options, and
with each of write()'s options as alnconv with its flag."""

import os
import re
import warnings

import pytest

import zentformats
from conftest import EXAMPLES, PEER_FILES, REPO, alnconv, files_under

INPUTS = (files_under(os.path.join(REPO, "fuzz", "corpus")) +
          files_under(os.path.join(REPO, "tests", "fuzz-regressions")) +
          files_under(os.path.join(PEER_FILES, "files")) +
          [os.path.join(EXAMPLES, name) for name in sorted(os.listdir(EXAMPLES))
           if os.path.isfile(os.path.join(EXAMPLES, name)) and name != "README.md"])
REAL_FILES = [path for path in INPUTS if not path.startswith(os.path.join(REPO, ""))] + \
    [path for path in INPUTS if path.startswith(EXAMPLES)]
TARGETS = ["fasta", "nex", "phy", "msf", "phylip-relaxed", "aln", "sto"]
# write()'s keyword arguments and the alnconv flags that mean the same.
OPTIONS = [({"for_program": program}, ["--for", program])
           for program in ["iqtree", "raxml", "phyml", "mrbayes"]] + [
    ({"exact": True}, ["--exact"]),
    ({"keep_tree": True}, ["--keep-tree"]),
    ({"exact": True, "keep_tree": True}, ["--exact", "--keep-tree"]),
    ({"for_program": "raxml", "keep_tree": True}, ["--for", "raxml", "--keep-tree"]),
    ({"nexus_dialect": "mrbayes"}, ["--nexus-dialect", "mrbayes"]),
    ({"nexus_dialect": "standard"}, ["--nexus-dialect", "standard"]),
]


def converter_lines(lines, path):
    """alnconv's standard error as the module says it: without the program's prefix, the
    warnings of a tree or sets not written without the input's name, options named as the
    module's arguments (it writes no partition file)."""
    said = []
    for line in lines:
        line = line.replace("the tree of '%s' is not written" % path, "the tree is not written")
        line = line.replace("the character sets of '%s' are not written" % path,
                            "the character sets are not written")
        line = line.replace(" (--partitions FILE writes them)", "")
        line = line.replace("name it with --from", "name it with format=").replace(
            "(--replace-refused CHAR", "(replace_refused=CHAR").replace(
            "(--keep-tree writes it)", "(keep_tree=True writes it)")
        said.append(line[len("alnconv: "):] if line.startswith("alnconv: ") else line)
    return [line.split(": ", 1)[1] if line.startswith(("warning: ", "note: ")) else line
            for line in said]


# MSF's header line holds the minute the file was written, which may turn between the writes.
MSF_DATE = re.compile(rb"(?m)^( MSF: \d+  Type: \w  )[A-Z][a-z]+ \d\d, \d{4} \d\d:\d\d(  Check: )")


def written_bytes(path):
    return MSF_DATE.sub(rb"\1DATE\2", path.read_bytes())


def module_outcome(path, out, target, options):
    """What the module does with the file: (status, lines), as alnconv's exit status and the
    lines it prints on standard error."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        try:
            alignment = zentformats.read(path)
        except zentformats.FormatError as error:
            return 1, error.messages
        try:
            zentformats.write(alignment, out, format=target, **options)
        except (zentformats.FormatError, OSError) as error:
            return 1, str(error).splitlines()
    return 0, [str(w.message) for w in caught]


def assert_written_as_alnconv(path, tmp_path, options, flags):
    for target in TARGETS:
        ours, theirs = tmp_path / ("ours." + target), tmp_path / ("theirs." + target)
        status, lines = module_outcome(path, ours, target, options)
        expected_status, _, expected = alnconv(*flags, "--to", target, path, theirs)
        expected = converter_lines(expected, path)
        assert status == expected_status, (target, lines, expected)
        if status == 0:
            assert lines == expected, target
            assert written_bytes(ours) == written_bytes(theirs), target
        else:
            # alnconv adds its own suggestions after the chain; the chain itself is the same.
            assert lines == expected[:len(lines)], target
            assert not ours.exists()


@pytest.mark.parametrize("path", INPUTS, ids=lambda p: os.path.relpath(p, os.path.dirname(REPO)))
def test_reads_and_writes_as_alnconv(path, tmp_path):
    assert_written_as_alnconv(path, tmp_path, {}, [])


@pytest.mark.parametrize("options,flags", OPTIONS, ids=lambda o: " ".join(o) if
                         isinstance(o, list) else None)
@pytest.mark.parametrize("path", REAL_FILES, ids=os.path.basename)
def test_each_option_writes_as_its_flag(path, tmp_path, options, flags):
    assert_written_as_alnconv(path, tmp_path, options, flags)


@pytest.mark.parametrize("path", INPUTS[:60], ids=os.path.basename)
def test_every_format_named_reads_or_refuses(path):
    for name in ["msa", "msf", "nex", "phy", "fasta", "phylip-relaxed"]:
        try:
            alignment = zentformats.read(path, format=name)
        except zentformats.FormatError as error:
            assert error.messages and all(error.messages)
            continue
        assert alignment.format == name
        assert alignment.as_array().shape == (len(alignment), alignment.length)


@pytest.mark.parametrize("options,flags", [
    ({"for_program": "iqtree", "exact": True}, ["--for", "iqtree", "--exact"]),
    ({"nexus_dialect": "mrbayes", "exact": True}, ["--nexus-dialect", "mrbayes", "--exact"]),
    ({"for_program": "raxml", "nexus_dialect": "mrbayes"},
     ["--for", "raxml", "--nexus-dialect", "mrbayes"]),
    ({"for_program": "paup"}, ["--for", "paup"]),
    ({"for_program": ""}, ["--for", ""]),
    ({"nexus_dialect": "paup"}, ["--nexus-dialect", "paup"]),
], ids=lambda o: " ".join(o) if isinstance(o, list) else None)
def test_options_refused_as_alnconv_refuses_them(tmp_path, options, flags):
    alignment = zentformats.Alignment(["a", "b"], ["ACGT", "ACGA"])
    status, _, said = alnconv(*flags, os.path.join(EXAMPLES, "five-taxa.nex"), tmp_path / "x.nex")
    assert status == 2
    expected = said[0][len("alnconv: "):]
    for flag, argument in [("--for", "for_program"), ("--nexus-dialect", "nexus_dialect"),
                           ("--exact", "exact")]:
        expected = expected.replace(flag, argument)
    with pytest.raises(ValueError) as caught:
        zentformats.write(alignment, tmp_path / "out.nex", **options)
    assert str(caught.value) == expected
    assert not (tmp_path / "out.nex").exists()
