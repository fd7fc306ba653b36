#pragma once

#include <array>
#include <string>
#include <string_view>

#include "planning/design.h"
#include "planning/paired_design.h"
#include "planning/size_ratio.h"

namespace brokval::planning {

// How an input line of the planning modes was read.
enum class LineStatus {
    Read,
    Blank,    // empty, blanks only, or a comment starting with '#': no row
    Invalid,  // cannot be read or holds a value out of range: skipped with `message`
};

// "p1,p2,power[,ratio]": the sample size wanted for a target power.
struct SampleSizeLine {
    LineStatus status = LineStatus::Blank;
    std::string message;  // for Invalid, without the file and line in front
    Proportions p;
    double power = 0;
    SizeRatio ratio;                       // 1 when not given
    std::array<std::string_view, 4> texts;  // the fields as read (ratio "1" when not given)
};

// "p1,p2,n1,n2": the power at planned sizes.
struct PowerLine {
    LineStatus status = LineStatus::Blank;
    std::string message;
    Proportions p;
    GroupSizes n;
    std::array<std::string_view, 4> texts;
};

// `line` without its line feed; a carriage return before it is dropped.
// Blanks around a field are allowed. The texts point into `line`.
SampleSizeLine ReadSampleSizeLine(std::string_view line);
PowerLine ReadPowerLine(std::string_view line);

// The paired lines: "p12,p21,power" and "p12,p21,n" (pairs), the two
// discordant probabilities with p12 + p21 <= 1.
struct PairedSampleSizeLine {
    LineStatus status = LineStatus::Blank;
    std::string message;
    DiscordantProbabilities p;
    double power = 0;
    std::array<std::string_view, 3> texts;
};

struct PairedPowerLine {
    LineStatus status = LineStatus::Blank;
    std::string message;
    DiscordantProbabilities p;
    std::int64_t pairs = 0;
    std::array<std::string_view, 3> texts;
};

PairedSampleSizeLine ReadPairedSampleSizeLine(std::string_view line);
PairedPowerLine ReadPairedPowerLine(std::string_view line);

}  // namespace brokval::planning
