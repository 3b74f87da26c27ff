// Cards by deck index (suit * 13 + rank; suits c d h s = 0..3, ranks 2..A = 0..12: the vocabulary
// of korvane/core/deck_index.h) and sets of them as a 52-bit mask, read from and written as text
// ("3h 4c Jh", "3h4cJh").
#ifndef KORVANE_ENGINE_CARD_SET_H_
#define KORVANE_ENGINE_CARD_SET_H_

#include <bit>  // for std::popcount, std::countr_zero
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/core/deck_index.h"  // for kDeckCards, card_rank, card_suit, card_name

namespace korvane {

inline constexpr std::uint64_t kFullDeck = (std::uint64_t{1} << kDeckCards) - 1;

// Cards are read as they are typed: a rank, one of 2-9, T, J, Q, K and A in either case or "10"
// for a ten, then a suit, one of c, d, h and s in either case or a suit symbol (black or white,
// with or without the emoji selector U+FE0F that some keyboards add): "Ah", "ah", "10h", "A♥",
// "a♡", "10♠". They are written as the library writes them, a rank letter and a suit letter.

// Returns the rank 0..12 that text begins with (a rank letter, or "10" for a ten) and, in
// *length, the characters it takes; -1 and 0 when it begins with no rank.
int leading_rank(std::string_view text, std::size_t* length) noexcept;

// Returns the deck index of a card token, one card as above and nothing else ("Ah", "10h",
// "A♥"); -1 for anything else.
int card_index(std::string_view token) noexcept;

// Returns the deck indexes of the cards written in text, in their order. Blanks (spaces and
// tabs) and commas between cards are optional, so "3h 4c Jh", "3h4cJh", "3h,4c,Jh" and
// "3H4c  jh" are the same three cards; empty text is no cards. Throws EngineError for the first
// piece that is no card, naming it ("unknown card \"1h\" ..."; a word is read a rank and a
// suit at a time, a piece being two characters where "10" and a suit symbol count as one, and a
// last single character is a piece of its own; a piece with another character outside ASCII
// runs to the end of its word), or for a card given twice ("repeated card \"ah\" (Ah is given
// twice)"). A message names the piece's word too, the text between blanks around it, when it
// holds more than the piece.
std::vector<int> parse_cards(std::string_view text);

// Returns the deck indexes of the cards of text as parse_cards reads them, a card given twice
// included, or nothing when a piece of text is no card.
std::optional<std::vector<int>> read_cards(std::string_view text);

// A set of distinct cards. A plain value: copy it, compare it, combine it.
class CardSet {
public:
    constexpr CardSet() = default;

    // REQUIRES: no bit at 52 or above.
    static constexpr CardSet from_mask(std::uint64_t mask) {
        assert((mask & ~kFullDeck) == 0);
        CardSet s;
        s.mask_ = mask;
        return s;
    }
    // REQUIRES: 0 <= index < 52.
    static constexpr CardSet of(int index) {
        assert(index >= 0 && index < kDeckCards);
        return from_mask(std::uint64_t{1} << index);
    }
    // Returns the set of the cards of text, as parse_cards reads them (and throws).
    static CardSet parse(std::string_view text);
    // Returns the set of these deck indexes. Throws EngineError for an index outside 0..51
    // ("card index 52 is outside 0..51") or one given twice ("repeated card Ah"): the door for
    // cards that come from outside as numbers, such as the Python module's.
    static CardSet of_indexes(const std::vector<int>& indexes);

    constexpr std::uint64_t mask() const { return mask_; }
    constexpr int size() const { return std::popcount(mask_); }
    constexpr bool empty() const { return mask_ == 0; }
    constexpr bool contains(int index) const { return (mask_ >> index & 1) != 0; }
    constexpr bool intersects(CardSet other) const { return (mask_ & other.mask_) != 0; }
    // Returns the lowest deck index of the set. REQUIRES: not empty.
    constexpr int first() const {
        assert(mask_ != 0);
        return std::countr_zero(mask_);
    }

    constexpr CardSet operator|(CardSet o) const { return from_mask(mask_ | o.mask_); }
    constexpr CardSet operator&(CardSet o) const { return from_mask(mask_ & o.mask_); }
    // The cards of this set that are not in o.
    constexpr CardSet operator-(CardSet o) const { return from_mask(mask_ & ~o.mask_); }
    friend constexpr bool operator==(CardSet, CardSet) = default;

    // Returns the deck indexes, ascending.
    std::vector<int> indexes() const;
    // Returns the cards as text, highest rank first and, within a rank, in suit order c d h s,
    // one blank between cards ("Jh 4c 3h"); "" for the empty set. CardSet::parse reads it back.
    std::string to_string() const;

private:
    std::uint64_t mask_ = 0;
};

}  // namespace korvane

#endif  // KORVANE_ENGINE_CARD_SET_H_
