/*
 * Keeps one stored language and relabels the main window from a fixed table. The radio group is
 * bound to the IDIOMA field, so choosing a button sets the value. OK posts the value, applies it
 * and closes the window. Closing, whether or not OK was pressed, rereads the table and relabels
 * the main window through MainWindowLink when one is current. Each table row names either a
 * toolbar button or a menu position, with one caption per language.
 */
#include "admin/UIdioma.h"

#include <QAction>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/MainWindowLink.h"
#include "core/UDM.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kIdioma = QStringLiteral("IDIOMA");
const QString kPortugues = QStringLiteral("Português");
const QString kEnglish = QStringLiteral("English");
const QString kEspanol = QStringLiteral("Español");

// Compares against the exact item texts of the radio group, so any other spelling gives nullptr.
const char* captionIn(const RotuloIdioma& rotulo, const QString& idioma) {
    if (idioma == kPortugues)
        return rotulo.portugues;
    if (idioma == kEnglish)
        return rotulo.english;
    return idioma == kEspanol ? rotulo.espanol : nullptr;
}

}  // namespace

const std::vector<RotuloIdioma>& rotulosIdioma() {
    // Built once, on the first call. A row with a button name relabels that toolbar button. A row
    // without one goes by position: {nullptr, 4, 3, ...} is the third item of the fourth menu, and
    // item 0 is the menu itself.
    static const std::vector<RotuloIdioma> rotulos = {
        {"btnProdutos", 0, 0, "Produtos", "Products", "Productos"},
        {"btnContato", 0, 0, "Clientes", "Clients", "Clientes"},
        {nullptr, 1, 0, "Cadastros", "Cadastre", "Catastros"},
        {nullptr, 2, 0, "Movimentações", "Operations", "Operaciones"},
        {nullptr, 3, 0, "Relatórios", "Reports", "Informes"},
        {nullptr, 4, 0, "Configurações", "Settings", "Configuración"},
        {nullptr, 1, 1, "Produtos", "Products", "Productos"},
        {nullptr, 1, 2, "Grupos", "Groups", "Grupos"},
        {nullptr, 1, 3, "Subgrupos", "Subgroups", "Subgrupos"},
        {nullptr, 1, 4, "Fornecedores", "Suppliers", "Proveedores"},
        {nullptr, 1, 5, "Clientes", "Clients", "Clientes"},
        {nullptr, 2, 1, "Entrada de Produtos", "Input Products", "Entrada de Productos"},
        {nullptr, 2, 2, "Saída de Produtos", "Output Products", "Salida de Productos"},
        {nullptr, 3, 1, "Relatório de Movimentações", "Report of Operations",
         "Relatótio Operaciones"},
        {nullptr, 3, 2, "Relatório de Estoque", "Inventory Report", "Relatótio Inventario"},
        {nullptr, 3, 3, "Relatório de Fornecedores", "Suppliers Report",
         "Relatório de Proveedores"},
        {nullptr, 4, 1, "Banco de Dados", "Database", "Base de Datos"},
        {nullptr, 4, 3, "Idioma", "Language", "Idioma"},
        {nullptr, 4, 4, "Sobre", "Explanation", "Explicación"},
        {nullptr, 4, 5, "Realizar/Restaurar Backup", "Backup",
         "Realizar o restaurar copia de seguridad"},
    };
    return rotulos;
}

void aplicarIdioma(MainWindowLink& main, const QString& idioma) {
    for (const RotuloIdioma& rotulo : rotulosIdioma()) {
        const char* caption = captionIn(rotulo, idioma);
        // Every row carries all three captions, so a null caption can only mean an unknown
        // language. The loop then stops at the first row, before anything is relabeled.
        if (!caption)
            return;  // not one of the three languages
        // Button names are plain ASCII, while captions hold accented letters and are read as
        // UTF-8.
        if (rotulo.button)
            main.setButtonCaption(QString::fromLatin1(rotulo.button), QString::fromUtf8(caption));
        else
            main.setMenuCaption(rotulo.menu, rotulo.item, QString::fromUtf8(caption));
    }
}

TFIdioma::TFIdioma(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FIdioma"));
    setWindowTitle(QStringLiteral("Select your language / Selecione o seu Idioma"));
    DBRadioGroup1 = new DBRadioGroup(this);
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    // These texts are both the choices shown and the values stored in IDIOMA. They must match the
    // constants that captionIn compares with.
    DBRadioGroup1->setItems({kEnglish, kPortugues, kEspanol});
    DBRadioGroup1->setDataSource(DM->DSIDIOMA);
    DBRadioGroup1->setDataField(kIdioma);
    btnOk = makeButton(this, "btnOk", QStringLiteral("OK"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBRadioGroup1);
    layout->addWidget(btnOk, 0, Qt::AlignHCenter);
    connectHandler(btnOk, &QPushButton::clicked, this, &TFIdioma::btnOkClick);
}

Form* TFIdioma::formVariable() const {
    return FIdioma;
}

void TFIdioma::FormShow() {
    // Closing and reopening rereads the row, so the group shows what is stored now.
    DM->TBIDIOMA->Close();
    DM->TBIDIOMA->Open();
}

void TFIdioma::btnOkClick() {
    ClientDataset& idioma = *DM->TBIDIOMA;
    // Edit, set, Post, then ApplyUpdates: the change reaches the dataset's row first and is then
    // sent on to the database.
    idioma.Edit();
    idioma.FieldByName(kIdioma).setAsString(DBRadioGroup1->Value());
    idioma.Post();
    idioma.ApplyUpdates(0);
    close();
}

void TFIdioma::FormClose() {
    // The table is reopened here too, so the captions follow what is stored. A window closed
    // without OK reapplies the language already stored.
    ClientDataset& idioma = *DM->TBIDIOMA;
    idioma.Close();
    idioma.Open();
    if (MainWindowLink* main = MainWindowLink::current())
        aplicarIdioma(*main, idioma.FieldByName(kIdioma).AsString());
}
