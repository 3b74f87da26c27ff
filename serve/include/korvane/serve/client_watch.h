// Whether the client of a request being answered has gone away (closed its connection), asked
// during long work so that nobody's abandoned question keeps the cores busy.
#ifndef KORVANE_SERVE_CLIENT_WATCH_H_
#define KORVANE_SERVE_CLIENT_WATCH_H_

#include <string>

namespace korvane::serve {

class ClientWatch {
public:
    // Watches the connection from the remote address and port to the local port, as the
    // request being answered gives them.
    ClientWatch(std::string remoteAddress, int remotePort, int localPort);

    // Returns whether the client closed the connection (or it failed). The connection's socket
    // is found among the process's open ones at the first call.
    bool gone();

private:
    std::string remoteAddress_;
    int remotePort_;
    int localPort_;
    int socket_ = -1;  // once found
    bool searched_ = false;
};

}  // namespace korvane::serve

#endif  // KORVANE_SERVE_CLIENT_WATCH_H_
