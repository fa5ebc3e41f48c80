/*
 * Decides which dragged or dropped files the library takes, and stores dropped bytes as private
 * files in the inbox folder. resolveDrop() sorts paths by extension alone and picks the message;
 * importDroppedFiles() acts on that result through the app model. copyIntoInbox() serves content
 * that arrives as bytes: it settles a name, checks it, and creates a new file without overwriting
 * one.
 */
#include "library/FileIntake.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "base/Files.h"
#include "base/Text.h"
#include "base/Uuid.h"
#include "import/InboxFolder.h"

namespace fs = std::filesystem;

namespace nevo::library {

namespace {

// The tab drag's type identifier, found in any MIME spelling of it.
constexpr std::string_view kWorkspaceTabType = "com.brisden.duvevozezur.workspace-tab";

// Changes only A to Z, so the result does not depend on the locale and bytes of UTF-8 letters stay
// intact.
std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return text;
}

// The extension without its point; empty for none ("archive." and ".hidden" have none).
std::string extensionOf(std::string_view name) {
    const fs::path path{std::string(name)};
    const std::string extension = path.extension().string();
    return extension.size() > 1 ? extension.substr(1) : std::string();
}

// Writes the bytes to a new file; false when the file exists already or any step fails.
bool writeNewFile(const fs::path& destination, std::string_view bytes) {
    // Created private (0600), not with the umask's mode.
    const int fd = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    // O_EXCL makes creation fail if the name is taken, even by a symbolic link, so an existing
    // file is not overwritten.
    if (fd < 0) return false;
    std::FILE* file = ::fdopen(fd, "wb");
    // The descriptor passes to the stream only on success; here it must still be closed by hand,
    // and the new empty file removed.
    if (!file) {
        ::close(fd);
        std::error_code ignored;
        fs::remove(destination, ignored);
        return false;
    }
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing writes out the buffered bytes, so a full disk may show up only now. It is a separate
    // statement so that the file is closed even after a failed write.
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    std::error_code ignored;
    // A partly written file must not stay behind under a usable name.
    fs::remove(destination, ignored);
    return false;
}

}  // namespace

const std::set<std::string>& droppableFileExtensions() {
    static const std::set<std::string> extensions{"edf", "bdf", "rec", "csv", "tsv", "txt"};
    return extensions;
}

bool isDroppableFile(const fs::path& file) {
    // Case is ignored, so "Night.EDF" counts as "edf".
    const std::string extension = lowerAscii(extensionOf(file.filename().string()));
    return !extension.empty() && droppableFileExtensions().count(extension) > 0;
}

// A single format of the app's own recording or tab drags refuses the whole drag, whatever else it
// offers. A drag without formats is refused too.
bool acceptsFileDrag(const std::vector<std::string>& formats) {
    for (const std::string& format : formats) {
        if (format.find(kRecordingReferenceType) != std::string::npos ||
            format.find(kWorkspaceTabType) != std::string::npos)
            return false;
    }
    return !formats.empty();
}

// With the fallback "recording.edf", a blank suggestion gives "recording.edf", "night" becomes
// "night.edf" and "night.csv" stays as it is.
std::string copiedFileName(std::optional<std::string_view> suggestedName, std::string_view fallbackName) {
    const std::string trimmed(text::trimmedWhitespace(suggestedName.value_or(std::string_view())));
    if (trimmed.empty()) return std::string(fallbackName);
    const std::string fallbackExtension = extensionOf(fallbackName);
    if (extensionOf(trimmed).empty() && !fallbackExtension.empty()) return trimmed + "." + fallbackExtension;
    return trimmed;
}

std::optional<fs::path> copyIntoInbox(std::string_view bytes, std::optional<std::string_view> suggestedName,
                                      std::string_view fallbackName, const std::optional<fs::path>& inbox) {
    if (!inbox) return std::nullopt;
    const std::string name = copiedFileName(suggestedName, fallbackName);
    // A name that is not one plain file name would lead out of the folder.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return std::nullopt;
    std::error_code error;
    try {
        files::createPrivateFolders(*inbox);
    } catch (const files::FileError&) {
        return std::nullopt;
    }
    fs::path destination = *inbox / name;
    // symlink_status does not follow links, so a dangling link also counts as taken. The new name
    // gets eight random characters and a hyphen in front, which keeps the extension; if that is
    // taken as well, the write fails and nothing is returned.
    if (fs::exists(fs::symlink_status(destination, error)))
        destination = *inbox / (Uuid::random().text().substr(0, 8) + "-" + name);
    if (!writeNewFile(destination, bytes)) return std::nullopt;
    return destination;
}

std::string leftOutMessage(std::size_t count) {
    return std::to_string(count) + std::string(intake_messages::leftOutSuffix);
}

DropResolution resolveDrop(const std::vector<fs::path>& files) {
    DropResolution resolution;
    for (const fs::path& file : files)
        (isDroppableFile(file) ? resolution.accepted : resolution.rejected).push_back(file);
    // An empty drop also lands here and gets the message that no file was accepted. If every file
    // is accepted, the message stays unset.
    if (resolution.accepted.empty())
        resolution.message = std::string(intake_messages::noFileAccepted);
    else if (!resolution.rejected.empty())
        resolution.message = leftOutMessage(resolution.rejected.size());
    return resolution;
}

void importDroppedFiles(const std::vector<fs::path>& files, IntakeAppModel& app) {
    const DropResolution resolution = resolveDrop(files);
    const std::optional<fs::path> inbox = app.inboxFolder();
    // Rejected files that were copied into the inbox are removed, as no import will pick them up.
    // Accepted ones are left in place for the import.
    for (const fs::path& file : resolution.rejected) (void)removeIfInInbox(file, inbox);
    if (!resolution.accepted.empty()) app.importRecordings(resolution.accepted);
    if (resolution.message) app.showError(*resolution.message);
}

}  // namespace nevo::library
