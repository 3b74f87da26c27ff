// Card tokens and card sets as text.
#include "korvane/engine/card_set.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "korvane/engine/error.h"

namespace korvane {
namespace {

// The suit symbols in UTF-8 by suit c d h s: black, then white.
constexpr std::string_view kSuitSymbols[4][2] = {
    {"\u2663", "\u2667"}, {"\u2666", "\u2662"}, {"\u2665", "\u2661"}, {"\u2660", "\u2664"}};
// The selector of the emoji style, which may follow a symbol.
constexpr std::string_view kEmojiStyle = "\uFE0F";

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_separator(char c) { return is_blank(c) || c == ','; }
bool is_ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Returns the suit of the symbol that text begins with and, in *length, its bytes (with the
// selector that follows it); -1 when it begins with no suit symbol.
int leading_symbol(std::string_view text, std::size_t* length) {
    for (int suit = 0; suit < 4; ++suit)
        for (const std::string_view symbol : kSuitSymbols[suit])
            if (text.starts_with(symbol)) {
                *length = symbol.size();
                if (text.substr(*length).starts_with(kEmojiStyle)) *length += kEmojiStyle.size();
                return suit;
            }
    return -1;
}

// A piece of card text: its bytes, and the card it names or -1.
struct Piece {
    std::size_t length;
    int index;
};

// Returns the length of the word of text that begins at its start: up to a separator.
std::size_t word_length(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && !is_separator(text[n])) ++n;
    return n;
}

// Returns the piece that text begins with (REQUIRES: no separator at its start): a rank and a
// suit; one character before a separator or the end; the whole word when a character outside
// ASCII is neither "10" nor a suit symbol in the suit's place.
Piece next_piece(std::string_view text) {
    std::size_t length = 0;
    int rank = leading_rank(text, &length);
    if (rank < 0) {
        if (!is_ascii(text[0])) return {word_length(text), -1};
        length = 1;
    }
    if (length == text.size() || is_separator(text[length])) return {length, -1};
    std::size_t suit_length = 1;
    int suit = letter_suit(text[length]);
    if (!is_ascii(text[length])) {
        suit = leading_symbol(text.substr(length), &suit_length);
        if (suit < 0) return {word_length(text), -1};
    }
    return {length + suit_length, rank >= 0 && suit >= 0 ? deck_index(rank, suit) : -1};
}

// Calls card(index, piece) for every piece of text that is a card, in order, until the first
// that is no card, for which it returns that piece and its word (the text between blanks
// around it); returns nothing when every piece is a card.
template <typename Card>
std::optional<std::pair<std::string_view, std::string_view>> scan(std::string_view text,
                                                                  Card&& card) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (is_separator(text[at])) {
            ++at;
            continue;
        }
        const Piece piece = next_piece(text.substr(at));
        const std::string_view token = text.substr(at, piece.length);
        if (piece.index < 0) {
            std::size_t from = at, to = at;
            while (from > 0 && !is_blank(text[from - 1])) --from;
            while (to < text.size() && !is_blank(text[to])) ++to;
            return std::pair(token, text.substr(from, to - from));
        }
        card(piece.index, token);
        at += piece.length;
    }
    return std::nullopt;
}

}  // namespace

int leading_rank(std::string_view text, std::size_t* length) noexcept {
    *length = 0;
    if (text.starts_with("10")) {
        *length = 2;
        return letter_rank('T');
    }
    if (text.empty() || !is_ascii(text[0])) return -1;
    const int rank = letter_rank(text[0]);
    if (rank >= 0) *length = 1;
    return rank;
}

int card_index(std::string_view token) noexcept {
    if (token.empty() || is_separator(token[0])) return -1;
    const Piece piece = next_piece(token);
    return piece.length == token.size() ? piece.index : -1;
}

std::vector<int> parse_cards(std::string_view text) {
    std::vector<int> cards;
    std::uint64_t seen = 0;
    const auto bad = scan(text, [&](int index, std::string_view token) {
        if (seen >> index & 1)
            throw EngineError("repeated card \"" + std::string(token) + "\" (" + card_name(index) +
                              " is given twice)");
        seen |= std::uint64_t{1} << index;
        cards.push_back(index);
    });
    if (bad) {
        const auto [token, word] = *bad;
        throw EngineError("unknown card \"" + std::string(token) + "\"" +
                          (word.size() > token.size() ? " in \"" + std::string(word) + "\"" : "") +
                          " (a card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, "
                          "as in Ah)");
    }
    return cards;
}

std::optional<std::vector<int>> read_cards(std::string_view text) {
    std::vector<int> cards;
    if (scan(text, [&](int index, std::string_view) { cards.push_back(index); })) return {};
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
