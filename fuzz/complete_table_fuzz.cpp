// Six arbitrary field texts completed as a table: counts that were read stay
// as read, a group passes exactly when its counts determine a consistent
// group, a passed group adds up, and each written-back text is the derived
// count of a field that held none.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "calc/count_completion.h"
#include "calc/count_text.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"

namespace {

using brokval::CountField;

struct Group {
    std::array<std::size_t, 3> fields;  // category 1, category 2, total
};
constexpr std::array<Group, 2> kGroups = {Group{{0, 2, 4}}, Group{{1, 3, 5}}};

std::int32_t At(const brokval::CountTable& t, std::size_t field) {
    const std::array<std::int32_t, 6> counts = {t.X11, t.X12, t.X21, t.X22, t.Xp1, t.Xp2};
    return counts[field];
}

// Whether a group with these counts as read (negative: missing) can pass.
bool GroupCanPass(std::int64_t one, std::int64_t two, std::int64_t total) {
    const int given = (one >= 0) + (two >= 0) + (total >= 0);
    if (given == 3) return one + two == total;
    if (given < 2) return false;
    if (total < 0) return one + two <= std::numeric_limits<std::int32_t>::max();
    return total - (one >= 0 ? one : two) >= 1;  // a derived category count is at least 1
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const brokval::CountFieldTexts texts = brokval::fuzz::SixTexts(data, size);
    std::array<std::int32_t, 6> read{};
    for (std::size_t i = 0; i < read.size(); ++i) read[i] = brokval::ReadCount(texts[i]);

    const brokval::CountCompletion completion = brokval::CompleteCountTable(texts);
    const brokval::CountTable& t = completion.table;

    bool allPass = true;
    std::size_t expectedWriteBacks = 0;
    for (const Group& group : kGroups) {
        const auto [one, two, total] = group.fields;
        const bool pass = GroupCanPass(read[one], read[two], read[total]);
        allPass = allPass && pass;
        for (std::size_t field : group.fields) {
            if (read[field] >= 0) FUZZ_CHECK(At(t, field) == read[field]);
        }
        if (pass) {
            for (std::size_t field : group.fields) FUZZ_CHECK(At(t, field) >= 0);
            FUZZ_CHECK(std::int64_t{At(t, one)} + At(t, two) == At(t, total));
            const bool derived = read[one] < 0 || read[two] < 0 || read[total] < 0;
            if (derived) {
                FUZZ_CHECK(expectedWriteBacks < completion.writeBackCount);
                const brokval::WriteBack& back = completion.writeBacks[expectedWriteBacks++];
                const auto field = static_cast<std::size_t>(back.field);
                FUZZ_CHECK(field == one || field == two || field == total);
                FUZZ_CHECK(read[field] < 0);
                FUZZ_CHECK(back.text == brokval::CountText(At(t, field)));
                FUZZ_CHECK(brokval::ReadCount(back.text) == At(t, field));
            }
        }
    }
    FUZZ_CHECK(completion.writeBackCount == expectedWriteBacks);
    FUZZ_CHECK(completion.dataEntryError == !allPass);
    return 0;
}
