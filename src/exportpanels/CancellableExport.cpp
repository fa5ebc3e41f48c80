/*
 * Lists what a writer's result left on disk and deletes such lists again.
 */
#include "exportpanels/CancellableExport.h"

#include <system_error>

namespace nevo::exportpanels {

namespace fs = std::filesystem;

std::vector<fs::path> exportFiles(const ResearchExportArtifact& artifact) {
    return {artifact.url};
}

std::vector<fs::path> exportFiles(const EDFSegmentExportResult& result) {
    std::vector<fs::path> files;
    for (const auto& artifact : result.artifacts) files.push_back(artifact.url);
    return files;
}

void removeExportFiles(const std::vector<fs::path>& files) noexcept {
    for (const auto& file : files) {
        if (file.empty()) continue;
        // The error_code overload does not throw on a file system failure, so the loop goes on to
        // the remaining files.
        std::error_code ignored;
        fs::remove_all(file, ignored);
    }
}

}  // namespace nevo::exportpanels
