/*
 * Reads one user's TUSUARIO row into a UserRights and turns its text columns into decisions:
 * single checks on the row, a table of rules that disables main-window menus and buttons through a
 * RightsTarget, and a type check. readUser must run first, because every other function reads only
 * the UserRights it returns, and a row that was not found answers no to every check. Flags are
 * compared as exact strings, so "SIM" grants a right that needs it and "NAO" removes a right that
 * only a denial takes away.
 */
#include "core/Rights.h"

#include "core/Globals.h"
#include "core/UDM.h"
#include "platform/data/Query.h"

bool UserRights::mayDelete() const {
    // A missing or empty column gives an empty value, so this answers false unless the row holds
    // exactly "SIM".
    return found && value(QStringLiteral("EXCLUIR_CADASTROS")) == QLatin1String("SIM");
}

bool UserRights::mayEditStock() const {
    // The rule is the reverse of mayDelete: an empty or absent EDITAR_ESTOQUE allows editing, and
    // a new user starts with an empty EDITAR_ESTOQUE in userFlags.
    return found && !denies(QStringLiteral("EDITAR_ESTOQUE"));
}

bool UserRights::hasConfigurationMenu() const {
    // found guards the whole expression, so an unknown user is refused even when the flag is
    // absent.
    return found &&
           (!denies(QStringLiteral("ACESSO_CONFIGURACOES")) || isAdministrator() || isSupport());
}

