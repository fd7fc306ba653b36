#pragma once

#include <QFont>

namespace brokval {

// Character heights of the fonts that controls carry of their own, at the
// design resolution (the window font's is kDesignWindowFontPixels, in
// design_scaling.h).
inline constexpr int kLargeFontPixels = 17;
inline constexpr int kLogFontPixels = 15;
inline constexpr int kExplanationFontPixels = 13;

// Tahoma where it is installed, otherwise Liberation Sans.
QFont SansFont(int pixelSize);
// Courier New where it is installed, otherwise Liberation Mono: the log's
// columns only line up in a fixed-pitch face.
QFont LogFont(int pixelSize);

// The height of the text "0" in a font: the face's full line height, as the
// layout was measured.
int ZeroHeight(const QFont& font);

}  // namespace brokval
