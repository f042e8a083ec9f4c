// The download component against a loopback HTTPS server: notices, refusals, cancel, the
// failures that must never leave a file to be used, and a busy component destroyed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/HttpsTestServer.h"
#include "updater/DownloadFile.h"

namespace {

// Long enough to outlast slow machines; only a hang makes a test fail here.
constexpr int kEspera = 30000;  // a guard against a hang, not a speed goal

// Fills with a repeating alphabet, index 27 giving 'b', so a shifted or truncated copy does not
// compare equal.
QByteArray bytesOfSize(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char('a' + i % 26);
    return bytes;
}

// What a component told, in order.
struct Notices {
    // Records every notice of the component. Each handler except OnError also keeps its sender in
    // a set, so a test can tell how many distinct objects sent notices.
    explicit Notices(TDownloadFile& component) {
        component.OnStart = [this](QObject* sender) {
            ++starts;
            senders.insert(sender);
        };
        component.OnProgress = [this](QObject* sender, quint64 received, quint64 total) {
            progress.push_back({received, total});
            senders.insert(sender);
        };
        // canceled and failure keep only the latest finish; finishes counts them all.
        component.OnFinish = [this](QObject* sender, bool wasCanceled, const QString& why) {
            ++finishes;
            canceled = wasCanceled;
            failure = why;
            senders.insert(sender);
        };
        // Errors are kept as "code message", for example "1 O aplicativo está ocupado!", in the
        // order they were raised.
        component.OnError = [this](QObject*, int code, const QString& message) {
            errors << QString::number(code) + " " + message;
        };
    }
    bool finished() const { return finishes > 0; }

    int starts = 0;
    std::vector<std::pair<quint64, quint64>> progress;
    int finishes = 0;
    bool canceled = false;
    QString failure;
    QStringList errors;
    QSet<QObject*> senders;
};

class DownloadFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test server's certificate authority is trusted only for the duration of each test
        // and cleared in TearDown.
        TDownloadFile::setTrustedAuthoritiesForTests(HttpsTestServer::authorityFile());
    }
    void TearDown() override { TDownloadFile::setTrustedAuthoritiesForTests({}); }

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Downloads one address into a new file and waits for the finish notice.
    void download(TDownloadFile& component, const QString& url, const QString& fileName) {
        // Only sets the address and target and calls Download(); callers wait on the notices with
        // qWaitFor.
        component.UrlToDownload = url;
        component.FileName = fileName;
        component.Download();
    }

    // A file that cannot be opened reads as empty, so a missing file never matches a body.
    static QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Sends the body in 4096-byte slices so that several progress notices arrive. announceSize
    // false leaves the size unknown to the client.
    static HttpsTestServer::Response sliced(const QByteArray& body, bool announceSize = true) {
        HttpsTestServer::Response response;
        response.body = body;
        response.announceSize = announceSize;
        response.sliceBytes = 4096;
        return response;
    }

    HttpsTestServer server;
    QTemporaryDir dir;
};

// 300 KiB in slices must land as a file with the same bytes and mode 0600. There must be one start
// and one finish notice, and progress must never go backwards and must end at size/size.
TEST_F(DownloadFileTest, ACompletedDownloadIsAPrivateFileWithItsNoticesFromTheWorker) {
    const QByteArray body = bytesOfSize(300 * 1024);
    server.setResponse("/arquivo", sliced(body));
    TDownloadFile component(nullptr);
    Notices notices(component);
    download(component, server.baseUrl() + "/arquivo", file("arquivo"));
    // Download() returns before the transfer ends; the component reports itself busy until the
    // finish notice.
    EXPECT_TRUE(component.Busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.finished(); }, kEspera));

    EXPECT_EQ(notices.failure, QString());
    EXPECT_FALSE(notices.canceled);
    EXPECT_EQ(notices.starts, 1);
    EXPECT_EQ(notices.finishes, 1);
    EXPECT_FALSE(component.Busy());
    EXPECT_EQ(contents(file("arquivo")), body);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(file("arquivo")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_FALSE(notices.progress.empty());
    EXPECT_EQ(notices.progress.back(), std::make_pair(quint64(body.size()), quint64(body.size())));
    for (size_t i = 1; i < notices.progress.size(); ++i)
        EXPECT_LE(notices.progress[i - 1].first, notices.progress[i].first);
    // Every notice came from one sender that is not the component itself.
    EXPECT_EQ(notices.senders.size(), 1u);
    EXPECT_FALSE(notices.senders.contains(&component));  // the worker is the Sender
}

