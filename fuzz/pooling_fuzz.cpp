// Pooling any strata at any level: every p value in [0, 1], I^2 in
// [0, 100], tau^2, Q, the CMH and Breslow-Day statistics at least 0, and
// each pooled interval holding its estimate; NA where the strata are too few.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "input/level.h"
#include "calc/fpu_environment.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "pooling/pooled_strata.h"

namespace {

using namespace brokval;

constexpr std::int64_t kCountLimit = 2147483647;
constexpr std::size_t kMostStrata = 24;

// A count of 0 to `limit`, small ones as likely as large ones.
std::int64_t TakeCount(const std::uint8_t*& data, std::size_t& size, std::int64_t limit) {
    const auto raw = fuzz::Take<std::uint32_t>(data, size);
    const std::int64_t span = (raw & 1) ? 64 : limit + 1;  // low bit: a small group
    return static_cast<std::int64_t>(raw >> 1) % std::min(span, limit + 1);
}

bool Probability(double p) { return std::isnan(p) || (p >= 0 && p <= 1); }
bool AtLeastZero(double v) { return std::isnan(v) || v >= 0; }

// An estimate inside its interval, the interval the right way round.
bool Holds(const pooling::Estimate& e) {
    const stats::Bounds& b = e.interval;
    if (std::isnan(e.value)) return std::isnan(b.lo) && std::isnan(b.hi);
    if (std::isnan(b.lo) || std::isnan(b.hi)) return true;
    return b.lo <= e.value && e.value <= b.hi;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseExtendedPrecisionArithmetic();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t count = fuzz::Take<std::uint8_t>(data, size) % (kMostStrata + 1);
    std::vector<stats::TwoGroups> strata;
    for (std::size_t i = 0; i < count; ++i) {
        stats::TwoGroups g;
        g.n1 = TakeCount(data, size, kCountLimit);
        g.x1 = TakeCount(data, size, g.n1);
        g.n2 = TakeCount(data, size, kCountLimit);
        g.x2 = TakeCount(data, size, g.n2);
        strata.push_back(g);
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = input::ReadConfidenceLevel(text);
    const stats::ConfidenceLevel level = parsed ? *parsed : stats::MakeConfidenceLevel(0.95L);

    const pooling::PooledStrata pooled = pooling::PoolStrata(strata, level);
    FUZZ_CHECK(pooled.k + pooled.strataWithEmptyGroup == strata.size());
    FUZZ_CHECK(AtLeastZero(pooled.cmh) && Probability(pooled.pCmh) && Probability(pooled.pCmhCorrected));
    FUZZ_CHECK(AtLeastZero(pooled.bd) && Probability(pooled.pBd));
    for (const pooling::MeasurePooling& m : pooled.measures) {
        FUZZ_CHECK(Holds(m.mantelHaenszel));
        FUZZ_CHECK(Holds(m.randomEffects));
        FUZZ_CHECK(AtLeastZero(m.q) && Probability(m.pQ));
        FUZZ_CHECK(std::isnan(m.i2) || (m.i2 >= 0 && m.i2 <= 100));
        FUZZ_CHECK(AtLeastZero(m.tau2));
        if (pooled.k < 2) FUZZ_CHECK(std::isnan(m.mantelHaenszel.value) && std::isnan(m.q));
    }
    return 0;
}
