#include "cli/usable_cores.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace brokval {
namespace {

struct CoresCase {
    const char* name;
    unsigned affinity;
    const char* procSelfCgroup;
    std::map<std::string, std::string> files;
    unsigned cores;
};

constexpr const char* kV2Root = "0::/\n";
constexpr const char* kHybrid = "4:memory:/x\n2:cpu,cpuacct:/\n0::/\n";

class UsableCoresTest : public ::testing::TestWithParam<CoresCase> {};

TEST_P(UsableCoresTest, AffinityAndEveryQuotaOnTheWayToTheRoot) {
    const CoresCase& c = GetParam();
    const SmallFileReader read = [&c](const std::string& path) -> std::optional<std::string> {
        const auto found = c.files.find(path);
        if (found == c.files.end()) return std::nullopt;
        return found->second;
    };
    EXPECT_EQ(UsableCores(c.affinity, c.procSelfCgroup, read), c.cores);
}

INSTANTIATE_TEST_SUITE_P(
    QuotaFiles, UsableCoresTest,
    ::testing::Values(
        CoresCase{"no cgroup at all", 8, "", {}, 8},
        CoresCase{"affinity of none still runs", 0, "", {}, 1},
        CoresCase{"v2 without a limit", 8, kV2Root, {{"/sys/fs/cgroup/cpu.max", "max 100000\n"}}, 8},
        CoresCase{"v2 two cores", 8, "0::/job\n", {{"/sys/fs/cgroup/job/cpu.max", "200000 100000\n"}}, 2},
        CoresCase{"v2 a part of a core rounds up", 8, "0::/job\n",
                  {{"/sys/fs/cgroup/job/cpu.max", "150000 100000\n"}}, 2},
        CoresCase{"v2 less than a core is one", 8, "0::/job\n", {{"/sys/fs/cgroup/job/cpu.max", "5000 100000\n"}}, 1},
        CoresCase{"v2 an ancestor's limit holds below it", 8, "0::/a/b\n",
                  {{"/sys/fs/cgroup/a/b/cpu.max", "max 100000\n"}, {"/sys/fs/cgroup/a/cpu.max", "300000 100000\n"}},
                  3},
        CoresCase{"v2 the tightest of several", 8, "0::/a/b\n",
                  {{"/sys/fs/cgroup/a/b/cpu.max", "500000 100000\n"}, {"/sys/fs/cgroup/a/cpu.max", "300000 100000\n"}},
                  3},
        CoresCase{"a quota beyond the affinity", 4, "0::/job\n",
                  {{"/sys/fs/cgroup/job/cpu.max", "1600000 100000\n"}}, 4},
        CoresCase{"v2 in a hybrid mount", 8, "0::/\n", {{"/sys/fs/cgroup/unified/cpu.max", "100000 100000\n"}}, 1},
        CoresCase{"v1 quota and period", 8, kHybrid,
                  {{"/sys/fs/cgroup/cpu/cpu.cfs_quota_us", "250000\n"},
                   {"/sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"}},
                  3},
        CoresCase{"v1 without a limit", 8, kHybrid,
                  {{"/sys/fs/cgroup/cpu/cpu.cfs_quota_us", "-1\n"}, {"/sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"}},
                  8},
        CoresCase{"v1 quota without its period", 8, kHybrid, {{"/sys/fs/cgroup/cpu/cpu.cfs_quota_us", "100000\n"}}, 8},
        // In a container /proc/self/cgroup may name the host's path while
        // the mount shows the container's own cgroup at the root.
        CoresCase{"v1 container seen from the host's path", 8, "3:cpu,cpuacct:/docker/abc\n",
                  {{"/sys/fs/cgroup/cpu/cpu.cfs_quota_us", "200000\n"},
                   {"/sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"}},
                  2},
        CoresCase{"v1 a controller that is not cpu", 8, "2:cpuacct:/\n3:cpuset:/\n",
                  {{"/sys/fs/cgroup/cpu/cpu.cfs_quota_us", "100000\n"},
                   {"/sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"}},
                  8},
        CoresCase{"nonsense is no limit", 8, "0::/job\n",
                  {{"/sys/fs/cgroup/job/cpu.max", "abc 100000\n"}, {"/sys/fs/cgroup/cpu.max", "100000 0\n"}}, 8}),
    [](const ::testing::TestParamInfo<CoresCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace brokval
