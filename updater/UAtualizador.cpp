/*
 * Drives one update run from the window's buttons through a chain of callbacks. prepararExecucao
 * checks the settings and makes a private download folder. DownloadFile1 then fetches the
 * manifest, its signature and the script in that order, and each finish notice schedules the next
 * step. The verified script is applied to the database on a separate thread; when that thread
 * ends, DownloadFile2 fetches the executable, which is verified, moved into the installation
 * folder and started. The enabled state of btnSair doubles as the in-progress flag, so every end
 * of a run re-enables it, and any exception inside a step reaches encerrarComFalha through
 * executarPasso.
 */
#include "updater/UAtualizador.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>
#include <limits>

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/sys/InstallDir.h"
#include "platform/sys/Processes.h"
#include "platform/sys/Settings.h"
#include "platform/sys/TextFiles.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "updater/DownloadFile.h"

using namespace atualizacao;

namespace {

// Placed between the configured update location and each file name, so every download comes from
// this one folder of the server.
const QString kPastaNoServidor = QStringLiteral("/Vertexa/");
const QString kArquivoConfiguracao = QStringLiteral("ConfiguracoesMERIVOX.txt");
const QString kBancoPadrao = QStringLiteral("MERIVOX.GDB");
const QString kAviso = QStringLiteral(
    "IMPORTANTE! O download da atualização poderá travar naturalmente o sistema.Por favor "
    "espere acabar a atualização para fechar este programa.Não finalize ele antes de concluída "
    "a instalação da atualização!");
const QString kFormatoIncorreto =
    QStringLiteral("Arquivo está em formato incorreto! Entre em contato com o suporte!");
const QString kConcluida = QStringLiteral("Atualização Concluída com Sucesso!");
const QString kSistemaAberto = QStringLiteral(
    "O sistema (PMerivox) está aberto neste computador e usa o banco de dados. Feche o sistema "
    "e abra o atualizador novamente.");
const QString kSemEnderecoDeAtualizacao = QStringLiteral(
    "Nenhum endereço de atualização está configurado. O fabricante deve informar o endereço "
    "https das atualizações em \"location\", na seção [update] do arquivo Vertexa.ini desta "
    "instalação.");
const QColor kVerde(0, 128, 0);
const QColor kVermelho(192, 0, 0);

// The manifest and its signature are small texts; anything larger is no manifest.
constexpr quint64 kMaximoDoManifesto = 64 * 1024;
// The signature file holds a short base64 text, so this cap only stops a reply that cannot be a
// signature.
constexpr quint64 kMaximoDaAssinatura = 1024;
constexpr int kIntervaloTimer1 = 10000;
constexpr int kLarguraDaJanela = 620;
constexpr int kAlturaDaJanela = 440;
// The executable is readable and runnable by everyone, writable by its owner only.
constexpr QFileDevice::Permissions kPermissoesDoExecutavel =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

// A download may not grow past the manifest's size (MaxBytes 0 would mean no limit).
quint64 limiteDe(const ManifestEntry& arquivo) {
    // Example: a manifest size of 5000 gives a 5000-byte cap, while a size of 0 gives 1, so even
    // an empty file gets a limit.
    return std::max<quint64>(arquivo.size, 1);
}

// The index follows the declaration order of Etapa, so Manifesto, Assinatura and Script map to 0,
// 1 and 2; a new Etapa value needs a matching entry here.
QString nomeDoArquivo(int etapa) {
    static const QString nomes[] = {kArquivoManifesto, kArquivoAssinatura, kArquivoScript};
    return nomes[etapa];
}

// QProgressBar counts in int: a file past its range is shown in larger units.
void mostrarProgresso(QProgressBar& barra, quint64 recebidos, quint64 tamanho) {
    constexpr quint64 kLimite = std::numeric_limits<int>::max();
    constexpr quint64 kFator = 1024;
    quint64 unidade = 1;
    while (std::max(tamanho, recebidos) / unidade > kLimite) unidade *= kFator;
    barra.setMaximum(static_cast<int>(tamanho / unidade));
    // Received bytes are clamped to the size, so the value never passes the maximum when more
    // arrives than was announced.
    barra.setValue(static_cast<int>(std::min(recebidos, tamanho) / unidade));
}

// Reads the whole file into memory; it is used for the manifest, signature and script, whose
// downloads are capped.
QByteArray lerArquivo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho));
    return arquivo.readAll();
}

