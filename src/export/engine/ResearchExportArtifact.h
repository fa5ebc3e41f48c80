#pragma once

// What every research export returns: one file or folder it wrote, with the title shown to the
// user. Built only after the write succeeded.

#include <filesystem>
#include <string>

#include "base/Uuid.h"

namespace nevo {

struct ResearchExportArtifact {
    Uuid id;                    // new for every artifact
    std::string title;          // the export kind's fixed title, e.g. "Metadata JSON"
    std::filesystem::path url;  // the file or folder written

    // Equal when id, title and url are equal, compared in that order.
    bool operator==(const ResearchExportArtifact&) const = default;

    // A new artifact with a random id.
    static ResearchExportArtifact make(std::string title, std::filesystem::path url) {
        return {Uuid::random(), std::move(title), std::move(url)};
    }
};

}  // namespace nevo
