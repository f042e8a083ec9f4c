// The backup window: copies the database in use to a file the user chooses,
// and puts a chosen backup back in place of the database, after which the
// program ends. The copy is a consistent one made off the window's thread; a
// database on a server is backed up by the server's engine, which writes the
// file on the server (the message says where), or the message says that no
// backup was made and why. The restore replaces only a database this desktop
// opens as a local file, only with a copy or an engine's backup that proves to
// be a whole database of this system (see core/BackupRestore.h), and only for
// a user who keeps the "Configurações" menu.
#pragma once

#include <QPointer>

#include "platform/ui/Form.h"

class Edit;
class QLabel;
class QPushButton;
class QToolButton;

class TFBackup : public Form {
    Q_OBJECT
  public:
    explicit TFBackup(QWidget* owner = nullptr);
    ~TFBackup() override;

    QLabel* Label1;
    Edit* txtCaminhoRealizar;
    QToolButton* btnBuscar1;
    QPushButton* btnRealizar;
    QLabel* Label2;
    Edit* txtCaminhoRestaurar;
    QToolButton* btnBuscar2;
    QPushButton* btnRestaurar;
    QPushButton* btnSair;

    void btnBuscar1Click();
    void btnBuscar2Click();
    void btnRealizarClick();
    void btnRestaurarClick();
    void btnSairClick();
    void txtCaminhoRealizarClick();
    void txtCaminhoRestaurarClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;

  private:
    void buildWindow();
    void connectHandlers();
    // The copies run on a worker while the window waits; they raise what failed.
    void copyOffTheWindowThread(const QString& source, const QString& target);
    void backupOnTheServer(const QString& source, const QString& target);
    void restore(const QString& backupFile, const QString& target);
};

inline QPointer<TFBackup> FBackup;
