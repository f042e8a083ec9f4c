/*
 * Concludes and cancels entry documents for any DocumentKind, which names the tables, columns and
 * dataset chains: a header row with item rows, titles and stock movements. Reads query the data
 * module's connection directly. Each write runs inside runOperation, after which showRow brings
 * the data module's datasets in line with what was stored. A header carries an entry mark: NAO
 * with the writing connection's id while being entered, SIM once concluded. entryState reads this
 * mark, with a row lock when asked, so conclude and cancel decide and write under the same lock.
 */
#include "core/DocumentEntry.h"

#include <cmath>

#include "core/DocumentTitles.h"
#include "core/Schema.h"
#include "core/StockMovement.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/SqlText.h"
#include "platform/data/Transaction.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
// The values of the concluded column: SIM once concluded, NAO while being entered.
const QString kSim = QStringLiteral("SIM");
const QString kNao = QStringLiteral("NAO");
// Amounts closer than this are the same amount.
constexpr double kCent = 0.01;
// The parameter row that switches the stock check of item saves off with "1".
constexpr int kParametroEstoque = 3;

// Every table and column name taken from a DocumentKind goes through sqlIdentifier before it
// enters SQL text.
QString table(const QString& name) {
    return sqlIdentifier(name);
}

// Opens the query itself and reads CODIGO from every row, in the order the query returns them.
std::vector<qint64> codesOf(Query& query) {
    std::vector<qint64> codes;
    for (query.Open(); !query.Eof(); query.Next())
        codes.push_back(query.FieldByName(kCodigo).AsInteger());
    return codes;
}

std::vector<qint64> itemCodes(Connection& connection, const DocumentKind& kind, qint64 documento) {
    Query query(connection);
    query.SQL() << QStringLiteral("select CODIGO from %1").arg(table(kind.itemTable))
                << QStringLiteral("where %1 = :documento").arg(table(kind.linkColumn));
    query.ParamByName(QStringLiteral("documento")).setAsInteger(documento);
    return codesOf(query);
}

void deleteRow(Connection& connection, const QString& tableName, qint64 codigo) {
    Query remove(connection);
    remove.SQL() << QStringLiteral("delete from %1 where CODIGO = :codigo").arg(table(tableName));
    remove.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    remove.ExecSQL();
}

// Only a row no document owns: a placeholder the person saved meanwhile is an item.
void deletePlaceholder(Connection& connection, const DocumentKind& kind, qint64 codigo) {
    Query remove(connection);
    remove.SQL()
        << QStringLiteral("delete from %1").arg(table(kind.itemTable))
        << QStringLiteral("where CODIGO = :codigo and %1 is null").arg(table(kind.linkColumn));
    remove.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    remove.ExecSQL();
}

QString documentGone(qint64 documento) {
    return QStringLiteral("O documento %1 não está mais cadastrado!").arg(documento);
}

// The header's columns as the window left them, and the mark of a concluded document.
void updateHeader(Connection& connection, const DocumentKind& kind,
                  const DocumentConclusion& conclusion) {
    // Parameters are numbered by position. A header of NR_NOTA and DATA gives "NR_NOTA = :c0, DATA
    // = :c1", followed by the concluded column set to SIM, and the values are bound in the same
    // order.
    QStringList sets;
    for (std::size_t i = 0; i < conclusion.header.size(); ++i)
        sets << QStringLiteral("%1 = :c%2").arg(sqlIdentifier(conclusion.header[i].first)).arg(i);
    sets << QStringLiteral("%1 = :concluida").arg(kConcluida);
    Query update(connection);
    update.SQL() << QStringLiteral("update %1").arg(table(kind.headerTable))
                 << QStringLiteral("set ") + sets.join(QStringLiteral(", "))
                 << QStringLiteral("where CODIGO = :documento");
    for (std::size_t i = 0; i < conclusion.header.size(); ++i)
        update.ParamByName(QStringLiteral("c%1").arg(i)).setValue(conclusion.header[i].second);
    update.ParamByName(QStringLiteral("concluida")).setAsString(kSim);
    update.ParamByName(QStringLiteral("documento")).setAsInteger(conclusion.documento);
    update.ExecSQL();
    // No row changed means the document is no longer stored; the error stops the operation before
    // it returns Concluded.
    if (update.RowsAffected() == 0)
        throw DatabaseError(documentGone(conclusion.documento));
}

