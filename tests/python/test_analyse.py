"""korvane.analyse: published values, a plain enumeration of the definitions on every street,
the conservation of holdings and runouts, korvane-hand's JSON and --literal lines, and the
refusals."""
import math
import re

import pytest

import korvane
import plain_enumeration as plain
from conftest import random_hands

STANDINGS = ("behind", "tied", "ahead")
KEYS = ["hole", "board", "vs", "opponents", "holdings", "value", "category", "strength", "ppot",
        "npot", "ehs", "ehs2", "ahead", "tied", "behind", "transitions"]


def table(a):
    """The transitions of an analysis as rows of weights, now by the river."""
    return [[a["transitions"][now][end] for end in STANDINGS] for now in STANDINGS]


def test_published_values():
    a = korvane.analyse("8d 7d", "9d 6c 2d")
    assert round(a["strength"], 4) == 0.1152
    assert (a["ahead"], a["tied"]) == (120, 9)
    a = korvane.analyse("Ad Qc", "3h 4c Jh")
    assert a["transitions"]["behind"]["ahead"] == 91981
    assert sum(map(sum, table(a))) == 1070190
    a = korvane.analyse("As 8c", "9d 8h 2s")
    assert (a["ahead"], a["tied"], a["behind"]) == (903, 6, 172)


# Hole cards, board, range and dead cards: every street, pairs, dominated hands, ties, flush
# boards, a board that plays, weights and dead cards.
CASES = [
    ("5c 6c", "7c 8c Ah", "random", ""),
    ("Kc Kd", "2h 7s 9c", "QQ+, AKs, A5s-A2s:0.5", "Qh"),
    ("Ah Qh", "Kh 7h 2c", "random:0.25, AhKd", "2h 3h"),
    ("Ad Qc", "3h 4c Jh 2s", "22+, AJo+, KQs:0.7", ""),
    ("Tc 9c", "Jc Qd 2c 8h", "random", "Ks"),
    ("As Kd", "Qh Jh Th 9h 8h", "AA, KK, 76s", ""),  # the board plays: everyone ties
    ("7d 7s", "7h Kc Kd 2s 3s", "KQ, 77, A2s+:0.3", "Ac"),
]


@pytest.mark.parametrize("hole,board,vs,dead", CASES)
def test_against_a_plain_enumeration(hole, board, vs, dead):
    a = korvane.analyse(hole, board, vs=vs, dead=dead)
    p = plain.analyse(*(korvane.deck_indexes(c) for c in (hole, board)), vs=vs,
                      dead=korvane.deck_indexes(dead))
    assert (a["holdings"], a["value"]) == (p["holdings"], p["value"])
    for key in ("ahead", "tied", "behind", "strength", "ppot", "npot", "ehs", "ehs2"):
        assert a[key] == pytest.approx(p[key], rel=1e-12, abs=1e-15), key
    assert sum(table(a), []) == pytest.approx(p["hp"].ravel().tolist(), rel=1e-12)


def test_holdings_and_runouts_add_up():
    # Against random every holding of the unseen cards counts once, with every runout: 45 * 44
    # / 2 of them from a flop, 44 from a turn, the board itself on the river.
    for cards, runouts in ((5, 990), (6, 44), (7, 1)):
        for hand in random_hands(4, cards, seed=cards).tolist():
            names = [korvane.card_name(i) for i in hand]
            a = korvane.analyse(names[:2], names[2:])
            assert a["holdings"] == a["ahead"] + a["tied"] + a["behind"] == math.comb(52 - cards, 2)
            for now, row in zip(STANDINGS, table(a)):
                assert sum(row) == a[now] * runouts, (names, now)
            assert a["value"] == korvane.evaluate(names)
            assert a["category"] == korvane.category(a["value"])
            if cards == 7:
                assert (a["ppot"], a["npot"], a["ehs"]) == (0, 0, a["strength"])
                assert a["ehs2"] == a["strength"] ** 2


