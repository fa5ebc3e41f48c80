#pragma once

// A process locale whose decimal separator is a comma, for the tests that prove exported bytes
// never depend on it: de_DE.UTF-8 when the system has it, else one compiled with localedef into
// the test's own temporary folder. Restores the previous locale when it goes out of scope.

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/Files.h"

namespace nevo::testing {

class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        const char* current = std::setlocale(LC_ALL, nullptr);
        previous_ = current ? current : "C";
        if (tryLocale("de_DE.UTF-8") || tryLocale("de_DE.utf8")) return;
        const std::filesystem::path dir = files::makePrivateTempDirectory("locales");
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 && !std::filesystem::exists(dir / "de_DE.UTF-8")) return;
        ::setenv("LOCPATH", dir.c_str(), 1);
        tryLocale("de_DE.UTF-8");
    }
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // The locale is in force and writes "0,5" for one half.
    bool active() const { return active_; }

private:
    bool tryLocale(const char* name) {
        if (!std::setlocale(LC_ALL, name)) return false;
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 0.5);
        active_ = std::string(text) == "0,5";
        if (!active_) std::setlocale(LC_ALL, previous_.c_str());
        return active_;
    }

    std::string previous_;
    bool active_ = false;
};

}  // namespace nevo::testing
