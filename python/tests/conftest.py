"""What the module's tests share: the checkout's folders and the converter to compare with.

The module must read every file as `alnconv` reads it, so many tests run the converter built
beside it (ZENT_ALNCONV, else build/tools/alnconv) on the same file.
"""

import os
import subprocess

import pytest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLES = os.path.join(REPO, "examples")
PEER_FILES = os.environ.get("ZENT_PEER_FILES",
                            os.path.join(os.path.dirname(REPO), "shared", "peer-files"))
if not os.path.isdir(PEER_FILES):
    PEER_FILES = "/work/shared/peer-files"


def alnconv_path():
    path = os.environ.get("ZENT_ALNCONV", os.path.join(REPO, "build", "tools", "alnconv"))
    if not os.access(path, os.X_OK):
        pytest.skip("alnconv is not built at %s" % path)
    return path


def alnconv(*arguments, stdin=None):
    """The converter's exit status, standard output and the lines of standard error."""
    done = subprocess.run([alnconv_path()] + [os.fspath(a) for a in arguments],
                          capture_output=True, stdin=stdin)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "surrogateescape").splitlines()


def fasta_records(data):
    """Names and rows of the FASTA text alnconv writes: one header line, one row line."""
    lines = data.decode("latin-1").splitlines()
    names = [line[1:] for line in lines[0::2]]
    return names, lines[1::2]


def files_under(folder):
    found = []
    for root, _, names in os.walk(folder):
        found += [os.path.join(root, name) for name in sorted(names) if name != "README.md"]
    return sorted(found)


@pytest.fixture
def example():
    return lambda name: os.path.join(EXAMPLES, name)
