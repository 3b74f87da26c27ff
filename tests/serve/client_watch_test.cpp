// Whether a request's client is still there, on real loopback sockets.
#include "korvane/serve/client_watch.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace korvane {
namespace {

int portOf(int fd) {
    sockaddr_in a{};
    socklen_t size = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
    return ntohs(a.sin_port);
}

TEST(ClientWatch, SeesTheClientCloseItsConnection) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    any.sin_port = htons(static_cast<uint16_t>(portOf(listener)));
    ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    const int served = accept(listener, nullptr, nullptr);
    ASSERT_GE(served, 0);

    serve::ClientWatch watch("127.0.0.1", portOf(client), portOf(listener));
    // Another connection's ends are not this one's.
    serve::ClientWatch stranger("127.0.0.1", portOf(client) + 1, portOf(listener));
    EXPECT_FALSE(watch.gone());
    // Bytes waiting to be read are no end of the connection.
    ASSERT_EQ(write(client, "x", 1), 1);
    EXPECT_FALSE(watch.gone());
    close(client);
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = watch.gone();
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
    EXPECT_FALSE(stranger.gone());
    close(served);
    close(listener);
}

}  // namespace
}  // namespace korvane
