// The body of an API request.
#include "fields.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::serve {
namespace {

// Returns a number as JSON writes it, a whole one without decimals ("5", not "5.0").
std::string shortNumber(double x) {
    // REQUIRES: x fits in a 64-bit integer, as the cast is undefined beyond it. number() passes
    // its bounds here, not the client's value.
    nlohmann::json j = x;
    if (x == static_cast<double>(static_cast<std::int64_t>(x))) j = static_cast<std::int64_t>(x);
    return j.dump();
}

}  // namespace

Fields::Fields(std::string_view body, std::string_view endpoint,
               const std::vector<const char*>& keys) {
    try {
        json_ = nlohmann::json::parse(body);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's what() begins with its own tag: "[json.exception.parse_error.101] ".
        std::string reason = e.what();
        if (const std::size_t end = reason.find("] "); end != std::string::npos)
            reason.erase(0, end + 2);
        throw BadRequest("the body is no JSON: " + reason);
    }
    std::string taken;
    for (const char* key : keys) taken += std::string(taken.empty() ? "" : ", ") + key;
    // Checked before the loop because items() also walks an array, giving its indexes as keys: [1]
    // would be refused as an unknown key "0".
    if (!json_.is_object()) throw BadRequest("the body is a JSON object with the keys " + taken);
    for (const auto& item : json_.items()) {
        bool known = false;
        for (const char* key : keys) known = known || item.key() == key;
        if (!known)
            throw BadRequest("unknown key " + nlohmann::json(item.key()).dump() + " (" +
                             std::string(endpoint) + " takes " + taken + ")");
    }
}

// Always throws, so the readers below go on without a return after calling it. The key must be
// present, since its value is quoted: {"seconds": 90} gives "seconds" takes a number from 0 to 60,
// got 90.
void Fields::refuse(const char* key, const std::string& what) const {
    throw BadRequest(std::string("\"") + key + "\" takes " + what + ", got " +
                     json_.at(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string Fields::text(const char* key, const std::string& fallback) const {
    if (!has(key)) return fallback;
    if (!json_.at(key).is_string()) refuse(key, "a string");
    return json_.at(key).get<std::string>();
}

// A missing key and an empty array both give an empty vector, so a caller cannot tell them apart.
// One item that is not a string refuses the whole array.
std::vector<std::string> Fields::texts(const char* key) const {
    std::vector<std::string> out;
    if (!has(key)) return out;
    const nlohmann::json& j = json_.at(key);
    if (!j.is_array()) refuse(key, "an array of strings");
    for (const nlohmann::json& item : j) {
        if (!item.is_string()) refuse(key, "an array of strings");
        out.push_back(item.get<std::string>());
    }
    return out;
}

// An absent flag stays distinct from false: equityAnswer leaves the choice of method to the engine
// only when "exact" is absent. Nothing is converted, so 1 or "true" is refused.
std::optional<bool> Fields::flag(const char* key) const {
    if (!has(key)) return std::nullopt;
    if (!json_.at(key).is_boolean()) refuse(key, "true or false");
    return json_.at(key).get<bool>();
}

std::optional<double> Fields::number(const char* key, double low, double high) const {
    if (!has(key)) return std::nullopt;
    const nlohmann::json& j = json_.at(key);
    const std::string what = "a number from " + shortNumber(low) + " to " + shortNumber(high);
    if (!j.is_number()) refuse(key, what);
    const double x = j.get<double>();
    // Both bounds are allowed. Written as a negation, the test would refuse a NaN too, as every
    // comparison with one is false.
    if (!(x >= low && x <= high)) refuse(key, what);
    return x;
}

std::optional<std::uint64_t> Fields::whole(const char* key, std::uint64_t low,
                                           std::uint64_t high) const {
    if (!has(key)) return std::nullopt;
    const nlohmann::json& j = json_.at(key);
    const std::string what =
        "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    // The type is settled before get(), which would wrap -1 to a huge value and cut 2.5 to 2. The
    // parser holds 5.0, 1e3 and integers too large for 64 bits as floating point, so these are
    // refused as well.
    if (!j.is_number_unsigned() && !(j.is_number_integer() && j.get<std::int64_t>() >= 0))
        refuse(key, what);
    const auto x = j.get<std::uint64_t>();
    if (x < low || x > high) refuse(key, what);
    return x;
}

}  // namespace korvane::serve
