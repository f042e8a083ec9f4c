#pragma once
// One database transaction over a connection for a group of operations:
// applies, queries and ExecuteDirect on that connection inside the scope share
// it. Destroyed without Commit, everything rolls back and the datasets that
// applied inside the scope show the database's state again.
#include <QPointer>
#include <vector>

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

    // Datasets to refresh when the scope rolls back (ApplyUpdates and the
    // relative-update helper register theirs).
    void involve(ClientDataset* dataset);

  private:
    void refreshInvolved();
    Connection& connection_;
    TransactionScope* outer_ = nullptr;
    bool active_ = true;
    bool rollbackOnly_ = false;
    std::vector<QPointer<ClientDataset>> involved_;
};
