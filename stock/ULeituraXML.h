// The NF-e reading window: shows the invoices of an NF-e file and their items,
// and imports invoices into sales (ImportacaoNFe), one operation per invoice.
// An invoice a sale already holds is left alone with a message; an invoice
// that fails (a value that does not convert, a refusal of the database)
// stores nothing, is named in the error and stops the import, the invoices
// stored before it staying. A file that cannot be read as NF-e is refused
// with its name and stops the import too. Nothing in the main window opens
// it: it is reached only by code.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <vector>

#include "platform/ui/Form.h"
#include "stock/NFeArquivo.h"

class ClientDataset;
class DataSource;
class DBGrid;
class WorkProgress;

class TFLeituraXML : public Form {
    Q_OBJECT
  public:
    explicit TFLeituraXML(QWidget* owner);
    ~TFLeituraXML() override;

    QPushButton* btnBuscarXML;
    QPushButton* btnAbrirNFes;
    QPushButton* btnImportarParaVendas;
    QPushButton* btnSair;
    DBGrid* DBGrid1;  // the invoices of the file shown
    DBGrid* DBGrid2;  // their items

    // The records of the file shown, in memory: one per invoice, one per item.
    ClientDataset* ClientDataSet1;
    ClientDataset* ClientDataSet2;
    DataSource* DataSource1;
    DataSource* DataSource2;

    void btnBuscarXMLClick();
    void btnAbrirNFesClick();
    void btnImportarParaVendasClick();
    void btnSairClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;

  private:
    void buildWindow();
    QWidget* buildButtons();
    void buildGrids();
    void connectHandlers();

    // Which of the two duplicate messages an import shows.
    enum class AvisoDeDuplicada { ArquivoAberto, VariosArquivos };
    QStringList escolherArquivos();
    // Reads a file's invoices into ClientDataSet1 (and, with `itens`, their
    // items into ClientDataSet2); false when it cannot be read, said already.
    bool abrirArquivo(const QString& caminho, bool itens);
    // Imports the invoices in file order, saying how far it is (`arquivo`
    // names the file in the progress); false when one failed (said already).
    bool importarNotas(AvisoDeDuplicada aviso, WorkProgress& progresso, const QString& arquivo);

    std::vector<nfe::Nota> notas_;  // the invoices ClientDataSet1 shows
    QString arquivoAberto_;         // the name of their file
};

inline QPointer<TFLeituraXML> FLeituraXML;
