#include "updater/DownloadFile.h"

namespace {

// Touched on the user-interface thread only.
QString& trustedAuthorities() {
    static QString caFile;
    return caFile;
}

}  // namespace

TDownloadFile::TDownloadFile(QObject* owner) : QObject(owner) {}

TDownloadFile::~TDownloadFile() = default;  // the worker cancels, detaches and waits

void TDownloadFile::setTrustedAuthoritiesForTests(const QString& caFile) {
    trustedAuthorities() = caFile;
}

void TDownloadFile::Download() {
    if (busy_)
        return refuse(kOcupado, QStringLiteral("O aplicativo está ocupado!"));
    if (UrlToDownload.isEmpty() || FileName.isEmpty())
        return refuse(
            kOrigemOuDestinoVazio,
            QStringLiteral("A URL de origem e/ou o local de destino não foi especificado."));
    endWorker();
    busy_ = true;
    worker_ = std::make_unique<DownloadThread>(
        DownloadRequest{UrlToDownload, FileName, MaxBytes, trustedAuthorities()});
    worker_->setNotices(
        [this](QObject* sender) {
            if (OnStart)
                OnStart(sender);
        },
        [this](QObject* sender, quint64 received, quint64 total) {
            if (OnProgress)
                OnProgress(sender, received, total);
        },
        [this](QObject* sender, bool canceled, const QString& failure) {
            finished(sender, canceled, failure);
        });
    worker_->start();
}

void TDownloadFile::Cancel() {
    if (!busy_)
        return refuse(kNenhumDownloadAtivo, QStringLiteral("Nenhum download está ativo!"));
    worker_->cancel();
}

void TDownloadFile::refuse(int code, const QString& message) {
    if (OnError)
        OnError(this, code, message);
}

// The busy flag is cleared after OnFinish, also when it raises: a Download asked from inside
// OnFinish is refused, and the next one after it is not.
void TDownloadFile::finished(QObject* sender, bool canceled, const QString& failure) {
    struct ClearBusy {
        QPointer<TDownloadFile> component;
        ~ClearBusy() {
            if (component)
                component->busy_ = false;
        }
    } clearBusy{this};
    if (OnFinish)
        OnFinish(sender, canceled, failure);
}

// The previous worker has delivered its finish notice; only its last steps may remain.
void TDownloadFile::endWorker() {
    if (worker_) {
        worker_->wait();
        worker_.reset();
    }
}
