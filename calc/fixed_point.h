#pragma once

#include <string>

namespace brokval {

// printf's "%<width>.<precision>f" as the results are shown: the digits are
// those of value x 10^precision in the extended format rounded to the nearest
// integer (ties to even), "." as the decimal point whatever the locale,
// "-" only for a value with its sign bit set, "+INF", "-INF", "+NAN", "-NAN",
// padded on the left with blanks to `width`, never cut. Every digit of the
// rounded product is written, exactly, however large the value.
//
// `precision` is taken as 0 below 0 and as 27 above 27: 10^27 is the largest
// power of ten the extended format holds exactly, so a larger scale would
// round before the digits are even formed.
std::string FormatFixed(double value, int width, int precision);

// The same, appended to `out` (no allocation when `out` has room).
void AppendFixed(std::string& out, double value, int width, int precision);

}  // namespace brokval
