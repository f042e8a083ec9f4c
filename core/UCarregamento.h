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
#include <vector>

class ClientDataset;
class TDM;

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
    void Execute();
    void entregar(std::function<void()> acao);

    TDM& dm_;
    QObject* receptor_;
    EntregaCarregamento entrega_;
};
