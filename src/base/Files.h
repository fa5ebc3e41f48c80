#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nevo::files {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces `target` in one step: the bytes go to a temporary sibling that is flushed to disk,
// renamed over the target, and the folder is flushed too. On any failure the target is left
// as it was and the temporary file is removed.
void writeAtomically(const std::filesystem::path& target, std::string_view bytes);
// The same with the bytes produced by `produce`, which is handed a writer it may call many
// times (streamed writes of large files). An exception from `produce` aborts the replacement.
void writeAtomically(const std::filesystem::path& target,
                     const std::function<void(const std::function<void(std::string_view)>&)>& produce);

std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Resolves a path read from a document under `root`. The text must be relative, use "/" as
// separator, and hold no empty, "." or ".." segment; after resolving symbolic links the result
// must still lie inside `root`. Anything else gives no path: callers treat it as a missing file.
std::optional<std::filesystem::path> resolveConfined(const std::filesystem::path& root,
                                                     std::string_view relative);
bool isConfinedRelativePath(std::string_view relative);

// The private folder for temporary files of this user (mode 0700), created on first use.
std::filesystem::path privateTempRoot();
// A new, empty folder (0700) under the private temp root.
std::filesystem::path makePrivateTempDirectory(std::string_view prefix);

// Removes the folder and everything in it when it goes out of scope.
class ScopedTempDirectory {
public:
    explicit ScopedTempDirectory(std::string_view prefix = "tmp") : path_(makePrivateTempDirectory(prefix)) {}
    ~ScopedTempDirectory();
    ScopedTempDirectory(const ScopedTempDirectory&) = delete;
    ScopedTempDirectory& operator=(const ScopedTempDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace nevo::files
