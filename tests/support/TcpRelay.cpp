/*
 * Runs a background thread that copies bytes both ways between clients on a loopback port of its
 * own and the database server. The constructor resolves the server's addresses, makes a pipe that
 * wakes the thread, opens the listener and then starts the thread. `mutex_` guards `listener_` and
 * `pairs_`. The thread copies them, polls without the lock and checks them again under the lock,
 * so the test's thread can cut connections or stop and restart listening at any time. The
 * destructor stops the thread before it closes any socket.
 */
#include "tests/support/TcpRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/data/Transaction.h"

namespace {

constexpr int kBufferSize = 64 * 1024;

// With port 0 the kernel picks a free port when the socket is bound.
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
    // A write may take only part of the bytes, so it loops until all `got` bytes are sent, or
    // fails on the first write that sends nothing.
    for (ssize_t sent = 0; sent < got;) {
        const ssize_t n = ::write(to, buffer.data() + sent, static_cast<size_t>(got - sent));
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

}  // namespace

TcpRelay::TcpRelay(const QString& serverHost, int serverPort) {
    // Every address of the server's name: a machine may answer "localhost"
    // on IPv6 first, and its server listen on either.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(serverHost.toUtf8().constData(), std::to_string(serverPort).c_str(), &hints,
                      &found) != 0)
        throw std::runtime_error("relay: unknown server " + serverHost.toStdString());
    // Each address is copied, because `freeaddrinfo` releases the list that `found` points to.
    for (const addrinfo* address = found; address != nullptr; address = address->ai_next) {
        sockaddr_storage stored{};
        std::memcpy(&stored, address->ai_addr, address->ai_addrlen);
        server_.push_back(stored);
    }
    ::freeaddrinfo(found);
    // The thread's `poll` watches the read end of this pipe, so one byte written to it ends the
    // wait before the timeout.
    if (::pipe(wake_) != 0)
        throw std::runtime_error("relay: no pipe");
    // Opens the listener before the thread starts, so `port_` is already known when
    // `databaseString` is called.
    openListener();
    thread_ = std::thread([this] { run(); });
}

// The stop flag is set first and then a byte is written, so the thread leaves its `poll` at once
// and ends its loop. It is joined before the sockets it watches are closed.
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

QString TcpRelay::databaseString(const QString& path) const {
    return QStringLiteral("127.0.0.1/%1:%2").arg(port_).arg(path);
}

// Tries the resolved addresses in order and returns the first socket that connects, or -1 when
// none does. It is called while `relayOnce` holds `mutex_`.
int TcpRelay::connectToServer() const {
    for (const sockaddr_storage& address : server_) {
        const int server = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const socklen_t length =
            address.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
        if (server >= 0 &&
            ::connect(server, reinterpret_cast<const sockaddr*>(&address), length) == 0)
            return server;
        if (server >= 0)
            ::close(server);
    }
    return -1;
}

// On the first call `port_` is 0 and the kernel chooses a port. `getsockname` stores that port, so
// `listenAgain` binds the same port again, and SO_REUSEADDR allows that.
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
    // -1 tells `relayOnce` not to watch or accept on the listener.
    listener_ = -1;
}

// The wake byte makes the thread poll again at once with the new listener instead of after the 50
// ms wait.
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
    // Once `pairs_` is empty, `relayOnce` skips every pair it copied before the cut.
    pairs_.clear();
}

void TcpRelay::run() {
    while (!stop_) relayOnce();
}

// One round: waits for a new connection, bytes on either side or a wake-up.
void TcpRelay::relayOnce() {
    // The wake pipe is always at index 0 and the listener at index 1 when there is one. Pair i
    // then takes indexes first + 2i (client) and first + 2i + 1 (server).
    std::vector<pollfd> watched{{wake_[0], POLLIN, 0}};
    std::vector<std::pair<int, int>> pairs;
    int listener = -1;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        listener = listener_;
        // A copy, so that `poll` runs without holding the lock.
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
    // Accepts only when the listener polled is still the current one, so no accept happens if it
    // was stopped or replaced during the wait.
    if (listener >= 0 && listener == listener_ && watched[1].revents & POLLIN) {
        const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        // When the server cannot be reached, the accepted client is closed, and the desktop sees
        // its connection drop.
        const int server = client >= 0 ? connectToServer() : -1;
        if (server >= 0) {
            pairs_.emplace_back(client, server);
        } else if (client >= 0) {
            ::close(client);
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
        // Any event, such as data, a hang-up or an error, leads to a read. A read of 0 bytes or a
        // failed read or write closes both sides.
        const bool open =
            (!fromClient || pass(client, server)) && (!fromServer || pass(server, client));
        if (!open) {
            ::close(client);
            ::close(server);
            pairs_.erase(still);
        }
    }
}

// Only the first commit after construction acts, because `armed` turns false. `relay` is captured
// by reference, so it must outlive the hook, which this object's destructor removes.
CutAtTheNextCommit::CutAtTheNextCommit(TcpRelay& relay, Answer answer, Server server) {
    setCommitAnswerLostForTests([&relay, answer, server, armed = true]() mutable {
        if (!armed)
            return false;
        armed = false;
        if (server == Server::Gone)
            relay.stopListening();
        relay.cutConnections();
        // The hook's result says whether the commit's answer is treated as lost.
        return answer == Answer::Lost;
    });
}

CutAtTheNextCommit::~CutAtTheNextCommit() {
    setCommitAnswerLostForTests({});
}
