#pragma once

// A decimal-comma locale for the tests that check exported bytes do not depend on the process
// locale: the system's de_DE.UTF-8, else one compiled once per test program with localedef into a
// private folder (never installed system-wide, removed at exit). The process locale is restored
// when the scope ends.

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/Files.h"

namespace nevo::testing {

class ScopedDecimalCommaLocale {
public:
    ScopedDecimalCommaLocale() {
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        if (std::setlocale(LC_ALL, "de_DE.UTF-8")) {
            active_ = true;
            return;
        }
        const PrivateLocales& compiled = privateLocales();
        if (!compiled.ready) return;
        const char* previous = std::getenv("LOCPATH");
        hadLocPath_ = previous != nullptr;
        if (previous) savedLocPath_ = previous;
        ::setenv("LOCPATH", compiled.folder.c_str(), 1);
        changedLocPath_ = true;
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~ScopedDecimalCommaLocale() {
        std::setlocale(LC_ALL, saved_.c_str());
        if (!changedLocPath_) return;
        if (hadLocPath_)
            ::setenv("LOCPATH", savedLocPath_.c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    ScopedDecimalCommaLocale(const ScopedDecimalCommaLocale&) = delete;
    ScopedDecimalCommaLocale& operator=(const ScopedDecimalCommaLocale&) = delete;

    // Whether the locale is in force and really writes a decimal comma.
    bool active() const { return active_ && std::localeconv()->decimal_point[0] == ','; }

private:
    struct PrivateLocales {
        std::filesystem::path folder;
        bool ready = false;
        PrivateLocales() {
            folder = files::makePrivateTempDirectory("locale");
            const std::string command =
                "localedef -c -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' > /dev/null 2>&1";
            ready = std::system(command.c_str()) == 0;
        }
        ~PrivateLocales() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    };
    static const PrivateLocales& privateLocales() {
        static const PrivateLocales locales;
        return locales;
    }

    std::string saved_;
    std::string savedLocPath_;
    bool hadLocPath_ = false;
    bool changedLocPath_ = false;
    bool active_ = false;
};

}  // namespace nevo::testing
