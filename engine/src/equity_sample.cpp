// The Monte Carlo run: the ways of drawing a sample, chunks of samples into per-thread sums, and
// rounds to a precision.
#include "equity_sample.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "eval_layer.h"
#include "korvane/core/random.h"
#include "korvane/engine/error.h"
#include "parallel.h"

namespace korvane::equity_detail {
namespace {

__extension__ using Wide = unsigned __int128;

// Below this chance that the drawn players' holdings miss each other, they are drawn one after
// the other from what is left, with weights, instead of together again until they do.
constexpr double kLeastAcceptance = 0.1;
constexpr std::uint64_t kMaxRejections = 1'000'000;  // in a row, before giving up
// Chunks of samples: those of the sequential draw cost more each.
constexpr std::uint64_t kChunk = 4096;
constexpr std::uint64_t kSequentialChunk = 512;
// The first round of a run to a precision, in chunks; a later round grows the samples at most
// this many times.
constexpr std::uint64_t kFirstRound = 16;
constexpr double kMostGrowth = 64;

// The draws of the samples of one chunk, from the seeded generator: numbers in [0, 1) and
// numbers below a bound from 32 random bits each, unbiased.
class ChunkDraws {
public:
    explicit ChunkDraws(std::uint64_t seed) : gen_(seed) {}
    std::uint64_t next() { return gen_(); }
    // Returns a number in [0, 1).
    double unit() { return gen_.unit(); }
    // Returns a number 0 .. n - 1, each equally likely (the multiply-and-shift of 32 random
    // bits, with the rare draws that would favour some numbers drawn again).
    std::uint32_t below(std::uint32_t n) {
        for (;;) {
            const std::uint64_t m = std::uint64_t{half()} * n;
            const auto low = static_cast<std::uint32_t>(m);
            if (low >= n || low >= (0u - n) % n) return static_cast<std::uint32_t>(m >> 32);
        }
    }

    // Returns a number 0 .. n - 1 from 32 random bits, as below does.
    std::uint32_t below(std::uint32_t n, std::uint32_t bits) {
        std::uint64_t m = std::uint64_t{bits} * n;
        while (static_cast<std::uint32_t>(m) < n &&
               static_cast<std::uint32_t>(m) < (0u - n) % n)  // rare
            m = std::uint64_t{half()} * n;
        return static_cast<std::uint32_t>(m >> 32);
    }

private:
    std::uint32_t half() {
        if (have_half_) {
            have_half_ = false;
            return static_cast<std::uint32_t>(word_ >> 32);
        }
        word_ = next();
        have_half_ = true;
        return static_cast<std::uint32_t>(word_);
    }
    SplitMix64 gen_;
    std::uint64_t word_ = 0;
    bool have_half_ = false;
};

// A player drawn by weight: its live holdings, and Walker's alias table to draw one in O(1).
struct Drawn {
    int player;
    std::vector<std::uint64_t> masks;
    std::vector<double> weights;
    std::vector<std::array<std::uint8_t, 2>> cards;
    std::vector<double> keep;          // alias table: keep the holding drawn with this chance...
    std::vector<std::uint32_t> alias;  // ... else take this one
    double total = 0;

