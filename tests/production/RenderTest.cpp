// Pictures of the production windows with long, realistic rows, for a look:
// the raw-material window browsing and editing, its consult, the entry and
// exit windows and the movement consult; the production order's tabs and
// its consult. Saved in VX_PNG_DIR (default: the temporary folder's
// "production"); every control must show whole, inside the window.
#include <QDir>

#include "platform/sys/Clock.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "production/UConsultaMateriaPrima.h"
#include "production/UConsultaMovMateriaPrima.h"
#include "production/UConsultaOrdemProducacao.h"
#include "production/UEntradaMateriaPrima.h"
#include "production/UMateriaPrima.h"
#include "production/UOrdemProducao.h"
#include "production/USaidaMateriaPrima.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/SeamScript.h"

namespace {

// Seeds thirty raw materials and thirty movements with long texts in its constructor; save()
// pictures a window and checks the bounds of its controls.
class Render : public ProductionFixture {
  protected:
    Render() {
        pasta_ = qEnvironmentVariable("VX_PNG_DIR", QDir::tempPath() + "/production");
        QDir().mkpath(pasta_);
        // Supplier 1 and sector 1 are the ones every raw material and every movement below point
        // to.
        executar(
            "insert into TFORNECEDOR (CODIGO, DESCRICAO) values"
            " (1, 'METALÚRGICA SÃO JOSÉ DOS CAMPOS INDÚSTRIA E COMÉRCIO LTDA')");
        executar(
            "insert into TSETOR (CODIGO, DESCRICAO) values"
            " (1, 'PRODUÇÃO - LINHA DE MONTAGEM DE ESTRUTURAS METÁLICAS')");
        for (int i = 1; i <= 30; ++i) {
            materia(i,
                    QStringLiteral("CHAPA DE AÇO GALVANIZADO ZINCADO %1 MM BOBINA LAMINADA A FRIO")
                        .arg(i),
                    12345.678 * i, 1234.56 + i, QStringLiteral("MP-%1-INOX").arg(1000 + i),
                    QStringLiteral("REF-ABNT-NBR-%1").arg(7000 + i),
                    QStringLiteral("20000000%1").arg(10000 + i));
            // Gives each material supplier 1, unit CM3, stock limits of 1000 and 250000 and a long
            // observation.
            executar(
                "update TMATERIA_PRIMA set FORNECEDOR = 1, UNIDADE = 'CM3',"
                " ESTOQUE_MINIMO = 1000, ESTOQUE_MAXIMO = 250000,"
                " OBSERVACAO = 'Conferir o certificado de qualidade da usina em cada lote"
                " recebido; armazenar em local seco e coberto.' where CODIGO = :p0",
                {i});
            // Every third movement (i = 3, 6 … 30) is an exit and the other twenty are entries;
            // the subtotal is quantity times price, and the day i % 28 + 1 wraps, so movement 28
            // falls on 01/05/2024.
            executar(
                "insert into TMOV_MATERIA (CODIGO, TIPO, MATERIA, QUANTIDADE, PRECO_COMPRA,"
                " SUBTOTAL, DATA, HORARIO, FORNECEDOR, SETOR, DESC_MATERIA)"
                " values (:p0, :p1, :p2, :p3, :p4, :p5, :p6, :p7, 1, 1, :p8)",
                {i, i % 3 == 0 ? "SAÍDA" : "ENTRADA", i, 1234.5 * i, 98765.43,
                 1234.5 * i * 98765.43, QDate(2024, 5, i % 28 + 1), QTime(14, 35, 20),
                 QStringLiteral("CHAPA DE AÇO GALVANIZADO ZINCADO %1 MM BOBINA").arg(i)});
        }
        carregar();
    }
    // Unlike the reports fixture's helper it does not show the window, so it pictures it as the
    // caller left it; the 50 ms wait lets pending paints run first, and each visible control with
    // an object name must lie wholly inside the window.
    void save(QWidget& window, const QString& name) {
        QTest::qWait(50);
        const QString file = pasta_ + "/" + name + ".png";
        EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
        for (QWidget* child : window.findChildren<QWidget*>()) {
            if (!child->isVisible() || child->objectName().isEmpty())
                continue;
            const QRect inWindow(child->mapTo(&window, QPoint(0, 0)), child->size());
            EXPECT_TRUE(window.rect().contains(inWindow)) << child->objectName().toStdString();
        }
    }
    QString pasta_;
};

TEST_F(Render, TheProductionWindowsWithLongRows) {
    // Holds the date at 28/05/2024 for the whole test.
    FixedClock relogio(QDate(2024, 5, 28));
    // Created before the first window and verified after the last, with nothing expected in
    // between.
    SeamScript script;
    TFMateriaPrima& materia = open(FMateriaPrima);
    save(materia, "TFMateriaPrima");
    // Editing is pictured and then cancelled, so no change is stored before the next window opens.
    materia.btnAlterar->click();
    save(materia, "TFMateriaPrima-editando");
    materia.btnCancelar->click();
    materia.close();

    TFConsultaMateriaPrima& consulta = open(FConsultaMateriaPrima);
    // showNormal before resize keeps a maximized state from overriding the fixed size.
    consulta.showNormal();
    consulta.resize(1366, 600);
    save(consulta, "TFConsultaMateriaPrima");
    consulta.close();

    TFEntradaMateriaPrima& entrada = open(FEntradaMateriaPrima);
    // Movement 4 is an entry (4 % 3 is 1) and movement 3 an exit (3 % 3 is 0), so each window is
    // moved to a row of its own kind before navegar() shows it.
    DM->TBMOV_MATERIA->Locate("CODIGO", 4);
    entrada.navegar();
    save(entrada, "TFEntradaMateriaPrima");
    entrada.btnAlterar->click();
    save(entrada, "TFEntradaMateriaPrima-editando");
    entrada.btnCancelar->click();
    entrada.close();

    TFSaidaMateriaPrima& saida = open(FSaidaMateriaPrima);
    DM->TBMOV_MATERIA->Locate("CODIGO", 3);
    saida.navegar();
    save(saida, "TFSaidaMateriaPrima");
    saida.close();

    TipoMovMateria = QStringLiteral("ENTRADA");
    TFConsultaMovMateriaPrima& movimentos = open(FConsultaMovMateriaPrima);
    movimentos.setWindowTitle(QStringLiteral("Consulta de Entradas de Matérias Primas"));
    movimentos.resize(1366, 600);
    save(movimentos, "TFConsultaMovMateriaPrima");
    // Twenty is the thirty movements less the ten exits, so the consult lists the entries only.
    EXPECT_EQ(movimentos.list().RecordCount(), 20);
    movimentos.close();
    script.verify();
}

TEST_F(Render, TheProductionOrderWithLongRows) {
    FixedClock relogio(QDate(2024, 5, 28));
    // Seller 7 exists before TBVENDEDOR opens, so the code 7 typed below can be found.
    executar(
        "insert into TVENDEDOR (CODIGO, NOME) values"
        " (7, 'MARIA APARECIDA DOS SANTOS OLIVEIRA CARVALHO')");
    DM->TBVENDEDOR->Open();
    // Six products with two materials each: codes p * 10 + m and materials m + p, so product 6
    // uses materials 7 and 8, all among the thirty seeded ones.
    for (int p = 1; p <= 6; ++p) {
        executar(
            "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_VENDA, ESTOQUEATUAL)"
            " values (:p0, :p1, :p2, 1500)",
            {p, QStringLiteral("ESTANTE DE AÇO GALVANIZADO COM %1 PRATELEIRAS REFORÇADAS").arg(p),
             2345.67 * p});
        for (int m = 1; m <= 2; ++m)
            executar(
                "insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, PRODUTO, MATERIA, QUANTIDADE,"
                " PRECO_UNIT, SUBTOTAL) values (:p0, :p1, :p2, 12.5, 1234.56, 15432)",
                {p * 10 + m, p, m + p});
    }
    // Closing and reopening makes TBPRODUTOS read the products inserted just above.
    DM->TBPRODUTOS->Close();
    DM->TBPRODUTOS->Open();
    SeamScript script;
    TFOrdemProducao& ordem = open(FOrdemProducao);
    ordem.btnNovo->click();
    digitar(ordem.DBEdit3, "ESTANTES PARA O CENTRO DE DISTRIBUIÇÃO DE SÃO JOSÉ DOS CAMPOS");
    digitar(ordem.DBEdit6, "7");
    // Six items, one per product, with quantities 120 * p from 120 to 720, each saved before the
    // order itself.
    for (int p = 1; p <= 6; ++p) {
        ordem.btnNovoItem->click();
        digitar(ordem.txtProduto, QString::number(p));
        digitar(ordem.DBEdit17, QString::number(120 * p));
        ordem.btnSalvarItem->click();
    }
    ordem.btnSalvar->click();
    save(ordem, "TFOrdemProducao");
    // A seventh item is typed and pictured while the order is altered, then cancelled.
    ordem.btnAlterar->click();
    ordem.btnNovoItem->click();
    digitar(ordem.txtProduto, "3");
    digitar(ordem.DBEdit17, "1250");
    save(ordem, "TFOrdemProducao-item");
    ordem.btnCancelarItem->click();
    ordem.resize(1366, 768);
    ordem.PageControl2->setCurrentIndex(1);
    save(ordem, "TFOrdemProducao-materias");
    ordem.btnNovaMateria->click();
    digitar(ordem.DBEdit16, "4");
    digitar(ordem.DBEdit14, "1234,56");
    digitar(ordem.DBEdit13, "987,5");
    save(ordem, "TFOrdemProducao-materia-editando");
    ordem.btnSalvarMateria->click();
    ordem.PageControl2->setCurrentIndex(2);
    // Seller 8 is inserted only now, so TBVENDEDOR is closed and opened again before the code 8 is
    // typed.
    executar(
        "insert into TVENDEDOR (CODIGO, NOME) values"
        " (8, 'JOSÉ ROBERTO FERNANDES DE ALBUQUERQUE NETO')");
    DM->TBVENDEDOR->Close();
    DM->TBVENDEDOR->Open();
    for (const char* funcionario : {"7", "8"}) {
        ordem.btnNovoFunc->click();
        digitar(ordem.DBEdit19, funcionario);
        digitar(ordem.DBEdit20,
                "SOLDA DAS COLUNAS, PINTURA EPÓXI E MONTAGEM FINAL DAS PRATELEIRAS REFORÇADAS");
        ordem.btnSalvarFunc->click();
    }
    // A third row for seller 7 is left open for the picture and then cancelled, so only two stay
    // stored.
    ordem.btnNovoFunc->click();
    digitar(ordem.DBEdit19, "7");
    save(ordem, "TFOrdemProducao-funcionarios");
    ordem.btnCancelarFunc->click();
    ordem.btnSalvar->click();
    ordem.close();

    TFConsultaOrdemProducacao& consulta = open(FConsultaOrdemProducacao);
    consulta.showNormal();
    consulta.resize(1366, 768);
    save(consulta, "TFConsultaOrdemProducacao");
    EXPECT_EQ(consulta.list().RecordCount(), 1);
    consulta.close();
    script.verify();
}

}  // namespace
