#include "platform/data/Transaction.h"

#include <algorithm>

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
        for (auto& dataset : involved_) outer_->involve(dataset);
        return;
    }
    try {
        Rollback();
    } catch (...) {
        // A destructor must not throw; the connection has already dropped the transaction.
    }
}

void TransactionScope::involve(ClientDataset* dataset) {
    if (dataset == nullptr)
        return;
    const bool known =
        std::any_of(involved_.begin(), involved_.end(),
                    [dataset](const QPointer<ClientDataset>& p) { return p == dataset; });
    if (!known)
        involved_.push_back(dataset);
}

void TransactionScope::Commit() {
    if (!active_)
        return;
    if (outer_ != nullptr) {
        active_ = false;
        for (auto& dataset : involved_) outer_->involve(dataset);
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
        for (auto& dataset : involved_) outer_->involve(dataset);
        return;
    }
    connection_.setActiveScope(nullptr);
    connection_.session().rollbackScope();
    refreshInvolved();
}

void TransactionScope::refreshInvolved() {
    for (auto& dataset : involved_)
        if (dataset && dataset->Active())
            dataset->Refresh();
}
