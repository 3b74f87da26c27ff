"""Shared pieces of the module's tests: random hands from a fixed seed, and korvane-hand, whose
messages, JSON and texts the module must match (its path comes in KORVANE_HAND; the tests that
need it are skipped when the build has no korvane-hand, or one without the engine's commands)."""
import json
import os
import subprocess

import numpy as np
import pytest


def random_hands(n, cards, seed):
    """n rows of `cards` distinct deck indexes (int64), uniformly drawn from a fixed seed."""
    rng = np.random.default_rng(seed)
    return np.argsort(rng.random((n, 52)), axis=1)[:, :cards]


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
