// Looking at a dialog the program opens as the person sees it: the dialog is
// opened the program's way (it blocks until it closes), looked at once it is
// up, pictured, and cancelled.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <functional>

#include "platform/ui/Translations.h"

namespace dialogpictures {

// A guard against a dialog that never comes, not a speed goal.
constexpr int kLongestWaitMs = 30000;
constexpr int kLookEveryMs = 10;

// While it lives the test program speaks as the programs do after their start
// (useBrazilianPortuguese); the default locale and the translators go after.
class BrazilianPortuguese {
  public:
    BrazilianPortuguese() : translators_(useBrazilianPortuguese(*qApp)) {}
    ~BrazilianPortuguese() {
        for (QTranslator* translator : translators_) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(previous_);
    }
    BrazilianPortuguese(const BrazilianPortuguese&) = delete;
    BrazilianPortuguese& operator=(const BrazilianPortuguese&) = delete;

  private:
    QLocale previous_;
    QList<QTranslator*> translators_;
};

// Runs `open`, which shows a modal dialog and returns once it has closed.
// When the dialog is up and `ready` says it has settled (a file list read, for
// instance), `look` gets it; then it is cancelled. False when no dialog came.
inline bool lookAtModalDialog(const std::function<void()>& open,
                              const std::function<bool(QDialog&)>& ready,
                              const std::function<void(QDialog&)>& look) {
    bool seen = false;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    poll.setInterval(kLookEveryMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        if (!ready(*dialog) && waited.elapsed() < kLongestWaitMs)
            return;
        poll.stop();
        seen = true;
        look(*dialog);
        dialog->reject();
    });
    poll.start();
    open();
    poll.stop();
    return seen;
}

// Every text the dialog shows or offers: its title, labels, buttons and their
// tips, group and tab titles, the items of its lists, the headings and rows of
// its views.
inline QStringList shownTexts(QWidget& dialog) {
    QStringList texts{dialog.windowTitle()};
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text() << button->toolTip();
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) texts << group->title();
    for (const QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    }
    for (const QComboBox* list : dialog.findChildren<QComboBox*>()) {
        for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    }
    for (const QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (model == nullptr)
            continue;
        const QModelIndex root = view->rootIndex();
        for (int column = 0; column < model->columnCount(root); ++column) {
            texts << model->headerData(column, Qt::Horizontal).toString();
            for (int row = 0; row < model->rowCount(root); ++row)
                texts << model->index(row, column, root).data().toString();
        }
    }
    return texts;
}

// The English words of Qt's dialogs, as they show when a text is left
// untranslated, and the English months of a date. The font dialog's list of
// styles is not among them: it shows each font's own names of its faces.
inline QStringList englishWordsIn(const QStringList& texts) {
    static const QRegularExpression english(
        QStringLiteral(
            "\\b(Folder|Drive|Alias|Open|Save|Cancel|Name|Size|Type|Date Modified|Look in|"
            "File name|Files of type|Back|Forward|Parent Directory|Create New Folder|List View|"
            "Detail View|Computer|Print|Printer|Properties|Options|Copies|Output file|Location|"
            "Basic colors|Custom colors|Pick Screen Color|Add to Custom Colors|Hue|Red|Green|"
            "Blue|Font|Font style|Effects|Strikeout|Underline|Sample|Writing System|"
            "Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)\\b"),
        QRegularExpression::UseUnicodePropertiesOption);  // "Março" is one word
    QStringList found;
    for (const QString& text : texts) {
        const QString plain = QString(text).remove(QLatin1Char('&'));
        auto matches = english.globalMatch(plain);
        while (matches.hasNext())
            found << matches.next().captured(0) + QStringLiteral(" in \"") + plain +
                         QLatin1Char('"');
    }
    return found;
}

}  // namespace dialogpictures
