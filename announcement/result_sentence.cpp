#include "announcement/result_sentence.h"

#include <algorithm>
#include <string_view>

namespace brokval {

namespace {

constexpr std::string_view kBlanks = " \t";

// The label's words with its padding dropped and "+-" said as "plus minus".
std::string Spoken(std::string_view label) {
    std::string spoken;
    for (std::size_t start = label.find_first_not_of(kBlanks); start != std::string_view::npos;
         start = label.find_first_not_of(kBlanks, start)) {
        const std::size_t end = std::min(label.find_first_of(kBlanks, start), label.size());
        const std::string_view word = label.substr(start, end - start);
        if (!spoken.empty()) spoken += ' ';
        spoken += word == "+-" ? std::string_view("plus minus") : word;
        start = end;
    }
    return spoken;
}

// A bound as the label draws it, "[ 0.303980," or "0.496020]", without the
// interval's bracket, comma and padding.
std::string SpokenBound(std::string_view label) {
    constexpr std::string_view kDrawnAround = " \t[],";
    const std::size_t first = label.find_first_not_of(kDrawnAround);
    if (first == std::string_view::npos) return {};
    return std::string(label.substr(first, label.find_last_not_of(kDrawnAround) + 1 - first));
}

void AppendInterval(std::string& sentence, std::string_view heading, const ResultTexts& labels,
                    const IntervalLabels& interval) {
    sentence += heading;
    sentence += ": ";
    sentence += Spoken(labels[interval.centre]);
    sentence += ", fra ";
    sentence += SpokenBound(labels[interval.lower]);
    sentence += " til ";
    sentence += SpokenBound(labels[interval.upper]);
    sentence += "; ";
}

}  // namespace

std::string ResultSentence(const ResultTexts& labels) {
    std::string sentence;
    AppendInterval(sentence, "Gruppe 1", labels, kGroup1Labels);
    AppendInterval(sentence, "Gruppe 2", labels, kGroup2Labels);
    AppendInterval(sentence, "Forskel", labels, kDifferenceLabels);
    sentence += "Cohen d: ";
    sentence += Spoken(labels[ResultLabel::Label22]);
    return sentence;
}

}  // namespace brokval
