// The study's API without the network: each endpoint's answer against the engine's own in this
// process, the bounds of a run, and the refusals with their messages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "korvane/engine/analyse.h"
#include "korvane/engine/by_holding.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/outs.h"
#include "korvane/engine/range.h"
#include "korvane/serve/serve.h"

namespace korvane {
namespace {

using Json = nlohmann::ordered_json;

// Sends one request and hands back the parsed answer. The status check does not stop the test: on
// a refusal it prints the body, which carries the reason, and parsing goes on, so later checks on
// missing keys may fail as well. The first failure is the one to read.
Json ok(const char* endpoint, const std::string& body) {
    const serve::Reply r = serve::answer(endpoint, body);
    EXPECT_EQ(r.status, 200) << r.body;
    return Json::parse(r.body);
}

TEST(StudyApi, EquityIsTheEnginesInTheKeysOfTheCommandLine) {
    const Json j =
        ok("/api/equity", R"({"players": ["QQ+, AKs", "22+, AQs+"], "board": "Kh7c2s"})");
    // Json is the ordered variant, so items() walks the keys as they stand in the reply text. The
    // comparison therefore pins their order as well as their names; a new key has to be added here
    // in its place.
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"board", "dead", "exact", "outcomes", "players",
                                              "stderr"}));
    // The reference run takes the same ranges and board with default options, so both sides have
    // to settle on the same method by themselves.
    const EquityResult e = equity({Range::parse("QQ+, AKs"), Range::parse("22+, AQs+")},
                                  CardSet::parse("Kh7c2s"), {}, {});
    EXPECT_EQ(j["exact"], true);
    EXPECT_EQ(j["outcomes"], e.outcomes);
    EXPECT_EQ(j["board"], Json::array({"Kh", "7c", "2s"}));
    for (int p = 0; p < 2; ++p) {
        // Doubles are compared exactly, here and in the tests below. That holds only while the
        // reply writes enough digits for each number to read back as the same double; rounding for
        // display would break it.
        EXPECT_EQ(j["players"][p]["equity"].get<double>(), e.players[p].equity);
        EXPECT_EQ(j["players"][p]["win"].get<double>(), e.players[p].win);
    }
    EXPECT_EQ(j["players"][0]["range"], "QQ+, AKs");
}

TEST(StudyApi, AnExactCountPastItsTimeIsSampledWithItsError) {
    // Random against random before the flop is exact by the engine's own choice, but takes far
    // more than no time at all: the answer is a sample, reproducible by its seed.
    const char* body = R"({"players": ["random", "random"], "seconds": 0, "seed": 7})";
    const Json j = ok("/api/equity", body);
    EXPECT_EQ(j["exact"], false);
    EXPECT_EQ(j["outcomes"], 1'000'000u);
    EXPECT_GT(j["stderr"].get<double>(), 0);
    // Two random hands are equal by symmetry, so the true equity is 0.5. The margin follows the
    // reported error: shares between 0 and 1 over 1,000,000 samples give a standard error of at
    // most 0.5 / 1000 = 0.0005, hence a margin of at most 0.0025. The fixed seed keeps the outcome
    // the same from run to run.
    EXPECT_NEAR(j["players"][0]["equity"].get<double>(), 0.5, 5 * j["stderr"].get<double>());
    // Method, sample count and seed must all match what the endpoint fell back to, since a sampled
    // equity is only reproduced to the last digit when the three agree.
    EquityOptions sampled;
    sampled.method = EquityOptions::Method::kSample;
    sampled.samples = 1'000'000;
    sampled.seed = 7;
    const EquityResult e = equity({Range::random(), Range::random()}, {}, {}, sampled);
    EXPECT_EQ(j["players"][0]["equity"].get<double>(), e.players[0].equity);
    // Asked to sample, it samples as many as asked.
    EXPECT_EQ(ok("/api/equity", R"({"players": ["AA", "KK"], "samples": 5000})")["outcomes"], 5000);
}

TEST(StudyApi, WorkStopsWhenTheClientGoes) {
    // The third argument is a callback that tells whether the client has gone. It says so from the
    // first time it is asked, so the exact run is given up instead of finished.
    const serve::Reply r = serve::answer(
        "/api/equity", R"({"players": ["random", "random"], "exact": true})", [] { return true; });
    // 499 is the non-standard status nginx made common for a client that closed its request. ok()
    // cannot be used here because it expects 200.
    EXPECT_EQ(r.status, 499);
}

