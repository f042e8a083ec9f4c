// The non-fiscal coupon "Cupom Não Fiscal": a concluded sale as lines of
// fixed-width text, shown in a read-only memo and printed line by line on the
// default printer. It writes nothing. The columns are padded with blanks, so
// memo and paper use a fixed-pitch font for them to line up.
#pragma once

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/ui/Form.h"

class QPlainTextEdit;
class QPushButton;

// What the coupon shows of one sale, as stored when it is shown.
struct CupomVenda {
    struct Empresa {
        QString razaoSocial, endereco, cnpj, cidade, uf;
    };
    struct Cliente {
        QString tipoPessoa, cpf, cnpj, endereco, cidade, uf, inscEstadual;
    };
    struct Item {
        qint64 produto = 0;
        QString descricao;  // the product's, empty when the product is gone
        double precoUnit = 0, quantidade = 0, valorSubtotal = 0;
    };
    struct Parcela {
        QDate dataVenda, dataVencimento, dataPagamento;
        double valor = 0;
        QString estado;
    };
    Empresa empresa;
    QString nrNota;
    qint64 codigo = 0;
    QString vendedor;     // the seller's name, empty when gone
    QString nomeCliente;  // the client's name, empty when gone
    std::optional<Cliente> cliente;
    std::vector<Item> itens;
    std::vector<Parcela> parcelas;
    double totalBruto = 0, valorDescontos = 0, valorTotal = 0;
};

// The sale `venda` with its company, client, seller, items and instalments as
// stored now; a sale no longer stored gives blanks.
CupomVenda lerCupomVenda(qint64 venda);

// The coupon's lines, in the order and widths the paper roll expects.
QStringList linhasCupomNaoFiscal(const CupomVenda& venda);

// Where each of `lineCount` lines of height `lineHeight` goes on pages of
// `pageHeight` printer pixels: a page number from 1 and the top. A line that
// would pass the page's end starts the next page at the top margin.
struct PosicaoLinha {
    int pagina;
    int topo;
};
std::vector<PosicaoLinha> paginarLinhas(int lineCount, int lineHeight, int pageHeight);

class TFCupomNaoFiscal : public Form {
    Q_OBJECT
  public:
    TFCupomNaoFiscal(QWidget* owner, qint64 venda);

    QPlainTextEdit* Memo1;
    QPushButton* btnImprimir;  // "Imprimir (Enter)"
    QPushButton* btnSair;

    // Prints the memo's lines on the default printer (always ending the
    // document), then closes the window. Raises when there is no printer.
    void btnImprimirClick();
    void btnSairClick();

  protected:
    void FormShow() override;
    Form* formVariable() const override;

  private:
    void buildWindow();
    void connectHandlers();
    qint64 venda_;
};

inline QPointer<TFCupomNaoFiscal> FCupomNaoFiscal;

// The coupon's callers' protocol: a coupon of sale `venda` owned by `owner`,
// stored in FCupomNaoFiscal, shown modally.
void mostrarCupomNaoFiscal(QWidget* owner, qint64 venda);
