/*
 * Turns stored records into a sorted, capped list of entries, and such a list into titled days.
 * Rows from `workspacepages::recentActivity` are converted first, viewed and imported entries are
 * then added from the recordings, and one comparison orders and cuts the mix. Grouping keeps the
 * order it is given, so days come out newest first only when the entries went in that way. Nothing
 * is kept between calls: the current time and the calendar are arguments.
 */
#include "compact/home/PhoneActivity.h"

#include <algorithm>
#include <unordered_map>

#include "base/Numbers.h"
#include "workspacepages/research/WorkspaceActivity.h"

namespace nevo::compact {

using Kind = PhoneActivityEntry::Kind;

// Saved windows and annotations share the neutral pair after the switch. There is no default
// label, so a compiler that checks enum switches can point out a kind added later.
PhoneColourPair activityTint(Kind kind) {
    switch (kind) {
        case Kind::analysis:
            return {0x6C9BFF, 0x2F6BFF};
        case Kind::viewed:
            return {0x7A8190, 0xA3A8B2};
        case Kind::preprocessing:
        case Kind::badChannels:
            return {0xFFB340, 0xE0851A};
        case Kind::handoff:
            return {0xC9A2FF, 0x8A4FD6};
        case Kind::imported:
            return {0x30D158, 0x1F9D57};
        case Kind::exported:
            return {0x5AD6E8, 0x1AA0B8};
        case Kind::window:
        case Kind::annotations:
            break;
    }
    return {0x9AA8C6, 0x5B6B8A};
}

// The id decides between equal dates because neither `std::sort` nor `std::partial_sort` keeps the
// input order of equal elements. With ids unique in a list, the result does not depend on how the
// list was assembled.
bool activityPrecedes(const PhoneActivityEntry& a, const PhoneActivityEntry& b) {
    if (a.date != b.date) return a.date > b.date;
    return a.id < b.id;
}

void sortNewestFirst(std::vector<PhoneActivityEntry>& entries) {
    std::sort(entries.begin(), entries.end(), activityPrecedes);
}

// Singular for exactly 1, so 0 reads "0 channels".
std::string channelCountText(std::int64_t count) {
    return numbers::integer(count) + (count == 1 ? " channel" : " channels");
}

std::vector<PhoneActivityEntry> recentEntries(const std::vector<Recording>& recordings,
                                              const std::vector<AnalysisRunRecord>& analysisRuns,
                                              const std::vector<PreprocessingRun>& preprocessingRuns,
                                              const std::vector<LocalExportRecord>& exportRecords) {
    // Both maps point into the argument vectors and so may not outlive this call. `emplace` keeps
    // the first record if an id is repeated.
    std::unordered_map<Uuid, const std::string*> names;
    for (const auto& r : recordings) names.emplace(r.id, &r.displayName);
    std::unordered_map<Uuid, const AnalysisRunRecord*> runs;
    for (const auto& run : analysisRuns) runs.emplace(run.id, &run);

    // The filter accepts each export record. The limit passed here does not replace the cut below,
    // since viewed and imported entries still join these rows.
    const auto items = workspacepages::recentActivity(analysisRuns, preprocessingRuns, exportRecords,
                                                      recordings, static_cast<int>(kHomeActivityLimit),
                                                      [](const LocalExportRecord&) { return true; });
    std::vector<PhoneActivityEntry> entries;
    // A recording adds at most two entries, so 40 items and 3 recordings reserve 46 places.
    entries.reserve(items.size() + 2 * recordings.size());
    for (const auto& item : items) {
        // The item's own label stands when it has no recording id or its recording is not in the
        // list.
        std::string label = item.recordingLabel;
        if (item.recordingID)
            if (const auto it = names.find(*item.recordingID); it != names.end()) label = *it->second;
        PhoneActivityEntry entry;
        entry.id = item.id;
        entry.date = item.updatedAt;
        entry.recordingID = item.recordingID;
        entry.sourceID = item.sourceID;
        // Each case must set the kind, because a new entry starts as `imported`. Preprocessing
        // puts the recording's name in the title; the other two put it in the detail.
        switch (item.kind) {
            case workspacepages::WorkspaceActivityKind::analysis: {
                entry.kind = Kind::analysis;
                entry.title = item.title;
                entry.detail = "Saved run | " + label;
                if (const auto it = runs.find(item.sourceID); it != runs.end()) {
                    const AnalysisProvenance& p = it->second->provenance;
                    // A span needs a positive duration: start 60 and duration 30 give the clock
                    // texts of 60 and 90 seconds.
                    if (p.duration > 0)
                        entry.detail += ", " + kit::phoneClockText(p.startTime) + " to " +
                                        kit::phoneClockText(p.startTime + p.duration);
                }
                break;
            }
            case workspacepages::WorkspaceActivityKind::preprocessing:
                entry.kind = Kind::preprocessing;
                entry.title = label;
                entry.detail = "Preprocessing | " + item.title;
                break;
            case workspacepages::WorkspaceActivityKind::handoff:
                entry.kind = Kind::handoff;
                entry.title = item.title;
                entry.detail = "Research Handoff | " + label;
                break;
        }
        entries.push_back(std::move(entry));
    }
    for (const auto& r : recordings) {
        const std::string uuid = r.id.text();
        // A recording that was never opened gets no viewed entry. The prefixes keep the two ids of
        // one recording apart.
        if (r.lastOpenedAt) {
            entries.push_back({"viewed-" + uuid, Kind::viewed, *r.lastOpenedAt, r.displayName,
                               r.lastViewedSeconds ? "Viewed to " + kit::phoneClockText(*r.lastViewedSeconds)
                                                   : std::string("Opened"),
                               r.id, std::nullopt});
        }
        entries.push_back({"imported-" + uuid, Kind::imported, r.importedAt, r.displayName,
                           "Imported | " + channelCountText(r.channelCount) + ", " + r.formatLabel(), r.id,
                           std::nullopt});
    }
    // The first 40 of the whole order, in that order.
    const std::size_t kept = std::min(entries.size(), kHomeActivityLimit);
    // Just the kept part is put in order; what follows it is in no particular order and is dropped
    // by the resize.
    std::partial_sort(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end(),
                      activityPrecedes);
    entries.resize(kept);
    return entries;
}

std::string activityDayTitle(Timestamp dayStart, Timestamp now, const kit::PhoneCalendar& calendar) {
    const std::int64_t n = kit::phoneDaysBetween(dayStart, now, calendar);
    if (n == 0) return "Today";
    if (n == 1) return "Yesterday";
    // The weekday range stops at 6 because 7 days back has the same weekday name as today. A later
    // day gives a negative count and falls through to the date.
    if (n >= 2 && n <= 6) return kit::phoneFormattedDate(dayStart, "EEEE", "en_GB", calendar);
    const bool sameYear = kit::phoneSameYear(dayStart, now, calendar);
    return kit::phoneFormattedDate(dayStart, sameYear ? "d MMMM" : "d MMMM yyyy", "en_GB", calendar);
}

std::vector<PhoneActivityDay> groupByDay(const std::vector<PhoneActivityEntry>& entries, Timestamp now,
                                         const kit::PhoneCalendar& calendar) {
    std::vector<PhoneActivityDay> days;
    // Maps a day's start to its index in `days`. An index stays valid when the vector grows, where
    // a pointer might not.
    std::unordered_map<std::int64_t, std::size_t> dayOf;
    for (const auto& entry : entries) {
        const Timestamp start = kit::phoneStartOfDay(entry.date, calendar);
        // For a known day `emplace` changes nothing and returns the old index. Entries on days A,
        // B, A therefore give two groups, with the third entry joining the first.
        const auto [it, added] = dayOf.emplace(start.unixSeconds(), days.size());
        if (added) days.push_back({start, activityDayTitle(start, now, calendar), {}});
        days[it->second].entries.push_back(entry);
    }
    return days;
}

std::optional<Recording> lastOpenedRecording(const std::vector<Recording>& recordings) {
    const Recording* chosen = nullptr;
    for (const auto& r : recordings) {
        if (!r.lastOpenedAt) continue;
        // The strict comparison leaves the earlier recording in place on a tie. Working with a
        // pointer means one copy, made at the end.
        if (chosen == nullptr || *r.lastOpenedAt > *chosen->lastOpenedAt) chosen = &r;
    }
    return chosen ? std::optional<Recording>(*chosen) : std::nullopt;
}

}  // namespace nevo::compact
