/*
 * Holds a result set in memory as fixed-size records packed into one byte buffer, with text bytes
 * in a second buffer and blob contents in a map keyed by row and column. The constructor gives
 * each column a slot kind and an offset, and appendRow adds a record whose columns all read as
 * null. Setters write the slot and clear the column's null bit, converting through setValue when
 * the slot does not match the value. Getters check the null bit first and return zero or an empty
 * value for a null column. A blob column's slot holds either a nonzero id whose content is not
 * loaded yet, or zero with its content kept in the map.
 */
#include "platform/data/RowSet.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <limits>

#include "platform/data/DatabaseError.h"

namespace {

constexpr qint64 kMsPerDay = 86400000LL;

QDateTime dateTimeOf(qint64 stamp) {
    // Floor division, so stamps before day zero still give a time between midnight and midnight:
    // stamp -1 gives day (-1 - 86400000 + 1) / 86400000 = -1 and a time of 86399999 ms.
    const qint64 day = stamp >= 0 ? stamp / kMsPerDay : (stamp - kMsPerDay + 1) / kMsPerDay;
    return QDateTime(QDate::fromJulianDay(day),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(stamp - day * kMsPerDay)));
}

// A stamp is the Julian day times the milliseconds of a day plus the milliseconds since midnight,
// which dateTimeOf splits back apart.
qint64 stampOf(const QDateTime& value) {
    return value.date().toJulianDay() * kMsPerDay + value.time().msecsSinceStartOfDay();
}

[[noreturn]] void tooLarge() {
    throw DatabaseError(
        QStringLiteral("Resultado grande demais para a memória do conjunto de dados"));
}

bool fits32(qint64 value) {
    return value >= std::numeric_limits<int32_t>::min() &&
           value <= std::numeric_limits<int32_t>::max();
}

[[noreturn]] void outOfRange(const QString& column, qint64 value) {
    throw DatabaseError(
        QStringLiteral("O valor %1 está fora do intervalo do campo '%2'").arg(value).arg(column));
}

// The row goes in the high bits and the column in the low 16 bits, so two cells get the same key
// only when a column index passes 65535.
quint64 blobKey(int row, int col) {
    return (static_cast<quint64>(row) << 16) | static_cast<quint64>(col);
}

}  // namespace

// ---- layout

RowSet::RowSet(std::vector<ColumnInfo> columns) {
    columns_.reserve(columns.size());
    for (auto& info : columns) {
        Column column;
        switch (info.type) {
            case FieldType::Integer:
                // Integer columns marked integer32 take a four-byte slot, and setInt and accepts
                // keep their values within that range.
                column.slot = info.integer32 ? Slot::Int32 : Slot::Int64;
                break;
            case FieldType::DateTime:
                column.slot = Slot::Int64;
                break;
            case FieldType::Date:
            case FieldType::Time:
                column.slot = Slot::Int32;
                break;
            case FieldType::Float:
                column.slot = Slot::Double;
                break;
            case FieldType::String:
                column.slot = Slot::Text;
                break;
            case FieldType::Memo:
            case FieldType::Blob:
                column.slot = Slot::BlobId;
                break;
        }
        column.info = std::move(info);
        columns_.push_back(std::move(column));
    }
    // Eight-byte values first, then four-byte ones, then the null flags.
    uint32_t offset = 0;
    for (Column& c : columns_)
        if (c.slot != Slot::Int32) {
            c.offset = offset;
            offset += 8;
        }
    for (Column& c : columns_)
        if (c.slot == Slot::Int32) {
            c.offset = offset;
            offset += 4;
        }
    nullsOffset_ = offset;
    offset += static_cast<uint32_t>((columns_.size() + 7) / 8);
    // A set with no columns still gets one-byte records, so every appended row takes some space.
    recordSize_ = std::max<uint32_t>(offset, 1);
}

