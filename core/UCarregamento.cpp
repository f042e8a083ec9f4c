/*
 * Runs the start-up load on its own thread. Execute goes through the step list in order and reads
 * each dataset's rows through a private connection whose settings are copied from SQLConnection1.
 * Each step reaches the receptor's thread as a queued call made by entregar. Reading and preparing
 * overlap: std::async prepares a step's rows while the next step is read, and entregarEtapa waits
 * for that preparation only when it hands the step over, so steps arrive in list order. Any
 * failure reaches falha as a queued call, and conclusao is queued only by a run that reaches the
 * end of the list.
 */
#include "core/UCarregamento.h"

#include <future>
#include <memory>
#include <optional>
#include <set>

#include "core/ChangeLog.h"
#include "core/TitulosAtrasados.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/RowSet.h"
#include "platform/sys/Clock.h"

// The list is built on the first call (a function-local static) and never changed afterwards, so
// the step pointers kept in EtapaLida stay valid. A dataset may appear in more than one step
// (TBITEM_MAT_PROD at 34 and 52); Execute reads it only once.
const std::vector<PassoCarregamento>& passosCarregamento() {
    static const std::vector<PassoCarregamento> passos = {
        {&TDM::TBCUSTOFIXO, 2, QStringLiteral("CUSTO FIXO")},
        {&TDM::TBFORNECEDOR, 5, QStringLiteral("FORNECEDORES")},
        {&TDM::TBADM_IMOB, 6, QStringLiteral("ADM IMOBILIZADO")},
        {&TDM::TBIMOBILIZADO, 8, QStringLiteral("IMOBILIZADO")},
        {&TDM::TBSETOR, 9, QStringLiteral("SETORES")},
        {&TDM::TBENCARGOS, 10, QStringLiteral("ENCARGOS")},
        {&TDM::TBPESSOAL, 12, QStringLiteral("FUNCIONÁRIOS")},
        {&TDM::TBCLIENTE, 15, QStringLiteral("CLIENTES")},
        {&TDM::TBCOMPRAMATERIA, 16, QStringLiteral("COMPRA MATÉRIA PRIMA")},
        {&TDM::TBITEMCOMPRAMAT, 17, QStringLiteral("ITEM COMPRA MAT. PRIMA")},
        {&TDM::TBGRUPO, 18, QStringLiteral("GRUPOS")},
        {&TDM::TBSUBGRUPO, 20, QStringLiteral("SUBGRUPOS")},
        {&TDM::TBPRODUTOS, 30, QStringLiteral("PRODUTOS")},
        {&TDM::TBORDEM_PRODUCAO, 32, QStringLiteral("ORDEM PRODUÇÃO")},
        {&TDM::TBITEMOP, 32, QStringLiteral("ITEM ORD.PROD.")},
        {&TDM::TBITEM_MAT_OP, 34, QStringLiteral("MAT.ORD.PROD.")},
        {&TDM::TBITEM_MAT_PROD, 34, QStringLiteral("ITEM MAT.PROD.")},
        {&TDM::TBFUNC_OP, 36, QStringLiteral("FUNC.ORD.PROD.")},
        {&TDM::TBMOVIMENTACAO, 38, QStringLiteral("MOVIMENTAÇÕES NO ESTOQUE")},
        {&TDM::TBEMPRESA, 43, QStringLiteral("DADOS DA EMPRESA")},
        {&TDM::TBCENTRO, 44, QStringLiteral("CENTROS DE CUSTOS")},
        {&TDM::TBPEDIDOCOMPRA, 45, QStringLiteral("PEDIDOS DE COMPRA")},
        {&TDM::TBITEN_PED_COMPRA, 46, QStringLiteral("ITENS DOS PEDIDOS DE COMPRAS")},
        {&TDM::TBORCAMENTO, 47, QStringLiteral("ORÇAMENTOS")},
        {&TDM::TBMATERIAPRIMA, 48, QStringLiteral("MATÉRIAS PRIMAS")},
        {&TDM::TBITEN_ORC, 50, QStringLiteral("ITENS DOS ORÇAMENTOS")},
        {&TDM::TBITEM_MAT_PROD, 52, QStringLiteral("ITENS MAT. PROD.")},
        {&TDM::TBVENDA, 55, QStringLiteral("VENDAS")},
        {&TDM::TBITENVENDA, 62, QStringLiteral("ITENS DAS VENDAS")},
        {&TDM::TBBANCO, 63, QStringLiteral("BANCOS")},
        {&TDM::TBVENDEDOR, 64, QStringLiteral("VENDEDORES")},
        {&TDM::TBCONTREC, 67, QStringLiteral("CONTAS À RECEBER")},
        {&TDM::TBCONTPAG, 68, QStringLiteral("CONTAS À PAGAR")},
        {&TDM::TBMOV_MATERIA, 70, QStringLiteral("MOV. MAT. PRIMA")},
        {&TDM::TBCOMPRA, 75, QStringLiteral("COMPRAS")},
        {&TDM::TBITENCOMPRA, 77, QStringLiteral("ITENS DAS COMPRAS")},
        {&TDM::TBMOVBANC, 79, QStringLiteral("MOVIMENTAÇÕES BANCÁRIAS")},
        {&TDM::TBCHEQUE, 81, QStringLiteral("CHEQUES")},
        {&TDM::TBPARAMETROS, 82, QStringLiteral("PARÂMETROS")},
        {&TDM::TBCAIXA_MES, 86, QStringLiteral("CAIXAS MENSAIS")},
        {&TDM::TBCAIXADIARIO, 90, QStringLiteral("CAIXAS DIÁRIOS")},
        {&TDM::TBCONTA, 92, QStringLiteral("TIPOS DE CONTAS")},
        {&TDM::TBTRANSPORTADORA, 94, QStringLiteral("TRANSPORTADORAS")},
        {&TDM::TBPROMISSORIA, 95, QStringLiteral("PROMISSÓRIAS")},
        {&TDM::TBVERSAO, 96, QStringLiteral("DADOS DA VERSÃO")},
        {&TDM::TBCONTBANC, 98, QStringLiteral("CONTAS BANCÁRIAS")},
        {&TDM::TBMOV_CAIXA, 100, QStringLiteral("MOVIMENTAÇÕES CAIXA")},
    };
    return passos;
}

