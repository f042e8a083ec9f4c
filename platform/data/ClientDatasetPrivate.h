#pragma once
// Inner state of ClientDataset (platform/data internal).
#include <QPointer>
#include <QStringList>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FilterExpression.h"
#include "platform/data/FirebirdSession.h"
#include "platform/data/IntegerRowIndex.h"

class TransactionScope;

// The rows of a dataset opened streaming that are still to be read: its
// statement, open in a reading transaction of its own that sees the database
// as it was when the dataset opened.
struct RowFeed {
    RowFeed(Connection& connection, const QString& sql, const ParamList& params);
    std::unique_ptr<FbTransaction> transaction;
    std::unique_ptr<FbStatement> statement;
    // Rows read again meanwhile by RefreshRowsWhere (per field, the values
    // read): their older copies, still to come from the statement, are skipped.
    std::vector<std::pair<int, std::unordered_set<qint64>>> readAgain;
    // Every row read so far went at the end of the view.
    bool inOrder = true;
    bool turnPending = false;
};

// Rows read and made ready on a worker thread (prepareRows): a dataset of
// the same layout that adopted them there, whose state the user-interface
// thread's dataset takes over.
struct PreparedRows {
    std::unique_ptr<ClientDataset> shadow;
};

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
        IntegerRowIndex byInteger;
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
    // An order sorted before it is selected (declared by prepareOrder), kept
    // up to date as rows change while another order is active.
    struct SparedOrder {
        KeptOrder order;
        std::vector<int> rows;
    };
    // A filter whose visible rows are kept, in the active order, as rows
    // change (declared by keepFilteredView): switching it on copies them.
    struct KeptView {
        QString filterText;
        std::unique_ptr<FilterExpression> expression;
        std::vector<int> rows;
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
    std::vector<QString> preparedSignatures;
    std::vector<SparedOrder> sparedOrders;
    std::vector<KeptView> keptViews;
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

    // Streaming: rows still to come, read in turns of the event loop.
    std::unique_ptr<RowFeed> feed;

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
    // Rows read again whole (opened, refreshed, put back): every kept order
    // and view sorted again.
    void sortRows();
    // The active index changed: a spared order of it is taken, otherwise it
    // is sorted; the order left is spared when it was prepared.
    void switchOrder();
    void sortActive();
    void sortInto(KeptOrder& into, std::vector<int>& sorted, const QString& signature);
    void buildKeptViews();
    void buildKeptView(KeptView& kept);
    bool keptViewMatches(KeptView& kept, int row);
    KeptView* keptViewOfFilter();
    QString activeIndexSignature();
    static QString signatureOf(const QString& fields, IndexOptions options);
    bool prepared(const QString& signature) const;
    bool onLookupField(const QString& signature);
    void keepKey(KeptOrder& by, int row);
    TextKey textKeyOf(KeptOrder& by, int field, int row);
    int compareRows(const KeptOrder& by, int a, int b);
    int compareNumbers(int field, int a, int b);
    int compareTexts(const KeptOrder& by, size_t indexField, int a, int b);
    QByteArrayView keyBytesOf(const KeptOrder& by, TextKey key, int row, int column);
    bool precedes(int a, int b) { return compareRows(order, a, b) < 0; }
    // Places in a sequence sorted by `by` (the active order when not given).
    int findIn(const std::vector<int>& sequence, int row) { return findIn(order, sequence, row); }
    int findIn(const KeptOrder& by, const std::vector<int>& sequence, int row);  // -1: absent
    int placeFor(const std::vector<int>& sequence, int row) {
        return placeFor(order, sequence, row);
    }
    int placeFor(const KeptOrder& by, const std::vector<int>& sequence, int row);
    // Where a row stands (-1: not there), taken before its values change.
    struct Place {
        int ordered = -1;
        int view = -1;
        std::vector<int> spared;  // per spared order
        std::vector<int> kept;    // per kept view
    };
    Place placeOf(int row, int viewPosition);
    // The row's keys again and the row moved from `was` to where it now
    // belongs (out of the view when no longer visible, out of both when gone).
    void replace(int row, Place was);
    int relocate(const KeptOrder& by, std::vector<int>& sequence, int from);
    void takeOut(int row, int viewPosition);
    // The cursor on keepRow when visible, else near where it was.
    void placeCursorAfterChange(int keepRow, int oldCursor, bool stayed = false);
    void placeCursorOnRow(int row);
    int viewPositionOf(int row);  // -1 when not visible

    QString keyText(int field, const QVariant& value, bool caseInsensitive);
    HashIndex* hashFor(const std::vector<int>& fields, bool caseInsensitive, bool build);
    void addToHashes(int row);
    void removeFromHashes(int row);
    void prepareHashes();
    void readMasterValues();
    void dropHashes();
    std::vector<int> matchingRows(const std::vector<int>& fields, const QVariantList& values,
                                  LocateOptions options, bool visibleOnly);

    void writeBuffer(int row);
    void markChanged(int row, Change kind);
    void dropRow(int row);
    void putBackStored(const std::vector<int>& rowsToSync);
    void involveRows(TransactionScope& scope, ClientDataset* self,
                     const std::vector<int>& pendingRows);
    // The changes of these rows as lines for the person (ClientDatasetUnsaved.cpp),
    // under `heading` ("Não foi gravado em %1:", %1 the table).
    QString describeUnsaved(const std::vector<int>& pendingRows, const QString& heading);
    // The error of an apply whose connection was lost, naming these rows: not
    // stored, or perhaps stored when the commit's answer was what got lost.
    DatabaseError lostWhileApplying(const DatabaseError& lost, const std::vector<int>& pendingRows);
    bool reloadRow(int row, const QVariantList& key);
    QVariantList keyValuesOf(int row, bool original);
    QString whereKey();

    // ---- streaming and rows read again (ClientDataset.cpp)
    int readFromFeed(int count, qint64 untilNs);  // rows read into the view, in order
    bool skippedByFeed(int row) const;
    int placeNewRow(int row);  // its place in the view, -1 when not visible
    void scheduleFeedTurn();
    void feedTurn();
    void endFeed();
    void completeFeed();
    void takeFreshRow(const RowSet& fresh, int freshRow, std::vector<int>& kept);

    void noticeData();
    void noticeScroll();
    void noticeState();
};
