// A loopback HTTPS server for the download tests. Its certificate comes from a certificate
// authority of its own, made with the openssl command once per test program; the tests trust
// that authority through the download component's CA file (authorityFile()), never by turning
// verification off. The certificate names the address 127.0.0.1 only, so that the same server
// reached as "localhost" shows a host name that does not match.
//
// The server runs on a thread of its own, so that it answers while the test's thread waits.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QThread>
#include <memory>
#include <mutex>

class HttpsTestServer {
  public:
    struct Response {
        int status = 200;
        QByteArray body;
        bool announceSize = true;  // Content-Length, or the body ends with the connection
        QString location;          // a redirect's target
        // After the first slice, the body goes out this many bytes at a time, a slice every
        // few milliseconds, so that a test can act in the middle of a transfer; 0: at once.
        int sliceBytes = 0;
    };

    HttpsTestServer();
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    // "https://127.0.0.1:<port>" and "https://localhost:<port>" (the name the certificate lacks).
    QString baseUrl() const;
    QString localhostUrl() const;
    // The PEM file of the test certificate authority.
    static QString authorityFile();

    // What a path answers; an unknown path answers 404.
    void serve(const QString& path, const QByteArray& body);
    void setResponse(const QString& path, Response response);
    // The paths asked for, in order.
    QStringList requests() const;

    // Layer internals, for the server's thread.
    Response responseFor(const QString& path);

  private:
    class Listener;
    QThread thread_;
    Listener* listener_ = nullptr;
    quint16 port_ = 0;
    mutable std::mutex mutex_;
    QHash<QString, Response> responses_;
    QStringList requests_;
};
