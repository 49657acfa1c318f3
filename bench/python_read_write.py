"""One timed call in a fresh interpreter, for bench/run: zentformats or Biopython reading a
file, or writing what it read.

  python_read_write.py zentformats|biopython read FILE FORMAT
  python_read_write.py zentformats|biopython write FILE FORMAT OUT OUT_FORMAT
  python_read_write.py floor write FILE OUT

Prints "read SECONDS", or "write SECONDS" for the write alone; FORMAT is the library's name
for zentformats and Bio.AlignIO's for Biopython. The floor of a write is FILE's bytes, already
in memory, written to a new file beside OUT and closed: what writing a file of that size costs
any writer. The read makes no str of the rows, so that the
process's peak memory is the read's own.
"""

import os
import sys
import time


CHUNK = 1 << 20


def write_floor(path, out):
    """A new file, as the library's save makes one, and gone afterwards, so that its pages
    neither slow the next program's write nor are written back to disk."""
    with open(path, "rb") as source:
        data = source.read()
    fresh = out + ".floor"
    if os.path.exists(fresh):
        os.remove(fresh)
    start = time.perf_counter()
    with open(fresh, "wb", buffering=0) as target:
        view = memoryview(data)
        for at in range(0, len(view), CHUNK):
            target.write(view[at:at + CHUNK])
    took = time.perf_counter() - start
    os.remove(fresh)
    return took


def main():
    if sys.argv[1] == "floor":
        print("write %.6f" % write_floor(sys.argv[3], sys.argv[4]))
        return
    library, action, path, format = sys.argv[1:5]
    if library == "zentformats":
        import zentformats
        start = time.perf_counter()
        alignment = zentformats.read(path, format=format)
        took = time.perf_counter() - start
        if action == "read":
            print("read %.6f\nrows %d" % (took, len(alignment)))
            return
        start = time.perf_counter()
        zentformats.write(alignment, sys.argv[5], format=sys.argv[6])
    else:
        from Bio import AlignIO
        start = time.perf_counter()
        alignment = AlignIO.read(path, format)
        took = time.perf_counter() - start
        if action == "read":
            print("read %.6f\nrows %d" % (took, len(alignment)))
            return
        start = time.perf_counter()
        AlignIO.write(alignment, sys.argv[5], sys.argv[6])
    print("write %.6f" % (time.perf_counter() - start))


if __name__ == "__main__":
    main()