// The address of a file in the update location's folder.
QString enderecoNoServidor(const QString& nome) {
    QString local = InstallationSettings::current().updateLocation();
    while (local.endsWith(QLatin1Char('/'))) local.chop(1);
    return local + kPastaNoServidor + nome;
}

// Runs before any download, so a blank or non-https location stops the run before the network is
// touched.
void verificarEnderecoDeAtualizacao(const QString& endereco) {
    if (endereco.trimmed().isEmpty())
        throw VerificationError(kSemEnderecoDeAtualizacao);
    const QUrl url(endereco);
    // A scheme other than https, or an address with no host such as a bare path, is refused; the
    // message shows the address with any user name and password removed.
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty())
        throw VerificationError(
            QStringLiteral("O endereço de atualização configurado (%1) não é um endereço https.")
                .arg(url.toDisplayString(QUrl::RemoveUserInfo)));
}

// The database named by line 1 of the configuration file of the working directory (the main
// program's folder when it starts the updater); the updater's own folder's MERIVOX.GDB when
// the file is missing or its line is empty.
QString bancoDeDados() {
    const std::optional<QString> linha =
        readFirstLine(QDir::current().filePath(kArquivoConfiguracao));
    // A first line that exists but is empty counts as missing.
    return linha && !linha->isEmpty() ? *linha : installFilePath(kBancoPadrao);
}

void centralizarNaTela(QWidget& janela) {
    // When no screen is known, the window is left where it is.
    if (const QScreen* tela = janela.screen()) {
        // frameGeometry includes the window decoration, so the whole frame is centered, not just
        // the client area.
        QRect area = janela.frameGeometry();
        area.moveCenter(tela->availableGeometry().center());
        janela.move(area.topLeft());
    }
}

}  // namespace

// The connection object exists from construction, but it is opened only in FormShow.
TFAtualizador::TFAtualizador(QWidget* owner)
    : Form(owner), SQLConnection1(std::make_unique<Connection>(QStringLiteral("MERIVOX"))) {
    setObjectName(QStringLiteral("FAtualizador"));
    // The widgets are built before conectarHandlers runs, which needs the buttons and both
    // download components to exist.
    montarTela();
    DownloadFile1 = new TDownloadFile(this);
    DownloadFile2 = new TDownloadFile(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kIntervaloTimer1);
    conectarHandlers();
}

TFAtualizador::~TFAtualizador() {
    if (aplicacao_)
        aplicacao_->wait();  // a statement still running ends before the connection goes
}

void TFAtualizador::montarTela() {
    setWindowTitle(QStringLiteral("Atualização de Software"));
    // With no maximize hint among the custom hints, the window offers no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(kLarguraDaJanela, kAlturaDaJanela);

    txtStatus = new QLabel(this);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setWordWrap(true);
    QFont negrito = txtStatus->font();
    negrito.setBold(true);
    txtStatus->setFont(negrito);

    txtProgresso = new QPlainTextEdit(this);
    txtProgresso->setObjectName(QStringLiteral("txtProgresso"));
    txtProgresso->setReadOnly(true);

    btnBaixar = makeButton(this, "btnBaixar", QStringLiteral("Baixar Atualização e Instalar"));
    btnSair = makeButton(this, "btnSair", QStringLiteral("Sair"));
    btnAbrir = makeButton(this, "btnAbrir", QStringLiteral("Abrir Arquivo de Atualização"));
    btnAtualizar = makeButton(this, "btnAtualizar", QStringLiteral("Inciar Atualização"));
    // The two hidden buttons are never added to a layout; the run presses them from code with
    // click().
    btnAbrir->setVisible(false);
    btnAtualizar->setVisible(false);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnBaixar);
    botoes->addWidget(btnSair);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtStatus);
    layout->addWidget(montarProgresso());
    layout->addWidget(txtProgresso, 1);
    layout->addLayout(botoes);
}

