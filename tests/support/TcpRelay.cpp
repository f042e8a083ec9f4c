#include "tests/support/TcpRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr int kBufferSize = 64 * 1024;

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Passes what `from` holds to `to`; false when `from` was closed or failed.
bool pass(int from, int to) {
    std::array<char, kBufferSize> buffer;
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got <= 0)
        return false;
    for (ssize_t sent = 0; sent < got;) {
        const ssize_t n = ::write(to, buffer.data() + sent, static_cast<size_t>(got - sent));
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

}  // namespace

TcpRelay::TcpRelay(int serverPort) : serverPort_(serverPort) {
    if (::pipe(wake_) != 0)
        throw std::runtime_error("relay: no pipe");
    openListener();
    thread_ = std::thread([this] { run(); });
}

TcpRelay::~TcpRelay() {
    stop_ = true;
    const char byte = 0;
    (void)!::write(wake_[1], &byte, 1);
    thread_.join();
    cutConnections();
    stopListening();
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void TcpRelay::openListener() {
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address = loopback(port_);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0)
        throw std::runtime_error("relay: cannot listen on port " + std::to_string(port_));
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

void TcpRelay::stopListening() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Shut down first: a close alone leaves the socket listening while the
    // relay's thread still polls it.
    if (listener_ >= 0) {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
    }
    listener_ = -1;
}

void TcpRelay::listenAgain() {
    openListener();
    const char byte = 0;
    (void)!::write(wake_[1], &byte, 1);
}

void TcpRelay::cutConnections() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [client, server] : pairs_) {
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
        ::shutdown(server, SHUT_RDWR);
        ::close(server);
    }
    pairs_.clear();
}

void TcpRelay::run() {
    while (!stop_) relayOnce();
}

// One round: waits for a new connection, bytes on either side or a wake-up.
void TcpRelay::relayOnce() {
    std::vector<pollfd> watched{{wake_[0], POLLIN, 0}};
    std::vector<std::pair<int, int>> pairs;
    int listener = -1;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        listener = listener_;
        pairs = pairs_;
    }
    if (listener >= 0)
        watched.push_back({listener, POLLIN, 0});
    for (const auto& [client, server] : pairs) {
        watched.push_back({client, POLLIN, 0});
        watched.push_back({server, POLLIN, 0});
    }
    // A short wait, so that connections cut by the test are noticed soon.
    constexpr int kWaitMs = 50;
    if (::poll(watched.data(), watched.size(), kWaitMs) <= 0)
        return;
    if (watched[0].revents != 0) {
        char byte;
        (void)!::read(wake_[0], &byte, 1);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (listener >= 0 && listener == listener_ && watched[1].revents & POLLIN) {
        const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = loopback(serverPort_);
        if (client >= 0 &&
            ::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            pairs_.emplace_back(client, server);
        } else {
            ::close(client);
            ::close(server);
        }
    }
    const size_t first = listener >= 0 ? 2 : 1;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto [client, server] = pairs[i];
        const auto still = std::find(pairs_.begin(), pairs_.end(), pairs[i]);
        if (still == pairs_.end())
            continue;  // cut meanwhile
        const short fromClient = watched[first + 2 * i].revents;
        const short fromServer = watched[first + 2 * i + 1].revents;
        const bool open =
            (!fromClient || pass(client, server)) && (!fromServer || pass(server, client));
        if (!open) {
            ::close(client);
            ::close(server);
            pairs_.erase(still);
        }
    }
}
