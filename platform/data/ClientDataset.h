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
    void Refresh();        // every row again from the database; cursor kept by key
    void RefreshRecord();  // the current row again, by key
    bool RefreshRecord(const QVariant& key);  // the row with this key; false when gone (removed)

    // Worker thread: read the rows through the thread's own connection without
    // touching this dataset; the user-interface thread then adopts them (opens).
    RowSet fetchRows(Connection& threadConnection) const;
    void adoptRows(RowSet rows);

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

    // Ordering.
    void setIndexFieldNames(const QString& fields);
    QString IndexFieldNames() const;
    const std::vector<IndexDef>& IndexDefs() const;
    void AddIndex(const QString& name, const QString& fields, IndexOptions options = {});
    void setIndexName(const QString& name);
    QString IndexName() const;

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

  private:
    std::unique_ptr<Private> d;
};

// Opens a dataset another window may have opened already (its rows and
// position stay as they are).
inline void openIfClosed(ClientDataset& dataset) {
    if (!dataset.Active())
        dataset.Open();
}
