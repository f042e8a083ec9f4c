// The sample barcode of a label window: a picture of fixed size that shows one
// Barcode, drawn again each time the barcode changes. A click moves the
// barcode's top-left corner to the point clicked. A text the symbology cannot
// encode shows as the reason in the picture instead of the bars.
#pragma once

#include <QLabel>
#include <functional>

#include "platform/report/Barcode.h"

class BarcodeSample : public QLabel {
    Q_OBJECT
  public:
    BarcodeSample(QWidget* parent, QSize size);

    const Barcode& barcode() const { return barcode_; }
    // Changes the barcode and draws it again.
    void change(const std::function<void(Barcode&)>& edit);
    // The picture as it shows now.
    QImage picture() const { return picture_; }

    // Runs on a click in the picture (Image1MouseDown), with the point clicked.
    std::function<void(QPoint)> OnMouseDown;

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void redraw();

    Barcode barcode_;
    QImage picture_;
};
