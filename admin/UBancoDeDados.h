// The database-configuration window: edits the desktop's backup settings (the
// file the automatic backup copies, its target, whether it runs and every how
// many minutes) and ends the program so that they take effect at the next
// start. An interval that is no whole number is refused before anything is
// stored; 0 or less leaves the automatic backup off.
#pragma once

#include <QPointer>

#include "platform/ui/Form.h"

class Edit;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

class TFBancoDeDados : public Form {
    Q_OBJECT
  public:
    explicit TFBancoDeDados(QWidget* owner = nullptr);

    Edit* txtBancoDeDados;
    QToolButton* btnBuscar1;
    Edit* txtBackupBanco;
    QToolButton* btnBuscar2;
    QCheckBox* CheckBox1;
    Edit* txtMinutos;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;

    void FormCreate();
    void btnBuscar1Click();
    void btnBuscar2Click();
    void btnConfirmarClick();
    void btnCancelarClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;

  private:
    void buildWindow();
    void loadSettings();
};

inline QPointer<TFBancoDeDados> FBancoDeDados;