// Gives the account whose NOME matches: nothing when none does, and the first row read when
// several do.
std::optional<qint64> cashAccount(Connection& connection, const QString& nome) {
    Query query(connection);
    query.SQL() << QStringLiteral("select CODIGO from TCONTAS where NOME = :nome");
    query.ParamByName(QStringLiteral("nome")).setAsString(nome);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return query.FieldByName(kCodigo).AsInteger();
}

StockMovement movementOf(const DocumentKind& kind, const DocumentConclusion& conclusion,
                         const EntryItem& item) {
    // The observation is the kind's prefix, the document number, " Nota " and the note.
    // PRECO_TOTAL is unit price times quantity, so 4 units at 2.5 give 10.
    const QString observacao = kind.movementPrefix + QString::number(conclusion.documento) +
                               QStringLiteral(" Nota ") + conclusion.nota;
    return {kind.movementKind,
            item.produto,
            item.quantidade,
            {{QStringLiteral("PRECO_UNITARIO"), item.precoUnitario},
             {QStringLiteral("PRECO_TOTAL"), item.precoUnitario * item.quantidade},
             {kind.partyColumn, conclusion.parte},
             {QStringLiteral("DATA"), conclusion.data},
             {QStringLiteral("NOTA_COMPRA"), conclusion.nota},
             {QStringLiteral("OBSERVACAO"), observacao},
             {kind.linkColumn, conclusion.documento}}};
}

// The row of the data module's dataset shows the stored one (or goes).
void showRow(ClientDataset* dataset, qint64 codigo) {
    // Codes of zero or less stand for no row and are skipped; this is what a conclusion or cancel
    // without a placeholder passes.
    if (codigo > 0)
        showStoredRow(dataset, codigo);
}

// The header row leaves edit: the window's typing is stored, or thrown away.
void dropPendingEdit(ClientDataset& header) {
    if (header.Active() && header.State() != DatasetState::Browse)
        header.Cancel();
}

}  // namespace

bool isEntryMark(const QString& column) {
    return column == kConcluida || column == kConexaoLancamento;
}

// Marks a header as being entered: NAO in the concluded column and the id of the header's own
// connection, which beingEnteredElsewhere matches against the live attachments.
void markBeingEntered(ClientDataset& header) {
    header.FieldByName(kConcluida).setAsString(kNao);
    header.FieldByName(kConexaoLancamento)
        .setAsInteger(
            Query::scalarInt(*header.connection(), QStringLiteral("select current_connection from "
                                                                  "RDB$DATABASE")));
}

QString entryMarkColumns() {
    return QStringLiteral(", %1, %2").arg(kConcluida, kConexaoLancamento);
}

// Fragments for an insert that already lists its other columns, hence the leading comma. A
// concluded row gets SIM and no connection; any other row gets NAO and the inserting connection.
QString entryMarkValues(bool concluded) {
    return concluded ? QStringLiteral(", '%1', null").arg(kSim)
                     : QStringLiteral(", '%1', current_connection").arg(kNao);
}

EntryState entryState(Connection& connection, const DocumentKind& kind, qint64 documento,
                      bool hold) {
    Query query(connection);
    query.SQL() << QStringLiteral("select %1 from %2 where CODIGO = :documento")
                       .arg(kConcluida, table(kind.headerTable));
    // With hold, WITH LOCK takes the row's lock, so another desktop cannot conclude or cancel the
    // same document until this transaction ends.
    if (hold)
        query.SQL() << QStringLiteral("with lock");
    query.ParamByName(QStringLiteral("documento")).setAsInteger(documento);
    query.Open();
    if (query.Eof())
        return EntryState::Gone;
    const QString mark = query.Fields(0).AsString();
    if (mark == kSim)
        return EntryState::Concluded;
    // Any value other than SIM or NAO, null included, gives Unmarked.
    return mark == kNao ? EntryState::BeingEntered : EntryState::Unmarked;
}

// The monitoring tables show the attachments of the database account every
// desktop shares.
bool beingEnteredElsewhere(Connection& connection, const DocumentKind& kind, qint64 documento) {
    // The document counts only while it is marked NAO and its connection id matches a live
    // attachment other than this one. A mark left by a connection that has ended no longer counts.
    return Query::scalarInt(
               connection,
               QStringLiteral("select count(*) from %1 d join MON$ATTACHMENTS a"
                              " on a.MON$ATTACHMENT_ID = d.%2"
                              " where d.CODIGO = :documento and d.%3 = :nao"
                              " and a.MON$ATTACHMENT_ID <> current_connection")
                   .arg(table(kind.headerTable), kConexaoLancamento, kConcluida),
               {{QStringLiteral("documento"), documento}, {QStringLiteral("nao"), kNao}}) > 0;
}

