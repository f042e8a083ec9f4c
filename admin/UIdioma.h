// The language window: stores the desktop's language (TIDIOMA.IDIOMA, one of
// "English", "Português", "Español") and, whenever it closes, relabels a few
// menus, items and toolbar buttons of the main window in the stored language.
// The captions go by position in the menu bar as it is laid out; every item
// keeps its action.
#pragma once

#include <QPointer>
#include <QString>
#include <vector>

#include "platform/ui/Form.h"

class DBRadioGroup;
class QPushButton;
class MainWindowLink;

// One control the language relabels: a toolbar button by name, or the
// `menu`-th menu of the bar (from 1) and, when `item` is not 0, its item-th item.
struct RotuloIdioma {
    const char* button;
    int menu;
    int item;
    const char* portugues;
    const char* english;
    const char* espanol;
};
const std::vector<RotuloIdioma>& rotulosIdioma();

// Relabels the main window in `idioma`; any other value changes nothing.
void aplicarIdioma(MainWindowLink& main, const QString& idioma);

class TFIdioma : public Form {
    Q_OBJECT
  public:
    explicit TFIdioma(QWidget* owner = nullptr);

    DBRadioGroup* DBRadioGroup1;
    QPushButton* btnOk;

    void btnOkClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;
    void FormClose() override;
};

inline QPointer<TFIdioma> FIdioma;
