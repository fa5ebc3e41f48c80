/*
 * Turns the setup state and a finished analysis into the page's ranges, sentences and tables.
 * Before a run, a launch context and a preset become a range, either accepted with a positive
 * duration or refused with duration 0 and a message, and the gap note then reads that range. After
 * a run, the headline, notes, time-column table, parameter rows and run summary are each built
 * from the same analysis record. The functions keep no state between calls; the one static object
 * is a constant table of export texts.
 */
#include "analysispages/RecordingOverviewTexts.h"

#include <algorithm>
#include <cmath>

#include "analysis/overview/RecordingOverviewFigure.h"
#include "analysis/overview/RecordingOverviewPlan.h"
#include "analysis/overview/RecordingOverviewTexts.h"
#include "analysispages/AnalysisSetupControls.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "model/common/ModelTexts.h"
#include "model/edf/RecordingTimeline.h"

namespace nevo::analysispages::overview {

namespace {

// Adds a plain "s" for any count but 1, 0 included, so the noun must form its plural at its end:
// "summary row" becomes "summary rows".
std::string counted(std::size_t count, std::string_view noun) {
    return numbers::integer(static_cast<std::int64_t>(count)) + " " + std::string(noun) +
           (count == 1 ? "" : "s");
}

// Calling an empty std::function throws, so a formatter that was not given is replaced here by
// plain digits.
std::string wholeText(const WholeNumberText& whole, std::int64_t value) {
    return whole ? whole(value) : plainWholeNumber(value);
}

// A refused range has duration 0 and carries the message. Its start is still made usable:
// negative, infinite and NaN starts all become 0.
AnalysisWindowRange refused(double start, std::string_view message) {
    return {std::isfinite(start) ? std::max(start, 0.0) : 0.0, 0, std::string(message)};
}

}  // namespace

std::string plainWholeNumber(std::int64_t value) {
    return numbers::integer(value);
}

// Picks a start and duration for the preset, then checks them in order: finite and positive first,
// inside the recording second. A range that runs over the end is refused rather than shortened:
// ten minutes from a viewer at 3500 s in a 3600 s recording would end at 4100 s and is refused.
AnalysisWindowRange resolveOverviewRange(const AnalysisLaunchContext& context, AnalysisWindowPreset preset,
                                         double customStart, double customDuration) {
    // The comparison is false for NaN as well, so an unknown or negative length becomes 0. With D
    // at 0 no preset can pass the checks below.
    const double D = context.recording.durationSeconds > 0 ? context.recording.durationSeconds : 0;
    const bool fromViewer = context.origin == AnalysisLaunchOrigin::viewer;
    // The fixed lengths start where the viewer stands, or at 0 without a viewer; only the custom
    // and full-recording cases replace this start.
    double start = fromViewer ? context.visibleStart : 0;
    double duration = 0;
    switch (preset) {
        case AnalysisWindowPreset::currentVisible:
            // Without a viewer this is the first five minutes, cut to the recording: 120 s of data
            // gives 120 s here, while the five-minute preset would be refused.
            duration = fromViewer ? context.visibleDuration : std::min(D, 300.0);
            break;
        case AnalysisWindowPreset::fiveMinutes:
            duration = 300;
            break;
        case AnalysisWindowPreset::tenMinutes:
            duration = 600;
            break;
        case AnalysisWindowPreset::twentyMinutes:
            duration = 1200;
            break;
        case AnalysisWindowPreset::custom:
            start = customStart;
            duration = customDuration;
            // Written as a negation so that NaN is caught too. An infinite duration passes here
            // and is refused by the general check below. Testing it here gives the custom field
            // its own message.
            if (!(duration > 0)) return refused(start, texts::customDurationNotPositive);
            break;
        case AnalysisWindowPreset::fullRecording:
            start = 0;
            duration = D;
            break;
    }
    // The finite tests must come before the end test: a comparison with NaN is false, so a NaN
    // start or duration would otherwise pass as a valid range.
    if (!std::isfinite(start) || !std::isfinite(duration) || start < 0 || duration <= 0)
        return refused(start, texts::startOrDurationInvalid);
    // The microsecond of slack keeps a range that ends exactly at the recording's end from being
    // refused for a rounding error in the sum. The start is already known to be finite and not
    // negative, so it is returned as it is.
    if (start + duration > D + 0.000001) return {start, 0, std::string(texts::rangeOutsideRecording)};
    return {start, duration, std::nullopt};
}

AnalysisWindowPreset initialOverviewPreset(const AnalysisLaunchContext& context) {
    if (context.scopeKind && (*context.scopeKind == ResearchScopeKind::customSegment ||
                              *context.scopeKind == ResearchScopeKind::savedWindow))
        return AnalysisWindowPreset::custom;
    return AnalysisWindowPreset::fullRecording;
}

// A total below 1 is handled first to avoid dividing by zero, and the fraction is capped at 1 when
// more windows are reported than planned. 30 of 120 gives 0.25; 130 of 120 gives 1, while the text
// still shows both counts.
OverviewProgress overviewProgress(std::int64_t completed, std::int64_t total, const WholeNumberText& whole) {
    OverviewProgress p;
    p.fraction = total < 1 ? 0.0 : std::min(static_cast<double>(completed) / static_cast<double>(total), 1.0);
    p.detail = wholeText(whole, completed) + " of " + wholeText(whole, total) + " windows";
    return p;
}

std::string overviewProgressText(const OverviewProgress& progress) {
    // An empty detail means that no counts have been set yet, as in a default OverviewProgress.
    if (progress.detail.empty())
        return "Reading the recording in chunks, computing window spectra and averaging them into time "
               "columns";
    return "Reading in chunks: " + progress.detail;
}

double overviewViewerTime(double seconds) {
    if (!std::isfinite(seconds)) return 0;
    // 83.27 becomes 832.7, then 832, then 83.2. Flooring instead of rounding keeps the viewer from
    // opening after the requested time.
    return std::max(std::floor(seconds * 10) / 10, 0.0);
}

std::optional<std::string> overviewSourceFootnote(std::string_view selectedDataSourceID) {
    if (selectedDataSourceID == "raw") return std::nullopt;
    return "A Saved Preprocessing Run is read in one piece: its range must lie inside one continuous segment "
           "and "
           "fit the 192 MiB analysis budget. Original Raw Data is read in chunks and can cover hours.";
}

std::optional<std::string> overviewGapSummary(const Recording& recording, const AnalysisWindowRange& range) {
    // A refused range has duration 0 and so gets no gap note beside its refusal message.
    if (!(range.duration > 0)) return std::nullopt;
    std::vector<RecordedSegment> segments;
    // A recording without a segment list is treated as one segment of its full length, so the gap
    // search below has something to work on.
    if (recording.recordedSegments && !recording.recordedSegments->empty())
        segments = *recording.recordedSegments;
    else
        segments = {{0, 0, 0, recording.durationSeconds}};
    // The search takes a start and an end, not a start and a duration.
    const auto met = gaps(recordingGaps(segments), range.start, range.start + range.duration);
    if (met.empty()) return std::nullopt;
    return "This range has " + (met.size() == 1 ? std::string("1 gap") : counted(met.size(), "gap")) +
           "; the overview leaves them blank and marks them No data.";
}

std::optional<std::string> overviewLeftOutNote(const Recording& recording) {
    const auto groups = recordingOverviewLeftOutChannels(recording);
    if (groups.empty()) return std::nullopt;
    return "Never analyzed: " + text::joined(groups, "; ") + ".";
}

std::string overviewAnalyzedChannelsText(const Recording& recording,
                                         const std::set<std::int64_t>& selection) {
    std::vector<std::string> labels;
    // The set iterates in ascending order, so the labels follow the channel index and not the
    // order of selection.
    for (const auto index : selection) {
        const auto found = std::find_if(recording.channels.begin(), recording.channels.end(),
                                        [&](const EDFChannel& c) { return c.index == index; });
        // Channels are matched by their own index field, not by their place in the list. An index
        // with no channel is skipped, so the counts below cover only the labels found.
        if (found != recording.channels.end()) labels.push_back(found->label);
    }
    if (labels.empty()) return "None";
    if (labels.size() <= 12) return text::joined(labels, ", ");
    const std::vector<std::string> first(labels.begin(), labels.begin() + 12);
    return numbers::integer(static_cast<std::int64_t>(labels.size())) +
           " channels: " + text::joined(first, ", ") + ", and " +
           numbers::integer(static_cast<std::int64_t>(labels.size() - 12)) + " more";
}

std::string overviewHeadline(const RecordingOverviewAnalysis& analysis, double recordingDuration) {
    const auto& p = analysis.parameters;
    // Small differences still count as the full recording: the start may be up to 0.05 s and the
    // end up to half a second short. In a 3600 s recording, 0 to 3599.6 s qualifies and 0 to 3599
    // s is written as clock times.
    const std::string range = p.startTime <= 0.05 && p.startTime + p.duration >= recordingDuration - 0.5
                                  ? std::string("Full recording")
                                  : clockText(p.startTime) + " to " + clockText(p.startTime + p.duration);
    const auto summaries = analysis.summaryRows();
    std::string rows;
    if (p.grouping == "hemisphere") {
        const bool midline = std::any_of(summaries.begin(), summaries.end(),
                                         [](const RecordingOverviewRow& r) { return r.id == "midline"; });
        rows = midline ? "left, right and midline" : "left and right hemisphere";
    } else if (p.grouping == "shaft") {
        rows = summaries.size() == 1
                   ? std::string("1 electrode shaft")
                   : numbers::integer(static_cast<std::int64_t>(summaries.size())) + " electrode shafts";
    } else {
        // Without hemisphere or shaft grouping the text counts channel rows, not summary rows, and
        // a single channel is not called an average.
        const auto channels = analysis.channelRows().size();
        rows = channels == 1
                   ? std::string("1 channel")
                   : "average of " + numbers::integer(static_cast<std::int64_t>(channels)) + " channels";
    }
    return range + ", " + clockText(p.duration) + ", " + rows;
}

std::string overviewHint(bool hasSummaryRows) {
    return hasSummaryRows ? "Click a time: the cursor crosses every row. Click a name to show its channels."
                          : "Click a time: the cursor crosses every row.";
}

std::string overviewSummaryText(const RecordingOverviewAnalysis& analysis) {
    auto lines = figures::recordingOverviewMethodDescription(analysis);
    // The size test matters: resize alone would lengthen a shorter description with empty lines.
    if (lines.size() > 3) lines.resize(3);
    return text::joined(lines, "\n");
}

std::vector<OverviewNoteLine> overviewNotes(const RecordingOverviewAnalysis& analysis) {
    std::vector<OverviewNoteLine> notes;
    for (const auto& gap : analysis.gaps)
        notes.push_back({clockText(gap.startSeconds) + " to " +
                             clockText(gap.startSeconds + gap.durationSeconds) + ": No data, " +
                             formatGapDuration(gap.durationSeconds),
                         false});
    for (const auto& left : analysis.parameters.leftOutChannels) notes.push_back({"Left out. " + left, true});
    return notes;
}

OverviewTimeColumns overviewTimeColumns(const RecordingOverviewAnalysis& analysis) {
    OverviewTimeColumns out;
    const auto count = analysis.columns.size();
    out.caption = count == 1 ? std::string("1 column") : counted(count, "column");
    out.table.rowTitle = "Time column";
    out.table.columns = {{"Data", std::nullopt, false}};
    out.table.cautionValues = {"No data"};
    // Lists at most the first 12 columns, numbered from 1; with 20 columns the note below reports
    // the other 8.
    for (std::size_t i = 0; i < std::min<std::size_t>(count, 12); ++i) {
        const auto& c = analysis.columns[i];
        AnalysisTableRow row;
        row.name = numbers::integer(static_cast<std::int64_t>(i + 1)) + ". " + clockText(c.startSeconds) +
                   " to " + clockText(c.endSeconds);
        // The text for a column without windows must stay equal to the entry in cautionValues
        // above, or the two no longer match.
        row.values = {c.windowCount >= 1 ? numbers::integer(c.windowCount) + " windows"
                                         : std::string("No data")};
        out.table.rows.push_back(std::move(row));
    }
    if (count >= 13)
        out.note = numbers::integer(static_cast<std::int64_t>(count - 12)) + " more columns are in the CSV.";
    if (!analysis.gaps.empty()) out.footnotes.emplace_back(kHandoffFootnote);
    out.footnotes.emplace_back(kCSVFootnote);
    return out;
}

std::vector<ParameterRow> overviewParameterRows(const RecordingOverviewAnalysis& a,
                                                const WholeNumberText& whole) {
    const auto& p = a.parameters;
    auto cdt = [](double x) { return compactDecimalText(x); };
    // Converts samples to seconds, 512 samples at 256 Hz being 2 s; a rate that is not positive
    // gives 0 instead of a division by zero.
    auto perRate = [&](std::int64_t samples) {
        return cdt(p.sampleRate > 0 ? static_cast<double>(samples) / p.sampleRate : 0.0);
    };
    std::string detrend = p.detrend;
    // Lowers only the ASCII letters A to Z, independent of the locale; all other bytes stay as
    // they are.
    std::transform(detrend.begin(), detrend.end(), detrend.begin(), [](unsigned char ch) {
        return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    });
    const double end = p.startTime + p.duration;
    std::vector<ParameterRow> rows{
        {"Analyzed channels",
         p.analyzedChannelLabels.empty() ? "None" : text::joined(p.analyzedChannelLabels, ", ")},
        {"Left out", p.leftOutChannels.empty() ? "None" : text::joined(p.leftOutChannels, "; ")},
        {"Range", clockText(p.startTime) + " to " + clockText(end) + " (" + numbers::fixed(p.startTime, 2) +
                      " to " + numbers::fixed(end, 2) + " s)"},
        {"Recorded data",
         formatGapDuration(p.recordedSeconds) + "; no data " + formatGapDuration(p.noDataSeconds)},
        {"Sample rate", cdt(p.sampleRate) + " Hz"},
        {"Data source", dataSourceTitle(p.dataSource)},
        {"Montage / reference", p.montageReferenceState},
        {"Filter / downsample", p.filterDownsampleState},
        {"Power unit",
         p.psdUnitMetadata ? p.psdUnitMetadata->normalizedUnitLabel : std::string("Unavailable")},
        {"Window", p.windowTaper + ", " + numbers::integer(p.windowSamples) + " samples (" +
                       perRate(p.windowSamples) + " s); " + detrend},
        {"Overlap",
         "50%, hop " + numbers::integer(p.hopSamples) + " samples (" + perRate(p.hopSamples) + " s)"},
        {"Frequencies", cdt(a.frequencies.empty() ? 0.0 : a.frequencies.front()) + " to " +
                            cdt(a.frequencies.empty() ? 0.0 : a.frequencies.back()) + " Hz, step " +
                            cdt(p.frequencyResolution) + " Hz (requested " + cdt(p.requestedLowFrequencyHz) +
                            " to " + cdt(p.requestedHighFrequencyHz) + " Hz)"},
        {"Time columns", numbers::integer(static_cast<std::int64_t>(a.columns.size())) + " of " +
                             cdt(p.columnSeconds) + " s, " + numbers::integer(a.filledColumnCount()) +
                             " with data; up to " + numbers::integer(p.windowsPerFullColumn) +
                             " windows each"},
        {"Windows", wholeText(whole, p.windowCount)},
        {"Rows", p.summaryRowsDefinition},
    };
    // One row per summary row is inserted here, so the position of the rows after it depends on
    // the result. Look those up by name, not by number.
    for (const auto& row : a.summaryRows())
        rows.emplace_back(row.label,
                          row.memberLabels ? text::joined(*row.memberLabels, ", ") : std::string());
    rows.emplace_back("Colour scale", p.colourScaleDefinition);
    // A missing limit is written as 0.
    rows.emplace_back("Shared colour limits",
                      cdt(a.sharedLowerDB.value_or(0)) + " to " + cdt(a.sharedUpperDB.value_or(0)) + " dB");
    rows.emplace_back("Reads", numbers::integer(p.chunkCount) + " chunk" + (p.chunkCount == 1 ? "" : "s"));
    rows.emplace_back("Algorithm", p.algorithmVersion);
    return rows;
}

std::string overviewRunSummary(const RecordingOverviewAnalysis& a) {
    const auto& p = a.parameters;
    return counted(a.channelRows().size(), "channel") + ", " +
           counted(a.summaryRows().size(), "summary row") + " | " + clockText(p.startTime) + " to " +
           clockText(p.startTime + p.duration) + " | " +
           numbers::integer(static_cast<std::int64_t>(a.columns.size())) + " columns of " +
           compactDecimalText(p.columnSeconds) + " s";
}

// The raw kind is decided first, whatever run id is present; any other kind uses its run id when
// there is one.
std::string overviewResultSourceID(const RecordingOverviewAnalysis& analysis) {
    const auto& source = analysis.parameters.dataSource;
    if (source.kind == AnalysisDataSourceKind::raw) return "raw";
    return source.preprocessingRunId ? source.preprocessingRunId->text() : std::string("processed");
}

// One group row is enough to hide the channel rows at first. Without groups the limit decides: 16
// channel rows are shown, 17 are not.
bool overviewShowsEachChannelByDefault(const RecordingOverviewAnalysis& analysis) {
    for (const auto& row : analysis.rows)
        if (row.kind == RecordingOverviewRowKind::group) return false;
    return analysis.channelRows().size() < 17;
}

// Recognises the notice by its opening words, which are also those of kNoChannel. Rewording that
// text without changing this prefix would give it the general identifier.
std::string_view overviewNoticeIdentifier(std::string_view notice) {
    return notice.starts_with("Select at least one channel") ? kNoChannelsWarning : kSafetyNotice;
}

// The entries must stay in the order of OverviewExportKind, since the enumerator's value is the
// index. The table is static, so the returned reference stays valid after the call.
const OverviewExportTexts& exportTexts(OverviewExportKind kind) {
    static const OverviewExportTexts texts[] = {
        {"csv", "Export CSV", "tablecells", "RecordingOverviewExportCSVButton", "Recording Overview CSV"},
        {"png", "Export Figure PNG", "photo", "RecordingOverviewExportPNGButton", "Recording Overview PNG"},
        {"pdf", "Export Figure PDF", "doc.richtext", "RecordingOverviewExportPDFButton",
         "Recording Overview PDF"},
        {"allResults", "Export All Results", "shippingbox", "RecordingOverviewExportBundleButton",
         "Recording Overview All Results"},
    };
    return texts[static_cast<int>(kind)];
}

}  // namespace nevo::analysispages::overview
