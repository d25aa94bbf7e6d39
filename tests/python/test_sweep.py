# mivo-batch sweep against separate mivo-batch runs, one per value, and against itself on one job.
import csv
import io
import os
import subprocess

import numpy as np

import mivo

BATCH = os.environ["MIVO_BATCH"]
LOOP = os.path.join(os.environ["MIVO_EXAMPLES"], "first_order_loop.mv")
SWEEP = ["sweep", LOOP, "--param", "4,0,0", "--range", "0.5,50,100", "--log", "--point", "B", "--criterion", "0"]


def sweep(*args):
    return subprocess.run([BATCH, *SWEEP, *args], check=True, capture_output=True, text=True).stdout


def last_row(csv_text):
    rows = list(csv.reader(io.StringIO(csv_text)))
    return dict(zip(rows[0], rows[-1]))


def test_sweep_rows_equal_separate_runs_and_do_not_depend_on_the_jobs(tmp_path):
    eight = sweep("--jobs", "8")
    assert sweep("--jobs", "1") == eight
    rows = list(csv.reader(io.StringIO(eight)))
    assert rows[0] == ["value", "criterion", "A", "B"]
    assert len(rows) == 101
    project = mivo.Project.load(LOOP)
    gain = project.block(4, 0)
    # Each value as a project of its own, run by mivo-batch like any other.
    for index, (value, _, a, b) in enumerate(rows[1:]):
        gain.parameters = [float(value)]
        path = tmp_path / ("value%d.mv" % index)
        project.save(str(path))
        run = subprocess.run([BATCH, "run", str(path)], check=True, capture_output=True, text=True).stdout
        end = last_row(run)
        assert np.float32(a) == np.float32(end["A"]), value
        assert np.float32(b) == np.float32(end["B"]), value
    criteria = [float(r[1]) for r in rows[1:]]
    # The integral of e^2 at the error point falls as the loop gain rises.
    assert all(later < earlier for earlier, later in zip(criteria, criteria[1:]))


def test_a_value_that_faults_fails_the_sweep_and_the_others_keep_their_rows():
    base = ["sweep", LOOP, "--param", "6,0,0", "--values", "1,0,2", "--point", "B", "--jobs", "2"]
    done = subprocess.run([BATCH, *base], capture_output=True, text=True)
    assert done.returncode == 1
    assert "error 4 at column 6, row 0" in done.stderr
    assert [line.split(",")[0] for line in done.stdout.splitlines()] == ["value", "1", "2"]

    wrong = subprocess.run([BATCH, *base[:3], "1,0,0", *base[4:]], capture_output=True, text=True)
    assert wrong.returncode == 2
    assert "column 1, row 0 holds no block with parameter 0" in wrong.stderr
