"""korvane.Range: reading and the canonical form, the counts, weights and holdings, the 13 x 13
grid against the holdings, the weights by holding number, korvane-hand range's lines, and the
refusals."""
import re
from itertools import combinations

import numpy as np
import pytest

import korvane
from plain_enumeration import holding_number

RANKS = "AKQJT98765432"  # the grid's rows and columns


def test_counts_and_weights():
    r = korvane.Range("QQ+, AKs, A5s-A2s:0.5")
    # 3 pairs of 6 and AKs at weight 1; A5s, A4s, A3s and A2s (4 each) at weight 0.5.
    assert (r.count, len(r), r.total_weight) == (38, 38, 22 + 16 * 0.5)
    assert r.share == 38 / 1326
    assert (r.weight("AhKh"), r.weight("Ah 5h"), r.weight(["5h", "Ah"]), r.weight("AhKd")) == \
        (1.0, 0.5, 0.5, 0.0)
    random = korvane.Range("random")
    assert (random.count, random.total_weight, random.share) == (1326, 1326, 1.0)
    assert random == korvane.Range.random() == korvane.Range("any")
    # A holding named twice takes the weight of its last term.
    assert korvane.Range("AKs, AhKh:0.25").weight("KhAh") == 0.25
    assert korvane.Range("AhKh:0.25, AKs").weight("KhAh") == 1.0


@pytest.mark.parametrize("text,canonical", [
    ("random", "random"),
    ("any:0.5", "random:0.5"),
    ("aks, tt+", "TT+, AKs"),
    ("55-22, a2s-a5s", "55-22, A5s-A2s"),
    ("KTo-K7o", "KTo-K7o"),
    ("QJs, QJo", "QJ"),
    ("AhKh:0.5", "AhKh:0.5"),
])
def test_canonical_form(text, canonical):
    r = korvane.Range(text)
    assert str(r) == canonical
    assert korvane.Range(str(r)) == r
    assert repr(r) == f"korvane.Range('{canonical}')"


def test_holdings_list_the_weights():
    r = korvane.Range("KK, AQs:0.5, AhKd, 72o:0.25")
    holdings = r.holdings()
    assert len(holdings) == r.count == 6 + 4 + 1 + 12
    assert sum(w for _, _, w in holdings) == r.total_weight
    assert holdings[:5] == [("Ah", "Kd", 1.0), ("Ac", "Qc", 0.5), ("Ad", "Qd", 0.5),
                            ("Ah", "Qh", 0.5), ("As", "Qs", 0.5)]
    assert ("Kc", "Kd", 1.0) in holdings and ("7s", "2h", 0.25) in holdings
    for first, second, weight in holdings:
        assert r.weight([first, second]) == weight
    assert korvane.Range("AhKh").holdings() == [("Ah", "Kh", 1.0)]


def test_grid_cells_hold_the_mean_weight_of_their_holdings():
    r = korvane.Range("AA, KQs, KQo:0.5, 98s:0.25, AhKd, 22:0.5")
    grid = r.grid()
    assert grid.shape == (13, 13) and grid.dtype == np.float64
    # Every cell from its holdings, one by one: the pair on the diagonal, suited above it.
    sums = np.zeros((13, 13))
    sizes = np.zeros((13, 13))
    for a, b in combinations(range(52), 2):
        high, low = sorted((RANKS.index("23456789TJQKA"[c % 13]) for c in (a, b)))
        suited = a // 13 == b // 13
        row, column = (high, low) if suited or high == low else (low, high)
        sums[row, column] += r.weights()[holding_number(a, b)]
        sizes[row, column] += 1
    assert np.array_equal(sizes, np.where(np.eye(13, dtype=bool), 6,
                                          np.where(np.triu(np.ones((13, 13)), 1) > 0, 4, 12)))
    assert np.array_equal(grid, sums / sizes)
    cell = {name: grid[RANKS.index(name[0]), RANKS.index(name[1])] for name in ("AA", "KQ", "22")}
    assert cell == {"AA": 1.0, "KQ": 1.0, "22": 0.5}
    assert grid[2, 1] == 0.5 and grid[5, 6] == 0.25 and grid[1, 0] == 1 / 12  # KQo, 98s, AKo