def test_keys_card_forms_and_ranges():
    a = korvane.analyse(["5C", "6c"], ("7c8C", "aH"))
    assert list(a) == KEYS
    assert (a["hole"], a["board"]) == (["5c", "6c"], ["7c", "8c", "Ah"])
    assert (a["vs"], a["opponents"]) == ("random", 1)
    assert a == korvane.analyse("5c 6c", "7c 8c Ah") == korvane.analyse("5c6c", "7c8cAh")
    # A range as text or as a Range, named in its canonical form.
    b = korvane.analyse("5c 6c", "7c 8c Ah", vs="a5s-a2S, QQ+")
    assert b["vs"] == "QQ+, A5s-A2s"
    assert b == korvane.analyse("5c 6c", "7c 8c Ah", vs=korvane.Range("QQ+, A5s-A2s"))


def test_several_opponents():
    one = korvane.analyse("Ah Kd", "Kh 7c 2s 9d", vs="random")
    for n in (2, 9):
        a = korvane.analyse("Ah Kd", "Kh 7c 2s 9d", vs="random", opponents=n)
        assert list(a) == KEYS + ["strength_n", "ehs_n"]
        assert {k: v for k, v in a.items() if k not in ("opponents", "strength_n", "ehs_n")} == \
            {k: v for k, v in one.items() if k != "opponents"}
        hs_n = one["strength"] ** n
        assert a["opponents"] == n and a["strength_n"] == pytest.approx(hs_n, rel=1e-15)
        assert a["ehs_n"] == pytest.approx(hs_n * (1 - one["npot"]) + (1 - hs_n) * one["ppot"])


def literal_lines(text):
    """The values of korvane-hand --literal's library lines, as printed."""
    return dict(re.findall(r"^library (strength|Ppot|Npot|EHS) +(\S+)$", text, re.M))


# The literal library's published values of three flops, to the six decimals it prints.
LITERAL = [
    ("5c 6c", "7c 8c Ah", {"strength": 0.114709, "ppot": 0.772503, "npot": 0.210387,
                           "ehs": 0.774466}),
    ("Kc Kd", "2h 7s 9c", {"strength": 0.960222, "ppot": 0.194228, "npot": 0.138752,
                           "ehs": 0.834716}),
    ("Ac Ad", "Ah As Kc", {"strength": 1.0, "ppot": 0.0, "npot": 2.80324e-05, "ehs": 0.999972}),
]


@pytest.mark.parametrize("hole,board,library", LITERAL)
def test_literal_values(hole, board, library):
    a = korvane.analyse(hole, board, literal=True)
    assert list(a) == KEYS + ["library"]
    assert a == {**korvane.analyse(hole, board), "library": a["library"]}
    for key, value in library.items():
        assert a["library"][key] == pytest.approx(value, rel=1e-5, abs=5e-7), key


@pytest.mark.parametrize("hole,board", [("5c 6c", "7c 8c Ah"), ("Ad Qc", "3h 4c Jh"),
                                        ("Th Jh", "Qh Kh Ah")])
def test_literal_values_as_korvane_hand_prints_them(hole, board, hand_cli):
    lines = literal_lines(hand_cli.output("--literal", *hole.split(), *board.split()))
    library = korvane.analyse(hole, board, literal=True)["library"]
    assert lines == {name: f"{library[key]:f}" for name, key in
                     (("strength", "strength"), ("Ppot", "ppot"), ("Npot", "npot"),
                      ("EHS", "ehs"))}


# Cards, then korvane-hand's options for the same question: every street, ranges, weights,
# dead cards and opponents.
JSON_CASES = [
    ("8d 7d", "9d 6c 2d", {}),
    ("Kc Kd", "2h 7s 9c", {"vs": "QQ+, AKs, A5s-A2s:0.5", "dead": "Qh"}),
    ("Ad Qc", "3h 4c Jh 2s", {"vs": "22+, AJo+, KQs:0.7", "opponents": 3}),
    ("7d 7s", "7h Kc Kd 2s 3s", {"vs": "KQ, 77, A2s+:0.3", "dead": "Ac 4d"}),
    ("As Kd", "Qh Jh Th 9h 8h", {}),
]


