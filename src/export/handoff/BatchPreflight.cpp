#include "export/handoff/BatchPreflight.h"

#include <map>
#include <set>
#include <string>

#include "base/Errors.h"
#include "export/engine/ExportTextTables.h"
#include "model/trace/VoltageUnits.h"
#include "store/BatchJobRecords.h"

namespace nevo::ResearchExportEngine {

namespace {

constexpr std::string_view kSkippedMarker = "skipped because";

// Containment ignoring letter case; the marker is ASCII, so folding ASCII letters suffices.
bool containsIgnoringCase(std::string_view text, std::string_view marker) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (marker.size() > text.size()) return false;
    for (std::size_t i = 0; i + marker.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < marker.size() && lower(text[i + k]) == marker[k]) ++k;
        if (k == marker.size()) return true;
    }
    return false;
}

BatchHandoffPreflightIssue finding(BatchHandoffIssueSeverity severity, std::optional<Uuid> recordingId,
                                   std::optional<std::string> windowId, std::string message) {
    return {Uuid::random(), severity, std::move(recordingId), std::move(windowId), std::move(message)};
}

}  // namespace

bool isEligibleSignalChannel(const EDFChannel& channel) {
    return !channel.isAnnotationChannel && channel.hasValidCalibration() &&
           !channel.isTriggerStatusChannel.value_or(false) &&
           microvoltScale(channel.physicalDimension).has_value();
}

BatchHandoffPreflightResult batchHandoffPreflight(const std::vector<Recording>& recordings,
                                                  const std::vector<BatchHandoffWindowDefinition>& windows,
                                                  Timestamp now) {
    std::map<Uuid, const Recording*> byId;
    for (const auto& r : recordings) byId.emplace(r.id, &r);
    BatchHandoffPreflightResult result{now, 0, 0, 0, {}};
    const auto blocked = BatchHandoffIssueSeverity::blocked;
    for (const auto& window : windows) {
        if (window.status == BatchHandoffItemStatus::skipped) continue;
        const auto found = byId.find(window.recordingId);
        if (found == byId.end()) {
            result.issues.push_back(
                finding(blocked, window.recordingId, window.windowId, "Recording is not available."));
            ++result.blockedCount;
            continue;
        }
        const Recording& recording = *found->second;
        bool isBlocked = false;
        const auto block = [&](std::string message) {
            result.issues.push_back(finding(blocked, recording.id, window.windowId, std::move(message)));
            isBlocked = true;
        };
        std::vector<const EDFChannel*> eligible;
        for (const auto& channel : recording.channels)
            if (isEligibleSignalChannel(channel)) eligible.push_back(&channel);
        if (eligible.empty()) block("Recording has no eligible signal channels.");
        if (window.startSeconds < 0) block("Window start must be greater than or equal to 0 seconds.");
        if (window.durationSeconds <= 0) block("Window duration must be greater than 0 seconds.");
        if (recording.durationSeconds < window.startSeconds + window.durationSeconds)
            block("Window exceeds recording duration. Research windows are not silently clamped.");
        std::vector<const EDFChannel*> selected;
        try {
            for (const std::int64_t index : store::resolveBatchWindowChannelIndexes(window, recording))
                for (const EDFChannel* channel : eligible)
                    if (channel->index == index) {
                        selected.push_back(channel);
                        break;
                    }
        } catch (const UserFacingError& error) {
            block(error.sentence());
            selected.clear();
        }
        if (window.sourceMode != BatchHandoffSourceMode::raw && !window.preprocessingRunId)
            block(
                "This window requires an exact Saved Preprocessing Run, but none is available. Raw data will "
                "not "
                "be substituted.");
        std::set<std::string> rates;
        for (const EDFChannel* channel : selected) rates.insert(g9(channel->sampleRate));
        if (rates.size() > 1)
            block(
                "Selected channels do not share one sample rate. Standard loader scripts require common "
                "sample "
                "geometry.");
        bool warned = false;
        for (const auto& text : window.warnings) {
            if (containsIgnoringCase(text, kSkippedMarker)) continue;
            result.issues.push_back(
                finding(BatchHandoffIssueSeverity::warning, recording.id, window.windowId, text));
            warned = true;
        }
        if (isBlocked)
            ++result.blockedCount;
        else if (warned)
            ++result.warningCount;
        else
            ++result.readyCount;
    }
    std::set<std::string> firstRates;
    for (const auto& recording : recordings)
        for (const auto& channel : recording.channels)
            if (isEligibleSignalChannel(channel)) {
                firstRates.insert(g9(channel.sampleRate));
                break;
            }
    if (firstRates.size() > 1)
        result.issues.push_back(
            finding(BatchHandoffIssueSeverity::warning, std::nullopt, std::nullopt,
                    "Recordings use different sample rates. Each generated Research Handoff "
                    "remains valid on its own, but comparing recordings directly requires "
                    "downstream review."));
    return result;
}

}  // namespace nevo::ResearchExportEngine
