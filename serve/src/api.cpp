// The API's answers and the check of a request's Host.
#include <arpa/inet.h>  // for inet_pton

#include <cctype>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "endpoints.h"
#include "fields.h"
#include "korvane/answers/answers.h"
#include "korvane/engine/error.h"
#include "korvane/serve/serve.h"

namespace korvane::serve {
namespace {

Reply error(int status, const std::string& message) {
    return {status, answers::jsonText({{"error", message}})};
}

// A Host header's parts: the name ("[::1]" of "[::1]:8462") and the port after it, if any.
struct HostParts {
    std::string name;
    std::optional<std::string> port;
};

HostParts splitHost(std::string_view host) {
    std::size_t colon = host.find(':');
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return {std::string(host), std::nullopt};
        colon = close + 1 < host.size() ? close + 1 : std::string_view::npos;
        if (colon != std::string_view::npos && host[colon] != ':') return {"", "?"};
    }
    if (colon == std::string_view::npos) return {std::string(host), std::nullopt};
    return {std::string(host.substr(0, colon)), std::string(host.substr(colon + 1))};
}

// Returns whether name is a numeric address, an IPv6 one in brackets.
bool numeric(const std::string& name) {
    in6_addr a6{};
    in_addr a4{};
    if (name.size() > 2 && name.front() == '[' && name.back() == ']')
        return inet_pton(AF_INET6, name.substr(1, name.size() - 2).c_str(), &a6) == 1;
    return inet_pton(AF_INET, name.c_str(), &a4) == 1;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

Reply answer(std::string_view endpoint, std::string_view body, const std::function<bool()>& gone) {
    try {
        if (endpoint == "/api/equity") return {200, answers::jsonText(equityAnswer(body, gone))};
        if (endpoint == "/api/analyse") return {200, answers::jsonText(analyseAnswer(body))};
        if (endpoint == "/api/outs") return {200, answers::jsonText(outsAnswer(body))};
        if (endpoint == "/api/range") return {200, answers::jsonText(rangeAnswer(body))};
        return error(404, "no such endpoint: " + std::string(endpoint));
    } catch (const BadRequest& e) {
        return error(400, e.what());
    } catch (const EngineError& e) {
        return error(400, e.what());
    } catch (const ClientGone&) {
        // Nobody reads it; 499 is the status servers log for a client that closed the request.
        return error(499, "the client went away");
    }
}

bool hostAllowed(std::string_view host, const std::vector<std::string>& addresses, int port) {
    const HostParts parts = splitHost(host);
    if (parts.port && *parts.port != std::to_string(port)) return false;
    const std::string name = lower(parts.name);
    if (name == "localhost" || name == "127.0.0.1" || name == "[::1]") return true;
    for (const std::string& address : addresses) {
        // Bound to every address, the server answers to any of them, but only by number: a name
        // other than localhost may be a stranger's, rebound to this machine.
        if (address == "0.0.0.0" || address == "::") {
            if (numeric(name)) return true;
            continue;
        }
        const std::string written =
            address.find(':') != std::string::npos ? "[" + address + "]" : address;
        if (name == lower(written)) return true;
    }
    return false;
}

}  // namespace korvane::serve
