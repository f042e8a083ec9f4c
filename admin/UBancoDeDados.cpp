/*
 * Edits the desktop's backup settings in the single configuration row. At creation and at each
 * show, loadSettings reads the database path, backup target, automatic flag and interval into the
 * controls. The paths can be changed only through the file dialogs. On confirmation,
 * btnConfirmarClick gathers the controls into a BackupSettings, storeSettings writes all four
 * fields in one edit of the row, and the program ends. Both loading and storing go through
 * reopenedConfiguration, so each works on a freshly read row.
 */
#include "admin/UBancoDeDados.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "core/UDM.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

// Field names of the configuration row; BACKUP_AUTOMATICO holds the text SIM or NAO, not a
// boolean.
const QString kLocalBanco = QStringLiteral("LOCAL_BANCO_DADOS");
const QString kLocalBackup = QStringLiteral("LOCAL_BACKUP_BANCO");
const QString kBackupAutomatico = QStringLiteral("BACKUP_AUTOMATICO");
const QString kIntervalo = QStringLiteral("INTERVALO_BACKUP");
const QString kSim = QStringLiteral("SIM");
const QString kNao = QStringLiteral("NAO");
const QString kFiltroBanco = QStringLiteral("Banco de Dados (*.GDB *.gdb);;Todos os arquivos (*)");
const QString kPergunta = QStringLiteral(
    "Você realmente deseja salvar estas alterações na configuração do banco de dados?\n\n"
    "ATENÇÃO:ESTAS ALTERAÇÕES IMPLICARÃO EM MUDANÇAS NA ESTRUTURA DO SISTEMA!");
const QString kAlteracoesRealizadas = QStringLiteral(
    "Alterações realizadas, o sistema será fechado para que as novas alterações sejam aplicadas, "
    "abra-o novamente em seguida.");

// Room for a path of several folders; longer ones scroll in the box.
constexpr int kPathBoxWidth = 600;
constexpr int kMinutesBoxWidth = 70;
// Between the two locations, the automatic backup and the buttons.
constexpr int kPartGap = 10;

// What the window stores in the configuration row.
struct BackupSettings {
    // Field by field: banco to LOCAL_BANCO_DADOS, backup to LOCAL_BACKUP_BANCO, automatico to
    // SIM/NAO, minutos to INTERVALO_BACKUP.
    QString banco;
    QString backup;
    bool automatico = false;
    int minutos = 0;
};

// Close then Open so the row is read again each time; returns the dataset so callers read or edit
// it at once.
ClientDataset& reopenedConfiguration() {
    ClientDataset& config = *DM->TBCONFIG;
    config.Close();
    config.Open();
    return config;
}

// Edits the one configuration row; a refused post or apply leaves it as stored.
void storeSettings(const BackupSettings& settings) {
    ClientDataset& config = reopenedConfiguration();
    // Every field is set inside one edit, so either all four are posted or the edit is cancelled.
    config.Edit();
    try {
        config.FieldByName(kLocalBanco).setAsString(settings.banco);
        config.FieldByName(kLocalBackup).setAsString(settings.backup);
        config.FieldByName(kBackupAutomatico).setAsString(settings.automatico ? kSim : kNao);
        config.FieldByName(kIntervalo).setAsInteger(settings.minutos);
        config.Post();
        config.ApplyUpdates(0);
    } catch (...) {
        config.Cancel();
        throw;
    }
}

Edit* makeReadOnlyBox(QWidget* parent, const char* name) {
    auto* box = new Edit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Read-only: the paths change only through the buttons' file dialogs.
    box->setReadOnly(true);
    box->setMinimumWidth(kPathBoxWidth);
    return box;
}

QToolButton* makeOpenButton(QWidget* parent, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QStringLiteral("Abrir"));
    button->setIcon(parent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    return button;
}

}  // namespace

TFBancoDeDados::TFBancoDeDados(QWidget* owner) : Form(owner) {
    buildWindow();
    connectHandler(btnBuscar1, &QToolButton::clicked, this, &TFBancoDeDados::btnBuscar1Click);
    connectHandler(btnBuscar2, &QToolButton::clicked, this, &TFBancoDeDados::btnBuscar2Click);
    connectHandler(btnConfirmar, &QPushButton::clicked, this, &TFBancoDeDados::btnConfirmarClick);
    connectHandler(btnCancelar, &QPushButton::clicked, this, &TFBancoDeDados::btnCancelarClick);
    // FormCreate loads the settings now, and FormShow loads them again at each show.
    runHandler([this] { FormCreate(); });
}

