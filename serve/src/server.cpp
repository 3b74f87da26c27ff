// The study's server on cpp-httplib: the page's files, the API, the checks every request passes
// first, and korvane-hand serve's run until Ctrl-C.
#include <httplib.h>
#include <pthread.h>
#include <signal.h>  // for sigwait, pthread_sigmask
#include <spawn.h>   // for posix_spawnp
#include <sys/wait.h>

#include <atomic>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "assets.h"
#include "korvane/answers/answers.h"
#include "korvane/serve/client_watch.h"
#include "korvane/serve/serve.h"
#include "korvane/serve/solve_jobs.h"

extern char** environ;

namespace korvane::serve {
namespace {

// The headers of every answer: nothing of the page comes from elsewhere, and no other site may
// frame it, read it or be told where its visitor came from.
const httplib::Headers kHeaders = {
    {"Content-Security-Policy",
     "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'; base-uri 'none'"},
    {"X-Content-Type-Options", "nosniff"},
    {"Referrer-Policy", "no-referrer"},
    {"Cache-Control", "no-store"},
};

void refuse(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(answers::jsonText({{"error", message}}), "application/json");
}

// Returns the host of an Origin header ("localhost:8462" of "http://localhost:8462"), or "" for
// one that is not http.
std::string originHost(const std::string& origin) {
    const std::string scheme = "http://";
    if (origin.compare(0, scheme.size(), scheme) != 0) return "";
    return origin.substr(scheme.size());
}

}  // namespace

struct StudyServer::Impl {
    ServeOptions options;
    std::vector<std::unique_ptr<httplib::Server>> servers;
    int port = 0;
    std::atomic<bool> stopping{false};
    SolveJobs jobs;

    // Answers 403 and returns Handled for a request whose Host (or Origin) is not this server.
    httplib::Server::HandlerResponse screen(const httplib::Request& req, httplib::Response& res) {
        const std::string host = req.get_header_value("Host");
        if (!hostAllowed(host, options.addresses, port)) {
            refuse(res, 403,
                   "refused: the Host \"" + host +
                       "\" is not this machine's loopback name or address (open " +
                       "http://127.0.0.1:" + std::to_string(port) + "/ instead)");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.has_header("Origin") &&
            !hostAllowed(originHost(req.get_header_value("Origin")), options.addresses, port)) {
            refuse(res, 403, "refused: a request from another site");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    }

    void page(const httplib::Request& req, httplib::Response& res) {
        const Asset* asset = findAsset(req.path);
        if (asset == nullptr) return refuse(res, 404, "no such page: " + req.path);
        res.set_content(reinterpret_cast<const char*>(asset->data), asset->size,
                        contentType(asset->name));
    }

    void api(const httplib::Request& req, httplib::Response& res) {
        ClientWatch watch(req.remote_addr, req.remote_port, req.local_port);
        send(res, answer(req.path, req.body, [&] { return stopping.load() || watch.gone(); }));
    }

    static void send(httplib::Response& res, const Reply& reply) {
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
    }

    // The solve jobs: POST /api/solve starts one, GET /api/solve/ID (?line=...) follows and
    // browses it, DELETE /api/solve/ID stops or forgets it.
    void solveRoutes(httplib::Server& s) {
        s.Post("/api/solve",
               [this](const auto& req, auto& res) { send(res, jobs.start(req.body)); });
        s.Get(R"(/api/solve/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string line = req.get_param_value("line");
            send(res, jobs.get(req.matches[1].str(), req.has_param("line") ? &line : nullptr));
        });
        s.Delete(R"(/api/solve/(\d+))",
                 [this](const httplib::Request& req, httplib::Response& res) {
                     send(res, jobs.remove(req.matches[1].str()));
                 });
    }

