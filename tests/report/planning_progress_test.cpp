// The planning rows, of two groups and of pairs, tell whoever shows the
// progress line which method each value of a row is at, then that the row
// is done: a row that does not would leave a finished line on the screen,
// or show none for a search of minutes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "report/paired_rows.h"
#include "report/planning_rows.h"

namespace brokval {
namespace {

using Told = std::vector<std::string>;

std::function<void(std::string_view)> Recorder(Told& told) {
    return [&told](std::string_view method) { told.emplace_back(method); };
}

TEST(PlanningProgressTest, EachRowTellsItsMethodsInOrderThenItsEnd) {
    const struct {
        const char* name;
        std::function<void(Told&, std::string&)> append;
    } cases[] = {
        {"sample size",
         [](Told& told, std::string& out) {
             PlanningFormat format;
             format.methods = {planning::FindPlanningMethod("normal"), planning::FindPlanningMethod("fisher")};
             format.computing = Recorder(told);
             std::string message;
             AppendSampleSizeRow(out, planning::ReadSampleSizeLine("0.5,0.1,0.8"), format, message);
         }},
        {"power",
         [](Told& told, std::string& out) {
             PlanningFormat format;
             format.methods = {planning::FindPlanningMethod("normal"), planning::FindPlanningMethod("fisher")};
             format.computing = Recorder(told);
             std::string message;
             AppendPowerRow(out, planning::ReadPowerLine("0.5,0.1,20,20"), format, message);
         }},
        {"paired sample size",
         [](Told& told, std::string& out) {
             PairedPlanningFormat format;
             format.methods = {planning::FindPairedPlanningMethod("mcnemar"),
                               planning::FindPairedPlanningMethod("mcnemar_exact")};
             format.computing = Recorder(told);
             std::string message;
             AppendPairedSampleSizeRow(out, planning::ReadPairedSampleSizeLine("0.3,0.1,0.8"), format, message);
         }},
        {"paired power",
         [](Told& told, std::string& out) {
             PairedPlanningFormat format;
             format.methods = {planning::FindPairedPlanningMethod("mcnemar"),
                               planning::FindPairedPlanningMethod("mcnemar_exact")};
             format.computing = Recorder(told);
             std::string message;
             AppendPairedPowerRow(out, planning::ReadPairedPowerLine("0.3,0.1,40"), format, message);
         }},
    };
    const Told twoGroups{"normal", "fisher", ""};
    const Told pairs{"mcnemar", "mcnemar_exact", ""};
    for (const auto& c : cases) {
        Told told;
        std::string out;
        c.append(told, out);
        EXPECT_EQ(told, std::string_view(c.name).starts_with("paired") ? pairs : twoGroups) << c.name;
        EXPECT_EQ(out.back(), '\n') << c.name;
    }
}

}  // namespace
}  // namespace brokval
