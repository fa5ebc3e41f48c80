/*
 * Does the byte-level work beneath the document templates: reading or mapping files, preserving
 * copies and replacing documents. Nothing here knows a document's type, so the templates check the
 * bytes first or pass in a `readable` test. Each replacement first secures the content it is about
 * to displace, and an exception from any step ends the sequence before the document itself is
 * replaced.
 */
#include "store/VerifiedDocuments.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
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
    // The two tolerated errors mean that the path is absent. Any other, such as a denied
    // permission, must throw: taken as "no file", it would make a load return defaults for a
    // document that exists.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        throw files::FileError("The file could not be found.");
    return fs::exists(status);
}

std::string readFileBytes(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw files::FileError("The file could not be read.");
    // Read into one buffer of the file's size (a document of hundreds of megabytes is neither
    // copied as it grows nor faulted in twice); a file that grows meanwhile is read to its end.
    struct stat info {};
    std::string out;
    std::size_t used = 0;
    // The extra byte leaves room for the read that reports the end. A file of 1000 bytes gets a
    // buffer of 1001: one read can fill 1000, and the next returns 0 without the buffer being
    // doubled. A file that reports no size starts with 65536 bytes.
    out.resize(::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1
                                                           : std::size_t{1} << 16);
    for (;;) {
        if (used == out.size()) out.resize(out.size() * 2);
        const ssize_t n = ::read(fd, out.data() + used, out.size() - used);
        if (n < 0) {
            // A signal interrupted the read before it delivered anything, so the same read is
            // repeated.
            if (errno == EINTR) continue;
            ::close(fd);
            throw files::FileError("The file could not be read.");
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Cuts off the unused tail, which would otherwise reach the decoder as zero bytes.
    out.resize(used);
    return out;
}

MappedFile::MappedFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw files::FileError("The file could not be read.");
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        // The mapping outlives its descriptor, so closing the file below does not end it.
        void* mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            ::madvise(mapped, static_cast<std::size_t>(info.st_size), MADV_SEQUENTIAL | MADV_WILLNEED);
            data_ = static_cast<const char*>(mapped);
            size_ = static_cast<std::size_t>(info.st_size);
        }
    }
    ::close(fd);
    // Also reached when mmap itself fails, so a file that cannot be mapped is still read in the
    // ordinary way.
    if (!data_) {
        copy_ = readFileBytes(path);
        data_ = copy_.data();
        size_ = copy_.size();
    }
}

MappedFile::~MappedFile() {
    // An empty copy_ together with a size above zero marks a real mapping. For an empty file data_
    // points into copy_ and size_ is 0, so nothing is unmapped.
    if (copy_.empty() && data_ && size_ > 0) ::munmap(const_cast<char*>(data_), size_);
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
    // The random UUID keeps repeated copies of one document apart, so a second failure does not
    // replace the evidence of the first.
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
        // Mapped: the document in place stays readable while it is replaced by a rename.
        const MappedFile existing(file);
        if (!readable(existing.bytes()))
            throw IntegrityStorageError::recoveryRequired(
                preserveRecoveryCopy(file, RecoveryReason::corrupt).string());
        // Written before the document is replaced: an interruption between the two writes leaves
        // the old content under both names, and the new content is merely not saved.
        files::writeAtomically(previousPath(file), existing.bytes());
    }
    files::writeAtomically(file, bytes);
}

// The ".previous" copy is not rotated here, since that would overwrite the very content being
// restored with the document it is meant to replace. The folder needs no creating, as
// restoreFromPrevious has just read the copy from it.
void restoreBytes(const fs::path& file, std::string_view previousBytes) {
    if (fileExists(file)) preserveRecoveryCopy(file, RecoveryReason::beforeExplicitRestore);
    files::writeAtomically(file, previousBytes);
}

}  // namespace detail

}  // namespace nevo::store
