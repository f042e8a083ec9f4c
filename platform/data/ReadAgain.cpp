#include "platform/data/ReadAgain.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"

namespace {

struct Waiting {
    Connection* connection;
    std::weak_ptr<void> connectionLives;
    QPointer<QObject> context;
    std::function<void()> read;
};

// Readings of every connection of the program (the windows' connection,
// and a worker's own), and whether a message has told of them yet.
struct Readings {
    std::mutex mutex;
    std::vector<Waiting> waiting;
    bool untold = false;
};

Readings& readings() {
    static Readings all;
    return all;
}

void keepForLater(Connection& connection, QObject& context, std::function<void()> read) {
    Readings& all = readings();
    const std::lock_guard<std::mutex> guard(all.mutex);
    all.waiting.push_back({&connection, connection.lifetime(), &context, std::move(read)});
    all.untold = true;
}

bool waitingFor(const Connection& connection) {
    Readings& all = readings();
    const std::lock_guard<std::mutex> guard(all.mutex);
    return std::any_of(all.waiting.begin(), all.waiting.end(),
                       [&](const Waiting& w) { return w.connection == &connection; });
}

std::vector<Waiting> takeWaitingFor(const Connection& connection) {
    Readings& all = readings();
    const std::lock_guard<std::mutex> guard(all.mutex);
    std::vector<Waiting> taken;
    const auto others =
        std::stable_partition(all.waiting.begin(), all.waiting.end(),
                              [&](const Waiting& w) { return w.connection != &connection; });
    std::move(others, all.waiting.end(), std::back_inserter(taken));
    all.waiting.erase(others, all.waiting.end());
    if (all.waiting.empty())
        all.untold = false;
    return taken;
}

// Run from the event loop: what went wrong this time (a row gone, a dataset
// closed meanwhile) stops only this reading; a connection lost again keeps
// it waiting once more.
void readWhenOpened(Waiting waiting) {
    QObject* context = waiting.context.data();
    if (context == nullptr)
        return;
    QMetaObject::invokeMethod(
        context,
        [waiting = std::move(waiting)] {
            if (waiting.connectionLives.expired() || waiting.context.isNull())
                return;
            try {
                readAgainAfterCommit(*waiting.connection, *waiting.context, waiting.read);
            } catch (const std::exception&) {
                // Best effort: the next reading of the list shows it whole.
            }
        },
        Qt::QueuedConnection);
}

}  // namespace

bool readAgainAfterCommit(Connection& connection, QObject& context, std::function<void()> read) {
    // Found lost already: no new attempt to reach the server for each reading.
    if (!connection.Connected() && waitingFor(connection)) {
        keepForLater(connection, context, std::move(read));
        return false;
    }
    try {
        read();
        return true;
    } catch (const DatabaseError& error) {
        // Lost now, or not opened again: the server is out of reach.
        if (!error.isConnectionLost() && connection.Connected())
            throw;
    }
    keepForLater(connection, context, std::move(read));
    return false;
}

bool showStoredRows(ClientDataset* dataset, const QVariantList& keys) {
    if (dataset == nullptr || !dataset->Active() || keys.isEmpty() ||
        dataset->connection() == nullptr)
        return true;
    QPointer<ClientDataset> rows(dataset);
    auto firstRun = std::make_shared<bool>(true);
    return readAgainAfterCommit(*dataset->connection(), *dataset, [rows, keys, firstRun] {
        const bool later = !std::exchange(*firstRun, false);
        if (rows.isNull() || !rows->Active())
            return;
        // Later, a row being edited meanwhile is left to the operation that stores it.
        if (later && rows->State() != DatasetState::Browse)
            return;
        for (const QVariant& key : keys) rows->RefreshRecord(key);
    });
}

bool showStoredRows(ClientDataset* dataset, const std::vector<qint64>& codes) {
    return showStoredRows(dataset, QVariantList(codes.begin(), codes.end()));
}

bool showStoredRow(ClientDataset* dataset, const QVariant& key) {
    return showStoredRows(dataset, {key});
}

QString storedMessage(const QString& success) {
    Readings& all = readings();
    const std::lock_guard<std::mutex> guard(all.mutex);
    if (all.waiting.empty())
        return success;
    all.untold = false;
    return success + QStringLiteral("\n\n") + DatabaseError::notReadAgainNote();
}

QString untoldNotReadAgainNote() {
    Readings& all = readings();
    const std::lock_guard<std::mutex> guard(all.mutex);
    if (!all.untold || all.waiting.empty())
        return QString();
    all.untold = false;
    return DatabaseError::notReadAgainNote();
}

void connectionOpenedAgain(Connection& connection) {
    for (Waiting& waiting : takeWaitingFor(connection)) readWhenOpened(std::move(waiting));
}

void connectionGone(Connection& connection) {
    takeWaitingFor(connection);
}
