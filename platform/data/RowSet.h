#pragma once
// Rows of a result held in memory, one fixed-size record per row: numbers in
// place, a null flag per column, text as UTF-8 bytes in one text store, blobs
// as engine ids until first use. Records and text each lie in one ByteRegion,
// so a fetch writes every value once and never copies what it has read.
// A RowSet holds no control and no connection, so a worker thread may fill
// one and hand it to the user-interface thread.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/data/ByteRegion.h"
#include "platform/data/FieldDef.h"

struct ColumnInfo {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;            // characters of a text column
    bool integer32 = false;  // an Integer column the engine keeps in 32 bits (kept so)
};

class RowSet {
  public:
    RowSet() = default;
    explicit RowSet(std::vector<ColumnInfo> columns);

    int rowCount() const { return rows_; }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    const ColumnInfo& column(int col) const { return columns_[col].info; }
    int columnIndex(const QString& name) const;  // -1 when absent; case-insensitive

    bool isNull(int row, int col) const;
    QVariant value(int row, int col) const;  // blobs not yet fetched read as null QVariant
    qint64 intValue(int row, int col) const;
    double floatValue(int row, int col) const;
    QByteArray utf8Value(int row, int col) const;  // text columns
    // The same bytes where they are stored: valid until the set changes.
    QByteArrayView utf8View(int row, int col) const;
    // Blob columns: whether the row holds an engine id still to fetch, and that id.
    bool blobPending(int row, int col) const;
    quint64 blobId(int row, int col) const;

    // Whether the column can hold the value: an integer column kept in 32 bits
    // takes no number beyond them (the database would refuse it too).
    bool accepts(int col, const QVariant& value) const;

    int appendRow();  // every column NULL; returns the new row
    void setValue(int row, int col, const QVariant& value);
    void setNull(int row, int col);
    void copyRow(int row, const RowSet& from, int fromRow);  // columns matched by position

    // Filling from the engine (typed, no conversion).
    void setInt(int row, int col, qint64 value);
    void setFloat(int row, int col, double value);
    void setUtf8(int row, int col, const char* data, int length);
    void setBlobId(int row, int col, quint64 id);
    void reserve(int rows);
    void squeeze();  // gives back the room kept for growth once a fetch is complete

    // Bytes held by the values (for memory accounting in benchmarks).
    size_t memoryBytes() const;

  private:
    // How a column sits in the record.
    enum class Slot : uint8_t {
        Int64,   // Integer, DateTime (ms since the julian epoch)
        Int32,   // Integer kept in 32 bits, Date (julian day), Time (ms since midnight)
        Double,  // Float
        Text,    // String: a TextRef into the text store
        BlobId,  // Memo, Blob: engine id, 0 once read or set in memory
    };
    struct Column {
        ColumnInfo info;
        Slot slot = Slot::Text;
        uint32_t offset = 0;  // of the value in the record
    };
    // Where a text value lies in the text store.
    struct TextRef {
        uint32_t offset;
        uint32_t length;
    };

    char* record(int row) { return records_.data() + static_cast<size_t>(row) * recordSize_; }
    const char* record(int row) const {
        return records_.data() + static_cast<size_t>(row) * recordSize_;
    }
    template <typename T>
    T load(int row, const Column& c) const {
        T value;
        std::memcpy(&value, record(row) + c.offset, sizeof value);
        return value;
    }
    template <typename T>
    void store(int row, const Column& c, T value) {
        std::memcpy(record(row) + c.offset, &value, sizeof value);
    }
    void markPresent(int row, int col) {
        record(row)[nullsOffset_ + (col >> 3)] &= static_cast<char>(~(1 << (col & 7)));
    }
    void markNull(int row, int col) {
        record(row)[nullsOffset_ + (col >> 3)] |= static_cast<char>(1 << (col & 7));
    }
    TextRef addText(const char* data, int length);
    const char* textAt(TextRef ref) const {
        return ref.length == 0 ? "" : text_.data() + ref.offset;
    }
    QByteArray& blobSlot(int row, int col);
    const QByteArray* blobOf(int row, int col) const;

    std::vector<Column> columns_;
    uint32_t recordSize_ = 0;
    uint32_t nullsOffset_ = 0;                       // one bit per column, set = NULL
    ByteRegion records_;                             // recordSize_ bytes per row
    ByteRegion text_;                                // UTF-8 bytes of the text columns
    std::unordered_map<quint64, QByteArray> blobs_;  // (row << 16 | column) -> blob read or set
    int rows_ = 0;
};
