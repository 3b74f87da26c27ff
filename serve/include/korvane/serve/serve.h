// The study's server: korvane-hand serve. One page (the study, whose files are compiled into the
// program) and a JSON API over HTTP on the loopback addresses, on cpp-httplib. The API asks the
// engine what korvane-hand's commands ask it and answers in the keys of their --json.
//
// Safety: a request is answered only when its Host header names this machine's loopback
// (localhost, 127.0.0.1, [::1]) or an address the server was bound to, and its Origin, when it
// has one, is such an address too (no DNS rebinding, no posts from other sites); a body may
// hold at most 64 KB; each request's work is bounded (an exact count that overruns its time is
// sampled instead, with its standard error) and stops when its client goes away; no file
// outside the page's own is ever served.
#ifndef KORVANE_SERVE_SERVE_H_
#define KORVANE_SERVE_SERVE_H_

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::serve {

// The loopback addresses the server listens on unless told otherwise.
inline const std::vector<std::string> kLoopback = {"127.0.0.1", "::1"};
inline constexpr int kDefaultPort = 8462;
// The largest request body answered; a larger one gets 413.
inline constexpr std::size_t kMaxBody = std::size_t{64} * 1024;

struct ServeOptions {
    std::vector<std::string> addresses = kLoopback;  // numeric addresses to listen on
    int port = kDefaultPort;                         // 0: any free port
};

// What an endpoint answers: an HTTP status and the JSON text of its body.
struct Reply {
    int status = 200;
    std::string body;
};

// Returns the answer of an endpoint of the API ("/api/equity", "/api/analyse", "/api/outs",
// "/api/range") to a request body, asking gone() from time to time during long work, which
// stops once it returns true. A bad request (not JSON, an unknown key, a value of the wrong
// type, bad cards or ranges: the engine's message) gets 400 and {"error": message}; an unknown
// endpoint 404.
Reply answer(
    std::string_view endpoint, std::string_view body,
    const std::function<bool()>& gone = [] { return false; });

// Returns whether a Host (or Origin's host) header names the server: localhost, 127.0.0.1,
// [::1] or one of the addresses it listens on (IPv6 ones in brackets), any numeric address when
// it listens on every one (0.0.0.0 or ::), with no port or its port.
bool hostAllowed(std::string_view host, const std::vector<std::string>& addresses, int port);

// The server, listening on every address of its options, answering on a pool of threads.
class StudyServer {
public:
    // Binds the addresses. Throws std::runtime_error naming an address that cannot be bound
    // (the first one, or any later one but an IPv6 loopback that the machine lacks, which is
    // left out with a line on warnings).
    StudyServer(const ServeOptions& options, std::ostream& warnings);
    ~StudyServer();
    StudyServer(const StudyServer&) = delete;
    StudyServer& operator=(const StudyServer&) = delete;

    // Returns the port listened on (the one chosen, when the options said 0).
    int port() const;
    // Returns the address to open in a browser: http://127.0.0.1:PORT/ (or the first address).
    std::string url() const;
    // Answers requests until stop() is called, from another thread or a signal's watcher.
    void run();
    // Stops run(): the listening ends and it returns once the requests in flight are done.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Runs korvane-hand serve: the server on options' addresses, its address printed on out (and
// opened in the browser when open is set), warnings on err, until SIGINT or SIGTERM. Returns 0
// once stopped, 1 when it cannot listen (after a line on err).
int runServe(const ServeOptions& options, bool open, std::ostream& out, std::ostream& err);

}  // namespace korvane::serve

#endif  // KORVANE_SERVE_SERVE_H_
