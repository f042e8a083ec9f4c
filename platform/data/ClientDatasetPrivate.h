#pragma once
// Inner state of ClientDataset (platform/data internal).
#include <QPointer>
#include <QStringList>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/FilterExpression.h"

class TransactionScope;

struct ClientDataset::Private {
    enum class Change { Inserted, Modified, Deleted };
    struct LogEntry {
        Change kind = Change::Modified;
        std::vector<QVariant> original;  // stored values per field (Modified, Deleted)
        std::vector<uint8_t> changed;    // fields changed since the last apply
    };
    // Rows by the values of a field list (all live rows, whatever filter or order).
    struct HashIndex {
        std::vector<int> fields;
        bool caseInsensitive = false;
        bool integerKey = false;
        std::unordered_multimap<qint64, int> byInteger;
        std::unordered_multimap<QString, int> byText;
    };

    // The kept order's sort key of one row and index field, for fields
    // compared as text: its folded bytes in keyBytes, or the row's stored
    // text when folding leaves it as it is (upper-case ASCII).
    struct TextKey {
        uint32_t offset = 0;
        int32_t length = 0;  // kNullKey, kStoredText or the bytes in keyBytes
    };
    static constexpr int32_t kNullKey = -1;
    static constexpr int32_t kStoredText = -2;
    // The active index as the kept order applies it.
    struct KeptOrder {
        QString signature;  // the index it was sorted by (fields and options)
        std::vector<int> fields;
        bool descending = false;
        bool caseInsensitive = false;
        bool volatileKeys = false;               // a lookup field: keys read again at each rebuild
        std::vector<std::vector<TextKey>> text;  // per index field, per row; empty for numbers
        std::string keyBytes;
    };

    explicit Private(ClientDataset* owner) : q(owner) {}

    // Room for the rows a session adds, reserved when the rows are read: the
    // first row added after a load then copies no per-row list. A reserve
    // takes address space only; memory is touched when rows come.
    static size_t withRoom(size_t rows) { return rows + rows / 8 + 16; }

    ClientDataset* q;
    Connection* connection = nullptr;
    QString tableName;
    QString keyFieldsText;
    QString commandText;
    ParamList params;
    std::vector<FieldDef> defs;

    // Open state.
    bool active = false;
    DatasetState state = DatasetState::Inactive;
    std::vector<std::unique_ptr<Field>> fields;
    std::vector<int> columnOf;  // rows column per field, -1 for lookup fields
    std::vector<int> keyFieldIndexes;
    RowSet rows;
    std::vector<uint8_t> removed;  // per row: deleted or dropped
    std::vector<int> natural;      // rows in natural order (dropped ones included)
    std::vector<qint64> rank;      // per row: its place in the natural order, with gaps (rankOf)
    std::vector<int> ordered;      // live rows in the kept order: index keys, then natural order
    std::vector<int> view;         // visible rows: a subsequence of the kept order
    std::vector<int> positionOf;
    bool positionsValid = false;
    int cursor = -1;
    bool eof = true;
    bool bof = true;
    int evalRow = -1;  // row read by fields while filters and sorts evaluate

    // Edit buffer.
    std::vector<QVariant> buffer;
    std::vector<uint8_t> bufferChanged;
    int insertPosition = 0;

    // Change log.
    std::unordered_map<int, LogEntry> log;
    std::vector<int> logOrder;

    // Filters and order.
    KeptOrder order;
    QString filterText;
    std::unique_ptr<FilterExpression> filterExpression;
    std::function<bool(const ClientDataset&)> predicate;
    bool filtered = false;
    std::vector<IndexDef> indexDefs;
    QString indexName;
    QString indexFieldNames;

    // Master-detail.
    QPointer<DataSource> master;
    QStringList masterFields;
    QStringList detailFields;
    QVariantList masterValues;
    std::vector<std::pair<int, QString>> masterRange;  // detail field and key text, per rebuild
    std::vector<QMetaObject::Connection> masterLinks;

    // The text FieldContainsText last looked for, in Latin-1 when it is ASCII.
    QString searchedText;
    QByteArray searchedAscii;
    bool searchedIsAscii = false;

    // Locate.
    std::vector<std::unique_ptr<HashIndex>> hashes;
    std::unordered_map<QString, int> locateCounts;

    // Notices.
    int disableCount = 0;
    bool pendingData = false;
    bool pendingScroll = false;
    bool pendingState = false;

    // ---- helpers (ClientDataset.cpp)
    QString selectList();
    QString selectSql();
    void setUpFields();
    int fieldIndex(const QString& name);
    std::vector<int> fieldIndexes(const QString& names);
    int currentRow();
    QVariant storedValue(int row, int field);
    QVariant lookupValue(int field, const std::function<QVariant(int)>& valueOf);
    QVariant valueIn(int row, int field);
    void loadBlob(int row, int column);

    bool rowVisible(int row);
    bool masterMatches(int row);
    bool passesFilter(int row);
    bool filtering() const;
    void rebuildView(int keepRow);
    std::vector<int> masterRows();
    const IndexDef* activeIndex(IndexDef& scratch);

    // ---- kept order (ClientDatasetOrder.cpp)
    qint64 rankOf(int row) const;
    void keepRanks();
    void rankAll();
    void rankNewRow(int row, int before);
    void sortRows();  // keys of every row again, and the kept order from them
    QString activeIndexSignature();
    void keepKey(int row);
    TextKey textKeyOf(int field, int row);
    int compareRows(int a, int b);
    int compareNumbers(int field, int a, int b);
    int compareTexts(size_t indexField, int a, int b);
    QByteArrayView keyBytesOf(TextKey key, int row, int column);
    bool precedes(int a, int b) { return compareRows(a, b) < 0; }
    int findIn(const std::vector<int>& sequence, int row);  // -1 when absent
    int placeFor(const std::vector<int>& sequence, int row);
    // Where a row stands (-1: not there), taken before its values change.
    struct Place {
        int ordered = -1;
        int view = -1;
    };
    Place placeOf(int row, int viewPosition) { return {findIn(ordered, row), viewPosition}; }
    // The row's keys again and the row moved from `was` to where it now
    // belongs (out of the view when no longer visible, out of both when gone).
    void replace(int row, Place was);
    int relocate(std::vector<int>& sequence, int from);
    void takeOut(int row, int viewPosition);
    // The cursor on keepRow when visible, else near where it was.
    void placeCursorAfterChange(int keepRow, int oldCursor, bool stayed = false);
    void placeCursorOnRow(int row);
    void ensurePositions();

    QString keyText(int field, const QVariant& value, bool caseInsensitive);
    HashIndex* hashFor(const std::vector<int>& fields, bool caseInsensitive, bool build);
    void addToHashes(int row);
    void removeFromHashes(int row);
    void dropHashes();
    std::vector<int> matchingRows(const std::vector<int>& fields, const QVariantList& values,
                                  LocateOptions options, bool visibleOnly);

    void writeBuffer(int row);
    void markChanged(int row, Change kind);
    void dropRow(int row);
    void putBackStored(const std::vector<int>& rowsToSync);
    void involveRows(TransactionScope& scope, ClientDataset* self,
                     const std::vector<int>& pendingRows);
    // The changes of these rows as lines for the person (ClientDatasetUnsaved.cpp).
    QString describeUnsaved(const std::vector<int>& pendingRows);
    bool reloadRow(int row, const QVariantList& key);
    QVariantList keyValuesOf(int row, bool original);
    QString whereKey();

    void noticeData();
    void noticeScroll();
    void noticeState();
};
