// The promissory note printed on an A4 page: one band inside a thick frame,
// each caption followed by the note's text over an underline, the number and
// the amount in boxes, the due date as day, month name and four-digit year.
// It prints the note CodigoPromissoriaImpressao as stored now and leaves it
// current in the data module's notes; a note no longer stored prints blank.
#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

#include "forms/ReportWindow.h"

// The note to print; both "Imprimir" buttons set it before creating the form.
inline qint64 CodigoPromissoriaImpressao = 0;

// "Janeiro" … "Dezembro": the month (1 to 12) as the note writes it.
QString nomeDoMes(int mes);

// The due date as the note's first line writes it: day of two digits, the
// month's name, year of four digits; blank parts for a note without a date.
struct VencimentoPorPartes {
    QString dia;
    QString mes;
    QString ano;
};
VencimentoPorPartes dividirVencimento(const QDate& vencimento);

class TFImpressaoPromissorias : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFImpressaoPromissorias(QObject* owner);

    ReportBand* QRBand1;  // the note, framed
    ReportLabel* txtDia;
    ReportLabel* txtMes;
    ReportLabel* txtAno;

    // Makes the note current and copies it into the band's texts.
    void QRBand1BeforePrint();

    // The text printing a column of the note (named after it), or null.
    ReportLabel* campo(const QString& column) const;

  private:
    ReportLabel* registrar(ReportLabel* text, const QString& column);
    void buildFirstLine(double top);
    double buildBodyLines(double top);
    double buildSignerLines(double top);
    void fill(bool found);

    std::vector<std::pair<ReportLabel*, QString>> campos_;
};

inline QPointer<TFImpressaoPromissorias> FImpressaoPromissorias;

// The print buttons' protocol: CodigoPromissoriaImpressao ← nota, a print form
// owned by `owner` stored in FImpressaoPromissorias, its report previewed;
// returns when the preview closes. Nothing happens without a note (0).
void imprimirPromissoria(QObject* owner, qint64 nota);
