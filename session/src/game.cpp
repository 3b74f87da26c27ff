// The standard game's loop on the console: the name, then hands until the game is over.
#include "korvane/session/game.h"

#include <signal.h>  // for sigaction
#include <unistd.h>  // for STDIN_FILENO

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>

#include "korvane/core/output.h"
#include "korvane/core/platform.h"
#include "korvane/screen/screen.h"
#include "korvane/session/hints.h"
#include "korvane/session/history.h"
#include "korvane/session/history_file.h"
#include "korvane/session/record.h"
#include "korvane/session/review.h"

namespace korvane::standard {

namespace {

const char* level_word(Level level) {
    switch (level) {
        case Level::kEasy:
            return "easy";
        case Level::kNormal:
            return "normal";
        case Level::kHard:
            return "hard";
        case Level::kCoin:
            return "coin";
    }
    return "";
}

// The columns of a terminal: longer lines of messages are wrapped.
constexpr std::size_t kColumns = 80;

// More bytes than the text of any one hand in the history.
constexpr std::size_t kLongestHand = 16384;

// The most bytes of a name that the game keeps, and of an answer's line.
constexpr std::size_t kNameLimit = 255;
constexpr std::size_t kLineLimit = 200;

// Returns whether a byte continues a UTF-8 character (10xxxxxx).
bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Reads the name as one word, after any white space, keeping at most its first kNameLimit bytes,
// cut where a character begins; the rest of the word and of its line is dropped, so that no
// other word typed with it answers a later prompt. False at the end of input.
bool read_name(std::istream& in, std::string& name) {
    name.clear();
    in.width(static_cast<std::streamsize>(kNameLimit + 1));  // one more: is a character cut?
    in >> name;
    in.width(0);
    if (name.empty()) return false;
    if (name.size() > kNameLimit) {
        std::size_t cut = kNameLimit;
        while (cut > 0 && continues_character(name[cut])) --cut;
        name.resize(cut);
    }
    in.clear();
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return true;
}

// Returns whether a name is text that prints as it is: UTF-8 (shortest forms, no surrogates)
// with no control character (none below a blank, no DEL, none of U+0080..U+009F), so that no
// byte of it moves the cursor, sets the terminal's title or ends up raw in the history.
bool printable_name(const std::string& name) {
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const int length = lead < 0x80                   ? 1
                           : lead >= 0xC2 && lead < 0xE0 ? 2
                           : lead >= 0xE0 && lead < 0xF0 ? 3
                           : lead >= 0xF0 && lead < 0xF5 ? 4
                                                         : 0;
        if (length == 0 || i + length > name.size()) return false;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            if (!continues_character(name[i + k])) return false;
            code = (code << 6) | (static_cast<unsigned char>(name[i + k]) & 0x3F);
        }
        constexpr std::uint32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
            return false;
        if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// For its lifetime, a write to a pipe whose reader has gone fails with EPIPE instead of ending
// the game with SIGPIPE: the history's writer and the check of standard output say so.
class BrokenPipesIgnored {
public:
    BrokenPipesIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &before_);
    }
    ~BrokenPipesIgnored() { sigaction(SIGPIPE, &before_, nullptr); }
    BrokenPipesIgnored(const BrokenPipesIgnored&) = delete;
    BrokenPipesIgnored& operator=(const BrokenPipesIgnored&) = delete;

private:
    struct sigaction before_ {};
};

// Reads one line, keeping its first kLineLimit bytes (a longer line is no answer anyway). False
// at the end of input with nothing read.
bool read_line(std::istream& in, std::string& line) {
    line.clear();
    bool any = false;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < kLineLimit) line += static_cast<char>(c);
    }
    return any;
}

// When a person types at a terminal, what was typed before the prompt was shown (while the
// computer players moved) is thrown away: only an answer to this prompt counts.
void drop_typed_ahead() {
    if (platform().is_terminal(STDIN_FILENO)) platform().drop_input(STDIN_FILENO);
}