TCarregamento::TCarregamento(TDM& dm, QObject* receptor, EntregaCarregamento entrega)
    : dm_(dm), receptor_(receptor), entrega_(std::move(entrega)) {}

// Asks Execute to stop at its next step boundary and blocks until run returns, so this object
// never dies while the thread still uses dm_ or entrega_. A read already under way finishes first.
TCarregamento::~TCarregamento() {
    requestInterruption();
    wait();
}

// With deleteLater on finished, the thread can be started and forgotten, and its destructor runs
// only after run has ended.
void TCarregamento::liberarAoTerminar() {
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

// Every exception leaving Execute becomes one queued falha call. The callback is copied out of
// entrega_, so the queued lambda does not reach back into this object.
void TCarregamento::run() {
    try {
        Execute();
    } catch (const std::exception& error) {
        const auto falha = entrega_.falha;
        const QString mensagem = QString::fromUtf8(error.what());
        entregar([falha, mensagem] { falha(mensagem); });
    } catch (...) {
        const auto falha = entrega_.falha;
        entregar([falha] { falha(QStringLiteral("Erro desconhecido ao carregar os dados.")); });
    }
}

void TCarregamento::Execute() {
    setPriority(QThread::HighestPriority);
    const auto passo = entrega_.passo;
    // Position 0 with an empty caption is queued before the connection is opened, so the receptor
    // hears from the loader before any reading starts.
    entregar([passo] { passo(0, QString()); });

    // The object's address in hex makes the connection name unique among loaders alive at the same
    // time.
    Connection conexao(QStringLiteral("CARREGAMENTO_%1").arg(quintptr(this), 0, 16));
    conexao.copySettingsFrom(*dm_.SQLConnection1);
    conexao.Open();

    // A dataset named by two steps is read once; the later step only moves
    // the bar. Each dataset's rows are made ready (orders, kept views,
    // hashes) on a thread of their own while the next step reads, and handed
    // over in step order.
    std::set<ClientDataset*> lidos;
    std::optional<EtapaLida> anterior;
    for (const PassoCarregamento& etapa : passosCarregamento()) {
        // Interruption is checked only between steps. Returning here drops the step still pending
        // and never queues conclusao.
        if (isInterruptionRequested())
            return;
        // Pointer-to-member access picks this step's dataset out of dm_.
        ClientDataset* dataset = dm_.*(etapa.dataset);
        // Before the receivables and payables are read, so that their rows
        // show today's marking.
        if (etapa.dataset == &TDM::TBCONTREC) {
            // A marking failure does not stop the load: marcarAtrasadosNaPartida logs it and
            // returns false, which is not used here. pruneAtStart also runs once per load, on this
            // connection, before TCONTREC is read.
            marcarAtrasadosNaPartida(conexao, Clock::today());
            changelog::pruneAtStart(conexao);
        }
        // A step whose dataset was already read keeps an empty future, so its hand-over only moves
        // the bar.
        EtapaLida lida{&etapa, dataset, {}};
        if (lidos.insert(dataset).second) {
            RowSet linhas = [&] {
                try {
                    return dataset->fetchRows(conexao);
                } catch (...) {
                    // The steps read before this one are shown done, as when
                    // each was handed over as soon as it was read.
                    if (anterior)
                        entregarEtapa(*anterior);
                    // run then queues falha after the earlier step's hand-over, so the receptor
                    // sees that step done before it sees the failure.
                    throw;
                }
            }();
            // The rows are moved into the task, and lida keeps the future until entregarEtapa
            // waits on it.
            lida.preparo =
                std::async(std::launch::async, [dataset, linhas = std::move(linhas)]() mutable {
                    return dataset->prepareRows(std::move(linhas));
                });
        }
        // The previous step is handed over only after this step's preparation has started. With
        // steps A, B and C the order is: read A, read B, hand over A, read C, hand over B, hand
        // over C.
        if (anterior)
            entregarEtapa(*anterior);
        anterior = std::move(lida);
    }
    if (anterior)
        entregarEtapa(*anterior);
    conexao.Close();
    const auto conclusao = entrega_.conclusao;
    entregar([conclusao] { conclusao(); });
}

void TCarregamento::entregarEtapa(EtapaLida& lida) {
    // get() blocks until the preparation ends and rethrows any error it raised; that error leaves
    // Execute and reaches falha. Everything is captured by value because the lambda runs later on
    // the receptor's thread.
    std::shared_ptr<PreparedRows> linhas = lida.preparo.valid() ? lida.preparo.get() : nullptr;
    ClientDataset* dataset = lida.dataset;
    const int posicao = lida.etapa->posicao;
    const QString legenda = lida.etapa->legenda;
    const auto passo = entrega_.passo;
    const auto falha = entrega_.falha;
    entregar([dataset, linhas, passo, falha, posicao, legenda] {
        try {
            // A dataset that is already active keeps its rows, and only the bar moves. A failed
            // adoption reports through falha and skips this step's passo; later steps are still
            // handed over.
            if (linhas && !dataset->Active())
                dataset->adoptPrepared(*linhas);
        } catch (const std::exception& error) {
            falha(QString::fromUtf8(error.what()));
            return;
        }
        passo(posicao, legenda);
    });
}

void TCarregamento::entregar(std::function<void()> acao) {
    // A queued connection runs acao in the receptor's thread, in the order the calls were queued.
    QMetaObject::invokeMethod(receptor_, std::move(acao), Qt::QueuedConnection);
}
