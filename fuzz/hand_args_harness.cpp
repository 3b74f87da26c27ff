// korvane-hand's argument handling from bytes: split at NUL, run in process, judged.
#include "hand_args_harness.h"

#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "korvane/cli/hand_cli.h"

namespace korvane::fuzz {

namespace {

// For its lifetime, std::cout and std::cerr write into buffers of their own.
class Capture {
public:
    Capture()
        : savedOut_(std::cout.rdbuf(out_.rdbuf())), savedErr_(std::cerr.rdbuf(err_.rdbuf())) {}
    ~Capture() {
        std::cout.rdbuf(savedOut_);
        std::cerr.rdbuf(savedErr_);
        std::cout.clear();
        std::cerr.clear();
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

private:
    std::ostringstream out_;
    std::ostringstream err_;
    std::streambuf* savedOut_;
    std::streambuf* savedErr_;
};

}  // namespace

std::vector<std::string> argumentsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    if (size == 0) return args;
    const char* text = reinterpret_cast<const char*>(data);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || text[i] == '\0') {
            args.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
    return args;
}

std::string judge(int status, const std::string& out, const std::string& err) {
    if (status == kHandOk) return err.empty() ? "" : "status 0 with standard error: " + err;
    if (status != kHandBadInput) return "status " + std::to_string(status);
    if (!out.empty()) return "status 2 with standard output: " + out;
    const std::string head = "korvane-hand: ";
    if (err.size() <= head.size() || err.compare(0, head.size(), head) != 0 ||
        err.find('\n') != err.size() - 1) {
        return "status 2 without one line \"korvane-hand: <message>\" on standard error: " + err;
    }
    return "";
}

HandArgsRun runHandArgs(const std::uint8_t* data, std::size_t size) {
    HandArgsRun run;
    run.args = argumentsOf(data, size);
    std::vector<const char*> argv{"korvane-hand"};
    for (const std::string& a : run.args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    {
        Capture capture;
        try {
            run.status = runKorvaneHand(static_cast<int>(run.args.size() + 1), argv.data());
        } catch (const std::exception& e) {
            run.fault = std::string("an exception escaped: ") + e.what();
        } catch (...) {
            run.fault = "an exception escaped";
        }
        run.out = capture.out();
        run.err = capture.err();
    }
    if (run.fault.empty()) run.fault = judge(run.status, run.out, run.err);
    return run;
}

}  // namespace korvane::fuzz
