#include "cli/frame_inputs.h"

#include <utility>

#include "input/table_line.h"
#include "input/text_line.h"

namespace brokval {

FrameInputs::FrameInputs(const RunSettings& settings, input::FrameCounts counts, bool rowsWritten)
    : labelled_(settings.labelled),
      counts_(counts),
      rowsWritten_(rowsWritten),
      fields_(settings.fields ? std::make_shared<const input::FrameLayout>(*settings.fields) : nullptr),
      layout_(fields_) {}

FrameInputs::Leading FrameInputs::LeadingOf(const input::FrameLayout* layout) const {
    Leading leading;
    leading.group = layout && layout->groupColumn;
    // A run without rows writes none of these columns: only the groups must agree.
    if (!rowsWritten_) return leading;
    leading.label = layout ? layout->labelColumn.has_value() : labelled_;
    if (layout) leading.carried = layout->carriedNames;
    return leading;
}

InputStart FrameInputs::Start(const std::string_view* firstLine, const LineMessage& message) {
    const auto fail = [&message](const std::string& problem) {
        message(problem);
        return InputStart{nullptr, false, true};
    };
    std::shared_ptr<const input::FrameLayout> layout = fields_;
    bool header = false;
    if (firstLine != nullptr) {
        input::FrameHeader read = input::ReadFrameHeader(*firstLine, counts_);
        if (read.kind == input::HeaderKind::Wrong) return fail(read.problem);
        if (read.kind == input::HeaderKind::Header) {
            // Other columns in another order than the first input's are put in its order.
            if (started_ && read.layout.carriedNames != first_.carried) input::ArrangeCarried(read.layout, first_.carried);
            layout = std::make_shared<const input::FrameLayout>(std::move(read.layout));
            header = true;
        }
    }
    if (layout && labelled_ && !layout->labelColumn) return fail("--label: the columns name no 'label' column");
    const Leading leading = LeadingOf(layout.get());
    if (!started_) {
        first_ = leading;
        started_ = true;
    } else if (leading != first_) {
        return fail("the columns are not the first input's; every input needs the same label, group and other columns");
    }
    layout_ = layout;
    return {std::move(layout), header, false};
}

std::string FrameInputs::LeadingHeader() const {
    std::string header = Labelled() ? "label\t" : "";
    if (HasGroups()) header += "group\t";
    if (layout_) header += input::CarriedHeader(*layout_);
    return header;
}

void FrameInputs::AppendLeading(std::string& out, const input::FrameRow& row) const {
    if (layout_->labelColumn) input::AppendFrameText(out, row.label);
    if (layout_->groupColumn) input::AppendFrameText(out, row.group);
    input::AppendCarried(out, *layout_, row);
}

bool FrameInputs::ReadRow(std::string_view text, input::FrameRow& row, const LineMessage& message) const {
    input::ReadFrameRow(text, *layout_, row);
    if (row.kind != input::FrameRowKind::Wrong) return true;
    message(row.problem + std::string(input::kLineSkipped));
    return false;
}

}  // namespace brokval
