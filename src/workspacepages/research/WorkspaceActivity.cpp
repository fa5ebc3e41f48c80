/*
 * Turns the stored runs, presets, windows and export records into what the Workspace section
 * shows: fixed texts and a saved-item count per destination, and a short list of recent work. The
 * handoff count and the recent list both go through chosenHandoffs, so they agree on what counts
 * as one handoff. recentActivity sorts small keys first and builds full lines just for the
 * winners, taking recording names from one map made per call. Nothing is kept between calls: these
 * are free functions over lists the caller owns, and the pointers and views taken into those lists
 * are used within the call.
 */
#include "workspacepages/research/WorkspaceActivity.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "base/Text.h"
#include "workspacepages/research/PreprocessingRunsPage.h"

namespace nevo::workspacepages {

namespace {

// The views point at string literals, which live as long as the program, so the accessors below
// can hand them out without copying.
struct DestinationTexts {
    std::string_view title, symbol, entry;
};

// The row number is the enumerator's value: savedWindows is 6 and finds row 6, "Saved Windows". A
// new or moved enumerator needs the same change here; a row out of place still compiles and shows
// another destination's texts.
constexpr std::array<DestinationTexts, 11> kDestinationTexts{{
    {"Analysis History", "clock.arrow.circlepath", "AnalysisHistoryEntry"},
    {"Preprocessing Runs", "waveform.path.badge.plus", "PreprocessingRunsEntry"},
    {"Research Handoffs", "shippingbox", "HandoffBundlesEntry"},
    {"Analysis Parameter Presets", "slider.horizontal.3", "ParameterPresetsEntry"},
    {"Preprocessing Presets", "slider.horizontal.3", "PreprocessingPresetsEntry"},
    {"Channel Group Presets", "rectangle.3.group", "RegionPresetsEntry"},
    {"Saved Windows", "selection.pin.in.out", "SavedWindowsEntry"},
    {"Excluded Windows", "nosign", "ExcludedWindowsEntry"},
    {"Bad Channel Decisions", "waveform.path.badge.minus", "BadChannelDecisionsEntry"},
    {"Project Workspace", "folder", "ProjectWorkspaceEntry"},
    {"Batch Handoff", "shippingbox.and.arrow.backward", "BatchHandoffEntry"},
}};

const DestinationTexts& textsOf(WorkspaceDestination d) {
    // The index is not checked, so `d` must be one of the declared enumerators.
    return kDestinationTexts[static_cast<std::size_t>(d)];
}

template <typename T>
std::optional<std::int64_t> sizeOf(const std::vector<T>* list) {
    // A null list means "not given" and has no count, which differs from an empty list, whose
    // count is 0.
    if (!list) return std::nullopt;
    return static_cast<std::int64_t>(list->size());
}

constexpr std::array<std::string_view, 4> kHandoffExportTypes{"Research Handoff", "Research Handoff Bundle",
                                                              "Research Handoff Package",
                                                              "Ultimate Research Handoff Package"};

// Declared ahead because destinationItemCount calls it; the definition further down sits in the
// same unnamed namespace.
std::vector<const LocalExportRecord*> chosenHandoffs(const std::vector<LocalExportRecord>& records);

}  // namespace

std::string_view destinationTitle(WorkspaceDestination d) {
    return textsOf(d).title;
}
std::string_view destinationSymbol(WorkspaceDestination d) {
    return textsOf(d).symbol;
}
std::string_view destinationEntryIdentifier(WorkspaceDestination d) {
    return textsOf(d).entry;
}
std::optional<WorkspaceDestination> parseDestination(std::string_view raw) {
    return enums::parse<WorkspaceDestination>(raw);
}

std::optional<std::int64_t> destinationItemCount(WorkspaceDestination d, const WorkspaceLists& lists) {
    using D = WorkspaceDestination;
    // There is no default case, so a compiler that checks enum switches can point out a
    // destination without a count.
    switch (d) {
        case D::analysisHistory:
            return sizeOf(lists.analysisRuns);
        case D::preprocessingRuns:
            return sizeOf(lists.preprocessingRuns);
        case D::researchHandoffs:
            if (!lists.exportRecords) return std::nullopt;
            // Counts folders, not records: three handoff records of which two share a localPath
            // give 2.
            return static_cast<std::int64_t>(chosenHandoffs(*lists.exportRecords).size());
        case D::analysisParameterPresets:
            return sizeOf(lists.parameterPresets);
        case D::preprocessingPresets:
            return sizeOf(lists.preprocessingPresets);
        case D::channelGroupPresets:
            return sizeOf(lists.regionPresets);
        case D::savedWindows:
            return sizeOf(lists.savedWindows);
        case D::excludedWindows:
            return sizeOf(lists.excludedWindows);
        case D::badChannelDecisions: {
            if (!lists.preprocessingRuns) return std::nullopt;
            // Adds up decisions, not distinct channels: runs with 2, 0 and 3 bad channels give 5,
            // and a channel marked in two runs counts twice.
            std::int64_t total = 0;
            for (const auto& run : *lists.preprocessingRuns)
                total += static_cast<std::int64_t>(run.badChannels.size());
            return total;
        }
        case D::projectWorkspace:
            return sizeOf(lists.projects);
        case D::batchHandoff:
            return std::nullopt;
    }
    return std::nullopt;
}

std::string_view activityKindName(WorkspaceActivityKind kind) {
    switch (kind) {
        case WorkspaceActivityKind::analysis:
            return "Analysis";
        case WorkspaceActivityKind::preprocessing:
            return "Preprocessing";
        case WorkspaceActivityKind::handoff:
            return "Research Handoff";
    }
    return "";
}

RecordingLabels recordingLabelMap(const std::vector<Recording>& recordings) {
    RecordingLabels labels;
    labels.reserve(recordings.size());
    for (const auto& r : recordings) {
        const auto trimmed = text::trimmedWhitespace(r.displayName);
        // emplace keeps the first label when an id occurs twice. A name of blanks alone trims to
        // nothing and falls back to the anonymized id.
        labels.emplace(r.id, trimmed.empty() ? r.anonymizedRecordingId : std::string(trimmed));
    }
    return labels;
}

std::string savedStatusText(std::int64_t warnings) {
    if (warnings == 0) return "Saved";
    return "Saved | " + std::to_string(warnings) + " warning" + (warnings == 1 ? "" : "s");
}

WorkspaceActivityItem analysisLine(const AnalysisRunRecord& run, const RecordingLabels& labels) {
    WorkspaceActivityItem item;
    // The kind prefix keeps item ids of different kinds apart even if their UUIDs were equal;
    // sourceID holds the bare one.
    item.id = "analysis-" + run.id.text();
    item.sourceID = run.id;
    item.recordingID = run.recordingId;
    item.kind = WorkspaceActivityKind::analysis;
    item.title = std::string(toRaw(run.analysisModule));
    // The current name of the recording wins over the label stored with the run, so a rename shows
    // at once. The stored label serves when the recording is not in the map.
    const auto found = labels.find(run.recordingId);
    item.recordingLabel = found != labels.end() ? found->second : run.recordingDisplayLabel;
    item.updatedAt = run.savedAt;
    item.status = savedStatusText(static_cast<std::int64_t>(run.warnings.size()));
    return item;
}

WorkspaceActivityItem preprocessingLine(const PreprocessingRun& run, const RecordingLabels& labels) {
    WorkspaceActivityItem item;
    item.id = "preprocessing-" + run.id.text();
    item.sourceID = run.id;
    item.recordingID = run.recordingId;
    item.kind = WorkspaceActivityKind::preprocessing;
    item.title = run.name;
    const auto found = labels.find(run.recordingId);
    // The fallback is the anonymized id kept in the run, as opposed to the display label an
    // analysis run carries.
    item.recordingLabel = found != labels.end() ? found->second : run.recordingAnonymizedId;
    item.updatedAt = run.updatedAt;
    item.status = savedStatusText(sourceWarningCount(run));
    return item;
}

WorkspaceActivityItem handoffLine(const LocalExportRecord& record, const RecordingLabels& labels,
                                  const AssetAvailability& available) {
    WorkspaceActivityItem item;
    item.id = "handoff-" + record.id.text();
    item.sourceID = record.id;
    item.recordingID = record.recordingId;
    item.kind = WorkspaceActivityKind::handoff;
    item.title = record.title;
    // Stays for a record without a recording and for one whose recording is not in the map.
    item.recordingLabel = "Recording unavailable";
    if (record.recordingId) {
        const auto found = labels.find(*record.recordingId);
        if (found != labels.end()) item.recordingLabel = found->second;
    }
    item.updatedAt = record.createdAt;
    // The order matters: a stated reason settles it without asking, and an empty `available` is
    // tested before the call, since calling an empty std::function throws. Without a checker the
    // files count as missing.
    const bool present = !record.availabilityReason && available && available(record);
    item.status = present ? "Saved locally" : "Missing / Unavailable";
    return item;
}

bool isHandoffExportType(std::string_view exportType) {
    return std::find(kHandoffExportTypes.begin(), kHandoffExportTypes.end(), exportType) !=
           kHandoffExportTypes.end();
}

namespace {

// One chosen record per folder, in the order the folders first appear.
std::vector<const LocalExportRecord*> chosenHandoffs(const std::vector<LocalExportRecord>& records) {
    // The keys are views of the records' own paths, so `records` must stay unchanged while the map
    // is in use.
    std::unordered_map<std::string_view, std::size_t> slotOfPath;
    std::vector<const LocalExportRecord*> chosen;
    // Runs parallel to `chosen`; true means the slot is settled and no later record can replace
    // its choice.
    std::vector<bool> chosenHasNoRecording;
    for (const auto& record : records) {
        if (!isHandoffExportType(record.exportType)) continue;
        // The next free slot number is stored only when the path is new; otherwise `it` leads to
        // the slot the folder already has.
        const auto [it, inserted] = slotOfPath.try_emplace(record.localPath, chosen.size());
        if (inserted) {
            chosen.push_back(&record);
            chosenHasNoRecording.push_back(!record.recordingId);
            continue;
        }
        const std::size_t slot = it->second;
        if (chosenHasNoRecording[slot]) continue;  // the first record without a recording holds
        // A record without a recording wins even if older. Take one folder with records created at
        // 10 and 20 with a recording, then at 5 and 30 without: 20 replaces 10, 5 replaces 20, and
        // 30 is skipped.
        if (!record.recordingId) {
            chosen[slot] = &record;
            chosenHasNoRecording[slot] = true;
        } else if (record.createdAt > chosen[slot]->createdAt) {
            chosen[slot] = &record;
        }
    }
    return chosen;
}

}  // namespace

std::vector<LocalExportRecord> handoffExportRecords(const std::vector<LocalExportRecord>& records) {
    std::vector<LocalExportRecord> out;
    for (const auto* record : chosenHandoffs(records)) out.push_back(*record);
    return out;
}

std::vector<WorkspaceActivityItem> recentActivity(const std::vector<AnalysisRunRecord>& analysisRuns,
                                                  const std::vector<PreprocessingRun>& preprocessingRuns,
                                                  const std::vector<LocalExportRecord>& exportRecords,
                                                  const std::vector<Recording>& recordings, int limit,
                                                  const AssetAvailability& available) {
    // Must come before the cast below, where a negative limit would turn into a huge unsigned
    // number and let everything through.
    if (limit <= 0) return {};
    // The order of the ids: the kind prefixes sort "analysis-" < "handoff-" < "preprocessing-",
    // and upper-case UUID texts sort as their bytes.
    struct Key {
        Timestamp at;
        int kindOrder;  // 0 analysis, 1 handoff, 2 preprocessing
        Uuid id;
        // Position in the list of its own kind; for a handoff that is `handoffs`, not
        // exportRecords.
        std::size_t index;
    };
    const auto handoffs = chosenHandoffs(exportRecords);
    std::vector<Key> keys;
    keys.reserve(analysisRuns.size() + preprocessingRuns.size() + handoffs.size());
    for (std::size_t i = 0; i < analysisRuns.size(); ++i)
        keys.push_back({analysisRuns[i].savedAt, 0, analysisRuns[i].id, i});
    for (std::size_t i = 0; i < handoffs.size(); ++i)
        keys.push_back({handoffs[i]->createdAt, 1, handoffs[i]->id, i});
    for (std::size_t i = 0; i < preprocessingRuns.size(); ++i)
        keys.push_back({preprocessingRuns[i].updatedAt, 2, preprocessingRuns[i].id, i});
    const auto before = [](const Key& a, const Key& b) {
        // Later times come first, while kind and id ascend. The last two make the order definite,
        // which partial_sort needs for repeatable results because it is not stable.
        if (a.at != b.at) return a.at > b.at;
        if (a.kindOrder != b.kindOrder) return a.kindOrder < b.kindOrder;
        return a.id < b.id;
    };
    // Capped by the number of keys, so that the middle iterator below stays within the vector:
    // limit 10 with 4 keys gives 4.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(limit), keys.size());
    // Only the first `count` keys end up sorted; the rest are left in no particular order and are
    // not read again.
    std::partial_sort(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count), keys.end(), before);

    const auto labels = recordingLabelMap(recordings);
    std::vector<WorkspaceActivityItem> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Key& k = keys[i];
        if (k.kindOrder == 0)
            out.push_back(analysisLine(analysisRuns[k.index], labels));
        else if (k.kindOrder == 1)
            out.push_back(handoffLine(*handoffs[k.index], labels, available));
        else
            out.push_back(preprocessingLine(preprocessingRuns[k.index], labels));
    }
    return out;
}

// Unlike recordingLabelMap, this keeps outer blanks: " Rest " stays " Rest " here and becomes
// "Rest" there.
std::string recordingDisplayLabel(const Recording& recording) {
    return text::trimmedWhitespace(recording.displayName).empty() ? recording.anonymizedRecordingId
                                                                  : recording.displayName;
}

}  // namespace nevo::workspacepages
