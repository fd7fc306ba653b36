// MAINICON: two red bars with a block standing on each, the rest transparent.
#include <gtest/gtest.h>

#include <QImage>

#include "app/startup.h"

namespace brokval::test {
namespace {

// A pixel counts as red when it lies inside any of the four rectangles, with both row and column
// bounds inclusive. For example, row 4, column 10 falls in the first rectangle, while row 10 falls
// in none of them.
bool IsRed(int row, int column) {
    const struct {
        int firstRow, lastRow, firstColumn, lastColumn;
    } shapes[] = {{3, 5, 7, 17}, {6, 8, 2, 29}, {15, 17, 12, 25}, {18, 20, 2, 29}};
    for (const auto& s : shapes)
        if (row >= s.firstRow && row <= s.lastRow && column >= s.firstColumn && column <= s.lastColumn) return true;
    return false;
}

TEST(Icon, EveryPixelOfMainIcon) {
    const QIcon icon = MainIcon();
    ASSERT_FALSE(icon.isNull());
    ASSERT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    // Converting to ARGB32 gives each pixel as a plain QRgb, so the exact colour and alpha
    // comparisons below hold whatever format the pixmap came in.
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(32, 32));
    int red = 0;
    for (int row = 0; row < 32; ++row) {
        for (int column = 0; column < 32; ++column) {
            const QRgb pixel = image.pixel(column, row);
            if (IsRed(row, column)) {
                ++red;
                EXPECT_EQ(pixel, qRgba(255, 0, 0, 255)) << row << "," << column;
            } else {
                EXPECT_EQ(qAlpha(pixel), 0) << row << "," << column;
            }
        }
    }
    // Each rectangle is three rows high, and their row ranges never overlap, so no pixel is
    // counted twice. The widths are 17-7+1=11, 29-2+1=28, 25-12+1=14 and 28, which gives a total
    // of 243 red pixels.
    EXPECT_EQ(red, 3 * 11 + 3 * 28 + 3 * 14 + 3 * 28);
}

}  // namespace
}  // namespace brokval::test