    Drawn(int p, const std::vector<Live>& live) : player(p) {
        for (const Live& h : live) {
            masks.push_back(h.cards.mask());
            weights.push_back(h.weight);
            cards.push_back({static_cast<std::uint8_t>(holding_cards(h.number).low),
                             static_cast<std::uint8_t>(holding_cards(h.number).high)});
            total += h.weight;
        }
        build_alias();
    }
    std::uint32_t size() const { return static_cast<std::uint32_t>(masks.size()); }
    // Returns a holding drawn by weight.
    std::uint32_t draw(ChunkDraws& d) const {
        const std::uint32_t i = d.below(size());
        return d.unit() < keep[i] ? i : alias[i];
    }

private:
    void build_alias();
};

void Drawn::build_alias() {
    const std::size_t n = masks.size();
    keep.assign(n, 1.0);
    alias.resize(n);
    std::iota(alias.begin(), alias.end(), 0u);
    std::vector<double> scaled(n);
    std::vector<std::uint32_t> small, large;
    for (std::size_t i = 0; i < n; ++i) {
        scaled[i] = weights[i] * static_cast<double>(n) / total;
        (scaled[i] < 1 ? small : large).push_back(static_cast<std::uint32_t>(i));
    }
    while (!small.empty() && !large.empty()) {
        const std::uint32_t s = small.back(), l = large.back();
        small.pop_back();
        keep[s] = scaled[s];
        alias[s] = l;
        scaled[l] -= 1 - scaled[s];
        if (scaled[l] < 1) {
            large.pop_back();
            small.push_back(l);
        }
    }
}

// Returns the chance that holdings drawn by weight for a and b share a card.
double clash(const Drawn& a, const Drawn& b) {
    std::array<double, kDeckCards> pa{}, pb{};
    for (std::uint32_t i = 0; i < a.size(); ++i)
        for (const std::uint8_t c : a.cards[i]) pa[c] += a.weights[i] / a.total;
    for (std::uint32_t i = 0; i < b.size(); ++i)
        for (const std::uint8_t c : b.cards[i]) pb[c] += b.weights[i] / b.total;
    double p = 0;
    for (int c = 0; c < kDeckCards; ++c) p += pa[c] * pb[c];
    // A holding that both can hold shares two cards: counted twice above.
    std::array<double, kHoldings> wa{};
    for (std::uint32_t i = 0; i < a.size(); ++i)
        wa[holding_index(a.cards[i][0], a.cards[i][1])] = a.weights[i] / a.total;
    for (std::uint32_t i = 0; i < b.size(); ++i)
        p -= wa[holding_index(b.cards[i][0], b.cards[i][1])] * b.weights[i] / b.total;
    return p;
}

// A worker's sums: the samples by the set of their winners, counted (draws of weight 1), or
// their weights and squared weights in fixed point (64 bits after the point), whole numbers
// whose sum is the same in any order.
struct Slot {
    std::vector<std::uint64_t> counts;
    std::vector<Wide> weights, squares;
};

// Returns x in fixed point. REQUIRES: 0 <= x < 2^63.
Wide fixed(double x) { return static_cast<Wide>(std::ldexp(x, 64)); }
double unfixed(Wide x) { return std::ldexp(static_cast<double>(x), -64); }

enum class Way {
    kDeal,        // nobody is drawn by weight: every holding is dealt from the cards left
    kReject,      // the drawn players drawn together again until their holdings miss
    kSequential,  // the drawn players drawn one after the other, the samples weighted
};

// The samples of a field: who is fixed, drawn by weight or dealt, and the deck they come from.
class Sampler {
public:
    explicit Sampler(const Field& f);

    Way way() const { return way_; }
    std::uint64_t chunk() const { return way_ == Way::kSequential ? kSequentialChunk : kChunk; }
    // Draws count samples of chunk c of the seed's run into the slot.
    void run(std::uint64_t seed, std::uint64_t c, std::uint64_t count, Slot& slot) const;

private:
    // The cards of a sample's players and board, dealt into deck: the drawn players' at its
    // front, then the board's, then the dealt players'.
    struct Deal {
        std::array<std::uint8_t, kDeckCards> deck;
        std::array<std::uint8_t, kDeckCards> at;  // where each card is in deck
        int front = 0;
    };
    Deal fresh() const;
    void put_front(Deal& deal, int card) const;
    void deal_rest(Deal& deal, ChunkDraws& d) const;
    unsigned winners(const Deal& deal, const std::array<std::uint32_t, kMaxPlayers>& chosen) const;
    void draw_together(ChunkDraws& d, std::array<std::uint32_t, kMaxPlayers>& chosen) const;
    double draw_in_turn(ChunkDraws& d, std::array<std::uint32_t, kMaxPlayers>& chosen,
                        std::vector<double>& sums) const;
    void run_dealt(ChunkDraws& d, std::uint64_t count, std::uint64_t* counts) const;
    void run_rejected(ChunkDraws& d, std::uint64_t count, std::uint64_t* counts) const;
    void run_weighted(ChunkDraws& d, std::uint64_t count, Slot& slot) const;

