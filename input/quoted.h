#pragma once

#include <string>
#include <string_view>

namespace brokval::input {

// `text` between single quotes, as every message quotes what the user typed.
// What would act on the terminal or cut the message short is shown, not
// sent: a control character or bidirectional control as an escape (\0, \t,
// \n, \r, \x1b, \x7f, \u0085, \u202e), a byte that is not UTF-8 as \xff, and
// the backslash itself as \\, so that every escape reads one way.
std::string Quoted(std::string_view text);

}  // namespace brokval::input
