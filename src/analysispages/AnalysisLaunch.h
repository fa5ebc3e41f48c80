#pragma once

// What every analysis module page starts from and resolves before it computes: the window a
// preset names (never clamped, shifted or shortened: an unusable window is refused with a
// sentence), the preset a launch context opens with, the context of a page opened outside the
// viewer, the recording's analysis title and channels, the scope line under a page's title, and
// the Research Handoff a completed result opens.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/analysis/AnalysisWindowPreset.h"
#include "model/research/AnalysisLaunchContext.h"
#include "model/research/CompletedAnalysisSnapshot.h"
#include "model/recording/Recording.h"
#include "workspace/WorkspacePages.h"

namespace nevo::analysispages {

namespace texts {
inline constexpr std::string_view customDurationNotPositive =
    "Custom duration must be greater than 0 seconds.";
inline constexpr std::string_view startOrDurationInvalid =
    "Start must be 0 or later and duration must be greater than 0 seconds.";
inline constexpr std::string_view rangeOutsideRecording =
    "The selected analysis range is outside this recording. It was not adjusted; change the start or "
    "duration.";
inline constexpr std::string_view emptyWindow = "The selected analysis window is empty.";
}  // namespace texts

// The window a page resolved: usable when its duration is above 0; an unusable one has
// duration 0 and, as a rule, a message saying why.
struct AnalysisWindowRange {
    double start = 0;
    double duration = 0;
    std::optional<std::string> message;

    bool usable() const { return duration > 0; }
    bool operator==(const AnalysisWindowRange&) const = default;
};

// The window of `preset` for the page's launch context and custom values. The anchor is the
// context's visible start from the viewer and 0 from the analysis tab; a window that ends more
// than a microsecond past the recording or crosses a gap of a discontinuous recording is
// refused, never adjusted. A start or duration that is not finite counts as invalid.
AnalysisWindowRange resolveAnalysisRange(const AnalysisLaunchContext& context, AnalysisWindowPreset preset,
                                         double customStart, double customDuration);

// The preset a page opens with: by the scope kind, else by the origin (a recording of 300 s or
// less opens on the whole recording from the analysis tab, a longer one on 5 minutes).
AnalysisWindowPreset initialWindowPreset(const AnalysisLaunchContext& context);

// A context for opening a module outside the viewer: the first min(D, 300) s (10 s for a
// recording of no length), the default display filter, the recording's analysable selection, Raw.
AnalysisLaunchContext analysisTabDefault(const Recording& recording);

// The display name trimmed of white space, or the anonymised id when that leaves nothing.
std::string analysisTitle(const Recording& recording);

// Not an annotation channel, not a trigger or status channel, a usable calibration (finite,
// distinct physical limits; digital limits ordered inside the 16-bit range, or the 24-bit range
// for 3-byte samples) and a voltage unit.
bool isCalibratedSignalChannel(const EDFChannel& channel);
// The recording's channels passing that test, in file order.
std::vector<EDFChannel> calibratedSignalChannels(const Recording& recording);
// Their indexes.
std::set<std::int64_t> calibratedChannelIndexSet(const Recording& recording);
// The calibrated channels that analyses leave out: trigger or status channels and channels without
// a voltage unit, in file order.
std::vector<EDFChannel> notAnalyzedSignalChannels(const Recording& recording);

// "Sleep 01 | 00:00 to 01:30 | 4 channels": the title, the window when its duration is above 0,
// and the channel count when given ("1 channel").
std::string analysisScopeSummary(const Recording& recording, const std::optional<AnalysisWindowRange>& range,
                                 std::optional<std::int64_t> channelCount);

// ---- the Research Handoff of a completed result ----

struct ResultHandoffLink {
    Recording recording;  // the page's recording, used without a recipe
    std::optional<CompletedAnalysisRecipe> completedRecipe;
    double startSeconds = 0;
    double endSeconds = 0;
    std::vector<std::int64_t> channelIndexes;
    bool isDisabled = false;  // the page's own reason

    // Off for the page's reason, without a recipe or channels, or for a range not ending after it
    // starts.
    bool isEnabled() const;
    // The panel's inputs: the recipe's recording and frozen run (the source kept frozen), the range
    // as a custom segment cut at that recording's end, its analysable channels.
    workspace::ResearchHandoffPageInputs pageInputs() const;
    // The data source the panel starts on: the frozen run's id, or "raw".
    std::string dataSourceID() const;
};

inline constexpr std::string_view kHandoffButtonTitle = "Create Handoff\xE2\x80\xA6";
inline constexpr std::string_view kHandoffButtonLabel = "Create New Handoff from Completed Source";

}  // namespace nevo::analysispages
