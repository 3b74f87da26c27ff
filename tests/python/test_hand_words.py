"""What the module says of a hand beside its value: the version, the best five in the order that
names them, the game's words for it (a royal flush named as such, its category unchanged), the
outs of a hand, and each holding's equity."""
import pathlib
import re

import pytest

import korvane

SOURCE = pathlib.Path(__file__).parents[2]


def test_version_is_the_projects():
    project = re.search(r"project\(korvane VERSION (\d+\.\d+\.\d+)",
                        (SOURCE / "CMakeLists.txt").read_text())
    assert korvane.__version__ == project.group(1)


# Cards, their best five in naming order, and the words, each written from the rules.
HANDS = [
    ("As Ks Qs Js Ts", ["As", "Ks", "Qs", "Js", "Ts"], "a royal flush"),
    ("9h 8h 7h 6h 5h Ah 2c", ["9h", "8h", "7h", "6h", "5h"], "a straight flush, five to nine"),
    # A five-high straight names its ace last.
    ("2c 3d 4h 5s 7c 8d Ah", ["5s", "4h", "3d", "2c", "Ah"], "a straight, ace to five"),
    ("Kc Kd Kh Ad Ac 2s 2h", ["Kc", "Kd", "Kh", "Ac", "Ad"], "a full house, kings full of aces"),
    ("Ac Ad 2h 2s 9c 5d", ["Ac", "Ad", "2h", "2s", "9c"], "two pair, aces and twos"),
    ("9c 9d Ah 4s 2c 7d", ["9c", "9d", "Ah", "7d", "4s"], "a pair of nines"),
    ("Ad Jd 8d 4d 2d Kc", ["Ad", "Jd", "8d", "4d", "2d"], "a flush, ace high"),
    ("Qc 9d 7h 4s 2c", ["Qc", "9d", "7h", "4s", "2c"], "high card queen"),
]


@pytest.mark.parametrize("cards,five,words", HANDS)
def test_best_five_and_words(cards, five, words):
    assert korvane.best_five(cards) == five
    assert korvane.describe(cards) == words
    # The five are the hand's value.
    assert korvane.evaluate(five) == korvane.evaluate(cards)


# A hand, one it beats, and the words: the kicker when both have the same words.
KICKERS = [
    ("9c 9d Ah 4s 2c", "9h 9s Kh 4d 2d", "a pair of nines, ace kicker"),
    ("9c 9d Ah 7s 2c", "9h 9s Ad 4d 3d", "a pair of nines, seven kicker"),
    ("Ac Ad 2h 2s 9c", "Ah As 2c 2d 8c", "two pair, aces and twos, nine kicker"),
    ("9c 9d Ah 4s 2c", "8h 8s Kh 4d 2d", "a pair of nines"),  # other words: no kicker
    ("9c 9d Ah 4s 2c", "9h 9s Ad 4d 2d", "a pair of nines"),  # a tie: nothing beaten
]


@pytest.mark.parametrize("cards,beats,words", KICKERS)
def test_the_kicker_against_a_hand_of_the_same_words(cards, beats, words):
    assert korvane.describe(cards, beats=beats) == words


def test_a_royal_flush_keeps_its_category():
    assert korvane.category(korvane.evaluate("A♥ K♥ Q♥ J♥ 10♥")) == "Straight Flush"
    assert korvane.describe("A♥ K♥ Q♥ J♥ 10♥") == "a royal flush"


@pytest.mark.parametrize("call", [korvane.best_five, korvane.describe])
def test_refusals_as_evaluate(call):
    with pytest.raises(ValueError, match="eval takes 5, 6 or 7 cards, got 4"):
        call("As Ks Qs Js")


def test_outs_counted_by_hand_and_as_korvane_hand(hand_cli):
    # The nut flush draw against a set of queens: eight hearts, not the 2h that fills the set.
    o = korvane.outs(["Ah", "Kh"], "Qh 7h 2c", vs=["Qs", "Qd"])
    assert o["outs"] == ["3h", "4h", "5h", "6h", "8h", "9h", "Th", "Jh"]
    assert o["chance"] == pytest.approx(8 / 45, abs=1e-12)
    assert len(o["cards"]) == 47
    assert o == hand_cli.json("outs", "AhKh", "Qh7h2c", "--vs", "QsQd")
    assert korvane.outs("5c6c", "7d 8s Kh", "KK", dead="9c 9d") == \
        hand_cli.json("outs", "5c6c7d8sKh", "--vs", "KK", "--dead", "9c9d")


def test_outs_refusals():
    with pytest.raises(ValueError, match=r"outs take a flop or a turn \(3 or 4 board cards\), not 5"):
        korvane.outs("AhKh", "Qh 7h 2c 3d 4s")
    with pytest.raises(ValueError, match="Ah is both a hole card and a dead card"):
        korvane.outs("AhKh", "Qh 7h 2c", dead="Ah")


def test_by_holding_weighs_into_the_players_equity(hand_cli):
    e = korvane.equity(["QQ+, AKs:0.5", "AhKh", "JJ, T9s"], board="Kd 7c 2s", exact=True,
                       by_holding=True)
    for player, holdings in zip(e["players"], e["holdings"]):
        assert sum(h["share"] for h in holdings) == pytest.approx(1, abs=1e-12)
        assert sum(h["share"] * h["equity"] for h in holdings) == \
            pytest.approx(player["equity"], abs=1e-12)
    assert [len(h) for h in e["holdings"]] == [12, 1, 10]
    assert e == hand_cli.json("equity", "QQ+, AKs:0.5", "AhKh", "JJ, T9s", "--board", "Kd 7c 2s",
                              "--by-holding", "--exact")
    assert "holdings" not in korvane.equity(["AA", "KK"], board="Kd 7c 2s")
