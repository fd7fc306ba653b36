#include "input/paired_table.h"

#include "input/count_field.h"
#include "input/quoted.h"
#include "input/text_line.h"

namespace brokval::input {

namespace {

constexpr const char* kCountNames[4] = {"n11", "n12", "n21", "n22"};

}  // namespace

PairedTableRead ReadPairedTable(const std::array<std::string_view, 4>& fields) {
    PairedTableRead read;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const CountField field = ReadCountField(fields[i]);
        if (field.kind == FieldKind::Count) {
            read.counts[i] = field.count;
            continue;
        }
        if (!read.problem.empty()) continue;
        read.problem = std::string(kCountNames[i]) + (field.kind == FieldKind::Missing
                                                          ? std::string(" is missing")
                                                          : " is not a count: " + Quoted(Trim(fields[i])));
    }
    if (read.problem.empty()) read.table = stats::PairedTable{*read.counts[0], *read.counts[1], *read.counts[2], *read.counts[3]};
    return read;
}

}  // namespace brokval::input
