#pragma once

// The writers behind the export panels: the research export engine's, or a test's stand-in. Each
// runs on the executor's background side, writes into the engines' temporary folder and leaves no
// partial file behind when it fails or sees the cancellation.

#include <memory>

#include "base/Cancellation.h"
#include "export/engine/RecordingCopies.h"
#include "export/engine/ResearchExportArtifact.h"
#include "exportpanels/ExportChoices.h"
#include "model/research/ExportWindowContext.h"

namespace nevo::exportpanels {

class ExportPanelWriters {
public:
    virtual ~ExportPanelWriters() = default;
    virtual ResearchExportArtifact quickExport(ViewerQuickExport kind, const Recording& recording,
                                               const ExportWindowContext& context,
                                               const CancellationToken& cancel) = 0;
    virtual ResearchExportArtifact recordingFile(RecordingFileExport kind, const RecordingFileInput& input,
                                                 const CancellationToken& cancel) = 0;
    virtual EDFSegmentExportResult segment(const SegmentExportInput& input,
                                           const CancellationToken& cancel) = 0;
};

// The research export engine's writers.
std::shared_ptr<ExportPanelWriters> researchExportWriters();

}  // namespace nevo::exportpanels
