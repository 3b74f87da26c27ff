// The one error type of the engine: bad input (cards, ranges, options), reported with a message
// for the user that names the bad token, term or argument.
#ifndef KORVANE_ENGINE_ERROR_H_
#define KORVANE_ENGINE_ERROR_H_

#include <stdexcept>

namespace korvane {

// Thrown by every engine operation that is given bad input, before any table is read; what()
// is one line of text for the user ("unknown card \"Xx\" (...)", "bad range term \"AKx\" ...").
// It derives from std::invalid_argument, so that callers (and the Python module, which maps that
// type to ValueError) need name nothing else. Broken preconditions of the inner functions, which
// no user input reaches, are asserts instead.
class EngineError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace korvane

#endif  // KORVANE_ENGINE_ERROR_H_
