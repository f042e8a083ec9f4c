/*
 * Keeps the rows of a query or table in memory and lets callers browse, filter, sort, edit and
 * write them back. Rows are fetched all at once (Open, Refresh, prepareRows/adoptPrepared) or
 * streamed in turns of the event loop (OpenStreaming). Each row keeps its index in `rows` for
 * life: `removed` marks dropped rows, `ordered` holds them in the active sort order, and `view`
 * holds the visible ones, filtered and limited to the master's key, with `cursor` a position in
 * `view`. Edits go through a field buffer into the stored rows and a change log, which
 * ApplyUpdates turns into INSERT, UPDATE and DELETE statements. Hashes on field lists speed key
 * look-ups and master scrolls, and must be updated around every change of a stored value.
 */
#include "platform/data/ClientDataset.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <exception>
#include <numeric>

#include "platform/data/ClientDatasetPrivate.h"
#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdSession.h"
#include "platform/data/Query.h"
#include "platform/data/SqlText.h"
#include "platform/data/Transaction.h"
#include "platform/sys/FormatSettings.h"

namespace {

// An invalid QVariant and a null one both count as null, so unset buffer slots and SQL NULLs are
// treated alike in key texts, lookups and comparisons.
bool isNull(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

// Only String and Memo fields take a partial-key match in matchingRows; every other type compares
// its whole key text.
bool isTextType(FieldType type) {
    return type == FieldType::String || type == FieldType::Memo;
}

// Every failure raised in this file goes out as DatabaseError; [[noreturn]] lets callers use it in
// branches that would otherwise need a value.
[[noreturn]] void fail(const QString& message) {
    throw DatabaseError(message);
}

// A streaming dataset reads its rows in turns of the event loop: each turn at
// most this long, and at most this many rows.
constexpr qint64 kFeedTurnNs = 8'000'000;
// 8'000'000 ns is 8 ms. A turn ends at whichever of its two limits comes first, so a fast fetch
// stops after 5000 rows and a slow one after about 8 ms.
constexpr int kFeedTurnRows = 5000;
// How many values one statement of RefreshRowsWhere asks for (the engine
// takes at most 1 500 in a list).
constexpr int kValuesPerRead = 500;

}  // namespace

// Guards the entry points that read or change rows: a closed dataset has no fields or view, so
// those calls would otherwise index empty vectors.
static void requireActive(const ClientDataset::Private& d) {
    if (!d.active)
        throw DatabaseError(QStringLiteral("Conjunto de dados fechado"));
}

// ================================================================ Private helpers

QString ClientDataset::Private::selectList() {
    // Lookup fields have no database column and are left out of the SELECT. With no definitions,
    // or only lookup ones, every column is asked for with `*`.
    QStringList names;
    for (const FieldDef& def : defs)
        if (!def.lookup)
            names << sqlIdentifier(def.name);
    return names.isEmpty() ? QStringLiteral("*") : names.join(QStringLiteral(", "));
}

QString ClientDataset::Private::selectSql() {
    // A command text takes precedence over the table name and is run as written, so it must itself
    // return every column the stored field definitions name, or setUpFields throws.
    if (!commandText.isEmpty())
        return commandText;
    if (tableName.isEmpty())
        fail(QStringLiteral("Conjunto de dados sem tabela nem comando"));
    return QStringLiteral("SELECT %1 FROM %2").arg(selectList(), sqlIdentifier(tableName));
}

void ClientDataset::Private::setUpFields() {
    // Fields are rebuilt from scratch against the current RowSet's columns; `columnOf[i]` maps
    // field i to its column, or -1 for a lookup field.
    fields.clear();
    columnOf.clear();
    const QStringList keys = splitFieldList(keyFieldsText);
    auto isKey = [&keys](const QString& name) { return keys.contains(name, Qt::CaseInsensitive); };
    // Without definitions, each result column becomes a field at its own index, and a key field is
    // also made required, so Post refuses it when empty.
    if (defs.empty()) {
        for (int col = 0; col < rows.columnCount(); ++col) {
            FieldDef def;
            def.name = rows.column(col).name;
            def.type = rows.column(col).type;
            def.size = rows.column(col).size;
            def.key = isKey(def.name);
            def.required = def.key;
            fields.push_back(std::make_unique<Field>(*q, col, def));
            columnOf.push_back(col);
        }
    } else {
        // With definitions, the fields keep the definitions' order and each column is found by
        // name. A stored field whose column is absent from the result throws and names the field.
        for (const FieldDef& def : defs) {
            int col = -1;
            if (!def.lookup) {
                col = rows.columnIndex(def.name);
                if (col < 0)
                    fail(QStringLiteral("Campo '%1' não encontrado no resultado").arg(def.name));
            }
            FieldDef copy = def;
            // A field is a key when its definition says so or when keyFieldsText lists it,
            // compared without case.
            copy.key = def.key || isKey(def.name);
            fields.push_back(std::make_unique<Field>(*q, static_cast<int>(fields.size()), copy));
            columnOf.push_back(col);
        }
    }
    // keyFieldIndexes feeds whereKey, keyValuesOf and the key hash; its order follows the fields,
    // not the order of keyFieldsText.
    keyFieldIndexes.clear();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i]->IsKey())
            keyFieldIndexes.push_back(static_cast<int>(i));
    // A parsed filter holds field indexes of the old fields, so it is dropped here and setFilter
    // is handed the kept filter text again.
    filterExpression.reset();
    if (!filterText.trimmed().isEmpty())
        q->setFilter(filterText);
}

// The search is linear and ignores case; when two fields share a name, the first one wins. An
// unknown name gives -1.
int ClientDataset::Private::fieldIndex(const QString& name) {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i]->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

std::vector<int> ClientDataset::Private::fieldIndexes(const QString& names) {
    std::vector<int> result;
    // An unknown name throws instead of being skipped, so the caller gets exactly one index per
    // name, in the order the names are listed.
    for (const QString& name : splitFieldList(names)) {
        const int index = fieldIndex(name);
        if (index < 0)
            fail(QStringLiteral("Campo '%1' não encontrado").arg(name));
        result.push_back(index);
    }
    return result;
}

int ClientDataset::Private::currentRow() {
    // Maps the cursor, which is a view position, to the row index in `rows`. It gives -1 when the
    // cursor is off the view, e.g. cursor -1 on an empty view.
    return cursor >= 0 && cursor < static_cast<int>(view.size()) ? view[cursor] : -1;
}

void ClientDataset::Private::loadBlob(int row, int column) {
    // A blob is read in the transaction that selects it: the row is selected again by key.
    if (connection == nullptr)
        fail(QStringLiteral("Conjunto de dados sem conexão"));
    // The row is found by its original key values (keyValuesOf with true), so a row whose key was
    // edited but not yet applied still finds its stored record. The blob is read before the lease
    // is finished, since it can only be read in the transaction that selected it.
    TransactionLease lease(*connection, true);
    FbStatement statement(lease.db(), lease.handle());
    statement.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(sqlIdentifier(rows.column(column).name), sqlIdentifier(tableName), whereKey()));
    statement.bindPositional(keyValuesOf(row, true));
    statement.execute();
    RowSet fresh(statement.columns());
    if (statement.fetch()) {
        statement.readRow(fresh, fresh.appendRow());
        readPendingBlobs(fresh, lease.db(), lease.handle());
    }
    lease.finish();
    // No row for the key means the record is gone from the table. The value then becomes null
    // instead of staying pending, so it is not asked for again.
    if (fresh.rowCount() == 0)
        rows.setNull(row, column);
    else
        rows.setValue(row, column, fresh.value(0, 0));
}

QVariant ClientDataset::Private::storedValue(int row, int field) {
    // Blobs are loaded lazily: the first read of a pending blob selects it from the database, and
    // later reads find the stored value.
    const int column = columnOf[field];
    if (rows.blobPending(row, column))
        loadBlob(row, column);
    return rows.value(row, column);
}

QVariant ClientDataset::Private::lookupValue(int field,
                                             const std::function<QVariant(int)>& valueOf) {
    const FieldDef& def = fields[field]->Definition();
    // A missing or closed lookup dataset gives an invalid value, which reads as null.
    if (def.lookupDataset == nullptr || !def.lookupDataset->Active())
        return {};
    QVariantList keys;
    // Key values come through valueOf, which lets fieldValue supply buffered values while editing.
    // A null in any key part ends the look-up with null.
    for (int index : fieldIndexes(def.keyFields)) keys << valueOf(index);
    for (const QVariant& key : keys)
        if (isNull(key))
            return {};
    QVariant result = def.lookupDataset->Lookup(def.lookupKeyFields, keys, def.lookupResultField);
    // The result is cut to the field's size: with size 10, a 14-character text keeps its first 10
    // characters.
    if (def.size > 0 && result.typeId() == QMetaType::QString &&
        result.toString().size() > def.size)
        result = result.toString().left(def.size);
    return result;
}

QVariant ClientDataset::Private::valueIn(int row, int field) {
    // A lookup field may itself be keyed on lookup fields; the recursion reads each key field of
    // the same row the same way.
    if (columnOf[field] < 0)
        return lookupValue(field, [this, row](int f) { return valueIn(row, f); });
    return storedValue(row, field);
}

// ---- view

bool ClientDataset::Private::rowVisible(int row) {
    // A row is shown only when it is not dropped, carries the master's current key (if there is a
    // master) and passes the filter. placeNewRow uses this test for each streamed row.
    return !removed[row] && (!master || masterMatches(row)) && passesFilter(row);
}

bool ClientDataset::Private::masterMatches(int row) {
    // A master key shorter than the detail fields, because some master value is null, matches
    // nothing, so a detail under an empty master shows no rows.
    if (masterRange.size() != static_cast<size_t>(detailFields.size()))
        return false;
    for (const auto& [field, text] : masterRange)
        if (field < 0 || keyText(field, valueIn(row, field), false) != text)
            return false;
    return true;
}

bool ClientDataset::Private::filtering() const {
    // Filtered alone does nothing without a parsed expression or a predicate, and neither of them
    // does anything while Filtered is false.
    return filtered && (filterExpression || predicate);
}

bool ClientDataset::Private::passesFilter(int row) {
    if (!filtering())
        return true;
    // The expression reads values through valueIn, so it can use the lookup fields and pending
    // blobs of the tested row.
    if (filterExpression &&
        !filterExpression->matches([this, row](int f) { return valueIn(row, f); }))
        return false;
    if (predicate) {
        // evalRow makes fieldValue and FieldContainsText read the tested row instead of the
        // cursor's row, since the predicate only receives the dataset.
        evalRow = row;
        const bool ok = predicate(*q);
        evalRow = -1;
        if (!ok)
            return false;
    }
    return true;
}

