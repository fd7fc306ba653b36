#pragma once

#include <string_view>

namespace brokval {

// What a report calls a method of the two-group table (stats/methods.h), by
// the table's name for it; the name itself for one without a reading name.
std::string_view ReadingName(std::string_view method);

// The same for the methods of pairs (stats/paired_methods.h), whose names
// partly repeat the two-group ones for other formulas.
std::string_view PairedReadingName(std::string_view method);

}  // namespace brokval
