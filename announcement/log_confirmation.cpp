#include "announcement/log_confirmation.h"

namespace brokval {

std::string_view ResultBlockAddedSentence() {
    return "Tilføjet til log: tabellen og de tre konfidensintervaller";
}

std::string_view ExplanationAddedSentence() {
    return "Tilføjet til log: forklaringen af notation og formler";
}

}  // namespace brokval
