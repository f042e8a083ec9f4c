/*
 * Builds and serves Firebird benchmark databases sized by a number of years of a small
 * manufacturer's business. ensureBenchDatabase creates the schema and install data, then walks
 * kSizes and calls fillTable for each table. fillTable prepares one INSERT and fills each column
 * either from the per-table overrides chosen by overridesOf or from a default based on the
 * column's type. Names come from generators seeded by a code, so any table that copies a client,
 * product or supplier name gets the same text. benchConnection caches one open connection per year
 * count, and the empty and copied databases live in a temporary folder kept for the run. rawFetch
 * reads a query through the Firebird C API and counts rows and bytes without converting any
 * values.
 */
#include "bench/BenchDatabase.h"

#include <ibase.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <map>

#include "core/InstallData.h"
#include "core/Schema.h"
#include "platform/data/Connection.h"
#include "platform/data/FirebirdSession.h"
#include "platform/data/SqlText.h"
#include "platform/data/Transaction.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Passwords.h"
#include "platform/sys/Settings.h"
#include "platform/sys/TextFiles.h"

namespace {

// ---- How much a small manufacturer writes: rows per year of a growing
// table, or a fixed count for a table that does not grow with time.

struct TableSize {
    // A table's row count is fixed + perYear * years, as benchRows computes it; every entry below
    // sets one of the two and leaves the other at zero.
    const char* table;
    int perYear;
    int fixed;
};

// These counts also set the item tables' yearly sizes below, and the override functions divide the
// row index by the same count to find the header. For example, ITEN_VENDAS row 7 with 3 items per
// sale belongs to sale 7 / 3 + 1 = 3, so changing a count here moves both sides together.
constexpr int kItemsPerSale = 3;
constexpr int kItemsPerPurchase = 4;
constexpr int kItemsPerOrder = 4;
constexpr int kItemsPerBudget = 3;
constexpr int kMaterialsPerProduct = 3;
constexpr int kItemsPerProductionOrder = 3;
constexpr int kMaterialsPerProductionOrder = 4;
// A history of n years spans 365 * n days; leap days are ignored.
constexpr int kDaysPerYear = 365;
// The FOTO override uses row % 10 == 0, so clients with codes 1, 11, 21 and so on get a photo.
constexpr int kPhotoEvery = 10;           // one client in ten has a photo
constexpr int kPhotoBytes = 20 * 1024;    // a small scanned photo
// TMOV_CAIXA gets 300 * 66 = 19 800 rows a year, and cashMovementColumns assigns row r to cash day
// r / 66 + 1, so each day's movements are consecutive.
constexpr int kCashMovementsPerDay = 66;  // 20 000 a year over the open days
// An instalment falls due 30, 60 or 90 days after its document date, chosen by row % 3.
constexpr int kInstalmentDays = 30;       // one instalment a month
// Titles due on or after today minus 3 days stay ABERTO in titleState.
constexpr int kMarkedLastStartDays = 3;   // titles overdue since the last start

// Tables are filled in this order. References draw codes from rowsOf, which works from these
// counts and not from rows already inserted. ensureBenchDatabase skips any entry that
// schema::findTable does not know.
const TableSize kSizes[] = {
    {"TCLIENTE", 2000, 0},
    {"TFORNECEDOR", 40, 0},
    {"TPRODUTO", 1000, 0},
    {"TGRUPO", 0, 20},
    {"TSUBGRUPO", 0, 60},
    {"TVENDEDOR", 0, 15},
    {"CENTRO_CUSTO", 0, 6},
    {"TMATERIA_PRIMA", 0, 300},
    {"TITEM_MATERIA_DO_PRODUTO", 1000 * kMaterialsPerProduct, 0},
    {"TMOVIMENTACAO", 35000, 0},
    {"TVENDAS", 10000, 0},
    {"ITEN_VENDAS", 10000 * kItemsPerSale, 0},
    {"TORCAMENTO", 1500, 0},
    {"TITEN_ORCAMENTO", 1500 * kItemsPerBudget, 0},
    {"TCOMPRAS", 1500, 0},
    {"ITEN_COMPRAS", 1500 * kItemsPerPurchase, 0},
    {"TPEDIDO_COMPRA", 500, 0},
    {"TITEN_PEDIDO_COMPRA", 500 * kItemsPerOrder, 0},
    {"TCONTREC", 15000, 0},
    {"TCONTPAG", 4000, 0},
    {"TCAIXA_DIARIO", 300, 0},
    {"TMOV_CAIXA", 300 * kCashMovementsPerDay, 0},
    {"TORDEM_PRODUCAO", 500, 0},
    {"TITEM_ORDEM_PRODUCAO", 500 * kItemsPerProductionOrder, 0},
    {"TITEM_MAT_ORDEM_PRODUCAO", 500 * kMaterialsPerProductionOrder, 0},
};

// ---- Words of the business.

const char* const kFirstNames[] = {
    "JOSÉ",  "JOÃO", "ANTÔNIO", "MARIA", "ANA",       "FRANCISCO", "CONCEIÇÃO", "ÂNGELA",
    "ÉRICA", "LUÍS", "MÁRCIO",  "PAULO", "Sebastião", "Fátima",    "CARLOS",    "RAIMUNDA"};
const char* const kSurnames[] = {"SILVA",  "SANTOS",    "OLIVEIRA",    "SOUZA",     "PEREIRA",
                                 "ARAÚJO", "GONÇALVES", "ASSUNÇÃO",    "MELO",      "CONCEIÇÃO",
                                 "LIMA",   "RIBEIRO",   "ALBUQUERQUE", "Magalhães", "FALCÃO"};
const char* const kProducts[] = {
    "PARAFUSO SEXTAVADO", "PORCA SEXTAVADA",       "ARRUELA LISA",       "CHAPA XADREZ",
    "TUBO QUADRADO",      "PERFIL U ENRIJECIDO",   "BARRA CHATA",        "CANTONEIRA ABAS IGUAIS",
    "ABRAÇADEIRA TIPO D", "SUPORTE DE PRATELEIRA", "MOLA DE COMPRESSÃO", "EIXO RETIFICADO"};
const char* const kMaterials[] = {"AÇO CARBONO", "AÇO INOX 304",      "ALUMÍNIO",
                                  "LATÃO",       "FERRO GALVANIZADO", "ZINCADO BRANCO"};
const char* const kCities[] = {"SÃO PAULO",           "CAMPINAS",       "RIBEIRÃO PRETO",
                               "SÃO JOSÉ DOS CAMPOS", "BELO HORIZONTE", "CURITIBA",
                               "JOINVILLE",           "CAXIAS DO SUL"};
// Drawn independently of kCities, so a row's UF need not match its city. The repeated SP gives it
// 4 of the 8 chances.
const char* const kUfs[] = {"SP", "SP", "SP", "SP", "MG", "PR", "SC", "RS"};
// FABRICADO appears three times, so it is drawn about half the time.
const char* const kProductionStatuses[] = {"ENCOMENDADO", "EM FABRICAÇÃO", "FABRICADO",
                                           "FABRICADO",   "FABRICADO",     "CANCELADO"};
const char* const kPaymentKinds[] = {"À VISTA",        "À PRAZO",        "CARTÃO À VISTA",
                                     "CARTÃO À PRAZO", "CHEQUE À VISTA", "CHEQUE À PRAZO"};

// Makes one uniform draw over the N entries and converts the chosen entry from UTF-8, so each call
// advances the generator by one step.
template <typename T, size_t N>
QString pick(const T (&words)[N], QRandomGenerator& random) {
    return QString::fromUtf8(words[random.bounded(static_cast<int>(N))]);
}

// Names depend on the code only, so that every table that copies one agrees.
QString clientName(int code) {
    // The seed depends only on code, so the three draws, and the name, always come out the same
    // for a given code; the result is cut to 50 characters.
    QRandomGenerator random(static_cast<quint32>(code) * 7919U);
    return (pick(kFirstNames, random) + QLatin1Char(' ') + pick(kSurnames, random) +
            QLatin1Char(' ') + pick(kSurnames, random))
        .left(50);
}

// Gives text of the form "<product> <material> a/b X c" with a in 1..15, b in 2..32 and c in
// 10..499, fixed by the code through its seed.
QString productDescription(int code) {
    QRandomGenerator random(static_cast<quint32>(code) * 104729U);
    return QStringLiteral("%1 %2 %3/%4 X %5")
        .arg(pick(kProducts, random), pick(kMaterials, random))
        .arg(random.bounded(1, 16))
        .arg(random.bounded(2, 33))
        .arg(random.bounded(10, 500));
}

// Gives a surname, a material and "LTDA", fixed by the code in the same way as clientName.
QString supplierName(int code) {
    QRandomGenerator random(static_cast<quint32>(code) * 1299709U);
    return QStringLiteral("%1 %2 LTDA").arg(pick(kSurnames, random), pick(kMaterials, random));
}

// ---- The rows of one table.

// The history ends today; rows of a growing table are spread over it in
// code order, as codes grow with time.
struct History {
    // first is today minus 365 * years; days is that span; today ends it.
    QDate first;
    int days = 0;
    QDate today;
};

// One table's fill job: its definition, its row count, the year count and history, and the rowsOf
// counter that override lambdas capture by copy.
struct TableFill {
    const schema::TableDef* table = nullptr;
    int rows = 0;
    int years = 0;
    History history;
    // Count of the rows of another table (the codes a reference may take).
    std::function<int(const char*)> rowsOf;
};

using ColumnValue = std::function<QVariant(int row, QRandomGenerator& random)>;
using Overrides = std::map<QString, ColumnValue>;

// Spreads the rows evenly, as first + row * days / rows. For example, 2000 rows over 365 days put
// row 1000 at first + 182. The qint64 keeps row * days from overflowing on large tables, and
// max(rows, 1) avoids division by zero.
QDate dateOfRow(const TableFill& fill, int row) {
    return fill.history.first.addDays(static_cast<qint64>(row) * fill.history.days /
                                      std::max(fill.rows, 1));
}

// Gives a uniform code in 1..count of the other table; a table with no rows still yields code 1.
int codeIn(const TableFill& fill, const char* table, QRandomGenerator& random) {
    return random.bounded(1, std::max(fill.rowsOf(table), 1) + 1);
}

// Integer keys get row + 1, so codes run 1..rows, and text keys get the same number as text.
// Non-key text is cut to min(size, 20), dates fall within 3650 days after 2015-01-01 whatever the
// history, and blobs are null.
QVariant defaultValue(const schema::ColumnDef& column, int row, QRandomGenerator& random) {
    switch (column.type) {
        case schema::ColumnType::Integer:
            return column.isKey ? QVariant(row + 1) : QVariant(random.bounded(1, 3000));
        case schema::ColumnType::Double:
            return random.bounded(100000) / 100.0;
        case schema::ColumnType::Date:
            return QDate(2015, 1, 1).addDays(random.bounded(3650));
        case schema::ColumnType::Time:
            return QTime(8, 0).addSecs(random.bounded(36000));
        case schema::ColumnType::Blob:
            return {};
        case schema::ColumnType::Text: {
            if (column.isKey)
                return QString::number(row + 1);
            const QString text =
                pick(kProducts, random) + QLatin1Char(' ') + QString::number(random.bounded(1000));
            return text.left(std::min(column.size, 20));
        }
    }
    return {};
}

// Seeded by code, so the same client always gets the same 20 KiB of bytes; the first two bytes are
// then overwritten with "BM".
QByteArray photo(int code) {
    QByteArray bytes(kPhotoBytes, '\0');
    QRandomGenerator random(static_cast<quint32>(code));
    for (char& byte : bytes) byte = static_cast<char>(random.bounded(256));
    bytes.replace(0, 2, "BM");
    return bytes;
}

// A title's state as the years leave it: long past ones paid (some
// cancelled, some still overdue), those due since the last start open (the
// marking at this start has them to mark), future ones open.
void titleState(const QDate& due, const QDate& today, QRandomGenerator& random, QVariant& state,
                QVariant& paid) {
    // Recent and future titles are open, get no payment date and use no draw.
    if (due >= today.addDays(-kMarkedLastStartDays)) {
        state = QStringLiteral("ABERTO");
        return;
    }
    // One draw decides the rest. Values 0..4 give "Pago" and 5..89 give "PAGO", both paid between
    // 5 days before and 9 days after the due date. Values 90..92 give CANCELADO and 93..99 give
    // ATRASADO.
    const int dice = random.bounded(100);
    if (dice < 90) {
        state = dice < 5 ? QStringLiteral("Pago") : QStringLiteral("PAGO");
        paid = due.addDays(random.bounded(-5, 10));
    } else if (dice < 93) {
        state = QStringLiteral("CANCELADO");
    } else {
        state = QStringLiteral("ATRASADO");
    }
}

// NOME uses clientName(row + 1), which is the client's own code, so any table holding a client
// code can rebuild the same name. ENDERECO uses another client's name as a street.
Overrides clientColumns(const TableFill&) {
    return {
        {"NOME", [](int row, QRandomGenerator&) { return clientName(row + 1); }},
        {"ENDERECO",
         [](int row, QRandomGenerator& r) {
             return QStringLiteral("RUA %1, %2").arg(clientName(row + 7)).arg(r.bounded(1, 3000));
         }},
        {"CIDADE", [](int, QRandomGenerator& r) { return pick(kCities, r); }},
        {"UF", [](int, QRandomGenerator& r) { return pick(kUfs, r); }},
        {"TELEFONE1",
         [](int, QRandomGenerator& r) {
             return QStringLiteral("(11) 3%1-%2")
                 .arg(r.bounded(100, 999))
                 .arg(r.bounded(1000, 9999));
         }},
        {"TIPO_PESSOA",
         [](int, QRandomGenerator& r) {
             // About 8 in 10 clients are FÍSICA.
             return r.bounded(10) < 8 ? QStringLiteral("FÍSICA") : QStringLiteral("JURÍDICA");
         }},
        {"FOTO",
         [](int row, QRandomGenerator&) {
             return row % kPhotoEvery == 0 ? QVariant(photo(row + 1)) : QVariant();
         }},
    };
}

// Row 0 gets REFERENCIA "REF-000001" and barcode "7890000000001", zero-padded to 6 and 10 digits.
// GRUPO, SUBGRUPO and FORNECEDOR draw codes within the counts of those tables.
Overrides productColumns(const TableFill& fill) {
    return {
        {"DESCRICAO", [](int row, QRandomGenerator&) { return productDescription(row + 1); }},
        {"REFERENCIA",
         [](int row, QRandomGenerator&) {
             return QStringLiteral("REF-%1").arg(row + 1, 6, 10, QLatin1Char('0'));
         }},
        {"CODIGOBARRAS",
         [](int row, QRandomGenerator&) {
             return QStringLiteral("789%1").arg(row + 1, 10, 10, QLatin1Char('0'));
         }},
        {"UNIDADE", [](int, QRandomGenerator&) { return QStringLiteral("UN"); }},
        {"GRUPO", [fill](int, QRandomGenerator& r) { return codeIn(fill, "TGRUPO", r); }},
        {"SUBGRUPO", [fill](int, QRandomGenerator& r) { return codeIn(fill, "TSUBGRUPO", r); }},
        {"FORNECEDOR", [fill](int, QRandomGenerator& r) { return codeIn(fill, "TFORNECEDOR", r); }},
        {"FOTO", [](int, QRandomGenerator&) { return QVariant(); }},
    };
}

// Rows with row % 10 below 7 are exits (70%), which carry a client; the others are entries, which
// carry a supplier.
Overrides movementColumns(const TableFill& fill) {
    auto isExit = [](int row) { return row % 10 < 7; };
    // A multiplicative hash of the row, wrapping modulo 2^32 and then taken modulo 1 000 000, so
    // PRODUTO and DESC_PRODUTO compute the same product without sharing state. For example, row 1
    // gives 435761, and with 1000 products that is product 762.
    auto product = [](int row) { return static_cast<int>((row * 2654435761U) % 1000000U); };
    return {
        {"DATA", [fill](int row, QRandomGenerator&) { return dateOfRow(fill, row); }},
        {"TIPO",
         [isExit](int row, QRandomGenerator&) {
             return isExit(row) ? QStringLiteral("SAIDA") : QStringLiteral("ENTRADA");
         }},
        {"PRODUTO",
         [fill, product](int row, QRandomGenerator&) {
             return product(row) % std::max(fill.rowsOf("TPRODUTO"), 1) + 1;
         }},
        {"DESC_PRODUTO",
         [fill, product](int row, QRandomGenerator&) {
             return productDescription(product(row) % std::max(fill.rowsOf("TPRODUTO"), 1) + 1);
         }},
        {"CLIENTE",
         [fill, isExit](int row, QRandomGenerator& r) {
             return isExit(row) ? QVariant(codeIn(fill, "TCLIENTE", r)) : QVariant();
         }},
        {"DESC_CLIENTE",
         [isExit](int row, QRandomGenerator&) {
             // The name is taken from the row, not from the code drawn for CLIENTE.
             return isExit(row) ? QVariant(clientName(row % 997 + 1)) : QVariant();
         }},
        {"FORNECEDOR",
         [fill, isExit](int row, QRandomGenerator& r) {
             return isExit(row) ? QVariant() : QVariant(codeIn(fill, "TFORNECEDOR", r));
         }},
        {"DESC_FORNECEDOR",
         [isExit](int row, QRandomGenerator&) {
             return isExit(row) ? QVariant() : QVariant(supplierName(row % 37 + 1));
         }},
        {"CENTRO_CUSTO",
         [fill](int, QRandomGenerator& r) { return codeIn(fill, "CENTRO_CUSTO", r); }},
        {"ITEM_COMPRA_MAT", [](int, QRandomGenerator&) { return QVariant(); }},
        {"ITEM_ORDEM_PRODUCAO", [](int, QRandomGenerator&) { return QVariant(); }},
    };
}

// A document header: dated by its code, made for a client or a supplier.
Overrides documentColumns(const TableFill& fill, const char* partyColumn, const char* partyTable,
                          const char* nameColumn, std::function<QString(int)> nameOf) {
    // The party lambda stores the code it draws, and the name lambda reads it, so a document's
    // name matches its party code. This works only if the party column comes before the name
    // column in the table's column order, since fillTable visits columns in that order. The
    // shared_ptr keeps one cell across the copies that std::function makes.
    auto party = std::make_shared<int>(0);
    return {
        {"DATA", [fill](int row, QRandomGenerator&) { return dateOfRow(fill, row); }},
        {partyColumn,
         [fill, partyTable, party](int, QRandomGenerator& r) {
             *party = codeIn(fill, partyTable, r);
             return *party;
         }},
        {nameColumn, [party, nameOf](int, QRandomGenerator&) { return nameOf(*party); }},
        {"TIPO", [](int, QRandomGenerator& r) { return pick(kPaymentKinds, r); }},
        {"VENDEDOR", [fill](int, QRandomGenerator& r) { return codeIn(fill, "TVENDEDOR", r); }},
        {"TRANSPORTADORA", [](int, QRandomGenerator&) { return QVariant(); }},
        {"ESTADO", [](int, QRandomGenerator&) { return QStringLiteral("CONCLUÍDO"); }},
    };
}

// Item rows: `perHeader` rows per header, in header order, each of a product.
Overrides itemColumns(const TableFill& fill, const char* headerColumn, int perHeader,
                      const char* productColumn) {
    // Each item belongs to header row / perHeader + 1 and holds a random product code.
    Overrides columns = {
        {headerColumn, [perHeader](int row, QRandomGenerator&) { return row / perHeader + 1; }},
        {productColumn, [fill](int, QRandomGenerator& r) { return codeIn(fill, "TPRODUTO", r); }},
    };
    // Every call in overridesOf passes "PRODUTO", so DESC_PRODUTO is always added; it is taken
    // from the row, not from the drawn product.
    if (QString::fromLatin1(productColumn) == QLatin1String("PRODUTO"))
        columns["DESC_PRODUTO"] = [](int row, QRandomGenerator&) {
            return productDescription(row % 991 + 1);
        };
    return columns;
}

// Product row / 3 + 1 gets three consecutive material rows, which matches 1000 * 3 composition
// rows for 1000 products a year.
Overrides compositionColumns(const TableFill& fill) {
    return {
        {"PRODUTO", [](int row, QRandomGenerator&) { return row / kMaterialsPerProduct + 1; }},
        {"MATERIA", [fill](int, QRandomGenerator& r) { return codeIn(fill, "TMATERIA_PRIMA", r); }},
    };
}

// Titles: `perDocument` instalments of each document, a month apart.
Overrides titleColumns(const TableFill& fill, const char* documentColumn, const char* documentTable,
                       const char* documentDate, const char* partyColumn, const char* partyTable) {
    // DATA_VENCIMENTO works out the due date, state and payment date together and stores them
    // here. ESTADO and DATA_PAGAMENTO then read them, so they must come after DATA_VENCIMENTO in
    // the table's column order.
    struct Title {
        QVariant state;
        QVariant paid;
        QDate due;
    };
    auto current = std::make_shared<Title>();
    auto documents = [fill, documentTable] { return std::max(fill.rowsOf(documentTable), 1); };
    // Spreads titles over documents as row * documents / titles + 1. For example, TCONTREC for one
    // year has 15 000 titles and 10 000 sales, so row 3 gives 3 * 10000 / 15000 + 1 = sale 3.
    auto documentOf = [fill, documents](int row) {
        return static_cast<int>(static_cast<qint64>(row) * documents() / std::max(fill.rows, 1)) +
               1;
    };
    return {
        {documentColumn, [documentOf](int row, QRandomGenerator&) { return documentOf(row); }},
        {documentDate,
         [fill, documentOf, documents](int row, QRandomGenerator&) {
             // Dates the title with its document's own date. A copy of the fill with the document
             // table's row count makes dateOfRow repeat exactly what that table's DATA got for
             // code - 1, because both use the same history.
             TableFill of = fill;
             of.rows = documents();
             return dateOfRow(of, documentOf(row) - 1);
         }},
        {"DATA_VENCIMENTO",
         [fill, documentOf, documents, current](int row, QRandomGenerator& r) {
             TableFill of = fill;
             of.rows = documents();
             current->due =
                 dateOfRow(of, documentOf(row) - 1).addDays(kInstalmentDays * (row % 3 + 1));
             // Cleared first because titleState sets nothing for paid on the open path and nothing
             // for paid on the CANCELADO or ATRASADO paths, so the previous row's values would
             // otherwise carry over.
             current->state = {};
             current->paid = {};
             titleState(current->due, fill.history.today, r, current->state, current->paid);
             return current->due;
         }},
        {"ESTADO", [current](int, QRandomGenerator&) { return current->state; }},
        {"DATA_PAGAMENTO", [current](int, QRandomGenerator&) { return current->paid; }},
        {"DESCRICAO",
         [](int row, QRandomGenerator&) {
             // The number shown cycles 1, 2, 3 with the row, like the 30/60/90-day offset of the
             // due date.
             return QStringLiteral("PARCELA %1/3").arg(row % 3 + 1);
         }},
        {partyColumn,
         [fill, partyTable](int, QRandomGenerator& r) { return codeIn(fill, partyTable, r); }},
        {"DESC_FORNECEDOR", [](int row, QRandomGenerator&) { return supplierName(row % 37 + 1); }},
        {"COMPRAMATERIA", [](int, QRandomGenerator&) { return QVariant(); }},
    };
}

Overrides cashDayColumns(const TableFill& fill) {
    return {{"DATA", [fill](int row, QRandomGenerator&) { return dateOfRow(fill, row); }},
            {"CAIXA_MES", [](int, QRandomGenerator&) { return QVariant(); }}};
}

// CONTA takes values 1..4, and each day's 66 rows map to one cash day. Rows 2k and 2k + 1 share
// document "NV k+1" and its description.
Overrides cashMovementColumns(const TableFill& fill) {
    return {
        {"DATA", [fill](int row, QRandomGenerator&) { return dateOfRow(fill, row); }},
        {"CONTA", [](int, QRandomGenerator& r) { return r.bounded(1, 5); }},
        {"CAIXA_DIARIO", [](int row, QRandomGenerator&) { return row / kCashMovementsPerDay + 1; }},
        {"DOCUMENTO",
         [](int row, QRandomGenerator&) { return QStringLiteral("NV %1").arg(row / 2 + 1); }},
        {"DESCRICAO",
         [](int row, QRandomGenerator&) { return QStringLiteral("VENDA %1").arg(row / 2 + 1); }},
    };
}

// A production order: dated by its code, under one of the employees.
Overrides productionOrderColumns(const TableFill& fill) {
    // Works like party in documentColumns. clientName(code + 10) gives the same text that
    // overridesOf puts in NOME of TVENDEDOR row code - 1 (clientName(row + 11)), as long as
    // FUNCIONARIO comes before NOME_FUNCIONARIO in the column order.
    auto employee = std::make_shared<int>(0);
    return {
        {"DATA", [fill](int row, QRandomGenerator&) { return dateOfRow(fill, row); }},
        {"DESCRICAO",
         [](int row, QRandomGenerator&) {
             return QStringLiteral("ORDEM %1 - %2").arg(row + 1).arg(productDescription(row + 1));
         }},
        {"FUNCIONARIO",
         [fill, employee](int, QRandomGenerator& r) {
             *employee = codeIn(fill, "TVENDEDOR", r);
             return *employee;
         }},
        {"NOME_FUNCIONARIO",
         [employee](int, QRandomGenerator&) { return clientName(*employee + 10); }},
    };
}

// The products or materials of the production orders, `perOrder` to an order.
Overrides productionItemColumns(const TableFill& fill, int perOrder, const char* itemColumn,
                                const char* itemTable) {
    // Order row / perOrder + 1, a random code of itemTable and a weighted status.
    return {
        {"ORDEM_PRODUCAO", [perOrder](int row, QRandomGenerator&) { return row / perOrder + 1; }},
        {itemColumn,
         [fill, itemTable](int, QRandomGenerator& r) { return codeIn(fill, itemTable, r); }},
        {"STATUS", [](int, QRandomGenerator& r) { return pick(kProductionStatuses, r); }},
    };
}

// Chooses overrides by table name. Unlisted tables such as CENTRO_CUSTO get defaults only. An
// override for a column the table lacks is never looked up, so the shared maps for TFORNECEDOR,
// TGRUPO and TSUBGRUPO, or for TVENDEDOR and TMATERIA_PRIMA, apply only where the column exists.
Overrides overridesOf(const TableFill& fill) {
    const QString name = fill.table->name;
    if (name == "TCLIENTE")
        return clientColumns(fill);
    if (name == "TPRODUTO")
        return productColumns(fill);
    if (name == "TFORNECEDOR" || name == "TGRUPO" || name == "TSUBGRUPO")
        return {{"DESCRICAO", [](int row, QRandomGenerator&) { return supplierName(row + 1); }},
                {"GRUPO", [fill](int, QRandomGenerator& r) { return codeIn(fill, "TGRUPO", r); }}};
    if (name == "TVENDEDOR" || name == "TMATERIA_PRIMA")
        return {{"NOME", [](int row, QRandomGenerator&) { return clientName(row + 11); }}};
    if (name == "TMOVIMENTACAO")
        return movementColumns(fill);
    if (name == "TVENDAS" || name == "TORCAMENTO")
        return documentColumns(fill, "CLIENTE", "TCLIENTE", "DESC_CLIENTE", clientName);
    if (name == "TCOMPRAS" || name == "TPEDIDO_COMPRA")
        return documentColumns(fill, "FORNECEDOR", "TFORNECEDOR", "DESC_FORNECEDOR", supplierName);
    if (name == "ITEN_VENDAS")
        return itemColumns(fill, "VENDA", kItemsPerSale, "PRODUTO");
    if (name == "ITEN_COMPRAS")
        return itemColumns(fill, "COMPRA", kItemsPerPurchase, "PRODUTO");
    if (name == "TITEN_PEDIDO_COMPRA")
        return itemColumns(fill, "PEDIDO", kItemsPerOrder, "PRODUTO");
    if (name == "TITEN_ORCAMENTO")
        return itemColumns(fill, "ORCAMENTO", kItemsPerBudget, "PRODUTO");
    if (name == "TITEM_MATERIA_DO_PRODUTO")
        return compositionColumns(fill);
    if (name == "TCONTREC")
        return titleColumns(fill, "VENDA", "TVENDAS", "DATA_VENDA", "CLIENTE", "TCLIENTE");
    if (name == "TCONTPAG")
        return titleColumns(fill, "COMPRA", "TCOMPRAS", "DATA_COMPRA", "FORNECEDOR", "TFORNECEDOR");
    if (name == "TCAIXA_DIARIO")
        return cashDayColumns(fill);
    if (name == "TMOV_CAIXA")
        return cashMovementColumns(fill);
    if (name == "TORDEM_PRODUCAO")
        return productionOrderColumns(fill);
    if (name == "TITEM_ORDEM_PRODUCAO")
        return productionItemColumns(fill, kItemsPerProductionOrder, "PRODUTO", "TPRODUTO");
    if (name == "TITEM_MAT_ORDEM_PRODUCAO")
        return productionItemColumns(fill, kMaterialsPerProductionOrder, "MATERIA_PRIMA",
                                     "TMATERIA_PRIMA");
    return {};
}

// Inserts every row through one prepared statement in one transaction, committed only after the
// last row. Columns not stored in the database are left out of both the column list and the
// values.
void fillTable(Connection& connection, const TableFill& fill) {
    std::vector<const schema::ColumnDef*> columns;
    QStringList names;
    QStringList marks;
    for (const auto& column : fill.table->columns)
        if (column.inDatabase()) {
            columns.push_back(&column);
            names << sqlIdentifier(column.name);
            marks << QStringLiteral("?");
        }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(sqlIdentifier(fill.table->name), names.join(", "), marks.join(", "));
    const Overrides overrides = overridesOf(fill);
    // Reseeded for each table, so a table's draws depend only on its rows and the order of its
    // columns. Because the history ends today, dates still shift from one build to the next.
    QRandomGenerator random(42);
    TransactionScope scope(connection);
    TransactionLease lease(connection);
    FbStatement insert(lease.db(), lease.handle());
    insert.prepare(sql);
    for (int row = 0; row < fill.rows; ++row) {
        QVariantList values;
        for (const schema::ColumnDef* column : columns) {
            const auto special = overrides.find(column->name);
            // Key columns always take the default, so codes stay 1..rows even when an override
            // names a key.
            values << (special != overrides.end() && !column->isKey
                           ? special->second(row, random)
                           : defaultValue(*column, row, random));
        }
        insert.bindPositional(values);
        insert.execute();
    }
    scope.Commit();
}

// Gives a null pointer for a table not in kSizes, which benchRows turns into 0 rows.
const TableSize* sizeOf(const QString& table) {
    for (const TableSize& size : kSizes)
        if (table == QLatin1String(size.table))
            return &size;
    return nullptr;
}

// Writes the main database's path into a single-value file and creates CONFIG.GDB pointing at it,
// in the same install folder.
void writeInstallationFiles(const QString& dir, const QString& mainDatabase) {
    writeSingleValue(dir + QStringLiteral("ConfiguracoesMERIVOX.txt"), mainDatabase);
    install::createConfigDatabase(dir + QStringLiteral("CONFIG.GDB"), kBenchUser, QString(),
                                  mainDatabase);
}

}  // namespace

