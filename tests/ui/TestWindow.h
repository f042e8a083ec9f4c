// A small data-entry window built on the form base, as the registration
// windows are: a client record with every kind of data-aware control, the
// standard buttons with their hidden shortcuts, a navigator and a list grid.
#pragma once

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/WindowParts.h"

// Tables come first, then banks 1 to 3, then three clients. Client 2 points at bank 9, which
// TBANCO lacks, has ATIVO null and a TIPO_PESSOA that is not one of the radio group's items.
// Client 3 has only code and name, so every other field is null. Together these rows give the
// controls values that match nothing.
inline const QStringList kClientTables = {
    "CREATE TABLE TBANCO (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(50))",
    "CREATE TABLE TCLIENTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(50), TELEFONE "
    "VARCHAR(20), "
    "CPF VARCHAR(14), DATANASC DATE, UF VARCHAR(2), BANCO INTEGER, ATIVO VARCHAR(3), TIPO_PESSOA "
    "VARCHAR(12), "
    "RENDA DOUBLE PRECISION, OBSERVACAO BLOB SUB_TYPE 1, FOTO BLOB SUB_TYPE 0)",
    "insert into TBANCO values (1, 'BANCO DO BRASIL')",
    "insert into TBANCO values (2, 'CAIXA')",
    "insert into TBANCO values (3, 'ITAU')",
    "insert into TCLIENTE (CODIGO, NOME, TELEFONE, CPF, UF, BANCO, ATIVO, TIPO_PESSOA, RENDA) "
    "values "
    "(1, 'ANA', '(011)3333-4444', '123.456.789-09', 'SP', 2, 'SIM', 'FÍSICA', 1500)",
    "insert into TCLIENTE (CODIGO, NOME, TELEFONE, CPF, UF, BANCO, ATIVO, TIPO_PESSOA) values "
    "(2, 'BRUNO', '(000)0000-0000', '000.000.000-00', 'RJ', 9, NULL, 'OUTRA')",
    "insert into TCLIENTE (CODIGO, NOME) values (3, 'CARLA')",
};

// CODIGO is both required and the key, matching TBANCO's primary key.
inline std::vector<FieldDef> bankFields() {
    return {FieldDef{.name = "CODIGO", .type = FieldType::Integer, .required = true, .key = true},
            FieldDef{.name = "NOME", .type = FieldType::String, .size = 50}};
}

// One definition per TCLIENTE column, in table order, plus NOME_BANCO, which has no column: it
// names BANCO as its key here, and CODIGO and NOME in banks. Only the banks pointer is kept, so
// the bank dataset must stay alive as long as the clients use these fields.
inline std::vector<FieldDef> clientFields(ClientDataset* banks) {
    return {
        FieldDef{.name = "CODIGO", .type = FieldType::Integer, .required = true, .key = true},
        FieldDef{.name = "NOME", .type = FieldType::String, .size = 50},
        FieldDef{.name = "TELEFONE",
                 .type = FieldType::String,
                 .size = 20,
                 .editMask = "!\\(999\\)0000-0000;1;_"},
        FieldDef{
            .name = "CPF", .type = FieldType::String, .size = 14, .editMask = "000.000.000-00"},
        FieldDef{.name = "DATANASC", .type = FieldType::Date, .editMask = "!99/99/0000;1;_"},
        FieldDef{.name = "UF", .type = FieldType::String, .size = 2},
        FieldDef{.name = "BANCO", .type = FieldType::Integer},
        FieldDef{.name = "ATIVO", .type = FieldType::String, .size = 3},
        FieldDef{.name = "TIPO_PESSOA", .type = FieldType::String, .size = 12},
        FieldDef{.name = "RENDA", .type = FieldType::Float, .currency = true},
        FieldDef{.name = "OBSERVACAO", .type = FieldType::Memo},
        FieldDef{.name = "FOTO", .type = FieldType::Blob},
        FieldDef{.name = "NOME_BANCO",
                 .type = FieldType::String,
                 .size = 50,
                 .lookup = true,
                 .lookupDataset = banks,
                 .lookupKeyFields = "CODIGO",
                 .lookupResultField = "NOME",
                 .keyFields = "BANCO"},
    };
}

