#include "plot/forest_drawing.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace brokval::plot {

namespace {

constexpr const char* kFontFamilies = "Liberation Sans, DejaVu Sans, sans";

struct Colour {
    double r, g, b;
};
constexpr Colour kInk{0.1, 0.1, 0.1};
constexpr Colour kMarks{0.12, 0.23, 0.37};  // squares, diamond, arrows
constexpr Colour kGuide{0.55, 0.55, 0.55};  // the no-effect line

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// The font as the layout gives it, in points, with unhinted metrics.
PangoLayout* MakeTextLayout(cairo_t* cr, const ForestLayout& layout, std::string_view text, bool bold) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    PangoLayout* text_layout = pango_cairo_create_layout(cr);
    pango_cairo_context_set_font_options(pango_layout_get_context(text_layout), options);
    pango_layout_context_changed(text_layout);
    cairo_font_options_destroy(options);
    PangoFontDescription* font = pango_font_description_from_string(kFontFamilies);
    pango_font_description_set_absolute_size(font, layout.fontSize * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(text_layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(text_layout, text.data(), static_cast<int>(text.size()));
    return text_layout;
}

void DrawText(cairo_t* cr, const ForestLayout& layout, const TextItem& item) {
    if (item.text.empty()) return;
    PangoLayout* text = MakeTextLayout(cr, layout, item.text, item.bold);
    PangoRectangle logical;
    pango_layout_get_extents(text, nullptr, &logical);
    const double width = static_cast<double>(logical.width) / PANGO_SCALE;
    const double height = static_cast<double>(logical.height) / PANGO_SCALE;
    const double left = item.anchor == Anchor::Start ? item.x : item.anchor == Anchor::End ? item.x - width
                                                                                           : item.x - width / 2;
    SetColour(cr, kInk);
    cairo_move_to(cr, left, item.y - height / 2);
    pango_cairo_show_layout(cr, text);
    g_object_unref(text);
}

void StrokeSegment(cairo_t* cr, const Segment& s) {
    cairo_move_to(cr, s.x1, s.y1);
    cairo_line_to(cr, s.x2, s.y2);
    cairo_stroke(cr);
}

void Draw(cairo_t* cr, const ForestGeometry& g, const ForestLayout& layout) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);

    // the no-effect line under everything
    SetColour(cr, kGuide);
    cairo_set_line_width(cr, 0.75);
    const double dash[] = {3, 2};
    cairo_set_dash(cr, dash, 2, 0);
    StrokeSegment(cr, g.noEffectLine);
    cairo_set_dash(cr, nullptr, 0, 0);

    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1);
    for (const Segment& line : g.intervalLines) StrokeSegment(cr, line);
    cairo_set_line_width(cr, 0.75);
    StrokeSegment(cr, g.axisLine);
    for (const Tick& tick : g.ticks) StrokeSegment(cr, tick.mark);

    SetColour(cr, kMarks);
    for (const Square& s : g.squares) {
        cairo_rectangle(cr, s.centreX - s.side / 2, s.centreY - s.side / 2, s.side, s.side);
        cairo_fill(cr);
    }
    for (const Arrow& a : g.arrows) {
        const double back = a.pointsRight ? a.tipX - a.length : a.tipX + a.length;
        cairo_move_to(cr, a.tipX, a.y);
        cairo_line_to(cr, back, a.y - a.halfWidth);
        cairo_line_to(cr, back, a.y + a.halfWidth);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    if (g.diamond) {
        const Diamond& d = *g.diamond;
        cairo_move_to(cr, d.left, d.centreY);
        cairo_line_to(cr, d.centre, d.centreY - d.halfHeight);
        cairo_line_to(cr, d.right, d.centreY);
        cairo_line_to(cr, d.centre, d.centreY + d.halfHeight);
        cairo_close_path(cr);
        cairo_fill(cr);
    }

    for (const TextItem& text : g.texts) DrawText(cr, layout, text);
    for (const Tick& tick : g.ticks)
        if (tick.label) DrawText(cr, layout, *tick.label);
}

// Cairo writes into memory: nothing touches the file before the whole
// drawing has succeeded.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string CannotWrite(const std::string& fileName, const std::string& reason) {
    return "cannot write " + fileName + ": " + reason;
}

// Cairo's image surfaces hold at most this many pixels a side.
constexpr double kMostPngPixels = 32767;

