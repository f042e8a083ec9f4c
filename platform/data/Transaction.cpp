#include "platform/data/Transaction.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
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

void TransactionScope::addChangeAtEnd(int order, qint64 key, std::function<void()> change) {
    if (outer_ != nullptr) {
        outer_->addChangeAtEnd(order, key, std::move(change));
        return;
    }
    changesAtEnd_.push_back({order, key, std::move(change)});
}

void TransactionScope::addAfterCommit(std::function<void()> action) {
    if (outer_ != nullptr) {
        outer_->addAfterCommit(std::move(action));
        return;
    }
    afterCommit_.push_back(std::move(action));
}

namespace {

// How many times one change of a shared row is run again on its own.
constexpr int kSharedRowChangeAttempts = 50;

// The engine refuses a change that waited on another desktop's hold of the
// row once that desktop commits. Then only the change is run again, at once:
// the operation's other work stands, and the rows changed before it stay
// held, which closes no circle since every desktop takes them in the same
// order. Waiting again queues the desktop behind the next holder instead of
// sending it back to its start, where it could lose the row round after
// round. A change touches one shared row, and that row's first statement is
// the one that may be refused; what runs before it reads or makes what the
// change needs, and may run again. A change that waited the whole lock timeout
// met a row held for long: the operation's attempt ends, as runOperation
// counts it. `forgetRefused` drops what a refused run asked to do later.
void runSharedRowChange(Connection& connection, const std::function<void()>& change,
                        const std::function<void()>& forgetRefused) {
    const qint64 lockTimeoutMs = qint64(connection.lockTimeout() - 1) * 1000;
    for (int attempt = 1;; ++attempt) {
        QElapsedTimer waited;
        waited.start();
        try {
            change();
            return;
        } catch (const DatabaseError& error) {
            if (!error.isConcurrentChange() || attempt >= kSharedRowChangeAttempts ||
                waited.elapsed() >= lockTimeoutMs)
                throw;
        }
        forgetRefused();
    }
}

}  // namespace

// A change that asks for another one (rare) has it run in a round of its own.
void TransactionScope::runChangesAtEnd() {
    while (!changesAtEnd_.empty()) {
        std::vector<ChangeAtEnd> round = std::exchange(changesAtEnd_, {});
        std::stable_sort(round.begin(), round.end(),
                         [](const ChangeAtEnd& a, const ChangeAtEnd& b) {
                             return a.order != b.order ? a.order < b.order : a.key < b.key;
                         });
        for (ChangeAtEnd& change : round) {
            const auto changesBefore = static_cast<std::ptrdiff_t>(changesAtEnd_.size());
            const auto afterwardsBefore = static_cast<std::ptrdiff_t>(afterCommit_.size());
            runSharedRowChange(connection_, change.change, [&] {
                changesAtEnd_.erase(changesAtEnd_.begin() + changesBefore, changesAtEnd_.end());
                afterCommit_.erase(afterCommit_.begin() + afterwardsBefore, afterCommit_.end());
            });
        }
    }
}

std::vector<std::function<void()>> TransactionScope::commitKeepingAfterwards() {
    if (!active_)
        return {};
    if (outer_ != nullptr) {
        active_ = false;
        handInvolvedToOuter();
        return {};
    }
    if (rollbackOnly_) {
        Rollback();
        throw DatabaseError(QStringLiteral("A operação foi desfeita: uma de suas partes falhou"));
    }
    runChangesAtEnd();
    active_ = false;
    connection_.setActiveScope(nullptr);
    connection_.session().commitScope();
    return std::exchange(afterCommit_, {});
}

void TransactionScope::Commit() {
    for (const std::function<void()>& action : commitKeepingAfterwards()) action();
}

void TransactionScope::Rollback() {
    if (!active_)
        return;
    active_ = false;
    changesAtEnd_.clear();
    afterCommit_.clear();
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

void changeAtEnd(Connection& connection, int order, qint64 key, std::function<void()> change) {
    if (TransactionScope* scope = connection.activeScope())
        scope->addChangeAtEnd(order, key, std::move(change));
    else
        change();
}

void afterCommit(Connection& connection, std::function<void()> action) {
    if (TransactionScope* scope = connection.activeScope())
        scope->addAfterCommit(std::move(action));
    else
        action();
}

namespace {

std::atomic<long> standStills{0};

std::mutex& commitAnswerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<bool()>& commitAnswerLost() {
    static std::function<bool()> lost;
    return lost;
}

}  // namespace

long attemptsThatStoodStill() {
    return standStills.load();
}

void setCommitAnswerLostForTests(std::function<bool()> lost) {
    const std::lock_guard<std::mutex> guard(commitAnswerMutex());
    commitAnswerLost() = std::move(lost);
}

bool commitAnswerLostForTests() {
    const std::lock_guard<std::mutex> guard(commitAnswerMutex());
    return commitAnswerLost() && commitAnswerLost()();
}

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
    std::vector<std::function<void()>> afterwards;
    for (int attempt = 1;; ++attempt) {
        QElapsedTimer attemptTime;
        attemptTime.start();
        try {
            TransactionScope scope(connection);
            body(scope);
            afterwards = scope.commitKeepingAfterwards();
            if (attemptTime.elapsed() >= lockTimeoutMs)
                ++standStills;
            break;
        } catch (const DatabaseError& error) {
            if (attemptTime.elapsed() >= lockTimeoutMs)
                ++standStills;
            // Cut before its commit, the operation is not stored: said so.
            if (error.isConnectionLost())
                throw DatabaseError::notStored(error);
            if (!error.isConcurrentChange())
                throw;
            if (attemptTime.elapsed() >= lockTimeoutMs)
                ++lockTimeouts;
            if (attempt >= policy.attempts || lockTimeouts >= policy.lockTimeouts)
                throw ConcurrentChangeError();
        }
        backOffBeforeRetry(attempt, policy);
    }
    for (const std::function<void()>& action : afterwards) action();
}

}  // namespace detail