bool titlesOutOfDate(const std::vector<double>& valoresGuardados, const PaymentTerms& terms,
                     const DocumentKind& kind) {
    const auto count = static_cast<int>(valoresGuardados.size());
    // The stored titles must number the instalments, or one more. Otherwise they are out of date
    // at once, as with three instalments and two stored titles.
    if (count != terms.parcelas && count != terms.parcelas + 1)
        return true;
    // No titles, or terms the plan refuses, leave nothing to compare, so the stored titles stand.
    if (count == 0 || planRefusal(terms, kind))
        return false;
    const InstalmentPlan plan = planInstalments(terms, kind);
    if (plan.titulos.size() != valoresGuardados.size())
        return true;
    for (std::size_t i = 0; i < valoresGuardados.size(); ++i) {
        // Titles are compared by position with the plan's. One more than a cent apart, say 33.33
        // planned and 33.40 stored, makes them out of date.
        if (std::abs(plan.titulos[i].valor - valoresGuardados[i]) > kCent)
            return true;
    }
    return false;
}

bool stockInsufficient(bool checkOn, double quantidade, double estoque, double naVenda) {
    // The quantity may not exceed stock less naVenda: 5 wanted, 8 in stock and 4 in naVenda gives
    // 5 > 4, so it is insufficient. With the check off, it never is.
    return checkOn && quantidade > estoque - naVenda;
}

bool totalIsZero(double valorTotal) {
    // Zero means under half a cent either side: 0.004 counts as zero, 0.006 does not.
    return std::abs(valorTotal) < kCent / 2;
}

std::pair<double, double> discountFromPercentage(double totalBruto, double descontoPorc) {
    // For 10 % of 250, the discount is 25 and the net is 225.
    const double desconto = descontoPorc * totalBruto / 100;
    return {desconto, totalBruto - desconto};
}

DocumentEntry::DocumentEntry(const DocumentKind& kind, TDM& dm) : kind_(kind), dm_(dm) {}

DocumentEntry::DocumentEntry(const DocumentKind& kind) : DocumentEntry(kind, *DM) {}

Connection& DocumentEntry::connection() const {
    return *dm_.SQLConnection1;
}

// ---- Reads.

int DocumentEntry::notesLike(const QString& nota, qint64 documento) const {
    // The document's own row is left out, so only other documents with the same note number count.
    return static_cast<int>(Query::scalarInt(
        connection(),
        QStringLiteral("select count(*) from %1 where NR_NOTA = :nota and CODIGO <> :documento")
            .arg(table(kind_.headerTable)),
        {{QStringLiteral("nota"), nota}, {QStringLiteral("documento"), documento}}));
}

std::vector<EntryItem> DocumentEntry::items(qint64 documento) const {
    Query query(connection());
    // The left join keeps items whose product is no longer in TPRODUTO: their CADASTRADO is null,
    // which gives false. A null PRODUTO becomes an empty QVariant, and items come in code order.
    query.SQL()
        << QStringLiteral("select i.CODIGO, i.PRODUTO, i.QUANTIDADE, i.PRECO_UNIT,")
        << QStringLiteral("  p.CODIGO as CADASTRADO")
        << QStringLiteral("from %1 i left join TPRODUTO p on p.CODIGO = i.PRODUTO")
               .arg(table(kind_.itemTable))
        << QStringLiteral("where i.%1 = :documento order by i.CODIGO").arg(table(kind_.linkColumn));
    query.ParamByName(QStringLiteral("documento")).setAsInteger(documento);
    std::vector<EntryItem> found;
    for (query.Open(); !query.Eof(); query.Next()) {
        const Field& produto = query.FieldByName(QStringLiteral("PRODUTO"));
        found.push_back({query.FieldByName(kCodigo).AsInteger(),
                         produto.IsNull() ? QVariant() : QVariant(produto.AsInteger()),
                         query.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                         query.FieldByName(QStringLiteral("PRECO_UNIT")).AsFloat(),
                         !query.FieldByName(QStringLiteral("CADASTRADO")).IsNull()});
    }
    return found;
}

double DocumentEntry::itemsTotal(qint64 documento) const {
    return Query::scalarFloat(connection(),
                              QStringLiteral("select sum(VALORSUBTOTAL) from %1 where %2 = :venda")
                                  .arg(table(kind_.itemTable), table(kind_.linkColumn)),
                              {{QStringLiteral("venda"), documento}});
}

