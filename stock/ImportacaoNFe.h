// The import of NF-e invoices into sales. Each invoice becomes a sale header
// (TVENDAS) with one ITEN_VENDAS row per invoice item; a client and products
// not found are created (a new product with stock 0), and the stock of each
// product found is lowered by the item's quantity without a movement row. No
// receivable, cash posting or movement row is written.
//
// One invoice is one operation (runOperation): every value is read and
// converted before anything is written, and the sale, a new client, new
// products, the stock changes and the items are stored together; a failure
// stores nothing of that invoice. What the import decides on is asked of the
// database inside the operation, so rows another desktop stored are found: a
// sale already holding the invoice's number (the invoice is then left
// alone), the client by its name in upper case (the form the import and the
// client window store names in), a product by its description ignoring case.
// The rows the data module has loaded are read again after each invoice.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "core/UDM.h"
#include "stock/NFeArquivo.h"

// A decimal number of the invoice: digits with an optional sign and a
// decimal point, as the NF-e writes them, read the same whatever the
// desktop's settings. Raises ConversionError otherwise (an empty text too).
double formatar_valor(const QString& texto);
// The invoice's date (ide_dEmi), year-month-day. Raises ConversionError for
// anything else, a date that does not exist too.
QDate formatar_data(const QString& texto);

// The client of an invoice as stored when it is new: texts in upper case,
// each cut to its column.
struct ClienteNFe {
    QString nome;
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
    QString inscricaoEstadual;
    QString cnpj;
};

struct ItemNFe {
    QString descricao;  // upper case, cut to TPRODUTO.DESCRICAO
    QString unidade;    // upper case, cut to TPRODUTO.UNIDADE
    double quantidade = 0;
    double precoUnitario = 0;
    double subtotal = 0;
};

// An invoice as the import stores it, every value converted.
struct VendaNFe {
    QString nota;  // nNF in upper case, cut to TVENDAS.NR_NOTA
    QDate data;
    double total = 0;  // vNF
    ClienteNFe cliente;
    std::vector<ItemNFe> itens;
};

// The number a sale of the invoice holds: nNF in upper case, cut to its column.
QString numeroDaNota(const nfe::Nota& nota);
// Every value of the invoice read and converted; raises ConversionError
// naming the value that does not convert.
VendaNFe converterNota(const nfe::Nota& nota);

struct NotaImportada {
    QString nota;      // the number as stored
    bool jaImportada;  // a sale held it already: nothing was written
    qint64 venda = 0;  // the new sale's code
};

class ImportacaoNFe {
  public:
    explicit ImportacaoNFe(TDM& dm = *DM);

    // Imports one invoice in one operation; raises what stopped it (nothing
    // of the invoice is then stored).
    NotaImportada importar(const nfe::Nota& nota);

  private:
    struct Gravada {
        qint64 venda = 0;
        qint64 clienteNovo = 0;  // 0: the client was found
        std::vector<qint64> itens;
        std::vector<qint64> produtosNovos;
    };
    struct ProdutoDoItem {
        qint64 codigo;
        bool novo;  // created for this item
    };
    Gravada gravar(const VendaNFe& venda);
    qint64 clienteDaNota(const ClienteNFe& cliente, Gravada& gravada);
    ProdutoDoItem produtoDoItem(const ItemNFe& item, Gravada& gravada);
    void mostrarLinhas(const Gravada& gravada) const;

    TDM& dm_;
};
