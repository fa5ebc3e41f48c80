#pragma once

// What every export panel needs from its host, and the record a finished export is kept under.

#include <functional>
#include <memory>

#include "base/Executor.h"
#include "base/Timestamp.h"
#include "export/engine/ResearchExportArtifact.h"
#include "exportpanels/ExportPanelAppModel.h"
#include "exportpanels/ExportPanelWriters.h"
#include "model/research/LocalExportRecord.h"

namespace nevo::exportpanels {

struct ExportPanelContext {
    std::shared_ptr<ExportPanelAppModel> model;   // required by the panels that save
    std::shared_ptr<Executor> executor;           // required
    std::shared_ptr<ExportPanelWriters> writers;  // absent: the research export engine's
    std::function<Timestamp()> clock;             // absent: Timestamp::now
    bool usesWorkspacePanels = true;              // the wide layout
    std::function<void()> onChange;               // after the panel's state changed

    ExportPanelWriters& writersOrEngine() const;
    Timestamp now() const { return clock ? clock() : Timestamp::now(); }
};

// The pending record of a freshly written artifact: a new id, the recording, the artifact's
// title as title and export type, its temporary file as the path, created `at`.
LocalExportRecord exportRecordFor(const ResearchExportArtifact& artifact, const Uuid& recordingId,
                                  Timestamp at);

namespace texts {
inline constexpr std::string_view cancelling = "Cancelling…";
inline constexpr std::string_view notSaved = "Export generated but not saved. Retry saving.";
}  // namespace texts

}  // namespace nevo::exportpanels
