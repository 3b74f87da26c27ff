#!/usr/bin/env python3
"""Speed of korvane.evaluate_many: random seven-card hands (distinct deck indexes in each row,
from a fixed seed) valued in one call, the median of several calls, per index dtype.

Run after the build (Debian's interpreter, the module of build/python):
    PYTHONPATH=build/python /usr/bin/python3 bench/python_bench.py [--hands N] [--repetitions R]

Each line gives the dtype, the median time of a call, hands per second and a checksum of the
values, which moves only when the values do; then, as a reference measured in the same run, the
median time numpy takes to read the same array once (its largest element), the floor that the
memory sets for that dtype.
"""
import argparse
import statistics
import time

import numpy as np

import korvane


def random_hands(n, cards, seed):
    """Returns n rows of `cards` distinct deck indexes (uint8), drawn uniformly from a seed."""
    rng = np.random.default_rng(seed)
    out = np.empty((0, cards), dtype=np.uint8)
    while len(out) < n:
        draw = rng.integers(0, 52, size=(n, cards), dtype=np.uint8)
        ordered = np.sort(draw, axis=1)
        distinct = np.all(ordered[:, 1:] != ordered[:, :-1], axis=1)
        out = np.concatenate([out, draw[distinct]])
    return np.ascontiguousarray(out[:n])


def median_time(call, repetitions):
    """Returns the median time of repetitions calls, and the last call's result."""
    times = []
    for _ in range(repetitions):
        start = time.perf_counter()
        result = call()
        times.append(time.perf_counter() - start)
    return statistics.median(times), result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--hands", type=int, default=10_000_000)
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--cards", type=int, default=7, choices=(5, 6, 7))
    args = parser.parse_args()

    base = random_hands(args.hands, args.cards, seed=1)
    print(f"{args.hands:,} random {args.cards}-card hands, median of {args.repetitions} calls")
    for dtype in (np.uint8, np.int32, np.int64):
        hands = base.astype(dtype)
        korvane.evaluate_many(hands[:1000])  # the code and the tables in the caches, once
        median, values = median_time(lambda: korvane.evaluate_many(hands), args.repetitions)
        floor, _ = median_time(hands.max, args.repetitions)
        checksum = int(values.sum(dtype=np.int64))
        print(f"{np.dtype(dtype).name:>6}: {median * 1e3:8.1f} ms  "
              f"{args.hands / median / 1e6:7.1f} M hands/s  checksum {checksum}  "
              f"(numpy reads the array in {floor * 1e3:.1f} ms)")


if __name__ == "__main__":
    main()
