#pragma once
// Rows of a result held in typed columns: numbers in plain arrays, text as
// UTF-8 bytes in one buffer per column, blobs as engine ids until first use.
// A RowSet holds no control and no connection, so a worker thread may fill
// one and hand it to the user-interface thread.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/data/FieldDef.h"

struct ColumnInfo {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;  // characters of a text column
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
    // Blob columns: whether the row holds an engine id still to fetch, and that id.
    bool blobPending(int row, int col) const;
    quint64 blobId(int row, int col) const;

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
    struct TextSlot {
        uint32_t offset;
        uint32_t length;
    };
    struct Column {
        ColumnInfo info;
        std::vector<uint8_t> nulls;  // 1 = NULL
        std::vector<qint64>
            ints;  // Integer, Date (julian day), Time (ms), DateTime (ms since epoch)
        std::vector<double> floats;
        std::vector<TextSlot> text;
        QByteArray textBytes;
        std::vector<quint64> blobIds;  // 0 = fetched or set in memory
        std::unordered_map<int, QByteArray> blobs;
    };
    void growColumn(Column& c);
    std::vector<Column> columns_;
    int rows_ = 0;
};