namespace rights {

const std::vector<UserFlag>& userFlags() {
    // Built once, on the first call. The third field is the value a new user starts with.
    static const std::vector<UserFlag> flags = {
        {"EDITAR_ESTOQUE", "Editar Estoque Atual dentro do Cadastro de Produtos", ""},
        {"EXCLUIR_CADASTROS", "Excluir Cadastros", "SIM"},
        {"ACESSO_FINANCEIRO", "Acesso ao Financeiro", "SIM"},
        {"ACESSO_RELATORIOS_FINANCEIRO", "Acesso aos Relatórios Financeiros", "NAO"},
        {"ACESSO_MENU_ESTOQUE", "Acesso ao menu Estoque", "SIM"},
        {"ACESSO_RELATORIOS_ESTOQUE", "Acesso aos Relatórios de Estoque", "NAO"},
        {"ACESSO_DOCUMENTOS", "Acesso aos Documentos(Orç, Ped Comp, Recibo e Nota Prom.", "SIM"},
        {"ACESSO_MENU_SISTEMA", "Acesso ao menu Sistema", "SIM"},
        {"ACESSO_CONFIGURACOES", "Acesso as Configurações", "SIM"},
        {"ACESSO_CONT_REC_CONT_PAG", "Acesso ao Contras à Receber e a ao Contas à Pagar", "SIM"},
        {"ACESSO_VENDAS", "Acesso aos Dados Gerenciais das Vendas(Consultas e Relatórios)", "SIM"},
        {"ACESSO_COMPRAS", "Acesso aos Dados Gerenciais das Compras(Consultas e Relatórios)",
         "SIM"},
        {"ACESSO_CADASTROS", "Acesso aos Cadastros", "SIM"},
        {"ACESSO_RELATORIOS_VENDAS", "", "NAO"},
        {"ACESSO_RELATORIOS_COMPRAS", "", "NAO"},
        {"ALTERAR_CADASTROS", "", "SIM"},
    };
    return flags;
}

UserRights readUser(Connection& connection, const QString& login) {
    UserRights user;
    user.login = login;
    Query query(connection);
    query.SQL() << QStringLiteral("select * from TUSUARIO where LOGIN = :login");
    query.ParamByName(QStringLiteral("login")).setAsString(login);
    query.Open();
    // With no row, the returned user keeps found false and no columns, so every check and rule
    // treats it as having no right.
    if (query.IsEmpty())
        return user;
    user.found = true;
    for (int i = 0; i < query.FieldCount(); ++i) {
        Field& field = query.Fields(i);
        // The password column is never copied, so value("SENHA") on the result is always empty.
        if (field.FieldName() == QLatin1String("SENHA"))
            continue;
        // Every column is kept in its text form, whatever its database type, because the checks
        // compare strings.
        user.columns.insert(field.FieldName(), field.AsString());
    }
    user.tipo = user.value(QStringLiteral("TIPO"));
    return user;
}

UserRights readSignedInUser() {
    // Reads the database again on each call, so a right changed in the meantime counts at the next
    // check.
    return readUser(*DM->SQLConnection1, LoginUsuario);
}

const std::vector<MainWindowRule>& mainWindowRules() {
    // Several rules can name the same menu or button, such as btnContRec under both
    // ACESSO_FINANCEIRO and ACESSO_CONT_REC_CONT_PAG; disabling it twice has the same effect as
    // once.
    static const std::vector<MainWindowRule> rules = {
        {"TIPO",
         "USUARIO",
         {"Ordem Produção"},
         {"btnOrdemProducao", "btnMateriaPrima", "btnEntradaMateriaPrima", "btnSaidaMateriaPrima",
          "btnCompraMateriaPrima", "btnEncargos", "btnPessoal", "btnRelatorioMateria",
          "btnImobilizado", "btnCompra"}},
        {"ACESSO_VENDAS", "NAO", {"Vendas"}, {"btnConsultarVendas"}},
        {"ACESSO_COMPRAS", "NAO", {"Compras"}, {"btnConsultarCompras"}},
        {"ACESSO_FINANCEIRO",
         "NAO",
         {"Financeiro"},
         {"btnContRec", "btnContPag", "btnChequeEmitidos", "btnChequesRecebidos"}},
        {"ACESSO_RELATORIOS_FINANCEIRO",
         "NAO",
         {"Relatórios de Contas à Receber", "Relatórios de Contas à Pagar",
          "Consultar de Fluxo de Caixa", "Relatórios de Fluxo de Caixa",
          "Relatório de Lucratividade"},
         {}},
        {"ACESSO_MENU_ESTOQUE", "NAO", {"Estoque"}, {"btnConsultaEstoque"}},
        {"ACESSO_RELATORIOS_ESTOQUE",
         "NAO",
         {"Relatório de Movimentações", "Relatório de Estoque",
          "Gráficos de Movimentações e Estoque", "Relatório de Entradas", "Relatório de Saídas",
          "Relatório de Clientes", "Relatório de Fornecedores", "Relatório de Produtos",
          "Relatório de Grupos", "Relatório de Subgrupos", "Relatório de Centro de Custos",
          "Lista de Preços de Compra", "Lista de Preços de Venda"},
         {}},
        {"ACESSO_DOCUMENTOS", "NAO", {"Documentos"}, {"btnOrcamento", "btnPedidoCompra"}},
        {"ACESSO_MENU_SISTEMA", "NAO", {"Sistema"}, {}, true},
        {"ACESSO_CONFIGURACOES", "NAO", {"Configurações"}, {}, true},
        {"ACESSO_CONT_REC_CONT_PAG",
         "NAO",
         {"Contas à Receber", "Contas à Pagar", "Relatórios de Contas à Receber",
          "Relatórios de Contas à Pagar"},
         {"btnContRec", "btnContPag"}},
        {"ACESSO_CADASTROS",
         "NAO",
         {"Cadastros"},
         {"btnProdutos", "btnContato", "btnFornecedor", "btnVendedor"}},
    };
    return rules;
}

void applyMainWindowRights(const UserRights& user, RightsTarget& target) {
    if (!user.found) {
        target.disableEverything();
        return;
    }
    const bool staff = user.isAdministrator() || user.isSupport();
    for (const MainWindowRule& rule : mainWindowRules()) {
        // Only an exact match fires a rule. An absent column reads as empty and fires nothing, so
        // a user whose row lacks a flag keeps what that flag guards.
        if (user.value(rule.column) != rule.value)
            continue;
        for (const QString& menu : rule.menus) target.disableMenu(menu);
        for (const QString& button : rule.buttons) target.disableButton(button);
        // Only the menus come back; the rules with staffKeeps list no buttons. The re-enable
        // follows the disable within the same rule, so an ADMINISTRADOR whose ACESSO_CONFIGURACOES
        // is "NAO" ends with Configurações enabled, as hasConfigurationMenu says.
        if (rule.staffKeeps && staff) {
            for (const QString& menu : rule.menus) target.enableMenu(menu);
        }
    }
}

TypeCheck checkType(const UserRights& user, const QString& requiredType) {
    // An unknown login is reported as NotFound, apart from Refused for a wrong type.
    if (!user.found)
        return TypeCheck::NotFound;
    return user.tipo == requiredType ? TypeCheck::Allowed : TypeCheck::Refused;
}

}  // namespace rights