QWidget* TFAtualizador::montarProgresso() {
    auto* painel = new QWidget(this);
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);
    ProgressBar1 = new QProgressBar(painel);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar2 = new QProgressBar(painel);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    for (QProgressBar* barra : {ProgressBar1, ProgressBar2}) barra->setValue(0);
    grade->addWidget(new QLabel(QStringLiteral("Arquivo de atualização:"), painel), 0, 0);
    grade->addWidget(ProgressBar1, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Novo programa:"), painel), 1, 0);
    grade->addWidget(ProgressBar2, 1, 1);
    grade->setColumnStretch(1, 1);
    return painel;
}

void TFAtualizador::conectarHandlers() {
    connectHandler(btnBaixar, &QPushButton::clicked, this, &TFAtualizador::btnBaixarClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &TFAtualizador::btnSairClick);
    connectHandler(btnAbrir, &QPushButton::clicked, this, &TFAtualizador::btnAbrirClick);
    connectHandler(btnAtualizar, &QPushButton::clicked, this, &TFAtualizador::btnAtualizarClick);
    // The download components report through plain callback members, not signals; each lambda
    // forwards to the matching member handler.
    DownloadFile1->OnProgress = [this](QObject* s, quint64 r, quint64 t) {
        DownloadFile1Progress(s, r, t);
    };
    DownloadFile1->OnFinish = [this](QObject* s, bool c, const QString& f) {
        DownloadFile1Finish(s, c, f);
    };
    DownloadFile2->OnProgress = [this](QObject* s, quint64 r, quint64 t) {
        DownloadFile2Progress(s, r, t);
    };
    DownloadFile2->OnFinish = [this](QObject* s, bool c, const QString& f) {
        DownloadFile2Finish(s, c, f);
    };
    // An error from either download ends the run the same way as a failure reported in a finish
    // notice.
    for (TDownloadFile* download : {DownloadFile1, DownloadFile2})
        download->OnError = [this](QObject*, int, const QString& msg) { encerrarComFalha(msg); };
}

Form* TFAtualizador::formVariable() const {
    return FAtualizador;
}

bool TFAtualizador::emExecucao() const {
    // The in-progress state is not stored on its own: it is read from btnSair, which
    // btnBaixarClick disables and concluir or encerrarComFalha enable again.
    return !btnSair->isEnabled();
}

// With the embedded engine only one program opens a local database: while the system holds
// it, nothing can be updated, and the window offers only "Sair".
void TFAtualizador::FormShow() {
    centralizarNaTela(*this);
    try {
        conectar();
    } catch (const DatabaseError& erro) {
        // Only the database-in-use error is handled here; any other DatabaseError propagates out
        // of FormShow.
        if (!erro.isDatabaseInUse())
            throw;
        // With btnBaixar disabled and btnSair still enabled, the user can only leave.
        btnBaixar->setEnabled(false);
        mostrarStatus(kSistemaAberto, kVermelho);
        showError(kSistemaAberto);
    }
}

void TFAtualizador::conectar() {
    // Closed first, so a connection left open by an earlier call is reopened with the current
    // database and account.
    SQLConnection1->Close();
    SQLConnection1->setDatabase(bancoDeDados());
    const InstallationSettings settings = InstallationSettings::current();
    SQLConnection1->setAccount(settings.databaseUser(), settings.databasePassword());
    SQLConnection1->Open();
}

void TFAtualizador::closeEvent(QCloseEvent* event) {
    // A close from the title bar is dropped while a run is in progress; the window closes only
    // once Sair is enabled again.
    if (emExecucao()) {
        event->ignore();
        return;
    }
    Form::closeEvent(event);
}

void TFAtualizador::FormClose() {
    // The database is released before endProgram ends the program.
    SQLConnection1->Close();
    endProgram();
}

void TFAtualizador::btnSairClick() {
    close();
}

// Each step of a run: an error it raises ends the run with its message.
template <typename Step>
void TFAtualizador::executarPasso(Step&& passo) {
    // Only exceptions derived from std::exception are caught; their UTF-8 message ends the run,
    // and other exception types pass through.
    try {
        std::forward<Step>(passo)();
    } catch (const std::exception& erro) {
        encerrarComFalha(QString::fromUtf8(erro.what()));
    }
}

