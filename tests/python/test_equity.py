"""korvane.equity: shares against a plain enumeration of every deal, the shares' sums, sampling
reproducible by its seed whatever the thread count, korvane-hand's JSON, the progress callback,
stopping by an exception or a signal, the GIL let go while it runs, and the refusals."""
import time

import pytest

import korvane
import plain_enumeration as plain
from conftest import interrupted, longest_pause

# Players, board and dead cards of runs small enough to enumerate plainly: holdings and ranges
# with weights, a flop, turns, a river, dead cards, ties, three players and a player who is
# a single holding on a board that plays.
SMALL = [
    (["AhKh", "QQ:0.5, JTs"], "Qd 9h 2c", ""),
    (["AsKs", "random"], "Kd 7h 2d Qc", "3c"),
    (["AhKh", "QQ:0.5, JTs", "87s, 22:0.25"], "Qd 9h 2c Th", ""),
    (["7c6c", "AA, KK:0.4", "TT-88, A2s-A5s"], "8d 9h 2s", "Ac 2d"),
    (["AdQd", "KhJh", "2c3d", "9s8s"], "Ts Js Qs Ks As", ""),  # the board plays: four ways
]


@pytest.mark.parametrize("players,board,dead", SMALL)
def test_against_a_plain_enumeration(players, board, dead):
    e = korvane.equity(players, board=board, dead=dead, threads=2)
    p = plain.equity(players, korvane.deck_indexes(board), korvane.deck_indexes(dead))
    assert e["exact"] and e["stderr"] == 0.0
    assert e["outcomes"] == p["outcomes"]
    for i, player in enumerate(e["players"]):
        for key in ("win", "tie", "equity"):
            assert player[key] == pytest.approx(p[key][i], rel=1e-12, abs=1e-15), (i, key)


def test_shares_add_up():
    for players, board in ((["AhAs", "KdKc"], ""), (["QQ+, AKs", "22+, AQs+, AKo", "random"],
                                                    "Jh 7c 2d")):
        e = korvane.equity(players, board=board)
        assert sum(p["equity"] for p in e["players"]) == pytest.approx(1, abs=1e-12)
        for p in e["players"]:
            assert 0 <= p["win"] <= p["equity"] <= p["win"] + p["tie"] <= 1
        # Every outcome is won by one player or tied by several.
        assert sum(p["win"] for p in e["players"]) + min(p["tie"] for p in e["players"]) <= 1
    two = korvane.equity(["AhAs", "KdKc"])
    a, b = two["players"]
    assert a["tie"] == b["tie"] and a["win"] + b["win"] + a["tie"] == pytest.approx(1, abs=1e-12)
    assert two["outcomes"] == 1712304  # 48 choose 5 boards for the one deal


def test_keys_and_forms():
    e = korvane.equity(["AhKh", korvane.Range("qq+")], board=["Qd", "9h2c"], dead="3s")
    assert list(e) == ["board", "dead", "exact", "outcomes", "players", "stderr"]
    assert (e["board"], e["dead"]) == (["Qd", "9h", "2c"], ["3s"])
    assert [list(p) for p in e["players"]] == [["range", "win", "tie", "equity"]] * 2
    assert [p["range"] for p in e["players"]] == ["AhKh", "QQ+"]
    assert e == korvane.equity(["KhAh", "QQ+"], board="Qd 9h 2c", dead=["3s"])


def test_sampling_is_reproducible_by_its_seed():
    players = ["AhKh", "QQ:0.5, JTs", "random"]
    exact = korvane.equity(players)
    runs = [korvane.equity(players, samples=200_000, seed=seed, threads=threads)
            for seed, threads in ((7, 1), (7, 4), (7, 0), (8, 4))]
    assert runs[0] == runs[1] == runs[2] != runs[3]
    for run in runs:
        assert not run["exact"] and run["outcomes"] == 200_000 and 0 < run["stderr"] < 0.01
        for s, x in zip(run["players"], exact["players"]):
            assert abs(s["equity"] - x["equity"]) < 5 * run["stderr"]
    forced = korvane.equity(["AhAs", "KdKc"], exact=False, seed=3)
    assert not forced["exact"] and 0 < forced["stderr"] <= 0.0005
    finer = korvane.equity(["AhAs", "KdKc"], exact=False, precision=0.0002, seed=3)
    assert not finer["exact"] and 0 < finer["stderr"] <= 0.0002
    for bad in (dict(samples=0), dict(samples=10**12 + 1), dict(precision=0.0),
                dict(precision=0.5), dict(precision=float("nan")),
                dict(samples=10, precision=0.01)):
        with pytest.raises(ValueError):
            korvane.equity(["AhAs", "KdKc"], **bad)


