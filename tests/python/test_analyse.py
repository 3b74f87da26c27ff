"""korvane.analyse: published counts, the conservation of holdings and runouts, and the same
numbers as korvane-hand's summary."""
import re

import pytest

import korvane
from conftest import random_hands

RUNOUTS = 990  # turn and river cards for each holding: 45 * 44 / 2


def test_published_counts():
    a = korvane.analyse("As 8c", "9d 8h 2s")
    assert (a["ahead"], a["tied"], a["behind"]) == (903, 6, 172)
    a = korvane.analyse("8d 7d", "9d 6c 2d")
    assert (a["ahead"], a["tied"]) == (120, 9)
    a = korvane.analyse("Ad Qc", "3h 4c Jh")
    assert a["transitions"]["behind"]["ahead"] == 91981
    assert sum(sum(row.values()) for row in a["transitions"].values()) == 1070190


def test_holdings_and_runouts_add_up():
    for hand in random_hands(20, 5, seed=8).tolist():
        names = [korvane.card_name(i) for i in hand]
        a = korvane.analyse(names[:2], names[2:])
        assert a["holdings"] == a["ahead"] + a["tied"] + a["behind"] == 1081
        for now in ("behind", "tied", "ahead"):
            assert sum(a["transitions"][now].values()) == a[now] * RUNOUTS, (names, now)
        assert a["value"] == korvane.evaluate(names)
        assert a["category"] == korvane.category(a["value"])
        assert 0 <= a["strength"] <= 1 and 0 <= a["ppot"] <= 1 and 0 <= a["npot"] <= 1


def test_keys_and_card_forms():
    a = korvane.analyse(["5C", "6c"], ("7c", "8C", "aH"))
    assert list(a) == ["hole", "board", "vs", "opponents", "holdings", "value", "category",
                       "strength", "ppot", "npot", "ehs", "ahead", "tied", "behind",
                       "transitions"]
    assert (a["hole"], a["board"]) == (["5c", "6c"], ["7c", "8c", "Ah"])
    assert (a["vs"], a["opponents"]) == ("random", 1)
    assert a == korvane.analyse("5c 6c", "7c 8c Ah")


def summary_numbers(text):
    """The numbers of korvane-hand's summary lines, by label."""
    lines = dict(re.findall(r"^(hand value|hand strength|positive potential|negative potential|"
                            r"effective strength) +(.*)$", text, re.M))
    rows = {m[0]: [int(m[1]), int(m[2]), int(m[3])] for m in re.findall(
        r"^(behind|tied|ahead) +(\d+) +\S+ +(\d+) +\S+ +(\d+) ", text, re.M)}
    return lines, rows


@pytest.mark.parametrize("cards", ["5c 6c 7c 8c Ah", "Kc Kd 2h 7s 9c", "Ad Qc 3h 4c Jh",
                                   "2c 7d As Ks Qs", "Th Jh Qh Kh Ah"])
def test_same_numbers_as_korvane_hand(cards, hand_cli):
    result = hand_cli.run("--quiet", *cards.split())
    assert result.returncode == 0, result.stderr
    lines, rows = summary_numbers(result.stdout)
    tokens = cards.split()
    a = korvane.analyse(tokens[:2], tokens[2:])
    assert lines["hand value"] == f"{a['value']} {a['category']}"
    assert lines["hand strength"] == (f"{a['strength']:f} (ahead {a['ahead']}, tied {a['tied']}, "
                                      f"behind {a['behind']} of {a['holdings']} holdings)")
    assert lines["positive potential"] == f"{a['ppot']:f}"
    assert lines["negative potential"] == f"{a['npot']:f}"
    assert lines["effective strength"] == f"{a['ehs']:f}"
    for now in ("behind", "tied", "ahead"):
        assert rows[now] == [a["transitions"][now][end] for end in ("behind", "tied", "ahead")]


@pytest.mark.parametrize("hole,board", [("5c 6c", "7c 8c Xx"), ("5c 6c", "7c 8c 5c"),
                                        ("5c 5C", "7c 8c Ah"), ("AS 6c", "7c 8c as")])
def test_bad_cards_match_korvane_hand(hole, board, hand_cli):
    with pytest.raises(ValueError) as caught:
        korvane.analyse(hole, board)
    assert str(caught.value) == hand_cli.refusal(*hole.split(), *board.split())


@pytest.mark.parametrize("hole,board,count", [("5c", "7c 8c Ah", "got 1"),
                                              ("5c 6c 9d", "7c 8c", "got 3"),
                                              ("5c 6c", "7c 8c", "got 2"),
                                              ("5c 6c", "7c 8c Ah 2d 3d 4d", "got 6")])
def test_wrong_counts(hole, board, count):
    with pytest.raises(ValueError, match=count):
        korvane.analyse(hole, board)
