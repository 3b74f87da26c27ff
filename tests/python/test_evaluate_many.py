"""korvane.evaluate_many: values against one-by-one evaluation and a plain ranking, every
five-card hand, index dtypes and memory layouts, and the refusal naming the first bad row."""
import itertools
import time
from collections import Counter

import numpy as np
import pytest

import korvane
import plain_ranks
from conftest import interrupted, longest_pause, random_hands

FIVES_OF_SEVEN = np.array(list(itertools.combinations(range(7), 5)))  # 21 x 5
FIVES_OF_SIX = np.array(list(itertools.combinations(range(6), 5)))    # 6 x 5


def test_every_five_card_hand():
    hands = np.fromiter(itertools.chain.from_iterable(itertools.combinations(range(52), 5)),
                        dtype=np.uint8, count=2598960 * 5).reshape(-1, 5)
    values = korvane.evaluate_many(hands)
    assert values.shape == (2598960,) and values.dtype == np.int32
    assert np.array_equal(np.unique(values), np.arange(1, 7463))
    # The number of hands of each category, best first.
    per_category = Counter(korvane.category(v) for v in np.unique(values).tolist())
    hands_per_value = np.bincount(values, minlength=7463)
    counts = {}
    for value in range(1, 7463):
        name = korvane.category(value)
        counts[name] = counts.get(name, 0) + int(hands_per_value[value])
    assert [counts[n] for n in plain_ranks.CATEGORIES] == [
        40, 624, 3744, 5108, 10200, 54912, 123552, 1098240, 1302540]
    assert [per_category[n] for n in plain_ranks.CATEGORIES] == [
        10, 156, 156, 1277, 10, 858, 858, 2860, 1277]
    # A sample against the plain ranking from the rules.
    rng = np.random.default_rng(5)
    for row in rng.choice(len(hands), size=20000, replace=False).tolist():
        assert values[row] == plain_ranks.value5(hands[row].tolist()), hands[row]


@pytest.mark.parametrize("cards,fives", [(7, FIVES_OF_SEVEN), (6, FIVES_OF_SIX)])
def test_best_of_the_fives(cards, fives):
    hands = random_hands(100000, cards, seed=cards)
    values = korvane.evaluate_many(hands)
    # The best of the five-card values of every choice of five, through the five-card path.
    five_values = korvane.evaluate_many(hands[:, fives].reshape(-1, 5))
    assert np.array_equal(values, five_values.reshape(len(hands), -1).min(axis=1))
    for row in range(0, len(hands), 97):
        assert values[row] == korvane.evaluate([korvane.card_name(i) for i in hands[row]])


def test_dtypes_and_layouts():
    base = random_hands(5000, 7, seed=11)
    expected = korvane.evaluate_many(base)
    for dtype in (np.int8, np.uint8, np.int16, np.uint16, np.int32, np.uint32, np.int64,
                  np.uint64, ">i4", "<u2", ">u8"):
        assert np.array_equal(korvane.evaluate_many(base.astype(dtype)), expected), dtype
    wide = np.zeros((2 * len(base), 9), dtype=np.int16)
    wide[::2, 1:8] = base
    views = [
        np.asfortranarray(base),          # column-major
        wide[::2, 1:8],                   # rows and columns apart
        base[:, ::-1],                    # columns reversed (a negative stride)
        np.ascontiguousarray(base.T).T,   # a transposed array
    ]
    for view in views:
        assert not view.flags.c_contiguous
        assert np.array_equal(korvane.evaluate_many(view), expected)
    assert np.array_equal(korvane.evaluate_many(base[::-1]), expected[::-1])
    assert np.array_equal(korvane.evaluate_many(base.tolist()), expected)  # nested lists
    assert korvane.evaluate_many(np.empty((0, 7), dtype=np.uint8)).shape == (0,)


# A row that is no hand, where it sits, and what the message names.
BAD_ROWS = [
    ([0, 1, 2, 3, 52, 5, 6], np.int64, "row 700, column 4: 52 is no deck index"),
    ([0, 1, 2, 3, 4, 5, -1], np.int8, "row 700, column 6: -1 is no deck index"),
    ([255, 1, 2, 3, 4, 5, 6], np.uint8, "row 700, column 0: 255 is no deck index"),
    ([2**63, 1, 2, 3, 4, 5, 6], np.uint64, f"row 700, column 0: {2**63} is no deck index"),
    ([0, 1, 2, 3, 4, 5, 64], np.int32, "row 700, column 6: 64 is no deck index"),
    ([9, 1, 2, 3, 4, 5, 9], np.int16, "row 700, column 6: deck index 9 (Jc) is also in column 0"),
]


@pytest.mark.parametrize("row,dtype,message", BAD_ROWS)
def test_first_bad_row_is_named(row, dtype, message):
    hands = random_hands(1000, 7, seed=3).astype(dtype)
    hands[700] = row
    hands[900] = [0, 0, 0, 0, 0, 0, 0]  # a later bad row is not the one named
    with pytest.raises(ValueError) as caught:
        korvane.evaluate_many(hands)
    assert str(caught.value).startswith(message)


def test_bad_row_in_a_strided_view_is_named_by_its_view_row():
    hands = random_hands(2000, 7, seed=4)
    hands[1001] = [5, 5, 1, 2, 3, 4, 6]
    with pytest.raises(ValueError, match=r"^row 500, column 1: deck index 5 \(7c\)"):
        korvane.evaluate_many(hands[1::2])
    assert len(korvane.evaluate_many(hands[::2])) == 1000  # the other rows are hands
    # A bad row past the first block of rows is named by its number in the whole array.
    many = np.tile(np.array([[0, 13, 26, 39, 1, 14, 27]], dtype=np.int8), (1_500_000, 1))
    many[1_234_567, 2] = 99
    with pytest.raises(ValueError, match=r"^row 1234567, column 2: 99 is no deck index"):
        korvane.evaluate_many(many)


@pytest.mark.parametrize("hands,fault", [
    (np.zeros((3, 7), dtype=np.float64), "dtype float64"),
    (np.zeros((3, 7), dtype=bool), "dtype bool"),
    (np.array([["As"] * 7]), "dtype <U2"),
    (np.zeros((3, 4), dtype=np.uint8), "shape (3, 4)"),
    (np.zeros((3, 8), dtype=np.uint8), "shape (3, 8)"),
    (np.arange(7), "shape (7,)"),
    (np.zeros((2, 3, 7), dtype=np.uint8), "shape (2, 3, 7)"),
])
def test_dtype_and_shape_refusals(hands, fault):
    with pytest.raises(ValueError) as caught:
        korvane.evaluate_many(hands)
    assert str(caught.value).endswith(fault)


def test_releases_the_gil():
    hands = np.tile(random_hands(100000, 7, seed=6).astype(np.uint8), (50, 1))  # some 50 ms
    longest, duration = longest_pause(lambda: korvane.evaluate_many(hands))
    assert longest < duration / 2, (longest, duration)


def test_a_signal_stops_a_long_array():
    # Ctrl-C's KeyboardInterrupt, raised here by a handler of SIGALRM the same way, is heard
    # between blocks of rows: 30 million rows (a view of one row), stopped at 0.02 s, end in a
    # small part of their whole time.
    hands = np.broadcast_to(np.array([0, 13, 26, 39, 1, 14, 27], dtype=np.int8), (30_000_000, 7))
    start = time.perf_counter()
    korvane.evaluate_many(hands)
    whole = time.perf_counter() - start

    stopped = interrupted(lambda: korvane.evaluate_many(hands), 0.02)
    assert stopped < whole / 2, whole
