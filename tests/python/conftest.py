"""Shared pieces of the module's tests: random hands from a fixed seed, and korvane-hand, whose
messages, JSON and texts the module must match (its path comes in KORVANE_HAND; the tests that
need it are skipped when the build has no korvane-hand, or one without the engine's commands)."""
import json
import os
import signal
import subprocess
import threading
import time

import numpy as np
import pytest


def random_hands(n, cards, seed):
    """n rows of `cards` distinct deck indexes (int64), uniformly drawn from a fixed seed."""
    rng = np.random.default_rng(seed)
    return np.argsort(rng.random((n, 52)), axis=1)[:, :cards]


def interrupted(call, after):
    """Runs call() with a handler of SIGALRM that raises KeyboardInterrupt as Python's handler of
    SIGINT does on Ctrl-C, the alarm set `after` seconds on; the call must end in that exception.
    Returns the seconds from the start to its end."""
    def interrupt(signum, frame):
        raise KeyboardInterrupt

    previous = signal.signal(signal.SIGALRM, interrupt)
    try:
        start = time.perf_counter()
        signal.setitimer(signal.ITIMER_REAL, after)
        with pytest.raises(KeyboardInterrupt):
            call()
        return time.perf_counter() - start
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)


def longest_pause(call):
    """Runs call() while another thread notes the time in a loop; returns the longest gap between
    its notes during the call, and the call's duration. While the call holds the GIL the other
    thread stops, and the gap is nearly the whole call; while it has let go, the notes go on."""
    stamps = []
    done = threading.Event()

    def tick():
        while not done.is_set():
            stamps.append(time.perf_counter())

    ticker = threading.Thread(target=tick)
    ticker.start()
    try:
        while not stamps:
            pass
        start = time.perf_counter()
        call()
        end = time.perf_counter()
    finally:
        done.set()
        ticker.join()
    inside = [start] + [s for s in stamps if start < s < end] + [end]
    return max(b - a for a, b in zip(inside, inside[1:])), end - start


class HandCli:
    def __init__(self, path):
        self.path = path

    def run(self, *args):
        return subprocess.run([self.path, *args], capture_output=True, text=True, check=False)

    def output(self, *args):
        """What korvane-hand prints on standard output for a run that must succeed."""
        result = self.run(*args)
        assert result.returncode == 0 and result.stderr == "", result
        return result.stdout

    def json(self, *args):
        """The object korvane-hand --json prints."""
        return json.loads(self.output(*args, "--json"))

    def refusal(self, *args):
        """The one line korvane-hand prints for bad input, without its program prefix."""
        result = self.run(*args)
        assert result.returncode == 2 and result.stdout == "", result
        line = result.stderr
        assert line.startswith("korvane-hand: ") and line.endswith("\n"), line
        return line[len("korvane-hand: "):-1]


@pytest.fixture(scope="session")
def hand_cli():
    path = os.environ.get("KORVANE_HAND")
    if not path:
        pytest.skip("no korvane-hand in this build (KORVANE_HAND is not set)")
    cli = HandCli(path)
    # A korvane-hand from before the engine reads "range" as a card.
    if 'unknown card "range"' in cli.run("range", "AA").stderr:
        pytest.skip("this build's korvane-hand has no range, equity or --json yet")
    return cli
