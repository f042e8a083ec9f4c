#include "platform/data/RowSet.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/data/DatabaseError.h"

namespace {

constexpr qint64 kMsPerDay = 86400000LL;

bool usesInts(FieldType type) {
    return type == FieldType::Integer || type == FieldType::Date || type == FieldType::Time ||
           type == FieldType::DateTime;
}

bool usesBlobs(FieldType type) {
    return type == FieldType::Memo || type == FieldType::Blob;
}

QDateTime dateTimeOf(qint64 stamp) {
    const qint64 day = stamp >= 0 ? stamp / kMsPerDay : (stamp - kMsPerDay + 1) / kMsPerDay;
    return QDateTime(QDate::fromJulianDay(day),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(stamp - day * kMsPerDay)));
}

qint64 stampOf(const QDateTime& value) {
    return value.date().toJulianDay() * kMsPerDay + value.time().msecsSinceStartOfDay();
}

}  // namespace

RowSet::RowSet(std::vector<ColumnInfo> columns) {
    columns_.reserve(columns.size());
    for (auto& info : columns) {
        Column column;
        column.info = std::move(info);
        columns_.push_back(std::move(column));
    }
}

int RowSet::columnIndex(const QString& name) const {
    for (int i = 0; i < columnCount(); ++i)
        if (columns_[i].info.name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RowSet::reserve(int rows) {
    for (Column& c : columns_) {
        c.nulls.reserve(rows);
        if (usesInts(c.info.type))
            c.ints.reserve(rows);
        else if (c.info.type == FieldType::Float)
            c.floats.reserve(rows);
        else if (c.info.type == FieldType::String)
            c.text.reserve(rows);
        else
            c.blobIds.reserve(rows);
    }
}

void RowSet::squeeze() {
    for (Column& c : columns_) {
        c.nulls.shrink_to_fit();
        c.ints.shrink_to_fit();
        c.floats.shrink_to_fit();
        c.text.shrink_to_fit();
        c.textBytes.squeeze();
        c.blobIds.shrink_to_fit();
    }
}

void RowSet::growColumn(Column& c) {
    c.nulls.push_back(1);
    if (usesInts(c.info.type))
        c.ints.push_back(0);
    else if (c.info.type == FieldType::Float)
        c.floats.push_back(0);
    else if (c.info.type == FieldType::String)
        c.text.push_back({0, 0});
    else
        c.blobIds.push_back(0);
}

int RowSet::appendRow() {
    for (Column& c : columns_) growColumn(c);
    return rows_++;
}

bool RowSet::isNull(int row, int col) const {
    return columns_[col].nulls[row] != 0;
}

bool RowSet::blobPending(int row, int col) const {
    const Column& c = columns_[col];
    return usesBlobs(c.info.type) && !c.nulls[row] && c.blobIds[row] != 0;
}

quint64 RowSet::blobId(int row, int col) const {
    return columns_[col].blobIds[row];
}

qint64 RowSet::intValue(int row, int col) const {
    const Column& c = columns_[col];
    if (c.nulls[row])
        return 0;
    if (c.info.type == FieldType::Float)
        return static_cast<qint64>(c.floats[row]);
    return usesInts(c.info.type) ? c.ints[row] : 0;
}

double RowSet::floatValue(int row, int col) const {
    const Column& c = columns_[col];
    if (c.nulls[row])
        return 0;
    if (c.info.type == FieldType::Float)
        return c.floats[row];
    return usesInts(c.info.type) ? static_cast<double>(c.ints[row]) : 0;
}

QByteArray RowSet::utf8Value(int row, int col) const {
    const Column& c = columns_[col];
    if (c.nulls[row] || c.info.type != FieldType::String)
        return {};
    const TextSlot slot = c.text[row];
    return QByteArray::fromRawData(c.textBytes.constData() + slot.offset, slot.length);
}

QVariant RowSet::value(int row, int col) const {
    const Column& c = columns_[col];
    if (c.nulls[row])
        return {};
    switch (c.info.type) {
        case FieldType::Integer:
            return c.ints[row];
        case FieldType::Float:
            return c.floats[row];
        case FieldType::Date:
            return QDate::fromJulianDay(c.ints[row]);
        case FieldType::Time:
            return QTime::fromMSecsSinceStartOfDay(static_cast<int>(c.ints[row]));
        case FieldType::DateTime:
            return dateTimeOf(c.ints[row]);
        case FieldType::String: {
            const TextSlot slot = c.text[row];
            return QString::fromUtf8(c.textBytes.constData() + slot.offset, slot.length);
        }
        case FieldType::Memo: {
            if (c.blobIds[row] != 0)
                return {};
            const auto it = c.blobs.find(row);
            return it == c.blobs.end() ? QString() : QString::fromUtf8(it->second);
        }
        case FieldType::Blob: {
            if (c.blobIds[row] != 0)
                return {};
            const auto it = c.blobs.find(row);
            return it == c.blobs.end() ? QByteArray() : it->second;
        }
    }
    return {};
}

void RowSet::setNull(int row, int col) {
    Column& c = columns_[col];
    c.nulls[row] = 1;
    if (usesBlobs(c.info.type)) {
        c.blobIds[row] = 0;
        c.blobs.erase(row);
    }
}

void RowSet::setInt(int row, int col, qint64 value) {
    Column& c = columns_[col];
    c.nulls[row] = 0;
    if (c.info.type == FieldType::Float)
        c.floats[row] = static_cast<double>(value);
    else
        c.ints[row] = value;
}

void RowSet::setFloat(int row, int col, double value) {
    Column& c = columns_[col];
    c.nulls[row] = 0;
    if (c.info.type == FieldType::Float)
        c.floats[row] = value;
    else
        c.ints[row] = static_cast<qint64>(value);
}

void RowSet::setUtf8(int row, int col, const char* data, int length) {
    Column& c = columns_[col];
    c.nulls[row] = 0;
    if (usesBlobs(c.info.type)) {
        c.blobIds[row] = 0;
        c.blobs[row] = QByteArray(data, length);
        return;
    }
    const auto offset = static_cast<qsizetype>(c.textBytes.size());
    if (offset + length > static_cast<qsizetype>(UINT32_MAX))
        throw DatabaseError(
            QStringLiteral("Resultado grande demais para a memória do conjunto de dados"));
    c.textBytes.append(data, length);
    c.text[row] = {static_cast<uint32_t>(offset), static_cast<uint32_t>(length)};
}

void RowSet::setBlobId(int row, int col, quint64 id) {
    Column& c = columns_[col];
    c.nulls[row] = 0;
    c.blobIds[row] = id;
    c.blobs.erase(row);
}

void RowSet::setValue(int row, int col, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        setNull(row, col);
        return;
    }
    Column& c = columns_[col];
    switch (c.info.type) {
        case FieldType::Integer:
            setInt(row, col, value.toLongLong());
            return;
        case FieldType::Float:
            setFloat(row, col, value.toDouble());
            return;
        case FieldType::Date:
            setInt(row, col, value.toDate().toJulianDay());
            return;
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
            c.nulls[row] = 0;
            c.blobIds[row] = 0;
            c.blobs[row] = value.toByteArray();
            return;
    }
}

void RowSet::copyRow(int row, const RowSet& from, int fromRow) {
    const int count = std::min(columnCount(), from.columnCount());
    for (int col = 0; col < count; ++col) {
        const Column& source = from.columns_[col];
        if (source.nulls[fromRow]) {
            setNull(row, col);
        } else if (usesBlobs(source.info.type) && source.blobIds[fromRow] != 0) {
            setBlobId(row, col, source.blobIds[fromRow]);
        } else if (source.info.type == FieldType::String &&
                   columns_[col].info.type == FieldType::String) {
            const TextSlot slot = source.text[fromRow];
            setUtf8(row, col, source.textBytes.constData() + slot.offset,
                    static_cast<int>(slot.length));
        } else {
            setValue(row, col, from.value(fromRow, col));
        }
    }
}

size_t RowSet::memoryBytes() const {
    size_t bytes = 0;
    for (const Column& c : columns_) {
        bytes += c.nulls.capacity() + c.ints.capacity() * sizeof(qint64) +
                 c.floats.capacity() * sizeof(double) + c.text.capacity() * sizeof(TextSlot) +
                 static_cast<size_t>(c.textBytes.capacity()) +
                 c.blobIds.capacity() * sizeof(quint64);
        for (const auto& [row, blob] : c.blobs) bytes += static_cast<size_t>(blob.size()) + 32;
    }
    return bytes;
}
