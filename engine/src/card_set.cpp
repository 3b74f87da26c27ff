// Card tokens and card sets as text.
#include "korvane/engine/card_set.h"

#include "korvane/engine/error.h"

namespace korvane {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }

}  // namespace

int card_index(std::string_view token) noexcept {
    if (token.size() != 2) return -1;
    const int rank = letter_rank(token[0]);
    const int suit = letter_suit(token[1]);
    return rank < 0 || suit < 0 ? -1 : deck_index(rank, suit);
}

namespace {
// Returns the blank-free word of text around position at.
std::string_view word_at(std::string_view text, std::size_t at) {
    std::size_t from = at, to = at;
    while (from > 0 && !is_blank(text[from - 1])) --from;
    while (to < text.size() && !is_blank(text[to])) ++to;
    return text.substr(from, to - from);
}
}  // namespace

std::vector<int> parse_cards(std::string_view text) {
    std::vector<int> cards;
    std::uint64_t seen = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (is_blank(text[at])) {
            ++at;
            continue;
        }
        // Two characters, or one before a blank or the end; a piece with a byte outside ASCII is
        // no card and runs to the end of its word, so that its message holds whole characters.
        std::size_t length = at + 1 < text.size() && !is_blank(text[at + 1]) ? 2 : 1;
        if (!is_ascii(text[at]) || (length == 2 && !is_ascii(text[at + 1])))
            while (at + length < text.size() && !is_blank(text[at + length])) ++length;
        const std::string token(text.substr(at, length));
        const std::string_view word = word_at(text, at);
        at += length;
        const int index = card_index(token);
        if (index < 0)
            throw EngineError(
                "unknown card \"" + token + "\"" +
                (word.size() > token.size() ? " in \"" + std::string(word) + "\"" : "") +
                " (a card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, "
                "as in Ah)");
        if (seen >> index & 1)
            throw EngineError("repeated card \"" + token + "\" (" + card_name(index) +
                              " is given twice)");
        seen |= std::uint64_t{1} << index;
        cards.push_back(index);
    }
    return cards;
}

CardSet CardSet::parse(std::string_view text) {
    CardSet s;
    for (const int index : parse_cards(text)) s = s | of(index);
    return s;
}

CardSet CardSet::of_indexes(const std::vector<int>& indexes) {
    CardSet s;
    for (const int index : indexes) {
        if (index < 0 || index >= kDeckCards)
            throw EngineError("card index " + std::to_string(index) + " is outside 0..51");
        if (s.contains(index)) throw EngineError("repeated card " + card_name(index));
        s = s | of(index);
    }
    return s;
}

std::vector<int> CardSet::indexes() const {
    std::vector<int> out;
    for (std::uint64_t m = mask_; m != 0; m &= m - 1) out.push_back(std::countr_zero(m));
    return out;
}

std::string CardSet::to_string() const {
    std::string out;
    for (int rank = 12; rank >= 0; --rank)
        for (int suit = 0; suit < 4; ++suit)
            if (contains(suit * 13 + rank)) {
                if (!out.empty()) out += ' ';
                out += card_name(suit * 13 + rank);
            }
    return out;
}

}  // namespace korvane
