#pragma once

// The workspace document "research_workspace.json": every research record that is not part of a
// recording, loaded with defaults on a first launch and saved whole through the verified writer.

#include <filesystem>
#include <string_view>

#include "model/research/ResearchWorkspaceState.h"

namespace nevo {
class Executor;
}

namespace nevo::store {

inline constexpr std::string_view kResearchWorkspaceFileName = "research_workspace.json";

// What the application model needs of the workspace document.
class WorkspacePersisting {
public:
    virtual ~WorkspacePersisting() = default;
    virtual std::filesystem::path fileURL() const = 0;
    virtual ResearchWorkspaceState load() const = 0;
    virtual void save(const ResearchWorkspaceState& workspace) const = 0;
    virtual void restoreFromPrevious() const = 0;
};

// Builds nothing itself: the verified writer's explicit restore with the workspace document type.
void restoreWorkspaceFromPrevious(const std::filesystem::path& file);

// Starts reading and decoding the document of `directory` in the executor's background, so that a
// launch reads it beside its first other steps (the window's first compile, the splash). The next
// load() of that document takes what was read when the file in place is still the one read (the
// same device, inode, size and change times: the stores replace documents by renaming) and reads
// the file itself otherwise; a document that does not decode is left to load(), which reports it.
// Reads only: nothing is written or preserved here.
void prefetchWorkspaceDocument(const std::filesystem::path& directory, Executor& executor);

class ResearchWorkspaceStore : public WorkspacePersisting {
public:
    // `directory` holds research_workspace.json (the application's Documents folder).
    explicit ResearchWorkspaceStore(std::filesystem::path directory) : directory_(std::move(directory)) {}
    const std::filesystem::path& directory() const { return directory_; }

    std::filesystem::path fileURL() const override;
    // No file: a fresh workspace (schema 2, the default Welch preset and the built-in
    // preprocessing presets, made now with new ids); nothing is written. An unreadable or newer
    // file is preserved as "decode-failure", stays in place, and IntegrityStorageError
    // recoveryRequired is thrown. A document with no parameter preset gets the default Welch
    // preset back in memory; the file is not rewritten.
    ResearchWorkspaceState load() const override;
    // The whole document through the verified writer: a document in place that this version
    // cannot read is preserved as "corrupt" and the save is refused.
    void save(const ResearchWorkspaceState& workspace) const override;
    void restoreFromPrevious() const override;

private:
    std::filesystem::path directory_;
};

}  // namespace nevo::store
