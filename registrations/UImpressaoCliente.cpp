#include "registrations/UImpressaoCliente.h"

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"

namespace {

struct Column {
    const char* heading;
    const char* field;
    double left;
    double width;
};

const Column kColumns[] = {
    {"Código", "CODIGO", 0, 60},
    {"Nome", "NOME", 64, 240},
    {"Endereço", "ENDERECO", 308, 300},
    {"Telefone", "TELEFONE1", 612, 106},
};
constexpr double kRowHeight = 16.0;

}  // namespace

TFImpressaoCliente::TFImpressaoCliente(QObject* owner)
    : ReportWindow(owner), TBCliente(new ClientDataset(this)) {
    TBCliente->setConnection(DM->SQLConnection1.get());
    TBCliente->setCommandText(
        QStringLiteral("SELECT TCLIENTE.* FROM TCLIENTE\nORDER BY TCLIENTE.NOME"));
    QuickRep1->setReportTitle(QStringLiteral("Lista de Clientes"));
    QuickRep1->setDataSet(QuickRep1->bind(*TBCliente));

    QRBandTitulo = QuickRep1->addBand(BandType::Title);
    const double headings = addTitle(*QRBandTitulo, QStringLiteral("LISTA DE CLIENTES"));
    QRBandDetalhe = QuickRep1->addBand(BandType::Detail);
    QRBandDetalhe->setObjectName(QStringLiteral("QRBandDetalhe"));
    QRBandDetalhe->setHeight(kRowHeight);
    for (const Column& column : kColumns) {
        QRBandTitulo
            ->addLabel(QRectF(column.left, headings, column.width, kRowHeight),
                       QString::fromUtf8(column.heading))
            ->setFont(textFont(9, true));
        ReportDataText* text = QRBandDetalhe->addDataText(
            QRectF(column.left, 0, column.width, kRowHeight), QString::fromLatin1(column.field));
        text->setObjectName(QString::fromLatin1(column.field));
        text->setFont(textFont(8));
    }
    QRBandTitulo->setHeight(headings + kRowHeight + 4);
}
