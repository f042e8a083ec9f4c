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

    // See changeAtEnd and afterCommit below; a joined scope hands them to
    // the outermost one.
    void addChangeAtEnd(int order, qint64 key, std::function<void()> change);
    void addAfterCommit(std::function<void()> action);
    // Commits and hands back what is to run after the commit (the caller
    // runs it once it knows the work is stored); Commit runs it at once.
    std::vector<std::function<void()>> commitKeepingAfterwards();

  private:
    struct Involved {
        QPointer<ClientDataset> dataset;
        bool whole = false;
        QVariantList keys;
    };
    Involved& involvedEntry(ClientDataset* dataset);
    void handInvolvedToOuter();
    void refreshInvolved();
    void runChangesAtEnd();
    struct ChangeAtEnd {
        int order;
        qint64 key;
        std::function<void()> change;
    };
    Connection& connection_;
    TransactionScope* outer_ = nullptr;
    bool active_ = true;
    bool rollbackOnly_ = false;
    std::vector<Involved> involved_;
    std::vector<ChangeAtEnd> changesAtEnd_;
    std::vector<std::function<void()>> afterCommit_;
};

// ---- Rows many desktops change at once (a product's stock, a raw
// material's stock, a bank balance, the day's cash row).
//
// Such a row stays held from its change to the commit. An operation that
// changed one and then waited for another desktop's row could wait for a
// desktop that waits for it, until the engine's deadlock timeout. So these
// changes wait for the end of the outermost operation and run there, after
// everything else it does (its codes taken, its own rows written), in one
// order that every desktop keeps: by `order` (the kind of row), then by
// `key` (the row within its kind; the product code for stock). Two desktops
// then never hold one such row each while waiting for the other's, and the
// rows are held for the shortest time. The change must take what it needs by
// value: it runs after the function that asked for it has returned. Outside
// an operation it runs at once.
void changeAtEnd(Connection& connection, int order, qint64 key, std::function<void()> change);

// What runs once the outermost operation is committed (the loaded rows shown
// again); never after a rollback, and at once outside an operation. It runs
// after the operation's retries, so an error of its own never runs the
// stored work again.
void afterCommit(Connection& connection, std::function<void()> action);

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

// How many attempts of operations of this program lasted the whole lock
// timeout (a row held that long, or two desktops waiting on each other until
// the engine found it): desktops that stood still. Counted since the program
// started, for the tests and benchmarks of several desktops.
long attemptsThatStoodStill();

// Sleeps a random moment, longer after each failed attempt (1, 2, ...), so
// that desktops that collided do not collide again in step.
void backOffBeforeRetry(int failedAttempts, const RetryPolicy& policy = {});

namespace detail {
void runOperation(Connection& connection, const std::function<void(TransactionScope&)>& body,
                  const RetryPolicy& policy);
}  // namespace detail

// An operation whose answer may be lost: the connection may drop after its
// commit reached the server, and its error then says nothing of what is
// stored. After a DatabaseError, `readBack` reads what the database holds
// now (connecting again) and returns the operation's result when its work is
// there, nothing when it is not. A commit whose answer was lost and whose
// work the reading does not find was not stored, and is said so; otherwise
// the first error stands (the reading failed too: for a lost answer it is
// still not known whether the work was stored).
template <typename Operation, typename ReadBack>
auto readingBackAfterError(Operation&& operation, ReadBack&& readBack) -> decltype(operation()) {
    try {
        return operation();
    } catch (const DatabaseError& error) {
        decltype(readBack()) found;
        bool read = false;
        try {
            found = readBack();
            read = true;
        } catch (const std::exception&) {
            // The database cannot be read either: the first error says why.
        }
        if (found)
            return *found;
        if (read && error.workStored() == DatabaseError::WorkStored::Unknown)
            throw DatabaseError::notStored();
        throw;
    }
}

// Test seam: asked after each outermost commit the server confirmed; true
// makes the layer behave as if the confirmation had been lost on the way
// (the attachment dropped, the commit's lost-connection error raised), as
// when the network falls at that moment. Empty: never.
void setCommitAnswerLostForTests(std::function<bool()> lost);
bool commitAnswerLostForTests();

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