    // Sets up one server's handlers and limits.
    void prepare(httplib::Server& s) {
        // SO_REUSEADDR alone (the library's default adds SO_REUSEPORT, with which a second
        // server on the same port would share the connections instead of being refused).
        s.set_socket_options([](socket_t sock) {
            const int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        });
        s.set_default_headers(kHeaders);
        s.set_payload_max_length(kMaxBody);
        s.set_pre_routing_handler([this](const auto& req, auto& res) { return screen(req, res); });
        solveRoutes(s);
        s.Get(".*", [this](const auto& req, auto& res) { page(req, res); });
        s.Post("/api/.*", [this](const auto& req, auto& res) { api(req, res); });
        // The library's own refusals (a body too large, a method or path that nothing answers)
        // in the API's words.
        s.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
            if (!res.body.empty()) return;
            if (res.status == 413) return refuse(res, 413, "refused: a body of more than 64 KB");
            if (res.status == 404) return refuse(res, 404, "no such endpoint: " + req.path);
            refuse(res, res.status, "refused: HTTP status " + std::to_string(res.status));
        });
        s.set_exception_handler([](const auto&, auto& res, const std::exception_ptr&) {
            refuse(res, 500, "the server failed to answer");
        });
    }
};

StudyServer::StudyServer(const ServeOptions& options, std::ostream& warnings)
    : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    impl_->port = options.port;
    for (const std::string& address : options.addresses) {
        auto s = std::make_unique<httplib::Server>();
        impl_->prepare(*s);
        bool bound = false;
        if (impl_->port == 0) {
            impl_->port = s->bind_to_any_port(address);
            bound = impl_->port > 0;
        } else {
            bound = s->bind_to_port(address, impl_->port);
        }
        if (bound) {
            impl_->servers.push_back(std::move(s));
        } else if (address == "::1" && !impl_->servers.empty()) {
            warnings << "korvane-hand serve: no IPv6 loopback here: listening on IPv4 only\n";
        } else {
            throw std::runtime_error("cannot listen on " + address + " port " +
                                     std::to_string(options.port) +
                                     " (in use, or not an address of this machine?)");
        }
    }
}

StudyServer::~StudyServer() = default;

int StudyServer::port() const { return impl_->port; }

std::string StudyServer::url() const {
    const std::string& first = impl_->options.addresses.front();
    const std::string host = first == "0.0.0.0" || first == "::" || first == "127.0.0.1"
                                 ? "127.0.0.1"
                             : first.find(':') != std::string::npos ? "[" + first + "]"
                                                                    : first;
    return "http://" + host + ":" + std::to_string(impl_->port) + "/";
}

void StudyServer::run() {
    std::vector<std::thread> others;
    for (std::size_t i = 1; i < impl_->servers.size(); ++i)
        others.emplace_back([s = impl_->servers[i].get()] { s->listen_after_bind(); });
    impl_->servers.front()->listen_after_bind();
    for (std::thread& t : others) t.join();
}

void StudyServer::stop() {
    impl_->stopping = true;
    impl_->jobs.stopAll();
    for (const auto& s : impl_->servers) s->stop();
}

namespace {

// Opens url in the desktop's browser (xdg-open), without waiting for it.
void openBrowser(const std::string& url, std::ostream& err) {
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        err << "korvane-hand serve: cannot start a browser (no xdg-open): open " << url << "\n";
}

bool loopback(const std::string& address) { return address == "127.0.0.1" || address == "::1"; }

}  // namespace

int runServe(const ServeOptions& options, bool open, std::ostream& out, std::ostream& err) {
    // Ctrl-C and SIGTERM go to one watcher thread, which stops the server: every other thread,
    // the server's included, starts with them blocked. SIGUSR1 wakes the watcher when the
    // server stopped by itself.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    for (const std::string& address : options.addresses)
        if (!loopback(address))
            err << "korvane-hand serve: warning: listening on " << address
                << ", which other machines may reach; the study asks no password\n";
    std::unique_ptr<StudyServer> server;
    try {
        server = std::make_unique<StudyServer>(options, err);
    } catch (const std::runtime_error& e) {
        err << "korvane-hand serve: " << e.what() << std::endl;
        return 1;
    }
    std::atomic<bool> done{false};
    std::thread watcher([&] {
        int signal = 0;
        sigwait(&stops, &signal);
        if (!done) server->stop();
    });
    out << "Korvane Study: " << server->url() << " (Ctrl-C stops it)" << std::endl;
    if (open) openBrowser(server->url(), err);
    server->run();
    done = true;
    pthread_kill(watcher.native_handle(), SIGUSR1);
    watcher.join();
    out << "korvane-hand serve: stopped" << std::endl;
    return 0;
}

}  // namespace korvane::serve