const IndexDef* ClientDataset::Private::activeIndex(IndexDef& scratch) {
    // IndexFieldNames takes precedence over IndexName. Its definition is built in the caller's
    // scratch, so the returned pointer is valid only as long as scratch is.
    if (!indexFieldNames.isEmpty()) {
        scratch = IndexDef{QString(), indexFieldNames, {}};
        return &scratch;
    }
    if (indexName.isEmpty())
        return nullptr;
    // Index names are compared without case; a name that is no longer among indexDefs gives no
    // order.
    for (const IndexDef& def : indexDefs)
        if (def.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

// The detail rows of the master's current values, from the hash on the detail
// fields (kept up to date by every change): a master scroll costs what its
// own rows cost. Empty without a complete master key.
std::vector<int> ClientDataset::Private::masterRows() {
    std::vector<int> found;
    // Each master key part must name a known detail field; otherwise the result is empty, just as
    // for an incomplete key.
    if (masterRange.size() != static_cast<size_t>(detailFields.size()))
        return found;
    std::vector<int> keys;
    for (const auto& [field, text] : masterRange) {
        if (field < 0)
            return found;
        keys.push_back(field);
    }
    HashIndex* hash = hashFor(keys, false, true);
    // Without a hash (a detail field is a lookup, Blob or Memo field), every row is tested in sort
    // order, so the result is already in view order.
    if (hash == nullptr) {
        for (int row : ordered)
            if (masterMatches(row))
                found.push_back(row);
        return found;
    }
    // An integer hash covers a single field, so only the first master value is used. A null value
    // looks in the INT64_MIN bucket, where rows with a null key are kept.
    if (hash->integerKey) {
        const QVariant& value = masterValues[0];
        hash->byInteger.forEach(isNull(value) ? INT64_MIN : value.toLongLong(),
                                [&found](int row) { found.push_back(row); });
    } else {
        QString key;
        // The text key is built the same way addToHashes builds it: each part's key text followed
        // by a separator character.
        for (const auto& [field, text] : masterRange) key += text + QChar(0x1F);
        auto range = hash->byText.equal_range(key);
        for (auto it = range.first; it != range.second; ++it) found.push_back(it->second);
    }
    // Hash buckets have no order, so the rows are sorted into the active order before rebuildView
    // filters them into the view.
    std::sort(found.begin(), found.end(), [this](int a, int b) { return precedes(a, b); });
    return found;
}

void ClientDataset::Private::rebuildView(int keepRow) {
    // masterRange pairs each detail field with the key text of its master value and stops at the
    // first null master value. With detail fields A;B and master values (7, null) it holds only A,
    // so masterRows returns nothing.
    masterRange.clear();
    for (qsizetype k = 0; master && k < detailFields.size() && k < masterValues.size(); ++k) {
        if (isNull(masterValues[k]))
            break;
        const int field = fieldIndex(detailFields[k]);
        masterRange.emplace_back(field,
                                 field < 0 ? QString() : keyText(field, masterValues[k], false));
    }
    // An order whose keys are marked volatile is sorted again before every rebuild instead of
    // being trusted as kept.
    if (order.volatileKeys)
        sortActive();
    view.clear();
    // Exactly one source feeds the view: the master's hashed rows, a kept view built for the
    // current filter, a scan of the sorted rows through the filter, or the sorted rows copied
    // whole.
    if (master) {
        for (int row : masterRows())
            if (!removed[row] && passesFilter(row))
                view.push_back(row);
    } else if (const KeptView* kept = keptViewOfFilter()) {
        view.reserve(withRoom(kept->rows.size()));
        view.assign(kept->rows.begin(), kept->rows.end());
    } else if (filtering()) {
        for (int row : ordered)
            if (passesFilter(row))
                view.push_back(row);
    } else {
        view.reserve(withRoom(ordered.size()));
        view.assign(ordered.begin(), ordered.end());
    }
    // The cursor starts on the first row with bof set. keepRow moves it back onto that row when
    // the row is still visible; otherwise the cursor stays on the first row.
    cursor = view.empty() ? -1 : 0;
    bof = true;
    eof = view.empty();
    if (keepRow >= 0)
        placeCursorOnRow(keepRow);
}

void ClientDataset::Private::placeCursorOnRow(int row) {
    // A row that is not in the view (filtered out, dropped, or under another master key) leaves
    // cursor, bof and eof as they were.
    const int place = viewPositionOf(row);
    if (place < 0)
        return;
    cursor = place;
    bof = false;
    eof = false;
}

// ---- hashed locate

QString ClientDataset::Private::keyText(int field, const QVariant& value, bool caseInsensitive) {
    // Gives a value's comparable text for hashes and matching: Integer 42 gives "42", a Date its
    // Julian day number and a Time its milliseconds since midnight, so values of different
    // QVariant types with equal meaning hash alike. Null gives a fixed one-character marker. Only
    // the text branch folds case.
    if (isNull(value))
        return QStringLiteral("\x01");
    switch (fields[field]->DataType()) {
        case FieldType::Integer:
            return QString::number(value.toLongLong());
        case FieldType::Float:
            // Seventeen significant digits keep every distinct double apart, so two floats share a
            // key text only when they are equal.
            return QString::number(value.toDouble(), 'g', 17);
        case FieldType::Date:
            return QString::number(value.toDate().toJulianDay());
        case FieldType::Time:
            return QString::number(value.toTime().msecsSinceStartOfDay());
        case FieldType::DateTime:
            return value.toDateTime().toString(Qt::ISODateWithMs);
        default:
            return caseInsensitive ? value.toString().toUpper() : value.toString();
    }
}

ClientDataset::Private::HashIndex* ClientDataset::Private::hashFor(const std::vector<int>& keys,
                                                                   bool caseInsensitive,
                                                                   bool build) {
    // Hashes are shared by field list and case mode, so a locate, a master scroll and a refresh on
    // the same key all use one hash.
    for (auto& hash : hashes)
        if (hash->fields == keys && hash->caseInsensitive == caseInsensitive)
            return hash.get();
    // With build false, only an existing hash is returned, so callers can fall back to a scan
    // without paying to build one.
    if (!build)
        return nullptr;
    // Lookup fields have no stored value to keep in step, and Blob and Memo values may still be
    // pending, so no hash is made over them and callers scan instead.
    for (int field : keys)
        if (columnOf[field] < 0 || fields[field]->DataType() == FieldType::Blob ||
            fields[field]->DataType() == FieldType::Memo)
            return nullptr;
    auto hash = std::make_unique<HashIndex>();
    hash->fields = keys;
    hash->caseInsensitive = caseInsensitive;
    // A single Integer field is hashed on its raw int64 value, with no key text.
    hash->integerKey = keys.size() == 1 && fields[keys[0]]->DataType() == FieldType::Integer;
    hashes.push_back(std::move(hash));
    HashIndex* result = hashes.back().get();
    if (result->integerKey)
        result->byInteger.reserve(withRoom(natural.size()));
    else
        result->byText.reserve(natural.size());
    for (int row : natural)
        if (!removed[row])
            addToHashes(row);  // adds to every hash; the others ignore duplicates below
    return result;
}

namespace {
template <typename Map, typename Key>
void eraseEntry(Map& map, const Key& key, int row) {
    auto range = map.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == row) {
            map.erase(it);
            return;
        }
}
template <typename Map, typename Key>
void insertEntry(Map& map, const Key& key, int row) {
    auto range = map.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == row)
            return;
    map.emplace(key, row);
}
}  // namespace

void ClientDataset::Private::addToHashes(int row) {
    // Each hash must see the same stored values that removeFromHashes saw, or a stale entry stays
    // behind. That is why callers remove a row before writing it and add it back afterwards, as
    // Post and reloadRow do.
    for (auto& hash : hashes) {
        if (hash->integerKey) {
            const int column = columnOf[hash->fields[0]];
            // Null integers are keyed as INT64_MIN, the same key that matchingRows and masterRows
            // look up for a null value.
            const qint64 key = rows.isNull(row, column) ? INT64_MIN : rows.intValue(row, column);
            hash->byInteger.insert(key, row);
            continue;
        }
        QString key;
        for (int field : hash->fields)
            key += keyText(field, storedValue(row, field), hash->caseInsensitive) + QChar(0x1F);
        insertEntry(hash->byText, key, row);
    }
}

void ClientDataset::Private::removeFromHashes(int row) {
    // Each key is computed exactly as in addToHashes, from the row's current stored values, so
    // this must run before those values change.
    for (auto& hash : hashes) {
        if (hash->integerKey) {
            const int column = columnOf[hash->fields[0]];
            const qint64 key = rows.isNull(row, column) ? INT64_MIN : rows.intValue(row, column);
            hash->byInteger.erase(key, row);
            continue;
        }
        QString key;
        for (int field : hash->fields)
            key += keyText(field, storedValue(row, field), hash->caseInsensitive) + QChar(0x1F);
        eraseEntry(hash->byText, key, row);
    }
}

// A table's rows are found by key by every write that refreshes them, and a
// detail's by its master's key at every scroll: those hashes are built with
// the rows, not at the first look-up.
void ClientDataset::Private::prepareHashes() {
    // A table-based dataset with a single key field gets its key hash now, since writes and
    // RefreshRecord look rows up by key. A detail gets the hash on its detail fields when all of
    // them are known fields.
    if (!tableName.isEmpty() && commandText.isEmpty() && keyFieldIndexes.size() == 1)
        hashFor(keyFieldIndexes, false, true);
    if (!detailFields.isEmpty()) {
        std::vector<int> detail;
        for (const QString& name : detailFields) detail.push_back(fieldIndex(name));
        if (std::find(detail.begin(), detail.end(), -1) == detail.end())
            hashFor(detail, false, true);
    }
}

// The master's current values, which the detail's rows shown must carry.
void ClientDataset::Private::readMasterValues() {
    if (!master)
        return;
    // Values are read by field name from the master's dataset. An inactive or missing master
    // dataset gives invalid values, which rebuildView treats as an incomplete key.
    masterValues.clear();
    ClientDataset* masterSet = master->DataSet();
    for (const QString& name : masterFields)
        masterValues << (masterSet && masterSet->Active() ? masterSet->FieldByName(name).Value()
                                                          : QVariant());
}

void ClientDataset::Private::dropHashes() {
    hashes.clear();
}

