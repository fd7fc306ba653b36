#pragma once

#include <optional>
#include <string_view>

namespace brokval::plot {

enum class FileFormat { Svg, Pdf, Png };

// By the file name's extension, in any case: .svg, .pdf, .png.
std::optional<FileFormat> FileFormatOf(std::string_view fileName);

}  // namespace brokval::plot