// The fields sit in a grid on the left and a button panel on the right. The control pointers and
// click counters are public so tests can drive the window and check what happened.
class TFTeste : public Form {
    Q_OBJECT
  public:
    // Controls are built first, then bound to the data sources, then shortcuts and handlers are
    // set. data_ is taken last, from the client source as it is at that moment.
    TFTeste(QWidget* owner, DataSource* clients, DataSource* banks) : Form(owner) {
        setWindowTitle("Cadastro de Teste");
        auto* root = new QHBoxLayout(this);
        auto* fields = new QGridLayout;
        root->addLayout(fields, 1);
        int row = 0;
        // Puts a caption and its control on the same row, with the label as the control's buddy.
        // row advances after each call, so the grid lands on the row after the last field and
        // spans both columns.
        auto add = [&](const QString& caption, QWidget* box) {
            auto* label = new QLabel(caption, this);
            label->setBuddy(box);
            fields->addWidget(label, row, 0);
            fields->addWidget(box, row++, 1);
        };
        DBText1 = new DBText(this);
        add("CÓDIGO", DBText1);
        DBEdit1 = new DBEdit(this);
        DBEdit1->setCharCase(CharCase::Upper);
        add("NOME", DBEdit1);
        DBEdit2 = new DBEdit(this);
        DBEdit2->setBlankRule(BlankRule::Phone);
        add("TELEFONE", DBEdit2);
        DBEdit3 = new DBEdit(this);
        DBEdit3->setBlankRule(BlankRule::Cpf);
        add("CPF", DBEdit3);
        DBEdit4 = new DBEdit(this);
        DBEdit4->setBlankRule(BlankRule::BirthDate);
        add("DATA NASC.", DBEdit4);
        DBComboBox1 = new DBComboBox(this);
        DBComboBox1->setStyle(ComboStyle::DropDownList);
        DBComboBox1->setItems({"XX", "MG", "RJ", "SP"});
        add("UF", DBComboBox1);
        DBLookupComboBox1 = new DBLookupComboBox(this);
        add("BANCO", DBLookupComboBox1);
        DBEdit5 = new DBEdit(this);
        add("RENDA MENSAL", DBEdit5);
        DBCheckBox1 = new DBCheckBox(this);
        DBCheckBox1->setText("ATIVO");
        add("", DBCheckBox1);
        DBRadioGroup1 = new DBRadioGroup(this);
        DBRadioGroup1->setTitle("TIPO DE PESSOA");
        DBRadioGroup1->setItems({"FÍSICA", "JURÍDICA"});
        DBRadioGroup1->setColumns(2);
        add("", DBRadioGroup1);
        DBMemo1 = new DBMemo(this);
        DBMemo1->setFixedHeight(50);
        add("OBSERVAÇÃO", DBMemo1);
        txtBusca = new Edit(this);
        txtBusca->setCharCase(CharCase::Upper);
        add("BUSCA", txtBusca);
        DBGrid1 = new DBGrid(this);
        DBGrid1->addColumn("CODIGO", "CÓDIGO");
        DBGrid1->addColumn("NOME", "NOME");
        DBGrid1->addColumn("NOME_BANCO", "BANCO");
        DBGrid1->addColumn("RENDA", "RENDA");
        DBGrid1->setRowSelect(true);
        DBGrid1->setMinimumHeight(110);
        fields->addWidget(DBGrid1, row++, 0, 1, 2);

        Panel1 = new Panel(this);
        auto* buttons = new QVBoxLayout(Panel1);
        DBImage1 = new DBImage(Panel1);
        DBImage1->setFixedSize(96, 72);
        buttons->addWidget(DBImage1);
        // Each tuple holds the address of a member pointer, so *button writes the member itself
        // even though the tuple is a copy.
        for (auto [button, name, caption] : {std::tuple{&btnNovo, "btnNovo", "Novo"},
                                             std::tuple{&btnAlterar, "btnAlterar", "Alterar"},
                                             std::tuple{&btnSalvar, "btnSalvar", "Salvar"},
                                             std::tuple{&btnCancelar, "btnCancelar", "Cancelar"},
                                             std::tuple{&btnExcluir, "btnExcluir", "Excluir"},
                                             std::tuple{&btnConsultar, "btnConsultar", "Consultar"},
                                             std::tuple{&btnSair, "btnSair", "Sair"}}) {
            *button = makeButton(Panel1, name, QString::fromUtf8(caption));
            buttons->addWidget(*button);
        }
        DBNavigator1 = new DBNavigator(Panel1);
        buttons->addWidget(DBNavigator1);
        buttons->addStretch();
        root->addWidget(Panel1);

        // All five edits share the client source; each gets its own field below.
        for (DBEdit* edit : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5})
            edit->setDataSource(clients);
        DBEdit1->setDataField("NOME");
        DBEdit2->setDataField("TELEFONE");
        DBEdit3->setDataField("CPF");
        DBEdit4->setDataField("DATANASC");
        DBEdit5->setDataField("RENDA");
        DBText1->setDataSource(clients);
        DBText1->setDataField("CODIGO");
        DBComboBox1->setDataSource(clients);
        DBComboBox1->setDataField("UF");
        // The list comes from banks (key CODIGO, shown NOME), while the value read and written is
        // the client's BANCO.
        DBLookupComboBox1->setListSource(banks);
        DBLookupComboBox1->setKeyField("CODIGO");
        DBLookupComboBox1->setListField("NOME");
        DBLookupComboBox1->setDataSource(clients);
        DBLookupComboBox1->setDataField("BANCO");
        DBCheckBox1->setDataSource(clients);
        DBCheckBox1->setDataField("ATIVO");
        DBRadioGroup1->setDataSource(clients);
        DBRadioGroup1->setDataField("TIPO_PESSOA");
        DBMemo1->setDataSource(clients);
        DBMemo1->setDataField("OBSERVACAO");
        DBImage1->setDataSource(clients);
        DBImage1->setDataField("FOTO");
        DBNavigator1->setDataSource(clients);
        DBGrid1->setDataSource(clients);

