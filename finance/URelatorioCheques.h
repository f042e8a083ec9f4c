// The cheque list ("Lista de Cheques"): the company header, then one block of
// labelled values per cheque, on white and cream rows, white first; no page
// footer. Its rows are the cheques of a period (and of one nature, or all)
// whose bank exists, in date order, read by the report's own dataset: the
// cheque consult previews them and exports them to a spreadsheet.
#pragma once

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <vector>

#include "forms/ReportWindow.h"
#include "platform/data/FieldDef.h"

class ClientDataset;

inline const QString kListaDeCheques = QStringLiteral("Lista de Cheques");

// The query of the cheques of a period (:datainicial, :datafinal) and, when
// `porNatureza`, of one nature (:natureza).
QStringList chequesDoPeriodo(bool porNatureza);
// The list's fields in their order: the client's, the bank's and the
// supplier's names, the cheque's columns, then the bank's NOME.
std::vector<FieldDef> chequeListFields();
// Sets the query's parameters; an empty nature lists every nature.
void bindChequesDoPeriodo(ClientDataset& list, const QDate& inicial, const QDate& final,
                          const QString& natureza);

class TFRelatorioCheques : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioCheques(QObject* owner);

    // QCheques → DSPCheques → TBCheques: the report's own rows.
    ClientDataset* TBCheques;

    ReportBand* QRBandTitulo;
    ReportBand* QRBandDetalhe;

    // Reads the cheques of the period and nature ("" every nature).
    void abrir(const QDate& inicial, const QDate& final, const QString& natureza);

    void QRBandTituloBeforePrint();
    void QRBandDetalheBeforePrint();

  private:
    void buildDetail();

    CompanyHeader empresa_;
    RowStripes listras_;
};

inline QPointer<TFRelatorioCheques> FRelatorioCheques;
