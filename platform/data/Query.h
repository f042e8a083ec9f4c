#pragma once
// An SQL query on a connection: text set line by line, named parameters bound
// by type, the whole result read on Open. Unquoted aliases read back in upper case.
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/data/Field.h"
#include "platform/data/Params.h"
#include "platform/data/RowSet.h"

class Connection;

// Final: no class derives from a query, so the one that owns it (often
// through a unique_ptr) deletes it as what it is, without a virtual destructor.
class Query final : public FieldOwner {
  public:
    explicit Query(Connection& connection);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    QStringList& SQL() { return sql_; }
    void setSQL(const QString& text);
    QString text() const { return sql_.join(QLatin1Char('\n')); }

    // Raises DatabaseError when the text names no such parameter (checked on Open/ExecSQL).
    ParamRef ParamByName(const QString& name) { return ParamRef(params_, name); }
    ParamList& Params() { return params_; }

    void Open();
    void Close();
    bool Active() const { return active_; }
    void ExecSQL();  // statement without result set; own commit unless inside a TransactionScope
    // Prepares the text once and runs it as what it is: a statement that returns
    // rows is read as Open reads it (true); any other runs once as ExecSQL does
    // (false). For a statement whose kind is only known once it is prepared.
    bool OpenOrExecSQL();
    int RowsAffected() const { return rowsAffected_; }

    bool Eof() const;
    bool Bof() const { return row_ <= 0; }
    void First();
    void Next();
    int RecordCount() const { return rows_.rowCount(); }
    bool IsEmpty() const { return rows_.rowCount() == 0; }

    Field& FieldByName(const QString& name);  // raises DatabaseError when absent
    Field* FindField(const QString& name);
    Field& Fields(int index) { return *fields_.at(index); }
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    const RowSet& rows() const { return rows_; }

    // One value of a one-row query; NULL and no row read as 0.
    static qint64 scalarInt(Connection& connection, const QString& sql,
                            const QVariantMap& params = {});
    static double scalarFloat(Connection& connection, const QString& sql,
                              const QVariantMap& params = {});

    // FieldOwner
    QVariant fieldValue(int fieldIndex) const override;
    void setFieldValue(int fieldIndex, const QVariant& value) override;

  private:
    void takeResult(RowSet rows);

    Connection& connection_;
    QStringList sql_;
    ParamList params_;
    RowSet rows_;
    std::vector<std::unique_ptr<Field>> fields_;
    int row_ = 0;
    bool active_ = false;
    int rowsAffected_ = 0;
};
