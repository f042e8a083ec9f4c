// The worker thread of one download (see DownloadFile.h): it fetches one https address with
// libcurl into a new private file and hands its notices to the user-interface thread.
//
// Each notice (start, progress, finish) runs on the user-interface thread while the worker
// waits for it to return. The finish notice is delivered exactly once, also when the transfer
// fails before it starts. A transfer that did not complete leaves no file behind.
#pragma once

#include <QString>
#include <QThread>
#include <functional>
#include <memory>

struct DownloadRequest {
    QString url;
    QString fileName;
    quint64 maxBytes = 0;            // 0: no limit
    QString certificateAuthorities;  // a CA file instead of the system's; empty: the system's
};

class DownloadThread : public QThread {
    Q_OBJECT
  public:
    using StartNotice = std::function<void(QObject* sender)>;
    using ProgressNotice =
        std::function<void(QObject* sender, quint64 receivedBytes, quint64 calculatedFileSize)>;
    // `failure` is empty when the transfer completed, and says why otherwise.
    using FinishNotice =
        std::function<void(QObject* sender, bool canceled, const QString& failure)>;

    explicit DownloadThread(DownloadRequest request);
    // Cancels and detaches, then waits for the worker to end.
    ~DownloadThread() override;

    void setNotices(StartNotice start, ProgressNotice progress, FinishNotice finish);

    // Stops the transfer at its next step; it then finishes with `canceled` true.
    void cancel();
    bool canceled() const;
    // No notice reaches the receiver any more, and a notice the worker waits on is released.
    void detach();

  protected:
    void run() override;

  private:
    struct Channel;
    class Transfer;
    friend class Transfer;

    void deliver(std::function<void()> notice);

    DownloadRequest request_;
    StartNotice start_;
    ProgressNotice progress_;
    FinishNotice finish_;
    std::shared_ptr<Channel> channel_;
};