    const Field& f_;
    Way way_;
    std::vector<Drawn> drawn_;  // in the order they are drawn: the fewest holdings first
    std::vector<int> dealt_;    // the players dealt two of the cards left
    int left_ = 0;              // the cards not gone
    std::array<std::uint8_t, kDeckCards> deck_{};
    int to_come_;
    eval_layer::Hand board_;
};

Sampler::Sampler(const Field& f) : f_(f), to_come_(5 - f.board.size()) {
    const CardSet gone = f.gone();
    for (int c = 0; c < kDeckCards; ++c)
        if (!gone.contains(c)) deck_[left_++] = static_cast<std::uint8_t>(c);
    const std::size_t pairs = static_cast<std::size_t>(left_) * (left_ - 1) / 2;
    for (const int p : f.ranged) {
        const std::vector<Live>& l = f.live[p];
        const bool uniform =
            l.size() == pairs &&
            std::all_of(l.begin(), l.end(), [&](const Live& h) { return h.weight == l[0].weight; });
        if (uniform) {
            dealt_.push_back(p);
        } else {
            drawn_.emplace_back(p, l);
        }
    }
    if (2 * static_cast<int>(f.ranged.size()) + to_come_ > left_)
        throw EngineError("equity: the players' holdings always share a card; there is no deal");
    std::stable_sort(drawn_.begin(), drawn_.end(),
                     [](const Drawn& a, const Drawn& b) { return a.size() < b.size(); });
    double acceptance = 1;
    for (std::size_t i = 0; i < drawn_.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) acceptance *= 1 - clash(drawn_[i], drawn_[j]);
    way_ = drawn_.empty()                   ? Way::kDeal
           : acceptance >= kLeastAcceptance ? Way::kReject
                                            : Way::kSequential;
    board_ = eval_layer::hand_of(f.board);
}

Sampler::Deal Sampler::fresh() const {
    Deal deal;
    deal.deck = deck_;
    for (int i = 0; i < left_; ++i) deal.at[deck_[i]] = static_cast<std::uint8_t>(i);
    return deal;
}

// Moves a card to the front part of the deck.
void Sampler::put_front(Deal& deal, int card) const {
    const int from = deal.at[card];
    const std::uint8_t other = deal.deck[deal.front];
    deal.deck[from] = other;
    deal.at[other] = static_cast<std::uint8_t>(from);
    deal.deck[deal.front] = static_cast<std::uint8_t>(card);
    deal.at[card] = static_cast<std::uint8_t>(deal.front++);
}

// Deals the board's cards to come and two cards to each dealt player from the cards after the
// front part, each in turn drawn among those not yet dealt (Fisher and Yates's shuffle, cut
// short). The deck may be in any order before: the cards dealt are equally likely all the same.
void Sampler::deal_rest(Deal& deal, ChunkDraws& d) const {
    const int n = to_come_ + 2 * static_cast<int>(dealt_.size());
    for (int i = deal.front; i < deal.front + n; ++i) {
        const int j = i + static_cast<int>(d.below(static_cast<std::uint32_t>(left_ - i)));
        const std::uint8_t a = deal.deck[i], b = deal.deck[j];
        deal.deck[i] = b, deal.deck[j] = a;
        deal.at[b] = static_cast<std::uint8_t>(i), deal.at[a] = static_cast<std::uint8_t>(j);
    }
}

// Returns the set of the players with the best hand in a deal.
unsigned Sampler::winners(const Deal& deal,
                          const std::array<std::uint32_t, kMaxPlayers>& chosen) const {
    eval_layer::Hand full = board_;
    for (int i = 0; i < to_come_; ++i) full = eval_layer::add(full, deal.deck[deal.front + i]);
    const auto value = [&](int a, int b) {
        return eval_layer::value7(eval_layer::add(eval_layer::add(full, a), b));
    };
    short values[kMaxPlayers];
    for (int p = 0; p < f_.players; ++p) {
        if (f_.fixed[p].empty()) continue;
        const std::uint64_t m = f_.fixed[p].mask();
        values[p] = value(std::countr_zero(m), 63 - std::countl_zero(m));
    }
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        const std::array<std::uint8_t, 2>& c = drawn_[i].cards[chosen[i]];
        values[drawn_[i].player] = value(c[0], c[1]);
    }
    const std::uint8_t* dealt = deal.deck.data() + deal.front + to_come_;
    for (std::size_t i = 0; i < dealt_.size(); ++i)
        values[dealt_[i]] = value(dealt[2 * i], dealt[2 * i + 1]);
    return tally::winners(values, f_.players);
}

// Draws a holding for every drawn player, again until no two meet, so that a choice comes with
// the chance of its weight among the choices that can be dealt.
void Sampler::draw_together(ChunkDraws& d, std::array<std::uint32_t, kMaxPlayers>& chosen) const {
    for (std::uint64_t tries = 0; tries < kMaxRejections; ++tries) {
        std::uint64_t cards = 0;
        bool clash = false;
        for (std::size_t i = 0; i < drawn_.size(); ++i) {
            chosen[i] = drawn_[i].draw(d);
            const std::uint64_t m = drawn_[i].masks[chosen[i]];
            clash |= (m & cards) != 0;
            cards |= m;
        }
        if (!clash) return;
    }
    throw EngineError(
        "equity: the players' holdings almost always share a card; no deal found to sample");
}

// Draws each drawn player's holding among those that miss the cards of the ones before it, by
// weight; returns the sample's weight, the product of the shares of their weights left to them
// (0 when one has none left). sums: room for the running sums of the largest player's weights.
double Sampler::draw_in_turn(ChunkDraws& d, std::array<std::uint32_t, kMaxPlayers>& chosen,
                             std::vector<double>& sums) const {
    std::uint64_t cards = 0;
    double weight = 1;
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        const Drawn& p = drawn_[i];
        double left = 0;
        for (std::uint32_t h = 0; h < p.size(); ++h) {
            left += (p.masks[h] & cards) == 0 ? p.weights[h] : 0.0;
            sums[h] = left;
        }
        if (left <= 0) return 0;
        weight *= left / p.total;
        const double x = d.unit() * left;
        std::uint32_t h = static_cast<std::uint32_t>(
            std::upper_bound(sums.begin(), sums.begin() + p.size(), x) - sums.begin());
        while (h >= p.size() || (p.masks[h] & cards) != 0) --h;  // the last one that can be
        chosen[i] = h;
        cards |= p.masks[h];
    }
    return weight;
}

