#pragma once

#include <string_view>

namespace brokval {

// What a screen reader says once "Flyt resultat til log" has appended the
// count table and the three intervals.
std::string_view ResultBlockAddedSentence();

// What a screen reader says once "Forklaring" has appended the explanation.
std::string_view ExplanationAddedSentence();

}  // namespace brokval
