// The parts of the module, each adding its functions and classes to it. Every file that binds
// functions includes this header, so that all of them convert arguments the same way (the
// casters of pybind11/stl.h for strings, lists, variants and optional values).
#ifndef KORVANE_PYTHON_BINDINGS_H_
#define KORVANE_PYTHON_BINDINGS_H_

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>
#include <variant>
#include <vector>

#include "cards.h"
#include "korvane/engine/range.h"

namespace korvane::python {

namespace py = pybind11;

// A range as a caller gives it: its text ("QQ+, AKs"), a korvane.Range, or a holding as a list
// of card strings (["Ah", "Kh"], ["AhKh"]).
using RangeArg = std::variant<Range, std::string, std::vector<std::string>>;

// Returns the range of a RangeArg, parsing text (and throwing EngineError for a bad term or
// card), or the range of the one holding of a list (ValueError unless it holds two cards).
Range rangeOf(const RangeArg& range);

// Returns the holding number of two cards given as Cards ("AhKh", "Ah Kh", ["Ah", "Kh"]).
// Throws EngineError for a bad card, ValueError unless they are two different cards.
int holdingOf(const Cards& cards);

// Adds korvane.Range.
void bindRange(py::module_& m);
// Adds korvane.analyse.
void bindAnalyse(py::module_& m);
// Adds korvane.equity.
void bindEquity(py::module_& m);
// Adds korvane.outs.
void bindOuts(py::module_& m);
// Adds korvane.solve and korvane.SolvedGame (in a build with answers/).
void bindSolve(py::module_& m);

}  // namespace korvane::python

#endif  // KORVANE_PYTHON_BINDINGS_H_
