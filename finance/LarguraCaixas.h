// Widths of the cost windows' boxes, in characters of the box's own font, so
// that a code, an amount or a long description shows whole at any font size
// (setWidthInCharacters).
#pragma once

#include "platform/ui/WindowParts.h"

namespace larguras {

inline constexpr int kCodigo = 8;
inline constexpr int kValor = 16;
inline constexpr int kDescricao = 60;

}  // namespace larguras