std::vector<int> ClientDataset::Private::matchingRows(const std::vector<int>& keys,
                                                      const QVariantList& values,
                                                      LocateOptions options, bool visibleOnly) {
    // Exactly one value per key field is required. Each value is coerced through its field first,
    // so the key text is built from that field's type.
    if (static_cast<size_t>(values.size()) != keys.size())
        fail(QStringLiteral("Número de valores diferente do número de campos"));
    QVariantList wanted;
    for (size_t k = 0; k < keys.size(); ++k) wanted << fields[keys[k]]->coerce(values[k]);
    const bool caseInsensitive = options.testFlag(LocateOption::CaseInsensitive);
    const bool partial = options.testFlag(LocateOption::PartialKey);
    auto visible = [&](int row) {
        return !removed[row] && (!visibleOnly || viewPositionOf(row) >= 0);
    };

    // A partial key cannot use a hash, since a hash holds only whole key texts.
    if (!partial) {
        QString signature;
        // The signature names the field list and the case mode: fields 2 and 5 without case give
        // "2;5;i". The key fields build a hash at once; any other list builds one on its second
        // locate, so a one-off search only scans.
        for (int field : keys) signature += QString::number(field) + QLatin1Char(';');
        signature += caseInsensitive ? QLatin1Char('i') : QLatin1Char('s');
        const bool build = keys == keyFieldIndexes || ++locateCounts[signature] >= 2;
        if (HashIndex* hash = hashFor(keys, caseInsensitive, build)) {
            std::vector<int> found;
            if (hash->integerKey) {
                const qint64 key = isNull(wanted[0]) ? INT64_MIN : wanted[0].toLongLong();
                // `visible` always leaves out dropped rows and, when visibleOnly is set, rows
                // outside the view.
                hash->byInteger.forEach(key, [&](int row) {
                    if (visible(row))
                        found.push_back(row);
                });
            } else {
                QString key;
                for (size_t k = 0; k < keys.size(); ++k)
                    key += keyText(keys[k], wanted[k], caseInsensitive) + QChar(0x1F);
                auto range = hash->byText.equal_range(key);
                for (auto it = range.first; it != range.second; ++it)
                    if (visible(it->second))
                        found.push_back(it->second);
            }
            // Visible results come in view order, so the first one is the first shown; other
            // results come lowest row index first.
            std::sort(found.begin(), found.end(),
                      [&](int a, int b) { return visibleOnly ? precedes(a, b) : a < b; });
            return found;
        }
    }

    std::vector<QString> wantedText;
    for (size_t k = 0; k < keys.size(); ++k)
        wantedText.push_back(keyText(keys[k], wanted[k], caseInsensitive));
    // Without a hash, every key part is compared by key text. A partial match on a text field
    // needs only a prefix, so wanted 'AB' matches 'ABC'; a null wanted value must still match
    // exactly.
    auto rowMatches = [&](int row) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const QString text = keyText(keys[k], valueIn(row, keys[k]), caseInsensitive);
            const bool textField = isTextType(fields[keys[k]]->DataType());
            if (partial && textField && !isNull(wanted[k])) {
                if (!text.startsWith(wantedText[k]))
                    return false;
            } else if (text != wantedText[k]) {
                return false;
            }
        }
        return true;
    };
    // The view holds only visible rows: no row of it needs looking up.
    const std::vector<int>& candidates = visibleOnly ? view : natural;
    // The scan stops at the first match, so this path returns at most one row, while the hashed
    // path returns every match.
    for (int row : candidates)
        if (!removed[row] && rowMatches(row))
            return {row};
    return {};
}

// ---- editing and the change log

void ClientDataset::Private::writeBuffer(int row) {
    // Only fields set in the buffer are written: untouched fields keep their stored values, and
    // lookup fields have no column to write to.
    for (size_t f = 0; f < fields.size(); ++f)
        if (columnOf[f] >= 0 && bufferChanged[f])
            rows.setValue(row, columnOf[f], buffer[f]);
}

void ClientDataset::Private::markChanged(int row, Change kind) {
    // The first change of a row records its kind and, unless the row was inserted, the stored
    // values as they were. Later changes keep that first snapshot, so the WHERE of an UPDATE or
    // DELETE uses the key as it stood in the database.
    auto it = log.find(row);
    if (it == log.end()) {
        LogEntry entry;
        entry.kind = kind;
        entry.changed.assign(fields.size(), 0);
        if (kind != Change::Inserted) {
            entry.original.resize(fields.size());
            for (size_t f = 0; f < fields.size(); ++f) {
                const int column = columnOf[f];
                // A pending blob is not read for the snapshot, so its original value stays
                // invalid.
                if (column >= 0 && !rows.blobPending(row, column))
                    entry.original[f] = rows.value(row, column);
            }
        }
        it = log.emplace(row, std::move(entry)).first;
        logOrder.push_back(row);
    } else if (kind == Change::Deleted) {
        it->second.kind = Change::Deleted;
    }
    // Changed flags build up over every Post of the row, so the UPDATE sets every field changed
    // since the last apply.
    for (size_t f = 0; f < fields.size(); ++f)
        if (f < bufferChanged.size() && bufferChanged[f])
            it->second.changed[f] = 1;
}

QVariantList ClientDataset::Private::keyValuesOf(int row, bool original) {
    QVariantList values;
    const auto it = log.find(row);
    for (int field : keyFieldIndexes) {
        // With original set, a modified or deleted row gives its logged first values, while an
        // inserted or unlogged row gives its current values.
        if (original && it != log.end() && it->second.kind != Change::Inserted)
            values << it->second.original[field];
        else
            values << valueIn(row, field);
    }
    return values;
}

QString ClientDataset::Private::whereKey() {
    // Without a key no single row can be addressed, so writes, blob loads and reloads all throw
    // here.
    if (keyFieldIndexes.empty())
        fail(QStringLiteral("A tabela %1 não tem chave para localizar o registro").arg(tableName));
    QStringList parts;
    // One positional mark per key field, in keyFieldIndexes order (e.g. ID = ? AND LINE = ?);
    // keyValuesOf binds the values in the same order.
    for (int field : keyFieldIndexes)
        parts << sqlIdentifier(fields[field]->FieldName()) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

bool ClientDataset::Private::reloadRow(int row, const QVariantList& key) {
    // The row's stored columns are read by key in their own transaction, and the lease is finished
    // before the row in memory changes.
    TransactionLease lease(*connection, true);
    FbStatement statement(lease.db(), lease.handle());
    statement.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                          .arg(selectList(), sqlIdentifier(tableName), whereKey()));
    statement.bindPositional(key);
    statement.execute();
    RowSet fresh(statement.columns());
    const bool found = statement.fetch();
    if (found)
        statement.readRow(fresh, fresh.appendRow());
    lease.finish();
    // The row leaves the hashes under its old values before it is overwritten. When the record is
    // gone, it stays out of the hashes and is marked dropped.
    removeFromHashes(row);
    if (found) {
        // Stored columns are cleared first, so a column missing from the fresh result keeps no old
        // value. Fresh columns are matched by name, and blobs come over as pending ids.
        for (size_t f = 0; f < fields.size(); ++f)
            if (columnOf[f] >= 0)
                rows.setNull(row, columnOf[f]);
        for (int col = 0; col < fresh.columnCount(); ++col) {
            const int target = rows.columnIndex(fresh.column(col).name);
            if (target < 0)
                continue;
            if (fresh.blobPending(0, col))
                rows.setBlobId(row, target, fresh.blobId(0, col));
            else
                rows.setValue(row, target, fresh.value(0, col));
        }
        // A row dropped earlier becomes live again when its record is found.
        removed[row] = 0;
        addToHashes(row);
    } else {
        removed[row] = 1;
    }
    return found;
}

void ClientDataset::Private::dropRow(int row) {
    // The row's storage stays, so the row numbers held by the log, orders and views keep their
    // meaning; only the flag and the hash entries go.
    removeFromHashes(row);
    removed[row] = 1;
}

void ClientDataset::Private::putBackStored(const std::vector<int>& rowsToSync) {
    // Used after a failed apply: each logged row is read again from the database by its original
    // key, so the rows show what is stored, and the pending changes go away with the log.
    for (int row : rowsToSync) {
        const auto it = log.find(row);
        if (it == log.end())
            continue;
        const bool inserted = it->second.kind == Change::Inserted;
        const QVariantList key = keyValuesOf(row, true);
        if (inserted) {
            // Another row of this dataset may already hold the key: keep that one only.
            dropRow(row);
            // The inserted row is dropped first, so the search finds only other rows. If another
            // row holds the key, that row is reloaded and this one stays dropped. Otherwise this
            // row is revived and reloaded, and if its insert never reached the table, reloadRow
            // marks it dropped again.
            const std::vector<int> others = matchingRows(keyFieldIndexes, key, {}, false);
            if (!others.empty()) {
                reloadRow(others.front(), key);
                continue;
            }
            removed[row] = 0;
        }
        reloadRow(row, key);
    }
    log.clear();
    logOrder.clear();
}

// ---- streaming

RowFeed::RowFeed(Connection& connection, const QString& sql, const ParamList& params) {
    // A closed connection is opened here. The feed owns its transaction and statement, which stay
    // open, with the result positioned, until the feed is reset.
    if (!connection.Connected())
        connection.Open();
    isc_db_handle* db = connection.session().db();
    transaction = std::make_unique<FbTransaction>(db, FbTransaction::Snapshot{});
    statement = std::make_unique<FbStatement>(db, transaction->handle());
    statement->prepare(sql);
    statement->bind(params);
    statement->execute();
}

bool ClientDataset::Private::skippedByFeed(int row) const {
    // readAgain lists, per field, the values that RefreshRowsWhere has already read fresh. A
    // streamed row holding one of them arrives marked dropped, since the dataset already has its
    // fresh copy: after ID 12 is refreshed, a streamed row with ID 12 is skipped.
    for (const auto& [field, values] : feed->readAgain) {
        const int column = columnOf[field];
        const qint64 value = rows.isNull(row, column) ? INT64_MIN : rows.intValue(row, column);
        if (values.count(value) != 0)
            return true;
    }
    return false;
}

int ClientDataset::Private::placeNewRow(int row) {
    // The new row goes to its sorted place in the ordered rows, in the view when visible, in each
    // spared order and in each kept view it matches, so all of them stay sorted without a full
    // sort.
    keepKey(order, row);
    ordered.insert(ordered.begin() + placeFor(ordered, row), row);
    int at = -1;
    if (rowVisible(row)) {
        at = placeFor(view, row);
        view.insert(view.begin() + at, row);
    }
    for (SparedOrder& spared : sparedOrders) {
        keepKey(spared.order, row);
        spared.rows.insert(spared.rows.begin() + placeFor(spared.order, spared.rows, row), row);
    }
    for (KeptView& kept : keptViews)
        if (keptViewMatches(kept, row))
            kept.rows.insert(kept.rows.begin() + placeFor(kept.rows, row), row);
    // Returns the row's view position, or -1 when the row is not shown.
    return at;
}

// Reads up to `count` rows (and, when `untilNs` is given, no longer than
// that); false once a row went elsewhere than at the end of the view.
int ClientDataset::Private::readFromFeed(int count, qint64 untilNs) {
    // The clock is read only every 64 rows, so with a time limit a turn can run up to 63 rows past
    // it before stopping.
    constexpr int kClockEvery = 64;
    QElapsedTimer clock;
    clock.start();
    int read = 0;
    // `feed` is checked on every pass, because endFeed resets it when the rows run out.
    while (feed && read < count) {
        if (untilNs > 0 && read % kClockEvery == 0 && clock.nsecsElapsed() > untilNs)
            break;
        if (!feed->statement->fetch()) {
            endFeed();
            break;
        }
        const int row = rows.appendRow();
        feed->statement->readRow(rows, row);
        ++read;
        // Every row read gets its removed flag and its rank, even a skipped one, so these keep one
        // entry per row of `rows`.
        removed.push_back(skippedByFeed(row) ? 1 : 0);
        rankNewRow(row, -1);
        if (removed[row])
            continue;
        addToHashes(row);
        const size_t before = view.size();
        const int at = placeNewRow(row);
        // A row placed before the view's former end means appended-row notices no longer describe
        // the change, so the feed is no longer in order.
        if (at >= 0 && static_cast<size_t>(at) < before)
            feed->inOrder = false;
    }
    return read;
}