// Without an announced size every progress notice carries total 0, while the received count still
// reaches the full body.
TEST_F(DownloadFileTest, AServerThatAnnouncesNoSizeGivesProgressWithSizeZero) {
    const QByteArray body = bytesOfSize(64 * 1024);
    server.setResponse("/semtamanho", sliced(body, false));
    TDownloadFile component(nullptr);
    Notices notices(component);
    download(component, server.baseUrl() + "/semtamanho", file("semtamanho"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.finished(); }, kEspera));
    EXPECT_EQ(notices.failure, QString());
    EXPECT_EQ(contents(file("semtamanho")), body);
    ASSERT_FALSE(notices.progress.empty());
    for (const auto& [received, total] : notices.progress) EXPECT_EQ(total, 0u);
    EXPECT_EQ(notices.progress.back().first, quint64(body.size()));
}

// A Cancel while idle gives code 2, a missing file name or URL gives code 3, and a second Download
// while busy gives code 1. The refused calls create no file and do not disturb the first transfer.
TEST_F(DownloadFileTest, RequestsAreRefusedWithTheirCodes) {
    server.setResponse("/lento", sliced(bytesOfSize(128 * 1024)));
    TDownloadFile component(nullptr);
    Notices notices(component);

    component.Cancel();
    download(component, server.baseUrl() + "/lento", QString());
    download(component, QString(), file("sem-endereco"));
    EXPECT_FALSE(component.Busy());
    download(component, server.baseUrl() + "/lento", file("lento"));
    // Repeats Download() with the same settings while the first transfer is running, which gives
    // the "busy" refusal.
    component.Download();
    EXPECT_EQ(notices.errors,
              (QStringList{"2 Nenhum download está ativo!",
                           "3 A URL de origem e/ou o local de destino não foi especificado.",
                           "3 A URL de origem e/ou o local de destino não foi especificado.",
                           "1 O aplicativo está ocupado!"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.finished(); }, kEspera));
    EXPECT_EQ(notices.failure, QString());  // the first download went on
    EXPECT_EQ(notices.starts, 1);
    EXPECT_FALSE(QFile::exists(file("sem-endereco")));

    // With no OnError handler, the refusals only leave the component idle.
    TDownloadFile silent(nullptr);  // no OnError: the refusal says nothing
    silent.Cancel();
    silent.Download();
    EXPECT_FALSE(silent.Busy());
}

TEST_F(DownloadFileTest, ACancelledDownloadLeavesNoFileAndTheComponentDownloadsAgain) {
    server.setResponse("/grande", sliced(bytesOfSize(2 * 1024 * 1024)));
    server.serve("/pequeno", "pequeno");
    TDownloadFile component(nullptr);
    Notices notices(component);
    bool cancelAsked = false;
    // This replaces the OnProgress handler set by Notices; it cancels on the first notice with
    // bytes, and only once.
    component.OnProgress = [&](QObject*, quint64 received, quint64) {
        if (received > 0 && !cancelAsked) {
            cancelAsked = true;
            component.Cancel();
        }
    };
    download(component, server.baseUrl() + "/grande", file("grande"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.finished(); }, kEspera));
    // A cancelled finish carries the cancel flag and also a non-empty reason.
    EXPECT_TRUE(notices.canceled);
    EXPECT_FALSE(notices.failure.isEmpty());
    EXPECT_FALSE(QFile::exists(file("grande")));
    EXPECT_FALSE(component.Busy());

    // New Notices put back a recording OnProgress, so the second download is not cancelled and
    // must complete.
    Notices again(component);
    download(component, server.baseUrl() + "/pequeno", file("pequeno"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.finished(); }, kEspera));
    EXPECT_FALSE(again.canceled);
    EXPECT_EQ(contents(file("pequeno")), "pequeno");
}

