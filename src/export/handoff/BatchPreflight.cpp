/*
 * Checks planned windows against their recordings and collects findings and counts. A first pass
 * gathers per recording the eligible channels and their rates; the second walks the windows, looks
 * up those facts, adds a finding for each problem and counts the window once by its worst result.
 * The facts also remember the last channel selection that resolved, so runs of windows with the
 * same selection skip the resolving. A last pass compares the recordings with each other. The
 * facts point into the caller's recordings, which must outlive the call.
 */
#include "export/handoff/BatchPreflight.h"

#include <map>
#include <optional>
#include <set>
#include <string>

#include "base/Errors.h"
#include "export/engine/ExportTextTables.h"
#include "model/trace/VoltageUnits.h"
#include "store/BatchJobRecords.h"

namespace nevo::ResearchExportEngine {

namespace {

// This must be written in lower case, because containsIgnoringCase folds the text but not the
// marker.
constexpr std::string_view kSkippedMarker = "skipped because";

// Containment ignoring letter case; the marker is ASCII, so folding ASCII letters suffices.
bool containsIgnoringCase(std::string_view text, std::string_view marker) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (marker.size() > text.size()) return false;
    // Adding on the left avoids an unsigned subtraction. With the 15-character marker and a text
    // of 20, the starts 0 to 5 are tried.
    for (std::size_t i = 0; i + marker.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < marker.size() && lower(text[i + k]) == marker[k]) ++k;
        if (k == marker.size()) return true;
    }
    return false;
}

BatchHandoffPreflightIssue finding(BatchHandoffIssueSeverity severity, std::optional<Uuid> recordingId,
                                   std::optional<std::string> windowId, std::string message) {
    // Each finding gets its own random id, so two runs over the same windows give equal messages
    // under different ids.
    return {Uuid::random(), severity, std::move(recordingId), std::move(windowId), std::move(message)};
}

}  // namespace

bool isEligibleSignalChannel(const EDFChannel& channel) {
    // A channel whose trigger flag is absent counts as an ordinary one, while a unit without a
    // microvolt scale rules the channel out.
    return !channel.isAnnotationChannel && channel.hasValidCalibration() &&
           !channel.isTriggerStatusChannel.value_or(false) &&
           microvoltScale(channel.physicalDimension).has_value();
}