void ClientDataset::Private::endFeed() {
    feed.reset();
}

void ClientDataset::Private::scheduleFeedTurn() {
    // turnPending keeps at most one turn queued. The turn is posted with q as its context object,
    // so it is not run once the dataset is destroyed.
    if (!feed || feed->turnPending)
        return;
    feed->turnPending = true;
    QTimer::singleShot(0, q, [this] { feedTurn(); });
}

namespace {

// What a read of streamed rows shows: rows added at the end of the view, or
// the view as a whole when one went elsewhere.
void noticeStreamed(ClientDataset& dataset, ClientDataset::Private& d, size_t firstView,
                    bool inOrder) {
    // Nothing is emitted when no visible row was added.
    if (d.view.size() == firstView)
        return;
    // Rows out of order, or disabled controls, are reported as a whole data change (deferred while
    // disabled). Otherwise the change goes out as an appended range: a view grown from 100 to 350
    // rows gives rowsAppended(100, 349).
    if (!inOrder || d.disableCount > 0) {
        d.noticeData();
        return;
    }
    // A view that was empty had cursor -1, so the first appended row becomes current.
    if (d.cursor < 0) {
        d.cursor = 0;
        d.bof = true;
        d.eof = false;
    }
    emit dataset.rowsAppended(static_cast<int>(firstView), static_cast<int>(d.view.size()) - 1);
}

}  // namespace

void ClientDataset::Private::feedTurn() {
    if (!feed)
        return;
    feed->turnPending = false;
    // The in-order flag is taken before reading, since the read can clear it or end the feed.
    const size_t firstView = view.size();
    const bool inOrder = feed->inOrder;
    try {
        readFromFeed(kFeedTurnRows, kFeedTurnNs);
    } catch (const DatabaseError& error) {
        feed.reset();
        noticeStreamed(*q, *this, firstView, false);
        emit q->fetchFailed(error.message());
        return;
    }
    noticeStreamed(*q, *this, firstView, inOrder && (!feed || feed->inOrder));
    // A new turn is scheduled only while the feed lives; this read may have ended it at the last
    // row.
    scheduleFeedTurn();
}

void ClientDataset::Private::completeFeed() {
    if (!feed)
        return;
    const size_t firstView = view.size();
    // Reads every remaining row with no time limit (0 skips the clock) and reports the whole view
    // as changed.
    readFromFeed(INT_MAX, 0);
    noticeStreamed(*q, *this, firstView, false);
}

void ClientDataset::OpenStreaming(int firstRows) {
    // Close also ends any previous feed.
    Close();
    if (d->connection == nullptr)
        fail(QStringLiteral("Conjunto de dados sem conexão"));
    auto feed = std::make_unique<RowFeed>(*d->connection, d->selectSql(), d->params);
    // The statement's columns are known before any fetch, so a Memo or Blob column is spotted
    // before anything is read.
    const std::vector<ColumnInfo> columns = feed->statement->columns();
    const bool blobs = std::any_of(columns.begin(), columns.end(), [](const ColumnInfo& c) {
        return c.type == FieldType::Memo || c.type == FieldType::Blob;
    });
    if (blobs) {  // a blob is read in the transaction of its row: all at once
        // The feed and its transaction are let go before Open selects the rows again.
        feed.reset();
        Open();
        return;
    }
    RowSet first(columns);
    bool more = true;
    // `more` stays true after exactly firstRows rows even when none follow; the next turn then
    // finds the end. With firstRows 0 no fetch is made here, and every row comes in turns.
    for (int i = 0; i < firstRows && (more = feed->statement->fetch()); ++i)
        feed->statement->readRow(first, first.appendRow());
    // The feed is stored only after adoptRows has set up the fields, since rows read in later
    // turns are placed through them.
    adoptRows(std::move(first));
    // The key's hash grows with the rows: reading a changed row again finds
    // its place without hashing the whole list then.
    if (d->keyFieldIndexes.size() == 1)
        d->hashFor(d->keyFieldIndexes, false, true);
    if (more) {
        d->feed = std::move(feed);
        d->scheduleFeedTurn();
    }
}

bool ClientDataset::Fetching() const {
    return d->feed != nullptr;
}

void ClientDataset::FetchMore(int count) {
    // Reads synchronously: count bounds the number of rows read, with no time limit.
    if (!d->feed)
        return;
    const size_t firstView = d->view.size();
    const bool inOrder = d->feed->inOrder;
    d->readFromFeed(count, 0);
    noticeStreamed(*this, *d, firstView, inOrder && (!d->feed || d->feed->inOrder));
}

void ClientDataset::FetchAll() {
    d->completeFeed();
}

// ---- rows read again

// A row read again: the dataset's row of its key takes its values and its
// place, or a new row is added; its row is noted in `kept`.
void ClientDataset::Private::takeFreshRow(const RowSet& fresh, int freshRow,
                                          std::vector<int>& kept) {
    // Only one key field is supported here, and callers check that keyFieldIndexes has one entry.
    // The key column is found in the fresh result by the field's name.
    const int keyColumn = fresh.columnIndex(fields[keyFieldIndexes[0]]->FieldName());
    const QVariantList key{fresh.value(freshRow, keyColumn)};
    const std::vector<int> found = matchingRows(keyFieldIndexes, key, {}, false);
    // A key the dataset does not have becomes a new row, placed as new (an empty Place).
    if (found.empty()) {
        const int row = rows.appendRow();
        rows.copyRow(row, fresh, freshRow);
        removed.push_back(0);
        rankNewRow(row, -1);
        addToHashes(row);
        replace(row, Place{});
        kept.push_back(row);
        return;
    }
    const int row = found.front();
    // A row that is read again loses its unapplied changes along with its log entry. Its old place
    // is taken before its values change, so replace can move it from there.
    log.erase(row);
    logOrder.erase(std::remove(logOrder.begin(), logOrder.end(), row), logOrder.end());
    const Place was = placeOf(row, findIn(view, row));
    removeFromHashes(row);
    rows.copyRow(row, fresh, freshRow);
    addToHashes(row);
    replace(row, was);
    kept.push_back(row);
}

void ClientDataset::RefreshRowsWhere(const QString& column, const QList<qint64>& values) {
    requireActive(*d);
    // An empty list reads nothing and changes nothing.
    if (values.isEmpty())
        return;
    const int field = d->fieldIndex(column);
    if (field < 0 || d->columnOf[field] < 0)
        fail(QStringLiteral("Campo '%1' não encontrado").arg(column));
    // Without exactly one key field, rows cannot be matched by key, so the whole dataset is read
    // again.
    if (d->keyFieldIndexes.size() != 1) {
        Refresh();
        return;
    }
    // An edit in progress is cancelled, not posted.
    if (d->state != DatasetState::Browse)
        Cancel();
    const int current = d->currentRow();
    const int oldCursor = d->cursor;
    // While streaming, the values are recorded so that rows still to come with them are skipped;
    // the dataset will hold the fresh copies read below.
    if (d->feed) {
        auto& readAgain = d->feed->readAgain;
        auto it = std::find_if(readAgain.begin(), readAgain.end(),
                               [field](const auto& entry) { return entry.first == field; });
        if (it == readAgain.end())
            it = readAgain.insert(readAgain.end(), {field, {}});
        it->second.insert(values.begin(), values.end());
    }
    // The dataset's rows holding the values: those not returned are dropped.
    std::vector<int> held;
    // `held` collects every row that now holds one of the values, through the hash when the field
    // has an integer one. Rows among them that the database no longer returns are dropped after
    // the reads.
    Private::HashIndex* byValue = d->hashFor({field}, false, true);
    for (qint64 value : values) {
        if (byValue != nullptr && byValue->integerKey)
            byValue->byInteger.forEach(value, [&held](int row) { held.push_back(row); });
        else
            for (int row : d->matchingRows({field}, {value}, {}, false)) held.push_back(row);
    }
    std::vector<int> kept;
    const QString list = QStringLiteral("VX_LISTA");
    // Values are read 500 at a time, so 1200 values give three statements with 500, 500 and 200
    // marks, named VX_VALOR_0 onwards in each.
    for (qsizetype start = 0; start < values.size(); start += kValuesPerRead) {
        const QList<qint64> part = values.mid(start, kValuesPerRead);
        // Each statement also carries the dataset's own parameters, which the inner query may
        // need.
        ParamList params = d->params;
        QStringList marks;
        for (qsizetype i = 0; i < part.size(); ++i) {
            const QString name = QStringLiteral("VX_VALOR_%1").arg(i);
            marks << QLatin1Char(':') + name;
            params.set(name, part[i]);
        }
        TransactionLease lease(*d->connection, true);
        FbStatement statement(lease.db(), lease.handle());
        // The dataset's own query becomes a derived table, filtered on the column by the list of
        // marks.
        statement.prepare(QStringLiteral("SELECT * FROM (%1) %2 WHERE %2.%3 IN (%4)")
                              .arg(d->selectSql(), list, sqlIdentifier(column),
                                   marks.join(QStringLiteral(", "))));
        statement.bind(params);
        statement.execute();
        RowSet fresh = statement.fetchAll();
        lease.finish();
        for (int row = 0; row < fresh.rowCount(); ++row) d->takeFreshRow(fresh, row, kept);
    }
    // kept is sorted so each held row can be checked with a binary search.
    std::sort(kept.begin(), kept.end());
    for (int row : held) {
        if (d->removed[row] || std::binary_search(kept.begin(), kept.end(), row))
            continue;
        // A held row that was not returned has left the result, either deleted or with a changed
        // value, so it leaves the view and is dropped.
        d->takeOut(row, d->findIn(d->view, row));
        d->dropRow(row);
    }
    // The cursor is placed again from the row and position it had before the refresh.
    d->placeCursorAfterChange(current, oldCursor);
    d->noticeData();
    d->noticeScroll();
}

// ---- notices

void ClientDataset::Private::noticeData() {
    // While controls are disabled, notices are only noted; EnableControls then emits each noted
    // kind once.
    if (disableCount > 0)
        pendingData = true;
    else
        emit q->dataChanged();
}

void ClientDataset::Private::noticeScroll() {
    // AfterScroll runs at once even while controls are disabled; only the signal waits.
    if (q->AfterScroll)
        q->AfterScroll(*q);
    if (disableCount > 0)
        pendingScroll = true;
    else
        emit q->scrolled();
}

void ClientDataset::Private::noticeState() {
    if (disableCount > 0)
        pendingState = true;
    else
        emit q->stateChanged();
}

