/*
 * Builds the e-mail window as a named, titled 480 by 320 form whose window variable is FEmail.
 */
#include "admin/UEmail.h"

TFEmail::TFEmail(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FEmail"));
    setWindowTitle(QStringLiteral("Envio de Email"));
    constexpr int kWidth = 480;
    constexpr int kHeight = 320;
    resize(kWidth, kHeight);
}

Form* TFEmail::formVariable() const {
    return FEmail;
}