double DocumentEntry::quantityInDocument(qint64 documento, qint64 produto) const {
    return Query::scalarFloat(
        connection(),
        QStringLiteral("select sum(QUANTIDADE) from %1 where %2 = :venda and PRODUTO = :produto")
            .arg(table(kind_.itemTable), table(kind_.linkColumn)),
        {{QStringLiteral("venda"), documento}, {QStringLiteral("produto"), produto}});
}

std::optional<double> DocumentEntry::productStock(qint64 produto) const {
    return StockMovements(StockKind::produtos(), dm_).stock(produto);
}

bool DocumentEntry::rowStored(const QString& chain, qint64 codigo) const {
    // An unknown chain gives false without querying.
    const schema::TableDef* def = schema::findChain(chain);
    return def != nullptr &&
           Query::scalarInt(connection(),
                            QStringLiteral("select count(*) from %1 where CODIGO = :codigo")
                                .arg(table(def->name)),
                            {{QStringLiteral("codigo"), codigo}}) > 0;
}

bool DocumentEntry::stockCheckOn() const {
    Query query(connection());
    query.SQL() << QStringLiteral("select DESCRICAO from TPARAMETROS where CODIGO = :codigo");
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(kParametroEstoque);
    query.Open();
    // The check is on unless parameter row 3 exists and its DESCRICAO is exactly "1"; a missing
    // row leaves it on.
    return query.Eof() ||
           query.FieldByName(QStringLiteral("DESCRICAO")).AsString() != QLatin1String("1");
}

// ---- Operations.

qint64 DocumentEntry::newPlaceholder() {
    // The new row is appended to the item dataset, which is opened first if needed, and left in
    // edit. With no link to a document, it is the placeholder that deletePlaceholder may later
    // delete.
    ClientDataset& itens = *dm_.dataset(kind_.itemChain);
    if (!itens.Active())
        itens.Open();
    const qint64 codigo = appendWithNewCode(itens);
    itens.Edit();
    return codigo;
}

void DocumentEntry::removePlaceholder(qint64 codigo) {
    ClientDataset& itens = *dm_.dataset(kind_.itemChain);
    // The pending edit is dropped only when the dataset's current row is this placeholder, so an
    // edit of another row stays.
    if (itens.Active() && itens.State() != DatasetState::Browse &&
        itens.FieldByName(kCodigo).AsInteger() == codigo)
        itens.Cancel();
    runOperation(connection(), [&](TransactionScope& scope) {
        scope.involve(&itens, codigo);
        deletePlaceholder(connection(), kind_, codigo);
    });
    // Shows the stored state: the row goes if it was deleted, and stays if the person had saved it
    // as an item meanwhile.
    showRow(&itens, codigo);
}

void DocumentEntry::removeItem(qint64 codigo) {
    ClientDataset* itens = dm_.dataset(kind_.itemChain);
    runOperation(connection(), [&](TransactionScope& scope) {
        scope.involve(itens, codigo);
        deleteRow(connection(), kind_.itemTable, codigo);
    });
    showRow(itens, codigo);
}

ConclusionResult DocumentEntry::conclude(const DocumentConclusion& conclusion) {
    std::vector<qint64> titulos;
    // On an error, the second function reads the state back: a document already concluded counts
    // as Concluded, and otherwise it gives nothing.
    const ConclusionResult result = readingBackAfterError(
        [&] { return storeConclusion(conclusion, titulos); },
        [&]() -> std::optional<ConclusionResult> {
            if (entryState(connection(), kind_, conclusion.documento) == EntryState::Concluded)
                return ConclusionResult::Concluded;
            return std::nullopt;
        });
    // Titles are shown only after the operation has finished, then the header and the placeholder.
    for (const qint64 codigo : titulos) showRow(dm_.dataset(kind_.titleChain), codigo);
    showConcluded(conclusion);
    return result;
}

