// Every pooled value of every strata set against the committed reference
// tables (tools/): 50-digit arithmetic, R (metafor, mantelhaen.test) and epiR.
#include <gtest/gtest.h>

#include "strata_files.h"
#include "support/agreement.h"

namespace brokval::pooling {
namespace {

// Differences that vanish (a pooled difference of 0, its bounds) are held
// absolutely.
::testing::AssertionResult Agrees(const std::string& reference, double value, double relative) {
    return testing::Agrees(reference, value, {.relative = relative, .absolute = 1e-15});
}

// Tolerance of a peer for a set: R and epiR work in double and lose digits to
// cancellation at counts near 2^31 - 1.
using PeerTolerance = double (*)(const std::string& set);

double FullPrecision(const std::string&) { return 1e-10; }
double DoublePrecisionPeer(const std::string& set) { return set == "large_counts" ? 1e-6 : 1e-9; }

void CheckAgainst(const std::string& file, PeerTolerance tolerance) {
    const auto sets = ReadStrataSets();
    std::size_t compared = 0;
    for (const auto& [set, columns] : ReadReference(file)) {
        const StrataSet& strata = sets.at(set);
        const PooledStrata pooled = PoolStrata(strata.strata, stats::MakeConfidenceLevel(std::stold(strata.level)));
        for (const auto& [name, reference] : columns) {
            if (reference.empty()) continue;  // the peer gives no value here
            const PooledValue& value = PooledColumn(name);
            EXPECT_TRUE(Agrees(reference, value.In(pooled), tolerance(set)))
                << name << ", " << value.what << ", of " << set << " (" << file << ")";
            ++compared;
        }
    }
    EXPECT_GT(compared, 50u) << file << " was not read";
}

TEST(PooledReferenceTest, AgreesWithFiftyDigitArithmetic) { CheckAgainst("reference_mpmath.tsv", FullPrecision); }

TEST(PooledReferenceTest, AgreesWithMetaforAndMantelhaenTest) { CheckAgainst("reference_r.tsv", DoublePrecisionPeer); }

TEST(PooledReferenceTest, MantelHaenszelAgreesWithEpiR) { CheckAgainst("reference_epir.tsv", DoublePrecisionPeer); }

}  // namespace
}  // namespace brokval::pooling
