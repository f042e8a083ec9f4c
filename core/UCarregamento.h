// The loader thread: opens, one after another, the data module's datasets
// that the windows share, and hands each step's progress to the
// user-interface thread; before it reads the receivables and payables it
// marks the overdue ones. It reads through a connection of its own; the rows
// it reads are adopted by the datasets on the user-interface thread, so no
// dataset or control is touched off that thread.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <functional>
#include <future>
#include <memory>
#include <vector>

class ClientDataset;
class TDM;
struct PreparedRows;

// One loading step: the dataset opened, the position of the progress bar
// after it and the caption added to the list.
struct PassoCarregamento {
    ClientDataset* TDM::*dataset;
    int posicao;
    QString legenda;
};

// The 47 steps, in order.
const std::vector<PassoCarregamento>& passosCarregamento();

// What the loader hands to the user-interface thread; every call runs there.
struct EntregaCarregamento {
    std::function<void(int posicao, const QString& legenda)> passo;
    std::function<void()> conclusao;
    std::function<void(const QString& erro)> falha;
};

class TCarregamento : public QThread {
    Q_OBJECT
  public:
    // `receptor` is the user-interface object the hand-offs are queued to; it
    // must outlive the thread. The thread is created suspended: start() it.
    TCarregamento(TDM& dm, QObject* receptor, EntregaCarregamento entrega);
    ~TCarregamento() override;

    // Frees the thread when it ends.
    void liberarAoTerminar();

  protected:
    void run() override;

  private:
    // A step whose rows were read, made ready on a thread of their own.
    struct EtapaLida {
        const PassoCarregamento* etapa;
        ClientDataset* dataset;
        std::future<std::shared_ptr<PreparedRows>> preparo;
    };

    void Execute();
    void entregarEtapa(EtapaLida& lida);
    void entregar(std::function<void()> acao);

    TDM& dm_;
    QObject* receptor_;
    EntregaCarregamento entrega_;
};
