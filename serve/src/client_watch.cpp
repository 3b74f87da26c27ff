// Whether a request's client has gone. The HTTP library does not hand its handlers the
// connection's socket, so it is found by its two ends among the process's sockets; a peer that
// closed its end makes the socket readable at its end of file (POLLRDHUP), which poll reports
// without reading anything.
#include "korvane/serve/client_watch.h"

#include <arpa/inet.h>   // for inet_ntop
#include <dirent.h>      // for opendir, readdir
#include <netinet/in.h>  // for sockaddr_in, sockaddr_in6
#include <poll.h>
#include <sys/socket.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace korvane::serve {
namespace {

// The numeric address and port of a socket address.
struct End {
    std::string address;
    int port = -1;
};

End endOf(const sockaddr_storage& s) {
    char text[INET6_ADDRSTRLEN] = "";
    End end;
    if (s.ss_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(&s);
        inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
        end.port = ntohs(a->sin_port);
    } else if (s.ss_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(&s);
        inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
        end.port = ntohs(a->sin6_port);
    }
    end.address = text;
    return end;
}

// Returns whether the socket fd connects the local port to the remote address and port.
bool connects(int fd, const std::string& remoteAddress, int remotePort, int localPort) {
    sockaddr_storage peer{};
    sockaddr_storage self{};
    socklen_t peerSize = sizeof peer;
    socklen_t selfSize = sizeof self;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) return false;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&self), &selfSize) != 0) return false;
    const End remote = endOf(peer);
    return remote.port == remotePort && remote.address == remoteAddress &&
           endOf(self).port == localPort;
}

}  // namespace

ClientWatch::ClientWatch(std::string remoteAddress, int remotePort, int localPort)
    : remoteAddress_(std::move(remoteAddress)), remotePort_(remotePort), localPort_(localPort) {}

bool ClientWatch::gone() {
    if (!searched_) {
        searched_ = true;
        if (DIR* fds = opendir("/proc/self/fd")) {
            while (const dirent* entry = readdir(fds)) {
                const int fd = std::atoi(entry->d_name);
                if (entry->d_name[0] == '.' || fd == dirfd(fds)) continue;
                if (connects(fd, remoteAddress_, remotePort_, localPort_)) {
                    socket_ = fd;
                    break;
                }
            }
            closedir(fds);
        }
    }
    if (socket_ < 0) return false;
    pollfd p{socket_, POLLRDHUP, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace korvane::serve
