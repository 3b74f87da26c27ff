// The study's solve jobs without the network: a job's answers against the solver's own for the
// same game built by hand, the life of a job (progress, stop, forget, idleness), and the bounds
// and refusals.
#include "korvane/serve/solve_jobs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "korvane/engine/card_set.h"
#include "korvane/engine/range.h"
#include "korvane/solver/solver.h"

namespace korvane {
namespace {

using Json = nlohmann::ordered_json;
using serve::JobLimits;
using serve::Reply;
using serve::SolveJobs;

// A river game that solves in a moment.
const char* const kRiver = R"({"board": "Td9d6h3c2s", "pot": 40, "stack": 100,
    "oop": "AA, T9, 76s, A5s", "ip": "TT, AT, KQs", "bets": "50%, a", "raises": "none",
    "accuracy": "0.2%", "threads": 2})";

const JobLimits kRoomy = {4, std::uint64_t{1} << 30, 60};

Json json(const Reply& r) { return Json::parse(r.body); }

// Waits for a job to end; returns its last state.
Json ended(SolveJobs& jobs, const std::string& id) {
    for (int i = 0; i < 2000; ++i) {
        Json j = json(jobs.get(id, nullptr));
        if (j["state"] != "running") return j;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "solve " << id << " did not end";
    return {};
}

TEST(StudySolve, AJobAnswersAsTheSolverDoesForTheSameGame) {
    SolveJobs jobs(kRoomy);
    const Reply started = jobs.start(kRiver);
    ASSERT_EQ(started.status, 202) << started.body;
    const std::string id = json(started)["id"];
    EXPECT_EQ(ended(jobs, id)["state"], "done");

    // The same game, set up here without the request's settings.
    solver::SolveConfig c;
    c.board = CardSet::parse("Td9d6h3c2s");
    c.pot = 40;
    c.stack = 100;
    c.oop = Range::parse("AA, T9, 76s, A5s");
    c.ip = Range::parse("TT, AT, KQs");
    solver::set_all_sizes(c, solver::parse_sizes("50%,a", false), {});
    c.add_allin = 1.5;
    c.force_allin = 0.15;
    c.merge = 0.10;
    solver::SolveOptions o;
    o.accuracy = 0.002;
    o.threads = 1;  // the same result on any number of threads
    const solver::SolvedGame game = solver::solve(c, o);

    for (const std::string line : {"", "x", "b20"}) {
        SCOPED_TRACE(line);
        const Reply r = jobs.get(id, &line);
        ASSERT_EQ(r.status, 200) << r.body;
        const Json j = json(r);
        const solver::NodeAnswer n = game.node(line);
        EXPECT_EQ(j["iterations"], game.iterations());
        EXPECT_EQ(j["exploitability"].get<double>(), game.exploitability());
        EXPECT_EQ(j["node"]["line"], n.line);
        EXPECT_EQ(j["node"]["pot"], n.pot);
        ASSERT_EQ(j["node"]["actions"].size(), n.moves.size());
        for (std::size_t m = 0; m < n.moves.size(); ++m) {
            EXPECT_EQ(j["node"]["actions"][m]["action"], n.moves[m].token());
            EXPECT_EQ(j["node"]["actions"][m]["frequency"].get<double>(), n.frequencies[m]);
        }
        EXPECT_EQ(j["node"]["holdings"].size(),
                  n.players[0].holdings.size() + n.players[1].holdings.size());
        EXPECT_EQ(j["node"]["oop"]["ev"].get<double>(), n.players[0].ev);
    }
    const std::string missing = "b7";
    const Reply bad = jobs.get(id, &missing);
    EXPECT_EQ(bad.status, 400);
    EXPECT_NE(json(bad)["error"].get<std::string>().find("b7"), std::string::npos) << bad.body;

    // Forgotten, it is gone.
    EXPECT_EQ(json(jobs.remove(id))["state"], "forgotten");
    EXPECT_EQ(jobs.get(id, nullptr).status, 404);
}

// A turn game that no solve finishes in the test's time: accuracy 0.
const char* const kEndless = R"({"board": "Td9d6h2c", "pot": 40, "stack": 100,
    "oop": "AA, KK, T9, 98s, A5s", "ip": "JJ, TT, AT, KQs", "accuracy": 0,
    "max-iterations": 1000000000, "threads": 1})";

TEST(StudySolve, ARunningJobStopsWhenAskedOrWhenNobodyFollowsIt) {
    {
        SolveJobs jobs(kRoomy);
        const std::string id = json(jobs.start(kEndless))["id"];
        const std::string root;
        EXPECT_EQ(jobs.get(id, &root).status, 409);  // no answers while it runs
        EXPECT_EQ(json(jobs.remove(id))["state"], "stopping");
        const Json j = ended(jobs, id);
        EXPECT_EQ(j["state"], "stopped");
        EXPECT_GE(j["iterations"], 1);
        // What it found is kept, to browse.
        EXPECT_EQ(jobs.get(id, &root).status, 200);
    }
    {
        // Followed by nobody for longer than no time at all, it stops by itself at a measure
        // (else it would run its billion iterations).
        SolveJobs jobs({4, std::uint64_t{1} << 30, 0});
        const std::string id = json(jobs.start(kEndless))["id"];
        EXPECT_EQ(ended(jobs, id)["state"], "stopped");
    }
}

TEST(StudySolve, TheBoundsAndTheRefusals) {
    SolveJobs one({1, std::uint64_t{1} << 30, 60});
    ASSERT_EQ(one.start(kEndless).status, 202);
    const Reply second = one.start(kRiver);
    EXPECT_EQ(second.status, 503);
    EXPECT_NE(json(second)["error"].get<std::string>().find("one per core"), std::string::npos);

    SolveJobs small({4, 1000, 60});
    const Reply big = small.start(kRiver);
    EXPECT_EQ(big.status, 503);
    EXPECT_NE(json(big)["error"].get<std::string>().find("this solve needs"), std::string::npos);

    const struct {
        const char* body;
        const char* error;
    } kCases[] = {
        {R"({"board": "Td9d6h", "pot": 0, "stack": 100, "oop": "AA", "ip": "KK"})",
         "\"pot\" takes a whole number of at least 1, got \"0\""},
        {R"({"board": "Td9d6h", "stack": 100, "oop": "AA", "ip": "KK"})", "solve needs \"pot\""},
        {R"({"board": "Td9d6h", "pot": 10, "stack": 100, "oop": "AA", "ip": "KK", "pott": 1})",
         "unknown key \"pott\""},
        {R"({"board": "Td9d6h", "pot": 10, "stack": 100, "oop": "AA", "ip": "KK", "bets": "60"})",
         "bad bet size \"60\""},
        {R"({"board": "Td9d6h", "pot": 10, "stack": 100, "oop": "AA", "ip": "KK", "seconds": -1})",
         "\"seconds\" takes a number from 0 to 600"},
        {R"({"board": "Td9x6h", "pot": 10, "stack": 100, "oop": "AA", "ip": "KK"})",
         "unknown card \"9x\""},
        {R"({"board": "Td9d6h", "pot": 10, "stack": 100, "oop": ["AA"], "ip": "KK"})",
         "\"oop\" takes a string, a number or true or false"},
    };
    SolveJobs jobs(kRoomy);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.body);
        const Reply r = jobs.start(c.body);
        EXPECT_EQ(r.status, 400);
        const std::string error = json(r)["error"];
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
    }
    EXPECT_EQ(jobs.get("99", nullptr).status, 404);
    EXPECT_EQ(jobs.remove("99").status, 404);
}

}  // namespace
}  // namespace korvane