void TFAtualizador::btnBaixarClick() {
    // Sair and Baixar are disabled first, so the window counts as running from the start, even
    // while the warning box is shown.
    btnSair->setEnabled(false);
    btnBaixar->setEnabled(false);
    showInformation(kAviso);
    executarPasso([this] {
        prepararExecucao();
        baixar(Etapa::Manifesto);
    });
}

// Before anything is fetched: an https location, a public key to verify with, and a private
// folder for the downloads inside the updater's folder (which proves it can be written).
void TFAtualizador::prepararExecucao() {
    const InstallationSettings settings = InstallationSettings::current();
    verificarEnderecoDeAtualizacao(settings.updateLocation());
    checkPublicKey(settings.updatePublicKey());
    // QTemporaryDir replaces the XXXXXX suffix with a unique name; the folder and whatever remains
    // in it are removed when pastaDaExecucao_ is reset.
    pastaDaExecucao_ =
        std::make_unique<QTemporaryDir>(installDir() + QStringLiteral("PRenovo-XXXXXX"));
    if (!pastaDaExecucao_->isValid())
        throw FileError(QStringLiteral("O programa de atualização não pode gravar na pasta %1.")
                            .arg(installDir()));
    // The manifest, the script and the opened flag are cleared, so later steps see only what this
    // run downloads.
    manifesto_.reset();
    script_.clear();
    scriptAberto_ = false;
    txtProgresso->clear();
    ProgressBar1->setValue(0);
    ProgressBar2->setValue(0);
}

QString TFAtualizador::arquivoBaixado(const QString& nome) const {
    // Valid only while a run's folder exists: pastaDaExecucao_ is null before prepararExecucao and
    // after the run ends.
    return pastaDaExecucao_->filePath(nome);
}

void TFAtualizador::baixar(Etapa etapa) {
    // Stored so that DownloadFile1Finish knows which file has just arrived.
    etapa_ = etapa;
    const QString nome = nomeDoArquivo(static_cast<int>(etapa));
    DownloadFile1->UrlToDownload = enderecoNoServidor(nome);
    DownloadFile1->FileName = arquivoBaixado(nome);
    // The manifest and signature get fixed caps. The script's cap comes from the verified
    // manifest, so Script may be requested only after verificarManifesto has set manifesto_.
    DownloadFile1->MaxBytes = etapa == Etapa::Manifesto    ? kMaximoDoManifesto
                              : etapa == Etapa::Assinatura ? kMaximoDaAssinatura
                                                           : limiteDe(manifesto_->entry(nome));
    DownloadFile1->Download();
}

// The component is still busy inside its own finish notice: the next file is asked for once
// the notice has returned.
void TFAtualizador::baixarDepois(Etapa etapa) {
    // A step that throws inside the deferred call still reaches encerrarComFalha through
    // executarPasso.
    QTimer::singleShot(0, this, [this, etapa] { executarPasso([this, etapa] { baixar(etapa); }); });
}

void TFAtualizador::DownloadFile1Progress(QObject*, quint64 ReceivedBytes,
                                          quint64 CalculatedFileSize) {
    mostrarProgresso(*ProgressBar1, ReceivedBytes, CalculatedFileSize);
}

void TFAtualizador::DownloadFile1Finish(QObject*, bool, const QString& Failure) {
    // The Canceled flag is not examined; any non-empty failure text ends the run.
    if (!Failure.isEmpty())
        return encerrarComFalha(Failure);
    executarPasso([this] {
        switch (etapa_) {
            case Etapa::Manifesto:
                return baixarDepois(Etapa::Assinatura);
            case Etapa::Assinatura:
                verificarManifesto();
                return baixarDepois(Etapa::Script);
            case Etapa::Script:
                return receberScript();
        }
    });
}

