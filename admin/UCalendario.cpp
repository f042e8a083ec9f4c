/*
 * Shows a month calendar in Brazilian Portuguese, with grid lines and a close button, and selects
 * today's date each time the window is shown.
 */
#include "admin/UCalendario.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "platform/sys/Clock.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/WindowParts.h"

TFCalendario::TFCalendario(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FCalendario"));
    setWindowTitle(QStringLiteral("Calendário"));
    Calendario = new MonthCalendar(this);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    // Month and day names follow Portuguese (Brazil), whatever the system's locale.
    Calendario->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Calendario->setGridVisible(true);
    btnFechar = makeButton(this, "btnFechar", QStringLiteral("Fechar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Calendario);
    layout->addWidget(btnFechar, 0, Qt::AlignRight);
    connectHandler(btnFechar, &QPushButton::clicked, this, &TFCalendario::btnFecharClick);
}

Form* TFCalendario::formVariable() const {
    return FCalendario;
}

void TFCalendario::FormShow() {
    // Runs at each show, so a window shown again returns to today.
    Calendario->setSelectedDate(Clock::today());
}

void TFCalendario::btnFecharClick() {
    close();
}
