#pragma once

#include <string>

#include "calc/result_texts.h"

namespace brokval {

// What a screen reader says after a calculation, built from the ten result
// labels' texts as the calculation left them, in the window's order:
//   "Gruppe 1: 0.400000 plus minus 0.096020, fra 0.303980 til 0.496020;
//    Gruppe 2: ...; Forskel: ...; Cohen d: 0.211"
// The numbers are the labels' own characters; only the brackets, the commas
// and the padding the labels draw are left out, and "+-" is said as words.
std::string ResultSentence(const ResultTexts& labels);

}  // namespace brokval
