#pragma once

#include <functional>

#include <QRect>

namespace brokval {

// The window was laid out at 120 pixels per inch, where the window font's
// characters are 13 pixels high. On another resolution the window font is
// scaled with the resolution, and everything else with the height of "0" in
// that font, measured against the height the same face has at 13 pixels.
// Tahoma's "0" is 16 pixels high at 13 pixels; a face that stands in for it
// has its own height there, and comparing with that keeps the design exact at
// 120 pixels per inch whichever face is found.
inline constexpr int kDesignPixelsPerInch = 120;
inline constexpr int kDesignWindowFontPixels = 13;

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

struct DesignScale {
    int windowFontPixels = kDesignWindowFontPixels;  // character height of the window font on this screen
    int measuredHeight = 1;   // height of "0" in the window font at windowFontPixels
    int designHeight = 1;     // height of "0" in the same face at the design size

    bool isIdentity() const { return measuredHeight == designHeight; }
    // A length, an edge or a font height of the design on this screen.
    int scaled(int designValue) const;
    // A control's bounds: its four edges scaled, so neighbours that touch at
    // design still touch.
    QRect scaled(const QRect& design) const;
};

// zeroHeight(pixelSize): the height of "0" in the window font's face at that
// character height.
DesignScale DesignScaleFor(int screenPixelsPerInch, const std::function<int(int)>& zeroHeight);

}  // namespace brokval
