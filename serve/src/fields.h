// The body of an API request: one JSON object whose keys are the long names of korvane-hand's
// options (without the dashes), each read with its type and range checked.
#ifndef KORVANE_SERVE_FIELDS_H_
#define KORVANE_SERVE_FIELDS_H_

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::serve {

// A request that cannot be answered as it is: its message goes back with status 400.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Fields {
public:
    // Reads body as a JSON object of the endpoint that takes these keys. Throws BadRequest for
    // text that is no JSON (with the parser's reason), for anything but an object, and for a
    // key the endpoint does not take (naming the keys it takes).
    Fields(std::string_view body, std::string_view endpoint, const std::vector<const char*>& keys);

    bool has(const char* key) const { return json_.contains(key); }
    // Returns the whole object.
    const nlohmann::json& object() const { return json_; }
    // Returns the string at key, or fallback without one. Throws BadRequest for another type.
    std::string text(const char* key, const std::string& fallback = "") const;
    // Returns the array of strings at key (empty without one). Throws BadRequest otherwise.
    std::vector<std::string> texts(const char* key) const;
    // Returns the boolean at key, if there is one. Throws BadRequest for another type.
    std::optional<bool> flag(const char* key) const;
    // Returns the number at key, if there is one. Throws BadRequest for another type or a
    // number outside [low, high].
    std::optional<double> number(const char* key, double low, double high) const;
    // Returns the whole number at key, if there is one. Throws BadRequest for another type or a
    // number outside [low, high].
    std::optional<std::uint64_t> whole(const char* key, std::uint64_t low,
                                       std::uint64_t high) const;

private:
    // Throws BadRequest saying that key takes what.
    [[noreturn]] void refuse(const char* key, const std::string& what) const;

    nlohmann::json json_;
};

}  // namespace korvane::serve

#endif  // KORVANE_SERVE_FIELDS_H_