// Each case must finish without the cancel flag, with a reason containing failurePart, and with no
// file at the target.
TEST_F(DownloadFileTest, FailedTransfersSayWhyAndLeaveNoFile) {
    HttpsTestServer::Response toHttp;
    toHttp.status = 302;
    // The same server reached by plain http, used both as a redirect target and as a direct
    // address.
    toHttp.location = server.baseUrl().replace("https:", "http:") + "/arquivo";
    HttpsTestServer::Response loop;
    loop.status = 302;
    // Redirects to itself, so only a limit on redirects ends it.
    loop.location = server.baseUrl() + "/ciclo";
    server.setResponse("/para-http", toHttp);
    server.setResponse("/ciclo", loop);
    server.serve("/arquivo", bytesOfSize(1000));
    server.setResponse("/sem-tamanho", sliced(bytesOfSize(1000), false));
    struct Case {
        const char* name;
        QString url;
        quint64 maxBytes;
        bool trusted;
        const char* failurePart;
    };
    const Case cases[] = {
        {"HTTP error status", server.baseUrl() + "/faltando", 0, true, "código HTTP 404"},
        {"redirect to http", server.baseUrl() + "/para-http", 0, true, "Somente endereços https"},
        {"redirect loop", server.baseUrl() + "/ciclo", 0, true, "Redirecionamentos demais"},
        {"plain http address", toHttp.location, 0, true, "Somente endereços https"},
        {"unknown authority", server.baseUrl() + "/arquivo", 0, false, "identidade do servidor"},
        {"host name not in the certificate", server.localhostUrl() + "/arquivo", 0, true,
         "identidade do servidor"},
        {"announced size past the limit", server.baseUrl() + "/arquivo", 999, true,
         "maior que o esperado"},
        {"unannounced size past the limit", server.baseUrl() + "/sem-tamanho", 999, true,
         "maior que o esperado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty authority file leaves the test server's certificate untrusted for the "unknown
        // authority" case.
        TDownloadFile::setTrustedAuthoritiesForTests(c.trusted ? HttpsTestServer::authorityFile()
                                                               : QString());
        TDownloadFile component(nullptr);
        // Limits of 999 against the 1000-byte bodies trip the check whether the server announced
        // the size or not.
        component.MaxBytes = c.maxBytes;
        Notices notices(component);
        download(component, c.url, file(c.name));
        ASSERT_TRUE(QTest::qWaitFor([&] { return notices.finished(); }, kEspera));
        EXPECT_FALSE(notices.canceled);
        EXPECT_TRUE(notices.failure.contains(QString::fromUtf8(c.failurePart)))
            << notices.failure.toStdString();
        EXPECT_FALSE(QFile::exists(file(c.name)));
    }
}

// A target that already exists is refused before any start notice, and its contents stay as they
// were.
TEST_F(DownloadFileTest, AnExistingFileIsNeverWrittenOver) {
    server.serve("/arquivo", "novo");
    {
        QFile existing(file("existente"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("antigo");
    }
    TDownloadFile component(nullptr);
    Notices notices(component);
    download(component, server.baseUrl() + "/arquivo", file("existente"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.finished(); }, kEspera));
    EXPECT_TRUE(notices.failure.contains("Não foi possível criar o arquivo"));
    EXPECT_EQ(notices.starts, 0);
    EXPECT_EQ(contents(file("existente")), "antigo");
}

// A redirect that stays on https is followed, and the final body is saved.
TEST_F(DownloadFileTest, AHttpsRedirectIsFollowed) {
    HttpsTestServer::Response moved;
    moved.status = 302;
    moved.location = server.baseUrl() + "/destino";
    server.setResponse("/origem", moved);
    server.serve("/destino", "conteúdo");
    TDownloadFile component(nullptr);
    Notices notices(component);
    download(component, server.baseUrl() + "/origem", file("destino"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.finished(); }, kEspera));
    EXPECT_EQ(notices.failure, QString());
    EXPECT_EQ(QString::fromUtf8(contents(file("destino"))), "conteúdo");
}

// From inside its own finish handler, first still counts as busy and refuses with code 1, while
// another component starts normally. Afterwards first is idle and its refused target was never
// created.
TEST_F(DownloadFileTest, ADownloadFromInsideItsOwnFinishIsRefusedAnotherComponentStarts) {
    server.serve("/um", "um");
    server.serve("/dois", "dois");
    TDownloadFile first(nullptr);
    TDownloadFile second(nullptr);
    Notices firstNotices(first);
    Notices secondNotices(second);
    first.OnFinish = [&](QObject*, bool, const QString&) {
        ++firstNotices.finishes;
        download(first, server.baseUrl() + "/um", file("um-de-novo"));
        download(second, server.baseUrl() + "/dois", file("dois"));
    };
    download(first, server.baseUrl() + "/um", file("um"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return secondNotices.finished(); }, kEspera));
    EXPECT_EQ(firstNotices.errors, QStringList{"1 O aplicativo está ocupado!"});
    EXPECT_FALSE(first.Busy());
    EXPECT_EQ(contents(file("dois")), "dois");
    EXPECT_FALSE(QFile::exists(file("um-de-novo")));
}

// Destroying a component mid-transfer cancels it: no finish notice reaches the handlers and no
// partial file remains.
TEST_F(DownloadFileTest, ABusyComponentDestroyedCancelsAndNoNoticeReachesIt) {
    server.setResponse("/grande", sliced(bytesOfSize(4 * 1024 * 1024)));
    auto component = std::make_unique<TDownloadFile>(nullptr);
    int finishes = 0;
    bool progressed = false;
    component->OnProgress = [&](QObject*, quint64 received, quint64) {
        progressed = progressed || received > 0;
    };
    component->OnFinish = [&](QObject*, bool, const QString&) { ++finishes; };
    download(*component, server.baseUrl() + "/grande", file("grande"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return progressed; }, kEspera));
    component.reset();
    // Gives the event loop time to deliver anything still queued, so a late finish would be
    // counted.
    QTest::qWait(50);  // any notice still queued would arrive now
    EXPECT_EQ(finishes, 0);
    EXPECT_FALSE(QFile::exists(file("grande")));
}

}  // namespace
