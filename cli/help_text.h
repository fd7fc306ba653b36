#pragma once

namespace brokval {

// What brokval-calc --help prints.
extern const char* const kHelpText;

}  // namespace brokval
