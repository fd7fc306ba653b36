#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <QtGlobal>

namespace brokval::test {

// Qt keeps per-user state in the runtime folder XDG_RUNTIME_DIR names; where
// it is not set (a build machine, a root shell), Qt makes <temp>/runtime-<user>
// and leaves it behind. Then the tests get a folder of their own for the run.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder() {
        if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "brokval-gui-test-runtime-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;  // Qt falls back to its own folder
        path_ = pattern;
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(path_.string()));
    }
    ~PrivateRuntimeFolder() {
        if (path_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

private:
    std::filesystem::path path_;
};

}  // namespace brokval::test
