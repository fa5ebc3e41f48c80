#pragma once

// The incoming folder Documents/Inbox, where the system drops a copy of a file another
// application opens in this one. Stale copies are removed at start-up and a picked copy is
// removed once its import has ended. Nothing outside the folder is ever touched: entries are
// examined without following symbolic links, only regular files directly inside the folder are
// removed, and a symbolic link is removed as a link, never through it.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nevo {

inline constexpr std::string_view kInboxFolderName = "Inbox";
// The age from which start-up removes a copy left in the folder.
inline constexpr double kStaleInboxFileAgeSeconds = 3600;

using FileTime = std::chrono::system_clock::time_point;

// What the clean-up asks about one entry of the folder (never following a symbolic link).
struct InboxEntryStatus {
    bool isRegularFile = false;
    std::optional<FileTime> contentModified;  // absent: the entry carries no date
};

// One opened incoming folder.
class InboxListing {
public:
    virtual ~InboxListing() = default;
    // The names of the direct entries, hidden ones included, in listing order.
    virtual std::vector<std::string> entryNames() = 0;
    // Absent when the entry's values cannot be read.
    virtual std::optional<InboxEntryStatus> status(const std::string& name) = 0;
    // Removes the named non-folder entry of this folder; false on any failure.
    virtual bool removeFile(const std::string& name) = 0;
};

// The file system as the clean-up sees it. The default works on the real folders.
class InboxFileManager {
public:
    virtual ~InboxFileManager() = default;
    // Null when the folder can't be listed.
    virtual std::unique_ptr<InboxListing> open(const std::filesystem::path& folder) const = 0;
};

const InboxFileManager& defaultInboxFileManager();

// documents/"Inbox"; absent when the documents folder is unknown.
std::optional<std::filesystem::path> inboxDirectory(const std::optional<std::filesystem::path>& documents);

// Removes the regular files directly inside the folder whose content modification date lies at
// least `olderThanSeconds` before `now` (a file without date counts as infinitely old). Folders,
// symbolic links and entries whose values can't be read are kept; failures are skipped.
// Returns the number of files removed; 0 for an absent or unlistable folder.
int removeStaleInboxFiles(FileTime now, const std::optional<std::filesystem::path>& inbox,
                          const InboxFileManager& fileManager = defaultInboxFileManager(),
                          double olderThanSeconds = kStaleInboxFileAgeSeconds);

// Whether the file lies inside the folder, after both paths are made absolute, normalised and
// their symbolic links resolved. The folder itself is not inside itself; a relative path
// (not a file location) never is.
bool isInInbox(const std::filesystem::path& file, const std::optional<std::filesystem::path>& inbox);

// Removes the picked file when it is a copy inside the folder: the resolved file inside the
// folder is removed (a link elsewhere that leads into the folder stays where it is), and a
// folder is never removed. True when something was removed; false otherwise, never throwing.
bool removeIfInInbox(const std::filesystem::path& file, const std::optional<std::filesystem::path>& inbox);

}  // namespace nevo