// For example, TCLIENTE over 3 years gets 0 + 2000 * 3 = 6000 rows, and TGRUPO gets 20 in any
// year.
int benchRows(const QString& table, int years) {
    const TableSize* size = sizeOf(table);
    return size == nullptr ? 0 : size->fixed + size->perYear * years;
}

// VX_BENCH_DIR overrides the root. Five years give ".../5A/", and the trailing slash lets callers
// append file names directly.
QString benchInstallDir(int years) {
    return qEnvironmentVariable("VX_BENCH_DIR", QStringLiteral("/tmp/vertexa-bench")) +
           QStringLiteral("/%1A/").arg(years);
}

QString benchDatabasePath(int years) {
    return benchInstallDir(years) + QStringLiteral("MERIVOX.GDB");
}

// Lookup fields are left out of the select list; every other field is selected by its quoted name.
QString datasetSelect(const QString& table, const std::vector<FieldDef>& fields) {
    QStringList names;
    for (const FieldDef& def : fields)
        if (!def.lookup)
            names << sqlIdentifier(def.name);
    return QStringLiteral("SELECT %1 FROM %2").arg(names.join(", "), sqlIdentifier(table));
}

namespace {

// Reassigns area, so any descriptor built on it earlier becomes invalid. The block is zeroed, and
// only the version and capacity (sqln) are set.
XSQLDA* describedOutput(std::vector<char>& area, int count) {
    area.assign(XSQLDA_LENGTH(count), 0);
    auto* sqlda = reinterpret_cast<XSQLDA*>(area.data());
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = static_cast<ISC_SHORT>(count);
    return sqlda;
}

// Null columns add nothing. sqltype & ~1 strips the nullable flag, VARYING columns count their
// 2-byte length prefix as stored in sqldata, and all other columns count their declared sqllen.
size_t rawRowBytes(const XSQLDA* sqlda) {
    size_t bytes = 0;
    for (int i = 0; i < sqlda->sqld; ++i) {
        const XSQLVAR& var = sqlda->sqlvar[i];
        if (*var.sqlind < 0)
            continue;
        if ((var.sqltype & ~1) == SQL_VARYING)
            bytes += *reinterpret_cast<const unsigned short*>(var.sqldata);
        else
            bytes += static_cast<size_t>(var.sqllen);
    }
    return bytes;
}

}  // namespace

