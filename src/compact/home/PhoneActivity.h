#pragma once

// The compact layout's activity timeline: the entries of recent work (saved analysis runs,
// preprocessing runs, Research Handoffs, recordings viewed and imported; a recording's own page
// adds bad channels, exports, saved windows and annotations), their newest-first order, the cut
// of the Home tab's list at 40, the days they are grouped under with their titles, each kind's
// colour, and the recording offered for continuing. Pure functions of their inputs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "kit/PhoneTimeTexts.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisRunRecord.h"
#include "model/research/LocalExportRecord.h"

namespace nevo::compact {

inline constexpr std::size_t kHomeActivityLimit = 40;

struct PhoneActivityEntry {
    enum class Kind {
        analysis,
        viewed,
        preprocessing,
        handoff,
        imported,
        badChannels,
        exported,
        window,
        annotations
    };

    // Unique within one list: a kind prefix and the record's upper-case UUID ("imported-…").
    std::string id;
    Kind kind = Kind::imported;
    Timestamp date;
    std::string title;
    std::string detail;
    std::optional<Uuid> recordingID;
    std::optional<Uuid> sourceID;  // the saved record behind the entry

    bool operator==(const PhoneActivityEntry&) const = default;
};
NEVO_ENUM_TEXTS(
    PhoneActivityEntry::Kind, {PhoneActivityEntry::Kind::analysis, "analysis"},
    {PhoneActivityEntry::Kind::viewed, "viewed"}, {PhoneActivityEntry::Kind::preprocessing, "preprocessing"},
    {PhoneActivityEntry::Kind::handoff, "handoff"}, {PhoneActivityEntry::Kind::imported, "imported"},
    {PhoneActivityEntry::Kind::badChannels, "badChannels"}, {PhoneActivityEntry::Kind::exported, "exported"},
    {PhoneActivityEntry::Kind::window, "window"}, {PhoneActivityEntry::Kind::annotations, "annotations"});

// A colour of the compact layout: one opaque sRGB value (0xRRGGBB) for each appearance.
struct PhoneColourPair {
    std::uint32_t dark = 0;
    std::uint32_t light = 0;
    bool operator==(const PhoneColourPair&) const = default;
};
PhoneColourPair activityTint(PhoneActivityEntry::Kind kind);

// The later date first; equal dates by id in plain byte order.
bool activityPrecedes(const PhoneActivityEntry& a, const PhoneActivityEntry& b);
void sortNewestFirst(std::vector<PhoneActivityEntry>& entries);

// The Home tab's entries: the workspace's recent runs and handoffs (each under its recording's
// stored display name when the recording is still in the library), then a viewed entry per opened
// recording and an imported entry per recording; newest first, at most 40.
std::vector<PhoneActivityEntry> recentEntries(const std::vector<Recording>& recordings,
                                              const std::vector<AnalysisRunRecord>& analysisRuns,
                                              const std::vector<PreprocessingRun>& preprocessingRuns,
                                              const std::vector<LocalExportRecord>& exportRecords);

// "Imported | 19 channels, EDF+"; `formatLabel` as the recording gives it.
std::string channelCountText(std::int64_t count);

struct PhoneActivityDay {
    Timestamp id;  // the start of the day in the grouping calendar
    std::string title;
    std::vector<PhoneActivityEntry> entries;  // in the order of the input
    bool operator==(const PhoneActivityDay&) const = default;
};

// "Today", "Yesterday", a weekday for 2 to 6 days back ("Tuesday"), otherwise the date ("4 March",
// with the year when it is not the year of `now`: "31 December 2024"), in en_GB; a day after
// today reads as a date.
std::string activityDayTitle(Timestamp dayStart, Timestamp now, const kit::PhoneCalendar& calendar = {});
// The entries by calendar day, the days in the order they first appear.
std::vector<PhoneActivityDay> groupByDay(const std::vector<PhoneActivityEntry>& entries, Timestamp now,
                                         const kit::PhoneCalendar& calendar = {});

// The first recording, in list order, with the latest last opening; none without any opening.
std::optional<Recording> lastOpenedRecording(const std::vector<Recording>& recordings);

}  // namespace nevo::compact
