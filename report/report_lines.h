#pragma once

// The pieces every report block is made of: headings, method lines with
// their mark, intervals and levels as a person reads them.

#include <string>
#include <string_view>

namespace brokval {

// "95%": a confidence level (or any share) as a percent, without a zero too many.
std::string LevelPercent(double level);

// "lo to hi", each rounded to `digits`.
std::string IntervalText(double lo, double hi, int digits);

// "  * NAME                VALUES": a method's line, the mark for a
// recommended method, VALUES from column 40; wrapped when it is wider.
void AppendMethodLine(std::string& out, std::string_view name, bool recommended, std::string_view values);

// A heading of a part of the block, at the margin.
void AppendHeading(std::string& out, std::string_view heading);

// A sentence or a note, indented by two, wrapped.
void AppendSentence(std::string& out, std::string_view sentence);

}  // namespace brokval
