#pragma once

// The workspace document "research_workspace.json": every research record that is not part of a
// recording, loaded with defaults on a first launch and saved whole through the verified writer.

#include <filesystem>
#include <string_view>

#include "model/research/ResearchWorkspaceState.h"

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
