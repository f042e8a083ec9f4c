// The stored work of a document's entry window (a sale, a purchase): its item
// placeholders, the reads its checks make, the conclusion and the
// cancellation, on a DocumentKind. The window keeps the header row of its
// kind's chain in edit while the person types; only the conclusion stores it.
// The document's titles are kept by the window too (its instalments panel)
// and stored by the conclusion: a document whose entry never ends (its
// desktop died) leaves no title to count.
//
// Several desktops conclude documents of the same products at once: the
// conclusion is one operation (runOperation) that takes its codes and writes
// the document's own rows (titles, stock movement rows, header) first, then
// moves the products' stock in product code order and posts the down payment
// on the day's cash row last (the shared rows, core/SharedRows.h); a failure
// anywhere leaves none of them stored and the header row as the window had
// it. The cancellation deletes the document's titles, items, open
// placeholder and header in one operation too.
//
// The header carries the entry mark (CONCLUIDA, CONEXAO_LANCAMENTO): "NAO"
// and the connection it is entered on from the moment its entry starts, "SIM"
// from its conclusion. The conclusion refuses a concluded document inside
// its operation, and the cancellation leaves it alone; after an error, both
// read the mark again before they say what happened (the commit may have
// reached the server while its answer was lost).
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

#include "core/DocumentKind.h"
#include "core/InstalmentPlan.h"

class TDM;
class ClientDataset;
class Connection;

// ---- The entry mark of a document's header.

inline const QString kConcluida = QStringLiteral("CONCLUIDA");
inline const QString kConexaoLancamento = QStringLiteral("CONEXAO_LANCAMENTO");

// What a header's mark says. A header stored before the mark existed is
// Unmarked: it counts as concluded in the lists and its window may still
// conclude it.
enum class EntryState { Gone, Unmarked, BeingEntered, Concluded };

// Whether the column is one of the mark's, which only the entry's start and
// the conclusion write.
bool isEntryMark(const QString& column);
// Sets the mark of a new header row (before it is posted): being entered on
// the row's connection.
void markBeingEntered(ClientDataset& header);
// The columns and values an INSERT of a new header adds for the mark, each
// starting with ", ": a document whose entry starts on this connection, or
// one stored whole at once (`concluded`).
QString entryMarkColumns();
QString entryMarkValues(bool concluded);
// The document's mark as stored; `hold` keeps the header row until the
// operation ends (a second desktop concluding or deleting it waits).
EntryState entryState(Connection& connection, const DocumentKind& kind, qint64 documento,
                      bool hold = false);
// Whether the document is being entered on another connection that is still
// attached to the database (its desktop is there). A document this desktop
// started is not: its entry window, which is modal, is no longer open when
// anything else asks.
bool beingEnteredElsewhere(Connection& connection, const DocumentKind& kind, qint64 documento);

// A stored item of a document as the conclusion reads it.
struct EntryItem {
    qint64 codigo = 0;
    QVariant produto;  // null when the item names none
    double quantidade = 0;
    double precoUnitario = 0;
    bool produtoCadastrado = false;  // the product is stored now
};

// Columns of the header row the window edits, stored at once by the conclusion.
using HeaderColumns = std::vector<std::pair<QString, QVariant>>;

struct DocumentConclusion {
    qint64 documento = 0;
    QString nota;
    QDate data;
    qint64 parte = 0;
    double valorEntrada = 0;
    HeaderColumns header;
    // Items whose product is stored: each moves its product's stock.
    std::vector<EntryItem> itens;
    // The item row still open and never saved as an item: deleted with the conclusion.
    qint64 placeholder = 0;
    // Titles written again with the rest (they replace the document's titles).
    std::optional<InstalmentPlan> titulos;
};

// Whether the document's titles must be planned again before it concludes:
// their count is neither the number of instalments nor one more; or, with
// titles planned, their amounts (in their order) differ by more than a
// cent from the plan of the header's current terms. Due dates are not
// compared, so that dates changed by hand stand.
bool titlesOutOfDate(const std::vector<double>& valoresGuardados, const PaymentTerms& terms,
                     const DocumentKind& kind);

// "Estoque insuficiente!": the check is on and the quantity exceeds the stock
// less what the document already holds of the product.
bool stockInsufficient(bool checkOn, double quantidade, double estoque, double naVenda);

// A total of no value: nothing to pay, nothing owed (within half a cent).
bool totalIsZero(double valorTotal);

// The gross total less a percentage discount: {discount in money, total}.
std::pair<double, double> discountFromPercentage(double totalBruto, double descontoPorc);

enum class ConclusionResult {
    Concluded,
    // The document was concluded already (by this window, whose answer was
    // lost); nothing was stored again.
    AlreadyConcluded,
};

enum class CancelResult {
    Cancelled,
    // The document is concluded: nothing was deleted.
    AlreadyConcluded,
};

class DocumentEntry {
  public:
    explicit DocumentEntry(const DocumentKind& kind, TDM& dm);
    // On the data module DM.
    explicit DocumentEntry(const DocumentKind& kind);

    const DocumentKind& kind() const { return kind_; }

    // ---- Reads, each from the database now.

    // Other documents of the kind whose note number is `nota`.
    int notesLike(const QString& nota, qint64 documento) const;
    // The document's stored items, in code order.
    std::vector<EntryItem> items(qint64 documento) const;
    // The sum of the document's item subtotals (0 without items).
    double itemsTotal(qint64 documento) const;
    // The quantity of `produto` the document's items hold.
    double quantityInDocument(qint64 documento, qint64 produto) const;
    // The product's current stock; nothing when it is not stored.
    std::optional<double> productStock(qint64 produto) const;
    // Whether the row of this code is stored in the table of the data
    // module's chain (a party another desktop has just stored is found).
    bool rowStored(const QString& chain, qint64 codigo) const;
    // The stock check of item saves: off only when parameter row 3 holds exactly "1".
    bool stockCheckOn() const;

    // ---- Operations.

    // A new item row with a fresh code and no document, stored at once in the
    // kind's item dataset, which is left on it in edit.
    qint64 newPlaceholder();
    // Deletes an item row that was never saved as an item of a document.
    void removePlaceholder(qint64 codigo);
    // Deletes a saved item of a document.
    void removeItem(qint64 codigo);
    // Stores everything at once (see the top of this file); afterwards the
    // header row of the data module shows what is stored. A document gone
    // raises DatabaseError; an error after which the document is not found
    // concluded is raised with nothing stored.
    ConclusionResult conclude(const DocumentConclusion& conclusion);
    // Deletes the document's titles, items, the placeholder (0: none) and the
    // header, and drops the header row's pending edits; a concluded document
    // is left as it is.
    CancelResult cancel(qint64 documento, qint64 placeholder);

  private:
    Connection& connection() const;
    ConclusionResult storeConclusion(const DocumentConclusion& conclusion,
                                     std::vector<qint64>& titulos);
    CancelResult deleteUnconcluded(qint64 documento, qint64 placeholder,
                                   std::vector<qint64>& removed);
    void postDownPayment(const DocumentConclusion& conclusion);
    void showConcluded(const DocumentConclusion& conclusion);

    const DocumentKind& kind_;
    TDM& dm_;
};
