// What the label tests share: a data module over fresh template databases
// holding one product and one company, the label windows opened as the main
// window opens them, and a barcode reader (zbar) that reads the printed labels
// back from the rendered page.
#pragma once

#include <gtest/gtest.h>
#include <zbar.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>

#include "core/UDM.h"
#include "platform/data/Query.h"
#include "platform/report/PreparedReport.h"
#include "platform/ui/Form.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/Typing.h"

namespace labels {

// The product and the company of every label test.
inline const QString kCodigoBarras = QStringLiteral("7891234567895");
inline const QString kDescricao =
    QStringLiteral("PARAFUSO SEXTAVADO AÇO INOX 304 M8 X 40 MM ROSCA INTEIRA CAIXA COM 100");
inline const QString kRazaoSocial =
    QStringLiteral("INDÚSTRIA E COMÉRCIO DE FERRAGENS SÃO JOÃO LTDA");
inline const QString kCnpj = QStringLiteral("12.345.678/0001-90");
inline const QString kTelefone = QStringLiteral("(011)3456-7890");

// Every barcode zbar finds in a picture, as the texts it reads.
inline QStringList readBarcodes(const QImage& picture) {
    using namespace zbar;
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    for (int y = 0; y < gray.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(gray.constScanLine(y)), gray.width());
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(gray.width()),
                        static_cast<unsigned>(gray.height()));
    zbar_image_set_data(image, pixels.constData(), static_cast<unsigned long>(pixels.size()),
                        nullptr);
    zbar_scan_image(scanner, image);
    QStringList read;
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image); symbol != nullptr;
         symbol = zbar_symbol_next(symbol))
        read << QString::fromUtf8(zbar_symbol_get_data(symbol));
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return read;
}

// The page drawn at three pixels per dot, so that one-dot modules read well.
constexpr double kReadingScale = 3.0;
// Room around a barcode for its quiet zones and digits, in dots, and the
// width read from its left: a long code is wider than its frame, and the
// next label of a sheet starts further on.
constexpr double kAroundBarcode = 16.0;
constexpr double kReadWidth = 175.0;

// What zbar reads of each barcode printed on the page, one text per barcode
// ("" when it reads nothing, two texts joined by "+" when it reads two).
inline QStringList barcodesReadOn(const PreparedPage& page) {
    const QImage drawn = page.toImage(kReadingScale);
    QStringList read;
    for (const PageItem& barcode : page.itemsOfKind(PageItem::Kind::Barcode)) {
        const QRectF around(barcode.rect.left() - kAroundBarcode,
                            barcode.rect.top() - kAroundBarcode, kAroundBarcode + kReadWidth,
                            2 * (barcode.rect.height() + kAroundBarcode));
        const QRect pixels((around.topLeft() * kReadingScale).toPoint(),
                           (around.bottomRight() * kReadingScale).toPoint());
        read << readBarcodes(drawn.copy(pixels)).join("+");
    }
    return read;
}

class LabelFixture : public ::testing::Test {
  protected:
    LabelFixture() {
        executar(
            QStringLiteral("insert into TPRODUTO (CODIGO, DESCRICAO, CODIGOBARRAS, REFERENCIA, "
                           "PRECO_VENDA, ESTOQUEATUAL) values (1, '%1', '%2', 'PSX-M8-40', 1234.5, "
                           "3500)")
                .arg(kDescricao, kCodigoBarras));
        executar(QStringLiteral("update TEMPRESA set RAZAO_SOCIAL = '%1', CNPJ = '%2', "
                                "TELEFONE1 = '%3'")
                     .arg(kRazaoSocial, kCnpj, kTelefone));
        if (Query::scalarInt(banco(), "select count(*) from TEMPRESA") == 0)
            executar(QStringLiteral("insert into TEMPRESA (CODIGO, RAZAO_SOCIAL, CNPJ, TELEFONE1) "
                                    "values (1, '%1', '%2', '%3')")
                         .arg(kRazaoSocial, kCnpj, kTelefone));
    }
    ~LabelFixture() override {
        for (QPointer<Form>& window : windows_) delete window.data();
    }

    Connection& banco() { return *DM->SQLConnection1; }
    void executar(const QString& sql) { banco().ExecuteDirect(sql); }

    // Creates the window into its form variable and shows it (FormShow runs).
    template <class T>
    T& open(QPointer<T>& variable) {
        T& window = createForm(variable, nullptr);
        windows_.emplace_back(&window);
        window.show();
        activate(&window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }

    testdb::TestDataModule module_;

  private:
    std::vector<QPointer<Form>> windows_;
};

}  // namespace labels
