"""korvane.evaluate, korvane.category and the card helpers: values against a plain ranking from
the rules, and refusals with korvane-hand's messages."""
import itertools

import numpy as np
import pytest

import korvane
import plain_ranks
from conftest import random_hands

# The best and the worst hand of every category, with its value: the categories hold 10, 156,
# 156, 1277, 10, 858, 858, 2860 and 1277 classes of hands, best first.
LIMITS = [
    ("As Ks Qs Js Ts", 1, "Straight Flush"), ("5h 4h 3h 2h Ah", 10, "Straight Flush"),
    ("Ac Ad Ah As Kc", 11, "Four of a Kind"), ("2c 2d 2h 2s 3c", 166, "Four of a Kind"),
    ("Ac Ad Ah Kc Kd", 167, "Full House"), ("2c 2d 2h 3c 3d", 322, "Full House"),
    ("Ah Kh Qh Jh 9h", 323, "Flush"), ("7c 5c 4c 3c 2c", 1599, "Flush"),
    ("Ac Kd Qh Js Tc", 1600, "Straight"), ("5c 4d 3h 2s Ac", 1609, "Straight"),
    ("Ac Ad Ah Kc Qd", 1610, "Three of a Kind"), ("2c 2d 2h 4c 3d", 2467, "Three of a Kind"),
    ("Ac Ad Kc Kd Qh", 2468, "Two Pair"), ("3c 3d 2c 2d 4h", 3325, "Two Pair"),
    ("Ac Ad Kc Qd Jh", 3326, "One Pair"), ("2c 2d 5h 4c 3d", 6185, "One Pair"),
    ("Ac Kd Qh Jc 9d", 6186, "High Card"), ("7c 5d 4h 3s 2c", 7462, "High Card"),
]


@pytest.mark.parametrize("cards,value,name", LIMITS)
def test_category_limits(cards, value, name):
    assert korvane.evaluate(cards) == value
    assert korvane.category(value) == name
    assert plain_ranks.value5(korvane.deck_indexes(cards)) == value  # the reference agrees


def test_best_five_of_six_and_seven_against_the_plain_ranking():
    for cards in (6, 7):
        for hand in random_hands(300, cards, seed=cards).tolist():
            best = min(plain_ranks.value5(five) for five in itertools.combinations(hand, 5))
            names = [korvane.card_name(i) for i in hand]
            assert korvane.evaluate(names) == best, names
            assert korvane.evaluate(" ".join(names)) == best, names


def test_card_text_forms():
    # Spaces or tabs between cards, or none, either case, a list or a tuple of strings that each
    # hold one card or more.
    assert korvane.evaluate("  as\tKS qs Js  tS ") == 1
    assert korvane.evaluate("AsKsQsJsTs2c3d") == 1
    assert korvane.evaluate(["As", "Ks", "Qs", "Js", "Ts", "2c", "3d"]) == 1
    assert korvane.evaluate(["AsKs", "QsJs Ts"]) == 1
    assert korvane.evaluate(("7c", "5d", "4h", "3s", "2c")) == 7462


def test_category_names_every_value():
    names = [korvane.category(v) for v in range(1, 7463)]
    # Each category is a run of values in the order of the categories.
    runs = [name for name, _ in itertools.groupby(names)]
    assert runs == list(plain_ranks.CATEGORIES)
    for value in (0, -1, 7463):
        with pytest.raises(ValueError, match=str(value)):
            korvane.category(value)


def test_deck_indexes_and_card_names():
    assert korvane.deck_indexes("2c Ac 2d Kh As") == [0, 12, 13, 37, 51]
    names = [korvane.card_name(i) for i in range(52)]
    assert len(set(names)) == 52
    assert korvane.deck_indexes(names) == list(range(52))
    for index in (-1, 52):
        with pytest.raises(ValueError, match=str(index)):
            korvane.card_name(index)


# Bad input, with the arguments korvane-hand eval gets for the same cards.
REFUSED = [
    "As Ks Qs Js 1s",        # no such rank
    "As Ks Qs Js Tx",        # no such suit
    "As Ks Qs Js Tss",       # a word of cards read two characters at a time: "Ts", then "s"
    "As Ks Qs Js 100s",      # a ten (10) and a zero where the suit goes
    "As Ks Qs Js As",        # a repeat
    "As Ks Qs Js as 2c",     # a repeat in the other case
    "AsKsQsJsAs",            # a repeat within a word
    "As Ks Qs Js",           # too few
    "As Ks Qs Js Ts 9s 8s 7s",  # too many
]


@pytest.mark.parametrize("cards", REFUSED)
def test_refusals_match_korvane_hand(cards, hand_cli):
    with pytest.raises(ValueError) as caught:
        korvane.evaluate(cards)
    assert str(caught.value) == hand_cli.refusal("eval", *cards.split())


CARD_RULE = "(a card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, as in Ah)"


@pytest.mark.parametrize("cards,message", [
    ("As Ks Qs Js 1s", f'unknown card "1s" {CARD_RULE}'),
    ("As Ks Qs Js Tss", f'unknown card "s" in "Tss" {CARD_RULE}'),
    ("As Ks Qs Js 100h", f'unknown card "100" in "100h" {CARD_RULE}'),
    ("AsKsQsJsT", f'unknown card "T" in "AsKsQsJsT" {CARD_RULE}'),
    ("As Ks Qs Js as", 'repeated card "as" (As is given twice)'),
    (["As", "Ks", "Qs", "Js", "Ah", "AH"], 'repeated card "AH" (Ah is given twice)'),
    (["As", "Ks", "Qs", "Js", ""], "eval takes 5, 6 or 7 cards, got 4"),
    ([], "eval takes 5, 6 or 7 cards, got 0"),
    ("As Ks Qs Js Ts 9s 8s 7s", "eval takes 5, 6 or 7 cards, got 8"),
])
def test_refusals(cards, message):
    with pytest.raises(ValueError) as caught:
        korvane.evaluate(cards)
    assert str(caught.value) == message


def test_cards_of_another_type():
    for cards in (5, None, [5, 6, 7, 8, 9]):
        with pytest.raises(TypeError):
            korvane.evaluate(cards)
