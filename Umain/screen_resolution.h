#pragma once

namespace brokval {

// The resolution the window is laid out for, in pixels per inch of Qt's
// device-independent pixels.
//
// Qt takes the user's setting (QT_FONT_DPI, or Xft.dpi from the X resources a
// desktop session sets) and otherwise assumes 96. Under a bare X server the
// only statement of the screen's resolution is the server's own (its screen
// size in millimetres, e.g. Xvfb -dpi 120), so that one is used there instead
// of the assumption.
int ScreenPixelsPerInch();

}  // namespace brokval
