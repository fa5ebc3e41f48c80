#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "base/Files.h"

namespace nevo::testsupport {

// A folder of small CSV files written at test time.
class CSVFiles {
public:
    std::filesystem::path write(const std::string& name, std::string_view bytes) {
        const auto path = dir_.path() / name;
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    files::ScopedTempDirectory dir_{"csv-test"};
};

}  // namespace nevo::testsupport
