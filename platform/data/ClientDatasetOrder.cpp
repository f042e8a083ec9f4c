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
    return index == nullptr
               ? QString()
               : index->fields + QLatin1Char('|') + QString::number(index->options.toInt());
}

void ClientDataset::Private::sortRows() {
    order = KeptOrder{};
    order.signature = activeIndexSignature();
    ordered.clear();
    ordered.reserve(withRoom(natural.size()));
    for (int row : natural)
        if (!removed[row])
            ordered.push_back(row);
    IndexDef scratch;
    const IndexDef* index = activeIndex(scratch);
    if (index == nullptr)
        return;  // the natural order: ranks already increase along it
    order.fields = fieldIndexes(index->fields);
    order.descending = index->options.testFlag(IndexOption::Descending);
    order.caseInsensitive = index->options.testFlag(IndexOption::CaseInsensitive);
    order.text.resize(order.fields.size());
    for (size_t k = 0; k < order.fields.size(); ++k) {
        const int field = order.fields[k];
        if (columnOf[field] < 0)
            order.volatileKeys = true;
        if (columnOf[field] < 0 || comparedAsText(fields[field]->DataType()))
            order.text[k].resize(static_cast<size_t>(rows.rowCount()));
    }
    for (int row : ordered) keepKey(row);
    std::sort(ordered.begin(), ordered.end(), [this](int a, int b) { return precedes(a, b); });
}

void ClientDataset::Private::keepKey(int row) {
    for (size_t k = 0; k < order.fields.size(); ++k) {
        std::vector<TextKey>& keys = order.text[k];
        if (keys.empty())
            continue;  // numbers are compared as stored
        if (keys.size() <= static_cast<size_t>(row))
            keys.resize(static_cast<size_t>(rows.rowCount()));
        keys[row] = textKeyOf(order.fields[k], row);
    }
}

ClientDataset::Private::TextKey ClientDataset::Private::textKeyOf(int field, int row) {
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
    const TextKey key{static_cast<uint32_t>(order.keyBytes.size()),
                      static_cast<int32_t>(bytes.size())};
    order.keyBytes.append(bytes.constData(), static_cast<size_t>(bytes.size()));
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

QByteArrayView ClientDataset::Private::keyBytesOf(TextKey key, int row, int column) {
    if (key.length == kStoredText)
        return rows.utf8View(row, column);
    return QByteArrayView(order.keyBytes.data() + key.offset, key.length);
}

int ClientDataset::Private::compareTexts(size_t k, int a, int b) {
    const TextKey x = order.text[k][a];
    const TextKey y = order.text[k][b];
    if (x.length == kNullKey || y.length == kNullKey)
        return x.length == y.length ? 0 : (x.length == kNullKey ? -1 : 1);
    const int field = order.fields[k];
    const int column = columnOf[field];
    const QByteArrayView xBytes = keyBytesOf(x, a, column);
    const QByteArrayView yBytes = keyBytesOf(y, b, column);
    const int c = compareBytes(xBytes.data(), xBytes.size(), yBytes.data(), yBytes.size());
    if (c != 0 || (x.length == kStoredText && y.length == kStoredText))
        return c;
    // Equal once folded: case and accents decide, as typed.
    const QString xText = valueIn(a, field).toString();
    const QString yText = valueIn(b, field).toString();
    return threeWay(
        order.caseInsensitive ? xText.toUpper().compare(yText.toUpper()) : xText.compare(yText), 0);
}

int ClientDataset::Private::compareRows(int a, int b) {
    for (size_t k = 0; k < order.fields.size(); ++k) {
        const int c =
            order.text[k].empty() ? compareNumbers(order.fields[k], a, b) : compareTexts(k, a, b);
        if (c != 0)
            return order.descending ? -c : c;
    }
    return threeWay(rankOf(a), rankOf(b));
}

// ---- places

int ClientDataset::Private::findIn(const std::vector<int>& sequence, int row) {
    if (row < 0)
        return -1;
    const auto at = std::lower_bound(sequence.begin(), sequence.end(), row,
                                     [this](int a, int b) { return precedes(a, b); });
    return at != sequence.end() && *at == row ? static_cast<int>(at - sequence.begin()) : -1;
}

int ClientDataset::Private::placeFor(const std::vector<int>& sequence, int row) {
    const auto at = std::lower_bound(sequence.begin(), sequence.end(), row,
                                     [this](int a, int b) { return precedes(a, b); });
    return static_cast<int>(at - sequence.begin());
}

void ClientDataset::Private::takeOut(int row, int viewPosition) {
    const int place = findIn(ordered, row);
    if (place >= 0)
        ordered.erase(ordered.begin() + place);
    if (viewPosition >= 0)
        view.erase(view.begin() + viewPosition);
    positionsValid = false;
}

// An edited row usually stays where it was or moves a little: it is rotated
// into place, moving only the rows between its old and its new place.
int ClientDataset::Private::relocate(std::vector<int>& sequence, int from) {
    const int row = sequence[from];
    const auto begin = sequence.begin();
    const auto less = [this](int a, int b) { return precedes(a, b); };
    if (from > 0 && precedes(row, sequence[from - 1])) {
        const int to = static_cast<int>(std::lower_bound(begin, begin + from, row, less) - begin);
        std::rotate(begin + to, begin + from, begin + from + 1);
        return to;
    }
    if (from + 1 < static_cast<int>(sequence.size()) && precedes(sequence[from + 1], row)) {
        const int to = static_cast<int>(
                           std::lower_bound(begin + from + 1, sequence.end(), row, less) - begin) -
                       1;
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
        return to;
    }
    return from;
}

void ClientDataset::Private::replace(int row, Place was) {
    positionsValid = false;
    if (removed[row]) {
        if (was.ordered >= 0)
            ordered.erase(ordered.begin() + was.ordered);
        if (was.view >= 0)
            view.erase(view.begin() + was.view);
        return;
    }
    keepKey(row);
    if (was.ordered >= 0)
        relocate(ordered, was.ordered);
    else
        ordered.insert(ordered.begin() + placeFor(ordered, row), row);
    const bool visible = rowVisible(row);
    if (was.view >= 0 && visible)
        relocate(view, was.view);
    else if (was.view >= 0)
        view.erase(view.begin() + was.view);
    else if (visible)
        view.insert(view.begin() + placeFor(view, row), row);
}

void ClientDataset::Private::placeCursorAfterChange(int keepRow, int oldCursor, bool stayed) {
    positionsValid = false;
    const int place = findIn(view, keepRow);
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
