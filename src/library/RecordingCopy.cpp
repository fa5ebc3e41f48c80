/*
 * Proposes a file name for a stored recording and copies its bytes to another place in blocks of
 * up to 64 KiB. A standard exception during the copy ends as false, so the caller needs just the
 * result.
 */
#include "library/RecordingCopy.h"

#include <array>
#include <fstream>
#include <stdexcept>

#include "base/Files.h"
#include "base/Text.h"

namespace nevo::library {

std::string suggestedCopyName(const Recording& recording) {
    std::string stem(text::trimmedWhitespace(recording.anonymizedRecordingId));
    if (stem.empty()) stem = "Recording";
    std::string extension = std::filesystem::path(recording.sandboxRelativePath).extension().string();
    if (extension.empty()) extension = isBDF(recording.format) ? ".bdf" : ".edf";
    return stem + extension;
}

bool saveRecordingCopy(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::error_code ec;
    // The error code goes unread: a target that does not exist yet compares as different, and the
    // copy goes on.
    if (std::filesystem::equivalent(source, target, ec)) return false;
    std::ifstream in(source, std::ios::binary);
    if (!in) return false;
    try {
        files::writeAtomically(target, [&](const std::function<void(std::string_view)>& write) {
            std::array<char, 1 << 16> buffer{};
            while (in) {
                // The last read usually fails yet still delivers bytes, so gcount decides: 70000
                // bytes arrive as 65536, then 4464.
                in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                const std::streamsize got = in.gcount();
                if (got > 0) write(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
            }
            // Throwing inside the callback keeps the writer from completing a shortened file.
            if (in.bad()) throw std::runtime_error("read failed");
        });
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace nevo::library
