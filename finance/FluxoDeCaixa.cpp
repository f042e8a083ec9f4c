/*
 * Builds the SQL of the cash-flow day list and movement list from an optional period, creates the
 * masked date boxes that period is read from, and reverses one movement. A period is either both
 * dates or none. linhasPeriodo and bindPeriodo test the same limitado(), so the WHERE clause and
 * its two parameters always appear together. The reversal reads the stored movement, its account
 * and its day row inside one runOperation, then shows that movement again in the data module's
 * movement list.
 */
#include "finance/FluxoDeCaixa.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/Transaction.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/Edit.h"

namespace {

const QString kDateMask = QStringLiteral("!99/99/0000;1;_");
constexpr int kDateBoxPadding = 16;

std::optional<QDate> dataDigitada(const Edit& box) {
    // A box holding only blanks counts as no end; anything else is parsed by StrToDate.
    if (box.storedText().trimmed().isEmpty())
        return std::nullopt;
    return StrToDate(box.Text());
}

void bindPeriodo(ClientDataset& rows, const PeriodoCaixa& periodo) {
    // A period with only one end binds nothing, so it lists every day, just as an empty period
    // does.
    if (!periodo.limitado())
        return;
    rows.ParamByName(QStringLiteral("datainicial")).setAsDate(*periodo.inicial);
    rows.ParamByName(QStringLiteral("datafinal")).setAsDate(*periodo.final);
}

QString linhasPeriodo(const PeriodoCaixa& periodo) {
    if (!periodo.limitado())
        return QString();
    return QStringLiteral(
        "where TCAIXA_DIARIO.DATA >= :datainicial\nand TCAIXA_DIARIO.DATA <= :datafinal\n");
}

struct MovimentoGravado {
    qint64 conta = 0;
    qint64 caixaDiario = 0;
};

std::optional<MovimentoGravado> movimentoGravado(Connection& connection, qint64 movimento) {
    Query query(connection);
    query.SQL() << QStringLiteral(
        "select CONTA, CAIXA_DIARIO from TMOV_CAIXA where CODIGO = :codigo");
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(movimento);
    query.Open();
    // No row with that code gives no value, which estornarMovimentacao reports as NaoEncontrado.
    if (query.Eof())
        return std::nullopt;
    return MovimentoGravado{query.FieldByName(QStringLiteral("CONTA")).AsInteger(),
                            query.FieldByName(QStringLiteral("CAIXA_DIARIO")).AsInteger()};
}

bool existe(Connection& connection, const QString& tabela, qint64 codigo) {
    // The table name is spliced into the text and the code is bound; any count above 0 counts as
    // existing.
    return Query::scalarInt(
               connection,
               QStringLiteral("select count(*) from %1 where CODIGO = :codigo").arg(tabela),
               {{QStringLiteral("codigo"), codigo}}) > 0;
}

void excluirMovimento(Connection& connection, qint64 movimento) {
    Query remove(connection);
    remove.SQL() << QStringLiteral("delete from TMOV_CAIXA where CODIGO = :codigo");
    remove.ParamByName(QStringLiteral("codigo")).setAsInteger(movimento);
    remove.ExecSQL();
}

}  // namespace

PeriodoCaixa lerPeriodoCaixa(const Edit& inicial, const Edit& final) {
    return {dataDigitada(inicial), dataDigitada(final)};
}

void abrirCaixaDiario(ClientDataset& dias, const PeriodoCaixa& periodo) {
    // The dataset is closed before the text changes, then reopened with the period's parameters
    // bound.
    dias.Close();
    dias.setCommandText(QStringLiteral("select TCAIXA_DIARIO.* from TCAIXA_DIARIO\n") +
                        linhasPeriodo(periodo) + QStringLiteral("order by TCAIXA_DIARIO.DATA"));
    bindPeriodo(dias, periodo);
    dias.Open();
}

void abrirMovimentacoesCaixa(ClientDataset& movimentos, const PeriodoCaixa& periodo) {
    movimentos.Close();
    // The inner join lists only movements filed under a day row, and the period filters on the
    // day's DATA rather than on the movement itself. The left join keeps a movement whose account
    // is gone, with NOME_CONTA and NATUREZA null.
    movimentos.setCommandText(
        QStringLiteral("select TMOV_CAIXA.*, TCONTAS.NOME as NOME_CONTA, TCONTAS.NATUREZA\n"
                       "from TMOV_CAIXA\n"
                       "join TCAIXA_DIARIO on TCAIXA_DIARIO.CODIGO = TMOV_CAIXA.CAIXA_DIARIO\n"
                       "left join TCONTAS on TCONTAS.CODIGO = TMOV_CAIXA.CONTA\n") +
        linhasPeriodo(periodo) + QStringLiteral("order by TMOV_CAIXA.CODIGO"));
    bindPeriodo(movimentos, periodo);
    movimentos.Open();
}

void marcarValoresCaixa(ClientDataset& dias, ClientDataset& movimentos) {
    for (const char* field : {"VALOR_ENTRADAS", "VALOR_SAIDAS", "SALDO_DIA", "SALDO_ANTERIOR"})
        dias.FieldByName(QString::fromLatin1(field)).setCurrency(true);
    movimentos.FieldByName(QStringLiteral("VALOR")).setCurrency(true);
}

PeriodoBoxes criarPeriodoBoxes(QWidget* parent) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    auto* inicial = new Edit(parent);
    inicial->setObjectName(QStringLiteral("txtDataInicial"));
    auto* final = new Edit(parent);
    final->setObjectName(QStringLiteral("txtDataFinal"));
    for (Edit* date : {inicial, final}) {
        date->setEditMask(kDateMask);
        // Each box is as wide as the sample text in its own font, plus kDateBoxPadding pixels.
        date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                            kDateBoxPadding);
    }
    auto* de = new QLabel(QStringLiteral("PERÍODO DE "), parent);
    de->setBuddy(inicial);
    auto* ate = new QLabel(QStringLiteral(" À "), parent);
    ate->setBuddy(final);
    row->addWidget(de);
    row->addWidget(inicial);
    row->addWidget(ate);
    row->addWidget(final);
    return {inicial, final, row};
}

Estorno estornarMovimentacao(qint64 movimento) {
    Connection& connection = *DM->SQLConnection1;
    // The checks run in a fixed order. A missing movement stops everything. A missing account
    // refuses the reversal before the day row is looked at. With a day row, a false result from
    // estornar_caixa is reported as NaoEncontrado. Without a day row, the movement is simply
    // deleted.
    const Estorno estorno = runOperation(connection, [&] {
        const std::optional<MovimentoGravado> gravado = movimentoGravado(connection, movimento);
        if (!gravado)
            return Estorno::NaoEncontrado;
        if (!existe(connection, QStringLiteral("TCONTAS"), gravado->conta))
            return Estorno::ContaNaoEncontrada;
        if (existe(connection, QStringLiteral("TCAIXA_DIARIO"), gravado->caixaDiario))
            return DM->estornar_caixa(movimento) ? Estorno::Estornado : Estorno::NaoEncontrado;
        excluirMovimento(connection, movimento);
        return Estorno::Estornado;
    });
    // Runs after the operation whatever the outcome, so the list reflects the movement's stored
    // state.
    showStoredRow(DM->TBMOV_CAIXA, movimento);
    return estorno;
}
