#include "Umain/design_scaling.h"

#include <cstdint>

namespace brokval {

int MulDiv(int a, int b, int c) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t num = product < 0 ? -product : product;
    const std::int64_t den = c < 0 ? -static_cast<std::int64_t>(c) : c;
    const std::int64_t q = (2 * num + den) / (2 * den);
    return static_cast<int>(negative ? -q : q);
}

int DesignScale::scaled(int designValue) const {
    return isIdentity() ? designValue : MulDiv(designValue, measuredHeight, designHeight);
}

QRect DesignScale::scaled(const QRect& design) const {
    const int left = scaled(design.x());
    const int top = scaled(design.y());
    const int right = scaled(design.x() + design.width());
    const int bottom = scaled(design.y() + design.height());
    return {left, top, right - left, bottom - top};
}

DesignScale DesignScaleFor(int screenPixelsPerInch, const std::function<int(int)>& zeroHeight) {
    DesignScale scale;
    scale.windowFontPixels = MulDiv(kDesignWindowFontPixels, screenPixelsPerInch, kDesignPixelsPerInch);
    scale.designHeight = zeroHeight(kDesignWindowFontPixels);
    scale.measuredHeight = zeroHeight(scale.windowFontPixels);
    return scale;
}

}  // namespace brokval
