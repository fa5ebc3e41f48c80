/*
 * Turns a launch context and a chosen preset into a checked time range, and derives from the
 * recording the title, channel lists and scope line a module page shows. A page takes its opening
 * preset from the context and resolves the current preset whenever it needs the window; a duration
 * of 0 marks a refusal, and the scope line then leaves the time out. The handoff link hands on the
 * recording and run stored in the completed recipe, so later changes on the page do not alter the
 * source. The free functions keep no state and work from their arguments alone.
 */
#include "analysispages/AnalysisLaunch.h"

#include <algorithm>
#include <cmath>

#include "analysis/AnalysisDataSources.h"
#include "base/Text.h"
#include "model/common/ModelTexts.h"
#include "model/edf/RecordingTimeline.h"
#include "model/trace/VoltageUnits.h"

namespace nevo::analysispages {

namespace {

// Zero, negative and NaN durations all become 0, since a comparison with NaN is false, so callers
// can test for 0 and compare against the length directly.
double recordingLength(const Recording& recording) {
    return recording.durationSeconds > 0 ? recording.durationSeconds : 0;
}

// Duration 0 is what makes usable() false. The start stays a finite number of at least 0: 12 stays
// 12, while -5, NaN and infinity become 0.
AnalysisWindowRange refused(double start, std::string_view message) {
    return {std::isfinite(start) ? std::max(start, 0.0) : 0.0, 0, std::string(message)};
}

}  // namespace

AnalysisWindowRange resolveAnalysisRange(const AnalysisLaunchContext& context, AnalysisWindowPreset preset,
                                         double customStart, double customDuration) {
    const double D = recordingLength(context.recording);
    const bool fromViewer = context.origin == AnalysisLaunchOrigin::viewer;
    const double anchor = fromViewer ? context.visibleStart : 0;
    double start = anchor;
    double duration = 0;
    switch (preset) {
        case AnalysisWindowPreset::currentVisible:
            // Outside the viewer the start of the recording stands in for the visible window: a
            // length of 120 gives 120, one of 7200 gives 300. The viewer's duration is taken as it
            // is and must pass the checks below.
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
            // A NaN duration passes the next test, since NaN <= 0 is false, and is refused by the
            // finite check after the switch.
            duration = customDuration;
            // The custom sentence first: a custom window of no length says so, whatever its start.
            if (duration <= 0) return refused(start, texts::customDurationNotPositive);
            break;
        case AnalysisWindowPreset::fullRecording:
            start = 0;
            duration = D;
            break;
    }
    // The finite tests are needed because NaN would slip through both comparisons. A
    // full-recording window of a recording without length is refused here as well.
    if (!std::isfinite(start) || !std::isfinite(duration) || start < 0 || duration <= 0)
        return refused(start, texts::startOrDurationInvalid);
    const double end = start + duration;
    // The tolerance absorbs rounding in the sum: with a length of 600, start 300 and duration
    // 300.0000005 pass, and the duration is returned uncut.
    if (end > D + 0.000001) return {start, 0, std::string(texts::rangeOutsideRecording)};
    if (const auto& segments = context.recording.recordedSegments; segments && segments->size() > 1) {
        if (!containingSegment(*segments, start, end))
            return {start, 0, describeGapCrossing(*segments, start, end)};
    }
    return {start, duration, std::nullopt};
}

AnalysisWindowPreset initialWindowPreset(const AnalysisLaunchContext& context) {
    if (context.scopeKind) {
        switch (*context.scopeKind) {
            case ResearchScopeKind::currentViewerWindow:
                return AnalysisWindowPreset::currentVisible;
            // Both kinds use the custom preset because the page seeds its custom start and
            // duration from the context's visible range.
            case ResearchScopeKind::customSegment:
            case ResearchScopeKind::savedWindow:
                return AnalysisWindowPreset::custom;
            case ResearchScopeKind::fullRecording:
                return AnalysisWindowPreset::fullRecording;
        }
    }
    if (context.origin == AnalysisLaunchOrigin::viewer) return AnalysisWindowPreset::currentVisible;
    // A length of 300 opens on the whole recording, 301 on five minutes. A length of 0 takes the
    // first branch too, and resolveAnalysisRange then refuses it.
    return context.recording.durationSeconds <= 300 ? AnalysisWindowPreset::fullRecording
                                                    : AnalysisWindowPreset::fiveMinutes;
}

AnalysisLaunchContext analysisTabDefault(const Recording& recording) {
    AnalysisLaunchContext context;
    context.recording = recording;
    context.origin = AnalysisLaunchOrigin::analysisTab;
    context.visibleStart = 0;
    const double D = recordingLength(recording);
    // The 10 keeps the visible duration, which also seeds the page's custom duration, above 0.
    context.visibleDuration = D == 0 ? 10 : std::min(D, 300.0);
    context.filterSettings = FilterSettings::defaults;
    context.initialChannelIndexes = selectedAnalyzableChannelIndexes(recording);
    context.initialDataSourceID = "raw";
    return context;
}

std::string analysisTitle(const Recording& recording) {
    // The trimmed text is a view, so the return copies it into a string of its own.
    const std::string_view trimmed = text::trimmedWhitespace(recording.displayName);
    return trimmed.empty() ? recording.anonymizedRecordingId : std::string(trimmed);
}

// A channel whose trigger flag is absent counts as an ordinary signal channel.
bool isCalibratedSignalChannel(const EDFChannel& channel) {
    return !channel.isAnnotationChannel && !channel.isTriggerStatusChannel.value_or(false) &&
           channel.hasValidCalibration() && microvoltScale(channel.physicalDimension).has_value();
}

std::vector<EDFChannel> calibratedSignalChannels(const Recording& recording) {
    std::vector<EDFChannel> kept;
    for (const auto& channel : recording.channels)
        if (isCalibratedSignalChannel(channel)) kept.push_back(channel);
    return kept;
}

std::set<std::int64_t> calibratedChannelIndexSet(const Recording& recording) {
    std::set<std::int64_t> indexes;
    for (const auto& channel : recording.channels)
        if (isCalibratedSignalChannel(channel)) indexes.insert(channel.index);
    return indexes;
}

std::vector<EDFChannel> notAnalyzedSignalChannels(const Recording& recording) {
    std::vector<EDFChannel> listed;
    for (const auto& channel : recording.channels)
        if (isUnitExcludedChannel(channel)) listed.push_back(channel);
    return listed;
}

std::string analysisScopeSummary(const Recording& recording, const std::optional<AnalysisWindowRange>& range,
                                 std::optional<std::int64_t> channelCount) {
    std::string out = analysisTitle(recording);
    if (range && range->duration > 0)
        out += " | " + clockText(range->start) + " to " + clockText(range->start + range->duration);
    if (channelCount)
        out += *channelCount == 1 ? std::string(" | 1 channel")
                                  : " | " + std::to_string(*channelCount) + " channels";
    return out;
}

bool ResultHandoffLink::isEnabled() const {
    // A NaN bound also turns the link off, because the comparison is then false.
    return !isDisabled && completedRecipe && !channelIndexes.empty() && endSeconds > startSeconds;
}

workspace::ResearchHandoffPageInputs ResultHandoffLink::pageInputs() const {
    workspace::ResearchHandoffPageInputs inputs;
    // Set before the channels, which are filtered against this recording and not the page's.
    inputs.recording = completedRecipe ? completedRecipe->recordingSnapshot : recording;
    if (completedRecipe && completedRecipe->preprocessingRunSnapshot) {
        inputs.frozenPreprocessingRun = completedRecipe->preprocessingRunSnapshot;
        inputs.preferredPreprocessingRunID = completedRecipe->preprocessingRunSnapshot->id;
    }
    inputs.sourceIsFrozen = true;
    inputs.start = startSeconds;
    // A reversed range collapses to no length: start 30 and end 10 give 30 to 30.
    inputs.end = startSeconds + std::max(endSeconds - startSeconds, 0.0);
    inputs.channelIndexes = analyzableChannelIndexes(channelIndexes, inputs.recording);
    return inputs;
}

std::string ResultHandoffLink::dataSourceID() const {
    // The same condition as in pageInputs, so this id names the run frozen there.
    if (completedRecipe && completedRecipe->preprocessingRunSnapshot)
        return completedRecipe->preprocessingRunSnapshot->id.text();
    return "raw";
}

}  // namespace nevo::analysispages
