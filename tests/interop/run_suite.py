"""Runs one interoperability driver (a test_*.py module of this folder) for CTest.

    run_suite.py MODULE [FORMAT]

With FORMAT (msf, nex, phy) only the test classes about that format run. Exit status: 0
when every test passed, 1 when one failed, 77 (CTest's skip status, never under CI=true)
when tests were skipped because a peer or the peer files are missing.
"""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP_STATUS = 77


def flatten(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from flatten(item)
        else:
            yield item


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    module = argv[1]
    fmt = argv[2] if len(argv) == 3 else None
    sys.path.insert(0, HERE)
    name = module + ("." + fmt if fmt else "")
    os.environ["ZENT_INTEROP_SUITE"] = name
    results = os.environ.get("ZENT_INTEROP_RESULTS")
    if results and os.path.exists(os.path.join(results, name + ".jsonl")):
        os.remove(os.path.join(results, name + ".jsonl"))
    import interop_support

    tests = [t for t in flatten(unittest.defaultTestLoader.loadTestsFromName(module))
             if fmt is None or getattr(t, "FORMAT", None) == fmt]
    if not tests:
        sys.stderr.write(f"run_suite: no tests in {module} for format {fmt}\n")
        return 1
    outcome = unittest.TextTestRunner(stream=sys.stdout, verbosity=2).run(
        unittest.TestSuite(tests))
    if not outcome.wasSuccessful():
        return 1
    return SKIP_STATUS if interop_support.missing_announced() else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