// Returns the computer player's name that this name is, in any case; null when it is none.
const std::string* computer_name(const std::string& name) {
    static const std::array<std::string, kSeats> kNames = seat_names("");
    const auto same = [&name](const std::string& other) {
        return other.size() == name.size() &&
               std::equal(other.begin(), other.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (int s = 0; s < kSeats; ++s)
        if (s != kHumanSeat && same(kNames[s])) return &kNames[s];
    return nullptr;
}

// Thrown at a pause that follows a failed write to standard output: the run ends there.
struct OutputFailed {};

class Console {
public:
    Console(const GameOptions& o, const SeatPlayer& computers)
        : o_(o), computers_(computers), out_(std::cout), in_(std::cin) {}

    // Plays the game; returns its exit status.
    int run() {
        const BrokenPipesIgnored ignored;
        try {
            return play();
        } catch (const OutputFailed&) {
            return kOutputFailed;
        }
    }

private:
    // The steps of the game: the history opened, the start screen and the name, the greeting,
    // then hand after hand until the game is over. Each step that can end the run returns its
    // exit status then, nothing otherwise.
    int play();
    std::optional<int> open_history();
    std::optional<int> ask_name(std::string& name);
    void greet(const std::string& name);
    std::optional<int> game_over();
    // Buys the human in again, with the first stack.
    void rebuy();
    // The blinds of the next hand: in a tournament, those of its level (told when they rise).
    void set_blinds();
    // Notes the seats that left the game in the hand just played, in the order they finish.
    void note_leavers(const HandStart& start);
    // Ends the game: the line that says why, the places of a tournament, then the session's
    // record; returns the exit status.
    int finish(const std::string& why);
    std::optional<int> play_hand();
    std::optional<int> next_move();
    // The exit status of a game that ends now: 0, or kOutputFailed when a write failed (to
    // standard output, or a hand's to the history).
    int ended() const { return output_written() && !history_lost_ ? 0 : kOutputFailed; }
    // The end of input at a prompt.
    int input_ended() {
        if (!output_written()) return kOutputFailed;
        out_ << std::endl;
        return finish("Game over.");
    }
    // Pauses, unless a write to standard output has failed: then the run ends here.
    void pause(int seconds) {
        if (!output_written()) throw OutputFailed{};
        sleep(seconds);  // the platform's pace, when one is set, makes it last that long
    }
    // Writes the events not yet told, and the drawing after a new street.
    void tell(const Table& t);
    void draw(const Table& t) {
        out_ << draw_table(t, kHumanSeat, o_.color);
        drawn_ = t.events.size();
    }
    // Asks the human for a move until one is played; false at the end of input or when the
    // prompt could not be written (output_written() tells which).
    bool human_move(Table& t);
    // Cuts off the hand that the history file ends inside, saying so on standard error.
    void mend_history();
    void write_history(const Table& t, const HandStart& start);

    const GameOptions& o_;
    const SeatPlayer& computers_;
    std::ostream& out_;
    std::istream& in_;
    HistoryFile history_;
    bool history_lost_ = false;  // a hand could not be written: the game went on without it
    Table t_;
    std::vector<Bot> bots_;
    PlatformDraws draws_;
    std::uint64_t next_number_ = 0;  // of the next hand written, unless the file has a later one
    SessionRecord record_;
    std::vector<Decision> hand_decisions_;  // the review's, of the hand in play
    std::vector<Decision> decisions_;       // the review's, of the hands before it
    std::vector<int> out_order_;  // the seats that left the game, the first to leave first
    int level_ = 0;               // of a tournament's blinds
    std::size_t told_ = 0;        // events written so far
    std::size_t drawn_ = 0;       // events when the table was last drawn
};

void Console::tell(const Table& t) {
    for (; told_ < t.events.size(); ++told_) {
        for (const std::string& line : event_lines(t, told_, o_.color))
            out_ << wrapped(line, kColumns, "    ") << std::flush;
        if (t.events[told_].kind == EventKind::kBoard) draw(t);
    }
}

bool Console::human_move(Table& t) {
    // The drawing is drawn again when chips have moved since it was last drawn; folds and checks
    // the lines above tell.
    for (std::size_t i = drawn_; i < t.events.size(); ++i) {
        if (t.events[i].amount > 0) {
            draw(t);
            break;
        }
    }
    if (o_.hints) out_ << wrapped(hints_text(t, kHumanSeat), kColumns, "       ") << std::flush;
    for (;;) {
        const Legal l = legal_actions(t);
        drop_typed_ahead();
        out_ << prompt_text(l);
        if (!output_written()) return false;
        std::string line;
        if (!read_line(in_, line)) return false;
        const Answer a = parse_answer(line, l);
        if (!a.ok) {
            out_ << wrapped(a.error, kColumns, "") << std::flush;
            continue;
        }
        if (!a.note.empty()) out_ << a.note << std::endl;
        Decision weighed;
        if (o_.review) weighed = weigh_decision(t, a.action);
        const Refusal why = apply(t, a.action);
        if (why == Refusal::kNone) {
            if (o_.review) hand_decisions_.push_back(weighed);
            return true;
        }
        out_ << wrapped(refusal_text(why, l), kColumns, "") << std::flush;
    }
}

void Console::write_history(const Table& t, const HandStart& start) {
    if (!history_.is_open()) return;
    // The hand's number follows the last one in the file, which another game may have written
    // since this one began: numbers never repeat within a file, and they increase.
    HandStart numbered = start;
    numbered.number = std::max(next_number_, last_hand_number(history_.tail(kLongestHand)) + 1);
    next_number_ = numbered.number + 1;
    if (history_.write_hand(history_lines(t, numbered, kHumanSeat))) return;
    if (errno == ENOENT) {
        std::cerr << "korvane: the hand history " << o_.history
                  << " was deleted; the game goes on without it" << std::endl;
    } else {
        std::cerr << "korvane: cannot write the hand history " << o_.history << ": "
                  << std::strerror(errno) << "; the game goes on without it" << std::endl;
    }
    history_.close();
    history_lost_ = true;
}

std::optional<int> Console::open_history() {
    if (o_.history.empty()) return std::nullopt;
    if (history_.open(o_.history)) {
        mend_history();
        return std::nullopt;
    }
    if (errno == ENXIO) {
        std::cerr << "korvane: cannot open the hand history " << o_.history
                  << ": it is a named pipe that nobody reads" << std::endl;
    } else {
        std::cerr << "korvane: cannot open the hand history " << o_.history << ": "
                  << std::strerror(errno) << std::endl;
    }
    return 2;
}

void Console::mend_history() {
    const std::string end = history_.tail(kLongestHand);
    const std::size_t size = history_.size();
    const std::size_t cut = unfinished_hand(end, end.size() == size);
    if (cut == 0) return;
    if (history_.cut_to(size - cut)) {
        std::cerr << "korvane: the hand history " << o_.history << " ended inside a hand; its "
                  << cut << " bytes were removed" << std::endl;
    } else {
        std::cerr << "korvane: the hand history " << o_.history
                  << " ends inside a hand that cannot be removed: " << std::strerror(errno)
                  << std::endl;
    }
}

std::optional<int> Console::ask_name(std::string& name) {
    if (!o_.banner.empty()) {
        out_ << "Welcome to..." << std::endl << std::endl;
        for (const std::string& row : o_.banner) out_ << row << std::endl;
        out_ << std::endl;
    }
    for (;;) {
        out_ << "Please type your name: ";
        if (!output_written()) return kOutputFailed;
        if (!read_name(in_, name)) {
            out_ << std::endl << "Game over." << std::endl;
            return ended();
        }
        if (!printable_name(name)) {
            out_ << "A name may hold printable characters only, no blanks: please choose another."
                 << std::endl;
            continue;
        }
        if (const std::string* taken = computer_name(name)) {
            out_ << *taken << " is the name of a computer player here: please choose another."
                 << std::endl;
            continue;
        }
        if (o_.history.empty() || fits_history(name)) return std::nullopt;
        out_ << "The hand history cannot take a name with ':' or '[' in it." << std::endl;
    }
}

void Console::greet(const std::string& name) {
    static const char* const kCounts[kSeats + 1] = {"", "", "two", "three", "four", "five", "six"};
    const bool tournament = o_.mode == Mode::kTournament;
    out_ << "OK " << name << " let's play some poker!" << std::endl << std::endl;
    out_ << (tournament ? "A no-limit Texas Hold'em tournament: " : "No-limit Texas Hold'em: ")
         << kCounts[o_.seats] << " seats of " << money(o_.stack) << ", blinds "
         << money(o_.small_blind) << " and " << money(o_.big_blind) << "." << std::endl;
    if (tournament) {
        out_ << "The blinds rise every "
             << (o_.blinds_every == 1 ? "hand" : std::to_string(o_.blinds_every) + " hands")
             << "; the game ends when one player has every chip." << std::endl;
    } else if (o_.rebuy) {
        out_ << "When you are out of money you buy in again for " << money(o_.stack)
             << "; the input's end ends the game." << std::endl;
    }
    out_ << "The computer players play at " << level_word(o_.level) << " level." << std::endl
         << std::endl;
    pause(2);
}

std::string place_text(int place) {
    const int tens = place % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        if (place % 10 == 1) suffix = "st";
        if (place % 10 == 2) suffix = "nd";
        if (place % 10 == 3) suffix = "rd";
    }
    return std::to_string(place) + suffix;
}

int Console::finish(const std::string& why) {
    out_ << why << std::endl;
    if (o_.mode == Mode::kTournament && !out_order_.empty()) {
        // The last to leave finished best; the winner, when there is one, first of all.
        std::vector<int> order(out_order_.rbegin(), out_order_.rend());
        if (seats_in_game(t_) == 1) {
            for (int s = 0; s < kSeats; ++s)
                if (t_.seats[s].in_game) order.insert(order.begin(), s);
        }
        int place = seats_in_game(t_) == 1 ? 1 : seats_in_game(t_) + 1;
        std::string line = "Places:";
        for (const int s : order) {
            std::string item = " ";
            item += place_text(place++) + " " + t_.seats[s].name;
            if (line.size() + item.size() + 1 > 80) {
                out_ << line << std::endl;
                line = "       ";
            }
            line += item + (s == order.back() ? "." : ",");
        }
        out_ << line << std::endl;
    }
    for (const std::string& line : session_lines(record_)) out_ << line << std::endl;
    for (const std::string& line : review_summary(decisions_)) out_ << line << std::endl;
    return ended();
}

void Console::rebuy() {
    buy_in(t_, kHumanSeat, o_.stack);
    ++record_.buy_ins;
    record_.bought += o_.stack;
    record_.stack = o_.stack;
    out_ << "You are out of money and buy in again for " << money(o_.stack) << " (buy-in "
         << record_.buy_ins << ")." << std::endl
         << std::endl;
}

std::optional<int> Console::game_over() {
    const bool tournament = o_.mode == Mode::kTournament;
    if (!t_.seats[kHumanSeat].in_game) {
        if (tournament) {
            return finish("You are out of chips: you finish " + place_text(seats_in_game(t_) + 1) +
                          " of " + std::to_string(o_.seats) + ". Game over.");
        }
        if (!o_.rebuy) return finish("You are out of money. Game over.");
        rebuy();
    }
    if (seats_in_game(t_) == 1) {
        return finish(tournament ? "You have every chip: you win the tournament. Game over."
                                 : "You have won every dollar at the table. Game over.");
    }
    return std::nullopt;
}

void Console::set_blinds() {
    if (o_.mode != Mode::kTournament) return;
    const int level = t_.hands / o_.blinds_every;
    const std::array<int, 2> blinds = tournament_blinds(level, o_.small_blind, o_.big_blind);
    t_.small_blind_size = blinds[0];
    t_.big_blind_size = blinds[1];
    if (level != level_) {
        out_ << "The blinds rise to " << money(blinds[0]) << " and " << money(blinds[1]) << "."
             << std::endl;
    }
    level_ = level;
}

void Console::note_leavers(const HandStart& start) {
    std::vector<int> left;
    for (const Event& e : t_.events)
        if (e.kind == EventKind::kBust) left.push_back(e.seat);
    // Of seats that leave in the same hand, the one that began it with fewer chips finishes
    // below the other.
    std::stable_sort(left.begin(), left.end(),
                     [&start](int a, int b) { return start.stacks[a] < start.stacks[b]; });
    out_order_.insert(out_order_.end(), left.begin(), left.end());
}

std::optional<int> Console::play_hand() {
    set_blinds();
    start_hand(t_, shuffled_deck(draws_));
    const HandStart start = hand_start(t_, 0, platform().now());  // numbered when written
    told_ = 0;
    out_ << wrapped(hand_header(t_), kColumns, "    ") << std::flush;
    draw(t_);
    tell(t_);
    while (t_.in_play) {
        if (const std::optional<int> status = next_move()) return status;
        tell(t_);
    }
    write_history(t_, start);
    note_hand(record_, t_, kHumanSeat);
    if (!hand_decisions_.empty()) {
        out_ << "Review of hand " << t_.hands << ":" << std::endl;
        for (const Decision& d : hand_decisions_)
            out_ << wrapped(decision_line(d), kColumns, "    ") << std::flush;
        decisions_.insert(decisions_.end(), hand_decisions_.begin(), hand_decisions_.end());
        hand_decisions_.clear();
    }
    note_leavers(start);
    for (Bot& b : bots_) b.hand_over(t_);
    out_ << std::endl;
    pause(2);
    return std::nullopt;
}

std::optional<int> Console::next_move() {
    if (t_.to_act < 0) {
        advance(t_);  // nobody can act: the next street, or the showdown
        pause(1);
    } else if (t_.to_act == kHumanSeat) {
        if (!human_move(t_)) return input_ended();
    } else {
        const Action a = computers_ ? computers_(t_) : bots_[t_.to_act].decide(t_, draws_);
        if (apply(t_, a) != Refusal::kNone) {
            const Legal l = legal_actions(t_);
            apply(t_, {l.can_check ? Move::kCheck : Move::kFold, 0});
        }
        pause(1);
    }
    return std::nullopt;
}

int Console::play() {
    seed_draws(o_.seed);  // once, before the first line
    if (const std::optional<int> status = open_history()) return *status;
    prepare_bots();
    std::string name;
    if (const std::optional<int> status = ask_name(name)) return *status;
    greet(name);

    std::array<std::string, kSeats> names = seat_names(name);
    std::array<int, kSeats> stacks{};
    const std::array<bool, kSeats> used = seats_used(o_.seats);
    for (int s = 0; s < kSeats; ++s) {
        stacks[s] = used[s] ? o_.stack : 0;
        if (!used[s]) names[s].clear();
    }
    t_ = new_table(names, stacks);
    t_.small_blind_size = o_.small_blind;
    t_.big_blind_size = o_.big_blind;
    record_.buy_ins = 1;
    record_.bought = o_.stack;
    record_.stack = o_.stack;
    record_.big_blind = o_.big_blind;
    for (int s = 0; s < kSeats; ++s) bots_.emplace_back(o_.level, s);
    // Hand numbers begin at the start second times 100000 (the file may hold later ones).
    next_number_ = static_cast<std::uint64_t>(platform().now()) * 100000 + 1;
    for (;;) {
        if (const std::optional<int> status = game_over()) return *status;
        if (const std::optional<int> status = play_hand()) return *status;
    }
}

}  // namespace

std::array<std::string, kSeats> seat_names(const std::string& human) {
    return {"Gorvik", "Yaxel", "qelmin", "ruvo", human, "Pelzar"};
}

std::array<bool, kSeats> seats_used(int seats) {
    std::array<bool, kSeats> used{};
    used[kHumanSeat] = true;
    for (int s = 0, computers = seats - 1; s < kSeats && computers > 0; ++s) {
        if (s == kHumanSeat) continue;
        used[s] = true;
        --computers;
    }
    return used;
}

int play_standard(const GameOptions& options) { return play_standard(options, SeatPlayer()); }

int play_standard(const GameOptions& options, const SeatPlayer& computers) {
    Console console(options, computers);
    return console.run();
}

}  // namespace korvane::standard
