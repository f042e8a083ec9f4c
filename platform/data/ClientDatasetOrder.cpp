// The kept order of a client dataset. Every live row has its place in the
// active index's order, by sort keys computed once per row and kept: an edit,
// an insertion, a deletion or a refreshed row moves that one row by binary
// search, and a filter walks the kept order without sorting. Rows of equal
// keys keep their natural order (the order they were read or inserted in),
// which a rank with gaps gives in constant time.
#include <algorithm>
#include <cstring>

#include "platform/data/ClientDatasetPrivate.h"

namespace {

// Room for this many insertions at one place before the ranks are renumbered.
constexpr int kRankShift = 20;
constexpr qint64 kRankGap = qint64{1} << kRankShift;

bool comparedAsText(FieldType type) {
    return type == FieldType::String || type == FieldType::Memo || type == FieldType::Blob;
}

// Upper case without accents: the primary order of texts ("É" sorts with "E").
QString folded(const QString& text) {
    const QString decomposed = text.toUpper().normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            result += c;
    return result;
}

// Upper-case ASCII folds to itself: its stored bytes are its key.
bool foldsToItself(QByteArrayView utf8) {
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || (byte >= 'a' && byte <= 'z'))
            return false;
    }
    return true;
}

int compareBytes(const char* a, qsizetype aLength, const char* b, qsizetype bLength) {
    const int c = std::memcmp(a, b, static_cast<size_t>(std::min(aLength, bLength)));
    if (c != 0)
        return c < 0 ? -1 : 1;
    return aLength < bLength ? -1 : (aLength > bLength ? 1 : 0);
}

