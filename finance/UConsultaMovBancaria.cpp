/*
 * Builds the withdrawals-and-deposits consult on the shared period consult by filling in its
 * configuration and adding a nature choice and a print button to its period row. The consult
 * receives its SQL and its parameter binding as callbacks into this window, so each refresh builds
 * the query from the nature chosen at that moment. The list's fields are the movement table's own
 * non-lookup columns, plus the account number from the join and a cheque-number lookup into a
 * second dataset, cheques_. A refresh reopens cheques_ before handing over to the base refresh
 * that reads the list.
 */
#include "finance/UConsultaMovBancaria.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "core/Periods.h"
#include "core/Schema.h"
#include "core/UDM.h"
#include "finance/BankMovements.h"
#include "finance/NatureFilter.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kNatureza = QStringLiteral("natureza");
constexpr int kNumeroContaCharacters = 50;
constexpr int kNumeroChequeCharacters = 40;

// The movement's own columns, its account's number from the query and the
// number of its cheque looked up in `cheques`.
std::vector<FieldDef> movementFields(ClientDataset* cheques) {
    std::vector<FieldDef> fields;
    // The schema's own lookup columns are left out; the lookup the list gets is the cheque number
    // defined below.
    for (const FieldDef& field :
         schema::fieldDefs(*schema::findTable(QStringLiteral("TMOVIMENTACAO_BANCARIA"))))
        if (!field.lookup)
            fields.push_back(field);
    FieldDef numeroConta;
    numeroConta.name = QStringLiteral("NUMERO_CONTA");
    numeroConta.size = kNumeroContaCharacters;
    fields.push_back(numeroConta);
    // The lookup matches the movement's CHEQUE to CODIGO in `cheques` and shows that row's
    // NUMERO_CHEQUE; e.g. a movement with CHEQUE 12 shows the number stored for cheque 12.
    FieldDef numeroCheque;
    numeroCheque.name = QStringLiteral("cheques");
    numeroCheque.size = kNumeroChequeCharacters;
    numeroCheque.lookup = true;
    numeroCheque.lookupDataset = cheques;
    numeroCheque.lookupKeyFields = kCodigo;
    numeroCheque.lookupResultField = QStringLiteral("NUMERO_CHEQUE");
    numeroCheque.keyFields = QStringLiteral("CHEQUE");
    fields.push_back(numeroCheque);
    return fields;
}

// Just the two columns the lookup needs, with CODIGO as the key.
std::vector<FieldDef> chequeNumberFields() {
    FieldDef codigo;
    codigo.name = kCodigo;
    codigo.type = FieldType::Integer;
    codigo.key = true;
    FieldDef numero;
    numero.name = QStringLiteral("NUMERO_CHEQUE");
    numero.size = kNumeroChequeCharacters;
    return {codigo, numero};
}

PeriodConsultConfig consultaMovBancaria() {
    PeriodConsultConfig config;
    config.caption = QStringLiteral("Consulta de Saques e Depósitos");
    config.listName = QStringLiteral("MOVBANCARIA");
    config.defaultPeriod = periodoMes;
    config.columns = {
        {kCodigo, QStringLiteral("CODIGO"), QStringLiteral("0000000")},
        {QStringLiteral("NATUREZA"), QStringLiteral("OPERAÇÃO"), QStringLiteral("DEPÓSITO")},
        {QStringLiteral("NUMERO_CONTA"), QStringLiteral("CONTA BANCÁRIA"),
         QStringLiteral("0012345-6 CONTA CORRENTE EMPRESARIAL")},
        {QStringLiteral("VALOR"), QStringLiteral("VALOR"), QStringLiteral("R$ 1.234.567,00")},
        {QStringLiteral("DATA"), QStringLiteral("DATA"), QStringLiteral("00/00/0000")},
        {QStringLiteral("HORARIO"), QStringLiteral("HORÁRIO"), QStringLiteral("00:00")},
        {QStringLiteral("cheques"), QStringLiteral("CHEQUE"), QStringLiteral("000123456789")},
    };
    return config;
}

}  // namespace

// The configuration is built in a lambda run while the base is constructed; its callbacks capture
// this and read RGNatureza, which is created in the body below and must exist before either
// callback runs.
TFConsultaMovBancaria::TFConsultaMovBancaria(QWidget* owner)
    : PeriodConsult(owner,
                    [this] {
                        PeriodConsultConfig config = consultaMovBancaria();
                        config.sql = [this] { return movimentosDoPeriodo(); };
                        config.bindParameters = [this](ClientDataset& list) { bindNatureza(list); };
                        return config;
                    }()),
      cheques_(new ClientDataset(this)) {
    setObjectName(QStringLiteral("FConsultaMovBancaria"));
    cheques_->setObjectName(QStringLiteral("TBCHEQUES"));
    cheques_->setConnection(DM->SQLConnection1.get());
    cheques_->setTableName(QStringLiteral("TCHEQUE"));
    cheques_->setFieldDefs(chequeNumberFields());
    // The list's fields are set after cheques_ is configured, since the cheque lookup points at
    // it.
    list().setFieldDefs(movementFields(cheques_));
    RGNatureza = makeNatureGroup(this, QStringLiteral("Tipo "), {kSaque, kDeposito});
    btnImprimir = makeButton(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnImprimir->setEnabled(false);
    // The nature choice goes just before Atualizar and print just after it: with Atualizar at
    // index 3, the group lands at 3, Atualizar moves to 4 and print goes to 5.
    const int atualizar = periodRow()->indexOf(btnAtualizar);
    periodRow()->insertWidget(atualizar, RGNatureza);
    periodRow()->insertWidget(atualizar + 2, btnImprimir);
}

Form* TFConsultaMovBancaria::formVariable() const {
    return FConsultaMovBancaria;
}

QStringList TFConsultaMovBancaria::movimentosDoPeriodo() const {
    QStringList sql{
        QStringLiteral("select TMOVIMENTACAO_BANCARIA.*, TCONTA_BANCARIA.NUMERO_CONTA"),
        QStringLiteral("from TMOVIMENTACAO_BANCARIA, TCONTA_BANCARIA"),
        QStringLiteral("where TMOVIMENTACAO_BANCARIA.CONTA_BANCARIA = TCONTA_BANCARIA.CODIGO"),
        QStringLiteral("and TMOVIMENTACAO_BANCARIA.DATA >= :datainicial"),
        QStringLiteral("and TMOVIMENTACAO_BANCARIA.DATA <= :datafinal")};
    // The nature condition is added only when a nature is chosen; the same test in bindNatureza
    // keeps :natureza bound exactly when the text uses it.
    if (!chosenNature(*RGNatureza).isEmpty())
        sql << QStringLiteral("and TMOVIMENTACAO_BANCARIA.NATUREZA = :natureza");
    sql << QStringLiteral("ORDER BY TMOVIMENTACAO_BANCARIA.DATA");
    return sql;
}

void TFConsultaMovBancaria::bindNatureza(ClientDataset& list) const {
    const QString natureza = chosenNature(*RGNatureza);
    if (!natureza.isEmpty())
        list.ParamByName(kNatureza).setAsString(natureza);
}

void TFConsultaMovBancaria::FormShow() {
    // Colours are applied before the base class's own showing steps run.
    aplicar_cor();
    PeriodConsult::FormShow();
}

void TFConsultaMovBancaria::btnAtualizarClick() {
    // Reopened before the list so the list's lookup finds cheques stored since the last refresh.
    cheques_->Close();
    cheques_->Open();
    PeriodConsult::btnAtualizarClick();
}
