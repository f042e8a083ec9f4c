#pragma once
// A client dataset: the rows of a table or of a query held in memory, one
// current record shared by every control bound to it, edits kept in a change
// log until ApplyUpdates sends them as INSERT/UPDATE/DELETE statements.
#include <QFlags>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/data/Field.h"
#include "platform/data/FieldDef.h"
#include "platform/data/Params.h"
#include "platform/data/RowSet.h"

class Connection;
class DataSource;
struct PreparedRows;

enum class DatasetState { Inactive, Browse, Edit, Insert };

enum class LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

enum class IndexOption { Primary = 0x1, Unique = 0x2, Descending = 0x4, CaseInsensitive = 0x8 };
Q_DECLARE_FLAGS(IndexOptions, IndexOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(IndexOptions)

struct IndexDef {
    QString name;
    QString fields;  // "A;B"
    IndexOptions options;
};

class ClientDataset : public QObject, public FieldOwner {
    Q_OBJECT
  public:
    explicit ClientDataset(QObject* parent = nullptr);
    ~ClientDataset() override;

    // Source: a table (all rows) or a query (command text with parameters).
    void setConnection(Connection* connection);
    Connection* connection() const;
    void setTableName(const QString& table);  // also the table that ApplyUpdates writes
    QString TableName() const;
    void setKeyFields(const QString& fields);  // "CODIGO"; default: the fields flagged key
    QString KeyFields() const;
    void setCommandText(const QString& sql);
    QString CommandText() const;
    ParamRef ParamByName(const QString& name);
    ParamList& Params();
    // Persistent fields (subset and order); none means one field per result column.
    void setFieldDefs(std::vector<FieldDef> defs);
    const std::vector<FieldDef>& FieldDefs() const;

    void Open();
    void Close();
    bool Active() const;
    void setActive(bool active);
    // Opens with the first `firstRows` rows read at once and the others read
    // in short turns of the event loop: a list of a hundred thousand rows
    // shows its first screen at once and fills without holding the window.
    // The rows still to come are those of the database as it was when the
    // dataset opened. What needs every row (Locate or Lookup of a row not
    // read yet, Last, a Next past the rows read) reads the rest first.
    void OpenStreaming(int firstRows);
    bool Fetching() const;  // rows still to come
    void FetchMore(int rows);
    void FetchAll();
    // Reads again, through the command text (or the table), the rows whose
    // integer `column` holds one of `values`: rows returned take their new
    // values and places (new ones are added), rows of the dataset holding one
    // of the values that are no longer returned are dropped; the cursor stays
    // on its row, or near it when the row is gone. The same rows, in the same
    // order, as a full refresh would show for them.
    void RefreshRowsWhere(const QString& column, const QList<qint64>& values);
    void Refresh();        // every row again from the database; cursor kept by key
    void RefreshRecord();  // the current row again, by key
    bool RefreshRecord(const QVariant& key);  // the row with this key; false when gone (removed)

    // Worker thread: read the rows through the thread's own connection without
    // touching this dataset; the user-interface thread then adopts them (opens).
    RowSet fetchRows(Connection& threadConnection) const;
    void adoptRows(RowSet rows);
    // Worker thread: the rows made ready as this dataset keeps them (its
    // active and prepared orders, kept views, key and detail hashes), without
    // touching this dataset; the user-interface thread then adopts them,
    // which sorts and hashes nothing. An order on a lookup field, which reads
    // another dataset, is left to the adoption.
    std::shared_ptr<PreparedRows> prepareRows(RowSet rows) const;
    void adoptPrepared(PreparedRows& prepared);

    DatasetState State() const;
    void Insert();
    void Append();
    void Edit();
    void Post();  // checks required fields; raises DatabaseError naming the empty field
    void Cancel();
    void Delete();
    // Sends the change log in one statement per change, inside the active
    // TransactionScope or its own transaction. A refusal raises DatabaseError
    // after every pending change has been put back to the stored row.
    int ApplyUpdates(int maxErrors);
    int ChangeCount() const;
    void CancelUpdates();

    Field& FieldByName(const QString& name);  // raises DatabaseError when absent
    Field* FindField(const QString& name);
    Field& Fields(int index);
    int FieldCount() const;

    // Navigation over the visible rows (filter, master range and index applied).
    int RecordCount() const;
    int RecNo() const;  // 1-based; 0 when empty
    void setRecNo(int recNo);
    void First();
    void Prior();
    void Next();
    void Last();
    void MoveBy(int distance);
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    // A visible row's value without moving the cursor (row is 0-based), for grids.
    QVariant valueAt(int row, int fieldIndex) const;
    QString displayTextAt(int row, int fieldIndex) const;

    // Whether a field of the row being read (the one a filter predicate
    // evaluates, else the current row) contains `text`, ignoring case: the
    // test of a search box, read from the stored text without copying it.
    bool FieldContainsText(int fieldIndex, const QString& text) const;

    // Locate on "A;B" fields; moves the cursor and returns true when found,
    // otherwise leaves the cursor where it was and returns false.
    bool Locate(const QString& fields, const QVariantList& values, LocateOptions options = {});
    bool Locate(const QString& field, const QVariant& value, LocateOptions options = {});
    // After a list was read again: the row whose `field` equals `value` or,
    // when it is no longer listed, the row now at `recNo` (the last when the
    // list is shorter), the nearest neighbour of a row deleted or gone.
    void LocateOrNear(const QString& field, const QVariant& value, int recNo);
    // The position (0-based, among the visible rows) of the first visible row
    // whose `field` equals `value`, found as Locate finds it, without moving;
    // -1 when none. For lists that show a dataset's rows.
    int visibleRowOf(const QString& field, const QVariant& value);
    // The value of resultField in the row matching, without moving (null QVariant when none).
    QVariant Lookup(const QString& keyFields, const QVariantList& keyValues,
                    const QString& resultField) const;

    // Filters: the text form ("COL = 'X'", "UPPER(COL) LIKE UPPER('%t%')") and predicates.
    void setFilter(const QString& filterText);  // raises DatabaseError on a text it cannot read
    QString Filter() const;
    void setFilterPredicate(std::function<bool(const ClientDataset&)> predicate);
    void setFiltered(bool filtered);
    bool Filtered() const;
    static QString quoted(const QString& text);  // 'text' with single quotes doubled
    // The filter text of a column equal to a text: "TIPO = 'ENTRADA'".
    static QString equalsFilter(const QString& column, const QString& value);

    // Ordering.
    void setIndexFieldNames(const QString& fields);
    QString IndexFieldNames() const;
    const std::vector<IndexDef>& IndexDefs() const;
    void AddIndex(const QString& name, const QString& fields, IndexOptions options = {});
    void setIndexName(const QString& name);
    QString IndexName() const;
    // An order (fields and options, as an index gives them) sorted whenever
    // the rows are read and kept up to date as they change while another
    // order is active, so that a window selecting it later sorts nothing.
    void prepareOrder(const QString& fields, IndexOptions options = {});
    // The rows of a filter text ("TIPO = 'ENTRADA'") kept, in the active
    // order, as rows change: switching that filter on copies them instead of
    // walking every row.
    void keepFilteredView(const QString& filterText);

    // Master-detail: only rows whose detailFields equal the master's current
    // masterFields are visible; new rows take those values.
    void setMasterSource(DataSource* master, const QString& masterFields,
                         const QString& detailFields);

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const;

    // Events, run as the original's dataset events were.
    std::function<void(ClientDataset&)> BeforePost;
    std::function<void(ClientDataset&)> AfterPost;
    std::function<void(ClientDataset&)> AfterScroll;
    std::function<void(ClientDataset&)> OnNewRecord;
    std::function<void(ClientDataset&)> BeforeDelete;
    std::function<void(ClientDataset&)> AfterDelete;

    // FieldOwner
    QVariant fieldValue(int fieldIndex) const override;
    void setFieldValue(int fieldIndex, const QVariant& value) override;
    ClientDataset* owningDataset() override { return this; }

    struct Private;

  signals:
    void stateChanged();
    void scrolled();
    void fieldChanged(Field* field);
    void dataChanged();
    // Rows read by a streaming dataset, at the end of the visible rows.
    void rowsAppended(int first, int last);
    // A streaming dataset could not read the rest of its rows.
    void fetchFailed(const QString& message);

  private:
    std::unique_ptr<Private> d;
};

// Opens a dataset another window may have opened already (its rows and
// position stay as they are).
inline void openIfClosed(ClientDataset& dataset) {
    if (!dataset.Active())
        dataset.Open();
}
