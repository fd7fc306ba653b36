#pragma once

#include <string>

namespace brokval {

// What brokval-calc --help prints: the modes' usage lines, then what each
// option does.
std::string HelpText();

}  // namespace brokval
