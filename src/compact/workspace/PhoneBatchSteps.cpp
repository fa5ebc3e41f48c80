/*
 * Derives the texts, sections and channel chips of the batch wizard from its state and the lists
 * passed in. Everything here reads the state except togglePhoneBatchChannel, which writes a
 * recording's channel entry. The chips and the toggle both start from currentChannelSet, so a tap
 * changes the same set that was drawn. The mode functions at the end map each choice to fixed
 * wording.
 */
#include "compact/workspace/PhoneBatchSteps.h"

#include "base/Numbers.h"
#include "kit/PhoneTimeTexts.h"

namespace nevo::compact {

namespace bh = exportpanels::batch;

std::string phoneBatchCount(std::int64_t count, std::string_view noun) {
    std::string text = numbers::integer(count) + " " + std::string(noun);
    // Zero takes the plural too, as in "0 windows"; only nouns that form it with a plain "s" fit.
    if (count != 1) text += "s";
    return text;
}

// The result points into `projects`, so it is valid only while that vector lives unchanged.
const ResearchProject* phoneBatchChosenProject(const bh::BatchHandoffState& state,
                                               const std::vector<ResearchProject>& projects) {
    if (!state.selectedProjectID) return nullptr;
    for (const auto& p : projects)
        if (p.id == *state.selectedProjectID) return &p;
    return nullptr;
}

PhoneBatchRecordingSections phoneBatchRecordingSections(const bh::BatchHandoffState& state,
                                                        const std::vector<Recording>& library,
                                                        const std::vector<ResearchProject>& projects) {
    PhoneBatchRecordingSections out;
    const ResearchProject* project = phoneBatchChosenProject(state, projects);
    std::set<Uuid> members;
    if (project) {
        out.projectTitle = project->name;
        members.insert(project->recordingIds.begin(), project->recordingIds.end());
    }
    out.otherTitle = project ? "Other" : "Recordings";
    // Without a chosen project `members` is empty and every recording lands in `other`. Walking
    // the library keeps its order in both lists, and project ids that match no library recording
    // add nothing.
    for (const auto& r : library) (members.count(r.id) ? out.project : out.other).push_back(r);
    return out;
}

std::string phoneBatchFixedLine(const bh::BatchHandoffState& state) {
    return kit::phoneClockText(state.fixedStart) + " to " + kit::phoneClockText(state.fixedEnd);
}
std::string phoneBatchSegmentsLine(const bh::BatchHandoffState& state) {
    return "in " + kit::phoneDurationText(state.segmentLength) + " segments";
}
std::string phoneBatchSavedWindowsValue(std::size_t count) {
    // Zero is caught here because phoneBatchCount would give "0 windows".
    if (count == 0) return "None";
    return phoneBatchCount(static_cast<std::int64_t>(count), "window");
}

std::string phoneBatchRunLabel(const bh::BatchHandoffState& state, const Recording& recording,
                               const std::vector<PreprocessingRun>& runs) {
    // A stored run id that is not in `runs` is passed over, and the label falls back as if nothing
    // had been chosen.
    if (const auto it = state.specificRunIDs.find(recording.id); it != state.specificRunIDs.end())
        for (const auto& run : runs)
            if (run.id == it->second) return run.name;
    return runs.empty() ? "No runs" : "Choose";
}

namespace {

std::set<std::int64_t> currentChannelSet(const bh::BatchHandoffState& state, const Recording& recording) {
    // A stored entry counts even when it is empty, so switching every channel off does not bring
    // the viewer's selection back.
    if (const auto it = state.perRecordingChannels.find(recording.id); it != state.perRecordingChannels.end())
        return it->second;
    std::set<std::int64_t> out;
    for (const auto& c : recording.selectedSignalChannels()) out.insert(c.index);
    return out;
}

}  // namespace

PhoneBatchChannelChips phoneBatchChannelChips(const bh::BatchHandoffState& state,
                                              const Recording& recording) {
    PhoneBatchChannelChips out;
    out.channels = bh::validVoltageChannels(recording);
    out.selected = currentChannelSet(state, recording);
    // Selected indexes that are not offered stay in the set but are not counted: with 0, 1 and 2
    // offered and {0, 1, 9} selected, the note reads "2 of 3".
    for (const auto& c : out.channels)
        if (out.selected.count(c.index)) ++out.chosen;
    out.note = numbers::integer(static_cast<std::int64_t>(out.chosen)) + " of " +
               numbers::integer(static_cast<std::int64_t>(out.channels.size()));
    return out;
}

void togglePhoneBatchChannel(bh::BatchHandoffState& state, const Recording& recording, std::int64_t index) {
    std::set<std::int64_t> set = currentChannelSet(state, recording);
    // erase returns 0 when the index was absent, and only then is it inserted. The first tap
    // starts from the viewer's channels: with {0, 2} shown, tapping 2 stores {0}. From then on the
    // entry decides, and later changes in the viewer no longer reach this recording.
    if (!set.erase(index)) set.insert(index);
    state.perRecordingChannels[recording.id] = std::move(set);
}

std::string_view phoneBatchSourceTitle(BatchHandoffSourceMode mode) {
    switch (mode) {
        case BatchHandoffSourceMode::raw:
            return "Original Recording Data";
        case BatchHandoffSourceMode::latestPreparedRun:
            return "Latest Preprocessing Run";
        case BatchHandoffSourceMode::specificPreparedRun:
            // The last mode leaves the switch for the return below it, so a value outside the enum
            // still gets a title. The other source and channel functions follow the same pattern.
            break;
    }
    return "A Run for Each Recording";
}
std::string_view phoneBatchSourceLine(BatchHandoffSourceMode mode) {
    switch (mode) {
        case BatchHandoffSourceMode::raw:
            return "Raw, as imported";
        case BatchHandoffSourceMode::latestPreparedRun:
            return "Each recording's newest saved run; none, no handoff";
        case BatchHandoffSourceMode::specificPreparedRun:
            break;
    }
    return "Chosen below";
}
std::string_view phoneBatchChannelTitle(BatchHandoffChannelMode mode) {
    switch (mode) {
        case BatchHandoffChannelMode::visibleSelectedChannels:
            return "Each Recording's Own";
        case BatchHandoffChannelMode::commonChannels:
            return "Shared by All";
        case BatchHandoffChannelMode::perRecordingSelection:
            break;
    }
    return "Chosen for Each";
}
// This wording has to stay in step with phoneBatchChannelTitle, as both describe the same mode.
std::string_view phoneBatchChannelLine(BatchHandoffChannelMode mode) {
    switch (mode) {
        case BatchHandoffChannelMode::visibleSelectedChannels:
            return "The channels its Viewer shows";
        case BatchHandoffChannelMode::commonChannels:
            return "Only names every recording has";
        case BatchHandoffChannelMode::perRecordingSelection:
            break;
    }
    return "Picked below";
}
std::string_view phoneBatchOutputTitle(bh::BatchHandoffWorkspaceMode mode) {
    // Every mode but ultimatePackage reads as setup only, here and in the two functions below, so
    // a further mode would take the setup texts without any compile error.
    return mode == bh::BatchHandoffWorkspaceMode::ultimatePackage ? "Generate Complete Handoffs"
                                                                  : "Export Batch Setup";
}
std::string_view phoneBatchOutputLine(bh::BatchHandoffWorkspaceMode mode) {
    return mode == bh::BatchHandoffWorkspaceMode::ultimatePackage
               ? "Generates one complete Research Handoff per valid recording and window."
               : "Saves the batch setup and check results. No signal Handoffs are generated.";
}
std::string_view phoneBatchGenerateTitle(bh::BatchHandoffWorkspaceMode mode) {
    return mode == bh::BatchHandoffWorkspaceMode::ultimatePackage ? "Generate" : "Save Setup";
}

}  // namespace nevo::compact