TEST(StudyApi, AnalyseAndRangeAreTheCommandLinesReportAndGrid) {
    const Json a = ok("/api/analyse", R"({"hole": "As8c", "board": "9d 8h 2s Td",
                                          "vs": "QQ+, AKs, 98s:0.5", "opponents": 2})");
    // The request spells the board with blanks and this call without, so the test also needs both
    // spellings to parse to the same cards.
    const Analysis e = analyse(CardSet::parse("As8c"), CardSet::parse("9d8h2sTd"),
                               Range::parse("QQ+, AKs, 98s:0.5"));
    EXPECT_EQ(a["holdings"], e.holdings);
    EXPECT_EQ(a["strength"].get<double>(), e.strength);
    EXPECT_EQ(a["ehs"].get<double>(), e.ehs);
    // The 2 here has to equal "opponents" in the request, as the multiway figure depends on it.
    EXPECT_EQ(a["strength_n"].get<double>(), multiway_estimate(e, 2).strength);
    const Json r = ok("/api/range", R"({"range": "TT+, AQs+, KJo-K9o:0.5"})");
    // TT+ 30 holdings, AQs+ 8, KJo-K9o 36 at half weight.
    EXPECT_EQ(r["holdings"], 74);
    // Holdings count in full and weight by share: 30 + 8 + 36 = 74 holdings, but 30 + 8 + 36 * 0.5
    // = 56.
    EXPECT_EQ(r["weight"], 56.0);
    // Ranks run down from the ace at index 0, so the king is 1 and the jack 3. The offsuit hand is
    // found with the lower rank as the first index.
    EXPECT_EQ(r["grid"][3][1], 0.5);  // KJo
}

TEST(StudyApi, OutsAndEachHoldingsEquityAreTheEngines) {
    const Json o = ok("/api/outs", R"({"hole": "AhKh", "board": "Qh7h2c", "vs": "QQ+, 77"})");
    const Outs e = outs(CardSet::parse("AhKh"), CardSet::parse("Qh7h2c"), Range::parse("QQ+, 77"));
    std::vector<std::string> names;
    for (const int card : e.outs) names.push_back(card_name(card));
    // The vectors are compared element by element, so the reply must also keep the engine's order
    // of outs.
    EXPECT_EQ(o["outs"].get<std::vector<std::string>>(), names);
    EXPECT_EQ(o["chance"].get<double>(), e.chance);
    EXPECT_EQ(o["holdings"], e.holdings);
    // 52 cards less 2 in the hole and 3 on the board leave 47.
    EXPECT_EQ(o["cards"].size(), 47u);  // every card but ours and the flop's

    // Each holding's share weighs its equity into its player's: the answer's own numbers.
    const Json j =
        ok("/api/equity",
           R"({"players": ["QQ+, AKs", "JJ-99, AQs"], "board": "Kh7c2s", "holdings": true})");
    const std::vector<std::vector<HoldingEquity>> by = equity_by_holding(
        {Range::parse("QQ+, AKs"), Range::parse("JJ-99, AQs")}, CardSet::parse("Kh7c2s"));
    // The size checks are fatal because the loops index by the engine's sizes; going on with a
    // shorter reply would read entries that are not there.
    ASSERT_EQ(j["holdings"].size(), 2u);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const Json& holdings = j["holdings"][p];
        ASSERT_EQ(holdings.size(), by[p].size());
        double weighed = 0;
        for (std::size_t i = 0; i < by[p].size(); ++i) {
            EXPECT_EQ(holdings[i]["equity"].get<double>(), by[p][i].equity.equity);
            weighed += holdings[i]["share"].get<double>() * holdings[i]["equity"].get<double>();
        }
        // The weighted sum gathers rounding from many products, so it gets a tiny tolerance where
        // the single values above are compared exactly.
        EXPECT_NEAR(weighed, j["players"][p]["equity"].get<double>(), 1e-12);
    }
    EXPECT_EQ(j["holdings"][0][0]["holding"].get<std::string>().size(), 4u);  // "KsKh"
}