ConclusionResult DocumentEntry::storeConclusion(const DocumentConclusion& conclusion,
                                                std::vector<qint64>& titulos) {
    return runOperation(connection(), [&] {
        // Cleared first, so titulos never holds codes from an earlier run of this body.
        titulos.clear();
        const EntryState state = entryState(connection(), kind_, conclusion.documento, true);
        if (state == EntryState::Gone)
            throw DatabaseError(documentGone(conclusion.documento));
        if (state == EntryState::Concluded)
            return ConclusionResult::AlreadyConcluded;
        // The loaded titles are shown once everything is committed.
        if (conclusion.titulos)
            titulos = DocumentTitles(kind_, connection()).replace(*conclusion.titulos);
        StockMovements estoque(StockKind::produtos(), dm_);
        for (const EntryItem& item : conclusion.itens)
            estoque.store(movementOf(kind_, conclusion, item));
        postDownPayment(conclusion);
        if (conclusion.placeholder > 0)
            deletePlaceholder(connection(), kind_, conclusion.placeholder);
        // The header and its mark are written last, once titles, movements, the down payment and
        // the placeholder's deletion are done.
        updateHeader(connection(), kind_, conclusion);
        return ConclusionResult::Concluded;
    });
}

void DocumentEntry::postDownPayment(const DocumentConclusion& conclusion) {
    // Nothing is posted when there is no down payment, or when no account has the kind's cash
    // account name.
    if (conclusion.valorEntrada <= 0)
        return;
    const std::optional<qint64> conta = cashAccount(connection(), kind_.cashAccount);
    if (!conta)
        return;
    dm_.atualizar_caixa(*conta, kind_.documentPrefix + conclusion.nota, conclusion.valorEntrada,
                        conclusion.data, kind_.nature,
                        kind_.cashDescription + QString::number(conclusion.documento));
}

void DocumentEntry::showConcluded(const DocumentConclusion& conclusion) {
    ClientDataset& header = *dm_.dataset(kind_.headerChain);
    // The header's pending edit is dropped before its row is shown, and the item edit is cancelled
    // before the placeholder's row is shown.
    dropPendingEdit(header);
    showRow(&header, conclusion.documento);
    ClientDataset* itens = dm_.dataset(kind_.itemChain);
    if (itens != nullptr && itens->Active() && itens->State() != DatasetState::Browse)
        itens->Cancel();
    showRow(itens, conclusion.placeholder);
}

CancelResult DocumentEntry::cancel(qint64 documento, qint64 placeholder) {
    ClientDataset& header = *dm_.dataset(kind_.headerChain);
    ClientDataset* itens = dm_.dataset(kind_.itemChain);
    if (itens != nullptr && itens->Active() && itens->State() != DatasetState::Browse)
        itens->Cancel();
    std::vector<qint64> removed;
    const CancelResult result =
        readingBackAfterError([&] { return deleteUnconcluded(documento, placeholder, removed); },
                              [&]() -> std::optional<CancelResult> {
                                  // On an error, a document no longer there counts as cancelled
                                  // and a concluded one as already concluded; any other state
                                  // gives nothing.
                                  switch (entryState(connection(), kind_, documento)) {
                                      case EntryState::Gone:
                                          return CancelResult::Cancelled;
                                      case EntryState::Concluded:
                                          return CancelResult::AlreadyConcluded;
                                      default:
                                          return std::nullopt;
                                  }
                              });
    // The placeholder is shown along with the deleted items; showRow skips a placeholder of 0.
    removed.push_back(placeholder);
    for (const qint64 codigo : removed) showRow(itens, codigo);
    dropPendingEdit(header);
    showRow(&header, documento);
    return result;
}

CancelResult DocumentEntry::deleteUnconcluded(qint64 documento, qint64 placeholder,
                                              std::vector<qint64>& removed) {
    ClientDataset& header = *dm_.dataset(kind_.headerChain);
    ClientDataset* itens = dm_.dataset(kind_.itemChain);
    return runOperation(connection(), [&](TransactionScope& scope) {
        removed.clear();
        // Only a concluded document stops the cancel. A document already gone runs the deletes on
        // no rows and still gives Cancelled.
        if (entryState(connection(), kind_, documento, true) == EntryState::Concluded)
            return CancelResult::AlreadyConcluded;
        // Titles go first, then the items one by one, the placeholder and, last, the header. The
        // datasets are involved only after every delete has run.
        DocumentTitles(kind_, connection(), dm_.dataset(kind_.titleChain)).remove(documento);
        removed = itemCodes(connection(), kind_, documento);
        for (const qint64 codigo : removed) deleteRow(connection(), kind_.itemTable, codigo);
        if (placeholder > 0)
            deletePlaceholder(connection(), kind_, placeholder);
        deleteRow(connection(), kind_.headerTable, documento);
        for (const qint64 codigo : removed) scope.involve(itens, codigo);
        scope.involve(itens, placeholder);
        scope.involve(&header, documento);
        return CancelResult::Cancelled;
    });
}