// Allocates, prepares, binds one buffer per column, executes, and fetches until isc_dsql_fetch
// returns non-zero, adding up rows and bytes without building any values.
RawFetchResult rawFetch(Connection& connection, const QString& sql) {
    TransactionLease lease(connection, true);
    ISC_STATUS_ARRAY status;
    isc_stmt_handle statement = 0;
    isc_dsql_allocate_statement(status, lease.db(), &statement);
    checkStatus(status);
    std::vector<char> area;
    XSQLDA* sqlda = describedOutput(area, 64);
    const QByteArray text = sql.toUtf8();
    isc_dsql_prepare(status, lease.handle(), &statement, 0, text.constData(), SQL_DIALECT_V6,
                     sqlda);
    checkStatus(status);
    // Prepare describes at most 64 columns; if the query has more, the descriptor is rebuilt at
    // the real count and described again.
    if (sqlda->sqld > sqlda->sqln) {
        sqlda = describedOutput(area, sqlda->sqld);
        isc_dsql_describe(status, &statement, SQL_DIALECT_V6, sqlda);
        checkStatus(status);
    }
    std::vector<std::vector<char>> buffers(static_cast<size_t>(sqlda->sqld));
    std::vector<short> nulls(static_cast<size_t>(sqlda->sqld));
    for (int i = 0; i < sqlda->sqld; ++i) {
        XSQLVAR& var = sqlda->sqlvar[i];
        // Two extra bytes leave room for the length prefix of VARYING columns. The buffers and
        // null flags are local, and sqlda points into them, so they must outlive the fetch loop.
        buffers[i].resize(static_cast<size_t>(var.sqllen) + 2);
        var.sqldata = buffers[i].data();
        var.sqlind = &nulls[i];
        // Marks each column nullable so the server always fills sqlind, which rawRowBytes reads
        // for every column.
        var.sqltype |= 1;
    }
    isc_dsql_execute(status, lease.handle(), &statement, SQL_DIALECT_V6, nullptr);
    checkStatus(status);
    RawFetchResult result;
    while (isc_dsql_fetch(status, &statement, SQL_DIALECT_V6, sqlda) == 0) {
        ++result.rows;
        result.bytes += rawRowBytes(sqlda);
    }
    // Freed with its own status array so that status still holds the last fetch's result; the
    // check that follows raises a fetch error only after the statement is dropped.
    ISC_STATUS_ARRAY freeStatus;
    isc_dsql_free_statement(freeStatus, &statement, DSQL_drop);
    checkStatus(status);
    lease.finish();
    return result;
}

