#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// The external recordings of the shared test data (written by other programs). Tests that need
// them call NEVOSCAN_REQUIRE_EXTERNAL(), which skips with a clear message when they are absent.
namespace nevo::testing {

inline std::filesystem::path sharedDir() {
    const char* env = std::getenv("NEVOSCAN_SHARED_DIR");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path("../shared");
}

inline std::filesystem::path externalDir() {
    return sharedDir() / "testdata" / "external";
}

inline std::filesystem::path sourceDir() {
    const char* env = std::getenv("NEVOSCAN_SOURCE_DIR");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(".");
}

}  // namespace nevo::testing

#define NEVOSCAN_REQUIRE_EXTERNAL()                                                            \
    do {                                                                                       \
        if (!std::filesystem::is_directory(::nevo::testing::externalDir()))                    \
            GTEST_SKIP() << "shared test data not found at " << ::nevo::testing::externalDir() \
                         << " (set NEVOSCAN_SHARED_DIR)";                                      \
    } while (0)
