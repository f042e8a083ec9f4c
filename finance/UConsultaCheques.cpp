/*
 * Sets up the cheque consult on PeriodConsult. The columns and the default month come from
 * consultaCheques, while the constructor adds the SQL and its parameters, the nature group and two
 * buttons. At each refresh, the chosen nature decides both the text chequesDoPeriodo returns and
 * whether the natureza parameter is bound. Printing and the spreadsheet both first rebuild the
 * cheque report from the dates and nature the boxes hold at that moment.
 */
#include "finance/UConsultaCheques.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "core/Periods.h"
#include "finance/NatureFilter.h"
#include "finance/URelatorioCheques.h"
#include "platform/data/ClientDataset.h"
#include "platform/report/SpreadsheetWriter.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/WindowParts.h"

namespace {

PeriodConsultConfig consultaCheques() {
    PeriodConsultConfig config;
    config.caption = QStringLiteral("Consulta de Cheques");
    config.listName = QStringLiteral("CHEQUES");
    config.defaultPeriod = periodoMes;
    config.fields = chequeListFields();
    const QString valor = QStringLiteral("R$ 123.456,00");
    const QString data = QStringLiteral("00/00/0000");
    config.columns = {
        {QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), QStringLiteral("0000000")},
        {QStringLiteral("AGENCIA"), QStringLiteral("AGÊNCIA"), QStringLiteral("1234-5")},
        {QStringLiteral("CONTA"), QStringLiteral("CONTA"), QStringLiteral("01.234.567-8")},
        {QStringLiteral("nome_banco"), QStringLiteral("BANCO"),
         QStringLiteral("BANCO DO BRASIL S.A.")},
        {QStringLiteral("EMITENTE"), QStringLiteral("EMITENTE"),
         QStringLiteral("JOSÉ CARLOS DE OLIVEIRA")},
        {QStringLiteral("clientes"), QStringLiteral("CLIENTE"),
         QStringLiteral("MARIA APARECIDA DOS SANTOS")},
        {QStringLiteral("fornecedores"), QStringLiteral("FORNECEDOR"),
         QStringLiteral("METALÚRGICA SÃO JOSÉ LTDA")},
        {QStringLiteral("VALOR"), QStringLiteral("VALOR"), valor},
        {QStringLiteral("NUMERO_CHEQUE"), QStringLiteral("N° CHEQUE"), QStringLiteral("000123456")},
        {QStringLiteral("DATA"), QStringLiteral("DATA"), data},
        {QStringLiteral("NATUREZA"), QStringLiteral("NATUREZA"), QStringLiteral("RECEBIDO")},
        {QStringLiteral("DIAS_PRA_COMPENSAR"), QStringLiteral("DIAS P/COMPENSAR"),
         QStringLiteral("00")},
        {QStringLiteral("DATA_DEPOSITO"), QStringLiteral("DT. DEPÓSITO"), data},
        {QStringLiteral("BOM_PARA"), QStringLiteral("BOM PARA"), data},
    };
    config.maximized = true;
    return config;
}

}  // namespace

TFConsultaCheques::TFConsultaCheques(QWidget* owner)
    : PeriodConsult(owner, [this] {
          PeriodConsultConfig config = consultaCheques();
          // The flag tells chequesDoPeriodo to filter on a nature, and bindParameters binds
          // natureza under the same condition, so the text and the parameters agree.
          config.sql = [this] { return chequesDoPeriodo(!chosenNature(*RGNatureza).isEmpty()); };
          config.bindParameters = [this](ClientDataset& list) {
              const QString natureza = chosenNature(*RGNatureza);
              if (!natureza.isEmpty())
                  list.ParamByName(QStringLiteral("natureza")).setAsString(natureza);
          };
          return config;
      }()) {
    setObjectName(QStringLiteral("FConsultaCheques"));
    RGNatureza = makeNatureGroup(this, QStringLiteral("Operação"),
                                 {QStringLiteral("EMITIDO"), QStringLiteral("RECEBIDO")});
    btnImprimir = makeButton(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnExcel = makeButton(this, "btnExcel", QStringLiteral("Gerar em Excel"));
    // RGNatureza goes where Atualizar stood and pushes it one place right; the buttons follow.
    // With Atualizar at 4, the group lands at 4, Atualizar at 5, Imprimir at 6 and Excel at 7.
    const int atualizar = periodRow()->indexOf(btnAtualizar);
    periodRow()->insertWidget(atualizar, RGNatureza);
    periodRow()->insertWidget(atualizar + 2, btnImprimir);
    periodRow()->insertWidget(atualizar + 3, btnExcel);
    connectHandler(btnImprimir, &QPushButton::clicked, this, &TFConsultaCheques::btnImprimirClick);
    connectHandler(btnExcel, &QPushButton::clicked, this, &TFConsultaCheques::btnExcelClick);
}

Form* TFConsultaCheques::formVariable() const {
    return FConsultaCheques;
}

void TFConsultaCheques::FormShow() {
    aplicar_cor();
    PeriodConsult::FormShow();
}

void TFConsultaCheques::montarRelatorio() {
    // The dates come from the text boxes as they are now, not from the last Atualizar.
    const QDate inicial = StrToDate(txtDataInicial->Text());
    const QDate final = StrToDate(txtDataFinal->Text());
    // Any previous report window is deleted before a new one replaces it; deleting the null data
    // of an empty QPointer does nothing.
    delete FRelatorioCheques.data();
    FRelatorioCheques = new TFRelatorioCheques(this);
    FRelatorioCheques->abrir(inicial, final, chosenNature(*RGNatureza));
}

void TFConsultaCheques::btnImprimirClick() {
    montarRelatorio();
    FRelatorioCheques->QuickRep1->Preview();
}

// A desktop without a spreadsheet program offers to keep the file.
void TFConsultaCheques::btnExcelClick() {
    montarRelatorio();
    // The spreadsheet is written from the report's own dataset, so it holds what montarRelatorio
    // just loaded.
    SpreadsheetWriter::fromDataset(*FRelatorioCheques->TBCheques, kListaDeCheques)
        .saveAndOpen(this);
}
