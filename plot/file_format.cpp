#include "plot/file_format.h"

#include <cctype>
#include <string>

namespace brokval::plot {

std::optional<FileFormat> FileFormatOf(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string extension(fileName.substr(dot + 1));
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "svg") return FileFormat::Svg;
    if (extension == "pdf") return FileFormat::Pdf;
    if (extension == "png") return FileFormat::Png;
    return std::nullopt;
}

}  // namespace brokval::plot
