/*
 * Loads and saves the workspace as one document through the shared verified functions, adding only
 * the defaults that a missing file or an empty preset list calls for. Those defaults exist in
 * memory until the caller saves them.
 */
#include "store/ResearchWorkspaceStore.h"

#include "base/Timestamp.h"
#include "store/VerifiedDocuments.h"

namespace nevo::store {

namespace fs = std::filesystem;

void restoreWorkspaceFromPrevious(const fs::path& file) {
    restoreFromPrevious<ResearchWorkspaceState>(file);
}

fs::path ResearchWorkspaceStore::fileURL() const {
    return directory_ / kResearchWorkspaceFileName;
}

ResearchWorkspaceState ResearchWorkspaceStore::load() const {
    const Timestamp now = Timestamp::now();
    auto document = loadVerified<ResearchWorkspaceState>(fileURL());
    if (!document) return ResearchWorkspaceState::newDocument(now);
    // Only an empty list is filled; a document with even one preset keeps its list as it is.
    if (document->parameterPresets.empty())
        document->parameterPresets = {AnalysisParameterPreset::defaultWelch50(now)};
    return std::move(*document);
}

void ResearchWorkspaceStore::save(const ResearchWorkspaceState& workspace) const {
    writeJSONKeepingPrevious(workspace, fileURL());
}

void ResearchWorkspaceStore::restoreFromPrevious() const {
    restoreWorkspaceFromPrevious(fileURL());
}

}  // namespace nevo::store