// ================================================================ ClientDataset

ClientDataset::ClientDataset(QObject* parent)
    : QObject(parent), d(std::make_unique<Private>(this)) {}

ClientDataset::~ClientDataset() {
    // The master links are cut so that the master's signals no longer reach this detail.
    for (auto& link : d->masterLinks) disconnect(link);
}

void ClientDataset::setConnection(Connection* connection) {
    d->connection = connection;
}
Connection* ClientDataset::connection() const {
    return d->connection;
}
void ClientDataset::setTableName(const QString& table) {
    d->tableName = table;
}
QString ClientDataset::TableName() const {
    return d->tableName;
}
void ClientDataset::setKeyFields(const QString& fields) {
    d->keyFieldsText = fields;
}
QString ClientDataset::KeyFields() const {
    return d->keyFieldsText;
}
void ClientDataset::setCommandText(const QString& sql) {
    d->commandText = sql;
}
QString ClientDataset::CommandText() const {
    return d->commandText;
}
ParamRef ClientDataset::ParamByName(const QString& name) {
    return ParamRef(d->params, name);
}
ParamList& ClientDataset::Params() {
    return d->params;
}
void ClientDataset::setFieldDefs(std::vector<FieldDef> defs) {
    // Key fields are taken from the definitions' key flags only when none were set: definitions ID
    // (key), LINE (key) and NAME give "ID;LINE".
    d->defs = std::move(defs);
    QStringList keys;
    for (const FieldDef& def : d->defs)
        if (def.key)
            keys << def.name;
    if (!keys.isEmpty() && d->keyFieldsText.isEmpty())
        d->keyFieldsText = keys.join(QLatin1Char(';'));
}
const std::vector<FieldDef>& ClientDataset::FieldDefs() const {
    return d->defs;
}

// ---- opening

RowSet ClientDataset::fetchRows(Connection& threadConnection) const {
    // Runs on the connection it is given, which may differ from the dataset's own, and changes no
    // dataset state, so rows can be fetched apart from their adoption.
    TransactionLease lease(threadConnection, true);
    FbStatement statement(lease.db(), lease.handle());
    statement.prepare(d->selectSql());
    statement.bind(d->params);
    statement.execute();
    RowSet rows = statement.fetchAll();
    // A table with known keys leaves its blobs pending, to be read by key on first use. A command,
    // or a table with no keys, cannot read them again later, so they are read now in the selecting
    // transaction.
    const bool blobsByKey = d->commandText.isEmpty() && !d->keyFieldsText.isEmpty();
    if (!blobsByKey)
        readPendingBlobs(rows, lease.db(), lease.handle());
    lease.finish();
    return rows;
}

void ClientDataset::adoptRows(RowSet rows) {
    // Adopting rows replaces whatever is open.
    if (d->active)
        Close();
    d->rows = std::move(rows);
    d->removed.reserve(Private::withRoom(static_cast<size_t>(d->rows.rowCount())));
    d->removed.assign(static_cast<size_t>(d->rows.rowCount()), 0);
    d->natural.reserve(Private::withRoom(static_cast<size_t>(d->rows.rowCount())));
    // `natural` starts as 0..n-1, the fetch order.
    d->natural.resize(static_cast<size_t>(d->rows.rowCount()));
    std::iota(d->natural.begin(), d->natural.end(), 0);
    // The order of these steps matters: the fields need the new columns, the sort needs the fields
    // and the master values, the master hash needs the key and detail field indexes, and the view
    // needs the sorted rows and the hashes.
    d->rankAll();
    d->setUpFields();
    d->active = true;
    d->state = DatasetState::Browse;
    d->readMasterValues();
    d->sortRows();
    d->prepareHashes();
    d->rebuildView(-1);
    d->noticeState();
    d->noticeData();
    d->noticeScroll();
}

std::shared_ptr<PreparedRows> ClientDataset::prepareRows(RowSet rows) const {
    // The shadow copies the settings that the orders, kept views and hashes depend on, and does
    // the work of adopting the rows; adoptPrepared later moves its results over.
    auto prepared = std::make_shared<PreparedRows>();
    prepared->shadow = std::make_unique<ClientDataset>();
    Private& shadow = *prepared->shadow->d;
    shadow.tableName = d->tableName;
    shadow.keyFieldsText = d->keyFieldsText;
    shadow.commandText = d->commandText;
    shadow.defs = d->defs;
    shadow.indexDefs = d->indexDefs;
    shadow.indexName = d->indexName;
    shadow.indexFieldNames = d->indexFieldNames;
    shadow.preparedSignatures = d->preparedSignatures;
    shadow.detailFields = d->detailFields;
    // Fields and their types come from the rows: only then can the orders
    // and views on lookup fields be told and left out.
    shadow.rows = std::move(rows);
    shadow.setUpFields();
    // A kept view is prepared in the shadow only when its filter parses and names no lookup field;
    // the others are built by adoptPrepared.
    for (const Private::KeptView& kept : d->keptViews) {
        bool onLookup = false;
        const bool readable =
            FilterExpression::parse(
                kept.filterText,
                [&](const QString& name) {
                    const int index = shadow.fieldIndex(name);
                    onLookup = onLookup || (index >= 0 && shadow.columnOf[index] < 0);
                    return index;
                },
                [&shadow](int index) { return shadow.fields[index]->DataType(); }) != nullptr;
        if (readable && !onLookup)
            shadow.keptViews.push_back(Private::KeptView{kept.filterText, nullptr, {}});
    }
    // An active order on a lookup field is cleared in the shadow, and prepared orders on lookup
    // fields are dropped; adoptPrepared sorts those itself.
    if (shadow.onLookupField(shadow.activeIndexSignature())) {
        shadow.indexName.clear();
        shadow.indexFieldNames.clear();
    }
    std::erase_if(shadow.preparedSignatures,
                  [&shadow](const QString& signature) { return shadow.onLookupField(signature); });
    prepared->shadow->adoptRows(std::move(shadow.rows));
    return prepared;
}

void ClientDataset::adoptPrepared(PreparedRows& prepared) {
    if (d->active)
        Close();
    Private& from = *prepared.shadow->d;
    // The shadow's rows, flags, ranks, orders and hashes come over by move, as prepared from this
    // dataset's settings.
    d->rows = std::move(from.rows);
    d->removed = std::move(from.removed);
    d->natural = std::move(from.natural);
    d->rank = std::move(from.rank);
    d->ordered = std::move(from.ordered);
    d->order = std::move(from.order);
    d->sparedOrders = std::move(from.sparedOrders);
    d->hashes = std::move(from.hashes);
    // A kept view takes the shadow's rows only when the shadow parsed the same filter text.
    for (Private::KeptView& kept : d->keptViews)
        for (Private::KeptView& made : from.keptViews)
            if (made.filterText == kept.filterText && made.expression) {
                kept.expression = std::move(made.expression);
                kept.rows = std::move(made.rows);
            }
    prepared.shadow.reset();
    d->setUpFields();
    d->active = true;
    d->state = DatasetState::Browse;
    d->readMasterValues();
    // What the worker left out (an order on a lookup field) is made here.
    if (d->order.signature != d->activeIndexSignature())
        d->sortActive();
    // Prepared orders are sorted here when they are neither the active order nor already spared;
    // an order with volatile keys is not kept.
    for (const QString& signature : d->preparedSignatures)
        if (signature != d->order.signature &&
            std::none_of(d->sparedOrders.begin(), d->sparedOrders.end(),
                         [&](const auto& spared) { return spared.order.signature == signature; })) {
            Private::SparedOrder spared;
            d->sortInto(spared.order, spared.rows, signature);
            if (!spared.order.volatileKeys)
                d->sparedOrders.push_back(std::move(spared));
        }
    for (Private::KeptView& kept : d->keptViews)
        if (!kept.expression)
            d->buildKeptView(kept);
    d->prepareHashes();
    d->rebuildView(-1);
    d->noticeState();
    d->noticeData();
    d->noticeScroll();
}

void ClientDataset::Open() {
    // Opening a dataset that is already open does nothing; Refresh reads the rows again.
    if (d->active)
        return;
    if (d->connection == nullptr)
        fail(QStringLiteral("Conjunto de dados sem conexão"));
    // With no key fields given, a table's primary key columns are read from the system tables in
    // key position order and joined with ';'. A table without a primary key leaves the text empty,
    // so the next Open asks again.
    if (d->keyFieldsText.isEmpty() && !d->tableName.isEmpty() && d->commandText.isEmpty()) {
        Query keys(*d->connection);
        keys.setSQL(QStringLiteral(
            "SELECT TRIM(s.RDB$FIELD_NAME) AS NAME FROM RDB$RELATION_CONSTRAINTS c "
            "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
            "WHERE c.RDB$RELATION_NAME = :TABLE_NAME AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
            "ORDER BY s.RDB$FIELD_POSITION"));
        keys.ParamByName(QStringLiteral("TABLE_NAME")).setAsString(d->tableName);
        keys.Open();
        QStringList names;
        for (; !keys.Eof(); keys.Next()) names << keys.Fields(0).AsString();
        d->keyFieldsText = names.join(QLatin1Char(';'));
    }
    adoptRows(fetchRows(*d->connection));
}

void ClientDataset::Close() {
    // A feed is ended even when the dataset is already closed.
    d->feed.reset();
    if (!d->active)
        return;
    d->active = false;
    d->state = DatasetState::Inactive;
    // Rows, orders, hashes, the change log and kept views' rows go, so unapplied changes are lost.
    // Settings such as table, command, definitions, filter text, indexes, kept view texts and the
    // master link stay for the next open.
    d->fields.clear();
    d->columnOf.clear();
    d->rows = RowSet();
    d->removed.clear();
    d->natural.clear();
    d->rank.clear();
    d->ordered.clear();
    d->order = Private::KeptOrder{};
    d->view.clear();
    d->cursor = -1;
    d->eof = d->bof = true;
    d->buffer.clear();
    d->bufferChanged.clear();
    d->log.clear();
    d->logOrder.clear();
    d->filterExpression.reset();
    d->dropHashes();
    d->locateCounts.clear();
    d->sparedOrders.clear();
    for (Private::KeptView& kept : d->keptViews) {
        kept.expression.reset();
        kept.rows.clear();
    }
    // No scroll notice is sent, since a closed dataset has no current row.
    d->noticeState();
    d->noticeData();
}

bool ClientDataset::Active() const {
    return d->active;
}

void ClientDataset::setActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

