#include "report/method_names.h"

#include <array>
#include <utility>

namespace brokval {

namespace {

using Names = std::pair<std::string_view, std::string_view>;

constexpr std::array kTwoGroupNames{
    Names{"wilson1", "Wilson score"},
    Names{"wilson2", "Wilson score"},
    Names{"exact1", "Clopper-Pearson exact"},
    Names{"exact2", "Clopper-Pearson exact"},
    Names{"jeffreys1", "Jeffreys"},
    Names{"jeffreys2", "Jeffreys"},
    Names{"wald", "Wald"},
    Names{"newcombe", "Newcombe hybrid score"},
    Names{"ac", "Agresti-Caffo"},
    Names{"mn", "Miettinen-Nurminen score"},
    Names{"mee", "Mee score"},
    Names{"rr", "Katz log"},
    Names{"rr_mn", "Miettinen-Nurminen score"},
    Names{"rr_koopman", "Koopman score"},
    Names{"rr_adjlog", "Adjusted log"},
    Names{"rr_asinh", "Inverse sinh"},
    Names{"rr_mover", "MOVER-R Wilson"},
    Names{"or", "Woolf logit"},
    Names{"or_mn", "Miettinen-Nurminen score"},
    Names{"or_exact", "Cornfield exact, conditional MLE"},
    Names{"or_bp", "Baptista-Pike exact"},
    Names{"or_bp_midp", "Baptista-Pike mid-p"},
    Names{"or_cornfield_midp", "Cornfield mid-p"},
    Names{"or_asinh", "Adjusted inverse sinh"},
    Names{"or_mover", "MOVER-R Wilson"},
    Names{"z", "Pearson chi-square (pooled z)"},
    Names{"yates", "Chi-square, Yates' correction"},
    Names{"fisher", "Fisher's exact"},
    Names{"midp", "Fisher mid-p"},
    Names{"ss", "Suissa-Shuster exact unconditional"},
    Names{"ss_bb", "Suissa-Shuster, Berger-Boos"},
    Names{"boschloo", "Boschloo exact unconditional"},
    Names{"boschloo_bb", "Boschloo, Berger-Boos"},
    Names{"chi2_n1", "N-1 chi-square"},
    Names{"g2", "Likelihood ratio (G²)"},
    Names{"z_unpooled", "Unpooled z"},
    Names{"score", "Score test at the null"},
    Names{"tost", "Equivalence (two one-sided tests)"},
    Names{"score_exact", "Exact score test at the null"},
    Names{"tost_exact", "Equivalence, exact score tests"},
    Names{"h", "Cohen's h"},
};

constexpr std::array kPairedNames{
    Names{"mcnemar", "McNemar"},
    Names{"mcnemar_cc", "McNemar, continuity corrected"},
    Names{"mcnemar_exact", "McNemar exact"},
    Names{"mcnemar_midp", "McNemar mid-p"},
    Names{"wald", "Wald"},
    Names{"tango", "Tango score"},
    Names{"newcombe", "Newcombe square-and-add"},
    Names{"bp", "Bonett-Price"},
    Names{"am", "Agresti-Min"},
    Names{"rr", "Bonett-Price hybrid Wilson"},
    Names{"or_c", "Conditional, Clopper-Pearson"},
    Names{"or_c_midp", "Conditional, mid-p"},
};

template <typename Table>
std::string_view Lookup(const Table& names, std::string_view method) {
    for (const auto& [name, reading] : names)
        if (name == method) return reading;
    return method;
}

}  // namespace

std::string_view ReadingName(std::string_view method) { return Lookup(kTwoGroupNames, method); }
std::string_view PairedReadingName(std::string_view method) { return Lookup(kPairedNames, method); }

}  // namespace brokval
