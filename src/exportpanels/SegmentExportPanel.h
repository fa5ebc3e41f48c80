#pragma once

// The Export Segment panel: a time range of chosen channels of one recording, raw or from one
// saved preprocessing run, written as a de-identified EDF+ or BDF+ file, optionally at a lower
// rate and with events.tsv. The state, the rules that keep a choice valid, every derived value
// and text the layouts show, and the export run.
//
// A saved run the panel was asked for that is no longer offered stays the source: the panel says
// the run is unavailable and refuses to export; the raw recording is never put in its place.
// A lower rate falls back to the original rates only when the chosen channels change.
//
// The run belongs to the window's export service (`ExportService`, watched by its id): closing
// the panel cancels it, and a result that arrives after that has its files removed.
//
// Single-threaded by contract: every call runs on the main thread; the header read and the
// writer run on the executor's background side.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/BackgroundTask.h"
#include "base/Uuid.h"
#include "export/EDFSegmentPlan.h"
#include "exportpanels/CancellableExport.h"
#include "exportpanels/ExportPanelContext.h"
#include "exportpanels/ExportService.h"
#include "exportpanels/SourceRunTexts.h"
#include "model/edf/EDFHeader.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/LocalExportRecord.h"

namespace nevo::exportpanels {

namespace texts {
inline constexpr std::string_view rawSource = "Raw | Original Recording Data";
inline constexpr std::string_view runSourcePrefix = "Saved Preprocessing Run | ";
inline constexpr std::string_view missingRunName = "selected run";
inline constexpr std::string_view chooseEndAfterStart = "Choose an end after the start";
inline constexpr std::string_view originalRateNote =
    "At the original rate every kept sample is copied byte for byte; BDF stays 24-bit.";
inline constexpr std::string_view noLowerRateNote =
    "At the original rate every kept sample is copied byte for byte; BDF stays 24-bit. No lower rate is "
    "available for these channels: it must divide the rate of every faster channel evenly, give whole "
    "samples per data record and be at least 32 Hz.";
inline constexpr std::string_view channelInformationTail =
    "The copy holds the recorded signals, not the montage, filters or row settings of the Viewer. From the "
    "Viewer, a bipolar row brings its two channels and a referential row its reference.";
inline constexpr std::string_view selectOneChannel = "Select at least one channel.";
inline constexpr std::string_view readingHeader = "Reading the recording's header…";
inline constexpr std::string_view writingSegment = "Writing the segment on this computer…";
inline constexpr std::string_view segmentCancelled = "Cancelled. Nothing was saved.";
inline constexpr std::string_view cancelledAfterSegmentSaved =
    "Cancelled. The segment is saved locally; its events.tsv was not saved.";
inline constexpr std::string_view sharingCancelled = "Sharing was cancelled. The segment is saved locally.";
inline constexpr std::string_view segmentFooterNote =
    "De-identified like the De-identified EDF Copy: patient and recording fields become X X X X and "
    "Startdate "
    "X X X X, the start date and time are cleared, and labels that look identifying are replaced.";
inline constexpr std::string_view dataFootnote =
    "Raw is the recording as recorded. A saved preprocessing run exports its own signal: its bad channels "
    "left "
    "out or rebuilt, its filters, the ICA components it removes and its reference, as a new 24-bit BDF+ "
    "file. "
    "The original recording is not changed.";
inline constexpr std::string_view timeRangeFootnote =
    "The copy is made of whole data records: it starts at the beginning of the record that holds the start "
    "time and ends at the end of the record that holds the end time, so no sample moves. A range that spans "
    "a "
    "gap is saved as EDF+D (BDF+D for BDF), where every record keeps its time and each gap keeps its length.";
inline constexpr std::string_view annotationsFootnote =
    "Annotations come from the Viewer's list: your edits are in, deleted ones are left out, added ones are "
    "included. Those that overlap the copy are kept with times from its start; one that starts before the "
    "copy "
    "or runs past its end is cut at the edge, and events.tsv keeps its original time. Text that looks "
    "identifying is replaced with [redacted], as in the De-identified EDF Copy.";
}  // namespace texts

// The compact page's channel choice: "All", "Viewer Rows", "Choose".
enum class PhoneSegmentChannelChoice { all, viewer, choose };
std::string_view rawValue(PhoneSegmentChannelChoice choice);

// The plan of the current request, or the writer's refusal of it.
struct SegmentPlanOutcome {
    std::optional<EDFSegmentPlan> plan;
    std::optional<std::string> error;  // the refusal's sentence
};

// What the summary card shows, first that applies.
enum class SegmentSummaryCard { headerError, readingHeader, runUnavailable, lines, planError };

// One choice of the rate menu.
struct SegmentRateChoice {
    std::string title;
    double rate = 0;  // 0: every channel at its own rate
};

// The status after a successful run: format, the range written, the source, a downsampling
// sentence when a channel was low-pass resampled, and the count of limited samples.
std::string segmentSavedSummary(const EDFSegmentPlan& plan, const PreprocessingRun* run,
                                std::int64_t clippedSamples);
// The exportable test: not an annotation signal, a valid calibration.
bool isExportableChannel(const EDFChannel& channel);

// One channel chip of the channel list.
struct SegmentChannelChip {
    std::int64_t index = 0;
    std::string label;
    std::optional<std::string> facts;
    bool isOn = false;
    bool isBad = false;      // a left-out bad channel: listed, never chosen
    std::string identifier;  // "SegmentExportChannel-" and the index
};

// Everything the layouts show, taken at once from the panel's state: the host takes a new one
// after each change instead of asking the panel for each value while it draws.
struct SegmentExportView {
    bool showsDataSection = false;  // there are saved runs to choose from
    std::string sourceLabel;
    std::vector<std::pair<std::optional<Uuid>, std::string>> sourceChoices;  // Raw first
    bool isSourceRunUnavailable = false;
    std::optional<std::string> runCaution;  // the caution under the source while the run is unavailable
    std::optional<std::string> runTag;      // "Cleaned" or "Processed" for an offered run
    std::optional<std::string> runChangeSummary;
    std::string introductionNote;
    std::string lengthText;
    std::optional<std::string> useViewerWindowTitle;  // only when offered
    std::optional<std::string> wholeRecordingTitle;   // only when offered
    std::string rateValueText;
    std::vector<SegmentRateChoice> rateChoices;
    std::string rateNote;
    std::string channelCountText;
    std::string channelInformationText;
    bool showsViewerRows = false;
    std::vector<SegmentChannelChip> chips;
    bool channelListScrolls = false;  // 25 channels or more
    bool showsNoChannelWarning = false;
    std::optional<std::string> badChannelNote;
    SegmentSummaryCard summaryCard = SegmentSummaryCard::readingHeader;
    std::string summaryCardText;  // the error or the reading text; empty for the lines
    std::vector<std::string> summaryLines;
    std::optional<std::string> refusal;
    bool canExport = false;
    bool eventsTSVEnabled = false;
    std::string exportButtonTitle;
};

class SegmentExportPanel {
public:
    SegmentExportPanel(ExportPanelContext context, Recording recording,
                       const std::vector<std::int64_t>& channels, std::optional<double> viewerStart,
                       std::optional<double> viewerEnd, std::optional<Uuid> sourceRunID, double start,
                       double end);
    SegmentExportPanel(const SegmentExportPanel&) = delete;
    SegmentExportPanel& operator=(const SegmentExportPanel&) = delete;
    // Closing: a running export is cancelled.
    ~SegmentExportPanel();

