"""A plain five-card ranking written from the rules of poker, independent of the library: every
class of five cards (rank multiset, with or without a flush) gets a comparable key, and the
classes sorted from the best down are numbered 1 .. 7462."""
from collections import Counter
from itertools import combinations_with_replacement

CATEGORIES = ("Straight Flush", "Four of a Kind", "Full House", "Flush", "Straight",
              "Three of a Kind", "Two Pair", "One Pair", "High Card")


def straight_high(ranks):
    """The top rank of five distinct ranks 0..12 (2..A) that make a straight, or None; the wheel
    A-2-3-4-5 is a straight to the five."""
    r = sorted(ranks)
    if len(set(r)) != 5:
        return None
    if r[4] - r[0] == 4:
        return r[4]
    if r == [0, 1, 2, 3, 12]:
        return 3
    return None


def key(ranks, flush):
    """A key that orders classes of five cards: higher is better. ranks are 0..12 (2..A)."""
    counts = Counter(ranks)
    # Ranks by count, then by rank, both from the top: the order in which they break ties.
    order = sorted(counts, key=lambda r: (counts[r], r), reverse=True)
    shape = sorted(counts.values(), reverse=True)
    high = straight_high(ranks)
    if flush and high is not None:
        return (8, high)
    if shape == [4, 1]:
        return (7, *order)
    if shape == [3, 2]:
        return (6, *order)
    if flush:
        return (5, *order)
    if high is not None:
        return (4, high)
    if shape == [3, 1, 1]:
        return (3, *order)
    if shape == [2, 2, 1]:
        return (2, *order)
    if shape == [2, 1, 1, 1]:
        return (1, *order)
    return (0, *order)


def _classes():
    keys = set()
    for ranks in combinations_with_replacement(range(13), 5):
        if max(Counter(ranks).values()) > 4:
            continue
        keys.add(key(ranks, False))
        if len(set(ranks)) == 5:
            keys.add(key(ranks, True))
    return {k: i + 1 for i, k in enumerate(sorted(keys, reverse=True))}


VALUES = _classes()


def value5(indexes):
    """The value 1..7462 of five distinct deck indexes (suit * 13 + rank)."""
    ranks = [i % 13 for i in indexes]
    flush = len({i // 13 for i in indexes}) == 1
    return VALUES[key(ranks, flush)]


def category5(indexes):
    """The category name of five distinct deck indexes."""
    ranks = [i % 13 for i in indexes]
    flush = len({i // 13 for i in indexes}) == 1
    return CATEGORIES[8 - key(ranks, flush)[0]]
