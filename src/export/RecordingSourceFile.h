#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

#include "base/Files.h"

namespace nevo {

// The recording a copy writer reads from: the base file with the copy writers' errors, a
// std::system_error holding the failed call's errno and "The recording file could not be
// opened." or "The recording file could not be read.".
class RecordingSourceFile {
public:
    explicit RecordingSourceFile(const std::filesystem::path& path) : file_(open(path)) {}

    // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
    std::size_t readAt(char* data, std::size_t size, std::int64_t offset) const {
        try {
            return file_.readAt(offset, std::span<char>(data, size));
        } catch (const files::FileError& e) {
            throw std::system_error(e.code(), "The recording file could not be read.");
        }
    }

private:
    static files::ReadOnlyFile open(const std::filesystem::path& path) {
        try {
            return files::ReadOnlyFile(path);
        } catch (const files::FileError& e) {
            throw std::system_error(e.code(), "The recording file could not be opened.");
        }
    }

    files::ReadOnlyFile file_;
};

}  // namespace nevo
