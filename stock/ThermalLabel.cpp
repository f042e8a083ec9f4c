/*
 * Builds and sends thermal price labels. A fixed command template has its "[FIELD]" placeholders
 * replaced by escaped product text, and the barcode must be digits. The lines go to an owner-only
 * temporary file that `lp` prints raw. Because `lp` is started without waiting, the file must
 * outlive the send, so one static remembers its name and the next send deletes it first.
 */
#include "stock/ThermalLabel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include "platform/sys/Processes.h"

namespace {

const QString kSemFila = QStringLiteral("Nenhuma impressora de etiquetas está configurada.");
const QString kSoNumeros = QStringLiteral(
    "O código de barras deste produto deve conter apenas números para esta etiqueta!");
const QString kSemArquivo =
    QStringLiteral("Não foi possível gravar o arquivo da etiqueta para a impressora.");
const QString kSemLp = QStringLiteral(
    "Não foi possível enviar a etiqueta para a impressora (o programa lp não pôde ser "
    "iniciado).");

const QString kLp = QStringLiteral("lp");

// The previous print's file: `lp` has long read it when the next print comes.
QString& previousFile() {
    // A single process-wide name; only sendThermalLabel reads or changes it.
    static QString path;
    return path;
}

// Auto-removal is off because `lp` reads the file after this returns. The lines are joined with
// CRLF and end with one, then encoded as Latin-1, so characters outside Latin-1 do not keep their
// form.
QString writePrivateFile(const QStringList& lines) {
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("vertexa-etiqueta-XXXXXX.txt")));
    file.setAutoRemove(false);
    if (!file.open())
        throw ThermalLabelError(kSemArquivo);
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray text =
        (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    // A short write or failed flush removes the file before throwing, so no partial label is left
    // behind.
    if (file.write(text) != text.size() || !file.flush()) {
        file.remove();
        throw ThermalLabelError(kSemArquivo);
    }
    return file.fileName();
}

}  // namespace

const QStringList& thermalLabelTemplate() {
    static const QStringList lines{
        "Q320,019",
        "q831",
        "rN",
        "S4",
        "D7",
        "ZT",
        "JB",
        "OD",
        "R56,0",
        "N",
        "A105,45,2,3,1,1,N,\"[PRECO_VENDA]\"",
        "A219,40,2,1,1,1,N,\"A Vista R$\"",
        "A227,103,2,2,1,1,N,\"[DESCRICAO]\"",
        "A146,151,2,3,1,1,N,\"[CODIGOBARRAS]\"",
        "A166,277,2,2,1,1,N,\"IMPRESSAO\"",
        "B57,154,0,2,2,5,72,N,\"[CODIGOBARRAS]\"",
        "A345,45,2,3,1,1,N,\"[PRECO_VENDA]\"",
        "A459,40,2,1,1,1,N,\"A Vista R$\"",
        "A467,103,2,2,1,1,N,\"[DESCRICAO]\"",
        "A386,151,2,3,1,1,N,\"[CODIGOBARRAS]\"",
        "A406,277,2,2,1,1,N,\"IMPRESSAO\"",
        "B297,154,0,2,2,5,72,N,\"[CODIGOBARRAS]\"",
        "P1",
    };
    return lines;
}

// Example: TUBO 1/2" becomes TUBO 1/2\", and a tab or line break in the text is dropped rather
// than escaped.
QString quotedCommandText(const QString& value) {
    QString safe;
    safe.reserve(value.size());
    for (const QChar c : value) {
        if (c.category() == QChar::Other_Control)
            continue;
        if (c == u'\\' || c == u'"')
            safe += u'\\';
        safe += c;
    }
    return safe;
}

// Example: with fieldText giving "9,90" for PRECO_VENDA, A105,45,2,3,1,1,N,"[PRECO_VENDA]" becomes
// A105,45,2,3,1,1,N,"9,90". A "[X]" that fieldText rejects stays as "[X]". A "[" with no later "]"
// leaves the rest of the line as it is.
QStringList fillThermalTemplate(const QStringList& lines, const ThermalFieldText& fieldText) {
    QStringList filled;
    for (const QString& line : lines) {
        QString out;
        qsizetype at = 0;
        while (at < line.size()) {
            const qsizetype open = line.indexOf(u'[', at);
            const qsizetype close = open < 0 ? -1 : line.indexOf(u']', open + 1);
            if (close < 0) {
                out += line.mid(at);
                break;
            }
            const std::optional<QString> value = fieldText(line.mid(open + 1, close - open - 1));
            out += line.mid(at, open - at);
            out += value ? quotedCommandText(*value) : line.mid(open, close - open + 1);
            // Scanning resumes after the "]", so the text just inserted is never searched for
            // placeholders.
            at = close + 1;
        }
        filled << out;
    }
    return filled;
}

ThermalLabelError::ThermalLabelError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

QString ThermalLabelError::message() const {
    return QString::fromStdString(what());
}

void requireThermalBarcode(const QString& codigoBarras) {
    // Starts false for an empty text, so "" is refused. "0123" passes, while "12A" or full-width
    // digits fail.
    bool digits = !codigoBarras.isEmpty();
    for (const QChar c : codigoBarras) digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
        throw ThermalLabelError(kSoNumeros);
}

void sendThermalLabel(const QString& queue, const QStringList& lines) {
    // Checked before anything is written, so a missing queue leaves no file behind.
    if (queue.trimmed().isEmpty())
        throw ThermalLabelError(kSemFila);
    if (!previousFile().isEmpty())
        QFile::remove(previousFile());
    const QString path = writePrivateFile(lines);
    // The name is recorded before `lp` is started, so the file is still removed by the next send
    // even if starting `lp` fails.
    previousFile() = path;
    const QString lp = findProgramOnPath(kLp);
    // When `lp` is not found on the PATH, the fixed /usr/bin/lp is tried instead.
    if (!startProgram(lp.isEmpty() ? QStringLiteral("/usr/bin/lp") : lp,
                      {QStringLiteral("-d"), queue.trimmed(), QStringLiteral("-o"),
                       QStringLiteral("raw"), path}))
        throw ThermalLabelError(kSemLp);
}
