/*
 * A fixed 320 × 90 dialog with a title bar but no close button, showing the Accion label above the
 * text-less progress bar PB, both of which the export updates page by page.
 */
#include "forms/UPrgrs.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TFPrgrs::TFPrgrs(QWidget* owner) : Form(owner) {
    setWindowTitle(QStringLiteral("Exportando..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setObjectName(QStringLiteral("FPrgrs"));

    Accion = new QLabel(QStringLiteral("Página..."), this);
    Accion->setObjectName(QStringLiteral("Accion"));
    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->addWidget(Accion);
    layout->addWidget(PB);
    setFixedSize(320, 90);
}
