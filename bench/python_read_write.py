"""One timed call in a fresh interpreter, for bench/run: zentformats or Biopython reading a
file, or writing what it read.

  python_read_write.py zentformats|biopython read FILE FORMAT
  python_read_write.py zentformats|biopython write FILE FORMAT OUT OUT_FORMAT

Prints "read SECONDS", or "write SECONDS" for the write alone; FORMAT is the library's name
for zentformats and Bio.AlignIO's for Biopython. The read makes no str of the rows, so that the
process's peak memory is the read's own.
"""

import sys
import time


def main():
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