void ClientDataset::Refresh() {
    if (!d->active) {
        Open();
        return;
    }
    if (d->state != DatasetState::Browse)
        Cancel();
    // The current row's key is taken before the reload so the cursor can return to the same
    // record. Unapplied changes are discarded along with the log.
    const QVariantList key = d->keyFieldIndexes.empty() || d->currentRow() < 0
                                 ? QVariantList()
                                 : d->keyValuesOf(d->currentRow(), false);
    const int oldCursor = d->cursor;
    d->feed.reset();
    RowSet fresh = fetchRows(*d->connection);
    // Fields are not set up again, so the fresh rows must have the same columns in the same places
    // that columnOf points to.
    d->rows = std::move(fresh);
    d->removed.reserve(Private::withRoom(static_cast<size_t>(d->rows.rowCount())));
    d->removed.assign(static_cast<size_t>(d->rows.rowCount()), 0);
    d->natural.reserve(Private::withRoom(static_cast<size_t>(d->rows.rowCount())));
    d->natural.resize(static_cast<size_t>(d->rows.rowCount()));
    std::iota(d->natural.begin(), d->natural.end(), 0);
    d->rankAll();
    d->log.clear();
    d->logOrder.clear();
    d->dropHashes();
    d->sortRows();
    d->prepareHashes();
    d->rebuildView(-1);
    // When the record is gone or hidden, the cursor keeps its old position, cut to the last row:
    // old position 8 with 5 rows gives 4.
    if (!key.isEmpty()) {
        const std::vector<int> found = d->matchingRows(d->keyFieldIndexes, key, {}, true);
        if (!found.empty())
            d->placeCursorOnRow(found.front());
        else if (!d->view.empty())
            d->cursor = std::min(oldCursor, static_cast<int>(d->view.size()) - 1);
    }
    d->noticeData();
    d->noticeScroll();
}

void ClientDataset::RefreshRecord() {
    const int row = d->currentRow();
    if (row < 0)
        return;
    // Only the first original key value is passed; RefreshRecord(key) reads everything again when
    // the dataset has other than one key field.
    RefreshRecord(d->keyValuesOf(row, true).value(0));
}

bool ClientDataset::RefreshRecord(const QVariant& key) {
    if (!d->active)
        fail(QStringLiteral("Conjunto de dados fechado"));
    // Refreshing one record needs a table and a single key field; otherwise the whole dataset is
    // read again and true is returned.
    if (d->tableName.isEmpty() || d->keyFieldIndexes.size() != 1) {
        Refresh();
        return true;
    }
    const QVariantList keyValues{key};
    const int current = d->currentRow();
    const int oldCursor = d->cursor;
    std::vector<int> rows = d->matchingRows(d->keyFieldIndexes, keyValues, {}, false);
    int row = rows.empty() ? -1 : rows.front();
    Private::Place was;
    // A key the dataset lacks gets a new row, which reloadRow fills. A known row loses its
    // unapplied changes and has its place noted first.
    if (row < 0) {
        row = d->rows.appendRow();
        d->removed.push_back(0);
        d->rankNewRow(row, -1);
    } else {
        d->log.erase(row);
        d->logOrder.erase(std::remove(d->logOrder.begin(), d->logOrder.end(), row),
                          d->logOrder.end());
        was = d->placeOf(row, d->findIn(d->view, row));
    }
    // found is false when the table has no row for the key; reloadRow then marks the row dropped.
    const bool found = d->reloadRow(row, keyValues);
    d->replace(row, was);
    d->placeCursorAfterChange(current, oldCursor);
    d->noticeData();
    return found;
}

// ---- state changes

DatasetState ClientDataset::State() const {
    return d->state;
}

void ClientDataset::Insert() {
    requireActive(*d);
    // An edit in progress is posted, not discarded, before the new record starts.
    if (d->state != DatasetState::Browse)
        Post();
    d->buffer.assign(d->fields.size(), QVariant());
    d->bufferChanged.assign(d->fields.size(), 0);
    // The new row goes at the cursor's place; the cursor of an empty view, -1, becomes 0.
    d->insertPosition = std::max(d->cursor, 0);
    d->state = DatasetState::Insert;
    // A detail's new record starts with its detail fields set from the master's values and marked
    // changed, so they are written and the row shows under the master.
    for (int k = 0; d->master && k < d->detailFields.size(); ++k) {
        const int field = d->fieldIndex(d->detailFields[k]);
        if (field >= 0 && k < d->masterValues.size()) {
            d->buffer[field] = d->fields[field]->coerce(d->masterValues[k]);
            d->bufferChanged[field] = 1;
        }
    }
    // OnNewRecord runs after these presets, so it can read or override them.
    if (OnNewRecord)
        OnNewRecord(*this);
    d->noticeState();
    d->noticeScroll();
}

void ClientDataset::Append() {
    Insert();
    d->insertPosition = static_cast<int>(d->view.size());
}

void ClientDataset::Edit() {
    requireActive(*d);
    if (d->state != DatasetState::Browse)
        return;
    // Editing an empty view starts an insert instead.
    if (d->view.empty()) {
        Insert();
        return;
    }
    // The buffer starts empty, and fieldValue reads every field that has not been set from the
    // stored row.
    d->buffer.assign(d->fields.size(), QVariant());
    d->bufferChanged.assign(d->fields.size(), 0);
    d->state = DatasetState::Edit;
    d->noticeState();
}

void ClientDataset::Post() {
    if (d->state != DatasetState::Edit && d->state != DatasetState::Insert)
        return;
    // BeforePost may throw to stop the post, in which case the dataset stays in its edit state.
    if (BeforePost)
        BeforePost(*this);
    // Required fields that are not lookups must not be null as read through the buffer. The first
    // empty one throws, and nothing is stored.
    for (auto& field : d->fields)
        if (field->Required() && !field->IsLookup() && field->IsNull())
            throw FieldError(QStringLiteral("O campo '%1' precisa de um valor"), field->FieldName(),
                             field->DisplayLabel());
    const bool inserting = d->state == DatasetState::Insert;
    const int oldCursor = d->cursor;
    int row = -1;
    Private::Place was;
    if (inserting) {
        row = d->rows.appendRow();
        d->removed.push_back(0);
        d->writeBuffer(row);
        // In the natural order, the new row goes before the row it was inserted at.
        const int before =
            d->insertPosition < static_cast<int>(d->view.size()) ? d->view[d->insertPosition] : -1;
        d->rankNewRow(row, before);
        // An inserted row logs no original values, so marking it after the write loses nothing.
        d->markChanged(row, Private::Change::Inserted);
        d->addToHashes(row);
    } else {
        row = d->currentRow();
        // The place is taken and the change marked before the write: the place is found by the old
        // sort keys, and the log's original values come from the values still stored. The hashes
        // are updated around the write for the same reason.
        was = d->placeOf(row, d->cursor);  // by the keys it was placed with
        d->markChanged(row, Private::Change::Modified);
        d->removeFromHashes(row);
        d->writeBuffer(row);
        d->addToHashes(row);
    }
    d->state = DatasetState::Browse;
    d->buffer.clear();
    d->bufferChanged.clear();
    // The row moves from its old place to the one its new values give, or is placed as new for an
    // insert.
    d->replace(row, was);
    d->placeCursorAfterChange(row, oldCursor, !inserting);
    d->noticeState();
    d->noticeData();
    if (AfterPost)
        AfterPost(*this);
}

void ClientDataset::Cancel() {
    // Nothing is stored before Post, so cancelling only drops the buffer.
    if (d->state != DatasetState::Edit && d->state != DatasetState::Insert)
        return;
    d->state = DatasetState::Browse;
    d->buffer.clear();
    d->bufferChanged.clear();
    d->noticeState();
    d->noticeScroll();
}

void ClientDataset::Delete() {
    requireActive(*d);
    // Deleting the record being inserted only discards it.
    if (d->state == DatasetState::Insert) {
        Cancel();
        return;
    }
    // An edit in progress is discarded before the delete.
    Cancel();
    const int row = d->currentRow();
    if (row < 0)
        fail(QStringLiteral("Não há registro para excluir"));
    if (BeforeDelete)
        BeforeDelete(*this);
    const auto it = d->log.find(row);
    // A row inserted and never applied has nothing to delete in the table, so its log entry simply
    // goes. Any other row is logged as Deleted and keeps its first original values for the WHERE.
    if (it != d->log.end() && it->second.kind == Private::Change::Inserted) {
        d->log.erase(it);
        d->logOrder.erase(std::remove(d->logOrder.begin(), d->logOrder.end(), row),
                          d->logOrder.end());
    } else {
        d->markChanged(row, Private::Change::Deleted);
    }
    d->takeOut(row, d->cursor);
    d->dropRow(row);
    // The cursor keeps its position, which now holds the next row, or moves to the new last row:
    // deleting the last of five rows at cursor 4 leaves cursor 3.
    if (d->cursor >= static_cast<int>(d->view.size()))
        d->cursor = static_cast<int>(d->view.size()) - 1;
    d->eof = d->view.empty();
    d->bof = d->view.empty();
    d->noticeData();
    d->noticeScroll();
    if (AfterDelete)
        AfterDelete(*this);
}

int ClientDataset::ChangeCount() const {
    // Counts changed rows, not changes: a row inserted and then edited counts once.
    return static_cast<int>(d->log.size());
}

void ClientDataset::CancelUpdates() {
    Cancel();
    // With changes pending, the rows are read again from the database, which also clears the log.
    if (d->log.empty())
        return;
    Refresh();
}

// ---- apply