// An existing file is returned as it stands, without checking its contents.
QString ensureBenchDatabase(int years) {
    const QString dir = benchInstallDir(years);
    const QString path = benchDatabasePath(years);
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(dir);
    // Built under another name and renamed when complete: an interrupted run
    // leaves no half-filled database behind.
    const QString building = path + QStringLiteral(".part");
    // Removes a leftover from an earlier interrupted build.
    QFile::remove(building);
    std::fprintf(stderr, "Generating the benchmark database of %d years %s ...\n", years,
                 qPrintable(path));
    Connection::CreateDatabase(building, kBenchUser, QString());
    // Forced writes are off while the tables are filled and turned back on before the rename.
    install::setForcedWrites(building, kBenchUser, QString(), false);
    {
        // The connection is scoped so it is closed and destroyed before forced writes change and
        // the file is renamed.
        Connection connection(QStringLiteral("BENCH_GENERATOR"));
        connection.setDatabase(building);
        connection.setAccount(kBenchUser, QString());
        connection.Open();
        for (const QString& statement : schema::createStatements(schema::DatabaseKind::Main))
            connection.ExecuteDirect(statement);
        // The default login comes from the settings file in the install folder.
        const InstallationSettings settings =
            InstallationSettings::load(dir + QLatin1String(InstallationSettings::kFileName));
        install::writeMainInstallData(connection, settings.defaultLoginUser(),
                                      hashPassword(settings.defaultLoginPassword()));
        const QDate today = Clock::today();
        // One history is shared by every table, so document, title and item dates line up.
        const History history{today.addDays(-kDaysPerYear * years), kDaysPerYear * years, today};
        auto rowsOf = [years](const char* table) {
            return benchRows(QString::fromLatin1(table), years);
        };
        for (const TableSize& size : kSizes) {
            const schema::TableDef* table = schema::findTable(QString::fromLatin1(size.table));
            if (table == nullptr)
                continue;
            std::fprintf(stderr, "  %s ...\n", size.table);
            // The row count here uses the same formula as benchRows, so rowsOf agrees with the
            // rows actually inserted.
            fillTable(connection,
                      {table, size.fixed + size.perYear * years, years, history, rowsOf});
        }
        // The rows took codes of their own; a database the program has used
        // has its generators past them.
        install::moveGeneratorsPastRows(connection, schema::DatabaseKind::Main);
        connection.Close();
    }
    install::setForcedWrites(building, kBenchUser, QString(), true);
    QFile::rename(building, path);
    writeInstallationFiles(dir, path);
    return path;
}