def test_progress_is_reported():
    calls = []
    korvane.equity(["AhAs", "KdKc"], progress=lambda *args: calls.append(args))
    assert calls and all(len(c) == 3 for c in calls)
    done, total, seconds = calls[-1]
    assert done == total > 0 and seconds >= 0


class Stop(Exception):
    pass


# A run of minutes unless it stops: three random hands, a billion samples.
LONG = {"players": ["random"] * 3, "samples": 10**9}


@pytest.mark.parametrize("threads", [1, 0])
def test_an_exception_in_the_callback_stops_the_run(threads):
    calls = []

    raised = []

    def progress(done, total, seconds):
        calls.append(done)
        if seconds > 0.2:
            raised.append(time.perf_counter())
            raise Stop(done, total)

    with pytest.raises(Stop) as caught:
        korvane.equity(**LONG, threads=threads, progress=progress)
    assert time.perf_counter() - raised[0] < 1.0  # 0.2 s on an idle machine
    done, total = caught.value.args
    assert 0 < done < total
    count = len(calls)
    time.sleep(0.3)
    assert len(calls) == count  # nothing runs on


def test_a_signal_stops_the_run():
    # Ctrl-C raises KeyboardInterrupt from Python's handler of SIGINT; this handler of SIGALRM
    # raises it the same way, from the same check while equity runs.
    stopped = interrupted(lambda: korvane.equity(**LONG), 0.3)
    # From the signal to the end: 0.2 s on an idle machine, more allowed on a busy one.
    assert stopped - 0.3 < 1.0


def test_releases_the_gil():
    # The progress callback takes the GIL for a moment ten times a second.
    longest, duration = longest_pause(
        lambda: korvane.equity(["AsKs", "QQ", "JTs"], samples=2_000_000, threads=1))
    assert longest < duration / 2, (longest, duration)


# Players, board and options of korvane-hand equity: exact before the flop and on a turn with
# dead cards, and a sampled run with its seed.
JSON_CASES = [
    (["AhAs", "KdKc"], {}),
    (["AhKh", "QQ:0.5, JTs", "87s, 22:0.25"], {"board": "Qd 9h 2c Th", "dead": "3c"}),
    (["QQ+, AKs", "22+, AQs+, AKo", "random"], {"samples": 300_000, "seed": 9}),
]


@pytest.mark.parametrize("players,options", JSON_CASES)
def test_same_as_korvane_hand_json(players, options, hand_cli):
    args = ["equity", *players]
    for key, value in options.items():
        args += [f"--{key}", str(value)]
    assert korvane.equity(players, **options) == hand_cli.json(*args)


# Players, options and the message of their refusal.
REFUSED = [
    (["AhKh"], {}, "equity needs 2 to 10 players, not 1"),
    (["random"] * 11, {}, "equity needs 2 to 10 players, not 11"),
    (["AhKh", "QQ"], {"board": "2c"}, "a board has 0, 3, 4 or 5 cards, not 1"),
    (["AhKh", "QQ"], {"board": "2c 3c 4c", "dead": "3c"}, "3c is both a board card and a dead card"),
    (["AhKh", "QQ"], {"dead": "Qc Qd Qs"}, "player 2 has no holding that misses the board and "
                                           "the dead cards"),
    (["AhKh", "AhQh"], {}, "equity: the players' holdings always share a card; there is no deal"),
    (["AhKh", "QQ, AKx"], {}, 'bad range term "AKx"'),
    (["AhKh", "QQ"], {"board": "2c 3c 4x"}, 'unknown card "4x"'),
    (["AhKh", "QQ"], {"exact": True, "samples": 100}, "exact and samples do not go together"),
    (["AhKh", "QQ"], {"samples": 0}, "samples takes 1 to 1000000000000, got 0"),
    (["AhKh", "QQ"], {"threads": -1}, "equity: threads is 0 (one per core) or more, not -1"),
    (["AhKh", "QQ"], {"threads": 257}, "threads takes 0 (one per core) to 256, got 257"),
]


@pytest.mark.parametrize("players,options,message", REFUSED)
def test_refusals(players, options, message):
    with pytest.raises(ValueError) as caught:
        korvane.equity(players, **options)
    assert str(caught.value).startswith(message)
    with pytest.raises(TypeError):
        korvane.equity("AhKh, QQ")  # one string, not a list of ranges


def test_refusals_match_korvane_hand(hand_cli):
    for players, options in ((["AhKh"], {}), (["AhKh", "QQ"], {"board": "2c"}),
                             (["AhKh", "QQ"], {"dead": "Qc Qd Qs"}), (["AhKh", "AhQh"], {})):
        args = ["equity", *players] + [a for k, v in options.items() for a in (f"--{k}", v)]
        with pytest.raises(ValueError) as caught:
            korvane.equity(players, **options)
        assert str(caught.value) == hand_cli.refusal(*args)
