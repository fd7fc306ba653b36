#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brokval {

// Reads a whole small file; nothing when it cannot be read.
using SmallFileReader = std::function<std::optional<std::string>(const std::string& path)>;

// The cores the process may keep busy: the CPUs its affinity mask allows,
// fewer when a CPU quota of its cgroup or of any cgroup above it (v2
// cpu.max, v1 cpu.cfs_quota_us over cpu.cfs_period_us) grants less time,
// rounded up to whole cores; at least 1. `procSelfCgroup` is the text of
// /proc/self/cgroup, the quota files are read through `read` under
// /sys/fs/cgroup.
unsigned UsableCores(unsigned affinityCores, std::string_view procSelfCgroup, const SmallFileReader& read);

// UsableCores of this process, read from the system.
unsigned UsableCoresOfThisProcess();

}  // namespace brokval