@pytest.mark.parametrize("hole,board,options", JSON_CASES)
def test_same_as_korvane_hand_json(hole, board, options, hand_cli):
    args = [*hole.split(), *board.split()]
    for key, value in options.items():
        args += [f"--{key}", str(value)]
    assert korvane.analyse(hole, board, **options) == hand_cli.json(*args)


# Bad cards, with the cards korvane-hand's report gets for the same question.
BAD_CARDS = [("5c 6c", "7c 8c Xx"), ("5c 6c", "7c 8c 5c"), ("5c 5C", "7c 8c Ah"),
             ("AS 6c", "7c 8c as"), ("5c 6c", "7c 8c Ahh")]


@pytest.mark.parametrize("hole,board", BAD_CARDS)
def test_bad_cards_match_korvane_hand(hole, board, hand_cli):
    with pytest.raises(ValueError) as caught:
        korvane.analyse(hole, board)
    assert str(caught.value) == hand_cli.refusal(*hole.split(), *board.split())


CARD_RULE = "(a card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, as in Ah)"

# Arguments of analyse and the message of their refusal.
REFUSED = [
    (("5c 6c", "7c 8c Xx"), {}, f'unknown card "Xx" {CARD_RULE}'),
    (("5c 6c", "7c 8cAhh"), {}, f'unknown card "h" in "8cAhh" {CARD_RULE}'),
    (("5c 6c", "7c 8c 5C"), {}, 'repeated card "5C" (5c is given twice)'),
    (("5c", "7c 8c Ah"), {}, "two hole cards are needed, not 1"),
    (("5c 6c 9d", "7c 8c Ah"), {}, "two hole cards are needed, not 3"),
    (("5c 6c", "7c 8c"), {}, "a board has 3, 4 or 5 cards, not 2"),
    (("5c 6c", "7c 8c Ah 2d 3d 4d"), {}, "a board has 3, 4 or 5 cards, not 6"),
    (("5c 6c", "7c 8c Ah"), {"dead": "2d 8c"}, "8c is both a board card and a dead card"),
    (("5c 6c", "7c 8c Ah"), {"dead": "6c"}, "6c is both a hole card and a dead card"),
    (("5c 6c", "7c 8c Ah"), {"opponents": 0}, "opponents: 1 to 9, not 0"),
    (("5c 6c", "7c 8c Ah"), {"opponents": 10}, "opponents: 1 to 9, not 10"),
    (("5c 6c", "7c 8c Ah"), {"vs": "AKx"}, 'bad range term "AKx"'),
    (("5c 6c", "7c 8c Ah"), {"vs": ""}, "empty range (no term)"),
    (("5c 6c", "7c 8c Ah"), {"vs": "5c6c, 7c8c"},
     'no holding of the range "5c6c, 7c8c" misses our cards, the board and the dead cards'),
    (("5c 6c", "7c 8c Ah 2d"), {"literal": True},
     "literal needs a flop (the literal library analyses two hole cards and three board cards), "
     "got a board of 4 cards"),
    (("5c 6c", "7c 8c Ah"), {"literal": True, "vs": "QQ+"},
     "literal analyses against a random holding with no dead cards (leave out vs and dead)"),
    (("5c 6c", "7c 8c Ah"), {"literal": True, "dead": "2d"},
     "literal analyses against a random holding with no dead cards (leave out vs and dead)"),
]


@pytest.mark.parametrize("args,options,message", REFUSED)
def test_refusals(args, options, message):
    with pytest.raises(ValueError) as caught:
        korvane.analyse(*args, **options)
    assert str(caught.value).startswith(message)
