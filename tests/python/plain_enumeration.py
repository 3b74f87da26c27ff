"""Plain enumerations of the analysis and of equity, written from their definitions: every live
holding (or every deal of one holding per player) with every completion of the board, each hand
valued by korvane.evaluate_many (which test_evaluate_many checks against the plain ranking from
the rules). Nothing here shares code with the engine's counting by classes and symmetries."""
import itertools

import numpy as np

import korvane

BEHIND, TIED, AHEAD = 0, 1, 2


def holding_number(a, b):
    """The number of the holding of deck indexes a and b in Range.weights()."""
    a, b = min(a, b), max(a, b)
    return b * (b - 1) // 2 + a


def live_holdings(range_text, seen):
    """The holdings (a, b, weight) of a range with a positive weight and no card in seen."""
    weights = korvane.Range(range_text).weights()
    return [(a, b, weights[holding_number(a, b)])
            for a, b in itertools.combinations(range(52), 2)
            if weights[holding_number(a, b)] > 0 and a not in seen and b not in seen]


def values(cards, pieces=None):
    """The values of the cards (5 to 7 deck indexes), or of the cards with each row of pieces."""
    if pieces is None:
        return korvane.evaluate_many(np.array([cards]))[0]
    fixed = np.broadcast_to(np.array(cards, dtype=np.int64), (len(pieces), len(cards)))
    return korvane.evaluate_many(np.hstack([fixed, pieces]))


def completions(cards, board):
    """Every completion of the board to five cards from cards, as an array of shape (m, k)."""
    pieces = list(itertools.combinations(cards, 5 - len(board)))  # one empty piece on a river
    return np.array(pieces, dtype=np.int64).reshape(len(pieces), 5 - len(board))


def misses(pieces, cards):
    """For each completion (row of pieces), whether it holds none of cards."""
    return ~np.isin(pieces, list(cards)).any(axis=1)


def standing(ours, theirs):
    """Our standing against their value (lower is better), elementwise."""
    return np.where(ours < theirs, AHEAD, np.where(ours == theirs, TIED, BEHIND))


def fraction(a, b):
    return a / b if b != 0 else 0.0


def analyse(hole, board, vs="random", dead=()):
    """The numbers of korvane.analyse, by the definitions. Cards are lists of deck indexes."""
    seen = set(hole) | set(board) | set(dead)
    live = live_holdings(vs, seen)
    unseen = [c for c in range(52) if c not in seen]
    pieces = completions(unseen, board)
    ours_now = values(hole + board)
    ours_end = values(hole + board, pieces)
    weight_now = np.zeros(3)
    hp = np.zeros((3, 3))
    # For E[HS^2]: per completion, the weight of the holdings we are ahead of, tied with, behind.
    per_piece = np.zeros((len(pieces), 3))
    for a, b, w in live:
        now = standing(ours_now, values([a, b] + board))
        weight_now[now] += w
        fits = misses(pieces, (a, b))
        theirs = values([a, b] + board, pieces[fits])
        ends = standing(ours_end[fits], theirs)
        hp[now] += w * np.bincount(ends, minlength=3)
        per_piece[np.flatnonzero(fits), ends] += w
    behind, tied, ahead = weight_now
    hs = fraction(ahead + tied / 2, ahead + tied + behind)
    row = hp.sum(axis=1)
    ppot = fraction(hp[BEHIND, AHEAD] + hp[BEHIND, TIED] / 2 + hp[TIED, AHEAD] / 2,
                    row[BEHIND] + row[TIED] / 2)
    npot = fraction(hp[AHEAD, BEHIND] + hp[TIED, BEHIND] / 2 + hp[AHEAD, TIED] / 2,
                    row[AHEAD] + row[TIED] / 2)
    if len(board) == 5:
        ppot = npot = 0.0
    hs_end = [fraction(p[AHEAD] + p[TIED] / 2, p.sum()) for p in per_piece]
    return {"holdings": len(live), "value": int(ours_now), "ahead": ahead, "tied": tied,
            "behind": behind, "strength": hs, "ppot": ppot, "npot": npot,
            "ehs": hs * (1 - npot) + (1 - hs) * ppot, "ehs2": float(np.mean(np.square(hs_end))),
            "hp": hp}


def equity(players, board=(), dead=()):
    """win, tie and equity per player and the outcomes, by the definitions: every deal of one
    live holding per player, no two sharing a card, weighted by the product of the weights,
    with every completion of the board."""
    seen = set(board) | set(dead)
    lives = [live_holdings(p, seen) for p in players]
    pieces = completions([c for c in range(52) if c not in seen], list(board))
    n = len(players)
    win, tie, share = np.zeros(n), np.zeros(n), np.zeros(n)
    total, outcomes = 0.0, 0
    for deal in itertools.product(*lives):
        cards = [c for a, b, _ in deal for c in (a, b)]
        if len(set(cards)) != len(cards):
            continue
        weight = np.prod([w for _, _, w in deal])
        fits = pieces[misses(pieces, cards)]
        if len(fits) == 0:
            continue
        hand_values = np.stack([values([a, b] + list(board), fits)
                                for a, b, _ in deal])  # players x completions
        best = hand_values == hand_values.min(axis=0)
        winners = best.sum(axis=0)
        win += weight * (best & (winners == 1)).sum(axis=1)
        tie += weight * (best & (winners > 1)).sum(axis=1)
        share += weight * (best / winners).sum(axis=1)
        total += weight * len(fits)
        outcomes += len(fits)
    return {"win": win / total, "tie": tie / total, "equity": share / total, "outcomes": outcomes}
