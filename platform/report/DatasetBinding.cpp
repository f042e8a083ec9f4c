// The report engine and the spreadsheet writer over the data layer's datasets.
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/report/DatasetChart.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/SpreadsheetWriter.h"

namespace {

// Reads rows of a ClientDataset or a Query through its own cursor.
template <class Rows>
class DatasetAdapter : public ReportDataset {
  public:
    // Keeps a reference only: First and Next move the dataset's own cursor, so whatever else reads
    // that dataset sees the position the report leaves it at.
    explicit DatasetAdapter(Rows& rows) : rows_(rows) {}

    void First() override { rows_.First(); }
    void Next() override { rows_.Next(); }
    bool Eof() const override { return rows_.Eof(); }
    bool IsEmpty() const override { return rows_.IsEmpty(); }
    qint64 RecordCount() const override { return rows_.RecordCount(); }
    // Each call looks the field up by name again; an unknown name fails however FieldByName fails.
    QVariant value(const QString& fieldName) const override {
        return rows_.FieldByName(fieldName).Value();
    }
    QString displayText(const QString& fieldName) const override {
        return rows_.FieldByName(fieldName).DisplayText();
    }
    QByteArray blob(const QString& fieldName) const override {
        return rows_.FieldByName(fieldName).AsBlob();
    }

  private:
    Rows& rows_;
};

// Reads the rows a ClientDataset holds, by position: its cursor stays where
// it is, and a streaming dataset's rows still to come are not waited for (a
// chart is drawn again as they come).
class HeldRowsAdapter : public ReportDataset {
  public:
    explicit HeldRowsAdapter(ClientDataset& rows) : rows_(rows) {}

    // The position is a plain row index, so charting never disturbs the cursor of a grid showing
    // the same dataset.
    void First() override { row_ = 0; }
    void Next() override { ++row_; }
    // RecordCount is asked on every step, so rows that arrive during a read are included up to
    // where the loop stops.
    bool Eof() const override { return row_ >= rows_.RecordCount(); }
    bool IsEmpty() const override { return rows_.RecordCount() == 0; }
    QVariant value(const QString& fieldName) const override {
        return rows_.valueAt(row_, rows_.FieldByName(fieldName).Index());
    }
    QString displayText(const QString& fieldName) const override {
        return rows_.displayTextAt(row_, rows_.FieldByName(fieldName).Index());
    }
    QByteArray blob(const QString& fieldName) const override {
        // Bytes come from the held value converted by QVariant, not from the field's own blob
        // reader.
        return value(fieldName).toByteArray();
    }

  private:
    ClientDataset& rows_;
    int row_ = 0;
};

}  // namespace

// The adapter is kept in adapters_ as a unique_ptr, so the returned pointer stays valid while the
// report holds its adapters, even when the vector grows; the dataset itself must outlive the
// report's use of it.
ReportDataset* Report::bind(ClientDataset& dataset) {
    adapters_.push_back(std::make_unique<DatasetAdapter<ClientDataset>>(dataset));
    return adapters_.back().get();
}

ReportDataset* Report::bind(Query& query) {
    adapters_.push_back(std::make_unique<DatasetAdapter<Query>>(query));
    return adapters_.back().get();
}

// The column index f is shared between the header, the number formats and each row's values, so
// they line up by field position.
SpreadsheetWriter SpreadsheetWriter::fromDataset(ClientDataset& dataset, const QString& title) {
    SpreadsheetWriter writer(title);
    QStringList header;
    for (int f = 0; f < dataset.FieldCount(); ++f) {
        Field& field = dataset.Fields(f);
        header << field.FieldName();
        // Only currency fields get the two-decimal grouped format; other columns keep the writer's
        // default.
        if (field.Currency()) {
            writer.setNumberFormat(f, QStringLiteral("#,##0.00"));
        }
    }
    writer.setHeader(header);
    // The dataset's cursor is rewound and ends past the last row when the sheet is built.
    dataset.First();
    while (!dataset.Eof()) {
        QVariantList values;
        for (int f = 0; f < dataset.FieldCount(); ++f) {
            Field& field = dataset.Fields(f);
            // Blob fields are written as null cells, so the columns still match the header.
            values << (field.DataType() == FieldType::Blob ? QVariant() : field.Value());
        }
        writer.addRow(values);
        dataset.Next();
    }
    return writer;
}

void DatasetChart::showPie(ClientDataset& rows, const QString& valueField,
                           const QString& labelField) {
    // The adapter lives only for this call; the cast selects the ReportDataset overload rather
    // than calling this one again.
    HeldRowsAdapter adapter(rows);
    showPie(static_cast<ReportDataset&>(adapter), valueField, labelField);
}

void DatasetChart::showPie(ClientDataset& rows, const QString& valueField,
                           const QString& labelField, const PieWhole& whole) {
    HeldRowsAdapter adapter(rows);
    showPie(static_cast<ReportDataset&>(adapter), valueField, labelField, whole);
}

void DatasetChart::showArea(ClientDataset& rows, const QString& dateField,
                            const QString& valueField) {
    HeldRowsAdapter adapter(rows);
    showArea(static_cast<ReportDataset&>(adapter), dateField, valueField);
}

void DatasetChart::showLine(ClientDataset& rows, const QString& dateField,
                            const QString& valueField) {
    HeldRowsAdapter adapter(rows);
    showLine(static_cast<ReportDataset&>(adapter), dateField, valueField);
}
