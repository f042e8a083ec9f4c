// Users' types and rights: the signed-in user's row read fresh for each check,
// the rules that read it, and the table of what the main window takes away.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class Connection;

// One row of TUSUARIO as the checks see it. A user who is not found has no
// type and no right at all.
struct UserRights {
    bool found = false;
    QString login;
    QString tipo;
    QHash<QString, QString> columns;  // the text columns by name (password excluded)

    QString value(const QString& column) const { return columns.value(column); }
    bool isAdministrator() const { return found && tipo == QLatin1String("ADMINISTRADOR"); }
    bool isSupport() const { return found && tipo == QLatin1String("SUPORTE"); }
    // A flag takes its right away only when it holds exactly "NAO".
    bool denies(const QString& column) const { return value(column) == QLatin1String("NAO"); }
    // Deleting needs EXCLUIR_CADASTROS exactly "SIM".
    bool mayDelete() const;
    // Editing an existing product's current stock: only "NAO" forbids it.
    bool mayEditStock() const;
    // The main window leaves this user the "Configurações" menu: its flag is not
    // exactly "NAO", or the user is ADMINISTRADOR or SUPORTE.
    bool hasConfigurationMenu() const;
};

// The refusal of an area reserved to administrators.
inline const QString kSemPrivilegioAdministrador = QStringLiteral(
    "Você não possui previlégios de administrador do sistema, portanto não pode acessar esta "
    "área!");

namespace rights {

// The yes/no rights of TUSUARIO: the users window's check box caption (empty:
// no check box) and the value a new user starts with.
struct UserFlag {
    QString column;
    QString caption;
    QString newUserValue;
};
// In the order of the users window's check boxes, those without one last.
const std::vector<UserFlag>& userFlags();

// Reads the row of `login` from the database now (no cached copy). Raises
// DatabaseError when the database cannot be read.
UserRights readUser(Connection& connection, const QString& login);
// The signed-in user (LoginUsuario) on the data module's main connection.
UserRights readSignedInUser();

// One line of the main window's rights table: when the user's `column` holds
// exactly `value`, the menus (by caption) and toolbar buttons (by name) are
// disabled; `staffKeeps` re-enables the menus for ADMINISTRADOR and SUPORTE.
struct MainWindowRule {
    QString column;
    QString value;
    QStringList menus;
    QStringList buttons;
    bool staffKeeps = false;
};
// In the order the rules are applied.
const std::vector<MainWindowRule>& mainWindowRules();

// What the rules act on.
class RightsTarget {
  public:
    virtual ~RightsTarget() = default;
    virtual void disableMenu(const QString& caption) = 0;
    virtual void enableMenu(const QString& caption) = 0;
    virtual void disableButton(const QString& name) = 0;
    // A user without any right: every menu and button, the exit excepted.
    virtual void disableEverything() = 0;
};

// Applies the table for `user`; a user not found loses everything.
void applyMainWindowRights(const UserRights& user, RightsTarget& target);

// Outcome of the administrator and support checks of the main window.
enum class TypeCheck { NotFound, Refused, Allowed };
TypeCheck checkType(const UserRights& user, const QString& requiredType);

}  // namespace rights
