// The pieces of korvane-hand's text.
#include "text.h"

#include <string>
#include <string_view>
#include <vector>

#include "korvane/engine/card_set.h"

namespace korvane::cli {

// Builds the small strings from which the reports are put together, each function returning a new
// string and keeping no state. Numbers go through formatted() for rounding and through grouped()
// for their commas, and count() joins the two for weights that may have a fraction. A label of 20
// characters or more is kept whole, with the text directly behind it.
std::string line(std::string_view label, std::string_view text) {
    std::string out(label);
    if (out.size() < 20) out.resize(20, ' ');
    out += text;
    out += '\n';
    return out;
}

std::string cardList(const std::vector<int>& indexes) {
    if (indexes.empty()) return "none";
    std::string out;
    for (const int index : indexes) {
        if (!out.empty()) out += ' ';
        out += card_name(index);
    }
    return out;
}

std::string grouped(long long n) {
    const std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: 1070190 gets one with 6 left
        // and one with 3 left. The test on i keeps 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string count(double weight) {
    const std::string text = formatted("%.2f", weight);  // "535095.50"
    const std::size_t dot = text.find('.');
    // The dot stays in this piece to stop the loop: ".50" becomes ".5", and ".00" becomes ".",
    // which is then cleared.
    std::string decimals = text.substr(dot);
    while (decimals.back() == '0') decimals.pop_back();
    if (decimals == ".") decimals.clear();
    return grouped(std::stoll(text.substr(0, dot))) + decimals;
}

std::string percent(double share) { return formatted("%.2f%%", share * 100); }

std::string shellWord(std::string_view text) {
    if (text.find_first_of(" \t") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

std::string oneLine(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; as
        // unsigned they pass unchanged, so UTF-8 text survives.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            out += c;
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += formatted("\\x%02x", static_cast<unsigned>(u));
        }
    }
    return out;
}

}  // namespace korvane::cli
