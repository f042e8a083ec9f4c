/*
 * Runs one https download with libcurl on a worker thread. run builds a Transfer, which creates
 * the destination file exclusively, drives curl_easy_perform and turns the result into a
 * Portuguese failure text, or an empty string on success; run then delivers the finish notice.
 * Every notice goes through deliver, which queues it to the application object on the
 * user-interface thread and blocks the worker until it has returned or the thread is detached. The
 * cancel and detach flags live in a Channel that queued lambdas share by pointer, and the write
 * and progress callbacks poll the cancel flag so that a cancel stops libcurl at its next callback.
 */
#include "updater/DownloadFileThread.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QUrl>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "platform/ui/Handlers.h"

namespace {

using Clock = std::chrono::steady_clock;

// A notice waits for the person's window to draw it: ten a second are plenty.
constexpr auto kIntervaloDoProgresso = std::chrono::milliseconds(100);
// A redirect past the third fails with CURLE_TOO_MANY_REDIRECTS, which describe reports in its own
// words.
constexpr long kMaximoDeRedirecionamentos = 3;
// This limits only connecting; after that, the low-speed rule below applies.
constexpr long kSegundosParaConectar = 30;
// A transfer slower than this many bytes a second for the whole period has stalled.
constexpr long kVelocidadeMinima = 1;
// With the values here, 60 seconds below 1 byte a second end the transfer with
// CURLE_OPERATION_TIMEDOUT.
constexpr long kSegundosAbaixoDaVelocidade = 60;

// curl_global_init is not thread-safe. call_once runs it a single time per process, from the first
// DownloadThread constructor.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// run and describe share this text, so a cancel reads the same whether libcurl failed or
// completed.
QString cancelText() {
    return QStringLiteral("O download foi cancelado.");
}

}  // namespace

// What the worker and the user-interface thread share: the cancel flag, the detachment and the
// wait for a notice to be handled.
struct DownloadThread::Channel {
    // The mutex guards both flags and each deliver's done flag. handled is notified when a notice
    // has finished and on detach.
    std::mutex mutex;
    std::condition_variable handled;
    bool canceled = false;
    bool detached = false;
};

// One libcurl transfer into the request's file.
class DownloadThread::Transfer {
  public:
    // request_ refers to the worker's request, which outlives the Transfer because the Transfer
    // lives inside run.
    explicit Transfer(DownloadThread& worker) : worker_(worker), request_(worker.request_) {}

    // The failure's text; empty when the file is complete.
    QString run();

  private:
    static size_t write(char* data, size_t size, size_t count, void* self);
    static int progress(void* self, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t);
    bool writeAll(const char* data, size_t length);
    void notifyProgress(bool force);
    void configure(CURL* curl, char* errorText);
    QString describe(CURLcode code, CURL* curl, const char* errorText) const;
    QString displayUrl() const;

    DownloadThread& worker_;
    const DownloadRequest& request_;
    // file_ is -1 until run opens the file.
    int file_ = -1;
    quint64 received_ = 0;
    // total_ is libcurl's expected size, or 0 when the size is unknown.
    quint64 total_ = 0;
    // tooLarge_ is set when write refuses a chunk over MaxBytes, so describe can tell that case
    // from a disk error, since both end as CURLE_WRITE_ERROR.
    bool tooLarge_ = false;
    bool progressSent_ = false;
    // These fields record the last progress notice, which notifyProgress uses to throttle.
    quint64 sentReceived_ = 0;
    quint64 sentTotal_ = 0;
    Clock::time_point sentAt_;
};

QString DownloadThread::Transfer::run() {
    const QByteArray path = QFile::encodeName(request_.fileName);
    // O_EXCL fails on an existing file instead of overwriting it, O_NOFOLLOW refuses a symbolic
    // link as the final component, and 0600 leaves the file readable by its owner only.
    file_ = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file_ < 0)
        return QStringLiteral("Não foi possível criar o arquivo %1: %2.")
            .arg(request_.fileName, QString::fromLocal8Bit(std::strerror(errno)));
    // The start notice goes out only once the file is open, so a file that cannot be created
    // finishes without any start notice.
    worker_.deliver([this] {
        if (worker_.start_)
            worker_.start_(&worker_);
    });
    CURL* curl = curl_easy_init();
    // The buffer is zeroed so that an empty buffer means libcurl left no detail, and describe then
    // falls back to curl_easy_strerror.
    char errorText[CURL_ERROR_SIZE] = {};
    configure(curl, errorText);
    const CURLcode code = curl_easy_perform(curl);
    QString failure = describe(code, curl, errorText);
    // libcurl is cleaned up before the file is closed, so no write callback can come after close.
    curl_easy_cleanup(curl);
    // A close error is reported only when nothing failed earlier, so the first cause is the one
    // kept.
    if (::close(file_) != 0 && failure.isEmpty())
        failure = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(request_.fileName);
    // A cancel that arrives after the last callback still turns a completed transfer into a
    // cancelled one, and the file is removed.
    if (failure.isEmpty() && worker_.canceled())
        failure = cancelText();
    // force sends the final count even within 100 ms of the previous notice, so the last progress
    // matches the file.
    if (failure.isEmpty())
        notifyProgress(true);
    else
        ::unlink(path.constData());
    return failure;
}

