/*
 * Routes the panels' export requests to the research export engine and builds the record under
 * which a finished artifact is kept. A panel reaches the writers through its context, which
 * prefers injected ones and otherwise falls back to a single shared engine instance. The artifact
 * a writer returns then goes into exportRecordFor, whose result is what the model is asked to
 * save.
 */
#include "exportpanels/ExportPanelWriters.h"

#include "export/engine/RecordingExports.h"
#include "export/engine/SignalCsvExports.h"
#include "exportpanels/ExportPanelContext.h"
#include "exportpanels/QuickExports.h"

namespace nevo::exportpanels {

namespace engine = ResearchExportEngine;

namespace {

// Holds no state, so one instance can serve every panel.
class EngineWriters final : public ExportPanelWriters {
public:
    ResearchExportArtifact quickExport(ViewerQuickExport kind, const Recording& recording,
                                       const ExportWindowContext& context,
                                       const CancellationToken& cancel) override {
        return makeQuickExport(kind, recording, context, cancel);
    }

    ResearchExportArtifact recordingFile(RecordingFileExport kind, const RecordingFileInput& in,
                                         const CancellationToken& cancel) override {
        switch (kind) {
            case RecordingFileExport::selectedChannelsCSV:
                // The range runs from 0 to the recording's full duration, so a 600 second
                // recording is exported from 0 to 600. This is the one kind that needs the parsed
                // header.
                return engine::exportSelectedChannelsCSV(in.recording, in.storedFile, in.header.value(), 0,
                                                         in.recording.durationSeconds, cancel);
            case RecordingFileExport::metadataJSON:
                // Metadata and the two annotation tables are built from the recording alone: they
                // neither open the stored file nor take the cancellation token.
                return engine::exportMetadataJSON(in.recording);
            case RecordingFileExport::annotationCSV:
                return engine::exportAnnotationCSV(in.recording);
            case RecordingFileExport::anonymisedEDFCopy:
                return engine::exportDeidentifiedCopy(
                    in.recording, in.storedFile,
                    in.removeAllAnnotationText ? EDFDeidentifier::AnnotationTextPolicy::removeAll
                                               : EDFDeidentifier::AnnotationTextPolicy::redactFlagged,
                    cancel);
            case RecordingFileExport::annotatedEDFCopy:
                return engine::exportAnnotatedCopy(in.recording, in.storedFile, cancel);
            case RecordingFileExport::annotationEventsTSV:
                return engine::exportAnnotationEventsTSV(in.recording);
        }
        // Reached only by a value outside the enumerators above. Leaving out a default case lets
        // the compiler warn when a new kind is not handled.
        throw std::logic_error("unknown recording file export");
    }

    EDFSegmentExportResult segment(const SegmentExportInput& in, const CancellationToken& cancel) override {
        // A run selects the processed export; without one the stored signal is exported with the
        // same request and annotation options.
        if (in.run)
            return engine::exportProcessedSegment(in.recording, in.storedFile, in.request, *in.run,
                                                  in.includeAnnotations, in.writesEventsTSV, cancel);
        return engine::exportSegment(in.recording, in.storedFile, in.request, in.includeAnnotations,
                                     in.writesEventsTSV, cancel);
    }
};

}  // namespace

std::shared_ptr<ExportPanelWriters> researchExportWriters() {
    // Created on the first call, with thread-safe initialisation, and kept until the program ends.
    static const auto writers = std::make_shared<EngineWriters>();
    return writers;
}

ExportPanelWriters& ExportPanelContext::writersOrEngine() const {
    // The fallback reference stays valid because the static pointer still owns the instance after
    // this temporary one is gone.
    return writers ? *writers : *researchExportWriters();
}

LocalExportRecord exportRecordFor(const ResearchExportArtifact& artifact, const Uuid& recordingId,
                                  Timestamp at) {
    LocalExportRecord record;
    // Each call makes a new id, so two calls for one artifact give two distinct records.
    record.id = Uuid::random();
    record.recordingId = recordingId;
    record.title = artifact.title;
    record.exportType = artifact.title;
    record.localPath = artifact.url.string();
    record.createdAt = at;
    return record;
}

}  // namespace nevo::exportpanels
