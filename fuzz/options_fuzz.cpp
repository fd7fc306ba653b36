// Any command line through the option parser: it ends in options or in one
// usage error of one line, never both; a level it reads holds L and alpha
// = 1 - L each rounded to the nearest double, so in [0, 1] and (0, 1], and
// adding up to 1 within rounding; a column list it accepts names each
// column once, in the order written.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/fpu_environment.h"
#include "cli/column_list.h"
#include "cli/options.h"
#include "input/level.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace brokval;

std::vector<std::string_view> Arguments(std::string_view text) {
    std::vector<std::string_view> arguments;
    for (;;) {
        const std::size_t end = text.find('\0');
        arguments.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return arguments;
        text.remove_prefix(end + 1);
    }
}

void CheckLevel(std::string_view text) {
    const auto parse = input::ReadConfidenceLevel(text);
    if (!parse) return;
    const stats::ConfidenceLevel& level = *parse;
    // Exactly 1 for either is its rounding: the level 1e-17 has alpha 1.
    FUZZ_CHECK(level.level >= 0 && level.level <= 1 && level.alpha > 0 && level.alpha <= 1);
    FUZZ_CHECK(std::fabs(level.level + level.alpha - 1) <= 1e-15);
    FUZZ_CHECK(std::isfinite(level.z) && level.z >= 0);
}

void CheckColumnList(std::string_view text) {
    const ColumnListParse parse = ParseColumnList(text);
    FUZZ_CHECK(parse.selection.has_value() == parse.error.empty());
    if (!parse.selection || text == "all") return;
    // A method's name stands for its columns, so the list written back by
    // column names may differ from the text; read again, it selects the same.
    std::string written;
    for (std::size_t column : parse.selection->columns())
        written += (written.empty() ? "" : ",") + std::string(stats::kColumns[column].name());
    const ColumnListParse again = ParseColumnList(written);
    FUZZ_CHECK(again.selection && again.selection->columns() == parse.selection->columns());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseExtendedPrecisionArithmetic();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> arguments = Arguments(text);
    const OptionsParse parse = ParseOptions(arguments);
    if (const auto* error = std::get_if<UsageError>(&parse)) {
        FUZZ_CHECK(!error->message.empty());
        const std::string shown = UsageErrorText(*error);
        FUZZ_CHECK(shown.starts_with("brokval-calc: ") && shown.ends_with("\nTry 'brokval-calc --help'.\n"));
    }
    for (std::string_view argument : arguments) {
        CheckLevel(argument);
        CheckColumnList(argument);
    }
    return 0;
}
