"""korvane.solve: the node's arrays against the sums that must hold between them, the same game as
korvane-hand solve --json reads it, save and load, the progress callback, stopping by an exception
or a signal, the GIL let go while it runs, and the refusals."""
import time

import numpy as np
import pytest

import korvane
from conftest import interrupted, longest_pause

# A turn game that solves in a moment (clubs and spades interchangeable on the board).
TURN = {"board": "Td 9d 6h 2h", "pot": 40, "stack": 100, "oop": "AA,KK,T9,98s,87s,A5s,QJs",
        "ip": "JJ,TT,AT,KQs,QTs,J8s", "bets": ["50%", "a"], "raises": "2.5x", "accuracy": 0.3,
        "threads": 2}

# The same game for minutes unless it stops: no target, no cap in reach.
LONG = {**TURN, "accuracy": 0, "max_iterations": 1_000_000, "threads": 1}


@pytest.fixture(scope="module")
def turn():
    return korvane.solve(TURN)


def test_what_holds_between_the_numbers(turn):
    assert turn.exploitability <= 0.003 and turn.iterations > 0 and turn.memory_bytes > 0
    v = turn.root_values()
    assert sum(v["strategy"]) == pytest.approx(40, abs=1e-3)
    for br, own in zip(v["best_response"], v["strategy"]):
        assert br >= own - 1e-4
    assert (sum(v["best_response"]) - 40) / 2 / 40 == pytest.approx(turn.exploitability, abs=1e-6)
    for line in ("", "b20", "x b20 r50", "x x 7s", "b20 c Ac x"):
        n = turn.node(line)
        assert n["oop"]["ev"] + n["ip"]["ev"] == pytest.approx(n["pot"], abs=1e-3), line
        assert n["oop"]["equity"] + n["ip"]["equity"] == pytest.approx(1, abs=1e-6), line
        assert n["pot"] + sum(n["stacks"]) == 40 + 2 * 100
        acting = n["oop" if n["player"] == "oop" else "ip"]
        s, w = acting["strategy"], acting["weights"]
        assert s.shape == (len(acting["holdings"]), len(n["actions"])), line
        assert np.allclose(s.sum(axis=1), 1, atol=1e-5), line
        # The range's frequencies are its holdings' weighted by how often each reaches the node
        # with each holding of the other player that it shares no card with.
        other = n["ip" if n["player"] == "oop" else "oop"]
        apart = np.array([[not {a[:2], a[2:]} & {b[:2], b[2:]} for b in other["holdings"]]
                          for a in acting["holdings"]])
        reach = w * (apart @ other["weights"])
        assert np.allclose(n["frequencies"], reach @ s / reach.sum(), atol=1e-6), line
        assert other["strategy"].shape == (len(other["holdings"]), 0)
        for p in (n["oop"], n["ip"]):
            assert len(p["holdings"]) == len(p["weights"]) == len(p["evs"]) == len(p["equities"])
    river = turn.node("x x 7s")
    assert river["street"] == "river"
    assert sorted(river["board"]) == sorted(["Td", "9d", "7s", "6h", "2h"])
    assert turn.node("b50% r2.5x")["line"] == "b20 r50"
    with pytest.raises(ValueError) as caught:
        turn.node("b7")
    assert str(caught.value) == 'no move "b7" after "" (open: x b20 a)'


def test_same_as_korvane_hand_json(turn, hand_cli):
    args = ["solve"]
    for key, value in TURN.items():
        if key != "threads":
            args += [f"--{key}", ",".join(value) if isinstance(value, list) else str(value)]
    for line in ("", "x b20"):
        cli = hand_cli.json(*args, "--threads", "1", "--line", line)
        assert cli["exploitability"] == turn.exploitability  # any thread count, the same run
        assert cli["iterations"] == turn.iterations
        node, n = cli["node"], turn.node(line)
        assert [a["action"] for a in node["actions"]] == n["actions"]
        assert [a["frequency"] for a in node["actions"]] == pytest.approx(list(n["frequencies"]))
        for p in ("oop", "ip"):
            held = [h for h in node["holdings"] if h["player"] == p]
            assert [h["holding"] for h in held] == n[p]["holdings"]
            assert [h["ev"] for h in held] == pytest.approx(list(n[p]["evs"]), abs=1e-9)
            assert [h["equity"] for h in held] == pytest.approx(list(n[p]["equities"]), abs=1e-9)
            assert node[p]["ev"] == pytest.approx(n[p]["ev"], abs=1e-9)


def test_saved_and_loaded(turn, tmp_path):
    path = str(tmp_path / "turn.solve")
    turn.save(path)
    loaded = korvane.SolvedGame.load(path)
    assert (loaded.exploitability, loaded.iterations) == (turn.exploitability, turn.iterations)
    a, b = turn.node("b20 c 3c"), loaded.node("b20 c 3c")
    assert a["oop"]["holdings"] == b["oop"]["holdings"]
    assert np.array_equal(a["oop"]["strategy"], b["oop"]["strategy"])
    assert np.array_equal(a["ip"]["evs"], b["ip"]["evs"])


def test_progress_is_reported():
    calls = []
    g = korvane.solve({**TURN, "accuracy": "0.3%"}, progress=lambda *args: calls.append(args))
    iterations, exploitability, seconds = calls[-1]
    assert iterations == g.iterations and exploitability == g.exploitability and seconds >= 0
    assert [c[0] for c in calls] == sorted({c[0] for c in calls})


class Stop(Exception):
    pass


def test_an_exception_in_the_callback_stops_the_run():
    calls = []

    def progress(iterations, exploitability, seconds):
        calls.append(iterations)
        if seconds > 0.2:
            raise Stop(iterations)

    start = time.perf_counter()
    with pytest.raises(Stop):
        korvane.solve(LONG, progress=progress)
    assert time.perf_counter() - start < 10
    count = len(calls)
    time.sleep(0.3)
    assert len(calls) == count  # nothing runs on


def test_a_signal_stops_the_run():
    # Ctrl-C raises KeyboardInterrupt from Python's handler of SIGINT; this handler of SIGALRM
    # raises it the same way, from the same check between iterations.
    assert interrupted(lambda: korvane.solve(LONG), 0.3) < 10


def test_releases_the_gil():
    longest, duration = longest_pause(
        lambda: korvane.solve({**LONG, "max_iterations": 100}))
    assert longest < duration / 2, (longest, duration)


REFUSED = [
    ({"colour": "red"}, ValueError, 'unknown setting "colour"'),
    ({"board": None}, ValueError, 'solve needs "board"'),
    ({"pot": "ten"}, ValueError, '"pot" takes a whole number of at least 1, got "ten"'),
    ({"threads": 300}, ValueError, "the thread count must be at most 256"),
    ({"bets": ["60"]}, ValueError, 'bad bet size "60"'),
    ({"oop": "QQ, AKx"}, ValueError, 'bad range term "AKx"'),
    ({"bets": [60]}, TypeError, "the setting bets takes strings in its list"),
    ({"pot": object()}, TypeError, "the setting pot takes a string, a number, a bool or a list"),
]


@pytest.mark.parametrize("change,error,message", REFUSED)
def test_refusals(change, error, message):
    with pytest.raises(error) as caught:
        korvane.solve({**TURN, **change})
    assert str(caught.value).startswith(message)