// The first name that matches wins, ignoring case; -1 when no column has that name.
int RowSet::columnIndex(const QString& name) const {
    for (int i = 0; i < columnCount(); ++i)
        if (columns_[i].info.name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---- growth

void RowSet::reserve(int rows) {
    // Only grows the buffer, reserving rows times the record size in bytes.
    if (rows > rows_)
        records_.reserve(static_cast<size_t>(rows) * recordSize_);
}

int RowSet::appendRow() {
    const int row = rows_;
    char* fresh = records_.extend(recordSize_);
    // Every null bit starts set, so a new row reads as all null until it is written.
    std::memset(fresh + nullsOffset_, 0xFF, (columns_.size() + 7) / 8);
    for (const Column& c : columns_)
        if (c.slot == Slot::BlobId)
            std::memset(fresh + c.offset, 0, sizeof(quint64));
    ++rows_;
    return row;
}

void RowSet::squeeze() {
    records_.squeeze();
    text_.squeeze();
}

RowSet::TextRef RowSet::addText(const char* data, int length) {
    // An empty text takes no bytes and gets the reference {0, 0}.
    if (length <= 0)
        return {0, 0};
    // References hold 32-bit offsets and lengths, so the text buffer as a whole cannot pass
    // UINT32_MAX bytes.
    if (text_.size() + static_cast<size_t>(length) > UINT32_MAX)
        tooLarge();
    const auto offset = static_cast<uint32_t>(text_.size());
    std::memcpy(text_.extend(static_cast<size_t>(length)), data, static_cast<size_t>(length));
    return {offset, static_cast<uint32_t>(length)};
}

// ---- reading

bool RowSet::isNull(int row, int col) const {
    // Column c's flag is bit c & 7 of byte c >> 3; column 10, for example, is bit 2 of byte 1. A
    // set bit means null.
    return (record(row)[nullsOffset_ + (col >> 3)] >> (col & 7)) & 1;
}

bool RowSet::blobPending(int row, int col) const {
    const Column& c = columns_[col];
    // Pending means a nonzero id is stored and its content has not been put in the map yet.
    return c.slot == Slot::BlobId && !isNull(row, col) && load<quint64>(row, c) != 0;
}

quint64 RowSet::blobId(int row, int col) const {
    const Column& c = columns_[col];
    return c.slot == Slot::BlobId ? load<quint64>(row, c) : 0;
}

const QByteArray* RowSet::blobOf(int row, int col) const {
    const auto it = blobs_.find(blobKey(row, col));
    return it == blobs_.end() ? nullptr : &it->second;
}

QByteArray& RowSet::blobSlot(int row, int col) {
    return blobs_[blobKey(row, col)];
}

qint64 RowSet::intValue(int row, int col) const {
    const Column& c = columns_[col];
    if (isNull(row, col))
        return 0;
    switch (c.slot) {
        case Slot::Int64:
            return load<qint64>(row, c);
        case Slot::Int32:
            return load<int32_t>(row, c);
        case Slot::Double:
            // A double read as an integer is cut toward zero, so 2.9 gives 2.
            return static_cast<qint64>(load<double>(row, c));
        default:
            return 0;
    }
}

double RowSet::floatValue(int row, int col) const {
    const Column& c = columns_[col];
    if (isNull(row, col))
        return 0;
    switch (c.slot) {
        case Slot::Int64:
            return static_cast<double>(load<qint64>(row, c));
        case Slot::Int32:
            return load<int32_t>(row, c);
        case Slot::Double:
            return load<double>(row, c);
        default:
            return 0;
    }
}

QByteArray RowSet::utf8Value(int row, int col) const {
    const Column& c = columns_[col];
    if (c.slot != Slot::Text || isNull(row, col))
        return {};
    const auto ref = load<TextRef>(row, c);
    // fromRawData does not copy, so the array points into the text buffer and stays good only
    // until a later addText moves that buffer.
    return QByteArray::fromRawData(textAt(ref), ref.length);
}

QByteArrayView RowSet::utf8View(int row, int col) const {
    const Column& c = columns_[col];
    if (c.slot != Slot::Text || isNull(row, col))
        return {};
    const auto ref = load<TextRef>(row, c);
    return {textAt(ref), static_cast<qsizetype>(ref.length)};
}

QVariant RowSet::value(int row, int col) const {
    if (isNull(row, col))
        return {};
    const Column& c = columns_[col];
    switch (c.info.type) {
        case FieldType::Integer:
            // A four-byte integer is widened, so both layouts give the same variant type.
            return c.slot == Slot::Int32 ? qint64{load<int32_t>(row, c)} : load<qint64>(row, c);
        case FieldType::Float:
            return load<double>(row, c);
        case FieldType::Date:
            return QDate::fromJulianDay(load<int32_t>(row, c));
        case FieldType::Time:
            return QTime::fromMSecsSinceStartOfDay(load<int32_t>(row, c));
        case FieldType::DateTime:
            return dateTimeOf(load<qint64>(row, c));
        case FieldType::String: {
            const auto ref = load<TextRef>(row, c);
            return QString::fromUtf8(textAt(ref), ref.length);
        }
        case FieldType::Memo: {
            // A blob whose content is not loaded yet reads as null rather than empty.
            if (load<quint64>(row, c) != 0)
                return {};
            const QByteArray* blob = blobOf(row, col);
            return blob == nullptr ? QString() : QString::fromUtf8(*blob);
        }
        case FieldType::Blob: {
            if (load<quint64>(row, c) != 0)
                return {};
            const QByteArray* blob = blobOf(row, col);
            return blob == nullptr ? QByteArray() : *blob;
        }
    }
    return {};
}

// ---- writing

bool RowSet::accepts(int col, const QVariant& value) const {
    const Column& c = columns_[col];
    // Only four-byte integer columns have a range to check; every other column, and a null value,
    // is accepted here.
    if (c.slot != Slot::Int32 || c.info.type != FieldType::Integer || !value.isValid() ||
        value.isNull())
        return true;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (ok)
        return fits32(number);
    const double real = value.toDouble(&ok);
    // A real within half of the limits passes, so 2147483647.4 is accepted and 2147483648.0 is
    // not.
    return !ok || (real >= std::numeric_limits<int32_t>::min() - 0.5 &&
                   real <= std::numeric_limits<int32_t>::max() + 0.5);
}

void RowSet::setNull(int row, int col) {
    const Column& c = columns_[col];
    markNull(row, col);
    // Clearing a blob also drops its pending id and its loaded content.
    if (c.slot == Slot::BlobId) {
        store<quint64>(row, c, 0);
        blobs_.erase(blobKey(row, col));
    }
}

void RowSet::setInt(int row, int col, qint64 value) {
    const Column& c = columns_[col];
    switch (c.slot) {
        case Slot::Int64:
            store<qint64>(row, c, value);
            break;
        case Slot::Int32:
            // An integer outside 32 bits throws; a date or time that does not fit is stored as
            // null instead.
            if (!fits32(value)) {
                if (c.info.type == FieldType::Integer)
                    outOfRange(c.info.name, value);
                setNull(row, col);  // a day or time no calendar holds
                return;
            }
            store<int32_t>(row, c, static_cast<int32_t>(value));
            break;
        case Slot::Double:
            store<double>(row, c, static_cast<double>(value));
            break;
        case Slot::Text:
        case Slot::BlobId:
            // Text and blob columns take the value through setValue, which converts it by the
            // column's type.
            setValue(row, col, value);
            return;
    }
    markPresent(row, col);
}

void RowSet::setFloat(int row, int col, double value) {
    const Column& c = columns_[col];
    if (c.slot == Slot::Double) {
        store<double>(row, c, value);
        markPresent(row, col);
        return;
    }
    if (c.slot == Slot::Text || c.slot == Slot::BlobId) {
        setValue(row, col, value);
        return;
    }
    // Four-byte and eight-byte slots take the double cut toward zero, and setInt checks its range.
    setInt(row, col, static_cast<qint64>(value));
}

void RowSet::setUtf8(int row, int col, const char* data, int length) {
    const Column& c = columns_[col];
    if (c.slot == Slot::BlobId) {
        // A zero id marks the content as loaded; the bytes themselves go into the blob map.
        store<quint64>(row, c, 0);
        blobSlot(row, col) = QByteArray(data, length);
        markPresent(row, col);
        return;
    }
    if (c.slot != Slot::Text) {
        setValue(row, col, QString::fromUtf8(data, length));
        return;
    }
    // Each write appends fresh bytes to the text buffer and points the slot at them.
    store<TextRef>(row, c, addText(data, length));
    markPresent(row, col);
}

void RowSet::setBlobId(int row, int col, quint64 id) {
    const Column& c = columns_[col];
    if (c.slot != Slot::BlobId)
        return;
    store<quint64>(row, c, id);
    // A new id drops any content loaded under the old one, so the cell reads as pending.
    blobs_.erase(blobKey(row, col));
    markPresent(row, col);
}

void RowSet::setValue(int row, int col, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        setNull(row, col);
        return;
    }
    const Column& c = columns_[col];
    switch (c.info.type) {
        case FieldType::Integer:
            setInt(row, col, value.toLongLong());
            return;
        case FieldType::Float:
            setFloat(row, col, value.toDouble());
            return;
        case FieldType::Date: {
            const QDate date = value.toDate();
            if (date.isValid())
                setInt(row, col, date.toJulianDay());
            else
                setNull(row, col);
            return;
        }
        case FieldType::Time:
            setInt(row, col, value.toTime().msecsSinceStartOfDay());
            return;
        case FieldType::DateTime:
            setInt(row, col, stampOf(value.toDateTime()));
            return;
        case FieldType::String:
        case FieldType::Memo: {
            const QByteArray bytes = value.toString().toUtf8();
            setUtf8(row, col, bytes.constData(), static_cast<int>(bytes.size()));
            return;
        }
        case FieldType::Blob:
            store<quint64>(row, c, 0);
            blobSlot(row, col) = value.toByteArray();
            markPresent(row, col);
            return;
    }
}

void RowSet::copyRow(int row, const RowSet& from, int fromRow) {
    // Columns are matched by position, not by name, up to the smaller column count.
    const int count = std::min(columnCount(), from.columnCount());
    for (int col = 0; col < count; ++col) {
        const Column& source = from.columns_[col];
        const Column& target = columns_[col];
        if (from.isNull(fromRow, col)) {
            setNull(row, col);
        } else if (source.slot == Slot::BlobId && from.load<quint64>(fromRow, source) != 0) {
            setBlobId(row, col, from.load<quint64>(fromRow, source));
        } else if (source.slot == Slot::Text && target.slot == Slot::Text) {
            // Bytes of this very set may move while the copy is added.
            const auto ref = from.load<TextRef>(fromRow, source);
            // The QByteArray constructor copies the bytes, so they survive when from is this set
            // and addText moves its buffer.
            const QByteArray bytes(from.textAt(ref), static_cast<qsizetype>(ref.length));
            setUtf8(row, col, bytes.constData(), static_cast<int>(bytes.size()));
        } else {
            setValue(row, col, from.value(fromRow, col));
        }
    }
}

size_t RowSet::memoryBytes() const {
    size_t bytes = records_.capacity() + text_.capacity();
    // Each stored blob is counted as its size plus 32 bytes.
    for (const auto& [key, blob] : blobs_) bytes += static_cast<size_t>(blob.size()) + 32;
    return bytes;
}
