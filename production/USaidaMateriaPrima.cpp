/*
 * Builds the raw-material exit window by handing the entry window a kind made of the exit's
 * captions, row words and flag. The inherited supplier button opens the sector choice instead.
 */
#include "production/USaidaMateriaPrima.h"

namespace {

// The values follow the member order of MovMateriaWindowKind, so a new member there means a new
// value here in the same place.
MovMateriaWindowKind saida() {
    return {QStringLiteral("FSaidaMateriaPrima"),
            QStringLiteral("Saída de Matéria Prima no Estoque"),
            QStringLiteral("SAÍDA"),
            QStringLiteral("ENTRADA"),
            QStringLiteral("Consulta de Saídas de Matérias Primas"),
            QStringLiteral(
                "É necessário estar logado como administrador para saídas de matérias primas!"),
            false};
}

}  // namespace

TFSaidaMateriaPrima::TFSaidaMateriaPrima(QWidget* owner) : TFEntradaMateriaPrima(owner, saida()) {}

Form* TFSaidaMateriaPrima::formVariable() const {
    return FSaidaMateriaPrima;
}

// Exits carry no supplier, so this button opens escolherSetor.
void TFSaidaMateriaPrima::btnFornecedorClick() {
    escolherSetor();
}
