/*
 * Builds the client list report. A dataset of its own reads four TCLIENTE columns ordered by name
 * and is bound to the report. A title band carries the heading, and a detail band prints one line
 * per client with the columns laid out from kColumns.
 */
#include "registrations/UImpressaoCliente.h"

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"

namespace {

// Each entry gives the header text, the field, the left position and the width. The optional true
// is passed on as it stands to the column helpers.
const ReportColumn kColumns[] = {
    {"Código", "CODIGO", 0, 60},
    {"Nome", "NOME", 64, 240, true},
    {"Endereço", "ENDERECO", 308, 300, true},
    {"Telefone", "TELEFONE1", 612, 106, true},
};

}  // namespace

TFImpressaoCliente::TFImpressaoCliente(QObject* owner)
    : ReportWindow(owner), TBCliente(new ClientDataset(this)) {
    TBCliente->setConnection(DM->SQLConnection1.get());
    // Only the printed columns: the photos of every client would be read
    // otherwise, and with real photos they would not fit in memory.
    TBCliente->setCommandText(
        QStringLiteral("SELECT TCLIENTE.CODIGO, TCLIENTE.NOME, TCLIENTE.ENDERECO, "
                       "TCLIENTE.TELEFONE1 FROM TCLIENTE\nORDER BY TCLIENTE.NOME"));
    QuickRep1->setReportTitle(QStringLiteral("Lista de Clientes"));
    QuickRep1->setDataSet(QuickRep1->bind(*TBCliente));

    QRBandTitulo = QuickRep1->addBand(BandType::Title);
    // addTitle returns the height it used, which becomes the band's height.
    QRBandTitulo->setHeight(addTitle(*QRBandTitulo, QStringLiteral("LISTA DE CLIENTES")));
    addColumnHeader(kColumns, 9);
    QRBandDetalhe = QuickRep1->addBand(BandType::Detail);
    QRBandDetalhe->setObjectName(QStringLiteral("QRBandDetalhe"));
    QRBandDetalhe->setHeight(kReportLineHeight);
    addColumnFields(*QRBandDetalhe, kColumns);
}
