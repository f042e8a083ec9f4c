// What the cash-flow consult and its report share: the period typed in two
// date boxes, the day rows of TCAIXA_DIARIO within it and their movements of
// TMOV_CAIXA (with the account's name and nature), and the reversal of one
// movement.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

class ClientDataset;
class Edit;
class QHBoxLayout;
class QWidget;

// The cash totals' money picture (a zero prints "R$0,00").
inline const QString kMoneyPictureCaixa = QStringLiteral("R$###,###,###,##0.00");

// A period as typed: both ends, or none (a box left blank: every day).
struct PeriodoCaixa {
    std::optional<QDate> inicial;
    std::optional<QDate> final;
    bool limitado() const { return inicial && final; }
};

// Reads the two boxes: a blank box is no end, anything else must be a date
// (ConversionError otherwise).
PeriodoCaixa lerPeriodoCaixa(const Edit& inicial, const Edit& final);

// The day rows of the period in date order (every day row without a period).
void abrirCaixaDiario(ClientDataset& dias, const PeriodoCaixa& periodo);
// The movements filed under the day rows of the period, with NOME_CONTA and
// NATUREZA of their account; `dias` (through its data source) is their master.
void abrirMovimentacoesCaixa(ClientDataset& movimentos, const PeriodoCaixa& periodo);
// The fields of the movement lists that print as money.
void marcarValoresCaixa(ClientDataset& dias, ClientDataset& movimentos);

// The masked date boxes "PERÍODO DE " … " À " … on one row; the caller places
// the row and names nothing else.
struct PeriodoBoxes {
    Edit* txtDataInicial;
    Edit* txtDataFinal;
    QHBoxLayout* row;
};
PeriodoBoxes criarPeriodoBoxes(QWidget* parent);

// What the reversal of a movement did.
enum class Estorno {
    Estornado,           // taken back (its day row's sums too, when it has one)
    NaoEncontrado,       // no such movement any more: nothing changed
    ContaNaoEncontrada,  // its account is gone, its direction unknown: refused
};

inline const QString kContaEstornoNaoEncontrada = QStringLiteral(
    "Não é possível estornar esta movimentação: o tipo de receita/despesa não foi "
    "encontrado!");

// One operation (joined inside a caller's): the movement and its account are
// read in the database; with its day row it is taken back by
// TDM::estornar_caixa, without one it is only deleted.
Estorno estornarMovimentacao(qint64 movimento);
