/*
 * Builds the label-parameter window with one group of data-bound boxes per sheet, three and four
 * columns, each bound to a column of that sheet's parameter table. FormShow opens both tables and
 * puts each row in edit. Salvar posts both rows and applies them inside one runOperation on the
 * shared connection. Cancelar cancels both edits, and either button then closes the window. Boxes
 * are named "txt<column>_<colunas>", and box() finds them again by that name.
 */
#include "stock/UParametroEtiquetas.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

struct ParameterBox {
    const char* column;
    const char* caption;
};

// The columns of a sheet in the order of their boxes; LEFT_n come between
// TOP_ET and the paper.
const ParameterBox kAntes[] = {
    {"LAR_FOL", "LARGURA DA FOLHA: "},
    {"ALT_FOL", "ALTURA DA FOLHA: "},
    {"ALT_LINHA", "ALTURA DE CADA LINHA DE ETIQUETAS: "},
    {"TOP_ET", "DISTÂNCIA DO TOPO DA LINHA DE IMPRESSÃO: "},
};
const ParameterBox kDepois[] = {
    {"PAPEL_LEN", "PAPEL TAMANHO: "},
    {"PAPEL_WID", "PAPEL LARGURA: "},
};

const QString kPergunta =
    QStringLiteral("Você deseja salvar as alterações feitas nos parâmetros das etiquetas?");

constexpr int kCaixaLargura = 90;

// Any count other than 4 selects the three-column table, not only 3.
ClientDataset& parametros(int colunas) {
    return colunas == 4 ? *DM->TBPARAM_ETIQ_04 : *DM->TBPARAM_ETIQ_03;
}

// This must make the same choice as parametros, so a box edits the very table that is later posted
// and applied.
DataSource* fonte(int colunas) {
    return colunas == 4 ? DM->DSPARAM_ETIQ_04 : DM->DSPARAM_ETIQ_03;
}

// The row in edit; an empty table starts a new row (without its code).
void editar(ClientDataset& tabela) {
    if (tabela.IsEmpty())
        tabela.Insert();
    else
        tabela.Edit();
}

void postar(ClientDataset& tabela) {
    // A row already posted, or never put in edit, is left alone instead of being posted again.
    if (tabela.State() != DatasetState::Browse)
        tabela.Post();
}

}  // namespace

TFParametroEtiquetas::TFParametroEtiquetas(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FParametroEtiquetas"));
    setWindowTitle(QStringLiteral("Parâmetro de Impressão das Etiquetas"));
    QGroupBox* grupo3 = buildGroup(3, QStringLiteral("IMPRESSÃO DE 3 COLUNAS "), boxes3);
    QGroupBox* grupo4 = buildGroup(4, QStringLiteral("IMPRESSÃO DE 4 COLUNAS "), boxes4);
    btnSalvar = makeButton(this, "btnSalvar", QStringLiteral("Salvar (F5)"));
    btnCancelar = makeButton(this, "btnCancelar", QStringLiteral("Cancelar (ESC)"));
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(grupo3);
    grupos->addWidget(grupo4);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grupos);
    layout->addLayout(botoes);
    connectHandler(btnSalvar, &QPushButton::clicked, this, &TFParametroEtiquetas::btnSalvarClick);
    connectHandler(btnCancelar, &QPushButton::clicked, this,
                   &TFParametroEtiquetas::btnCancelarClick);
    addHiddenShortcut(QStringLiteral("Salvar1"), QKeySequence(Qt::Key_F5), btnSalvar);
    addHiddenShortcut(QStringLiteral("Cancelar1"), QKeySequence(Qt::Key_Escape), btnCancelar);
    // The last box of the four-column group is PAPEL_WID, since kDepois is added last; Enter or
    // Down there ends the input with a save question.
    boxes4.back()->OnKeyDown = [this](QKeyEvent& key) { return lastBoxKeyDown(key); };
}

