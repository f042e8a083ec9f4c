#include "tests/support/HttpsTestServer.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <stdexcept>

namespace {

// Pause between the slices of a sliced body.
constexpr int kMilissegundosEntreFatias = 5;
// How long one openssl run may take before it counts as failed.
constexpr int kMilissegundosDoOpenssl = 30000;

void runOpenssl(const QString& folder, const QStringList& arguments) {
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.start(QStringLiteral("openssl"), arguments);
    // A run that times out or exits non-zero throws with openssl's error output.
    if (!openssl.waitForFinished(kMilissegundosDoOpenssl) || openssl.exitCode() != 0)
        throw std::runtime_error("openssl failed: " + openssl.readAllStandardError().toStdString());
}

// The authority and the server's certificate, made once per test program.
struct Certificates {
    QTemporaryDir folder;

    Certificates() {
        const QString dir = folder.path();
        const QStringList ecKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                   "-nodes"};
        runOpenssl(dir, QStringList{"req", "-x509"} + ecKey +
                            QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
                                        "-subj", "/CN=Autoridade de testes do Vertexa", "-addext",
                                        "basicConstraints=critical,CA:TRUE", "-addext",
                                        "keyUsage=critical,keyCertSign,cRLSign"});
        runOpenssl(dir, QStringList{"req"} + ecKey +
                            QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj",
                                        "/CN=Servidor de testes do Vertexa"});
        QFile extensions(folder.filePath("server.ext"));
        if (!extensions.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the certificate extensions");
        // CA:FALSE keeps the server certificate from signing others, and the key usages limit it
        // to a TLS server.
        extensions.write(
            "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
            "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n");
        extensions.close();
        runOpenssl(
            dir, {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                  "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext"});
    }

    QByteArray read(const char* name) const {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(std::string("cannot read ") + name);
        return file.readAll();
    }
};

const Certificates& certificates() {
    // Built once, on the first call from any thread; later calls reuse the same folder and files.
    static const Certificates made;
    return made;
}

QByteArray reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            // Any other status gets the word "Status" as its reason.
            return "Status";
    }
}

// For status 200 and body "abc" with announceSize, the head is "HTTP/1.1 200 OK\r\nContent-Length:
// 3\r\nConnection: close\r\n\r\n". Without announceSize, the client finds the end of the body only
// when the connection closes.
QByteArray headOf(const HttpsTestServer::Response& response) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      reasonOf(response.status) + "\r\n";
    if (!response.location.isEmpty())
        head += "Location: " + response.location.toUtf8() + "\r\n";
    if (response.announceSize)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    return head + "Connection: close\r\n\r\n";
}

}  // namespace

// Lives on the server's thread: accepts the connections and answers one request on each.
class HttpsTestServer::Listener : public QObject {
  public:
    explicit Listener(HttpsTestServer& owner) : owner_(owner) {}

    quint16 listen() {
        // Parented to the listener, so it lives on the server's thread and is deleted with the
        // listener.
        server_ = new QSslServer(this);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(certificates().read("server.pem")));
        configuration.setPrivateKey(QSslKey(certificates().read("server.key"), QSsl::Ec));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);  // clients bring no certificate
        server_->setSslConfiguration(configuration);
        connect(server_, &QTcpServer::pendingConnectionAvailable, this, &Listener::accept);
        // With no port given, the system picks a free one, and that port is returned.
        if (!server_->listen(QHostAddress::LocalHost))
            throw std::runtime_error("the test server cannot listen");
        return server_->serverPort();
    }

  private:
    void accept() {
        // Takes every waiting connection, not just one per signal.
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            // Bytes that arrived before readyRead was connected are read now.
            read(socket);
        }
    }

    void read(QTcpSocket* socket) {
        // Headers may come over several reads, so each socket keeps its bytes here until the blank
        // line that ends them.
        QByteArray& received = pending_[socket];
        received += socket->readAll();
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // From "GET /a HTTP/1.1" the path is "/a"; a request line with no space gives "/".
        const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
        pending_.remove(socket);
        // Each connection is answered once: its buffer is dropped and later bytes on it are
        // ignored.
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        const QString path = requestLine.size() > 1 ? QString::fromUtf8(requestLine[1]) : "/";
        answer(socket, owner_.responseFor(path));
    }

    void answer(QTcpSocket* socket, const Response& response) {
        // A sliceBytes of 0 or less sends the head and the body in one write.
        if (response.sliceBytes <= 0) {
            socket->write(headOf(response) + response.body);
            socket->disconnectFromHost();
            return;
        }
        // With body "abcdefghij" and sliceBytes 4, "abcd" goes with the head. The timer then sends
        // "efgh" (sent 8) and "ij" (sent 12 ≥ 10), stops and closes.
        socket->write(headOf(response) + response.body.left(response.sliceBytes));
        // The timer is the socket's child, so it is deleted with the socket; the shared counter
        // carries the offset between the timer's calls.
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(response.sliceBytes);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, response] {
            socket->write(response.body.mid(*sent, response.sliceBytes));
            *sent += response.sliceBytes;
            if (*sent >= response.body.size()) {
                timer->stop();
                socket->disconnectFromHost();
            }
        });
        timer->start(kMilissegundosEntreFatias);
    }

    HttpsTestServer& owner_;
    QSslServer* server_ = nullptr;
    QHash<QTcpSocket*, QByteArray> pending_;
};

HttpsTestServer::HttpsTestServer() {
    // The certificates are made here, on the caller's thread, so an openssl failure throws to the
    // test before the server thread starts.
    certificates();
    listener_ = new Listener(*this);
    listener_->moveToThread(&thread_);
    thread_.start();
    // Blocks until listen has run on the server's thread, so port_ is set by the time the
    // constructor returns.
    QMetaObject::invokeMethod(
        listener_, [this] { port_ = listener_->listen(); }, Qt::BlockingQueuedConnection);
}

HttpsTestServer::~HttpsTestServer() {
    listener_->deleteLater();  // on its thread, as the thread ends
    thread_.quit();
    // Joins the thread, so no listener code runs after the server object is gone.
    thread_.wait();
}

QString HttpsTestServer::baseUrl() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(port_);
}

QString HttpsTestServer::localhostUrl() const {
    return QStringLiteral("https://localhost:%1").arg(port_);
}

QString HttpsTestServer::authorityFile() {
    return certificates().folder.filePath(QStringLiteral("ca.pem"));
}

void HttpsTestServer::serve(const QString& path, const QByteArray& body) {
    Response response;
    response.body = body;
    setResponse(path, std::move(response));
}

void HttpsTestServer::setResponse(const QString& path, Response response) {
    // A path given twice keeps its last response.
    std::lock_guard lock(mutex_);
    responses_.insert(path, std::move(response));
}

QStringList HttpsTestServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

HttpsTestServer::Response HttpsTestServer::responseFor(const QString& path) {
    std::lock_guard lock(mutex_);
    // Every requested path is recorded, unknown ones too, before a copy of its response is
    // returned; an unknown path gets status 404 with the body "not found".
    requests_.append(path);
    Response notFound;
    notFound.status = 404;
    notFound.body = "not found";
    return responses_.value(path, notFound);
}
