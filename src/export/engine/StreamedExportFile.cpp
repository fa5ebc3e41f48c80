/*
 * Writes a file under a working name through a raw descriptor and renames it to its target once
 * its bytes are flushed. The constructor opens, write appends and finish closes and renames, in
 * that order. An fd_ of -1 marks the file as closed, and moved_ tells the destructor whether the
 * working file still has to be deleted.
 */
#include "export/engine/StreamedExportFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "base/Files.h"
#include "model/edf/EDFHeader.h"

namespace nevo::ResearchExportEngine {

namespace {

constexpr const char* kWriteFailed = "The file could not be written.";

}  // namespace

StreamedExportFile::StreamedExportFile(std::filesystem::path target)
    : target_(std::move(target)), working_(target_.string() + ".partial") {
    // O_EXCL turns an existing working file into an error. The constructor then throws, so the
    // destructor does not run and that file stays untouched.
    fd_ = ::open(working_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ < 0) throw ImportError(ImportError::Code::signalReadFailed);
}

StreamedExportFile::~StreamedExportFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!moved_) {
        std::error_code ignored;
        std::filesystem::remove(working_, ignored);
    }
}

void StreamedExportFile::write(std::string_view bytes) {
    if (fd_ < 0) throw files::FileError(kWriteFailed);
    while (!bytes.empty()) {
        const long n = files::systemWrite(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw files::FileError(kWriteFailed, errno);
        }
        // A write that takes no bytes would repeat for ever, so it is reported as a full disk.
        if (n == 0) throw files::FileError(kWriteFailed, ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void StreamedExportFile::finish(const CancellationToken& cancel) {
    if (fd_ < 0) throw files::FileError(kWriteFailed);
    if (files::systemFsync(fd_) != 0) throw files::FileError(kWriteFailed, errno);
    const int fd = fd_;
    // Cleared before the close, so that the destructor does not close the same descriptor again if
    // close fails.
    fd_ = -1;
    if (::close(fd) != 0) throw files::FileError(kWriteFailed, errno);
    cancel.throwIfCancelled();
    if (files::systemRename(working_, target_, true) != 0) throw files::FileError(kWriteFailed, errno);
    moved_ = true;
    try {
        files::syncFolder(target_.parent_path());
    } catch (const files::FileError&) {
        // The file is complete and in place; only the folder entry's flush is not confirmed.
    }
}

}  // namespace nevo::ResearchExportEngine
