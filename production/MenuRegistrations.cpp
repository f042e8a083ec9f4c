/*
 * Registers the production menu's windows with registerMenuWindow, pairing each class-name string
 * with the form object it opens. The 17 calls cover the raw-material windows (register, query,
 * entry, exit, movements, report filter), production orders with their query, filters and charts,
 * and raw-material purchases with their query.
 */
#include "production/MenuRegistrations.h"

#include "forms/MenuWindows.h"
#include "production/UCompraMateriaPrima.h"
#include "production/UConsultaCompraMateria.h"
#include "production/UConsultaMateriaPrima.h"
#include "production/UConsultaMovMateriaPrima.h"
#include "production/UConsultaOrdemProducacao.h"
#include "production/UEntradaMateriaPrima.h"
#include "production/UFiltroRelatorioMateriaPrima.h"
#include "production/UFiltrosOrdemProducao.h"
#include "production/UGraficosOrdemProducao.h"
#include "production/UMateriaPrima.h"
#include "production/UOrdemProducao.h"
#include "production/USaidaMateriaPrima.h"

// Every call passes a form object declared in the headers included above; nothing here creates
// forms. Each string is passed exactly as written, including TFConsultaOrdemProducacao, so the
// name a menu entry uses has to match it character for character.
void registerProductionWindows() {
    registerMenuWindow(QStringLiteral("TFMateriaPrima"), FMateriaPrima);
    registerMenuWindow(QStringLiteral("TFConsultaMateriaPrima"), FConsultaMateriaPrima);
    registerMenuWindow(QStringLiteral("TFEntradaMateriaPrima"), FEntradaMateriaPrima);
    registerMenuWindow(QStringLiteral("TFSaidaMateriaPrima"), FSaidaMateriaPrima);
    registerMenuWindow(QStringLiteral("TFConsultaMovMateriaPrima"), FConsultaMovMateriaPrima);
    registerMenuWindow(QStringLiteral("TFOrdemProducao"), FOrdemProducao);
    registerMenuWindow(QStringLiteral("TFConsultaOrdemProducacao"), FConsultaOrdemProducacao);
    registerMenuWindow(QStringLiteral("TFCompraMateriaPrima"), FCompraMateriaPrima);
    registerMenuWindow(QStringLiteral("TFConsultaCompraMateria"), FConsultaCompraMateria);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioOrdemProducao"),
                       FFiltroRelatorioOrdemProducao);
    registerMenuWindow(QStringLiteral("TFFiltroOrdemProducaoPorFuncionario"),
                       FFiltroOrdemProducaoPorFuncionario);
    registerMenuWindow(QStringLiteral("TFFiltroProdFabricados"), FFiltroProdFabricados);
    registerMenuWindow(QStringLiteral("TFFiltroMateriaOrdemProducao"), FFiltroMateriaOrdemProducao);
    registerMenuWindow(QStringLiteral("TFGraficoOrdemProducao"), FGraficoOrdemProducao);
    registerMenuWindow(QStringLiteral("TFGraficoOrdemProducaoQtd"), FGraficoOrdemProducaoQtd);
    registerMenuWindow(QStringLiteral("TFGraficoOrdemProducaoPeriodo"),
                       FGraficoOrdemProducaoPeriodo);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioMateriaPrima"),
                       FFiltroRelatorioMateriaPrima);
}