        focusSink();
        addStandardShortcuts();
        // Novo, Excluir and Consultar only count clicks; Alterar, Salvar and Cancelar run the
        // methods below; Sair closes the window.
        connectHandler(btnNovo, &QPushButton::clicked, this, [this] { ++novo; });
        connectHandler(btnAlterar, &QPushButton::clicked, this, &TFTeste::btnAlterarClick);
        connectHandler(btnSalvar, &QPushButton::clicked, this, &TFTeste::btnSalvarClick);
        connectHandler(btnCancelar, &QPushButton::clicked, this, &TFTeste::btnCancelarClick);
        connectHandler(btnExcluir, &QPushButton::clicked, this, [this] { ++excluir; });
        connectHandler(btnConsultar, &QPushButton::clicked, this, [this] { ++consultar; });
        connectHandler(btnSair, &QPushButton::clicked, this, [this] { close(); });
        // nomeExits counts each call of the name edit's OnExit.
        DBEdit1->OnExit = [this] { ++nomeExits; };
        data_ = clients->DataSet();
    }

    // Puts the current client into editing and enables Salvar and Cancelar; nothing is disabled
    // here.
    void btnAlterarClick() {
        data_->Edit();
        btnSalvar->setEnabled(true);
        btnCancelar->setEnabled(true);
    }
    // Focus is moved away before the record is posted, and the post comes before ApplyUpdates.
    // salvar is counted only after both return, so a throw from either leaves the count unchanged.
    // Unlike Cancelar, this leaves both buttons enabled.
    void btnSalvarClick() {
        moveFocusToSink();
        data_->Post();
        data_->ApplyUpdates(0);
        ++salvar;
    }
    // Typing is discarded before the dataset cancels. Then the click is counted and Salvar and
    // Cancelar are disabled again.
    void btnCancelarClick() {
        discardTyping();
        data_->Cancel();
        ++cancelar;
        btnSalvar->setEnabled(false);
        btnCancelar->setEnabled(false);
    }

    DBText* DBText1;
    DBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5;
    DBComboBox* DBComboBox1;
    DBLookupComboBox* DBLookupComboBox1;
    DBCheckBox* DBCheckBox1;
    DBRadioGroup* DBRadioGroup1;
    DBMemo* DBMemo1;
    DBImage* DBImage1;
    Edit* txtBusca;
    DBGrid* DBGrid1;
    Panel* Panel1;
    QPushButton *btnNovo, *btnAlterar, *btnSalvar, *btnCancelar, *btnExcluir, *btnConsultar,
        *btnSair;
    DBNavigator* DBNavigator1;

    // All counters start at zero for each window, and shows counts FormShow calls.
    int novo = 0, salvar = 0, cancelar = 0, excluir = 0, consultar = 0, nomeExits = 0, shows = 0;

  protected:
    Form* formVariable() const override;
    // shows is counted before aplicar_cor, so it rises even if the colour step throws.
    void FormShow() override {
        ++shows;
        aplicar_cor();
    }

  private:
    ClientDataset* data_;
};

// As a QPointer, FTeste becomes null when the window is destroyed, so formVariable returns null
// then instead of a dangling pointer.
inline QPointer<TFTeste> FTeste;
inline Form* TFTeste::formVariable() const {
    return FTeste;
}

// Shows a window as the active one, as the person sees it.
inline void showActive(QWidget& window) {
    // The result of the activation wait is ignored, so a window that never becomes active only
    // costs the wait's timeout before the test goes on.
    window.show();
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
}

// A key typed by the person: through the window, to the focused control.
inline void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The key goes in through the window's QWindow, the way a real key arrives, so it reaches the
    // focused control. windowHandle exists only once the window has been shown.
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

// Text typed by the person into the focused control, one key per character.
inline void type(const QString& text) {
    // The focus widget is looked up again for each character, so a focus change partway through
    // the text is followed. The key code is the upper-case character code ('a' gives Qt::Key_A),
    // while the event text keeps the original character, so lower case stays lower.
    for (QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        const auto key = Qt::Key(c.toUpper().unicode());
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &up);
    }
}
