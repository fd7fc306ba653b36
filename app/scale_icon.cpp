// Writes the drawn icon as a PNG of a given size for the icon theme. Each
// pixel is copied from the drawing's pixel under it (nearest neighbour, no
// blending), so every size keeps the drawing's hard edges and its two colours.
#include <cstdio>
#include <cstdlib>

#include <QImage>
#include <QString>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DRAWING SIZE OUTPUT.png\n", argv[0]);
        return 2;
    }
    const QImage drawing = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    const int size = std::atoi(argv[2]);
    if (drawing.isNull() || size <= 0) {
        std::fprintf(stderr, "%s: cannot read %s or bad size %s\n", argv[0], argv[1], argv[2]);
        return 2;
    }
    QImage icon(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            icon.setPixel(x, y, drawing.pixel(x * drawing.width() / size, y * drawing.height() / size));
        }
    }
    if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 2;
    }
    return 0;
}
