#pragma once

// The Recording Files panel: six exports of one whole recording, the choice of what the
// de-identified copy does with annotation text, and the entry into Export Segment. One run per
// chosen file: the stored file located (and, for the channel CSV, its header read) as the writer
// starts, the writer through the cancellable runner, the file committed to the durable store and
// looked up again, the panel offering the stored copy. The temporary output never outlives its
// run: committed, it was copied into the store; not committed, it is of no use.
//
// Single-threaded by contract: every call runs on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/engine/ResearchExportArtifact.h"
#include "exportpanels/CancellableExport.h"
#include "exportpanels/ExportPanelContext.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/LocalExportRecord.h"

namespace nevo::exportpanels {

namespace texts {
inline constexpr std::string_view generatingRecordingFile = "Generating local recording file…";
inline constexpr std::string_view savedLocally = "Saved locally.";
inline constexpr std::string_view recordingFilesNote =
    "Recording Files cover the recording itself. Analysis results stay on Analysis pages; signal data with "
    "source history and loader files stay in Research Handoff.";
inline constexpr std::string_view recordingFilesFootnote =
    "Annotated EDF+ Copy and events.tsv hold the annotations as the Viewer shows them: your edits and added "
    "annotations are in, deleted ones are left out. The EDF+ copy keeps every signal sample unchanged and is "
    "de-identified like the De-identified EDF Copy. EDF+ has no field for the type, so the types are in "
    "events.tsv.";
inline constexpr std::string_view deidentifiedCopyFootnote =
    "Always: patient and recording fields become the EDF+ anonymous values (X X X X / Startdate X X X X), "
    "the "
    "start date and time are cleared, and channel labels or annotation text that look identifying are "
    "replaced. Automatic checks cannot recognise every name in free text: review the annotation list first, "
    "or remove all annotation text (event timing is kept only as EDF+ timekeeping).";
inline constexpr std::string_view removeAllAnnotationText = "Remove all annotation text";
}  // namespace texts

// One tile of the panel.
struct RecordingFileTile {
    RecordingFileExport kind;
    std::string_view title;
    std::string_view detail;
    std::string_view symbol;
    std::string_view tint;
    std::string_view accessibilityLabel;
};
const RecordingFileTile& recordingFileTile(RecordingFileExport kind);

// "EDF+" or "BDF+" by the recording's sample width.
std::string_view segmentFormatName(const Recording& recording);
// "Export Segment as EDF+…" / "… BDF+…".
std::string segmentEntryTitle(const Recording& recording);
// The "Segment" section's footnote.
std::string segmentSectionFootnote(const Recording& recording);

// How the entry opens Export Segment: the selected exportable channels from 0 s to the first
// 10 s (the whole recording when shorter), no viewer window, the raw recording.
struct SegmentPanelOpening {
    std::vector<std::int64_t> channelIndexes;
    double start = 0;
    double end = 0;
};
SegmentPanelOpening segmentOpeningFromRecordingFiles(const Recording& recording);
// How the pages of a saved preprocessing run open it: the whole recording and the run's output
// channels (none without the run's input contract: the panel then takes the recording's selected
// channels); the run is the source.
SegmentPanelOpening segmentOpeningFromRun(const Recording& recording, const PreprocessingRun* run);

class RecordingFilesPanel {
public:
    RecordingFilesPanel(ExportPanelContext context, Recording recording);

    // ---- state ----
    std::optional<RecordingFileExport> active;
    std::optional<ResearchExportArtifact> artifact;  // the stored copy of the last saved file
    std::optional<LocalExportRecord> savedExport;
    std::optional<std::string> status;
    bool removeAllAnnotationText = false;
    std::optional<std::string> phoneError;  // the compact layout's error

    const Recording& recording() const { return recording_; }
    // Starts one export; the tiles are off while one runs, so a second start waits for none.
    void generate(RecordingFileExport kind);
    void cancelExport();
    bool tilesEnabled() const { return !active; }
    // The footer is shown with something to say or a Done button to offer.
    bool showsFooter(bool isPresented, bool hasClose) const {
        return status || artifact || active || (isPresented && hasClose);
    }
    // The last saved file's title line, shown while nothing runs.
    std::optional<std::string> footerTitle() const {
        if (active || !artifact) return std::nullopt;
        return artifact->title;
    }

    // The compact layout's follow-up after a save: sharing the stored record.
    std::function<void(const LocalExportRecord&)> sharePhoneExport;

private:
    void finish(const std::optional<std::string>& failure, bool isCancellation);

    ExportPanelContext context_;
    Recording recording_;
    CancellableExport run_;
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

}  // namespace nevo::exportpanels