void DownloadThread::Transfer::configure(CURL* curl, char* errorText) {
    const QByteArray url = request_.url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());  // copied by libcurl
    // Both the first address and every redirect are limited to https; an http address fails as
    // CURLE_UNSUPPORTED_PROTOCOL.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaximoDeRedirecionamentos);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // A value of 2 also requires the certificate to name the host being contacted.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // A status of 400 or above fails with CURLE_HTTP_RETURNED_ERROR instead of saving the server's
    // error page.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kSegundosParaConectar);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kVelocidadeMinima);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kSegundosAbaixoDaVelocidade);
    // This stops libcurl from using signals for timeouts, which matters in a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    // Without this setting the progress callback is never called, and a cancel would be noticed
    // only when data arrives.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    // With this setting libcurl refuses early when the server announces a larger size; write
    // checks the same limit when the size is not announced.
    if (request_.maxBytes > 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request_.maxBytes));
    if (!request_.certificateAuthorities.isEmpty()) {
        const QByteArray authorities = QFile::encodeName(request_.certificateAuthorities);
        // libcurl copies string options, so the local array may go out of scope after this call.
        curl_easy_setopt(curl, CURLOPT_CAINFO, authorities.constData());
    }
}

// Returning anything other than size*count makes libcurl stop with CURLE_WRITE_ERROR.
size_t DownloadThread::Transfer::write(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const size_t length = size * count;
    if (transfer.worker_.canceled())
        return 0;  // libcurl ends the transfer with a write error
    const quint64 maxBytes = transfer.request_.maxBytes;
    // For example, with maxBytes 100, received_ 90 and a 20-byte chunk, 110 > 100, so the chunk is
    // refused and nothing of it is written.
    if (maxBytes > 0 && transfer.received_ + length > maxBytes) {
        transfer.tooLarge_ = true;
        return 0;
    }
    // A disk error returns 0 without setting tooLarge_, so describe reports a write failure.
    if (!transfer.writeAll(data, length))
        return 0;
    transfer.received_ += length;
    return length;
}