// Keeps one connection per year count for the whole process. Connections are opened on first use
// and never deleted, so the returned reference stays valid.
Connection& benchConnection(int years) {
    static std::map<int, Connection*> connections;
    Connection*& connection = connections[years];
    if (connection == nullptr) {
        const QString path = ensureBenchDatabase(years);
        connection = new Connection(QStringLiteral("BENCH_%1A").arg(years));
        connection->setDatabase(path);
        connection->setAccount(kBenchUser, QString());
        connection->Open();
    }
    return *connection;
}

namespace {

// A single temporary folder per run; QTemporaryDir removes it and its files when destroyed at
// exit.
QTemporaryDir& runFolder() {
    static QTemporaryDir folder;
    return folder;
}

}  // namespace

// The static lambda runs once, so the empty database is created once per process and its path is
// reused.
QString benchEmptyDatabase() {
    static const QString path = [] {
        const QString file = runFolder().filePath(QStringLiteral("VAZIO.GDB"));
        install::createMainDatabase(file, kBenchUser, QString(), "ADMIN", "ADMIN");
        return file;
    }();
    return path;
}

// Makes one copy per year count per run. Later calls return the same path, so they see whatever
// earlier users wrote into the copy. A failed copy throws.
QString benchDatabaseCopy(int years) {
    static std::map<int, QString> copies;
    auto found = copies.find(years);
    if (found != copies.end())
        return found->second;
    const QString file = runFolder().filePath(QStringLiteral("COPIA%1A.GDB").arg(years));
    if (!QFile::copy(ensureBenchDatabase(years), file))
        throw std::runtime_error("cannot copy the benchmark database");
    return copies.emplace(years, file).first->second;
}
