#pragma once

#include <QFont>

namespace brokval {

// Character heights of the four fonts at the design resolution.
inline constexpr int kWindowFontPixels = 13;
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