// Samples in which every ranged player is dealt from the cards left, in batches: the shuffle cut
// short for each sample of a batch, then all their values (many lookups at once, none waiting
// for the one before), then who wins each. The deck is local (the general way keeps where each
// card is, for the drawn players' cards, which these samples have none of).
void Sampler::run_dealt(ChunkDraws& d, std::uint64_t count, std::uint64_t* counts) const {
    constexpr int kBatch = 16;
    std::array<std::uint8_t, kDeckCards> deck = deck_;
    const int left = left_, to_come = to_come_, n = to_come + 2 * static_cast<int>(dealt_.size());
    const int players = f_.players;
    std::array<std::array<int, 2>, kMaxPlayers> cards{};  // each player's place in the deal
    for (std::size_t i = 0; i < dealt_.size(); ++i)
        cards[dealt_[i]] = {to_come + 2 * static_cast<int>(i),
                            to_come + 2 * static_cast<int>(i) + 1};
    std::array<std::array<std::uint8_t, kDeckCards>, kBatch> dealt;
    for (int p = 0, at = n; p < players; ++p) {  // the fixed cards after those dealt
        const std::uint64_t m = f_.fixed[p].mask();
        if (m == 0) continue;
        cards[p] = {at, at + 1};
        for (auto& row : dealt) {
            row[at] = static_cast<std::uint8_t>(std::countr_zero(m));
            row[at + 1] = static_cast<std::uint8_t>(63 - std::countl_zero(m));
        }
        at += 2;
    }
    for (std::uint64_t first = 0; first < count; first += kBatch) {
        const int batch = static_cast<int>(std::min<std::uint64_t>(kBatch, count - first));
        for (int b = 0; b < batch; ++b) {
            for (int i = 0; i < n; i += 2) {  // two cards from each 64 random bits
                const std::uint64_t bits = d.next();
                const int j = i + static_cast<int>(d.below(static_cast<std::uint32_t>(left - i),
                                                           static_cast<std::uint32_t>(bits)));
                std::swap(deck[i], deck[j]);
                if (i + 1 == n) break;
                const int k = i + 1 +
                              static_cast<int>(d.below(static_cast<std::uint32_t>(left - i - 1),
                                                       static_cast<std::uint32_t>(bits >> 32)));
                std::swap(deck[i + 1], deck[k]);
            }
            std::copy(deck.begin(), deck.begin() + n, dealt[b].begin());
        }
        short values[kBatch][kMaxPlayers];
        for (int b = 0; b < batch; ++b) {
            eval_layer::Hand full = board_;
            for (int i = 0; i < to_come; ++i) full = eval_layer::add(full, dealt[b][i]);
            for (int p = 0; p < players; ++p)
                values[b][p] = eval_layer::value7(eval_layer::add(
                    eval_layer::add(full, dealt[b][cards[p][0]]), dealt[b][cards[p][1]]));
        }
        for (int b = 0; b < batch; ++b) ++counts[tally::winners(values[b], players)];
    }
}

