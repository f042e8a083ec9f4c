// The title writer of a document kind: a document's titles replaced by an
// instalment plan, deleted, or given a new due date, each as one operation
// (runOperation) on the connection. Several desktops: the document's header
// row is locked while its titles are replaced or deleted, so that two
// desktops generating the same document's instalments at once leave one set; codes
// come from insertWithNewCode. The titles dataset this desktop holds is
// refreshed on the rows touched only, never read again whole.
#pragma once

#include <QDate>
#include <vector>

#include "core/DocumentKind.h"
#include "core/InstalmentPlan.h"

class ClientDataset;
class Connection;

class DocumentTitles {
  public:
    // `loaded`: the titles dataset this desktop holds, or nullptr.
    DocumentTitles(const DocumentKind& kind, Connection& connection,
                   ClientDataset* loaded = nullptr);

    // The data module's: its main connection and the kind's titles chain.
    static DocumentTitles ofDataModule(const DocumentKind& kind);

    // Deletes every title of the plan's document, whatever its state (a paid
    // one's cash posting stays), and stores the plan's rows in their order.
    // Returns the codes stored.
    std::vector<qint64> replace(const InstalmentPlan& plan);
    // Deletes every title of the document; returns how many there were.
    int remove(qint64 documento);
    // Stores a new due date on one title, and nothing else; false when the
    // title no longer exists.
    bool changeDueDate(qint64 titulo, const QDate& vencimento);

  private:
    const DocumentKind& kind_;
    Connection& connection_;
    ClientDataset* loaded_;
};