BatchHandoffPreflightResult batchHandoffPreflight(const std::vector<Recording>& recordings,
                                                  const std::vector<BatchHandoffWindowDefinition>& windows,
                                                  Timestamp now) {
    // What every window of a recording shares is worked out once per recording: its eligible
    // channels with their rate texts, and the channels of the last resolved selection. A selection
    // with channel indexes resolves by them alone, so its labels are neither kept nor compared.
    struct RecordingFacts {
        const Recording* recording = nullptr;
        std::vector<const EDFChannel*> eligible;
        std::map<std::int64_t, std::string> rates;  // eligible channel index to its "%.9g" rate
        bool resolved = false;
        std::optional<std::vector<std::int64_t>> lastIndexes;
        std::vector<std::string> lastLabels;  // only for a selection without indexes
        bool lastMixedRates = false;
    };
    // No entry is added or removed after the first loop, so the iterator kept for the last
    // recording and the pointers to rate texts stay valid through the window loop.
    std::map<Uuid, RecordingFacts> byId;
    for (const auto& r : recordings) {
        auto [entry, fresh] = byId.try_emplace(r.id);
        // When two recordings share an id, the first one is used and the later one adds no
        // channels.
        if (!fresh) continue;
        entry->second.recording = &r;
        for (const auto& channel : r.channels)
            if (isEligibleSignalChannel(channel)) {
                entry->second.eligible.push_back(&channel);
                // Rates are compared as text with nine significant digits, so 256 and
                // 256.0000000001 both read 256 and count as equal.
                entry->second.rates.try_emplace(channel.index, g9(channel.sampleRate));
            }
    }
    BatchHandoffPreflightResult result{now, 0, 0, 0, {}};
    const auto blocked = BatchHandoffIssueSeverity::blocked;
    // Windows come grouped by recording: the last recording found is tried first.
    auto last = byId.end();
    // Each window's channel list lives apart from the window: it is fetched a few windows ahead,
    // as the walk over tens of thousands of windows would otherwise wait on memory for each.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // The bound keeps the last eight windows from looking past the end. The prefetch is a hint
        // and does not affect the result.
        if (i + kAhead < windows.size())
            if (const auto& ahead = windows[i + kAhead].selectedChannelIndexes; ahead && !ahead->empty())
                __builtin_prefetch(ahead->data());
        const auto& window = windows[i];
        if (window.status == BatchHandoffItemStatus::skipped) continue;
        // Windows that are not grouped still resolve correctly; they just cost a map lookup each.
        const auto found =
            last != byId.end() && last->first == window.recordingId ? last : byId.find(window.recordingId);
        if (found != byId.end()) last = found;
        // With no recording there is nothing to check against, so this one finding stands for the
        // window and the remaining checks are passed over.
        if (found == byId.end()) {
            result.issues.push_back(
                finding(blocked, window.recordingId, window.windowId, "Recording is not available."));
            ++result.blockedCount;
            continue;
        }
        RecordingFacts& facts = found->second;
        const Recording& recording = *facts.recording;
        bool isBlocked = false;
        // Blocking does not end the checks, so one window can report several problems at once; the
        // flag makes it count once below.
        const auto block = [&](std::string message) {
            result.issues.push_back(finding(blocked, recording.id, window.windowId, std::move(message)));
            isBlocked = true;
        };
        if (facts.eligible.empty()) block("Recording has no eligible signal channels.");
        if (window.startSeconds < 0) block("Window start must be greater than or equal to 0 seconds.");
        if (window.durationSeconds <= 0) block("Window duration must be greater than 0 seconds.");
        // The end is compared without tolerance. In a recording of 60 seconds, a window at 50
        // lasting 10 passes, while one lasting 10.5 ends at 60.5 and is blocked.
        if (recording.durationSeconds < window.startSeconds + window.durationSeconds)
            block("Window exceeds recording duration. Research windows are not silently clamped.");
        // Indexes and labels are compared differently: when indexes are given, equal indexes are
        // enough, and labels decide when both selections have none.
        const bool sameSelection =
            facts.resolved && facts.lastIndexes == window.selectedChannelIndexes &&
            (window.selectedChannelIndexes || facts.lastLabels == window.selectedChannels);
        bool mixedRates = false;
        if (sameSelection) {
            mixedRates = facts.lastMixedRates;
        } else {
            try {
                const std::string* firstRate = nullptr;
                for (const std::int64_t index : store::resolveBatchWindowChannelIndexes(window, recording)) {
                    const auto rate = facts.rates.find(index);
                    // A chosen channel that is not eligible has no rate text and takes no part in
                    // the comparison.
                    if (rate == facts.rates.end()) continue;
                    if (!firstRate)
                        firstRate = &rate->second;
                    else if (*firstRate != rate->second)
                        mixedRates = true;
                }
                // Only a selection that resolved is remembered: a refusal names its window.
                facts.resolved = true;
                facts.lastIndexes = window.selectedChannelIndexes;
                if (window.selectedChannelIndexes)
                    facts.lastLabels.clear();
                else
                    facts.lastLabels = window.selectedChannels;
                facts.lastMixedRates = mixedRates;
            } catch (const UserFacingError& error) {
                // The refusal becomes a finding of this window, and the selection remembered from
                // an earlier window stays usable for the next one.
                block(error.sentence());
                mixedRates = false;
            }
        }
        // A raw window needs no run; the other source modes are blocked without a run id.
        if (window.sourceMode != BatchHandoffSourceMode::raw && !window.preprocessingRunId)
            block(
                "This window requires an exact Saved Preprocessing Run, but none is available. Raw data will "
                "not "
                "be substituted.");
        if (mixedRates)
            block(
                "Selected channels do not share one sample rate. Standard loader scripts require common "
                "sample "
                "geometry.");
        bool warned = false;
        for (const auto& text : window.warnings) {
            // A text such as one saying a channel was skipped because of its unit gives no finding
            // and does not move the window from ready to warning.
            if (containsIgnoringCase(text, kSkippedMarker)) continue;
            result.issues.push_back(
                finding(BatchHandoffIssueSeverity::warning, recording.id, window.windowId, text));
            warned = true;
        }
        // Blocked outranks warning: a window with both has both findings in the list but raises
        // the blocked count alone.
        if (isBlocked)
            ++result.blockedCount;
        else if (warned)
            ++result.warningCount;
        else
            ++result.readyCount;
    }
    // Each recording contributes the rate of its first eligible channel, and one without any
    // contributes nothing. Rates of 256, 256 and 512 leave two texts in the set and give one
    // warning.
    std::set<std::string> firstRates;
    for (const auto& recording : recordings)
        for (const auto& channel : recording.channels)
            if (isEligibleSignalChannel(channel)) {
                firstRates.insert(g9(channel.sampleRate));
                break;
            }
    // This finding carries no ids, so preflightIssueMatchesWindow attaches it to every window; the
    // counts above are left as they are.
    if (firstRates.size() > 1)
        result.issues.push_back(
            finding(BatchHandoffIssueSeverity::warning, std::nullopt, std::nullopt,
                    "Recordings use different sample rates. Each generated Research Handoff "
                    "remains valid on its own, but comparing recordings directly requires "
                    "downstream review."));
    return result;
}

}  // namespace nevo::ResearchExportEngine
