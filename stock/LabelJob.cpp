/*
 * Writes and reads the label job kept in TMP_ETIQUETAS through the connection of the work table
 * passed in. Each writing function runs its statements in one runOperation and only then refreshes
 * that work table if it is open, so the refresh sees the finished job. The rest turns a product
 * row into a line, applies the window's barcode settings, fits the bars into a report frame, and
 * refuses a code the symbology cannot draw.
 */
#include "stock/LabelJob.h"

#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"

namespace {

const QString kTabela = QStringLiteral("TMP_ETIQUETAS");

void deleteLabelLines(Connection& connection) {
    Query query(connection);
    // No WHERE clause: every row this connection can see goes, which is the desktop's whole job.
    query.setSQL(QStringLiteral("DELETE FROM TMP_ETIQUETAS"));
    query.ExecSQL();
}

void insertLabelLine(Connection& connection, qint64 codigo, const LabelLine& line) {
    Query query(connection);
    query.SQL() << "INSERT INTO TMP_ETIQUETAS"
                << " (CODIGO, CODIGOBARRAS, DESCRICAO, PRECO_VENDA, REFERENCIA, PRODUTO)"
                << " VALUES (:codigo, :codigobarras, :descricao, :preco_venda, :referencia,"
                << " :produto)";
    query.ParamByName("codigo").setAsInteger(codigo);
    query.ParamByName("codigobarras").setAsString(line.codigoBarras);
    query.ParamByName("descricao").setAsString(line.descricao);
    query.ParamByName("preco_venda").setAsFloat(line.precoVenda);
    query.ParamByName("referencia").setAsString(line.referencia);
    query.ParamByName("produto").setAsInteger(line.produto);
    query.ExecSQL();
}

// The work table shows the job as it now is (a closed one is left closed).
void showJobAgain(ClientDataset& workTable) {
    // Refreshing only an open table leaves a work table the window closed still closed.
    if (workTable.Active())
        workTable.Refresh();
}

Connection& connectionOf(ClientDataset& workTable) {
    Connection* connection = workTable.connection();
    // Without a connection nothing could be written, so this stops before any operation starts.
    if (connection == nullptr)
        throw std::logic_error("the label work table has no connection");
    return *connection;
}

}  // namespace

LabelLine labelLineOf(ClientDataset& produtos) {
    LabelLine line;
    line.codigoBarras = produtos.FieldByName(QStringLiteral("CODIGOBARRAS")).AsString();
    line.descricao = produtos.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    line.precoVenda = produtos.FieldByName(QStringLiteral("PRECO_VENDA")).AsFloat();
    line.referencia = produtos.FieldByName(QStringLiteral("REFERENCIA")).AsString();
    line.produto = produtos.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    return line;
}

void replaceLabelJob(ClientDataset& workTable, const std::vector<LabelLine>& lines) {
    Connection& connection = connectionOf(workTable);
    runOperation(connection, [&] {
        deleteLabelLines(connection);
        // Codes restart at 1 on each replacement, following the order of the lines.
        qint64 codigo = 0;
        for (const LabelLine& line : lines) insertLabelLine(connection, ++codigo, line);
    });
    showJobAgain(workTable);
}

qint64 appendLabelLine(ClientDataset& workTable, const LabelLine& line) {
    Connection& connection = connectionOf(workTable);
    const qint64 codigo = runOperation(connection, [&] {
        // The highest code is read in the same operation as the insert, so the new line goes after
        // every line already in the job.
        const qint64 code = highestCode(connection, kTabela) + 1;
        insertLabelLine(connection, code, line);
        return code;
    });
    showJobAgain(workTable);
    return codigo;
}

qint64 appendLabelLines(ClientDataset& workTable, const LabelLine& line, int count) {
    Connection& connection = connectionOf(workTable);
    const qint64 codigo = runOperation(connection, [&] {
        qint64 last = highestCode(connection, kTabela);
        for (int n = 0; n < count; ++n) insertLabelLine(connection, ++last, line);
        return last;
    });
    showJobAgain(workTable);
    return codigo;
}

void clearLabelJob(ClientDataset& workTable) {
    Connection& connection = connectionOf(workTable);
    runOperation(connection, [&] { deleteLabelLines(connection); });
    showJobAgain(workTable);
}

void openLabelJobRows(Query& rows) {
    rows.Close();
    rows.SQL().clear();
    rows.SQL() << "SELECT TMP_ETIQUETAS.* FROM TMP_ETIQUETAS"
               << "ORDER BY CODIGO";
    rows.Open();
}

void LabelBarcodeSettings::applyTo(Barcode& barcode) const {
    // Only type, text option, text position and angle are set; the text and height stay as the
    // barcode had them.
    barcode.Typ = type;
    barcode.ShowText = textOption;
    barcode.ShowTextPosition = textPosition;
    barcode.Angle = angle;
}

void fitBarsToFrame(ReportBarcode& element) {
    Barcode& barcode = element.barcode();
    // The bars first take the whole frame height so that size() measures the digits against it:
    // with a frame of 60 and a measured height of 72 the digits take 12 and the bars become 48,
    // never less than 1.
    barcode.Height = element.height();
    if (barcode.Text.isEmpty())
        return;
    const double digits = barcode.size().height() - barcode.Height;
    barcode.Height = qMax(1.0, element.height() - digits);
}

LabelCodeError::LabelCodeError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

void requireEncodable(const LabelBarcodeSettings& settings, const QString& codigoBarras) {
    // A code of blanks only counts as empty.
    if (codigoBarras.trimmed().isEmpty())
        throw LabelCodeError(QStringLiteral("O produto escolhido não tem código de barras."));
    Barcode barcode;
    settings.applyTo(barcode);
    barcode.Text = codigoBarras;
    // Measuring the barcode is enough to learn whether the type can encode the text; the size
    // itself is discarded.
    try {
        (void)barcode.size();
    } catch (const std::runtime_error&) {
        throw LabelCodeError(
            QStringLiteral("O código de barras \"%1\" não pode ser impresso no tipo %2.")
                .arg(codigoBarras, Barcode::typeName(settings.type)));
    }
}
