#pragma once

// The run of a planning mode, of two groups or of pairs: a line read,
// skipped with its message, or a row whose exact methods may add the
// message about their size limit. Each row reaches the output when it is
// done, and a method that takes more than a second shows the progress line.

#include <string>
#include <string_view>

#include "cli/mode_table.h"
#include "cli/progress_line.h"
#include "planning/planning_line.h"

namespace brokval {

// Format: the mode's settings, with a `computing` member that the appender
// tells before each method of a row and with an empty name after the row.
template <typename Line, typename Format>
class PlanningRun final : public ModeRun {
public:
    using Heading = std::string (*)(const Format&);
    using Reader = Line (*)(std::string_view);
    using Appender = void (*)(std::string&, const Line&, const Format&, std::string&);

    PlanningRun(Format format, Heading header, Reader read, Appender append)
        : format_(std::move(format)), header_(header), read_(read), append_(append) {}

    std::string Header() const override { return header_(format_); }

    bool HandleLine(std::string& out, std::string_view text, const LinePlace& place,
                    const LineMessage& message) override {
        const Line line = read_(text);
        if (line.status == planning::LineStatus::Blank) return true;
        if (line.status == planning::LineStatus::Invalid) {
            message(line.message);
            return false;
        }
        std::string limit;
        // Whoever watches a long search sees which line and which method it is at.
        format_.computing = [this, &place](std::string_view method) {
            if (method.empty())
                progress::End(this);
            else
                progress::Begin(this, std::string(place.where) + "line " + std::to_string(place.lineNumber) + ": " +
                                          std::string(method));
        };
        append_(out, line, format_, limit);
        format_.computing = nullptr;
        if (!limit.empty()) message(limit);
        return true;
    }

    bool Finish(BatchOutput&, bool) override { return true; }
    bool RowsWrittenWhenDone() const override { return true; }

private:
    Format format_;
    Heading header_;
    Reader read_;
    Appender append_;
};

}  // namespace brokval
