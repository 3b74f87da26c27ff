# Type hints of the korvane module (its C++ lives in python/src/).
from typing import Sequence, TypedDict, Union

import numpy as np
import numpy.typing as npt

Cards = Union[str, Sequence[str]]

class Standings(TypedDict):
    behind: int
    tied: int
    ahead: int

class Transitions(TypedDict):
    behind: Standings
    tied: Standings
    ahead: Standings

class Analysis(TypedDict):
    hole: list[str]
    board: list[str]
    vs: str
    opponents: int
    holdings: int
    value: int
    category: str
    strength: float
    ppot: float
    npot: float
    ehs: float
    ahead: int
    tied: int
    behind: int
    transitions: Transitions

def evaluate(cards: Cards) -> int: ...
def category(value: int) -> str: ...
def evaluate_many(hands: npt.ArrayLike) -> npt.NDArray[np.int32]: ...
def analyse(hole: Cards, board: Cards) -> Analysis: ...
def deck_indexes(cards: Cards) -> list[int]: ...
def card_name(index: int) -> str: ...
