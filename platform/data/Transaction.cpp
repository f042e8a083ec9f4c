#include "platform/data/Transaction.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdSession.h"

TransactionScope::TransactionScope(Connection& connection) : connection_(connection) {
    outer_ = connection.activeScope();
    if (outer_ != nullptr)
        return;  // joins the active scope
    if (!connection.Connected())
        connection.Open();
    connection.session().beginScope();
    connection.setActiveScope(this);
}

TransactionScope::~TransactionScope() {
    if (!active_)
        return;
    if (outer_ != nullptr) {
        outer_->rollbackOnly_ = true;
        handInvolvedToOuter();
        return;
    }
    try {
        Rollback();
    } catch (...) {
        // A destructor must not throw; the connection has already dropped the transaction.
    }
}

TransactionScope::Involved& TransactionScope::involvedEntry(ClientDataset* dataset) {
    const auto found =
        std::find_if(involved_.begin(), involved_.end(),
                     [dataset](const Involved& entry) { return entry.dataset == dataset; });
    if (found != involved_.end())
        return *found;
    involved_.push_back({dataset, false, {}});
    return involved_.back();
}

void TransactionScope::involve(ClientDataset* dataset) {
    if (dataset != nullptr)
        involvedEntry(dataset).whole = true;
}

void TransactionScope::involve(ClientDataset* dataset, const QVariant& key) {
    if (dataset == nullptr)
        return;
    Involved& entry = involvedEntry(dataset);
    if (!entry.keys.contains(key))
        entry.keys << key;
}

void TransactionScope::handInvolvedToOuter() {
    for (const Involved& entry : involved_) {
        if (entry.whole)
            outer_->involve(entry.dataset);
        for (const QVariant& key : entry.keys) outer_->involve(entry.dataset, key);
    }
}

void TransactionScope::Commit() {
    if (!active_)
        return;
    if (outer_ != nullptr) {
        active_ = false;
        handInvolvedToOuter();
        return;
    }
    if (rollbackOnly_) {
        Rollback();
        throw DatabaseError(QStringLiteral("A operação foi desfeita: uma de suas partes falhou"));
    }
    active_ = false;
    connection_.setActiveScope(nullptr);
    connection_.session().commitScope();
}

void TransactionScope::Rollback() {
    if (!active_)
        return;
    active_ = false;
    if (outer_ != nullptr) {
        outer_->rollbackOnly_ = true;
        handInvolvedToOuter();
        return;
    }
    connection_.setActiveScope(nullptr);
    connection_.session().rollbackScope();
    // A lost connection is not opened again here: the failed statement has
    // said so, and the next operation connects.
    if (connection_.Connected())
        refreshInvolved();
}

void TransactionScope::refreshInvolved() {
    for (const Involved& entry : involved_) {
        ClientDataset* dataset = entry.dataset;
        if (dataset == nullptr || !dataset->Active())
            continue;
        if (entry.whole) {
            dataset->Refresh();
            continue;
        }
        for (const QVariant& key : entry.keys) dataset->RefreshRecord(key);
    }
}

// ---- operations

ConcurrentChangeError::ConcurrentChangeError()
    : DatabaseError(QStringLiteral(
          "Outros usuários estavam alterando os mesmos dados ao mesmo tempo e a operação não "
          "pôde ser concluída. Nada foi gravado; tente novamente.")) {}

void backOffBeforeRetry(int failedAttempts, const RetryPolicy& policy) {
    int window = std::max(1, policy.firstBackOffMs);
    for (int i = 1; i < failedAttempts && window < policy.longestBackOffMs; ++i) window *= 2;
    window = std::min(window, std::max(1, policy.longestBackOffMs));
    const int pause = 1 + static_cast<int>(QRandomGenerator::global()->bounded(window));
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
}

namespace detail {

void runOperation(Connection& connection, const std::function<void(TransactionScope&)>& body,
                  const RetryPolicy& policy) {
    if (connection.activeScope() != nullptr) {
        TransactionScope joined(connection);
        body(joined);
        joined.Commit();
        return;
    }
    // The engine reports a lock time-out as the same conflict as a row
    // committed by the desktop waited on; the time the attempt took tells them
    // apart. The engine counts the wait in whole seconds.
    const qint64 lockTimeoutMs = qint64(connection.lockTimeout() - 1) * 1000;
    int lockTimeouts = 0;
    for (int attempt = 1;; ++attempt) {
        QElapsedTimer attemptTime;
        attemptTime.start();
        try {
            TransactionScope scope(connection);
            body(scope);
            scope.Commit();
            return;
        } catch (const DatabaseError& error) {
            if (!error.isConcurrentChange())
                throw;
            if (attemptTime.elapsed() >= lockTimeoutMs)
                ++lockTimeouts;
            if (attempt >= policy.attempts || lockTimeouts >= policy.lockTimeouts)
                throw ConcurrentChangeError();
        }
        backOffBeforeRetry(attempt, policy);
    }
}

}  // namespace detail
