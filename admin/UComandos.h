// The SQL console: a support user types one statement and runs it against the
// main database. A query runs once and its rows fill the grid with all their
// columns; any other statement runs once in its own transaction, committed.
// Every failure shows one message and changes nothing. The user's type is read
// again before each run: only "SUPORTE" runs anything.
#pragma once

#include <QPointer>
#include <memory>

#include "platform/ui/Form.h"

class ClientDataset;
class DBGrid;
class DataSource;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class Query;

class TFComandos : public Form {
    Q_OBJECT
  public:
    explicit TFComandos(QWidget* owner = nullptr);
    ~TFComandos() override;

    QLabel* Label1;
    QLabel* Label2;
    QPlainTextEdit* Memo1;
    std::unique_ptr<Query> QExecutar;
    ClientDataset* TBExecutar;
    DataSource* DSExecutar;
    DBGrid* DBGrid1;
    QPushButton* btnConfirmar;
    QPushButton* btnSair;

    void btnConfirmarClick();
    void btnSairClick();

  protected:
    Form* formVariable() const override;

  private:
    void buildWindow();
    enum class Outcome { Rows, Executed, Failed };
    // Runs the statement; a failed one is rolled back.
    Outcome runStatement();
};

inline QPointer<TFComandos> FComandos;
