// What tests of windows share when they need a signed-in desktop but no main
// window: a data module over fresh copies of the template databases and
// users made in the database.
#pragma once

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

#include "core/Globals.h"
#include "core/ModeVariables.h"
#include "core/Rights.h"
#include "core/UDM.h"
#include "platform/data/Query.h"
#include "platform/sys/Passwords.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TestDatabase.h"

namespace desktoptest {

// The user rows made by the tests: every flag "SIM" unless given.
struct UserRow {
    QString login;
    QString tipo = QStringLiteral("USUARIO");
    QHash<QString, QString> flags = {};  // column -> value; a null QString stores NULL
    QString senha = QStringLiteral("SENHA");
};

// Registers no windows and signs no one in by itself; a test calls signIn or addUser with the rows
// it needs.
class DesktopFixture : public ::testing::Test {
  protected:
    // Mode variables are reset at both ends, so a test neither inherits them nor leaves them set.
    DesktopFixture() { resetModeVariables(); }
    ~DesktopFixture() override {
        LoginUsuario.clear();
        resetModeVariables();
    }

    Connection& banco() { return *DM->SQLConnection1; }
    void executar(const QString& sql) { banco().ExecuteDirect(sql); }
    QString valor(const QString& sql) { return scalarText(banco(), sql); }
    // True when the query returns no row or its first column is NULL.
    bool nulo(const QString& sql) {
        Query query(banco());
        query.setSQL(sql);
        query.Open();
        return query.Eof() || query.Fields(0).IsNull();
    }

    // Adds one column and one parameter per user flag, named f0, f1 and so on in the order
    // rights::userFlags gives; a flag missing from row.flags stores "SIM". The password is stored
    // as hashPassword(row.senha), not as given.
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
        // A value whose text is a null QString is cleared, so it stores NULL; for example, flags
        // {{"X", QString()}} gives X = NULL. An empty but non-null "" is bound as text.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.value().toString().isNull())
                insert.ParamByName(it.key()).Clear();
            else
                insert.ParamByName(it.key()).setAsString(it.value().toString());
        }
        insert.ExecSQL();
    }
    // Writes the user, then sets LoginUsuario, which the destructor clears.
    void signIn(const UserRow& row) {
        addUser(row);
        LoginUsuario = row.login;
    }

    testdb::TestDataModule module_;
};

}  // namespace desktoptest
