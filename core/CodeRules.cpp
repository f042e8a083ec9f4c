/*
 * Checks typed codes for digits only and builds the in-store EAN-13 text of a record code.
 */
#include "core/CodeRules.h"

#include <QtGlobal>

namespace {

// The digits before the code: "20" and the zeros, twelve with the code.
constexpr int kDigitsBeforeCheck = 12;
constexpr int kPrefixAndCode = 10;  // twelve less "20"

}  // namespace

bool IsNumeric(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString codigoBarrasInterno(qint64 codigo) {
    const QString numero = QString::number(codigo);
    QString texto = QStringLiteral("20");
    texto += QString(qMax(1, kPrefixAndCode - int(numero.size())), u'0');
    texto += numero;
    int soma = 0;
    for (int i = 0; i < kDigitsBeforeCheck; ++i) {
        const int digito = texto.at(i).digitValue();
        soma += (i % 2 == 0) ? digito : 3 * digito;
    }
    // For code 1 the text is "200000000001", so the sum is 2 + 3 × 1 = 5 and the check digit is 5.
    // The outer % 10 turns a sum ending in 0 into 0, not 10.
    texto += QString::number((10 - soma % 10) % 10);
    return texto;
}