void Sampler::run_rejected(ChunkDraws& d, std::uint64_t count, std::uint64_t* counts) const {
    Deal deal = fresh();
    std::array<std::uint32_t, kMaxPlayers> chosen{};
    for (std::uint64_t s = 0; s < count; ++s) {
        deal.front = 0;
        draw_together(d, chosen);
        for (std::size_t i = 0; i < drawn_.size(); ++i)
            for (const std::uint8_t c : drawn_[i].cards[chosen[i]]) put_front(deal, c);
        deal_rest(deal, d);
        ++counts[winners(deal, chosen)];
    }
}

void Sampler::run_weighted(ChunkDraws& d, std::uint64_t count, Slot& slot) const {
    Deal deal = fresh();
    std::array<std::uint32_t, kMaxPlayers> chosen{};
    std::vector<double> sums(drawn_.back().size());
    std::vector<double> weights(tally::masks(f_.players)), squares(weights.size());
    for (std::uint64_t s = 0; s < count; ++s) {
        const double w = draw_in_turn(d, chosen, sums);
        if (w == 0) continue;
        deal.front = 0;
        for (std::size_t i = 0; i < drawn_.size(); ++i)
            for (const std::uint8_t c : drawn_[i].cards[chosen[i]]) put_front(deal, c);
        deal_rest(deal, d);
        const unsigned set = winners(deal, chosen);
        weights[set] += w;
        squares[set] += w * w;
    }
    for (std::size_t set = 0; set < weights.size(); ++set) {
        slot.weights[set] += fixed(weights[set]);
        slot.squares[set] += fixed(squares[set]);
    }
}

void Sampler::run(std::uint64_t seed, std::uint64_t c, std::uint64_t count, Slot& slot) const {
    ChunkDraws d(seed ^ (c * 0xD1B54A32D192ED03ull));
    switch (way_) {
        case Way::kDeal:
            return run_dealt(d, count, slot.counts.data());
        case Way::kReject:
            return run_rejected(d, count, slot.counts.data());
        case Way::kSequential:
            return run_weighted(d, count, slot);
    }
}

// The sums of all workers: by set of winners, the weight and the squared weight of the samples.
struct Totals {
    std::vector<double> weights, squares;
    std::uint64_t samples = 0;
};

Totals totals_of(const std::vector<Slot>& slots, int players, std::uint64_t samples) {
    Totals t{std::vector<double>(tally::masks(players)), std::vector<double>(tally::masks(players)),
             samples};
    for (std::size_t set = 0; set < t.weights.size(); ++set) {
        std::uint64_t counted = 0;
        Wide weights = 0, squares = 0;
        for (const Slot& s : slots) {
            if (!s.counts.empty()) counted += s.counts[set];
            if (!s.weights.empty()) weights += s.weights[set], squares += s.squares[set];
        }
        t.weights[set] = static_cast<double>(counted) + unfixed(weights);
        t.squares[set] = static_cast<double>(counted) + unfixed(squares);
    }
    return t;
}