// The manifest is used only once its signature is the maker's; an update older than the
// installed version is refused, so that an old signed update cannot be served again.
void TFAtualizador::verificarManifesto() {
    // The signature is checked over the raw downloaded bytes before any parsing, so the parser
    // reads only text that matches the configured key.
    const QByteArray bytes = lerArquivo(arquivoBaixado(kArquivoManifesto));
    verifySignature(bytes, lerArquivo(arquivoBaixado(kArquivoAssinatura)),
                    InstallationSettings::current().updatePublicKey());
    UpdateManifest manifesto = parseManifest(bytes);
    // Both lookups throw when the script or the executable is not listed, so an incomplete
    // manifest is refused before anything is applied.
    manifesto.entry(kArquivoScript);
    manifesto.entry(kArquivoExecutavel);
    const double oferecida = versionNumber(manifesto.version);
    const double instalada = storedVersion(*SQLConnection1);
    // Only a strictly older version is refused; an equal version passes.
    if (oferecida < instalada)
        throw VerificationError(
            QStringLiteral("A atualização oferecida (versão %1) é mais antiga que a versão "
                           "instalada (%2) e foi recusada.")
                .arg(manifesto.version, versionText(instalada)));
    // manifesto_ is set only after every check has passed, so later steps never see an unverified
    // manifest.
    manifesto_ = std::move(manifesto);
}

// The script is read once into memory, checked there and applied from those same bytes.
void TFAtualizador::receberScript() {
    // Size and hash are checked on the in-memory copy, so a change to the file on disk afterwards
    // cannot alter what is applied.
    script_ = lerArquivo(arquivoBaixado(kArquivoScript));
    verifyBytes(script_, manifesto_->entry(kArquivoScript));
    // btnAbrirClick sets scriptAberto_ only when the header line is right; otherwise it has
    // already ended the run, and btnAtualizar is not pressed.
    btnAbrir->click();
    if (scriptAberto_)
        btnAtualizar->click();
}

void TFAtualizador::btnAbrirClick() {
    const QStringList linhas = scriptLines(script_);
    // An empty script, or one whose first line differs from kPrimeiraLinha, is refused before any
    // block is read.
    if (linhas.isEmpty() || linhas.first() != kPrimeiraLinha)
        return encerrarComFalha(kFormatoIncorreto);
    scriptAberto_ = true;
    txtProgresso->appendPlainText(
        QStringLiteral("Arquivo de atualização de texto lido com sucesso!"));
    mostrarStatus(QStringLiteral("Arquivo de Atualização de Texto Aberto!"), kVerde);
}

// The blocks run on a thread of their own so that the window stays responsive while a long
// statement runs or waits for another desktop's block; the connection is used by that thread
// alone until it ends.
void TFAtualizador::btnAtualizarClick() {
    btnSair->setEnabled(false);
    executarPasso([this] {
        // The header line checked in btnAbrirClick is dropped with mid(1) before the blocks are
        // parsed; a parse error ends the run through executarPasso.
        UpdateScript blocos = readUpdateScript(scriptLines(script_).mid(1));
        // Kept for the final message, because blocos is moved into the thread.
        ultimaVersaoLida_ = blocos.lastVersionRead;
        falhaDaAplicacao_.clear();
        Connection& conexao = *SQLConnection1;
        // The thread takes the blocks by move and the connection by reference, so the parsed
        // blocks belong to the thread alone.
        aplicacao_.reset(QThread::create([this, &conexao, blocos = std::move(blocos)] {
            try {
                applyBlocks(conexao, blocos, {});
            } catch (const std::exception& erro) {
                // The message is only stored here; it is reported on the window's thread after the
                // thread has finished.
                falhaDaAplicacao_ = QString::fromUtf8(erro.what());
            }
        }));
        // finished is emitted on the applying thread; with this as the context object, the lambda
        // runs later on the window's thread.
        connect(aplicacao_.get(), &QThread::finished, this,
                [this] { executarPasso([this] { aplicacaoTerminada(); }); });
        aplicacao_->start();
    });
}

void TFAtualizador::aplicacaoTerminada() {
    // wait() makes sure the thread has fully stopped before reset deletes the QThread.
    aplicacao_->wait();
    aplicacao_.reset();
    if (!falhaDaAplicacao_.isEmpty())
        return encerrarComFalha(falhaDaAplicacao_);
    txtProgresso->appendPlainText(QStringLiteral("Processada Atualização SQL... 100%"));
    txtProgresso->appendPlainText(
        QStringLiteral("Atualização Parte 1 concluída com sucesso! Versão atualizada para: ") +
        versionText(ultimaVersaoLida_));
    txtProgresso->appendPlainText(
        QStringLiteral("Baixando Atualização Parte 2...POR FAVOR, AGUARDE ALGUNS MINUTOS..."));
    baixarExecutavel();
}

