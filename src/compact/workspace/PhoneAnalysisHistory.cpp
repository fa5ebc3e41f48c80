/*
 * Builds the grouped, filterable list of saved analysis runs. historyList sorts a copy of the
 * runs, counts the chips over all of them, then filters and groups in one pass, taking each group
 * title from historyGroupTitle. Group order comes from the sort, so sorting has to stay ahead of
 * grouping. ICU supplies the locale's first weekday, while the kit helpers do the day arithmetic
 * and date formatting.
 */
#include "compact/workspace/PhoneAnalysisHistory.h"

#include <array>
#include <memory>
#include <unordered_map>

#include <unicode/calendar.h>
#include <unicode/locid.h>

#include "compact/workspace/PhoneListSearch.h"
#include "compact/workspace/PhoneWorkspaceData.h"

namespace nevo::compact {

std::string historyChipTitle(ResearchAnalysisKind kind) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> parts{{
        {"Power Spectral", "PSD"},
        {"Band Power Timeline", "Band Power"},
        {"Recording Overview", "Overview"},
        {"Time-Frequency", "Time-Frequency"},
        {"Time-Domain", "Time-Domain"},
        {"Channel Group", "Groups"},
        {"Aperiodic", "Aperiodic"},
    }};
    const std::string_view title = toRaw(kind);
    // The first part found in the title wins, so the order of the table matters if a title ever
    // holds two parts.
    for (const auto& [part, chip] : parts)
        if (title.find(part) != std::string_view::npos) return std::string(chip);
    return std::string(title);
}

std::vector<PhoneHistoryChip> historyChips(const std::vector<AnalysisRunRecord>& runs) {
    std::vector<PhoneHistoryChip> chips{{std::nullopt, "All", static_cast<long long>(runs.size())}};
    // Chips follow the order of the kinds array, not that of the runs, and kinds without runs get
    // no chip.
    for (const ResearchAnalysisKind kind : kAllResearchAnalysisKinds) {
        long long count = 0;
        for (const auto& run : runs)
            if (run.analysisModule == kind) ++count;
        if (count > 0) chips.push_back({kind, historyChipTitle(kind), count});
    }
    return chips;
}

int historyFirstWeekday(const PhoneHistoryCalendar& calendar) {
    // An explicit weekday wins; 0 or any other value outside 1 to 7 asks the locale.
    if (calendar.firstWeekday >= 1 && calendar.firstWeekday <= 7) return calendar.firstWeekday;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale =
        calendar.locale.empty() ? icu::Locale::getDefault() : icu::Locale(calendar.locale.c_str());
    std::unique_ptr<icu::Calendar> c(icu::Calendar::createInstance(locale, status));
    // Sunday is the fallback when ICU cannot create the calendar or gives no usable day.
    if (U_FAILURE(status) || !c) return 1;
    const auto first = static_cast<int>(c->getFirstDayOfWeek(status));
    return U_SUCCESS(status) && first >= 1 && first <= 7 ? first : 1;
}

namespace {

// 1 Sunday ... 7 Saturday, in the calendar's zone.
int weekdayOf(Timestamp instant, const kit::PhoneCalendar& calendar) {
    // These names must match the abbreviations of the fixed en_US_POSIX locale below; using the
    // user's locale would break the comparison.
    static constexpr std::array<std::string_view, 7> names{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const std::string name = kit::phoneFormattedDate(instant, "EEE", "en_US_POSIX", calendar);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<int>(i) + 1;
    return 1;
}

}  // namespace

std::string historyGroupTitle(Timestamp date, Timestamp now, const PhoneHistoryCalendar& calendar) {
    const std::int64_t back = kit::phoneDaysBetween(date, now, calendar.calendar);
    if (back == 0) return "Today";
    if (back == 1) return "Yesterday";
    // Days from the week's first day to today; the week runs from there for seven days.
    const int sinceFirst = (weekdayOf(now, calendar.calendar) - historyFirstWeekday(calendar) + 7) % 7;
    // With Monday first and today Wednesday, sinceFirst is (4 - 2 + 7) % 7 = 2, so back may run
    // from 2 (Monday) to -4 (the coming Sunday). Adding 7 keeps the remainder from going negative
    // when today's number is below the first weekday's. Later dates in this week therefore count
    // too.
    if (back <= sinceFirst && back >= sinceFirst - 6) return "This week";
    const std::string locale =
        calendar.locale.empty() ? std::string(icu::Locale::getDefault().getName()) : calendar.locale;
    return kit::phoneFormattedDate(date, "MMMM yyyy", locale, calendar.calendar);
}

PhoneHistoryList historyList(const std::vector<AnalysisRunRecord>& runs,
                             const std::vector<Recording>& recordings,
                             std::optional<ResearchAnalysisKind> kind, std::string_view query, Timestamp now,
                             const PhoneHistoryCalendar& calendar) {
    PhoneHistoryList list;
    list.runs = runs;
    PhoneWorkspaceData::sortRunsNewestFirst(list.runs);
    list.chips = historyChips(list.runs);
    std::unordered_map<Uuid, const Recording*> byId;
    // The map points into the caller's recordings, which outlive this call; for a repeated id the
    // first recording stays.
    for (const auto& r : recordings) byId.emplace(r.id, &r);
    const std::string trimmed = phoneTrimmedQuery(query);
    const std::u16string folded = phoneSearchFolded(trimmed);
    std::unordered_map<std::string, std::size_t> groupOf;
    for (const auto& run : list.runs) {
        // Filtering starts after the chips are counted, so their numbers don't change with the
        // kind or the search.
        if (kind && run.analysisModule != *kind) continue;
        if (!trimmed.empty()) {
            const auto found = byId.find(run.recordingId);
            const std::string text =
                run.title + " " +
                PhoneWorkspaceData::runLine(run, found != byId.end() ? found->second : nullptr);
            if (phoneSearchFolded(text).find(folded) == std::u16string::npos) continue;
        }
        std::string title = historyGroupTitle(run.savedAt, now, calendar);
        // The current group count is the index a new group will take, so it is stored before the
        // push. The map keeps its own copy of the title, which leaves the local one free to be
        // moved.
        const auto [it, added] = groupOf.emplace(title, list.groups.size());
        if (added) list.groups.push_back({std::move(title), {}});
        list.groups[it->second].runs.push_back(run);
    }
    return list;
}

std::string historyNoMatchLine(std::string_view query) {
    return "No saved run matches “" + std::string(query) + "”.";
}

}  // namespace nevo::compact
