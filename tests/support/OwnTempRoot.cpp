// Linked into every test program: the process gets a temporary folder of its own (TMPDIR), so the
// tests that ctest runs side by side never see, or clear, each other's working folders (the
// application model's launch empties the CSV working folder, for one).
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct OwnTempRoot {
    std::string path;

    OwnTempRoot() {
        const char* env = std::getenv("TMPDIR");
        std::string pattern = std::string(env && *env ? env : "/tmp") + "/nevoscan-test-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) return;  // keep the shared folder
        path = pattern;
        ::setenv("TMPDIR", path.c_str(), 1);
    }

    ~OwnTempRoot() {
        if (path.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const OwnTempRoot ownTempRoot;

}  // namespace