QGroupBox* TFParametroEtiquetas::buildGroup(int colunas, const QString& title,
                                            std::vector<DBEdit*>& boxes) {
    auto* group = new QGroupBox(title, this);
    auto* form = new QFormLayout(group);
    const auto add = [&](const QString& column, const QString& caption) {
        auto* edit = new DBEdit(group);
        // For example, column ALT_FOL in the four-column group gives "txtALT_FOL_4", the name
        // box() compares against.
        edit->setObjectName(QStringLiteral("txt%1_%2").arg(column).arg(colunas));
        edit->setDataSource(fonte(colunas));
        edit->setDataField(column);
        edit->setFixedWidth(kCaixaLargura);
        form->addRow(caption, edit);
        boxes.push_back(edit);
    };
    for (const ParameterBox& item : kAntes)
        add(QString::fromLatin1(item.column), QString::fromUtf8(item.caption));
    // One left-margin box per label column: the groups get LEFT_1 to LEFT_3 and LEFT_1 to LEFT_4,
    // so nine and ten boxes in all. From the second box on, the caption gets a space after the
    // colon.
    for (int n = 1; n <= colunas; ++n)
        add(QStringLiteral("LEFT_%1").arg(n),
            QStringLiteral("DISTÂNCIA MARGEM ESQUERDA ETIQUETA %1:%2")
                .arg(n)
                .arg(n == 1 ? QString() : QStringLiteral(" ")));
    for (const ParameterBox& item : kDepois)
        add(QString::fromLatin1(item.column), QString::fromUtf8(item.caption));
    return group;
}

// A linear search by object name. It gives nullptr for a column the group lacks, such as LEFT_4
// with 3, and for any count other than 3 or 4, because the name built then matches no box.
DBEdit* TFParametroEtiquetas::box(int colunas, const QString& column) const {
    for (DBEdit* edit : colunas == 4 ? boxes4 : boxes3)
        if (edit->objectName() == QStringLiteral("txt%1_%2").arg(column).arg(colunas))
            return edit;
    return nullptr;
}

Form* TFParametroEtiquetas::formVariable() const {
    return FParametroEtiquetas;
}

void TFParametroEtiquetas::FormShow() {
    for (int colunas : {3, 4}) {
        ClientDataset& tabela = parametros(colunas);
        if (!tabela.Active())
            tabela.Open();
        // Every show puts both rows back in edit; a table is opened only the first time it is
        // found closed.
        editar(tabela);
    }
    btnCancelar->setEnabled(true);
    // The first box of the three-column group is LAR_FOL.
    boxes3.front()->setFocus(Qt::OtherFocusReason);
}

bool TFParametroEtiquetas::lastBoxKeyDown(QKeyEvent& key) {
    // Other keys return false. Enter or Down returns true whether or not the user agrees, and on
    // agreement the save runs through the button's click.
    if (!isEnterKey(key) && key.key() != Qt::Key_Down)
        return false;
    if (confirm(kPergunta))
        btnSalvar->click();
    return true;
}

// Both rows in one transaction: the sheets never disagree with what was saved.
void TFParametroEtiquetas::btnSalvarClick() {
    moveFocusToSink();
    ClientDataset& tres = parametros(3);
    ClientDataset& quatro = parametros(4);
    postar(tres);
    postar(quatro);
    btnCancelar->setEnabled(false);
    // Both tables are applied inside the one operation on SQLConnection1, after both rows were
    // posted.
    runOperation(*DM->SQLConnection1, [&] {
        tres.ApplyUpdates(0);
        quatro.ApplyUpdates(0);
    });
    close();
}

void TFParametroEtiquetas::btnCancelarClick() {
    discardTyping();
    // Cancel on both tables drops the edits FormShow started, including a row that editar inserted
    // into an empty table.
    for (int colunas : {3, 4}) parametros(colunas).Cancel();
    btnCancelar->setEnabled(false);
    close();
}
