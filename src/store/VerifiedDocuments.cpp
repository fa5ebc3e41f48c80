#include "store/VerifiedDocuments.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "base/Files.h"
#include "base/Uuid.h"

namespace nevo::store {

namespace fs = std::filesystem;

fs::path previousPath(const fs::path& document) {
    fs::path out = document;
    out += ".previous";
    return out;
}

bool fileExists(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        throw files::FileError("The file could not be found.");
    return fs::exists(status);
}

std::string readFileBytes(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw files::FileError("The file could not be read.");
    std::string out;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            throw files::FileError("The file could not be read.");
        }
        if (n == 0) break;
        out.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

void createFolder(const fs::path& folder) {
    files::createFolderDurably(folder);
}

void sweepDocumentFolder(const fs::path& folder) {
    files::sweepStaleTempSiblings(folder);
    files::sweepStaleTempSiblings(folder / "Recovery");
}

fs::path preserveRecoveryCopy(const fs::path& document, RecoveryReason reason) {
    const fs::path folder = document.parent_path() / "Recovery";
    createFolder(folder);
    const fs::path copy = folder / (document.filename().string() + "." + std::string(toRaw(reason)) + "." +
                                    Uuid::random().text() + ".json");
    // Written under a temporary name and renamed, so the copy is whole once it has its name.
    files::writeAtomically(copy, readFileBytes(document));
    return copy;
}

namespace detail {

void replaceKeepingPrevious(const fs::path& file, std::string_view bytes,
                            const std::function<bool(std::string_view)>& readable) {
    createFolder(file.parent_path());
    if (fileExists(file)) {
        const std::string existing = readFileBytes(file);
        if (!readable(existing))
            throw IntegrityStorageError::recoveryRequired(
                preserveRecoveryCopy(file, RecoveryReason::corrupt).string());
        files::writeAtomically(previousPath(file), existing);
    }
    files::writeAtomically(file, bytes);
}

void restoreBytes(const fs::path& file, std::string_view previousBytes) {
    if (fileExists(file)) preserveRecoveryCopy(file, RecoveryReason::beforeExplicitRestore);
    files::writeAtomically(file, previousBytes);
}

}  // namespace detail

}  // namespace nevo::store
