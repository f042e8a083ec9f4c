#pragma once
// Inner state of ClientDataset (platform/data internal).
#include <QPointer>
#include <QStringList>
#include <memory>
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

    explicit Private(ClientDataset* owner) : q(owner) {}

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
    std::vector<int> natural;      // live rows in natural order
    std::vector<int> view;         // visible rows in visible order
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
    void rebuildView(int keepRow);
    void sortView();
    const IndexDef* activeIndex(IndexDef& scratch);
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
