// Korvane: Texas Hold'em in the terminal, one human against five computer players: the classic
// game, or no-limit Texas Hold'em with --rules standard.
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "korvane/console/start_screen.h"
#include "korvane/core/output.h"
#include "korvane/core/platform.h"
#include "korvane/core/version.h"
#include "korvane/session/game.h"

namespace {

// The exit status for a refused command line. It must not be 0, because the functions below return
// 0 for success and parse stops at the first other value.
constexpr int kBadOption = 2;

// The names, limits and defaults stand here as plain text. A change to an option in kLongOptions
// or to a limit in the parsers has to be repeated here by hand.
const char* const kUsage =
    "Usage: korvane [OPTION]...\n"
    "Texas Hold'em in the terminal: you against five computer players.\n"
    "\n"
    "  --rules classic|standard  the game: the classic one (the default), or\n"
    "                            no-limit Texas Hold'em with blinds of $10 and $20\n"
    "  --seed N                  seed the random draws with N (0 to 4294967295)\n"
    "                            instead of the clock: the same game again\n"
    "  --pace SECONDS            make every pause last SECONDS (0 or more, as 0.5)\n"
    "  --help                    show this help and exit\n"
    "  --version                 show the version and exit\n"
    "\n"
    "With --rules standard only:\n"
    "  --level easy|normal|hard  how well the computer players play (normal)\n"
    "  --hints                   before each of your moves, what a call needs and\n"
    "                            what you have: a call needs the share of the pot\n"
    "                            it can win (each other's chips up to your own)\n"
    "                            that pays for it; your equity is your share of\n"
    "                            the pot if the hand were played out, against\n"
    "                            the players still in (any hands before they\n"
    "                            act, then the hands their moves suggest)\n"
    "  --review                  after each hand, your decisions weighed; at the end,\n"
    "                            what they cost by street and the costliest\n"
    "  --history FILE            append every hand to FILE as a hand history\n"
    "  --mode cash|tournament    a cash game (the default), or a tournament whose\n"
    "                            blinds rise until one player has every chip\n"
    "  --rebuy                   cash: buy in again when you are out of money\n"
    "  --blinds-every N          tournament: the blinds rise every N hands (10)\n"
    "  --seats N                 2 to 6 seats, yours and N - 1 computer players (6)\n"
    "  --stack N                 every seat's first stack, in dollars (1000)\n"
    "  --blinds S/B              the small and the big blind (10/20)\n"
    "  --no-color                no colours (neither with NO_COLOR set, nor when\n"
    "                            the output is no terminal)\n";

// What the command line asked for: parse fills it in and main acts on it. The fields outside game
// either concern both games or serve the checks that parse makes at the end.
struct Options {
    bool standard = false;
    bool help = false;
    bool version = false;
    std::optional<unsigned> seed;  // --seed
    // -1 means that no pace was given; 0 cannot stand for that, since it asks for no pauses at
    // all.
    int pace_ms = -1;
    korvane::standard::GameOptions game;
    bool no_color = false;
    // Kept apart because game.blinds_every has a value in any case, which does not tell whether
    // the user set it.
    bool blinds_every_given = false;
    // The name (without its dashes) of the first option given that only the standard game takes.
    const char* standard_only = nullptr;
};

// Writes one line on standard error and returns the status of a bad option.
int bad_option(const std::string& what) {
    std::cerr << "korvane: " << what << " (korvane --help lists the options)" << std::endl;
    return kBadOption;
}

// A whole number 0 to 4294967295, or nothing.
std::optional<unsigned> parse_seed(const char* text) {
    // std::strtoull by itself skips leading blanks and accepts a minus sign, wrapping the value
    // round to a large positive one. Asking for a digit first rules out both, and the empty text
    // too.
    if (*text < '0' || *text > '9') return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text, &end, 10);
    // Three separate refusals: errno for a number beyond the range of strtoull, *end for text
    // after the digits, and the comparison for what lies between, such as 4294967296.
    if (errno != 0 || *end != '\0' || n > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<unsigned>(n);
}

// Seconds with at most three decimals, 0 to an hour, as milliseconds.
bool parse_pace(const char* text, int& ms) {
    // A leading point is let through for ".5". Signs, blanks and the words "inf" and "nan", which
    // std::strtod would accept, end here.
    if ((*text < '0' || *text > '9') && *text != '.') return false;
    errno = 0;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    // A lone "." passes the first test, but std::strtod reads nothing from it and leaves end at
    // the point, so it is refused here.
    if (errno != 0 || *end != '\0' || !(seconds >= 0) || seconds > 3600) return false;
    // Rounds to the nearest millisecond: 0.5 gives 500 and 0.0004 gives 0. The upper limit of an
    // hour gives 3600000, well within an int.
    ms = static_cast<int>(std::lround(seconds * 1000));
    return true;
}

// The most dollars of a first stack: six of them, with blinds rising twenty levels in a
// tournament, stay far within an int.
constexpr int kMostStack = 1000000;

// Reads a whole number from lo to hi, digits only.
bool parse_count(const char* text, int lo, int hi, int& n) {
    // Nine digits at most fit a long even where it has 32 bits, so no test for overflow is needed
    // after strtol. The limit counts leading zeros too.
    if (*text < '0' || *text > '9' || std::strlen(text) > 9) return false;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < lo || value > hi) return false;
    // n is written on success alone, so a refused text leaves the caller's value as it was.
    n = static_cast<int>(value);
    return true;
}

