// The NF-e files (layout 2.00) the import into sales reads. Each invoice of
// a file (its element infNFe; a file holds one, or a batch of several) becomes
// an invoice record whose fields are the layout's tags, prefixed with their
// group where a name repeats (ide_dEmi, emit_xNome, enderDest_xLgr), holding
// its items (det) as item records; every value is the text the file gives.
//
// The files come from outside, so the reader trusts nothing in them: a file
// larger than kTamanhoMaximoNFe is refused unread, a document type declaration
// is refused (no entity can be defined and nothing beyond the file is read),
// elements nested deeper than an invoice ever is are refused (the reader's
// memory stays in proportion to the file), and only elements of the NF-e
// namespace are read, whatever their prefix (the signature's elements are not).
//
// The issue date ide_dEmi is the layout 2.00's dEmi; an invoice of the current
// layout, which has none, gives the date of its dhEmi ("2024-03-15" of
// "2024-03-15T10:30:00-03:00").
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

#include "platform/data/RowSet.h"

namespace nfe {

inline const QString kNamespace = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// The largest file read: a batch of invoices is far smaller.
constexpr qint64 kTamanhoMaximoNFe = 10 * 1024 * 1024;

// The invoice fields, in the order of an invoice record.
const QStringList& camposNota();
// The item fields, in the order of an item record.
const QStringList& camposItem();

// Positions of an item record that the import reads.
enum PosicaoItem : int {
    kItemCodigo = 1,         // cProd
    kItemDescricao = 3,      // xProd
    kItemQuantidade = 7,     // qCom
    kItemPrecoUnitario = 8,  // vUnCom
    kItemSubtotal = 9,       // vProd
    kItemUnidade = 11,       // uTrib
};

using Item = QStringList;  // in the order of camposItem()

struct Nota {
    QStringList valores;  // in the order of camposNota()
    std::vector<Item> det;

    // The value of an invoice field ("" when the file does not give it).
    QString valor(const QString& campo) const;
};

// A file that cannot be read as NF-e; what() is the message for the person.
class ArquivoInvalido : public std::runtime_error {
  public:
    explicit ArquivoInvalido(const QString& mensagem);
};

// The invoices of a file. Raises ArquivoInvalido naming the file when it
// cannot be opened, is too large, is no well-formed XML, declares a document
// type, nests its elements too deep or holds no invoice.
std::vector<Nota> lerArquivo(const QString& caminho);
// The invoices of an XML text (no check of size, none of "no invoice").
// Raises ArquivoInvalido with what is wrong and where.
std::vector<Nota> lerXml(const QByteArray& conteudo);

// Rows for the client datasets that show the records: one per invoice with
// the invoice fields, and one per item of every invoice with the item fields.
RowSet linhasDasNotas(const std::vector<Nota>& notas);
RowSet linhasDosItens(const std::vector<Nota>& notas);

}  // namespace nfe
