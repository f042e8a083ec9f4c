/*
 * Builds a search window over the table named in the configuration. The constructor gives the
 * window its own dataset on the data module's main connection, with fields taken from the schema,
 * then lays out the search row and a read-only grid and wires the handlers. Showing the window
 * lists every row and puts the focus in the search box. Each change of the text, or a press of the
 * button, rebuilds the query and reopens the dataset. Closing writes the current row's CODIGO, or
 * 0, into the caller's code when one was given.
 */
#include "finance/ConsultaPorDescricao.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

#include "core/Schema.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kDesc = QStringLiteral("desc");
// Room a grid cell keeps beside its text.
constexpr int kCellPadding = 12;

}  // namespace

ConsultaPorDescricao::ConsultaPorDescricao(QWidget* owner, ConfiguracaoConsulta config)
    : Form(owner), config_(std::move(config)) {
    setWindowTitle(config_.caption);
    TBCONSULTA = new ClientDataset(this);
    TBCONSULTA->setObjectName(QStringLiteral("TBCONSULTA"));
    TBCONSULTA->setConnection(DM->SQLConnection1.get());
    // CODIGO is the field FormClose reads to hand the chosen row back.
    TBCONSULTA->setKeyFields(kCodigo);
    TBCONSULTA->setFieldDefs(schema::fieldDefs(*schema::findTable(config_.table)));
    DSCONSULTA = new DataSource(TBCONSULTA, this);
    DSCONSULTA->setObjectName(QStringLiteral("DSCONSULTA"));
    buildWindow();
    connectHandlers();
}

void ConsultaPorDescricao::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("BUSCA: "), this);
    txtBusca = new Edit(this);
    txtBusca->setObjectName(QStringLiteral("txtBusca"));
    label->setBuddy(txtBusca);
    btnBuscar = makeButton(this, "btnBuscar", QStringLiteral("Buscar"));
    row->addWidget(label);
    row->addWidget(txtBusca, 1);
    row->addWidget(btnBuscar);
    layout->addLayout(row);
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DSCONSULTA);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    int width = 0;
    // Each column adds the width addColumnFitting returns for its title and sample text.
    for (const ColunaConsulta& coluna : config_.columns)
        width += DBGrid1->addColumnFitting(QString::fromLatin1(coluna.field),
                                           QString::fromUtf8(coluna.title),
                                           QString::fromUtf8(coluna.sample));
    // The minimum width is the columns' sum plus padding on both sides plus a vertical scroll bar.
    // For example, columns of 60 and 200 pixels with a 16-pixel scroll bar give 260 + 24 + 16 =
    // 300.
    DBGrid1->setMinimumWidth(width + 2 * kCellPadding +
                             DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    layout->addWidget(DBGrid1, 1);
    focusSink();
}

void ConsultaPorDescricao::connectHandlers() {
    using W = ConsultaPorDescricao;
    // Every keystroke runs the same search as the button, so the list follows the text as it is
    // typed.
    connectHandler(txtBusca, &QLineEdit::textChanged, this, &W::btnBuscarClick);
    connectHandler(btnBuscar, &QPushButton::clicked, this, &W::btnBuscarClick);
    connectHandler(DBGrid1, &DBGrid::DblClick, this, &W::DBGrid1DblClick);
    // Enter closes the window as a double click does. Backspace moves the focus back to the search
    // box, but only when the configuration asks for it. Every other key returns false.
    DBGrid1->OnKeyDown = [this](QKeyEvent& key) {
        if (isEnterKey(key)) {
            DBGrid1DblClick();
            return true;
        }
        if (config_.backspaceToSearch && key.key() == Qt::Key_Backspace) {
            txtBusca->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    };
}

// Only the table name from the configuration is spliced into the text; the search text reaches the
// query solely through :desc. For example, TENCARGO filtered gives "SELECT TENCARGO.* FROM
// TENCARGO WHERE TENCARGO.DESCRICAO LIKE :desc ORDER BY TENCARGO.DESCRICAO".
QString ConsultaPorDescricao::listSql(bool filtered) const {
    const QString& t = config_.table;
    QString sql = QStringLiteral("SELECT %1.* FROM %1").arg(t);
    if (filtered)
        sql += QStringLiteral(" WHERE %1.DESCRICAO LIKE :desc").arg(t);
    return sql + QStringLiteral(" ORDER BY %1.DESCRICAO").arg(t);
}

void ConsultaPorDescricao::btnBuscarClick() {
    const QString text = txtBusca->text();
    // The dataset is closed before its command text changes and is opened again only after the
    // parameter is bound.
    TBCONSULTA->Close();
    TBCONSULTA->setCommandText(listSql(!text.isEmpty()));
    // Wrapping the text in % makes "LUZ" match any DESCRICAO containing LUZ. Any % or _ typed by
    // the user still act as LIKE wildcards. Empty text drops the WHERE clause entirely.
    if (!text.isEmpty())
        TBCONSULTA->ParamByName(kDesc).setValue(QLatin1Char('%') + text + QLatin1Char('%'));
    TBCONSULTA->Open();
}

// A choice only closes the window; the chosen row stays current in TBCONSULTA, and FormClose takes
// its code from there.
void ConsultaPorDescricao::DBGrid1DblClick() {
    close();
}

void ConsultaPorDescricao::FormShow() {
    aplicar_cor();
    btnBuscarClick();
    txtBusca->setFocus(Qt::OtherFocusReason);
}

void ConsultaPorDescricao::FormClose() {
    // The code is written only when the caller passed a pointer. A closed or empty dataset gives
    // 0.
    if (config_.returnedCode)
        *config_.returnedCode = TBCONSULTA->Active() && !TBCONSULTA->IsEmpty()
                                    ? TBCONSULTA->FieldByName(kCodigo).AsInteger()
                                    : 0;
}