    // The service the runs go to (the window's); without one the panel keeps its own over the
    // context's executor. Set it before the first export.
    void setExportService(std::shared_ptr<ExportService> service) { service_ = std::move(service); }
    const std::shared_ptr<ExportService>& exportService();
    // The latest run's id; 0 before the first.
    ExportRunID exportRunID() const { return runID_; }

    // ---- inputs ----
    const Recording& recording() const { return recording_; }
    const std::optional<double> viewerStart;
    const std::optional<double> viewerEnd;
    const std::vector<std::int64_t> viewerChannelIndexes;

    // ---- state; the channels and the source change through the operations below ----
    double startSeconds = 0;
    double endSeconds = 0;
    double targetRate = 0;
    bool includeAnnotations = true;
    bool includeEventsTSV = false;
    std::optional<EDFHeader> header;
    std::optional<std::string> headerError;
    bool isChannelListExpanded = false;
    bool isExporting = false;
    std::optional<std::string> status;
    std::vector<LocalExportRecord> savedExports;
    PhoneSegmentChannelChoice phoneChannelChoice = PhoneSegmentChannelChoice::all;
    bool phoneSucceeded = false;

    const std::set<std::int64_t>& channelIndexes() const { return channelIndexes_; }
    const std::optional<Uuid>& sourceRunID() const { return sourceRunID_; }

