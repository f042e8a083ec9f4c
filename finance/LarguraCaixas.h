// Widths of the cost windows' boxes, in characters of the box's own font, so
// that a code, an amount or a long description shows whole at any font size.
#pragma once

#include <QWidget>

namespace larguras {

inline constexpr int kCodigo = 8;
inline constexpr int kValor = 16;
inline constexpr int kDescricao = 60;
// Room a box keeps around its text (frame and margins).
inline constexpr int kMargemCaixa = 16;

inline void emCaracteres(QWidget* box, int characters) {
    box->setFixedWidth(box->fontMetrics().averageCharWidth() * characters + kMargemCaixa);
}

}  // namespace larguras
