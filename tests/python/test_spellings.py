"""The spellings people type, wherever the module reads cards or a holding: "10" for a ten, the
suit symbols, commas, a holding with a blank or as a list of card strings; and what stays an
error."""
import pytest

import korvane

# Each spelling and the same cards as the library writes them.
CARDS = [
    ("10h 9h", "Th 9h"),
    ("A♠ K♥ Q♦ J♣", "As Kh Qd Jc"),
    ("a♤,k♡", "As Kh"),
    ("Q\u2665\ufe0f 2c", "Qh 2c"),  # the emoji selector after a symbol
    (["10s", "J♠"], "Ts Js"),
    ("Kd,7c,2s", "Kd 7c 2s"),
]


@pytest.mark.parametrize("spelling,cards", CARDS)
def test_cards_read_the_same(spelling, cards):
    assert korvane.deck_indexes(spelling) == korvane.deck_indexes(cards)


def test_a_hand_read_the_same():
    assert korvane.evaluate("A♠ K♠ Q♠ J♠ 10♠") == korvane.evaluate("As Ks Qs Js Ts") == 1


# The one holding AhKh, spelled as text or as a list of card strings.
HOLDING = ["Ah Kh", "ah kh", "KhAh", "A♥K♥", ["Ah", "Kh"], ["AhKh"], ("kh", "ah")]


@pytest.mark.parametrize("holding", HOLDING)
def test_a_holding_read_the_same(holding):
    assert korvane.Range(holding) == korvane.Range("AhKh")
    assert korvane.Range("AKs").weight(holding) == 1.0
    e = korvane.equity([holding, ["Qs", "Qd"]], board=["Kd", "7c", "2s"], exact=True)
    assert e == korvane.equity(["AhKh", "QsQd"], board="Kd 7c 2s", exact=True)
    a = korvane.analyse(["As", "Ad"], "Kd,7c,2s", vs=holding)
    assert a == korvane.analyse("AsAd", "Kd 7c 2s", vs="AhKh")


@pytest.mark.parametrize("holding,message", [
    (["Ah"], "a holding is two cards, got 1"),
    (["Ah", "Kh", "Qh"], "a holding is two cards, got 3"),
    (["Ah", "ah"], 'repeated card "ah" (Ah is given twice)'),
    (["Ah", "Kx"], 'unknown card "Kx" (a card is a rank 2-9, T, J, Q, K or A and a suit c, d, h '
                   'or s, as in Ah)'),
])
def test_a_holding_that_is_not_one(holding, message):
    for call in (lambda: korvane.Range(holding),
                 lambda: korvane.equity([holding, "QQ"]),
                 lambda: korvane.analyse("AsAd", "Kd 7c 2s", vs=holding)):
        with pytest.raises(ValueError) as caught:
            call()
        assert str(caught.value) == message