// Each case lists only the beginning of its message, enough to tell which check refused the
// request. Wording after that, such as the details of a parse error, can change without touching
// the table.
TEST(StudyApi, BadRequestsGet400WithTheReason) {
    const struct {
        const char* endpoint;
        const char* body;
        const char* error;
    } kCases[] = {
        {"/api/equity", "{\"players\": [\"AA\"", "the body is no JSON: parse error at line 1"},
        {"/api/equity", "[1, 2]", "the body is a JSON object with the keys players, board"},
        {"/api/equity", R"({"players": ["AA", "KK"], "bord": "Kd7c2s"})",
         "unknown key \"bord\" (/api/equity takes players, board, dead, exact,"},
        {"/api/equity", R"({"players": "AA"})",
         "\"players\" takes an array of strings, got \"AA\""},
        {"/api/equity", R"({"players": ["AA", "KK"], "board": "Kd7x2s"})", "unknown card \"7x\""},
        {"/api/equity", R"({"players": ["AA", "KK"], "samples": 0})",
         "\"samples\" takes a whole number from 1 to 20000000, got 0"},
        {"/api/equity", R"({"players": ["AA", "KK"], "exact": true, "samples": 10})",
         "\"exact\": true and \"samples\" do not go together"},
        {"/api/equity", R"({"players": ["AA", "KK"], "seconds": 61})",
         "\"seconds\" takes a number from 0 to 60, got 61"},
        {"/api/equity", R"({"players": ["AA"]})", "equity needs 2 to 10 players, not 1"},
        {"/api/analyse", R"({"hole": "AsKs8c", "board": "9d8h2s"})",
         "\"hole\" takes two cards, got 3"},
        {"/api/analyse", R"({"hole": "AsKs", "board": "9d8h2s", "vs": "AsQd"})",
         "no holding of the range \"AsQd\" misses our cards"},
        {"/api/range", R"({"range": "AKx"})", "bad range term \"AKx\""},
        {"/api/outs", R"({"hole": "AhKh", "board": "Qh7h2c5d9s"})",
         "outs take a flop or a turn (3 or 4 board cards), not 5"},
        {"/api/outs", R"({"hole": "AhKh", "board": "Qh7h2c", "dead": "Ah"})",
         "Ah is both a hole card and a dead card"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.body);
        const serve::Reply r = serve::answer(c.endpoint, c.body);
        EXPECT_EQ(r.status, 400);
        // A reply whose "error" is missing or no string throws at this conversion, which also
        // fails the test.
        const std::string error = Json::parse(r.body)["error"];
        // substr stops at the end of a shorter message, so a truncated error shows up as a
        // mismatch.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
    }
    // An unknown endpoint is told apart from a bad body: the body here is valid JSON, and the
    // answer is 404 instead of 400.
    EXPECT_EQ(serve::answer("/api/nothing", "{}").status, 404);
}

TEST(StudyServer, APortInUseIsRefusedNotShared) {
    std::ostringstream warnings;
    // Port 0 lets the system pick a free port, so the test cannot collide with another program.
    // The server must stay alive until the next line, which asks for the very port it holds.
    const serve::StudyServer first({{"127.0.0.1"}, 0}, warnings);
    EXPECT_THROW(serve::StudyServer({{"127.0.0.1"}, first.port()}, warnings), std::runtime_error);
}

// Checks the Host value of a request against the addresses the server is bound to and its port.
// Names match whole and in any case, so a longer name that merely begins with localhost is
// refused. A missing port is accepted, a different one is not. IPv6 addresses stand in brackets in
// the host but without them in the address list.
TEST(StudyApi, OnlyTheLoopbackNamesOrTheBoundAddressesAreThisServer) {
    const std::vector<std::string> loopback = serve::kLoopback;
    const struct {
        const char* host;
        std::vector<std::string> addresses;
        bool allowed;
    } kCases[] = {
        {"127.0.0.1:8462", loopback, true},
        {"localhost:8462", loopback, true},
        {"LocalHost", loopback, true},
        {"[::1]:8462", loopback, true},
        {"[::1]", loopback, true},
        {"127.0.0.1:8463", loopback, false},  // another port: another server
        {"attacker.example:8462", loopback, false},
        {"localhost.attacker.example", loopback, false},
        {"127.0.0.2:8462", loopback, false},
        {"", loopback, false},
        {"[::1]x", loopback, false},
        {"192.168.1.5:8462", loopback, false},
        {"192.168.1.5:8462", {"192.168.1.5"}, true},
        {"[fe80::1]:8462", {"fe80::1"}, true},
        // Bound to every address: any address by number, never a name.
        {"10.0.0.7:8462", {"0.0.0.0"}, true},
        {"[fe80::1]:8462", {"::"}, true},
        {"study.example:8462", {"0.0.0.0"}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.host);
        // 8462 plays the server's own port; the hosts in the table are written around it, so the
        // two change together.
        EXPECT_EQ(serve::hostAllowed(c.host, c.addresses, 8462), c.allowed);
    }
}

}  // namespace
}  // namespace korvane
