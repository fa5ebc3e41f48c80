#pragma once

// The working file of a streamed export: "<target>.partial", created empty and private, written
// in chunks, flushed and closed, and only then moved to the target name. Until that move
// succeeds, leaving the scope (a failure, a cancellation) closes and deletes the working file,
// so a streamed export never leaves a partial file behind.

#include <filesystem>
#include <string_view>

#include "base/Cancellation.h"

namespace nevo::ResearchExportEngine {

class StreamedExportFile {
public:
    // Creates the empty working file; ImportError::signalReadFailed when it cannot be created.
    explicit StreamedExportFile(std::filesystem::path target);
    ~StreamedExportFile();
    StreamedExportFile(const StreamedExportFile&) = delete;
    StreamedExportFile& operator=(const StreamedExportFile&) = delete;

    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& workingPath() const { return working_; }

    // Appends all bytes; files::FileError ("The file could not be written.") on a failed write.
    void write(std::string_view bytes);
    // Flushes the file to storage, closes it, checks the cancellation once more and moves it to
    // the target. A flush, close or move failure is a files::FileError; a cancellation throws
    // CancelledError. Either way the working file is then removed.
    void finish(const CancellationToken& cancel);

private:
    std::filesystem::path target_;
    std::filesystem::path working_;
    int fd_ = -1;
    bool moved_ = false;
};

}  // namespace nevo::ResearchExportEngine