Form* TFBancoDeDados::formVariable() const {
    return FBancoDeDados;
}

void TFBancoDeDados::buildWindow() {
    setObjectName(QStringLiteral("FBancoDeDados"));
    setWindowTitle(QStringLiteral("Configurações do Banco de Dados"));
    txtBancoDeDados = makeReadOnlyBox(this, "txtBancoDeDados");
    btnBuscar1 = makeOpenButton(this, "btnBuscar1");
    txtBackupBanco = makeReadOnlyBox(this, "txtBackupBanco");
    btnBuscar2 = makeOpenButton(this, "btnBuscar2");
    CheckBox1 = new QCheckBox(QStringLiteral("Realizar Backup Automaticamente"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    txtMinutos = new Edit(this);
    txtMinutos->setObjectName(QStringLiteral("txtMinutos"));
    txtMinutos->setMaximumWidth(kMinutesBoxWidth);
    btnConfirmar = makeButton(this, "btnConfirmar", QStringLiteral("Confirmar Alterações"));
    btnCancelar = makeButton(this, "btnCancelar", QStringLiteral("Cancelar Alterações"));

    auto* intervalo = new QHBoxLayout;
    intervalo->addWidget(new QLabel(QStringLiteral("Realizar Backup a cada "), this));
    intervalo->addWidget(txtMinutos);
    intervalo->addWidget(new QLabel(QStringLiteral(" minutos."), this));
    intervalo->addStretch(1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Localização do Banco de Dados"), this), 0, 0);
    layout->addWidget(txtBancoDeDados, 1, 0);
    layout->addWidget(btnBuscar1, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Localização do Backup do Banco de Dados"), this),
                      2, 0);
    layout->addWidget(txtBackupBanco, 3, 0);
    layout->addWidget(btnBuscar2, 3, 1);
    layout->setRowMinimumHeight(4, kPartGap);
    layout->addWidget(CheckBox1, 5, 0, 1, 2);
    layout->addLayout(intervalo, 6, 0, 1, 2);
    layout->setRowMinimumHeight(7, kPartGap);
    layout->addLayout(botoes, 8, 0, 1, 2);
}

void TFBancoDeDados::FormCreate() {
    loadSettings();
}

void TFBancoDeDados::FormShow() {
    loadSettings();
}

void TFBancoDeDados::loadSettings() {
    ClientDataset& config = reopenedConfiguration();
    txtBancoDeDados->setText(config.FieldByName(kLocalBanco).AsString());
    txtBackupBanco->setText(config.FieldByName(kLocalBackup).AsString());
    // Only the exact text SIM ticks the box; any other text, empty included, leaves it unticked.
    CheckBox1->setChecked(config.FieldByName(kBackupAutomatico).AsString() == kSim);
    // The interval is shown as stored; it is checked as a whole number only on confirmation.
    txtMinutos->setText(config.FieldByName(kIntervalo).AsString());
}

void TFBancoDeDados::btnBuscar1Click() {
    if (const std::optional<QString> file =
            chooseOpenFile(this, QStringLiteral("Abrir"), kFiltroBanco))
        txtBancoDeDados->setText(*file);
}

void TFBancoDeDados::btnBuscar2Click() {
    // The backup target may not exist yet, so a save dialog proposes MERIVOX.GDB.
    if (const std::optional<QString> file = chooseSaveFile(
            this, QStringLiteral("Abrir"), QStringLiteral("MERIVOX.GDB"), kFiltroBanco))
        txtBackupBanco->setText(*file);
}

void TFBancoDeDados::btnConfirmarClick() {
    if (!confirm(kPergunta))
        return;
    BackupSettings settings;
    settings.banco = txtBancoDeDados->text();
    settings.backup = txtBackupBanco->text();
    settings.automatico = CheckBox1->isChecked();
    // For example "30" stores 30, while "30 min" throws here, before any field is written.
    settings.minutos = StrToInt(txtMinutos->text());  // the conversion error stores nothing
    storeSettings(settings);
    showInformation(kAlteracoesRealizadas);
    // Reached only when storeSettings did not throw.
    endProgram();
}

void TFBancoDeDados::btnCancelarClick() {
    close();
}
