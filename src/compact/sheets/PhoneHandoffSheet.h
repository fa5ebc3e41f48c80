#pragma once

// The compact Research Handoff sheet without its drawing, over the shared panel: the range tiles
// and the custom segment's drag and typing rules, the data-source menu, the channels a handoff
// may carry, the fixed and optional contents, the checks shown before generating, and the
// summary line of the bottom bar.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "exportpanels/ResearchHandoffPanel.h"
#include "exportpanels/StartAnalysisCompact.h"

namespace nevo::compact {

// ---- range -----------------------------------------------------------------------------------

// Current Window (only with a viewer window), Custom Segment, Saved Window, Full Recording.
std::vector<exportpanels::PhoneRangeTile> phoneHandoffRangeTiles(
    const exportpanels::ResearchHandoffPanel& panel, std::size_t savedWindowCount);

struct PhoneSegment {
    double start = 0;
    double end = 0;
    bool operator==(const PhoneSegment&) const = default;
};
// The strip's body moved to `x`: the start at max(0, x), the length kept, the end clamped to the
// recording (so a segment pushed against the end gets shorter).
PhoneSegment phoneHandoffDragged(PhoneSegment segment, double x, double total);
// A typed start: min(max(0, x), max(0, end − 0.1)).
PhoneSegment phoneHandoffTypedStart(PhoneSegment segment, double x);
// A typed end: max(min(x, T), min(start + 0.1, T)), T the recording's length (negative as 0).
PhoneSegment phoneHandoffTypedEnd(PhoneSegment segment, double x, double total);

// ---- data source and channels ----------------------------------------------------------------

struct PhoneSourceItem {
    std::string value;  // "raw" or the run's id text
    std::string title;
    std::string subtitle;
    bool chosen = false;
    bool operator==(const PhoneSourceItem&) const = default;
};
// "Original Recording Data" first, then the frozen run alone or every run of the recording.
std::vector<PhoneSourceItem> phoneHandoffSourceItems(const exportpanels::ResearchHandoffPanel& panel,
                                                     const std::vector<PreprocessingRun>& runs);
// The chosen run's name, or "Original".
std::string phoneHandoffSourceName(const exportpanels::ResearchHandoffPanel& panel);
// The channels that may be chosen, in recording order: usable calibration, analysable, and
// within the chosen source's channels unless none of them would remain.
std::vector<EDFChannel> phoneHandoffAvailableChannels(const exportpanels::ResearchHandoffPanel& panel);
// "12 of 30": the chosen channels and the available ones, counted independently.
std::string phoneHandoffChannelCountText(const exportpanels::ResearchHandoffPanel& panel);
// The selection with one channel switched.
std::set<std::int64_t> phoneHandoffChannelToggled(std::set<std::int64_t> selection, std::int64_t index);

// ---- contents --------------------------------------------------------------------------------

// The nine items every handoff contains.
const std::vector<std::string>& phoneHandoffStandardItems();
// "De-identified BDF+ Copy" for a 24-bit recording, else "De-identified EDF+ Copy".
std::string phoneHandoffCopyTitle(const Recording& recording);

// ---- checks and summary ----------------------------------------------------------------------

struct PhoneHandoffCheck {
    bool ok = false;
    std::string text;
    std::optional<std::string> value;
    bool operator==(const PhoneHandoffCheck&) const = default;
};
// Range (or its refusal), the run's availability, the 10-20 names, the confirmed bad channels
// chosen, and the viewer's display filter, in that order.
std::vector<PhoneHandoffCheck> phoneHandoffChecks(const exportpanels::ResearchHandoffPanel& panel);
// "00:00 to 00:30 | 19 channels | Original", or the range's refusal.
std::string phoneHandoffSummaryLine(const exportpanels::ResearchHandoffPanel& panel);

}  // namespace nevo::compact
