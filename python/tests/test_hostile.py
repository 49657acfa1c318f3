"""Hostile input: the shapes the library's memory-bound tests use, endless streams, a gzip
bomb. Each is read in a child interpreter, so that a crash shows as that case's failure; each
must end with a FormatError (or be read), within the library's memory bound plus what the
interpreter itself takes."""

import gzip
import os
import subprocess
import sys
import zlib

import pytest

CHILD = r"""
import resource, sys, zentformats
try:
    zentformats.read(sys.argv[1], format=sys.argv[2] or None)
    outcome = "read"
except zentformats.FormatError as error:
    outcome = "FormatError"
print(outcome, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024)
"""
MiB = 1 << 20
INTERPRETER = 96 * MiB  # the interpreter, numpy not loaded, and the module's libraries


def sparse(path, head, size):
    path.write_bytes(head)
    os.truncate(path, size)
    return path


def text(body):
    return lambda path: (path.write_bytes(body), path)[1]


MSF_HEADER = b"PileUp\n\n MSF: 4  Type: P  Check: 0 ..\n\n Name: a Len: 4 Check: 0 Weight: 1.0\n\n//\n\n"

SHAPES = [
    ("zeros.msa", lambda p: sparse(p, b"MMSA", 64 * MiB)),
    ("zeros.nex", lambda p: sparse(p, b"#NEXUS\n", 32 * MiB)),
    ("counts.nex", text(b"#NEXUS\nbegin data;\ndimensions ntax=2000000000 nchar=2000000000;\n"
                        b"format datatype=dna;\nmatrix\na ACGT\n;\nend;\n")),
    ("zeros.msf", lambda p: sparse(p, MSF_HEADER, 32 * MiB)),
    ("counts.msf", text(b"PileUp\n\n MSF: 2000000000  Type: P  Check: 0 ..\n\n Name: a Len: "
                        b"2000000000 Check: 0 Weight: 1.0\n\n//\n\na ACDE\n")),
    ("length.phy", text(b"2 2000000000\na ACGT\nb ACGT\n")),
    ("count.phy", lambda p: sparse(p, b"30000000 1\n", MiB)),
    ("zeros.phy", lambda p: sparse(p, b"2 4\n", 32 * MiB)),
    ("claimed.phy", lambda p: sparse(p, b"300000000 1\n", 300 * MiB)),
]
# FASTA holds any byte but blanks as a residue, NUL too: read, within the same bound.
READ_SHAPES = [("zeros.fa", lambda p: sparse(p, b">a\n", 32 * MiB))]


def read_in_child(path, format=""):
    done = subprocess.run([sys.executable, "-c", CHILD, os.fspath(path), format],
                          capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr[-2000:]
    outcome, peak = done.stdout.split()
    return outcome, int(peak)


@pytest.mark.parametrize("name,make,expected",
                         [s + ("FormatError",) for s in SHAPES] + [s + ("read",) for s in READ_SHAPES],
                         ids=[s[0] for s in SHAPES + READ_SHAPES])
def test_hostile_files_end_within_bounds(tmp_path, name, make, expected):
    path = make(tmp_path / name)
    outcome, peak = read_in_child(path)
    assert outcome == expected
    assert peak < 16 * min(os.path.getsize(path), 64 * MiB) + 64 * MiB + INTERPRETER


@pytest.mark.parametrize("format", ["msa", "msf", "nex", "phy", "fasta", "phylip-relaxed"])
def test_endless_device_fails_within_bounds(format):
    outcome, peak = read_in_child("/dev/zero", format)
    assert outcome == "FormatError"
    assert peak < 300 * MiB + INTERPRETER


def test_gzip_bomb_fails_within_bounds(tmp_path):
    bomb = tmp_path / "bomb.nex.gz"
    packer = zlib.compressobj(9, zlib.DEFLATED, 31)
    block = b"\0" * MiB
    with open(bomb, "wb") as out:
        out.write(packer.compress(b"#NEXUS\n"))
        for _ in range(1024):
            out.write(packer.compress(block))
        out.write(packer.flush())
    outcome, peak = read_in_child(bomb)
    assert outcome == "FormatError"
    assert peak < 300 * MiB + INTERPRETER


def test_noise_in_every_format(tmp_path):
    noise = tmp_path / "noise"
    noise.write_bytes(bytes((i * 7919 + i // 3) % 256 for i in range(1 << 16)))
    (tmp_path / "noise.gz").write_bytes(gzip.compress(noise.read_bytes()))
    for path in [noise, tmp_path / "noise.gz"]:
        for format in ["", "msa", "msf", "nex", "phy", "fasta", "phylip-relaxed"]:
            assert read_in_child(path, format)[0] == "FormatError"