void TFAtualizador::baixarExecutavel() {
    DownloadFile2->UrlToDownload = enderecoNoServidor(kArquivoExecutavel);
    DownloadFile2->FileName = arquivoBaixado(kArquivoExecutavel);
    DownloadFile2->MaxBytes = limiteDe(manifesto_->entry(kArquivoExecutavel));
    DownloadFile2->Download();
}

void TFAtualizador::DownloadFile2Progress(QObject*, quint64 ReceivedBytes,
                                          quint64 CalculatedFileSize) {
    mostrarProgresso(*ProgressBar2, ReceivedBytes, CalculatedFileSize);
}

void TFAtualizador::DownloadFile2Finish(QObject*, bool, const QString& Failure) {
    // As with the first component, the Canceled flag is ignored.
    if (!Failure.isEmpty())
        return encerrarComFalha(Failure);
    executarPasso([this] {
        // concluir runs only when the executable was verified and moved; a failure before that
        // goes to encerrarComFalha and leaves the program in place.
        instalarExecutavel();
        concluir();
    });
}

// A rename over the old file: a PMerivox still running keeps its old image, and the new one
// appears whole or not at all.
void TFAtualizador::instalarExecutavel() {
    const QString baixado = arquivoBaixado(kArquivoExecutavel);
    // The file on disk is hashed before its permissions change, so an executable that does not
    // match the manifest is never made runnable.
    verifyFile(baixado, manifesto_->entry(kArquivoExecutavel));
    const QString destino = installFilePath(kArquivoExecutavel);
    // The rename moves the file out of the run's temporary folder, so removing that folder in
    // concluir does not delete the new program.
    if (!QFile::setPermissions(baixado, kPermissoesDoExecutavel) ||
        std::rename(QFile::encodeName(baixado).constData(),
                    QFile::encodeName(destino).constData()) != 0)
        throw FileError(QStringLiteral("Não foi possível substituir o programa %1.").arg(destino));
}

void TFAtualizador::concluir() {
    // The run's folder is removed and the connection closed before the new program starts, because
    // the embedded engine lets only one program open the database.
    pastaDaExecucao_.reset();
    SQLConnection1->Close();
    // Sair is enabled before close(); otherwise closeEvent would treat the run as still in
    // progress and ignore the close.
    btnSair->setEnabled(true);
    mostrarStatus(kConcluida, kVerde);
    showInformation(kConcluida);
    // A failure to start is only reported, because the update itself is already complete.
    if (!startProgram(installFilePath(kArquivoExecutavel), {}, installDir()))
        showError(QStringLiteral("Não foi possível iniciar o programa %1.")
                      .arg(installFilePath(kArquivoExecutavel)));
    close();
}

// The run ends: the downloads are removed, the database is left, only "Sair" is enabled.
void TFAtualizador::encerrarComFalha(const QString& causa) {
    for (QProgressBar* barra : {ProgressBar1, ProgressBar2}) {
        if (barra->maximum() == 0)  // a size never announced: the bar stops moving
            barra->setRange(0, 1);
    }
    // Removing the folder deletes every download of the run, including an executable that was not
    // verified.
    pastaDaExecucao_.reset();
    SQLConnection1->Close();
    btnSair->setEnabled(true);
    // Baixar stays disabled, so a new attempt needs the updater to be opened again.
    btnBaixar->setEnabled(false);
    txtProgresso->appendPlainText(causa);
    mostrarStatus(QStringLiteral("A atualização não foi concluída."), kVermelho);
    showError(causa);
}

void TFAtualizador::mostrarStatus(const QString& texto, const QColor& cor) {
    // The label's text color is set through the WindowText role of its palette.
    QPalette paleta = txtStatus->palette();
    paleta.setColor(QPalette::WindowText, cor);
    txtStatus->setPalette(paleta);
    txtStatus->setText(texto);
}
