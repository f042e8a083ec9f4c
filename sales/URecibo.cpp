/*
 * Builds the free receipt window's eleven labelled boxes and copies what is typed into a new
 * receipt report. buildBoxes puts label and box pairs in a grid and chains their tab order.
 * montar_relatorio creates FRelatorioRecibo, owned by this window, and copies each box's text into
 * the label at the same position. builtReport returns that report's QuickRep1, so it depends on
 * montar_relatorio having run first.
 */
#include "sales/URecibo.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/Edit.h"
#include "platform/ui/WindowParts.h"
#include "sales/URelatorioRecibo.h"

namespace {

// Room for a name, an address or an amount written out in full.
constexpr int kBoxWidth = 460;

}  // namespace

TFRecibo::TFRecibo(QWidget* owner) : ReportFilterWindow(owner, false) {
    setObjectName(QStringLiteral("FRecibo"));
    setWindowTitle(QStringLiteral("Emissão de Recibo"));
    buildBoxes();
    // In the last box Enter or Down previews.
    Edit11->OnKeyDown =
        clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, btnVisualizar}});
    adjustSize();
}

void TFRecibo::buildBoxes() {
    const struct {
        Edit** box;
        const char* caption;
    } rows[] = {
        {&Edit1, "RECIBO N°"},
        {&Edit2, "VALOR "},
        {&Edit3, "Recebi(emos) de "},
        {&Edit4, "a quantia de "},
        {&Edit5, "correspondente a "},
        {&Edit6, ""},
        {&Edit7, "Ex(Cidade, dia 01 de janeiro de 2011):"},
        {&Edit8, "Assinado: "},
        {&Edit9, "Nome: "},
        {&Edit10, "CPF/CNPJ: "},
        {&Edit11, "Endereço: "},
    };
    auto* grid = new QGridLayout(inputs());
    grid->setContentsMargins(0, 0, 0, 8);
    int line = 0;
    // Each Edit member is filled through its stored address. The objects are named Label1..Label11
    // and Edit1..Edit11 in row order; Edit6's label has an empty caption.
    for (const auto& row : rows) {
        auto* label = new QLabel(QString::fromUtf8(row.caption), inputs());
        label->setObjectName(QStringLiteral("Label%1").arg(line + 1));
        *row.box = new Edit(inputs());
        (*row.box)->setObjectName(QStringLiteral("Edit%1").arg(line + 1));
        (*row.box)->setMinimumWidth(kBoxWidth);
        grid->addWidget(label, line, 0);
        grid->addWidget(*row.box, line, 1);
        ++line;
    }
    // Tab order follows boxes(), which lists the members in the same order as the rows.
    QWidget* previous = nullptr;
    for (Edit* box : boxes()) {
        if (previous != nullptr)
            setTabOrder(previous, box);
        previous = box;
    }
}

std::vector<Edit*> TFRecibo::boxes() const {
    return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11};
}

Form* TFRecibo::formVariable() const {
    return FRecibo;
}

void TFRecibo::FormShow() {
    Edit1->setFocus();
}

void TFRecibo::montar_relatorio() {
    FRelatorioRecibo = new TFRelatorioRecibo(this);
    TFRelatorioRecibo& recibo = *FRelatorioRecibo;
    // labels[i] pairs with boxes()[i], so Edit1 goes to QRLabel10 and Edit11 to QRLabel20. The
    // loop relies on both lists holding eleven entries.
    ReportLabel* labels[] = {recibo.QRLabel10, recibo.QRLabel11, recibo.QRLabel12, recibo.QRLabel13,
                             recibo.QRLabel14, recibo.QRLabel15, recibo.QRLabel16, recibo.QRLabel17,
                             recibo.QRLabel18, recibo.QRLabel19, recibo.QRLabel20};
    const std::vector<Edit*> typed = boxes();
    for (size_t i = 0; i < typed.size(); ++i) labels[i]->setCaption(typed[i]->Text());
}

Report& TFRecibo::builtReport() {
    return *FRelatorioRecibo->QuickRep1;
}
