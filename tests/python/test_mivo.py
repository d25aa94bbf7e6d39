# The mivo module against mivo-batch's output and the closed forms of a first-order loop.
import csv
import io
import json
import math
import os
import subprocess
import threading

import numpy as np
import pytest

import mivo

BATCH = os.environ["MIVO_BATCH"]
# A constant 1 into a negative summator, a gain K = 4 and a lag T = 1; A is the lag's output, B the error.
LOOP = os.path.join(os.environ["MIVO_EXAMPLES"], "first_order_loop.mv")
LAG_CELL = (6, 0)


def batch(*args):
    return subprocess.run([BATCH, *args], check=True, capture_output=True, text=True).stdout


def test_the_project_lists_its_points_and_blocks():
    project = mivo.Project.load(LOOP)
    assert project.points == {"A": (9, 0), "B": (3, 0)}
    blocks = {b.position: b for b in project.blocks}
    assert sorted(blocks) == [(0, 0), (2, 0), (4, 0), (6, 0)]
    lag = blocks[LAG_CELL]
    assert lag.type == 10
    assert lag.parameters == [1.0, 1.0, 0.0]
    assert lag.parameter_names[0].startswith("Постоян.времени")
    assert blocks[(2, 0)].parameters == []


@pytest.mark.parametrize("points,step,end", [(None, None, None), ("B,A", 0.005, 1.5)])
def test_a_run_equals_the_batch_csv(points, step, end):
    args = ["run", LOOP]
    kwargs = {}
    if points:
        args += ["--points", points]
        kwargs["points"] = points
    if step:
        args += ["--step", str(step)]
        kwargs["step"] = step
    if end:
        args += ["--end", str(end)]
        kwargs["end"] = end
    rows = list(csv.reader(io.StringIO(batch(*args))))
    header, body = rows[0], np.array(rows[1:], dtype=np.float64)

    result = mivo.Project.load(LOOP).run(**kwargs)
    assert list(result) == header
    np.testing.assert_array_equal(result["t"], body[:, 0])
    for k, letter in enumerate(header[1:], start=1):
        assert result[letter].dtype == np.float32
        # The CSV prints each float32 sample in its shortest form: read back, it is the same float32.
        np.testing.assert_array_equal(result[letter], body[:, k].astype(np.float32))


def test_a_run_approaches_the_closed_loop_value():
    result = mivo.Project.load(LOOP).run(points="A", end=10.0)
    assert result["A"][-1] == pytest.approx(0.8, abs=1e-3)  # K / (1 + K)
    assert list(result) == ["t", "A"]


def test_a_run_restricted_to_points_leaves_the_others_shown():
    project = mivo.Project.load(LOOP)
    project.run(points="B")
    assert list(project.run()) == ["t", "A", "B"]


def test_tf_equals_the_batch_json():
    expected = json.loads(batch("tf", LOOP, "B", "A", "--json"))
    w = mivo.Project.load(LOOP).tf("B", "A")
    np.testing.assert_array_equal(w["numerator"], expected["numerator"])
    np.testing.assert_array_equal(w["denominator"], expected["denominator"])
    assert w["gain"] == expected["gain"]
    assert w["delay"] == expected["delay"]
    np.testing.assert_array_equal(w["poles"], [complex(re, im) for re, im in expected["poles"]])
    assert w["zeros"].size == 0
    np.testing.assert_allclose(w["poles"], [-1.0])


def test_bode_follows_the_open_loop_lag():
    c = mivo.Project.load(LOOP).bode("B", "A", lgw=(-2, 2), points=41)
    np.testing.assert_allclose(c["lgw"], np.linspace(-2, 2, 41))
    w = 10.0 ** c["lgw"]
    np.testing.assert_allclose(c["amplitude"], 20 * np.log10(4 / np.sqrt(1 + w * w)), atol=1e-9)
    np.testing.assert_allclose(c["phase"], -np.degrees(np.arctan(w)), atol=1e-9)


def test_parameters_set_are_run_and_saved(tmp_path):
    project = mivo.Project.load(LOOP)
    project.block(4, 0).parameters = [9.0]
    assert project.run(points="A", end=10.0)["A"][-1] == pytest.approx(0.9, abs=1e-3)
    saved = tmp_path / "gain9.mv"
    project.save(str(saved))
    again = mivo.Project.load(str(saved))
    assert again.block(4, 0).parameters == [9.0]
    assert "K = 9" in batch("info", str(saved))
    # The page length of the file is kept, whatever another run asked for.
    assert "page length: 2 s" in batch("info", str(saved))


def test_faults_are_exceptions_with_the_programs_code():
    project = mivo.Project.load(LOOP)
    project.block(*LAG_CELL).parameters = [0.0, 1.0, 0.0]
    with pytest.raises(mivo.ModelError) as fault:
        project.run()
    assert fault.value.code == 4
    assert fault.value.cell == LAG_CELL
    assert isinstance(fault.value, mivo.Error)

    with pytest.raises(mivo.FileError) as unread:
        mivo.Project.load(os.path.join(os.path.dirname(LOOP), "no_such_project.mv"))
    assert unread.value.message.startswith("Ошибка в чтении файла!")


@pytest.mark.parametrize(
    "call,message",
    [
        (lambda p: p.tf("A", "A"), "Начало и конец контура не должны совпадать!"),
        (lambda p: p.run(points="C"), "view point C is not marked"),
        (lambda p: p.run(points="A;B"), "letters from A to L"),
        (lambda p: p.block(1, 0), "holds no block"),
        (lambda p: setattr(p.block(4, 0), "parameters", [1.0, 2.0]), "takes 1 parameters"),
        (lambda p: p.run(end=-1.0), "not a positive number"),
    ],
)
def test_wrong_requests_are_value_errors(call, message):
    with pytest.raises(ValueError, match=message):
        call(mivo.Project.load(LOOP))


def test_runs_on_threads_give_the_results_of_runs_one_by_one():
    gains = [1.0, 2.0, 4.0, 8.0]

    def final(gain):
        project = mivo.Project.load(LOOP)
        project.block(4, 0).parameters = [gain]
        return float(project.run(points="A", end=5.0)["A"][-1])

    expected = [final(g) for g in gains]
    found = [None] * len(gains)

    def work(i):
        found[i] = final(gains[i])

    threads = [threading.Thread(target=work, args=(i,)) for i in range(len(gains))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert found == expected
    assert expected[0] != expected[-1]
    assert math.isclose(expected[-1], 8 / 9, abs_tol=2e-3)