// ::write may store fewer bytes than asked, so the loop continues from where it stopped. EINTR is
// retried, and 0 or any other error fails.
bool DownloadThread::Transfer::writeAll(const char* data, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(file_, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

// libcurl passes the download total first; the received count is kept by write instead. A nonzero
// return aborts the transfer, and describe reports it as a cancel because canceled() is true.
int DownloadThread::Transfer::progress(void* self, curl_off_t total, curl_off_t, curl_off_t,
                                       curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(self);
    // A total of 0 or a negative total means the size is unknown and becomes 0.
    transfer.total_ = total > 0 ? static_cast<quint64>(total) : 0;
    transfer.notifyProgress(false);
    return transfer.worker_.canceled() ? 1 : 0;
}

void DownloadThread::Transfer::notifyProgress(bool force) {
    const Clock::time_point now = Clock::now();
    // A notice goes out only when something changed, and, unless forced, at least 100 ms after the
    // last one. For example, a notice at 0 ms with 10 bytes is followed by 20 bytes at 50 ms,
    // which is skipped, and 30 bytes at 120 ms, which is sent.
    const bool changed = !progressSent_ || sentReceived_ != received_ || sentTotal_ != total_;
    if (!changed || (!force && progressSent_ && now - sentAt_ < kIntervaloDoProgresso))
        return;
    progressSent_ = true;
    sentReceived_ = received_;
    sentTotal_ = total_;
    sentAt_ = now;
    const quint64 received = received_;
    const quint64 total = total_;
    worker_.deliver([this, received, total] {
        if (worker_.progress_)
            worker_.progress_(&worker_, received, total);
    });
}

// RemoveUserInfo keeps any user name or password in the address out of the messages.
QString DownloadThread::Transfer::displayUrl() const {
    return QUrl(request_.url).toDisplayString(QUrl::RemoveUserInfo);
}

QString DownloadThread::Transfer::describe(CURLcode code, CURL* curl, const char* errorText) const {
    if (code == CURLE_OK)
        return {};
    // This is checked before the code because a cancel shows up as a write error or as an abort by
    // callback.
    if (worker_.canceled())
        return cancelText();
    QString text;
    switch (code) {
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
            if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED)
                return QStringLiteral("O arquivo de %1 é maior que o esperado.").arg(displayUrl());
            return QStringLiteral("Não foi possível gravar o arquivo %1.").arg(request_.fileName);
        // With FAILONERROR set, this code means the server returned a status of 400 or above,
        // which is read back here.
        case CURLE_HTTP_RETURNED_ERROR: {
            long status = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            return QStringLiteral("O servidor respondeu com o código HTTP %1 ao pedido de %2.")
                .arg(status)
                .arg(displayUrl());
        }
        case CURLE_UNSUPPORTED_PROTOCOL:
            text = QStringLiteral("Somente endereços https são aceitos; %1 foi recusado");
            break;
        case CURLE_TOO_MANY_REDIRECTS:
            text = QStringLiteral("Redirecionamentos demais ao buscar %1");
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CONNECT_ERROR:
            text = QStringLiteral("A identidade do servidor de %1 não pôde ser verificada");
            break;
        case CURLE_OPERATION_TIMEDOUT:
            text = QStringLiteral("O servidor de %1 deixou de responder");
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            text = QStringLiteral("Não foi possível conectar ao servidor de %1");
            break;
        default:
            text = QStringLiteral("Não foi possível baixar %1");
    }
    // libcurl's own error text is more specific than the generic text for the code, so it is
    // preferred when present.
    const QString detail =
        QString::fromUtf8(*errorText != '\0' ? errorText : curl_easy_strerror(code));
    return text.arg(displayUrl()) + QStringLiteral(" (") + detail + QStringLiteral(").");
}

DownloadThread::DownloadThread(DownloadRequest request)
    : request_(std::move(request)), channel_(std::make_shared<Channel>()) {
    initCurlOnce();
}

// The order matters: cancel stops the transfer, detach releases a deliver that is waiting on the
// user-interface thread and blocks any further notice, and only then does wait join. Without
// detach, a destructor running on that thread could wait forever.
DownloadThread::~DownloadThread() {
    cancel();
    detach();
    wait();
}

// The worker reads these fields without the lock, so they are set before start; the thread's start
// orders the writes before the worker reads them.
void DownloadThread::setNotices(StartNotice start, ProgressNotice progress, FinishNotice finish) {
    start_ = std::move(start);
    progress_ = std::move(progress);
    finish_ = std::move(finish);
}

void DownloadThread::cancel() {
    std::lock_guard lock(channel_->mutex);
    channel_->canceled = true;
}

bool DownloadThread::canceled() const {
    std::lock_guard lock(channel_->mutex);
    return channel_->canceled;
}

void DownloadThread::detach() {
    {
        std::lock_guard lock(channel_->mutex);
        channel_->detached = true;
    }
    channel_->handled.notify_all();
}

void DownloadThread::run() {
    QString failure;
    {
        Transfer transfer(*this);
        // failure is empty on success. The finish notice follows in every case, including when the
        // file could not be created.
        failure = transfer.run();
    }
    // The flag is read after the transfer, so a cancel at any earlier point is reported.
    const bool wasCanceled = canceled();
    deliver([this, wasCanceled, failure] {
        if (finish_)
            finish_(this, wasCanceled, failure);
    });
}

// Runs the notice on the user-interface thread (in the application's context, which outlives
// every component) and waits until it has returned or the worker was detached.
void DownloadThread::deliver(std::function<void()> notice) {
    // A local copy of the pointer keeps the Channel alive. done belongs to this one notice, so
    // finishing one notice cannot release the wait of another.
    const std::shared_ptr<Channel> channel = channel_;
    auto done = std::make_shared<bool>(false);
    {
        std::lock_guard lock(channel->mutex);
        // Once detached, nothing is queued any more and the worker goes on without waiting.
        if (channel->detached)
            return;
    }
    // The lambda is queued to the application object, so it runs on that object's thread and does
    // not depend on the component still existing.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [channel, done, notice = std::move(notice)] {
            // detached is checked again on the user-interface thread, because detach can happen
            // between queuing and running.
            bool attached = false;
            {
                std::lock_guard lock(channel->mutex);
                attached = !channel->detached;
            }
            if (attached)
                runHandler(notice);
            {
                // done is set under the mutex, so the waiting worker cannot miss it between
                // checking its condition and going to sleep.
                std::lock_guard lock(channel->mutex);
                *done = true;
            }
            channel->handled.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(channel->mutex);
    // The worker wakes on done or on detach, so a detach releases it even when the queued lambda
    // has not run yet.
    channel->handled.wait(lock, [&] { return *done || channel->detached; });
}
