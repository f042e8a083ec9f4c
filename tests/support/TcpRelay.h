// A stand-in for the network between a desktop and the database server: a
// relay on a loopback port of its own that passes every byte to the server's
// port and back. A test connects through it (databaseString(path)), then
// cuts every connection (as a stopped server or a fallen network does), stops
// listening (the server is down) and listens again (the server is back).
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <QString>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class TcpRelay {
  public:
    // The server as the tests of several desktops reach it (VX_TEST_SERVER),
    // on the engine's port.
    explicit TcpRelay(const QString& serverHost, int serverPort = 3050);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    int port() const { return port_; }
    // The database string of a file of the server, through the relay.
    QString databaseString(const QString& path) const;
    // Closes every relayed connection at once.
    void cutConnections();
    // Stops accepting (connections are refused) or accepts again on the same port.
    void stopListening();
    void listenAgain();

  private:
    void run();
    void openListener();
    void relayOnce();

    int connectToServer() const;

    std::vector<sockaddr_storage> server_;
    int port_ = 0;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::mutex mutex_;
    std::vector<std::pair<int, int>> pairs_;  // client and server sockets
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The server confirms the next commit of this program and the relay then cuts
// its connections: with Answer::Lost the confirmation never reaches the
// desktop, which cannot know whether its work was stored; with
// Answer::Received it has it, and only what comes after meets the loss. With
// Server::Gone the relay also stops listening, until the test listens again.
class CutAtTheNextCommit {
  public:
    enum class Answer { Lost, Received };
    enum class Server { Reachable, Gone };
    CutAtTheNextCommit(TcpRelay& relay, Answer answer, Server server);
    ~CutAtTheNextCommit();
    CutAtTheNextCommit(const CutAtTheNextCommit&) = delete;
    CutAtTheNextCommit& operator=(const CutAtTheNextCommit&) = delete;
};