std::optional<std::string> SizeProblem(const ForestGeometry& g, const std::string& fileName, FileFormat format) {
    if (g.rows > kMostForestRows)
        return "cannot draw " + fileName + ": " + std::to_string(g.rows) + " rows are more than a plot shows (at most " +
               std::to_string(kMostForestRows) + ")";
    if (format != FileFormat::Png) return std::nullopt;
    const double wide = std::ceil(g.width * kPngPixelsPerPoint);
    const double high = std::ceil(g.height * kPngPixelsPerPoint);
    if (wide <= kMostPngPixels && high <= kMostPngPixels) return std::nullopt;
    return "cannot draw " + fileName + ": an image of " + std::to_string(static_cast<long long>(wide)) + " x " +
           std::to_string(static_cast<long long>(high)) + " pixels is more than PNG's " +
           std::to_string(static_cast<int>(kMostPngPixels)) + " a side (draw it as SVG or PDF)";
}

// The drawing's bytes, or cairo's reason why there are none.
std::optional<std::string> Render(const ForestGeometry& g, FileFormat format, const ForestLayout& layout,
                                  std::string& content) {
    cairo_surface_t* surface = nullptr;
    switch (format) {
        case FileFormat::Svg:
            surface = cairo_svg_surface_create_for_stream(AppendToString, &content, g.width, g.height);
            break;
        case FileFormat::Pdf:
            surface = cairo_pdf_surface_create_for_stream(AppendToString, &content, g.width, g.height);
            break;
        case FileFormat::Png:
            surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                                 static_cast<int>(std::ceil(g.width * kPngPixelsPerPoint)),
                                                 static_cast<int>(std::ceil(g.height * kPngPixelsPerPoint)));
            break;
    }
    cairo_t* cr = cairo_create(surface);
    if (format == FileFormat::Png) cairo_scale(cr, kPngPixelsPerPoint, kPngPixelsPerPoint);
    Draw(cr, g, layout);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (format == FileFormat::Png && status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_write_to_png_stream(surface, AppendToString, &content);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return std::string(cairo_status_to_string(status));
    return std::nullopt;
}

// Writes `content` to an open file in one piece, its buffer holding all of
// it, so that a failure to write shows when the file is closed; an error
// number, 0 when all went well.
int WriteAndClose(std::FILE* file, const std::string& content) {
    std::vector<char> buffer(content.size() + 1);
    std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    errno = 0;
    int error = 0;
    if (std::fwrite(content.data(), 1, content.size(), file) != content.size()) error = errno ? errno : EIO;
    errno = 0;
    if (std::fclose(file) != 0 && error == 0) error = errno ? errno : EIO;
    return error;
}

// A regular file, or one to be made, is written under a temporary name in
// its folder and renamed over the old one when complete, so that a failed
// plot leaves the previous file as it was; anything else (a device, a pipe)
// is written directly.
std::optional<std::string> WriteFile(const std::string& fileName, const std::string& content) {
    struct stat existing {};
    const bool exists = ::stat(fileName.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        errno = 0;
        std::FILE* file = std::fopen(fileName.c_str(), "wb");
        if (!file) return CannotWrite(fileName, std::strerror(errno));
        if (const int error = WriteAndClose(file, content)) return CannotWrite(fileName, std::strerror(error));
        return std::nullopt;
    }
    // A link is followed: the file it names is replaced, the link kept.
    std::filesystem::path finalPath = fileName;
    std::error_code unresolved;
    if (exists) {
        const std::filesystem::path resolved = std::filesystem::canonical(finalPath, unresolved);
        if (!unresolved) finalPath = resolved;
    }
    std::string temporary = (finalPath.parent_path() / ("." + finalPath.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return CannotWrite(fileName, std::strerror(errno));
    // The permissions an existing file has, or those a new one would get.
    mode_t mode = existing.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(descriptor, mode);
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (!file) {
        const int error = errno;
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return CannotWrite(fileName, std::strerror(error));
    }
    int error = WriteAndClose(file, content);
    if (error == 0 && ::rename(temporary.c_str(), finalPath.c_str()) != 0) error = errno;
    if (error == 0) return std::nullopt;
    ::unlink(temporary.c_str());
    return CannotWrite(fileName, std::strerror(error));
}

}  // namespace

double PangoWidthOf(const ForestLayout& layout, std::string_view text, bool bold) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* text_layout = MakeTextLayout(cr, layout, text, bold);
    PangoRectangle logical;
    pango_layout_get_extents(text_layout, nullptr, &logical);
    g_object_unref(text_layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

TextWidth PangoTextWidth(const ForestLayout& layout) {
    return [layout](std::string_view text, bool bold) { return PangoWidthOf(layout, text, bold); };
}

std::optional<std::string> DrawForest(const ForestGeometry& g, const std::string& fileName, FileFormat format,
                                      const ForestLayout& layout) {
    if (std::optional<std::string> problem = SizeProblem(g, fileName, format)) return problem;
    std::string content;
    if (std::optional<std::string> reason = Render(g, format, layout, content)) return CannotWrite(fileName, *reason);
    return WriteFile(fileName, content);
}

}  // namespace brokval::plot
