/*
 * The raw-material stock report's filter window adds an order choice and a PDF button to
 * ReportFilterWindow. Every output goes through gerar_relatorio, which makes a
 * TFRelatorioEstoqueMateria and opens it in the chosen order. builtReport and exportDataset hand
 * its report and rows back to the base class. Those two methods therefore need gerar_relatorio to
 * have run first.
 */
#include "production/UFiltroRelatorioMateriaPrima.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "forms/UExportQR.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "production/URelatorioEstoqueMateria.h"

namespace {

// The positions of these items are read as OrdemMateriaPrima values, both at 668 and in
// gerar_relatorio, so the list must keep the enum's order.
const QStringList kOrdens = {QStringLiteral("CÓDIGO"),     QStringLiteral("CÓDIGO INTERNO"),
                             QStringLiteral("NOME"),       QStringLiteral("UNIDADE"),
                             QStringLiteral("REFERÊNCIA"), QStringLiteral("ESTOQUE ATUAL")};
// The order choices are laid out in two columns.
constexpr int kOrderColumns = 2;
// The save dialog's filter, which offers only .pdf files.
const QString kPdfFilter = QStringLiteral(".PDF (*.pdf)");

}  // namespace

TFFiltroRelatorioMateriaPrima::TFFiltroRelatorioMateriaPrima(QWidget* owner)
    : ReportFilterWindow(owner, true), ExportQR1(new TExportQR(this)) {
    setObjectName(QStringLiteral("FFiltroRelatorioMateriaPrima"));
    setWindowTitle(QStringLiteral("Filtro de Relatório de Estoque de Matérias Primas"));
    RGOrdenar = new DBRadioGroup(inputs());
    RGOrdenar->setObjectName(QStringLiteral("RGOrdenar"));
    RGOrdenar->setTitle(QStringLiteral(" ORDENAR POR "));
    RGOrdenar->setItems(kOrdens);
    RGOrdenar->setColumns(kOrderColumns);
    // NOME is preselected through its enum value used as the item index.
    RGOrdenar->setItemIndex(static_cast<int>(OrdemMateriaPrima::Nome));
    auto* layout = new QVBoxLayout(inputs());
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(RGOrdenar);
    // The base's spreadsheet button is only relabelled here.
    btnExcel->setText(QStringLiteral("Planilha"));
    btnPDF = addButton("btnPDF", QStringLiteral("PDF"));
    connectHandler(btnPDF, &QPushButton::clicked, this,
                   &TFFiltroRelatorioMateriaPrima::btnPDFClick);
    // Sized after every control and button is in place.
    adjustSize();
}

Form* TFFiltroRelatorioMateriaPrima::formVariable() const {
    return FFiltroRelatorioMateriaPrima;
}

void TFFiltroRelatorioMateriaPrima::gerar_relatorio() {
    // A new report window, with this window as parent, is made on every call, and the global
    // points to the latest one.
    FRelatorioEstoqueMateria = new TFRelatorioEstoqueMateria(this);
    FRelatorioEstoqueMateria->abrir(
        static_cast<OrdemMateriaPrima>(qMax(RGOrdenar->ItemIndex(), 0)));
}

Report& TFFiltroRelatorioMateriaPrima::builtReport() {
    // Valid only after gerar_relatorio has set FRelatorioEstoqueMateria.
    return *FRelatorioEstoqueMateria->QuickRep1;
}

ClientDataset& TFFiltroRelatorioMateriaPrima::exportDataset() {
    return *FRelatorioEstoqueMateria->TBMateriaPrima;
}

QString TFFiltroRelatorioMateriaPrima::exportTitle() const {
    return QStringLiteral("Relatório de Estoque de Matéria Prima");
}

// ".PDF" is added unless the chosen name already ends with it, in any case.
void TFFiltroRelatorioMateriaPrima::btnPDFClick() {
    const std::optional<QString> arquivo =
        chooseSaveFile(this, QStringLiteral("Salvar"), QString(), kPdfFilter);
    // A cancelled dialog returns before any report is built.
    if (!arquivo)
        return;
    gerar_relatorio();
    Report& report = builtReport();
    // The pages are prepared before the export reads them.
    report.Prepare();
    ExportQR1->Report = &report;
    ExportQR1->ExportToPDF(*arquivo, false, false);
}
