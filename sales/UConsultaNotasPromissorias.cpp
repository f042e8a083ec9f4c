/*
 * Builds the promissory-note consult on the shared period consult. A configuration supplies the
 * period query, the note table's fields plus a client-name lookup, the grid columns and the global
 * that receives the picked code. The window itself adds a print button next to the exit button.
 * The lookup reads the data module's clients table, so the constructor opens that table before the
 * list can fill in names.
 */
#include "sales/UConsultaNotasPromissorias.h"

#include <QHBoxLayout>

#include "core/Schema.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/WindowParts.h"
#include "sales/UImpressaoPromissorias.h"

namespace {

// The length given to the looked-up client name field.
constexpr int kClientNameCharacters = 125;
constexpr int kWidth = 1350;
constexpr int kHeight = 520;

QStringList notasDoPeriodo() {
    return {QStringLiteral("SELECT TNOTA_PROMISSORIA.* FROM TNOTA_PROMISSORIA"),
            QStringLiteral("WHERE TNOTA_PROMISSORIA.DATA_EMISSAO >= :datainicial"),
            QStringLiteral("AND TNOTA_PROMISSORIA.DATA_EMISSAO <= :datafinal"),
            QStringLiteral("ORDER BY TNOTA_PROMISSORIA.DATA_EMISSAO")};
}

// The table's own fields (money and dates shown as everywhere else) and the
// client's name, looked up in the data module's clients.
std::vector<FieldDef> camposDasNotas() {
    // Every field of TNOTA_PROMISSORIA as the schema describes it, with the lookup appended last.
    std::vector<FieldDef> fields =
        schema::fieldDefs(*schema::findTable(QStringLiteral("TNOTA_PROMISSORIA")));
    // NOME_CLIENTE is not a column of the table: for each note it takes NOME from the TBCLIENTE
    // row whose CODIGO equals the note's CLIENTE.
    FieldDef nome;
    nome.name = QStringLiteral("NOME_CLIENTE");
    nome.size = kClientNameCharacters;
    nome.lookup = true;
    nome.lookupDataset = DM->TBCLIENTE;
    nome.lookupKeyFields = QStringLiteral("CODIGO");
    nome.lookupResultField = QStringLiteral("NOME");
    nome.keyFields = QStringLiteral("CLIENTE");
    fields.push_back(nome);
    return fields;
}

PeriodConsultConfig consultaNotasPromissorias() {
    PeriodConsultConfig config;
    config.caption = QStringLiteral("Consulta de Notas Promissórias");
    config.listName = QStringLiteral("PROMISSORIAS");
    config.defaultPeriod = periodoMes;
    // The query's two parameters bound both ends of the period inclusively, so a note issued on
    // the first or the last day is listed.
    config.sql = notasDoPeriodo;
    config.fields = camposDasNotas();
    // One sample name serves every name column: emitter, client, creditor and both guarantors.
    const QString nome = QStringLiteral("MARIA APARECIDA DOS");
    config.columns = {
        {QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), QStringLiteral("0000000")},
        {QStringLiteral("NOME_EMITENTE"), QStringLiteral("NOME_EMITENTE"), nome},
        {QStringLiteral("CLIENTE"), QStringLiteral("CÓD.CLI."), QStringLiteral("000000")},
        {QStringLiteral("NOME_CLIENTE"), QStringLiteral("NOME DO CLIENTE"), nome},
        {QStringLiteral("NOME_DO_CREDOR"), QStringLiteral("CREDOR"), nome},
        {QStringLiteral("NUMERO"), QStringLiteral("NÚMERO"), QStringLiteral("0001/2025")},
        {QStringLiteral("VALOR"), QStringLiteral("VALOR"), QStringLiteral("R$ 1.234.567,00")},
        {QStringLiteral("AVALISTA_NOME_1"), QStringLiteral("AVALISTA 1"), nome},
        {QStringLiteral("AVALISTA_NOME_2"), QStringLiteral("AVALISTA 2"), nome},
        {QStringLiteral("DATA_EMISSAO"), QStringLiteral("EMISSÃO"), QStringLiteral("00/00/0000")},
        {QStringLiteral("VENCIMENTO"), QStringLiteral("VENCIMENTO"), QStringLiteral("00/00/0000")},
    };
    // PeriodConsult writes the picked code through this pointer.
    config.pickedCode = &CodigoPromissoriaSelecionada;
    return config;
}

}  // namespace

TFConsultaNotasPromissorias::TFConsultaNotasPromissorias(QWidget* owner)
    : PeriodConsult(owner, consultaNotasPromissorias()) {
    setObjectName(QStringLiteral("FConsultaNotasPromissorias"));
    // The table is opened only when it is closed, so a table that is already active is left as it
    // is.
    if (!DM->TBCLIENTE->Active())
        DM->TBCLIENTE->Open();
    btnImprimir = makeButton(this, "btnImprimir", QStringLiteral("Imprimir"));
    // The button takes the place just before btnSair in the period row.
    periodRow()->insertWidget(periodRow()->indexOf(btnSair), btnImprimir);
    connectHandler(btnImprimir, &QPushButton::clicked, this,
                   &TFConsultaNotasPromissorias::btnImprimirClick);
    resize(kWidth, kHeight);
}

Form* TFConsultaNotasPromissorias::formVariable() const {
    return FConsultaNotasPromissorias;
}

void TFConsultaNotasPromissorias::btnImprimirClick() {
    // The code comes from the list's current row.
    imprimirPromissoria(this, currentCode());
}