// Reads blinds as S/B: two whole numbers, 1 <= S <= B <= 100000.
bool parse_blinds(const char* text, int& small, int& big) {
    const char* slash = std::strchr(text, '/');
    if (slash == nullptr) return false;
    // Splits at the first slash: "10/20" gives "10" and "20". A second slash stays in the later
    // part, so "10/20/30" fails when parse_count meets it in "20/30".
    const std::string first(text, slash);
    int s = 0;
    int b = 0;
    if (!parse_count(first.c_str(), 1, 100000, s) || !parse_count(slash + 1, 1, 100000, b) ||
        s > b) {
        return false;
    }
    // Both numbers are read into locals first, so that small and big change together or not at
    // all.
    small = s;
    big = b;
    return true;
}

// The long options, each with its code.
enum OptionCode {
    // Starting at 1000 keeps the codes clear of the characters ':' and '?' that getopt_long
    // returns for errors. The order matters: parse takes kLevel to kNoColor as the options of the
    // standard game, and take_standard_option hands kMode to kBlinds on to take_table_option. A
    // new option belongs inside the range that fits it.
    kRules = 1000,
    kSeed,
    kPace,
    kLevel,
    kHints,
    kReview,
    kHistory,
    kMode,
    kRebuy,
    kBlindsEvery,
    kSeatCount,
    kStack,
    kBlinds,
    kNoColor,
    kHelp,
    kVersion
};
// The rows follow the order of OptionCode without a gap, because take_standard_option finds a row
// by code - kRules: kLevel is 1003, so row 3, "level". getopt_long needs the row of zeros to find
// the end.
const option kLongOptions[] = {
    {"rules", required_argument, nullptr, kRules},
    {"seed", required_argument, nullptr, kSeed},
    {"pace", required_argument, nullptr, kPace},
    {"level", required_argument, nullptr, kLevel},
    {"hints", no_argument, nullptr, kHints},
    {"review", no_argument, nullptr, kReview},
    {"history", required_argument, nullptr, kHistory},
    {"mode", required_argument, nullptr, kMode},
    {"rebuy", no_argument, nullptr, kRebuy},
    {"blinds-every", required_argument, nullptr, kBlindsEvery},
    {"seats", required_argument, nullptr, kSeatCount},
    {"stack", required_argument, nullptr, kStack},
    {"blinds", required_argument, nullptr, kBlinds},
    {"no-color", no_argument, nullptr, kNoColor},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// Takes an option of both games, with its value in optarg; returns 0, or the status of a bad
// value after its line.
int take_option(int code, Options& o) {
    // parse sends five codes here: kRules, kSeed, kPace, kHelp and kVersion. The default therefore
    // stands for kVersion alone.
    switch (code) {
        case kRules:
            if (std::strcmp(optarg, "classic") != 0 && std::strcmp(optarg, "standard") != 0) {
                return bad_option("--rules takes classic or standard, not \"" +
                                  std::string(optarg) + "\"");
            }
            o.standard = std::strcmp(optarg, "standard") == 0;
            return 0;
        case kSeed:
            // A refused text leaves the optional empty, which would otherwise look like no seed
            // given; hence the test right after.
            o.seed = parse_seed(optarg);
            if (!o.seed) {
                return bad_option("--seed takes a whole number from 0 to 4294967295, not \"" +
                                  std::string(optarg) + "\"");
            }
            return 0;
        case kPace:
            if (!parse_pace(optarg, o.pace_ms)) {
                return bad_option("--pace takes a number of seconds from 0 to 3600, not \"" +
                                  std::string(optarg) + "\"");
            }
            return 0;
        case kHelp:
            // Help and version are just noted here. main acts on them once the whole line has been
            // read, so a bad option further on is still reported.
            o.help = true;
            return 0;
        default:  // kVersion
            o.version = true;
            return 0;
    }
}

// Takes an option of the standard game's table (its mode, seats, stacks and blinds), with its
// value in optarg; returns 0, or the status of a bad value after its line.
int take_table_option(int code, Options& o) {
    switch (code) {
        case kMode:
            if (std::strcmp(optarg, "cash") != 0 && std::strcmp(optarg, "tournament") != 0) {
                return bad_option("--mode takes cash or tournament, not \"" + std::string(optarg) +
                                  "\"");
            }
            o.game.mode = std::strcmp(optarg, "tournament") == 0
                              ? korvane::standard::Mode::kTournament
                              : korvane::standard::Mode::kCash;
            return 0;
        case kRebuy:
            // Whether this suits the mode is left to parse, as --mode may come later on the line.
            o.game.rebuy = true;
            return 0;
        case kBlindsEvery:
            if (!parse_count(optarg, 1, 1000, o.game.blinds_every)) {
                return bad_option("--blinds-every takes a number of hands from 1 to 1000, not \"" +
                                  std::string(optarg) + "\"");
            }
            o.blinds_every_given = true;
            return 0;
        case kSeatCount:
            // The upper limit is kSeats, but this message and the help text spell it as 6, so a
            // change of kSeats must be carried to both.
            if (!parse_count(optarg, 2, korvane::standard::kSeats, o.game.seats)) {
                return bad_option("--seats takes a number from 2 to 6, not \"" +
                                  std::string(optarg) + "\"");
            }
            return 0;
        case kStack:
            // Whether the stack covers the big blind is tested at the end of parse, when --blinds
            // has been read as well.
            if (!parse_count(optarg, 1, kMostStack, o.game.stack)) {
                return bad_option("--stack takes a number of dollars from 1 to 1000000, not \"" +
                                  std::string(optarg) + "\"");
            }
            return 0;
        default:  // kBlinds
            if (!parse_blinds(optarg, o.game.small_blind, o.game.big_blind)) {
                return bad_option(
                    "--blinds takes the small and the big blind as S/B, with 1 <= S "
                    "<= B <= 100000, not \"" +
                    std::string(optarg) + "\"");
            }
            return 0;
    }
}

// Takes an option of the standard game alone, noting the first one given; returns 0, or the
// status of a bad value after its line.
int take_standard_option(int code, Options& o) {
    // Keeps the first such option for the message in parse. The name comes from the table, so it
    // is the full one even if the user shortened it, as getopt_long allows, and the pointer stays
    // good because the table is static.
    if (o.standard_only == nullptr) o.standard_only = kLongOptions[code - kRules].name;
    switch (code) {
        case kLevel:
            // parse_level succeeding is not enough: the level kCoin is turned down like an unknown
            // word, since the option offers three levels and that is none of them.
            if (!korvane::standard::parse_level(optarg, o.game.level) ||
                o.game.level == korvane::standard::Level::kCoin) {
                return bad_option("--level takes easy, normal or hard, not \"" +
                                  std::string(optarg) + "\"");
            }
            return 0;
        case kHints:
            o.game.hints = true;
            return 0;
        case kReview:
            o.game.review = true;
            return 0;
        case kHistory:
            o.game.history = optarg;
            // "--history=" satisfies getopt_long with an empty value, so the missing name has to
            // be caught here.
            if (o.game.history.empty()) return bad_option("--history needs a file name");
            return 0;
        case kNoColor:
            o.no_color = true;
            return 0;
        default:  // kMode .. kBlinds
            return take_table_option(code, o);
    }
}

// Returns 0 with the options filled in, or the status of a bad option after its line.
int parse(int argc, char** argv, Options& o) {
    opterr = 0;  // the messages are ours
    optind = 1;
    // No short options are declared. The leading colon makes getopt_long return ':' for a missing
    // value, which tells that case apart from an unknown option.
    for (int code; (code = getopt_long(argc, argv, ":", kLongOptions, nullptr)) != -1;) {
        int status = 0;
        if (code == ':') {
            // A value is found missing when the option is the last word on the line; getopt_long
            // has then stepped past it, so it stands at optind - 1.
            status = bad_option(std::string(argv[optind - 1]) + " needs a value");
        } else if (code < kRules || code > kVersion) {
            status = bad_option("unknown option \"" + std::string(argv[optind - 1]) + "\"");
        } else if (code >= kLevel && code <= kNoColor) {
            status = take_standard_option(code, o);
        } else {
            status = take_option(code, o);
        }
        // The first bad option ends the reading, so the user gets one message and not a series.
        if (status != 0) return status;
    }
    // What getopt_long leaves from optind on are words that belong to no option, and the program
    // takes none.
    if (optind < argc)
        return bad_option("unexpected argument \"" + std::string(argv[optind]) + "\"");
    // Tested after the loop so that the order on the line does not matter: "--hints --rules
    // standard" is accepted. With --help or --version no game starts, so the rule is waived.
    if (!o.standard && o.standard_only != nullptr && !o.help && !o.version) {
        return bad_option("--" + std::string(o.standard_only) +
                          " is an option of --rules standard");
    }
    // The mode is final only now. The checks from here on compare options with each other, which
    // would go wrong inside the loop while a later option could still change one of them.
    const bool tournament = o.game.mode == korvane::standard::Mode::kTournament;
    if (o.game.rebuy && tournament) return bad_option("--rebuy is an option of --mode cash");
    if (o.blinds_every_given && !tournament) {
        return bad_option("--blinds-every is an option of --mode tournament");
    }
    // Either side may be a default. With the stack left at 1000, --blinds 1000/2000 is refused; a
    // stack equal to the big blind is accepted.
    if (o.game.stack < o.game.big_blind) {
        return bad_option("--stack of $" + std::to_string(o.game.stack) +
                          " is less than the big blind of $" + std::to_string(o.game.big_blind));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    // parse has already written its line on standard error, so its status is returned as it is.
    if (const int status = parse(argc, argv, o); status != 0) return status;
    // Help comes before version, so with both given the help text is shown alone.
    if (o.help) {
        std::cout << kUsage;
        return korvane::finish_output("korvane", 0);
    }
    if (o.version) {
        std::cout << korvane::kProjectName << ' ' << korvane::kVersion << '\n';
        return korvane::finish_output("korvane", 0);
    }
    // Set before either game starts, as both run after this point. Without --pace the platform
    // keeps the pauses it has.
    if (o.pace_ms >= 0) korvane::platform().pace_ms = o.pace_ms;
    // Each game ends through finish_output: output that could not be written is said on
    // standard error.
    if (!o.standard) return korvane::finish_output("korvane", korvane::runKorvane(o.seed));

    const char* no_color = std::getenv("NO_COLOR");
    // Colour needs three things at once: no --no-color, NO_COLOR unset or empty, and standard
    // output on a terminal. Output sent to a file or a pipe thus gets no colour codes.
    o.game.color = !o.no_color && (no_color == nullptr || *no_color == '\0') &&
                   korvane::platform().is_terminal(STDOUT_FILENO);
    for (const char* row : korvane::kBanner) o.game.banner.emplace_back(row);
    // Handed on as an optional, so the game can tell a missing seed from a seed of 0.
    o.game.seed = o.seed;
    return korvane::finish_output("korvane", korvane::standard::play_standard(o.game));
}