template <typename T>
int threeWay(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

// ---- natural order

// While the natural order is the order of the rows themselves (as read, rows
// appended at its end) a row's rank is its number and none is kept; the first
// row inserted in the middle gives every row a kept rank.
qint64 ClientDataset::Private::rankOf(int row) const {
    return rank.empty() ? static_cast<qint64>(row) * kRankGap : rank[row];
}

void ClientDataset::Private::keepRanks() {
    rank.assign(static_cast<size_t>(rows.rowCount()), 0);
    for (size_t i = 0; i < natural.size(); ++i)
        rank[natural[i]] = static_cast<qint64>(i) * kRankGap;
}

void ClientDataset::Private::rankAll() {
    for (size_t i = 0; i < natural.size(); ++i)
        if (natural[i] != static_cast<int>(i)) {
            keepRanks();
            return;
        }
    rank.clear();
}

void ClientDataset::Private::rankNewRow(int row, int before) {
    if (before < 0) {
        natural.push_back(row);
        if (rank.empty() && row == static_cast<int>(natural.size()) - 1)
            return;  // still the rows' own order
        rank.resize(static_cast<size_t>(rows.rowCount()), 0);
        rank[row] = natural.size() > 1 ? rankOf(natural[natural.size() - 2]) + kRankGap : 0;
        return;
    }
    if (rank.empty())
        keepRanks();
    rank.resize(static_cast<size_t>(rows.rowCount()), 0);
    const auto at = natural.insert(std::find(natural.begin(), natural.end(), before), row);
    const qint64 next = rank[before];
    const qint64 previous = at == natural.begin() ? next - 2 * kRankGap : rank[*(at - 1)];
    if (next - previous < 2)
        keepRanks();  // no room left between them: every rank again
    else
        rank[row] = previous + (next - previous) / 2;
}

// ---- keys

QString ClientDataset::Private::activeIndexSignature() {
    IndexDef scratch;
    const IndexDef* index = activeIndex(scratch);
    return index == nullptr ? QString() : signatureOf(index->fields, index->options);
}

QString ClientDataset::Private::signatureOf(const QString& fields, IndexOptions options) {
    return fields + QLatin1Char('|') + QString::number(options.toInt());
}

bool ClientDataset::Private::onLookupField(const QString& signature) {
    if (signature.isEmpty())
        return false;
    for (int field : fieldIndexes(signature.left(signature.lastIndexOf(QLatin1Char('|')))))
        if (columnOf[field] < 0)
            return true;
    return false;
}

bool ClientDataset::Private::prepared(const QString& signature) const {
    return std::find(preparedSignatures.begin(), preparedSignatures.end(), signature) !=
           preparedSignatures.end();
}

// The live rows in `sorted`, by the index of `signature` (natural order
// without one), with their keys in `into`.
void ClientDataset::Private::sortInto(KeptOrder& into, std::vector<int>& sorted,
                                      const QString& signature) {
    into = KeptOrder{};
    into.signature = signature;
    sorted.clear();
    sorted.reserve(withRoom(natural.size()));
    for (int row : natural)
        if (!removed[row])
            sorted.push_back(row);
    if (signature.isEmpty())
        return;  // the natural order: ranks already increase along it
    const qsizetype bar = signature.lastIndexOf(QLatin1Char('|'));
    const IndexOptions options(signature.mid(bar + 1).toInt());
    into.fields = fieldIndexes(signature.left(bar));
    into.descending = options.testFlag(IndexOption::Descending);
    into.caseInsensitive = options.testFlag(IndexOption::CaseInsensitive);
    into.text.resize(into.fields.size());
    for (size_t k = 0; k < into.fields.size(); ++k) {
        const int field = into.fields[k];
        if (columnOf[field] < 0)
            into.volatileKeys = true;
        if (columnOf[field] < 0 || comparedAsText(fields[field]->DataType()))
            into.text[k].resize(static_cast<size_t>(rows.rowCount()));
    }
    for (int row : sorted) keepKey(into, row);
    const auto less = [this, &into](int a, int b) { return compareRows(into, a, b) < 0; };
    // Rows read in the order of the index (a list ordered by the server) need no sort.
    if (!std::is_sorted(sorted.begin(), sorted.end(), less))
        std::sort(sorted.begin(), sorted.end(), less);
}

void ClientDataset::Private::sortActive() {
    sortInto(order, ordered, activeIndexSignature());
    buildKeptViews();
}

void ClientDataset::Private::sortRows() {
    sortActive();
    sparedOrders.clear();
    for (const QString& signature : preparedSignatures) {
        if (signature == order.signature)
            continue;
        SparedOrder spared;
        sortInto(spared.order, spared.rows, signature);
        if (!spared.order.volatileKeys)
            sparedOrders.push_back(std::move(spared));
    }
}

void ClientDataset::Private::switchOrder() {
    const QString signature = activeIndexSignature();
    if (signature == order.signature)
        return;
    SparedOrder left{std::move(order), std::move(ordered)};
    order = KeptOrder{};
    ordered.clear();
    const auto found = std::find_if(
        sparedOrders.begin(), sparedOrders.end(),
        [&](const SparedOrder& spared) { return spared.order.signature == signature; });
    if (found != sparedOrders.end()) {
        order = std::move(found->order);
        ordered = std::move(found->rows);
        sparedOrders.erase(found);
        buildKeptViews();
    } else {
        sortActive();
    }
    if (prepared(left.order.signature) && !left.order.volatileKeys)
        sparedOrders.push_back(std::move(left));
}

void ClientDataset::Private::keepKey(KeptOrder& by, int row) {
    for (size_t k = 0; k < by.fields.size(); ++k) {
        std::vector<TextKey>& keys = by.text[k];
        if (keys.empty())
            continue;  // numbers are compared as stored
        if (keys.size() <= static_cast<size_t>(row))
            keys.resize(static_cast<size_t>(rows.rowCount()));
        keys[row] = textKeyOf(by, by.fields[k], row);
    }
}

ClientDataset::Private::TextKey ClientDataset::Private::textKeyOf(KeptOrder& by, int field,
                                                                  int row) {
    const int column = columnOf[field];
    QString text;
    if (column >= 0 && fields[field]->DataType() == FieldType::String) {
        if (rows.isNull(row, column))
            return {0, kNullKey};
        const QByteArrayView stored = rows.utf8View(row, column);
        if (foldsToItself(stored))
            return {0, kStoredText};
        text = QString::fromUtf8(stored);
    } else {
        const QVariant value = valueIn(row, field);
        if (!value.isValid() || value.isNull())
            return {0, kNullKey};
        text = value.toString();
    }
    const QByteArray bytes = folded(text).toUtf8();
    const TextKey key{static_cast<uint32_t>(by.keyBytes.size()),
                      static_cast<int32_t>(bytes.size())};
    by.keyBytes.append(bytes.constData(), static_cast<size_t>(bytes.size()));
    return key;
}

int ClientDataset::Private::compareNumbers(int field, int a, int b) {
    const int column = columnOf[field];
    const bool aNull = rows.isNull(a, column);
    const bool bNull = rows.isNull(b, column);
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    return fields[field]->DataType() == FieldType::Float
               ? threeWay(rows.floatValue(a, column), rows.floatValue(b, column))
               : threeWay(rows.intValue(a, column), rows.intValue(b, column));
}

QByteArrayView ClientDataset::Private::keyBytesOf(const KeptOrder& by, TextKey key, int row,
                                                  int column) {
    if (key.length == kStoredText)
        return rows.utf8View(row, column);
    return QByteArrayView(by.keyBytes.data() + key.offset, key.length);
}

int ClientDataset::Private::compareTexts(const KeptOrder& by, size_t k, int a, int b) {
    const TextKey x = by.text[k][a];
    const TextKey y = by.text[k][b];
    if (x.length == kNullKey || y.length == kNullKey)
        return x.length == y.length ? 0 : (x.length == kNullKey ? -1 : 1);
    const int field = by.fields[k];
    const int column = columnOf[field];
    const QByteArrayView xBytes = keyBytesOf(by, x, a, column);
    const QByteArrayView yBytes = keyBytesOf(by, y, b, column);
    const int c = compareBytes(xBytes.data(), xBytes.size(), yBytes.data(), yBytes.size());
    if (c != 0 || (x.length == kStoredText && y.length == kStoredText))
        return c;
    // Equal once folded: case and accents decide, as typed.
    const QString xText = valueIn(a, field).toString();
    const QString yText = valueIn(b, field).toString();
    return threeWay(
        by.caseInsensitive ? xText.toUpper().compare(yText.toUpper()) : xText.compare(yText), 0);
}

int ClientDataset::Private::compareRows(const KeptOrder& by, int a, int b) {
    for (size_t k = 0; k < by.fields.size(); ++k) {
        const int c =
            by.text[k].empty() ? compareNumbers(by.fields[k], a, b) : compareTexts(by, k, a, b);
        if (c != 0)
            return by.descending ? -c : c;
    }
    return threeWay(rankOf(a), rankOf(b));
}

// ---- kept views

void ClientDataset::Private::buildKeptViews() {
    for (KeptView& kept : keptViews) buildKeptView(kept);
}

void ClientDataset::Private::buildKeptView(KeptView& kept) {
    kept.rows.clear();
    if (!kept.expression)
        kept.expression = FilterExpression::parse(
            kept.filterText, [this](const QString& name) { return fieldIndex(name); },
            [this](int index) { return fields[index]->DataType(); });
    for (int row : ordered)
        if (keptViewMatches(kept, row))
            kept.rows.push_back(row);
}

bool ClientDataset::Private::keptViewMatches(KeptView& kept, int row) {
    return !removed[row] &&
           kept.expression->matches([this, row](int f) { return valueIn(row, f); });
}

// The kept view of the filter switched on, when it is one and nothing else
// (a predicate, a master) narrows the rows.
ClientDataset::Private::KeptView* ClientDataset::Private::keptViewOfFilter() {
    if (!filtering() || predicate || !filterExpression || master)
        return nullptr;
    const QString text = filterText.trimmed();
    for (KeptView& kept : keptViews)
        if (kept.expression && kept.filterText == text)
            return &kept;
    return nullptr;
}

// ---- places

int ClientDataset::Private::findIn(const KeptOrder& by, const std::vector<int>& sequence, int row) {
    if (row < 0)
        return -1;
    const auto at =
        std::lower_bound(sequence.begin(), sequence.end(), row,
                         [this, &by](int a, int b) { return compareRows(by, a, b) < 0; });
    return at != sequence.end() && *at == row ? static_cast<int>(at - sequence.begin()) : -1;
}

int ClientDataset::Private::placeFor(const KeptOrder& by, const std::vector<int>& sequence,
                                     int row) {
    const auto at =
        std::lower_bound(sequence.begin(), sequence.end(), row,
                         [this, &by](int a, int b) { return compareRows(by, a, b) < 0; });
    return static_cast<int>(at - sequence.begin());
}

ClientDataset::Private::Place ClientDataset::Private::placeOf(int row, int viewPosition) {
    Place place{findIn(ordered, row), viewPosition, {}, {}};
    for (const SparedOrder& spared : sparedOrders)
        place.spared.push_back(findIn(spared.order, spared.rows, row));
    for (const KeptView& kept : keptViews) place.kept.push_back(findIn(kept.rows, row));
    return place;
}

void ClientDataset::Private::takeOut(int row, int viewPosition) {
    const Place was = placeOf(row, viewPosition);
    if (was.ordered >= 0)
        ordered.erase(ordered.begin() + was.ordered);
    if (viewPosition >= 0)
        view.erase(view.begin() + viewPosition);
    for (size_t i = 0; i < sparedOrders.size(); ++i)
        if (was.spared[i] >= 0)
            sparedOrders[i].rows.erase(sparedOrders[i].rows.begin() + was.spared[i]);
    for (size_t i = 0; i < keptViews.size(); ++i)
        if (was.kept[i] >= 0)
            keptViews[i].rows.erase(keptViews[i].rows.begin() + was.kept[i]);
}

// An edited row usually stays where it was or moves a little: it is rotated
// into place, moving only the rows between its old and its new place.
int ClientDataset::Private::relocate(const KeptOrder& by, std::vector<int>& sequence, int from) {
    const int row = sequence[from];
    const auto begin = sequence.begin();
    const auto less = [this, &by](int a, int b) { return compareRows(by, a, b) < 0; };
    if (from > 0 && less(row, sequence[from - 1])) {
        const int to = static_cast<int>(std::lower_bound(begin, begin + from, row, less) - begin);
        std::rotate(begin + to, begin + from, begin + from + 1);
        return to;
    }
    if (from + 1 < static_cast<int>(sequence.size()) && less(sequence[from + 1], row)) {
        const int to = static_cast<int>(
                           std::lower_bound(begin + from + 1, sequence.end(), row, less) - begin) -
                       1;
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
        return to;
    }
    return from;
}

namespace {

// A row of a sorted sequence moved, dropped or added after its values changed.
template <typename Relocate, typename PlaceFor>
void follow(std::vector<int>& sequence, int was, bool belongs, int row, Relocate&& relocateIt,
            PlaceFor&& placeFor) {
    if (was >= 0 && belongs)
        relocateIt(sequence, was);
    else if (was >= 0)
        sequence.erase(sequence.begin() + was);
    else if (belongs)
        sequence.insert(sequence.begin() + placeFor(sequence, row), row);
}

}  // namespace

void ClientDataset::Private::replace(int row, Place was) {
    const bool live = !removed[row];
    if (live)
        keepKey(order, row);
    const auto byActive = [this](std::vector<int>& sequence, int from) {
        relocate(order, sequence, from);
    };
    const auto placeActive = [this](const std::vector<int>& sequence, int at) {
        return placeFor(order, sequence, at);
    };
    follow(ordered, was.ordered, live, row, byActive, placeActive);
    follow(view, was.view, live && rowVisible(row), row, byActive, placeActive);
    for (size_t i = 0; i < sparedOrders.size(); ++i) {
        KeptOrder& by = sparedOrders[i].order;
        if (live)
            keepKey(by, row);
        follow(
            sparedOrders[i].rows, i < was.spared.size() ? was.spared[i] : -1, live, row,
            [&](std::vector<int>& sequence, int from) { relocate(by, sequence, from); },
            [&](const std::vector<int>& sequence, int at) { return placeFor(by, sequence, at); });
    }
    for (size_t i = 0; i < keptViews.size(); ++i)
        follow(keptViews[i].rows, i < was.kept.size() ? was.kept[i] : -1,
               live && keptViewMatches(keptViews[i], row), row, byActive, placeActive);
}

int ClientDataset::Private::viewPositionOf(int row) {
    return row < 0 || removed[row] ? -1 : findIn(view, row);
}

void ClientDataset::Private::placeCursorAfterChange(int keepRow, int oldCursor, bool stayed) {
    const int place = viewPositionOf(keepRow);
    if (place >= 0) {
        if (stayed && place == oldCursor)
            return;  // the edited row kept its place: so do the cursor and its ends
        cursor = place;
        bof = eof = false;
    } else if (view.empty()) {
        cursor = -1;
        bof = eof = true;
    } else {
        cursor = std::clamp(oldCursor, 0, static_cast<int>(view.size()) - 1);
        bof = true;
        eof = false;
    }
}
