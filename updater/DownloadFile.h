// The download component: fetches one file at a time in a worker thread (DownloadThread) and
// tells its owner, on the user-interface thread, when the transfer starts, how far it got and
// how it ended.
//
// Only https addresses are fetched (redirects too, at most a few), with the server's
// certificate and host name verified; an HTTP error status is a failure. The file named by
// FileName is created new and private (it must not exist); a transfer that fails, is cancelled
// or grows past MaxBytes leaves no file. The finish notice carries the failure's text, empty
// when the transfer completed, so that a partial or missing file is never used.
//
// Refusals (OnError, silent when unassigned): 1 "O aplicativo está ocupado!" (a download is
// running), 2 "Nenhum download está ativo!" (Cancel with none running), 3 "A URL de origem
// e/ou o local de destino não foi especificado." (no address or no file name).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "updater/DownloadFileThread.h"

class TDownloadFile : public QObject {
    Q_OBJECT
  public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;
    using TProgressNotifyEvent =
        std::function<void(QObject* Sender, quint64 ReceivedBytes, quint64 CalculatedFileSize)>;
    using TFinishNotifyEvent =
        std::function<void(QObject* Sender, bool Canceled, const QString& Failure)>;
    using TErrorNotifyEvent = std::function<void(QObject* Sender, int ECode, const QString& Msg)>;

    static constexpr int kOcupado = 1;
    static constexpr int kNenhumDownloadAtivo = 2;
    static constexpr int kOrigemOuDestinoVazio = 3;

    explicit TDownloadFile(QObject* owner);
    // A busy component cancels its download and detaches the worker's notices, then waits
    // for the worker to end: no notice reaches a destroyed component.
    ~TDownloadFile() override;

    QString UrlToDownload;
    QString FileName;
    quint64 MaxBytes = 0;  // a transfer past this size fails; 0: no limit

    // The Sender of OnStart, OnProgress and OnFinish is the worker; of OnError the component.
    TNotifyEvent OnStart;
    TProgressNotifyEvent OnProgress;
    TFinishNotifyEvent OnFinish;
    TErrorNotifyEvent OnError;

    // Starts the download and returns at once.
    void Download();
    void Cancel();
    bool Busy() const { return busy_; }

    // The certificate authorities every component trusts instead of the system's (a file of
    // PEM certificates); empty: the system's again. Tests only.
    static void setTrustedAuthoritiesForTests(const QString& caFile);

  private:
    void refuse(int code, const QString& message);
    void finished(QObject* sender, bool canceled, const QString& failure);
    void endWorker();

    bool busy_ = false;
    std::unique_ptr<DownloadThread> worker_;
};
