/*
 * Runs one typed SQL statement against the main database for a support user. btnConfirmarClick
 * checks the user's type, then runStatement clears the previous result, runs the statement in a
 * transaction and, when it returns rows, moves them into TBExecutar. The grid shows TBExecutar's
 * rows through DSExecutar. The outcome picks between resizing the grid's columns and showing a
 * message.
 */
#include "admin/UComandos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "admin/AccessChecks.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kErroSintaxe = QStringLiteral("Erro de Sintaxe no Comando Digitado!");
const QString kExecutado = QStringLiteral("Comando SQL executado com sucesso!");
// The statement box holds a statement of a few lines; the grid takes the rest.
constexpr int kStatementMinHeight = 120;
constexpr int kStatementMaxHeight = 180;
constexpr int kWindowWidth = 1100;
constexpr int kWindowHeight = 640;

}  // namespace

TFComandos::TFComandos(QWidget* owner)
    : Form(owner), QExecutar(std::make_unique<Query>(*DM->SQLConnection1)) {
    buildWindow();
    connectHandler(btnConfirmar, &QPushButton::clicked, this, &TFComandos::btnConfirmarClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &TFComandos::btnSairClick);
}

TFComandos::~TFComandos() = default;

Form* TFComandos::formVariable() const {
    return FComandos;
}

void TFComandos::buildWindow() {
    setObjectName(QStringLiteral("FComandos"));
    setWindowTitle(QStringLiteral("Consulta SQL"));
    resize(kWindowWidth, kWindowHeight);
    Label1 = new QLabel(QStringLiteral("Digite abaixo os comandos em linguagem SQL diretamente "
                                       "para o banco de dados:"),
                        this);
    Label2 =
        new QLabel(QStringLiteral("Sistema Gerenciador de Banco de Dados: Firebird 2.1"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMinimumHeight(kStatementMinHeight);
    Memo1->setMaximumHeight(kStatementMaxHeight);
    TBExecutar = new ClientDataset(this);
    TBExecutar->setObjectName(QStringLiteral("TBExecutar"));
    // Links TBExecutar to the grid, which shows whatever rows the dataset holds.
    DSExecutar = new DataSource(TBExecutar, this);
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DSExecutar);
    btnConfirmar = makeButton(this, "btnConfirmar", QStringLiteral("Confirmar Comando SQL"));
    btnSair = makeButton(this, "btnSair", QStringLiteral("Sair"));

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Label2);
    botoes->addStretch(1);
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnSair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Memo1);
    layout->addLayout(botoes);
    // Stretch 1 gives the grid all the height the statement box does not take.
    layout->addWidget(DBGrid1, 1);
}

void TFComandos::btnConfirmarClick() {
    // Checked at every click, so a user whose type changes is refused at the next run.
    if (!checkSupport())
        return;
    switch (runStatement()) {
        case Outcome::Rows:
            DBGrid1->resizeColumnsToContents();  // the statement's own columns, read whole
            break;
        case Outcome::Executed:
            showInformation(kExecutado);
            break;
        case Outcome::Failed:
            showInformation(kErroSintaxe);
            break;
    }
}

TFComandos::Outcome TFComandos::runStatement() {
    // The previous result is cleared first, so a failed run leaves the grid empty.
    TBExecutar->Close();
    DBGrid1->clearColumns();
    try {
        QExecutar->setSQL(Memo1->toPlainText());
        TransactionScope transaction(*DM->SQLConnection1);
        // True when the statement returned rows; either way Commit is reached only if it did not
        // raise.
        const bool returnsRows = QExecutar->OpenOrExecSQL();
        transaction.Commit();
        if (!returnsRows)
            return Outcome::Executed;
        // The rows go to TBExecutar before QExecutar is closed, so the grid keeps showing them
        // after the query closes.
        TBExecutar->adoptRows(QExecutar->rows());
        QExecutar->Close();
        return Outcome::Rows;
    } catch (const std::exception&) {
        return Outcome::Failed;  // whatever the cause, rolled back and told the same way
    }
}

void TFComandos::btnSairClick() {
    close();
}
