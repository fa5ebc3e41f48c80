#include "model/research/BatchHandoffRecords.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nevo {

namespace {

template <class E, std::size_t N>
std::string_view textOf(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
    for (const auto& [e, text] : table)
        if (e == value) return text;
    return table.front().second;
}

template <class E, std::size_t N>
bool valueOf(const std::array<std::pair<E, std::string_view>, N>& table, std::string_view raw, E& out) {
    for (const auto& [e, text] : table)
        if (text == raw) {
            out = e;
            return true;
        }
    return false;
}

constexpr std::array<std::pair<BatchHandoffSourceMode, std::string_view>, 3> kSourceModes{{
    {BatchHandoffSourceMode::raw, "Raw"},
    {BatchHandoffSourceMode::latestPreparedRun, "Latest preprocessing run"},
    {BatchHandoffSourceMode::specificPreparedRun, "Specific preprocessing run"},
}};

constexpr std::array<std::pair<BatchHandoffChannelMode, std::string_view>, 3> kChannelModes{{
    {BatchHandoffChannelMode::commonChannels, "Common channels"},
    {BatchHandoffChannelMode::perRecordingSelection, "Per-recording selection"},
    {BatchHandoffChannelMode::visibleSelectedChannels, "Visible / selected channels"},
}};

constexpr std::array<std::pair<BatchHandoffItemStatus, std::string_view>, 7> kItemStatuses{{
    {BatchHandoffItemStatus::ready, "ready"},
    {BatchHandoffItemStatus::warning, "warning"},
    {BatchHandoffItemStatus::blocked, "blocked"},
    {BatchHandoffItemStatus::generated, "generated"},
    {BatchHandoffItemStatus::skipped, "skipped"},
    {BatchHandoffItemStatus::failed, "failed"},
    {BatchHandoffItemStatus::cancelled, "cancelled"},
}};

constexpr std::array<std::pair<BatchHandoffIssueSeverity, std::string_view>, 2> kSeverities{{
    {BatchHandoffIssueSeverity::warning, "warning"},
    {BatchHandoffIssueSeverity::blocked, "blocked"},
}};

// Tolerance of the segment planner's end tests, for rounding of the running start time.
constexpr double kSegmentTolerance = 0.000001;

}  // namespace

std::string_view toRaw(BatchHandoffSourceMode value) {
    return textOf(kSourceModes, value);
}
bool fromRaw(std::string_view raw, BatchHandoffSourceMode& value) {
    return valueOf(kSourceModes, raw, value);
}
std::string_view toRaw(BatchHandoffChannelMode value) {
    return textOf(kChannelModes, value);
}
bool fromRaw(std::string_view raw, BatchHandoffChannelMode& value) {
    return valueOf(kChannelModes, raw, value);
}
std::string_view toRaw(BatchHandoffItemStatus value) {
    return textOf(kItemStatuses, value);
}
bool fromRaw(std::string_view raw, BatchHandoffItemStatus& value) {
    return valueOf(kItemStatuses, raw, value);
}
std::string_view toRaw(BatchHandoffIssueSeverity value) {
    return textOf(kSeverities, value);
}
bool fromRaw(std::string_view raw, BatchHandoffIssueSeverity& value) {
    return valueOf(kSeverities, raw, value);
}

Timestamp batchDistantPast() {
    static const Timestamp past = *Timestamp::fromCivil(1, 1, 1, 0, 0, 0);
    return past;
}

std::vector<PlannedBatchSegment> PlannedBatchSegment::plan(double durationSeconds,
                                                           double segmentLengthSeconds,
                                                           double overlapPercent) {
    const double d = durationSeconds;
    const double l = segmentLengthSeconds;
    const double p = overlapPercent;
    std::vector<PlannedBatchSegment> out;
    // Written so that a NaN fails every test.
    if (!(d > 0) || !(l > 0) || !(p >= 0) || !(p < 100)) return out;
    const double step = l * (1 - p / 100);
    if (!(step > 0)) return out;
    const double limit = d - kSegmentTolerance;
    if (!(limit > 0)) return out;
    // An infinite length would never end; it is no usable argument either.
    if (!std::isfinite(d) || !std::isfinite(l)) return out;
    double t = 0;
    std::int64_t index = 1;
    while (true) {
        const double length = std::min(d - t, l);
        out.push_back({index, t, length, length + kSegmentTolerance < l});
        if (t + length >= d) break;
        ++index;
        const double next = t + step;
        // A step lost to rounding against a huge start would never reach the end.
        if (!(next > t) || !(next < limit)) break;
        t = next;
    }
    return out;
}

BatchHandoffDraft BatchHandoffDraft::removingRecording(const Uuid& recordingId, Timestamp now) const {
    BatchHandoffDraft draft = *this;
    std::erase(draft.selectedRecordingIds, recordingId);
    std::erase_if(draft.windowDefinitions,
                  [&](const BatchHandoffWindowDefinition& w) { return w.recordingId == recordingId; });
    draft.specificPreprocessingRunIds.erase(recordingId);
    draft.perRecordingChannelLabels.erase(recordingId);
    if (draft.perRecordingChannelIndexes) draft.perRecordingChannelIndexes->erase(recordingId);
    draft.updatedAt = now;
    return draft;
}

}  // namespace nevo
