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
#include <memory>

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

// Cairo writes through this, so that a failing write keeps its reason.
struct FileSink {
    std::FILE* file = nullptr;
    int error = 0;
};

cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) {
    FileSink* sink = static_cast<FileSink*>(closure);
    if (sink->error == 0 && std::fwrite(data, 1, length, sink->file) != length) sink->error = errno ? errno : EIO;
    return sink->error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

std::string CannotWrite(const std::string& fileName, const std::string& reason) {
    return "cannot write " + fileName + ": " + reason;
}

}  // namespace

TextWidth PangoTextWidth(const ForestLayout& layout) {
    return [layout](std::string_view text, bool bold) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* cr = cairo_create(surface);
        PangoLayout* text_layout = MakeTextLayout(cr, layout, text, bold);
        PangoRectangle logical;
        pango_layout_get_extents(text_layout, nullptr, &logical);
        g_object_unref(text_layout);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return static_cast<double>(logical.width) / PANGO_SCALE;
    };
}

std::optional<std::string> DrawForest(const ForestGeometry& g, const std::string& fileName, FileFormat format,
                                      const ForestLayout& layout) {
    FileSink sink;
    errno = 0;
    sink.file = std::fopen(fileName.c_str(), "wb");
    if (!sink.file) return CannotWrite(fileName, std::strerror(errno));

    cairo_surface_t* surface = nullptr;
    switch (format) {
        case FileFormat::Svg:
            surface = cairo_svg_surface_create_for_stream(WriteToSink, &sink, g.width, g.height);
            break;
        case FileFormat::Pdf:
            surface = cairo_pdf_surface_create_for_stream(WriteToSink, &sink, g.width, g.height);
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
    cairo_destroy(cr);
    if (format == FileFormat::Png) cairo_surface_write_to_png_stream(surface, WriteToSink, &sink);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (std::fclose(sink.file) != 0 && sink.error == 0) sink.error = errno ? errno : EIO;
    if (sink.error != 0) return CannotWrite(fileName, std::strerror(sink.error));
    if (status != CAIRO_STATUS_SUCCESS) return CannotWrite(fileName, cairo_status_to_string(status));
    return std::nullopt;
}

}  // namespace brokval::plot
