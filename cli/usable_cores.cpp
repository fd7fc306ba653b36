#include "cli/usable_cores.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <vector>

namespace brokval {

namespace {

constexpr std::string_view kCgroupRoot = "/sys/fs/cgroup";

std::optional<long long> WholeNumber(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Cores granted by `quota` microseconds of CPU time every `period`; nothing
// for no limit ("max", -1) or a file that makes no sense.
std::optional<unsigned> CoresOfQuota(std::optional<long long> quota, std::optional<long long> period) {
    if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
    const long long cores = (*quota + *period - 1) / *period;
    return static_cast<unsigned>(std::clamp<long long>(cores, 1, 1 << 20));
}

// v2: "QUOTA PERIOD" or "max PERIOD".
std::optional<unsigned> CoresOfCpuMax(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    return CoresOfQuota(WholeNumber(text.substr(0, space)), WholeNumber(text.substr(space + 1)));
}

// "/a/b" -> "/a/b", "/a", "": a quota set on an ancestor limits the cgroups below it.
std::vector<std::string> SelfAndAncestors(std::string_view path) {
    std::vector<std::string> paths;
    std::string current(path);
    while (!current.empty() && current.back() == '/') current.pop_back();
    for (;;) {
        paths.push_back(current);
        if (current.empty()) break;
        current.erase(current.rfind('/') == std::string::npos ? 0 : current.rfind('/'));
    }
    return paths;
}

bool NamesCpuController(std::string_view controllers) {
    while (!controllers.empty()) {
        const std::size_t comma = controllers.find(',');
        if (controllers.substr(0, comma) == "cpu") return true;
        if (comma == std::string_view::npos) break;
        controllers.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

unsigned UsableCores(unsigned affinityCores, std::string_view procSelfCgroup, const SmallFileReader& read) {
    unsigned cores = std::max(affinityCores, 1u);
    const auto limit = [&cores](std::optional<unsigned> quota) {
        if (quota) cores = std::min(cores, *quota);
    };
    // Lines "ID:CONTROLLERS:PATH"; v2 has the ID 0 and no controllers. In
    // a container the path may name the host's view while the mount shows
    // the container's own cgroup: the root's files are read as well.
    while (!procSelfCgroup.empty()) {
        const std::size_t end = std::min(procSelfCgroup.find('\n'), procSelfCgroup.size());
        const std::string_view line = procSelfCgroup.substr(0, end);
        procSelfCgroup.remove_prefix(std::min(end + 1, procSelfCgroup.size()));
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) continue;
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string_view path = line.substr(second + 1);
        for (const std::string& dir : SelfAndAncestors(path)) {
            if (line.substr(0, first) == "0" && controllers.empty()) {
                for (const std::string_view mount : {"", "/unified"})
                    if (const auto text = read(std::string(kCgroupRoot) + std::string(mount) + dir + "/cpu.max"))
                        limit(CoresOfCpuMax(*text));
            } else if (NamesCpuController(controllers)) {
                const std::string base = std::string(kCgroupRoot) + "/cpu" + dir + "/cpu.cfs_";
                const auto quota = read(base + "quota_us");
                const auto period = read(base + "period_us");
                if (quota && period) limit(CoresOfQuota(WholeNumber(*quota), WholeNumber(*period)));
            }
        }
    }
    return cores;
}

unsigned UsableCoresOfThisProcess() {
    unsigned affinity = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) affinity = static_cast<unsigned>(CPU_COUNT(&set));
    if (affinity == 0) affinity = static_cast<unsigned>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    const SmallFileReader read = [](const std::string& path) -> std::optional<std::string> {
        std::ifstream in(path);
        if (!in) return std::nullopt;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return text;
    };
    return UsableCores(affinity, read("/proc/self/cgroup").value_or(""), read);
}

}  // namespace brokval
