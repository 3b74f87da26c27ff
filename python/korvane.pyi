# Type hints of the korvane module (its C++ lives in python/src/).
from typing import Callable, Optional, Sequence, TypedDict, Union

import numpy as np
import numpy.typing as npt

# One string of cards ("As Ks Qs", "AsKsQs") or a list of strings of cards.
Cards = Union[str, Sequence[str]]

class Range:
    def __init__(self, text: Union[str, Sequence[str]]) -> None: ...
    @staticmethod
    def random() -> Range: ...
    @staticmethod
    def from_weights(weights: npt.ArrayLike) -> Range: ...
    @property
    def count(self) -> int: ...
    @property
    def share(self) -> float: ...
    @property
    def total_weight(self) -> float: ...
    def weight(self, holding: Cards) -> float: ...
    def holdings(self) -> list[tuple[str, str, float]]: ...
    def grid(self) -> npt.NDArray[np.float64]: ...
    def weights(self) -> npt.NDArray[np.float64]: ...
    def __len__(self) -> int: ...
    def __eq__(self, other: object) -> bool: ...

# A range as its text ("QQ+, AKs"), a Range, or a holding as a list of card strings (["Ah", "Kh"]).
RangeLike = Union[str, Range, Sequence[str]]

class Standings(TypedDict):
    behind: float
    tied: float
    ahead: float

class Transitions(TypedDict):
    behind: Standings
    tied: Standings
    ahead: Standings

class LibraryValues(TypedDict):
    strength: float
    ppot: float
    npot: float
    ehs: float

class _Analysis(TypedDict):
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
    ehs2: float
    ahead: float
    tied: float
    behind: float
    transitions: Transitions

class Analysis(_Analysis, total=False):
    strength_n: float  # with opponents > 1
    ehs_n: float  # with opponents > 1
    library: LibraryValues  # with literal=True

class PlayerEquity(TypedDict):
    range: str
    win: float
    tie: float
    equity: float

class HoldingEquity(TypedDict):
    holding: str
    weight: float
    share: float
    win: float
    tie: float
    equity: float
    exact: bool
    outcomes: int

class _Equity(TypedDict):
    board: list[str]
    dead: list[str]
    exact: bool
    outcomes: int
    players: list[PlayerEquity]
    stderr: float

class Equity(_Equity, total=False):
    holdings: list[list[HoldingEquity]]  # with by_holding=True

class NextCard(TypedDict):
    card: str
    gain: float
    loss: float
    out: bool

class Outs(TypedDict):
    hole: list[str]
    board: list[str]
    vs: str
    holdings: int
    value: int
    ahead: float
    tied: float
    behind: float
    outs: list[str]
    chance: float
    cards: list[NextCard]

__version__: str

class SolvePlayer(TypedDict):
    weight: float
    equity: float
    ev: float
    holdings: list[str]
    weights: npt.NDArray[np.float64]
    strategy: npt.NDArray[np.float64]  # holdings x actions (no columns unless acting)
    evs: npt.NDArray[np.float64]
    equities: npt.NDArray[np.float64]

SolveNode = TypedDict("SolveNode", {
    "line": str, "kind": str, "player": Optional[str], "street": str, "board": list[str],
    "pot": int, "stacks": list[int], "actions": list[str],
    "frequencies": npt.NDArray[np.float64], "cards": list[str], "oop": SolvePlayer,
    "ip": SolvePlayer})

class RootValues(TypedDict):
    best_response: list[float]
    strategy: list[float]

class SolvedGame:
    @property
    def exploitability(self) -> float: ...
    @property
    def iterations(self) -> int: ...
    @property
    def seconds(self) -> float: ...
    @property
    def memory_bytes(self) -> int: ...
    @property
    def compressed(self) -> bool: ...
    def root_values(self) -> RootValues: ...
    def node(self, line: str = "") -> SolveNode: ...
    def save(self, path: str) -> None: ...
    @staticmethod
    def load(path: str) -> SolvedGame: ...

def evaluate(cards: Cards) -> int: ...
def category(value: int) -> str: ...
def best_five(cards: Cards) -> list[str]: ...
def describe(cards: Cards, beats: Optional[Cards] = None) -> str: ...
def evaluate_many(hands: npt.ArrayLike) -> npt.NDArray[np.int32]: ...
def analyse(hole: Cards, board: Cards, vs: RangeLike = "random", opponents: int = 1,
            dead: Cards = "", literal: bool = False) -> Analysis: ...
def equity(players: Sequence[RangeLike], board: Cards = "", dead: Cards = "",
           exact: Optional[bool] = None, samples: Optional[int] = None,
           precision: Optional[float] = None, seed: int = 1, threads: int = 0,
           progress: Optional[Callable[[int, int, float], object]] = None,
           by_holding: bool = False) -> Equity: ...
def outs(hole: Cards, board: Cards, vs: RangeLike = "random", dead: Cards = "") -> Outs: ...
def deck_indexes(cards: Cards) -> list[int]: ...
def card_name(index: int) -> str: ...
def solve(config: dict[str, object],
          progress: Optional[Callable[[int, float, float], object]] = None) -> SolvedGame: ...
