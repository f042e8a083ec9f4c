// Products (TPRODUTO): the registration window of finished goods and goods for
// sale, with the in-store barcode, cost and sale prices and profit margin, the
// current stock (every manual change recorded as a stock movement), a photo
// stored apart from the data module, a search that tries several columns in
// turn, and the picker protocol for the windows that choose a product.
#pragma once

#include <QPointer>
#include <QVariant>

#include "forms/RegistrationWindow.h"

class ClientDataset;
class ComposicaoProduto;
class Connection;
class DataSource;
class DBComboBox;
class DBEdit;
class DBImage;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class QLabel;

// Texts the window shows.
inline const QString kReferenciaJaCadastrada = QStringLiteral("Referência já cadastrada");
inline const QString kConfirmaSalvarImagem =
    QStringLiteral("Você realmente deseja salvar esta imagem em seu banco de dados?");
inline const QString kImagemGrande = QStringLiteral(
    "A imagem selecionada tem mais de 1 MB de tamanho!\n\n"
    "É altamente recomendável salvar no banco de dados apenas imagens pequenas para não "
    "sobrecarregar o sistema e com isso gerar lentidão!\n\n"
    "Deseja salvar mesmo assim?");

class TFProdutos : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFProdutos(QWidget* owner = nullptr);
    ~TFProdutos() override;

    // The in-store EAN-13 of a product code: "20", the code padded with zeros
    // to ten digits, and the check digit (code 5 gives "2000000000053").
    static QString gerar_codbarras(qint64 codigo);
    // Size in bytes of a file; raises an error naming the file when it cannot be opened.
    static double TamanhoArquivo(const QString& fileName);

    DBEdit* DBEdit1;                      // CODIGO
    DBEdit* DBEdit2;                      // CODIGOBARRAS
    QPushButton* btnCodigoBarras;         // recomputes the barcode from the code
    DBEdit* DBEdit3;                      // REFERENCIA
    DBComboBox* DBComboBox1;              // UNIDADE
    DBEdit* DBEdit4;                      // DESCRICAO
    DBEdit* DBEdit5;                      // ESTOQUEATUAL
    DBEdit* DBEdit6;                      // ESTOQUE_MINIMO
    DBEdit* DBEdit7;                      // ESTOQUE_MAXIMO
    DBEdit* DBEdit8;                      // FORNECEDOR (code)
    DBLookupComboBox* DBLookupComboBox1;  // FORNECEDOR (supplier's description)
    QPushButton* btnFornecedor;
    DBEdit* DBEdit9;   // CUSTO_EM_MATERIA
    DBEdit* DBEdit10;  // CUSTO_MAO_OBRA
    DBEdit* DBEdit11;  // PRECO_COMPRA
    DBEdit* DBEdit12;  // MARGEM_LUCRO
    DBEdit* DBEdit13;  // PRECO_VENDA
    DBEdit* DBEdit14;  // POS_PRATELEIRA
    DBEdit* DBEdit15;  // GRUPO (code)
    DBLookupComboBox* DBLookupComboBox2;
    QPushButton* btnGrupo;
    DBEdit* DBEdit16;  // SUBGRUPO (code)
    DBLookupComboBox* DBLookupComboBox3;
    QPushButton* btnSubGrupo;
    DBEdit* DBEdit17;  // TAMANHO
    DBEdit* DBEdit18;  // COR
    DBEdit* DBEdit19;  // MODELO
    DBEdit* DBEdit20;  // ALIQUOTA
    DBEdit* DBEdit21;  // ICMS
    DBEdit* DBEdit22;  // SITUACAO_TRIBUTARIA (read-only; set from the tax panel)
    QPushButton* btnSituacao;
    DBMemo* DBMemo1;    // OBS
    DBImage* DBImage1;  // the photo, read through TBFoto
    QLabel* lblEstoqueCompra;
    QLabel* lblEstoqueVenda;

    // Tax-situation panel, hidden until asked for.
    Panel* PanelSituacao;
    DBRadioGroup* RadioGroup1;
    QPushButton* btnFecharSituacao;  // "X"

    // The raw materials the product is made of, on the data page.
    ComposicaoProduto* PanelMateriaPrima;

    // Search page: ordering of the list.
    DBRadioGroup* RadioGroup2;  // "ORDENAR POR"

    // The photo of the current product (QFoto / TBFoto / DSFoto).
    ClientDataset* TBFoto;
    DataSource* DSFoto;

    // Reloads the current product's photo and the two stock values.
    void atualiza_total();

    void navegar() override;
    void editar() override;
    void btnNovoClick() override;
    void btnAlterarClick() override;
    void btnSalvarClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
    void btnConsultarClick() override;
    void DBGrid1DblClick() override;
    void DBGrid1Enter() override;
    void searchTextChanged(const QString& text) override;

    void btnCodigoBarrasClick();
    void btnFornecedorClick();
    void btnGrupoClick();
    void btnSubGrupoClick();
    void mostrarSituacao();
    void btnFecharSituacaoClick();
    void RadioGroup1Click();
    void RadioGroup2Click();
    // While editing: a bitmap chosen by the person is stored as the photo at once.
    void DBImage1Click();

    // Stock at edit start: read from the database when Alterar begins.
    double estoqueInicioEdicao() const { return estoqueOriginal_.toDouble(); }

  protected:
    Form* formVariable() const override;
    void FormShow() override;
    void searchPageShown() override;
    void recordPageShown() override;
    void showRecordPage() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildRecordFields();
    void buildTaxPanel();
    void buildSearchPage();
    void connectProductHandlers();
    DBEdit* placeEdit(const char* name, const QString& column, const QString& caption, int row,
                      int column_);
    // A list of `list`'s descriptions bound to `column` by code.
    DBLookupComboBox* makeLookup(const char* name, const QString& column, DataSource* list);
    void placeLookup(DBEdit* code, DBLookupComboBox* lookup, QPushButton* button,
                     const QString& caption, int row);
    bool editing() const;
    void aplicarParametroCodigoBarras();
    bool referenciaJaCadastrada();
    void salvarComMovimentacao(double diferenca);
    void excluirComposicao(qint64 produto);
    // Cancels a composition item being entered.
    void cancelarItemMateria();
    void pickFromGrid(bool storeCode);
    void showSearchPageOnly(bool searchPage);
    void fitSearchToState();

    QVariant estoqueOriginal_;
    bool shown_ = false;
};

inline QPointer<TFProdutos> FProdutos;