int ClientDataset::ApplyUpdates(int /*maxErrors: the first refusal ends the apply*/) {
    requireActive(*d);
    // A pending edit is posted first, so it is applied too.
    Post();
    if (d->log.empty())
        return 0;
    if (d->tableName.isEmpty())
        fail(QStringLiteral("Conjunto de dados sem tabela para gravar"));
    // Rows are written in the order of their first change, all in one transaction.
    const std::vector<int> pending = d->logOrder;
    std::exception_ptr failure;
    {
        // An enclosing TransactionScope is told which rows this apply writes, so that a rollback
        // of the scope can read them again.
        if (TransactionScope* scope = d->connection->activeScope())
            d->involveRows(*scope, this, pending);
        try {
            TransactionLease lease(*d->connection);
            const QString table = sqlIdentifier(d->tableName);
            for (int row : pending) {
                const Private::LogEntry& entry = d->log.at(row);
                QStringList names;
                QVariantList values;
                QString sql;
                if (entry.kind == Private::Change::Inserted) {
                    for (size_t f = 0; f < d->fields.size(); ++f) {
                        // An INSERT names only the stored fields that have a non-null value.
                        if (d->columnOf[f] < 0 || d->rows.isNull(row, d->columnOf[f]))
                            continue;
                        names << sqlIdentifier(d->fields[f]->FieldName());
                        values << d->valueIn(row, static_cast<int>(f));
                    }
                    QStringList marks;
                    for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
                    sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(table, names.join(QStringLiteral(", ")),
                                   marks.join(QStringLiteral(", ")));
                } else if (entry.kind == Private::Change::Modified) {
                    for (size_t f = 0; f < d->fields.size(); ++f) {
                        // An UPDATE sets only fields marked changed whose value differs from the
                        // original. A Blob or Memo field marked changed is always sent, as is any
                        // field whose blob is still pending.
                        if (d->columnOf[f] < 0 || !entry.changed[f])
                            continue;
                        const QVariant value = d->valueIn(row, static_cast<int>(f));
                        const QVariant& original = entry.original[f];
                        const bool same = !d->rows.blobPending(row, d->columnOf[f]) &&
                                          isNull(value) == isNull(original) &&
                                          (isNull(value) || value == original);
                        if (same && d->fields[f]->DataType() != FieldType::Blob &&
                            d->fields[f]->DataType() != FieldType::Memo)
                            continue;
                        names << sqlIdentifier(d->fields[f]->FieldName()) + QStringLiteral(" = ?");
                        values << value;
                    }
                    // A row edited back to its original values issues no statement.
                    if (names.isEmpty())
                        continue;
                    sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                              .arg(table, names.join(QStringLiteral(", ")), d->whereKey());
                    // The original key values are bound for the WHERE, after the SET values.
                    values << d->keyValuesOf(row, true);
                } else {
                    sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, d->whereKey());
                    values << d->keyValuesOf(row, true);
                }
                FbStatement statement(lease.db(), lease.handle());
                statement.prepare(sql);
                statement.bindPositional(values);
                statement.execute();
                // An UPDATE or DELETE that touched no row throws, and the whole apply fails with
                // it; an INSERT is not checked this way.
                if (entry.kind != Private::Change::Inserted && statement.rowsAffected() == 0)
                    fail(QStringLiteral("Registro não encontrado ou alterado por outro usuário"));
            }
            // The transaction is finished only after every row has been written.
            lease.finish();
        } catch (const DatabaseError& error) {
            failure = std::current_exception();
            // A lost connection is replaced by the error that lostWhileApplying builds from it and
            // the pending rows.
            if (error.isConnectionLost())
                failure = std::make_exception_ptr(d->lostWhileApplying(error, pending));
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // On failure every pending row is read again as stored and the log is emptied, so the
    // unapplied changes are gone. The error is thrown only after the view has been rebuilt.
    if (failure) {
        const int current = d->currentRow();
        d->putBackStored(pending);
        const int oldCursor = d->cursor;
        d->sortRows();
        d->rebuildView(current);
        // When the former current row is no longer shown, the cursor keeps its old position, cut
        // into the view.
        if (d->currentRow() != current && !d->view.empty())
            d->cursor = std::clamp(oldCursor, 0, static_cast<int>(d->view.size()) - 1);
        d->noticeData();
        d->noticeScroll();
        std::rethrow_exception(failure);
    }
    // On success the log is emptied; the rows in memory already hold what was written, so nothing
    // is read again.
    d->log.clear();
    d->logOrder.clear();
    // Always returns 0, since a failure throws instead of being counted.
    return 0;
}

// ---- fields

Field& ClientDataset::FieldByName(const QString& name) {
    // Unlike FindField, an unknown name throws here.
    Field* field = FindField(name);
    if (field == nullptr)
        fail(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return *field;
}

Field* ClientDataset::FindField(const QString& name) {
    const int index = d->fieldIndex(name);
    return index < 0 ? nullptr : d->fields[index].get();
}

Field& ClientDataset::Fields(int index) {
    // `at` throws std::out_of_range for an index past the last field.
    return *d->fields.at(static_cast<size_t>(index));
}

int ClientDataset::FieldCount() const {
    return static_cast<int>(d->fields.size());
}

QVariant ClientDataset::fieldValue(int fieldIndex) const {
    if (!d->active)
        return {};
    // During a filter predicate, values come from the row under test.
    if (d->evalRow >= 0)
        return d->valueIn(d->evalRow, fieldIndex);
    if (d->state == DatasetState::Insert || d->state == DatasetState::Edit) {
        const int editRow = d->currentRow();
        // While inserting, every field comes from the buffer. While editing, a field that has not
        // been set comes from the stored current row.
        auto valueOf = [this, editRow](int f) -> QVariant {
            if (d->bufferChanged[f] || d->state == DatasetState::Insert)
                return d->buffer[f];
            return editRow < 0 ? QVariant() : d->valueIn(editRow, f);
        };
        // A lookup field is keyed on the buffered values, so it follows edits before they are
        // posted.
        if (d->columnOf[fieldIndex] < 0)
            return d->lookupValue(fieldIndex, valueOf);
        return valueOf(fieldIndex);
    }
    const int row = d->currentRow();
    return row < 0 ? QVariant() : d->valueIn(row, fieldIndex);
}

void ClientDataset::setFieldValue(int fieldIndex, const QVariant& value) {
    requireActive(*d);
    Field& field = *d->fields[fieldIndex];
    // The checks come before any state change, so a refused value leaves the dataset as it was.
    if (field.ReadOnly())
        throw FieldError(QStringLiteral("O campo '%1' não pode ser alterado"), field.FieldName(),
                         field.DisplayLabel());
    const int column = d->columnOf[fieldIndex];
    if (column >= 0 && !d->rows.accepts(column, value))
        throw FieldError(QStringLiteral("O valor %1 está fora do intervalo do campo '%2'")
                             .arg(value.toString(), QStringLiteral("%1")),
                         field.FieldName(), field.DisplayLabel());
    if (field.DataType() == FieldType::Float && value.isValid() && !value.isNull() &&
        !isStorableNumber(value.toDouble()))
        throw FieldError(largeNumberRefusal(QStringLiteral("%1")), field.FieldName(),
                         field.DisplayLabel());
    // Setting a field while browsing starts an edit, or an insert when the view is empty.
    if (d->state == DatasetState::Browse)
        Edit();
    d->buffer[fieldIndex] = value;
    d->bufferChanged[fieldIndex] = 1;
    // fieldChanged is emitted at once; DisableControls does not defer it.
    emit fieldChanged(&field);
}

// ---- navigation

namespace {
void leaveEditing(ClientDataset& dataset, ClientDataset::Private& d) {
    // Moving away keeps an edit only when some field was set: an untouched edit or insert is
    // cancelled, and any other is posted, which may throw.
    if (d.state != DatasetState::Edit && d.state != DatasetState::Insert)
        return;
    const bool changed = std::any_of(d.bufferChanged.begin(), d.bufferChanged.end(),
                                     [](uint8_t c) { return c != 0; });
    if (changed)
        dataset.Post();
    else
        dataset.Cancel();
}
}  // namespace

int ClientDataset::RecordCount() const {
    // Counts shown rows; while streaming, only the rows read so far.
    return static_cast<int>(d->view.size());
}

int ClientDataset::RecNo() const {
    // RecNo is one-based, so cursor 0 gives 1, and an empty view gives 0.
    return d->view.empty() ? 0 : d->cursor + 1;
}

void ClientDataset::setRecNo(int recNo) {
    // The move is relative: from record 2, setRecNo(5) moves by 3, and MoveBy clamps the result to
    // the view.
    MoveBy(recNo - RecNo());
}

void ClientDataset::First() {
    requireActive(*d);
    leaveEditing(*this, *d);
    d->cursor = d->view.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->view.empty();
    d->noticeScroll();
}

void ClientDataset::Last() {
    requireActive(*d);
    leaveEditing(*this, *d);
    // The last record is only known once every streamed row has been read.
    d->completeFeed();
    d->cursor = static_cast<int>(d->view.size()) - 1;
    d->eof = true;
    d->bof = d->view.empty();
    d->noticeScroll();
}

void ClientDataset::Next() {
    MoveBy(1);
}

void ClientDataset::Prior() {
    MoveBy(-1);
}

void ClientDataset::MoveBy(int distance) {
    requireActive(*d);
    leaveEditing(*this, *d);
    // A move past the rows read so far reads them first, plus a turn's worth: cursor 3, distance
    // 10 and 10 rows read ask for 5003 rows.
    if (d->feed && d->cursor + distance >= static_cast<int>(d->view.size()))
        FetchMore(d->cursor + distance - static_cast<int>(d->view.size()) + kFeedTurnRows);
    const int count = static_cast<int>(d->view.size());
    if (count == 0) {
        d->eof = d->bof = true;
        return;
    }
    // The cursor is clamped to the view. eof is set only by a forward move that would pass the
    // end, and bof only by a backward move before the start: cursor 8 of 10 moved by 5 lands on 9
    // with eof set and bof cleared.
    const int target = d->cursor + distance;
    const int placed = std::clamp(target, 0, count - 1);
    const bool moved = placed != d->cursor;
    d->cursor = placed;
    d->eof = distance > 0 && target >= count;
    d->bof = distance < 0 && target < 0;
    if (distance > 0 && moved)
        d->bof = false;
    if (distance < 0 && moved)
        d->eof = false;
    // A scroll notice goes out only when the cursor really moved.
    if (moved)
        d->noticeScroll();
}

bool ClientDataset::Eof() const {
    // An empty view is at both ends.
    return d->eof || d->view.empty();
}

bool ClientDataset::Bof() const {
    return d->bof || d->view.empty();
}

bool ClientDataset::IsEmpty() const {
    // A record being inserted into an empty dataset makes it non-empty.
    return d->view.empty() && d->state != DatasetState::Insert;
}

QVariant ClientDataset::valueAt(int row, int fieldIndex) const {
    // `row` is a view position; while the current row is being edited, it shows its buffered
    // values.
    if (row == d->cursor && d->state == DatasetState::Edit)
        return fieldValue(fieldIndex);
    if (row < 0 || row >= static_cast<int>(d->view.size()))
        return {};
    return d->valueIn(d->view[row], fieldIndex);
}

QString ClientDataset::displayTextAt(int row, int fieldIndex) const {
    const FieldDef& def = d->fields.at(static_cast<size_t>(fieldIndex))->Definition();
    // Memo and Blob cells are shown by displayTextOf from a placeholder value after a null check
    // only, so showing them reads no blob.
    if (def.type == FieldType::Memo || def.type == FieldType::Blob) {
        const int column = d->columnOf[fieldIndex];
        const bool null = row < 0 || row >= static_cast<int>(d->view.size()) ||
                          d->rows.isNull(d->view[row], column);
        return null ? QString() : Field::displayTextOf(def, QVariant(true));
    }
    return Field::displayTextOf(def, valueAt(row, fieldIndex));
}

// ---- search

namespace {
bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
}  // namespace

bool ClientDataset::FieldContainsText(int fieldIndex, const QString& text) const {
    // Reads the row under test inside a filter predicate, and otherwise the current row, but only
    // while browsing.
    const int row =
        d->evalRow >= 0 ? d->evalRow : (d->state == DatasetState::Browse ? d->currentRow() : -1);
    const int column = row < 0 ? -1 : d->columnOf.at(static_cast<size_t>(fieldIndex));
    // Non-string fields, lookup fields and edits in progress go through the field value instead.
    if (column < 0 || d->fields[fieldIndex]->DataType() != FieldType::String)
        return fieldValue(fieldIndex).toString().contains(text, Qt::CaseInsensitive);
    if (d->rows.isNull(row, column))
        return text.isEmpty();
    // The searched text's Latin-1 form is cached, since a filter calls this for every row with the
    // same text.
    if (text != d->searchedText) {
        d->searchedText = text;
        d->searchedAscii = text.toLatin1();
        d->searchedIsAscii = isAscii(d->searchedAscii) && d->searchedAscii.size() == text.size();
    }
    // An ASCII text is found in the UTF-8 bytes themselves: no byte of a
    // longer character is below 0x80 nor folds to an ASCII letter.
    const QByteArrayView stored = d->rows.utf8View(row, column);
    if (d->searchedIsAscii)
        return QLatin1StringView(stored.data(), stored.size())
            .contains(QLatin1StringView(d->searchedAscii), Qt::CaseInsensitive);
    return QString::fromUtf8(stored).contains(text, Qt::CaseInsensitive);
}

// ---- locate

bool ClientDataset::Locate(const QString& fields, const QVariantList& values,
                           LocateOptions options) {
    requireActive(*d);
    // Locating first posts or cancels an edit, then searches only the rows in the view.
    leaveEditing(*this, *d);
    const std::vector<int> keys = d->fieldIndexes(fields);
    std::vector<int> found = d->matchingRows(keys, values, options, true);
    // Rows still to come are read when the row is not among those read, or
    // when a row read may have gone before it.
    if (d->feed && (found.empty() || !d->feed->inOrder)) {
        d->completeFeed();
        found = d->matchingRows(keys, values, options, true);
    }
    if (found.empty())
        return false;
    d->placeCursorOnRow(found.front());
    d->noticeScroll();
    return true;
}

bool ClientDataset::Locate(const QString& field, const QVariant& value, LocateOptions options) {
    return Locate(field, QVariantList{value}, options);
}

void ClientDataset::LocateOrNear(const QString& field, const QVariant& value, int recNo) {
    // When the value is not found, the cursor goes to recNo, at least the first record; MoveBy
    // keeps it within the view.
    if (IsEmpty() || Locate(field, value))
        return;
    setRecNo(std::max(recNo, 1));
}

int ClientDataset::visibleRowOf(const QString& field, const QVariant& value) {
    // Returns a zero-based view position, or -1 for a closed dataset, a null value or no visible
    // match.
    if (!d->active || value.isNull())
        return -1;
    const std::vector<int> keys = d->fieldIndexes(field);
    std::vector<int> found = d->matchingRows(keys, {value}, {}, true);
    if (d->feed && (found.empty() || !d->feed->inOrder)) {
        d->completeFeed();
        found = d->matchingRows(keys, {value}, {}, true);
    }
    if (found.empty())
        return -1;
    return d->viewPositionOf(found.front());
}

QVariant ClientDataset::Lookup(const QString& keyFields, const QVariantList& keyValues,
                               const QString& resultField) const {
    if (!d->active)
        return {};
    const std::vector<int> keys = d->fieldIndexes(keyFields);
    // Lookup searches every live row, ignoring the filter and the master, and reads the rest of a
    // stream only when nothing matched.
    std::vector<int> found = d->matchingRows(keys, keyValues, {}, false);
    if (found.empty() && d->feed) {
        d->completeFeed();
        found = d->matchingRows(keys, keyValues, {}, false);
    }
    if (found.empty())
        return {};
    const int result = d->fieldIndex(resultField);
    if (result < 0)
        fail(QStringLiteral("Campo '%1' não encontrado").arg(resultField));
    return d->valueIn(found.front(), result);
}

// ---- filters

void ClientDataset::setFilter(const QString& filterText) {
    // The filter is parsed only while the dataset is open; a closed dataset keeps just the text.
    if (d->active && !filterText.trimmed().isEmpty()) {
        d->filterExpression = FilterExpression::parse(
            filterText, [this](const QString& name) { return d->fieldIndex(name); },
            [this](int index) { return d->fields[index]->DataType(); });
    } else {
        d->filterExpression.reset();
    }
    d->filterText = filterText;
    // The view changes only when the filter is in force.
    if (d->active && d->filtered) {
        leaveEditing(*this, *d);
        d->rebuildView(-1);
        d->noticeData();
        d->noticeScroll();
    }
}

QString ClientDataset::Filter() const {
    return d->filterText;
}

void ClientDataset::setFilterPredicate(std::function<bool(const ClientDataset&)> predicate) {
    // The predicate runs once per row with evalRow set; see passesFilter.
    d->predicate = std::move(predicate);
    if (d->active && d->filtered) {
        leaveEditing(*this, *d);
        d->rebuildView(-1);
        d->noticeData();
        d->noticeScroll();
    }
}

void ClientDataset::setFiltered(bool filtered) {
    if (d->filtered == filtered)
        return;
    d->filtered = filtered;
    if (d->active) {
        leaveEditing(*this, *d);
        d->rebuildView(-1);
        d->noticeData();
        d->noticeScroll();
    }
}

bool ClientDataset::Filtered() const {
    return d->filtered;
}

QString ClientDataset::quoted(const QString& text) {
    return sqlQuoted(text);
}

QString ClientDataset::equalsFilter(const QString& column, const QString& value) {
    // Builds "column = <value quoted by sqlQuoted>" for use as a filter text.
    return column + QStringLiteral(" = ") + quoted(value);
}

// ---- order

namespace {
void reorder(ClientDataset& dataset, ClientDataset::Private& d) {
    // A closed dataset just keeps the new setting.
    if (!d.active)
        return;
    leaveEditing(dataset, d);
    const int current = d.currentRow();
    // The order already kept needs no sort: choosing it again is only a view rebuild.
    d.switchOrder();
    d.rebuildView(current);
    d.noticeData();
    d.noticeScroll();
}
}  // namespace

void ClientDataset::setIndexFieldNames(const QString& fields) {
    // Field names and an index name exclude each other, so setting one clears the other.
    d->indexFieldNames = fields;
    d->indexName.clear();
    reorder(*this, *d);
}

QString ClientDataset::IndexFieldNames() const {
    return d->indexFieldNames;
}

const std::vector<IndexDef>& ClientDataset::IndexDefs() const {
    return d->indexDefs;
}

void ClientDataset::AddIndex(const QString& name, const QString& fields, IndexOptions options) {
    // Index names must be unique, ignoring case; adding an index does not change the active order.
    for (const IndexDef& def : d->indexDefs)
        if (def.name.compare(name, Qt::CaseInsensitive) == 0)
            fail(QStringLiteral("Já existe um índice chamado %1").arg(name));
    d->indexDefs.push_back(IndexDef{name, fields, options});
}

void ClientDataset::setIndexName(const QString& name) {
    if (!name.isEmpty()) {
        // An empty name clears the index; an unknown name throws before anything changes.
        const bool known = std::any_of(
            d->indexDefs.begin(), d->indexDefs.end(),
            [&](const IndexDef& def) { return def.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (!known)
            fail(QStringLiteral("Índice '%1' não encontrado").arg(name));
    }
    d->indexName = name;
    d->indexFieldNames.clear();
    reorder(*this, *d);
}

QString ClientDataset::IndexName() const {
    return d->indexName;
}

void ClientDataset::prepareOrder(const QString& fields, IndexOptions options) {
    // A signature that is already prepared is not prepared twice.
    const QString signature = Private::signatureOf(fields, options);
    if (d->prepared(signature))
        return;
    d->preparedSignatures.push_back(signature);
    // The signature is kept either way. While the dataset is open, the order is also sorted now
    // for a later switch, unless it is the active order or has volatile keys.
    if (d->active && signature != d->order.signature) {
        Private::SparedOrder spared;
        d->sortInto(spared.order, spared.rows, signature);
        if (!spared.order.volatileKeys)
            d->sparedOrders.push_back(std::move(spared));
    }
}

void ClientDataset::keepFilteredView(const QString& filterText) {
    // Filter texts are compared after trimming, so " A = 1 " and "A = 1" share one kept view.
    const QString text = filterText.trimmed();
    for (const Private::KeptView& kept : d->keptViews)
        if (kept.filterText == text)
            return;
    d->keptViews.push_back(Private::KeptView{text, nullptr, {}});
    // The view's rows are built at once while the dataset is open.
    if (d->active)
        d->buildKeptView(d->keptViews.back());
}

// ---- master-detail

void ClientDataset::setMasterSource(DataSource* master, const QString& masterFields,
                                    const QString& detailFields) {
    // The old links go first, so a second call leaves only the new master's links.
    for (auto& link : d->masterLinks) disconnect(link);
    d->masterLinks.clear();
    d->master = master;
    d->masterFields = splitFieldList(masterFields);
    d->detailFields = splitFieldList(detailFields);
    d->masterValues.clear();
    if (master == nullptr)
        return;
    // follow reads the master's current values and rebuilds the view only when they changed, so
    // master notices that leave the key alone cost nothing; a closed detail only stores the
    // values.
    auto follow = [this]() {
        QVariantList values;
        ClientDataset* masterSet = d->master ? d->master->DataSet() : nullptr;
        for (const QString& name : d->masterFields) {
            Field* field = masterSet && masterSet->Active() ? masterSet->FindField(name) : nullptr;
            values << (field ? field->Value() : QVariant());
        }
        if (values == d->masterValues)
            return;
        d->masterValues = values;
        if (!d->active)
            return;
        leaveEditing(*this, *d);
        d->rebuildView(-1);
        d->noticeData();
        d->noticeScroll();
    };
    d->masterLinks.push_back(connect(master, &DataSource::scrolled, this, follow));
    d->masterLinks.push_back(connect(master, &DataSource::dataChanged, this, follow));
    d->masterLinks.push_back(connect(master, &DataSource::stateChanged, this, follow));
    d->masterLinks.push_back(connect(master, &DataSource::fieldChanged, this, follow));
    // Called once right away so the detail shows the master's current rows at once.
    follow();
}

// ---- controls

void ClientDataset::DisableControls() {
    // Calls nest: two DisableControls calls need two EnableControls calls.
    ++d->disableCount;
}

void ClientDataset::EnableControls() {
    // An extra EnableControls at zero does nothing.
    if (d->disableCount == 0 || --d->disableCount > 0)
        return;
    // Each deferred notice goes out once, state first, then data, then scroll, and the flags are
    // cleared.
    if (d->pendingState)
        emit stateChanged();
    if (d->pendingData)
        emit dataChanged();
    if (d->pendingScroll)
        emit scrolled();
    d->pendingState = d->pendingData = d->pendingScroll = false;
}

bool ClientDataset::ControlsDisabled() const {
    return d->disableCount > 0;
}

// A rollback of the scope reads again only the rows this apply wrote, when
// they are known by a single key.
void ClientDataset::Private::involveRows(TransactionScope& scope, ClientDataset* self,
                                         const std::vector<int>& pendingRows) {
    // Without a single key field the whole dataset is involved. Otherwise each row is involved by
    // one key value: the current key for an inserted row, the original key for a modified or
    // deleted one.
    if (keyFieldIndexes.size() != 1) {
        scope.involve(self);
        return;
    }
    for (int row : pendingRows) {
        const bool inserted = log.at(row).kind == Change::Inserted;
        scope.involve(self, keyValuesOf(row, !inserted).value(0));
    }
}
