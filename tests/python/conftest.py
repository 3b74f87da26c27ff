"""Shared pieces of the module's tests: random hands from a fixed seed, and korvane-hand, whose
messages and summary the module must match (its path comes in KORVANE_HAND; the tests that need
it are skipped when the build has no korvane-hand)."""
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
    return HandCli(path)