// Returns each player's standard error of equity: the mean of its share of the samples,
// weighted, a ratio whose variance is about the sum of the squared weights times the squared
// deviations, over the squared sum of the weights.
std::vector<double> errors_of(const Totals& t, int players, const tally::Shares& shares) {
    std::vector<double> errors(players);
    for (int p = 0; p < players; ++p) {
        const double mean = shares.equity[p] / shares.total;
        double sum = 0;
        for (std::size_t set = 1; set < t.squares.size(); ++set) {
            const double x = (set >> p & 1) ? 1.0 / std::popcount(set) : 0.0;
            sum += t.squares[set] * (x - mean) * (x - mean);
        }
        errors[p] = std::sqrt(sum) / shares.total;
    }
    return errors;
}

// Returns the samples that a run to a precision needs, from the error of those done: the
// error falls as one over the square root of the samples.
double samples_needed(std::uint64_t done, double error, double precision) {
    return static_cast<double>(done) * (error / precision) * (error / precision) * 1.02;
}

// Returns the samples that the next round of a run to a precision should reach.
std::uint64_t next_target(std::uint64_t done, double error, double precision, std::uint64_t chunk) {
    const double want = samples_needed(done, error, precision);
    const double most =
        std::min(static_cast<double>(done) * kMostGrowth, static_cast<double>(kMaxSamples));
    const double target = std::clamp(want, static_cast<double>(done + chunk), most);
    return std::min(kMaxSamples, (static_cast<std::uint64_t>(target) + chunk - 1) / chunk * chunk);
}

}  // namespace

EquityResult sample(const Field& field, const EquityOptions& options, int threads,
                    Control& control) {
    const Sampler sampler(field);
    const std::uint64_t chunk = sampler.chunk();
    std::vector<Slot> slots(static_cast<std::size_t>(threads));
    for (Slot& s : slots) {
        if (sampler.way() == Way::kSequential) {
            s.weights.assign(tally::masks(field.players), 0);
            s.squares.assign(tally::masks(field.players), 0);
        } else {
            s.counts.assign(tally::masks(field.players), 0);
        }
    }
    const double precision = options.precision > 0 ? options.precision : kDefaultPrecision;
    std::uint64_t target = options.samples > 0 ? options.samples : kFirstRound * chunk;
    std::uint64_t done = 0;
    // The samples the run is foreseen to need, for its progress: the round's target, or more
    // when the error so far says so.
    std::uint64_t foreseen = target;
    for (;;) {
        const std::uint64_t first = done / chunk;
        const std::uint64_t chunks = (target - done + chunk - 1) / chunk;
        std::atomic<bool> stop{false};
        parallel::run_tasks(
            chunks, threads,
            [&](std::uint64_t t, parallel::Worker& worker) {
                const std::uint64_t c = first + t;
                const std::uint64_t n = std::min(chunk, target - c * chunk);
                sampler.run(options.seed, c, n, slots[worker.index()]);
                worker.did(n);
            },
            stop,
            control.watched() ? parallel::Watch([&](std::uint64_t units, std::uint64_t) {
                return control.report(done + units, std::max(target, foreseen));
            })
                              : parallel::Watch());
        if (control.stopped() || stop.load()) throw_stopped();
        done = target;
        const Totals totals = totals_of(slots, field.players, done);
        const tally::Shares shares = tally::shares_of(field.players, totals.weights.data());
        if (!(shares.total > 0)) {
            if (options.samples == 0 && done < kFirstRound * chunk * 16) {
                target = next_target(done, 2 * precision, precision, chunk);
                continue;
            }
            throw EngineError(
                "equity: the samples found no deal: the players' holdings almost "
                "always share a card");
        }
        const std::vector<double> errors = errors_of(totals, field.players, shares);
        const double error = *std::max_element(errors.begin(), errors.end());
        if (options.samples > 0 || error <= precision || done >= kMaxSamples) {
            if (!control.report(done, done, true)) throw_stopped();
            return result_of(shares, field.players, done, false, errors);
        }
        target = next_target(done, error, precision, chunk);
        foreseen = static_cast<std::uint64_t>(
            std::min(samples_needed(done, error, precision), static_cast<double>(kMaxSamples)));
    }
}

}  // namespace korvane::equity_detail
