"""The interpreter's lock is released while a file is read or written: threads read and
write at once, and a read blocked on its input lets other Python code run."""

import faulthandler
import os
import shutil
import threading
from concurrent.futures import ThreadPoolExecutor

import pytest

import zentformats
from conftest import EXAMPLES

FILES = ["globins.msa", "zent_plants.msf", "five-taxa.nex", "woodland.phy", "woodland-tree.phy"]


def test_parallel_reads_and_writes_give_what_one_thread_gives(tmp_path):
    paths = [os.path.join(EXAMPLES, name) for name in FILES] * 8
    alone = [zentformats.read(path).sequences for path in paths]
    with ThreadPoolExecutor(8) as pool:
        together = list(pool.map(lambda path: zentformats.read(path).sequences, paths))
    assert together == alone
    alignment = zentformats.read(os.path.join(EXAMPLES, "globins.msa"))
    targets = [tmp_path / ("out%d.%s" % (i, ext)) for i in range(8) for ext in ("nex", "phy", "msf")]
    with ThreadPoolExecutor(8) as pool:
        list(pool.map(lambda target: zentformats.write(alignment, target), targets))
    for target in targets:
        assert zentformats.read(target).sequences == alignment.sequences


def test_writes_in_threads_keep_their_rows_while_numpy_takes_them(tmp_path):
    # The first as_array() puts the rows in one block while other threads write them.
    pytest.importorskip("numpy")
    path = os.path.join(EXAMPLES, "woodland.phy")
    rows = zentformats.read(path).sequences
    for round in range(4):
        alignment = zentformats.read(path)
        targets = [tmp_path / ("out%d-%d.phy" % (round, i)) for i in range(8)]
        with ThreadPoolExecutor(8) as pool:
            written = [pool.submit(zentformats.write, alignment, target) for target in targets]
            array = alignment.as_array()
            for future in written:
                future.result()
        assert [bytes(row).decode("latin-1") for row in array] == rows
        for target in targets:
            assert zentformats.read(target).sequences == rows


def test_a_read_waiting_for_its_input_lets_python_run(tmp_path):
    # The read blocks in open() until this thread opens the pipe's other end: with the lock
    # held, this thread could not, and the watchdog would end the run.
    fifo = tmp_path / "pipe.nex"
    os.mkfifo(fifo)
    result = {}
    reader = threading.Thread(target=lambda: result.update(alignment=zentformats.read(fifo)))
    faulthandler.dump_traceback_later(60, exit=True)
    try:
        reader.start()
        with open(fifo, "wb") as out, open(os.path.join(EXAMPLES, "five-taxa.nex"), "rb") as src:
            shutil.copyfileobj(src, out)
        reader.join()
    finally:
        faulthandler.cancel_dump_traceback_later()
    assert result["alignment"].names == ["Alpha", "Beta", "Gamma", "Delta", "Epsilon"]
