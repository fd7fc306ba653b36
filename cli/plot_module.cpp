#include "cli/plot_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "brokval/version.h"

namespace brokval {

namespace {

// Where the module is looked for: where the install rules put it, relative
// to the program's own folder, then beside the program as in the build
// tree. Never the working folder or a search path: the module runs with the
// program's rights.
std::vector<std::filesystem::path> ModulePlaces() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path folder = program.parent_path();
    return {(folder / BROKVAL_PLOT_MODULE_FROM_PROGRAM / kPlotModuleFile).lexically_normal(),
            folder / kPlotModuleFile};
}

std::variant<const PlotDrawing*, std::string> Load() {
    const std::string cannot = "cannot load the plot's drawing: ";
    const std::vector<std::filesystem::path> places = ModulePlaces();
    if (places.empty()) return cannot + "the program's own folder is unknown";
    for (const std::filesystem::path& place : places) {
        if (::access(place.c_str(), F_OK) != 0) continue;
        void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) return cannot + ::dlerror();
        // Kept loaded for the rest of the run: the text widths it hands out
        // are its code.
        const auto entry = reinterpret_cast<PlotModuleEntry>(::dlsym(module, kPlotModuleEntry));
        if (entry == nullptr) return cannot + place.string() + " is not the plot module";
        const PlotDrawing* drawing = entry();
        if (std::strcmp(drawing->version, kBrokvalVersion) != 0)
            return cannot + place.string() + " is of version " + drawing->version + ", not " + kBrokvalVersion;
        return drawing;
    }
    return cannot + "no " + std::string(kPlotModuleFile) + " in " + places[0].parent_path().string() + " or " +
           places[1].parent_path().string();
}

PlotTextView ViewOf(const plot::TextItem& item) {
    return {item.x, item.y, item.text.data(), item.text.size(), static_cast<int>(item.anchor), item.bold ? 1 : 0};
}

void AppendMessage(void* context, const char* text, std::size_t length) {
    static_cast<std::string*>(context)->append(text, length);
}

}  // namespace

std::variant<const PlotDrawing*, std::string> LoadPlotDrawing() {
    static const std::variant<const PlotDrawing*, std::string> loaded = Load();
    return loaded;
}

plot::TextWidth ModuleTextWidth(const PlotDrawing& drawing, const plot::ForestLayout& layout) {
    return [&drawing, layout](std::string_view text, bool bold) {
        return drawing.textWidth(&layout, text.data(), text.size(), bold ? 1 : 0);
    };
}

std::optional<std::string> DrawWithModule(const PlotDrawing& drawing, const plot::ForestGeometry& geometry,
                                          const std::string& fileName, plot::FileFormat format,
                                          const plot::ForestLayout& layout) {
    std::vector<PlotTickView> ticks;
    ticks.reserve(geometry.ticks.size());
    for (const plot::Tick& tick : geometry.ticks)
        ticks.push_back({tick.mark, tick.label ? 1 : 0, tick.label ? ViewOf(*tick.label) : PlotTextView{}});
    std::vector<PlotTextView> texts;
    texts.reserve(geometry.texts.size());
    for (const plot::TextItem& text : geometry.texts) texts.push_back(ViewOf(text));
    const PlotGeometryView view{geometry.rows,
                                geometry.width,
                                geometry.height,
                                geometry.axisLine,
                                geometry.noEffectLine,
                                ticks.data(),
                                ticks.size(),
                                geometry.squares.data(),
                                geometry.squares.size(),
                                geometry.intervalLines.data(),
                                geometry.intervalLines.size(),
                                geometry.arrows.data(),
                                geometry.arrows.size(),
                                geometry.diamond ? &*geometry.diamond : nullptr,
                                texts.data(),
                                texts.size()};
    std::string message;
    if (drawing.draw(&view, fileName.c_str(), static_cast<int>(format), &layout, AppendMessage, &message) == 0)
        return std::nullopt;
    return message;
}

}  // namespace brokval