    // ---- lifecycle and operations ----
    // The panel is shown: the header is read (once it is had) and the channels fitted to the source.
    void appear();
    // Reads the header in the background unless it is had or being read; a later success clears an
    // earlier error.
    void loadHeader();
    // The panel closes: a running export is cancelled.
    void disappear();
    void setSourceRun(std::optional<Uuid> id);
    void toggleChannel(std::int64_t index);
    void selectAllChannels();
    void selectViewerRows();
    void clearChannels();
    void setChannels(std::set<std::int64_t> channels);
    void useViewerWindow();
    void useWholeRecording();
    void validateTargetRate();
    void matchChannelsToSource();
    void startExport();
    void cancelExport();

    // ---- derived values ----
    std::vector<PreprocessingRun> sourceRuns() const;
    std::optional<PreprocessingRun> sourceRun() const;
    // A run was asked for but is not offered.
    bool isSourceRunUnavailable() const;
    std::set<std::int64_t> leftOutBadChannelIndexes() const;
    std::vector<EDFChannel> exportableChannels() const;
    std::optional<std::string> badChannelNote() const;
    std::string sourceLabel() const;
    static std::string sourceLabel(const PreprocessingRun* run);
    EDFSegmentRequest segmentRequest() const;
    std::vector<double> rateOptions() const;
    // Absent while the header is not had.
    std::optional<SegmentPlanOutcome> segmentPlan() const;
    std::string rateNote() const;
    std::vector<std::string> summaryLines() const;
    SegmentSummaryCard summaryCard() const;
    // Why Export is refused now: the unavailable run, else the plan's refusal.
    std::optional<std::string> refusal() const;
    bool canExport() const;
    bool canUseViewerWindow() const;
    bool isWholeRecording() const;
    std::string lengthText() const;
    std::optional<std::string> channelFacts(const EDFChannel& channel) const;
    std::string originalRateTitle() const;
    std::string rateValueText() const;
    std::vector<SegmentRateChoice> rateChoices() const;
    std::optional<std::string> sharedChannelFacts() const;
    std::string channelInformationText() const;
    // "3 of 12".
    std::string channelCountText() const;
    std::string useViewerWindowTitle() const;
    std::string wholeRecordingTitle() const;
    std::string exportButtonTitle() const;
    // "EDF+" or "BDF+": what the copy will be.
    std::string_view outputFormatName() const;
    std::string introductionNote() const;
    SegmentExportView view() const;

    // The compact layout's share step after the records were saved: prepares and offers them, then
    // done(failure, cancelled). Absent: nothing is shared.
    using ShareDone = std::function<void(std::optional<std::string> failure, bool cancelled)>;
    std::function<void(const std::vector<LocalExportRecord>&, const CancellationToken&, ShareDone)>
        prepareShares;

private:
    void channelsChanged(std::set<std::int64_t> channels);
    void saveArtifacts(EDFSegmentExportResult result, std::optional<PreprocessingRun> run, Uuid recordingId,
                       std::size_t next, std::vector<LocalExportRecord> saved);
    void finish(std::optional<std::string> text);
    CancellationToken runToken() const;
    std::vector<ReviewAnnotation> sortedAnnotations() const;

    ExportPanelContext context_;
    Recording recording_;
    std::set<std::int64_t> channelIndexes_;
    std::optional<Uuid> sourceRunID_;
    std::shared_ptr<ExportService> service_;
    ExportRunID runID_ = 0;
    std::shared_ptr<BackgroundTask> headerTask_;
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

}  // namespace nevo::exportpanels
