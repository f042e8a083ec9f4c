// The free receipt "Emissão de Recibo": the user types the texts of a receipt
// tied to no record (number, value, whom it was received from, the amount,
// what it refers to, place and date, the signer) and previews or prints them
// exactly as typed on an A4 receipt. Nothing is stored.
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"

class Edit;
class QLabel;

class TFRecibo : public ReportFilterWindow {
    Q_OBJECT
  public:
    explicit TFRecibo(QWidget* owner);

    Edit* Edit1;   // "RECIBO N°"
    Edit* Edit2;   // "VALOR "
    Edit* Edit3;   // "Recebi(emos) de "
    Edit* Edit4;   // "a quantia de "
    Edit* Edit5;   // "correspondente a "
    Edit* Edit6;   // the reference's second line
    Edit* Edit7;   // place and date
    Edit* Edit8;   // "Assinado: "
    Edit* Edit9;   // "Nome: "
    Edit* Edit10;  // "CPF/CNPJ: "
    Edit* Edit11;  // "Endereço: "

    // A new receipt page owned by this window (FRelatorioRecibo) with the typed texts.
    void montar_relatorio() override;

  protected:
    void FormShow() override;
    Form* formVariable() const override;
    Report& builtReport() override;

  private:
    void buildBoxes();
    std::vector<Edit*> boxes() const;
};

inline QPointer<TFRecibo> FRecibo;
