// What the main-window and users-window tests share: a data module over fresh
// copies of the template databases, users made in the database, the main
// window shown as the loading window shows it, and stand-ins for the windows
// of other folders so that every handler can be driven.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <memory>

#include "core/Globals.h"
#include "core/MenuLayout.h"
#include "core/MenuWindows.h"
#include "core/ModeVariables.h"
#include "core/Rights.h"
#include "core/UDM.h"
#include "core/UMenu.h"
#include "platform/data/Query.h"
#include "platform/sys/Passwords.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edit.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TestDatabase.h"

namespace menutest {

// A plain window named after the class it stands in for, with the controls
// the handlers set: the page control, the two date boxes and the payment box.
class StandInWindow : public Form {
    Q_OBJECT
  public:
    StandInWindow(QWidget* owner, const QString& className) : Form(owner) {
        setObjectName(className);
        auto* pages = new PageControl(this);
        pages->setObjectName(QStringLiteral("PageControl1"));
        pages->addPage(QStringLiteral("TabSheet1"), QStringLiteral("Cadastro"));
        pages->addPage(QStringLiteral("TabSheet2"), QStringLiteral("Consulta"));
        auto* inicial = new Edit(this);
        inicial->setObjectName(QStringLiteral("txtDataInicial"));
        auto* final = new Edit(this);
        final->setObjectName(QStringLiteral("txtDataFinal"));
        auto* pagamento = new QComboBox(this);
        pagamento->setObjectName(QStringLiteral("DBComboBox1"));
        pagamento->setEditable(true);
    }
    QString text(const char* name) const {
        return findChild<Edit*>(QString::fromLatin1(name))->Text();
    }
    int page() const {
        return findChild<PageControl*>(QStringLiteral("PageControl1"))->currentIndex();
    }
    QString tab(int index) const {
        return findChild<PageControl*>(QStringLiteral("PageControl1"))->tabText(index);
    }
    QString payment() const {
        return findChild<QComboBox*>(QStringLiteral("DBComboBox1"))->currentText();
    }
};

// Registers a stand-in for every window the handlers name that no folder
// registered; removes them again when it goes.
class StandInWindows {
  public:
    StandInWindows() {
        for (const MenuHandler& handler : menuHandlers()) {
            for (const QString& window : handler.windows) {
                if (menuWindowRegistered(window) || registered_.contains(window))
                    continue;
                registered_ << window;
                registerMenuWindow(window, [this, window](QWidget* owner) -> Form& {
                    created << window;
                    return createForm(windows_[window], owner, window);
                });
            }
        }
    }
    ~StandInWindows() {
        for (const QString& window : registered_) unregisterMenuWindow(window);
    }
    QStringList created;

  private:
    QStringList registered_;
    QHash<QString, QPointer<StandInWindow>> windows_;
};

// The user rows made by the tests: every flag "SIM" unless given.
struct UserRow {
    QString login;
    QString tipo = QStringLiteral("USUARIO");
    QHash<QString, QString> flags = {};  // column -> value; a null QString stores NULL
    QString senha = QStringLiteral("SENHA");
};

class MenuFixture : public ::testing::Test {
  protected:
    MenuFixture() { resetModeVariables(); }
    ~MenuFixture() override {
        if (menu_)
            menu_->hide();
        menu_.reset();
        LoginUsuario.clear();
        resetModeVariables();
    }

    Connection& banco() { return *DM->SQLConnection1; }
    void executar(const QString& sql) { banco().ExecuteDirect(sql); }
    QString valor(const QString& sql) { return scalarText(banco(), sql); }
    bool nulo(const QString& sql) {
        Query query(banco());
        query.setSQL(sql);
        query.Open();
        return query.Eof() || query.Fields(0).IsNull();
    }

    void addUser(const UserRow& row) {
        QStringList columns{QStringLiteral("LOGIN"), QStringLiteral("SENHA"),
                            QStringLiteral("TIPO")};
        QStringList names{QStringLiteral(":login"), QStringLiteral(":senha"),
                          QStringLiteral(":tipo")};
        QVariantMap values{{QStringLiteral("login"), row.login},
                           {QStringLiteral("senha"), hashPassword(row.senha)},
                           {QStringLiteral("tipo"), row.tipo}};
        int n = 0;
        for (const rights::UserFlag& flag : rights::userFlags()) {
            const QString param = QStringLiteral("f%1").arg(n++);
            columns << flag.column;
            names << QLatin1Char(':') + param;
            values.insert(param, row.flags.contains(flag.column)
                                     ? QVariant(row.flags.value(flag.column))
                                     : QVariant(QStringLiteral("SIM")));
        }
        Query insert(banco());
        insert.setSQL(QStringLiteral("insert into TUSUARIO (%1) values (%2)")
                          .arg(columns.join(QLatin1Char(',')), names.join(QLatin1Char(','))));
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.value().toString().isNull())
                insert.ParamByName(it.key()).Clear();
            else
                insert.ParamByName(it.key()).setAsString(it.value().toString());
        }
        insert.ExecSQL();
    }
    void signIn(const UserRow& row) {
        addUser(row);
        LoginUsuario = row.login;
    }

    // The main window, shown as the loading window shows it (FormShow runs).
    TFMenu& showMenu() {
        menu_ = std::make_unique<TFMenu>();
        FMenu = menu_.get();
        menu_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu_.get()));
        return *menu_;
    }
    TFMenu& menu() { return *menu_; }
    bool enabled(const QString& nameOrCaption) { return menu_->item(nameOrCaption)->isEnabled(); }
    bool reachable(const QString& nameOrCaption) {
        return menu_->menu().reachable(menu_->item(nameOrCaption));
    }

    testdb::TestDataModule module_;

  private:
    std::unique_ptr<TFMenu> menu_;
};

}  // namespace menutest
