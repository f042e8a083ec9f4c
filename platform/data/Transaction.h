#pragma once
// One database transaction over a connection for a group of operations:
// applies, queries and ExecuteDirect on that connection inside the scope share
// it. Destroyed without Commit, everything rolls back and the datasets that
// applied inside the scope show the database's state again.
#include <QPointer>
#include <QVariant>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/data/DatabaseError.h"

class Connection;
class ClientDataset;

class TransactionScope {
  public:
    explicit TransactionScope(Connection& connection);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // A scope opened while another is active on the connection joins it; only
    // the outermost commits, and a joined scope left without Commit makes the
    // outer Commit fail.
    void Commit();
    void Rollback();
    bool Active() const { return active_; }

    // Datasets to show the database's state again when the scope rolls back
    // (ApplyUpdates and the relative-update helper register theirs): the whole
    // dataset, or only the rows of the keys given, so that a large table
    // touched on a few rows is not read again whole at each retry.
    void involve(ClientDataset* dataset);
    void involve(ClientDataset* dataset, const QVariant& key);

  private:
    struct Involved {
        QPointer<ClientDataset> dataset;
        bool whole = false;
        QVariantList keys;
    };
    Involved& involvedEntry(ClientDataset* dataset);
    void handInvolvedToOuter();
    void refreshInvolved();
    Connection& connection_;
    TransactionScope* outer_ = nullptr;
    bool active_ = true;
    bool rollbackOnly_ = false;
    std::vector<Involved> involved_;
};

// ---- One operation of a desktop among several.
//
// Rows many operations touch (the day's cash row, a product's stock, a bank
// balance) are changed by relative updates in a read-committed transaction
// that waits on a row another desktop holds (up to the connection's lock
// timeout). When the other desktop commits first, the engine still refuses
// the waiting update; the operation is then rolled back and run again from
// its start after a short random pause, so that what it decides on is read
// again. A part of an operation is never repeated on its own.

// How often and how long apart a top-level operation is run again. A
// desktop that waited on a row loses it to the holder's commit, so under a
// burst of several desktops it may lose several rounds in a row: attempts
// are many and pauses short. An attempt that waited the whole lock timeout
// met a row held for long, which the next attempts would wait on again.
struct RetryPolicy {
    int attempts = 100;
    int lockTimeouts = 2;
    int firstBackOffMs = 2;
    int longestBackOffMs = 50;
};

// Every attempt of an operation met another desktop's change: nothing of it
// was stored. Its message is the one the person sees.
class ConcurrentChangeError : public DatabaseError {
  public:
    ConcurrentChangeError();
};

// Sleeps a random moment, longer after each failed attempt (1, 2, ...), so
// that desktops that collided do not collide again in step.
void backOffBeforeRetry(int failedAttempts, const RetryPolicy& policy = {});

namespace detail {
void runOperation(Connection& connection, const std::function<void(TransactionScope&)>& body,
                  const RetryPolicy& policy);
}  // namespace detail

// Runs `operation` in one TransactionScope on `connection` and commits it.
// The operation may take the scope (to involve its datasets) or nothing, and
// may return a value. On a concurrent change (DatabaseError::isConcurrentChange)
// everything is rolled back and the operation runs again from its start; when
// the attempts (or the lock timeouts) are used up, ConcurrentChangeError is
// raised. Any other error rolls back and propagates as it is. Called while a
// scope is active on the connection (inside another operation), it runs once
// inside that scope and lets a conflict propagate: the outermost operation
// repeats the whole.
template <typename Operation>
auto runOperation(Connection& connection, Operation&& operation, const RetryPolicy& policy = {}) {
    constexpr bool takesScope = std::is_invocable_v<Operation&, TransactionScope&>;
    auto call = [&operation](TransactionScope& scope) -> decltype(auto) {
        if constexpr (takesScope)
            return operation(scope);
        else
            return operation();
    };
    using Result = decltype(call(std::declval<TransactionScope&>()));
    if constexpr (std::is_void_v<Result>) {
        detail::runOperation(connection, call, policy);
    } else {
        std::optional<std::decay_t<Result>> result;
        detail::runOperation(
            connection, [&](TransactionScope& scope) { result.emplace(call(scope)); }, policy);
        return std::move(*result);
    }
}
