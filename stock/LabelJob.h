// The label job that every label window prints: its lines in the work table
// TMP_ETIQUETAS, read by the label reports in the order of CODIGO, and the
// barcode settings the window's choices give every barcode of a sheet.
//
// TMP_ETIQUETAS is a global temporary table: each connection sees only the
// rows it wrote, until it ends. So a desktop's job is read and emptied
// through the desktop's own connection (DM's main connection, which both
// DM.TBTMP_ETI and the reports' queries use), and two desktops printing labels
// at once never print nor delete each other's lines. Positions on a label
// sheet are report dots: a pixel of the report at 100 % (1/96 inch).
#pragma once

#include <QString>
#include <vector>

#include "platform/report/Barcode.h"

class ClientDataset;
class Connection;
class Query;

// One label of a job, as TMP_ETIQUETAS keeps it.
struct LabelLine {
    QString codigoBarras;
    QString descricao;
    double precoVenda = 0.0;
    QString referencia;
    qint64 produto = 0;
};

// The label of the product on the current row of a product dataset (TPRODUTO's fields).
LabelLine labelLineOf(ClientDataset& produtos);

// Replaces the desktop's job by `lines`, numbered 1, 2, ... in their order:
// the job emptied and filled in one transaction on the work table's
// connection, then the work table (DM.TBTMP_ETI) shown again when it is open.
void replaceLabelJob(ClientDataset& workTable, const std::vector<LabelLine>& lines);
// Adds one line after the highest of the job; returns its CODIGO.
qint64 appendLabelLine(ClientDataset& workTable, const LabelLine& line);
// Adds `count` copies of one line after the highest of the job, in one
// transaction (the job is the connection's own: no other desktop takes its
// codes). Returns the CODIGO of the last one (the highest before, when none).
qint64 appendLabelLines(ClientDataset& workTable, const LabelLine& line, int count);
// Empties the desktop's job.
void clearLabelJob(ClientDataset& workTable);

// The report's rows: "SELECT TMP_ETIQUETAS.* FROM TMP_ETIQUETAS" in the order
// of CODIGO, through the desktop's connection, opened.
void openLabelJobRows(Query& rows);

// What the window's choices say of every barcode of a sheet.
struct LabelBarcodeSettings {
    BarcodeType type = BarcodeType::CodeEAN13;
    BarcodeTextOption textOption = BarcodeTextOption::Code;
    BarcodeTextPosition textPosition = BarcodeTextPosition::BottomCenter;
    double angle = 0.0;

    void applyTo(Barcode& barcode) const;
};

// The bars of a label's barcode shortened so that, with its digits, it keeps
// to the height of its frame, as the label designs measure it (an empty code
// draws nothing and is left as it is). Call it once the code is set.
void fitBarsToFrame(ReportBarcode& barcode);

// Raises LabelCodeError when the code is empty or when the symbology cannot
// encode it, so that the sheet is refused once, before anything is
// previewed, instead of printing blank labels.
void requireEncodable(const LabelBarcodeSettings& settings, const QString& codigoBarras);

class LabelCodeError : public std::runtime_error {
  public:
    explicit LabelCodeError(const QString& message);
};
