#include "log/explanation.h"

#include <cstddef>

namespace brokval {

namespace {

// Each line is kept exactly, blanks included: the saved log must show them.
constexpr std::array<std::string_view, 37> kExplanationText = {
    "For gruppe 1 betegnes de ",
    "observerede antal X11, X21 og ",
    "summen  Xp1=X11+X21.",
    "Tilsvarende for gruppe 2: X12, ",
    "X22 og Xp2=X12+X22.",
    "",
    "Konfidensintervallet for ",
    "sandsynligheden, p,  for at ",
    "falde i kategori 1:",
    "",
    "Gruppe 1 :   X11/Xp1 ",
    "plus/minus  1.96*sqrt( ",
    "(X11/Xp1)*(X21/Xp1)/Xp1 )",
    "Gruppe 2:    X12/Xp2 ",
    "plus/minus  1.96*sqrt( ",
    "(X12/Xp2)*(X22/Xp2)/Xp2 )",
    "",
    "og konfidensintervallet for ",
    "forskellen mellem de to ",
    "sandsynligheder (svarende til ",
    "at teste nulhypotesen om ",
    "identiske sandsynligheder):",
    "",
    "   (X11/Xp1 - X12/Xp2) ",
    "plus/minus",
    "    sqrt( (X11+X12)/(Xp1+Xp2)",
    "*(X21+X22)/(Xp1+Xp2)*( ",
    "(1/Xp1) + (1/Xp2) )",
    "",
    "Cohens d er beregnet ved ",
    "(X11/Xp1 - X12/Xp2) / sd, ",
    "hvor",
    "sd = sqrt( (Xp1*(X11/Xp1)* ",
    "(X21/Xp1) + Xp2*(X12/Xp2)* ",
    "(X22/Xp2))/(Xp1+Xp2) )",
    "",
    "",
};

constexpr std::array<std::string_view, 40> MakeExplanationBlock() {
    std::array<std::string_view, 40> block{};
    block[0] = "Beskrivelse af beregningerne";
    block[1] = "";
    for (std::size_t i = 0; i < kExplanationText.size(); ++i) block[2 + i] = kExplanationText[i];
    block[39] = "";
    return block;
}

constexpr std::array<std::string_view, 40> kExplanationBlock = MakeExplanationBlock();

}  // namespace

const std::array<std::string_view, 37>& ExplanationText() { return kExplanationText; }

const std::array<std::string_view, 40>& ExplanationBlock() { return kExplanationBlock; }

}  // namespace brokval
