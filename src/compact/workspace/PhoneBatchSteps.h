#pragma once

// What the compact Batch Handoff wizard's steps show beyond the shared wizard rules
// (exportpanels/batch/BatchHandoffWizard): the recordings split by the chosen project, the project
// menu's texts, the window tiles' lines, the saved-window counts, the run menus' labels, the
// per-recording channel chips with their "k of n" note, and the short titles of the source,
// channel and output choices that the confirm step repeats.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "exportpanels/batch/BatchHandoffWizard.h"

namespace nevo::compact {

// "1 recording", "3 windows": the count and the noun, with "s" unless the count is 1.
std::string phoneBatchCount(std::int64_t count, std::string_view noun);

// The recordings step: the chosen project's recordings (library order) under its name, then the
// others under "Other" ("Recordings" without a chosen project). A project id that names no
// project counts as none.
struct PhoneBatchRecordingSections {
    std::optional<std::string> projectTitle;  // the chosen project's name
    std::vector<Recording> project;
    std::string otherTitle;
    std::vector<Recording> other;
};
PhoneBatchRecordingSections phoneBatchRecordingSections(const exportpanels::batch::BatchHandoffState& state,
                                                        const std::vector<Recording>& library,
                                                        const std::vector<ResearchProject>& projects);
// The chosen project, or null.
const ResearchProject* phoneBatchChosenProject(const exportpanels::batch::BatchHandoffState& state,
                                               const std::vector<ResearchProject>& projects);

// The window tiles' lines: "00:00 to 00:30", "in 30 s segments".
std::string phoneBatchFixedLine(const exportpanels::batch::BatchHandoffState& state);
std::string phoneBatchSegmentsLine(const exportpanels::batch::BatchHandoffState& state);
// A recording's saved windows: "None", "1 window", "3 windows".
std::string phoneBatchSavedWindowsValue(std::size_t count);

// The run menu's label: the chosen run's name, else "Choose" with runs and "No runs" without.
std::string phoneBatchRunLabel(const exportpanels::batch::BatchHandoffState& state,
                               const Recording& recording, const std::vector<PreprocessingRun>& runs);

// A recording's channel chips: its valid voltage channels in channel order, the set drawn as
// chosen (its entry, else its viewer's channels), and "k of n" where k counts only chosen indexes
// among the offered channels.
struct PhoneBatchChannelChips {
    std::vector<EDFChannel> channels;
    std::set<std::int64_t> selected;
    std::size_t chosen = 0;
    std::string note;
};
PhoneBatchChannelChips phoneBatchChannelChips(const exportpanels::batch::BatchHandoffState& state,
                                              const Recording& recording);
// A chip tapped: the current set with the index flipped, stored as the recording's entry.
void togglePhoneBatchChannel(exportpanels::batch::BatchHandoffState& state, const Recording& recording,
                             std::int64_t index);

// The choice rows' titles, in the order the steps list them.
inline constexpr BatchHandoffSourceMode kPhoneBatchSourceOrder[] = {
    BatchHandoffSourceMode::raw, BatchHandoffSourceMode::latestPreparedRun,
    BatchHandoffSourceMode::specificPreparedRun};
inline constexpr BatchHandoffChannelMode kPhoneBatchChannelOrder[] = {
    BatchHandoffChannelMode::visibleSelectedChannels, BatchHandoffChannelMode::commonChannels,
    BatchHandoffChannelMode::perRecordingSelection};
inline constexpr exportpanels::batch::BatchHandoffWorkspaceMode kPhoneBatchOutputOrder[] = {
    exportpanels::batch::BatchHandoffWorkspaceMode::ultimatePackage,
    exportpanels::batch::BatchHandoffWorkspaceMode::package};
std::string_view phoneBatchSourceTitle(BatchHandoffSourceMode mode);
std::string_view phoneBatchSourceLine(BatchHandoffSourceMode mode);
std::string_view phoneBatchChannelTitle(BatchHandoffChannelMode mode);
std::string_view phoneBatchChannelLine(BatchHandoffChannelMode mode);
std::string_view phoneBatchOutputTitle(exportpanels::batch::BatchHandoffWorkspaceMode mode);
std::string_view phoneBatchOutputLine(exportpanels::batch::BatchHandoffWorkspaceMode mode);
// The last button: "Generate" for complete handoffs, "Save Setup" for the setup only.
std::string_view phoneBatchGenerateTitle(exportpanels::batch::BatchHandoffWorkspaceMode mode);

}  // namespace nevo::compact
