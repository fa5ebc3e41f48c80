#pragma once

// The compact analysis history: its kind chips ("All" and one per kind that has runs, counts over
// every run), the runs a kind filter and a search keep, and their groups by the day they were saved:
// "Today", "Yesterday", "This week" (the week of now, from the calendar's first weekday), then the
// month and year ("MMMM yyyy" in the locale).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "kit/PhoneTimeTexts.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisRunRecord.h"

namespace nevo::compact {

// The calendar the groups are made in: the zone, the locale of the month titles (an ICU id, empty
// for the process default) and the first day of the week (1 Sunday ... 7 Saturday; 0 the locale's).
struct PhoneHistoryCalendar {
    kit::PhoneCalendar calendar;
    std::string locale;
    int firstWeekday = 0;
    bool operator==(const PhoneHistoryCalendar&) const = default;
};

struct PhoneHistoryChip {
    std::optional<ResearchAnalysisKind> kind;  // none: "All"
    std::string title;
    long long count = 0;
    bool operator==(const PhoneHistoryChip&) const = default;
};

struct PhoneHistoryGroup {
    std::string title;
    std::vector<AnalysisRunRecord> runs;
    bool operator==(const PhoneHistoryGroup&) const = default;
};

// "PSD", "Band Power", "Overview", "Time-Frequency", "Time-Domain", "Groups", "Aperiodic", else the
// kind's title ("Spectrogram"): the first of those whose title part the kind's title holds.
std::string historyChipTitle(ResearchAnalysisKind kind);
std::vector<PhoneHistoryChip> historyChips(const std::vector<AnalysisRunRecord>& runs);
// The first day of the week `calendar` uses (1 Sunday ... 7 Saturday).
int historyFirstWeekday(const PhoneHistoryCalendar& calendar);
std::string historyGroupTitle(Timestamp date, Timestamp now, const PhoneHistoryCalendar& calendar);

// The runs of the page, newest first, kept by the kind filter and the search over the title and
// the run line, grouped in the order their first run comes.
struct PhoneHistoryList {
    std::vector<AnalysisRunRecord> runs;  // every run, newest first
    std::vector<PhoneHistoryChip> chips;
    std::vector<PhoneHistoryGroup> groups;
};
PhoneHistoryList historyList(const std::vector<AnalysisRunRecord>& runs,
                             const std::vector<Recording>& recordings,
                             std::optional<ResearchAnalysisKind> kind, std::string_view query, Timestamp now,
                             const PhoneHistoryCalendar& calendar);

// "No saved run matches “<query as typed>”."
std::string historyNoMatchLine(std::string_view query);

}  // namespace nevo::compact