def test_weights_by_holding_number():
    r = korvane.Range("TT+, AQs:0.75")
    weights = r.weights()
    assert weights.shape == (1326,) and weights.sum() == r.total_weight
    ah, kh = korvane.deck_indexes("Ah Kh")
    weights_kh = korvane.Range("AhKh:0.3").weights()
    assert weights_kh[holding_number(ah, kh)] == 0.3 and weights_kh.sum() == 0.3
    assert korvane.Range.from_weights(weights) == r
    assert korvane.Range.from_weights(weights.tolist()) == r
    assert korvane.Range.from_weights(np.zeros(1326)).count == 0


def test_percentages_are_the_best_classes_against_a_random_hand():
    # AA, KK, QQ and JJ are the best four classes: 24 holdings, the nearest to 2 % of 1326.
    assert korvane.Range("2%") == korvane.Range("top 2%") == korvane.Range("JJ+")
    assert korvane.Range("0.5-2%:0.5") == korvane.Range("KK-JJ:0.5")
    assert korvane.Range("100%") == korvane.Range.random()


CARD_RULE = "(a card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, as in Ah)"


@pytest.mark.parametrize("call,message", [
    (lambda: korvane.Range("AKx"), 'bad range term "AKx"'),
    (lambda: korvane.Range("KA"), 'bad range term "KA" (name the higher rank first, as in AKs)'),
    (lambda: korvane.Range("AKs:1.5"), 'bad range term "AKs:1.5" (a weight is a decimal number'),
    (lambda: korvane.Range("AhAh"), 'bad range term "AhAh" (a holding is two different cards)'),
    (lambda: korvane.Range("0%"), 'bad range term "0%" (a percentage of the holdings is 15%'),
    (lambda: korvane.Range("AKs,,QQ"), 'bad range term "" (an empty term'),
    (lambda: korvane.Range(""), "empty range (no term)"),
    (lambda: korvane.Range("AA").weight("Ah"), "a holding is two cards, got 1"),
    (lambda: korvane.Range("AA").weight("AhKhQh"), "a holding is two cards, got 3"),
    (lambda: korvane.Range("AA").weight("AhAH"), 'repeated card "AH" (Ah is given twice)'),
    (lambda: korvane.Range("AA").weight("Ah1h"), f'unknown card "1h" in "Ah1h" {CARD_RULE}'),
    (lambda: korvane.Range.from_weights(np.zeros(1325)),
     "from_weights takes 1326 weights (one per holding), got shape (1325,)"),
    (lambda: korvane.Range.from_weights(np.full(1326, 1.5)), "weight 1.5 is outside 0..1"),
    (lambda: korvane.Range.from_weights(np.full(1326, np.nan)), "weight nan is outside 0..1"),
])
def test_refusals(call, message):
    with pytest.raises(ValueError) as caught:
        call()
    assert str(caught.value).startswith(message)


@pytest.mark.parametrize("text", ["QQ+, AKs, A5s-A2s:0.5", "random:0.5", "AhKh, 72o"])
def test_same_as_korvane_hand_range(text, hand_cli):
    lines = dict(re.findall(r"^(range|holdings) +(.*)$", hand_cli.output("range", text), re.M))
    r = korvane.Range(text)
    assert lines["range"] == str(r)
    assert lines["holdings"].startswith(f"{r.count:,} of 1,326 ({r.share:.2%})")


def test_bad_terms_match_korvane_hand(hand_cli):
    for text in ("AKx", "KA", "AKs:0", "22-A5s"):
        with pytest.raises(ValueError) as caught:
            korvane.Range(text)
        assert str(caught.value) == hand_cli.refusal("range", text)
