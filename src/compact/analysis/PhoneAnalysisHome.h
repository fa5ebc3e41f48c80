#pragma once

// The compact Analysis tab without its views: which recording is current (the one picked, else
// the latest opened, else the newest import), its card, the two latest saved runs under
// "Continue", the module catalogue in four categories, what a module row launches (a route over
// the recording's resume window with its viewer filter and analysable channels), what the tab's
// stack holds, and the recording picker's search, Recent list and subject groups. Everything is
// read from the lists it is given; nothing here keeps state.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysispages/AnalysisCatalogue.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "compact/analysis/PhoneAnalysisRoute.h"
#include "compact/home/PhoneActivity.h"
#include "kit/PhoneTimeTexts.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisRunRecord.h"
#include "store/LibraryPatient.h"

namespace nevo::compact {

// ---- the catalogue ----

// One row of a module list: symbol, title, an optional short value before the chevron and the
// tall form (48 points, an up-and-down chevron). The tab passes no value and the normal height.
struct PhoneModuleRowValue {
    analysispages::ResearchAnalysisModule module = analysispages::ResearchAnalysisModule::powerSpectrum;
    std::string icon;
    std::string title;
    std::optional<std::string> value;
    bool tall = false;
    std::string identifier;  // "AnalysisModule-" and the title
    bool operator==(const PhoneModuleRowValue&) const = default;
};

struct PhoneAnalysisCategory {
    analysispages::AnalysisHubCategory category = analysispages::AnalysisHubCategory::frequencyContent;
    std::string title;        // the spoken title ("Signal and Change Over Time")
    std::string description;  // the header's info line
    std::string identifier;   // "AnalysisCategory-" and the raw title (with the ampersand)
    std::vector<PhoneModuleRowValue> modules;
    bool operator==(const PhoneAnalysisCategory&) const = default;
};

// The symbol of a module's row ("chart.xyaxis.line", "waveform.path.ecg", ...).
std::string_view phoneModuleSymbol(analysispages::ResearchAnalysisModule module);
std::string_view phoneCategoryDescription(analysispages::AnalysisHubCategory category);
// The four categories in hub order, each with its modules in the hub table's order.
const std::vector<PhoneAnalysisCategory>& phoneAnalysisCatalogue();

// ---- the current recording and its card ----

// The picked recording while the library holds it, else the latest opened (the first of equal
// times), else the newest import (the library's order code 0); none for an empty library.
std::optional<Recording> phoneAnalysisCurrentRecording(const std::vector<Recording>& recordings,
                                                       const std::optional<Uuid>& chosenID);

// The name of the first subject with the recording's subject id; none without one, or when the
// subject is gone.
std::optional<std::string> phoneSubjectName(const Recording& recording,
                                            const std::vector<store::LibraryPatient>& patients);

// The name the tab and its picker show, search and identify a recording by: its display name
// trimmed, or its anonymised id when that leaves nothing (a recording stored without a name).
std::string phoneRecordingName(const Recording& recording);

struct PhoneAnalysisRecordingCard {
    std::string name;
    std::string line;                // "Subject 1 | 10:00 | 19 channels"
    std::string accessibilityLabel;  // "Recording, " and the name
    bool operator==(const PhoneAnalysisRecordingCard&) const = default;
};
inline constexpr std::string_view kRecordingCardHint = "Choose another recording";
inline constexpr std::string_view kRecordingCardIdentifier = "AnalysisRecordingCard";
// The subject (left out without one), the clock text of the duration and "1 channel" or
// "N channels", by " | ".
std::string phoneAnalysisCardLine(const Recording& recording, const std::optional<std::string>& subjectName);
PhoneAnalysisRecordingCard phoneAnalysisRecordingCard(const Recording& recording,
                                                      const std::vector<store::LibraryPatient>& patients);

// ---- Continue ----

inline constexpr std::size_t kContinueRunLimit = 2;
// The recording's saved runs, newest first (equal times keep the list's order), at most two.
std::vector<AnalysisRunRecord> phoneContinueRuns(const std::vector<AnalysisRunRecord>& runs,
                                                 const Uuid& recordingID);

struct PhoneContinueRow {
    PhoneActivityEntry entry;  // id the run's UUID text, kind analysis, the module's title
    bool isFirst = false;
    bool isLast = false;
    std::string timeText;    // the short date of the save against now
    std::string identifier;  // "ContinueAnalysisRun-" and the run's UUID text
    bool operator==(const PhoneContinueRow&) const = default;
};
std::vector<PhoneContinueRow> phoneContinueRows(const std::vector<AnalysisRunRecord>& runs,
                                                const Recording& recording, Timestamp now,
                                                const kit::PhoneCalendar& calendar = {});

// ---- launching a module ----

// The context a module row opens with: the recording's resume window as the viewer window, its
// viewer filter (the standard one without), the analysable channels of its selection, the current
// viewer window as the range, raw data, origin viewer, no viewer to move.
AnalysisLaunchContext phoneModuleLaunchContext(const Recording& recording);
// A new route (a fresh id) for the module over that context.
PhoneAnalysisRoute phoneModuleRoute(analysispages::ResearchAnalysisModule module, const Recording& recording);

// What the tab's stack holds: a module page, a saved run's page, or the analysis history. Equal
// when the case is and, for a module, the routes' ids, for a run, the run ids.
struct PhoneAnalysisPush {
    struct Module {
        PhoneAnalysisRoute route;
        bool operator==(const Module&) const = default;
    };
    struct Run {
        Uuid id;
        bool operator==(const Run&) const = default;
    };
    struct History {
        bool operator==(const History&) const = default;
    };
    using Value = std::variant<Module, Run, History>;
    Value value;
    bool operator==(const PhoneAnalysisPush&) const = default;
    // "module", "run" or "history".
    std::string_view kind() const;
};

// ---- the recording picker ----

inline constexpr std::string_view kNoSubjectGroupKey = "none";

struct PhoneRecordingPickerGroup {
    std::string key;                    // the subject's UUID text, or "none"
    std::string title;                  // the subject's name, or "No Subject"
    std::vector<Recording> recordings;  // newest import first
    bool operator==(const PhoneRecordingPickerGroup&) const = default;
};

// The search text trimmed of white space and line breaks at both ends; blank: browse.
std::string phonePickerQuery(std::string_view searchText);
// The library newest import first (order code 0), keeping the names (phoneRecordingName) that
// contain the query with letter case ignored. Every recording for a blank query.
std::vector<Recording> phonePickerResults(const std::vector<Recording>& recordings, std::string_view query);
// The three latest opened, latest first (equal times keep the list's order); none ever opened:
// empty.
inline constexpr std::size_t kRecentRecordingLimit = 3;
std::vector<Recording> phonePickerRecent(const std::vector<Recording>& recordings);
// One group per subject in subject order (pinned first, then by name), then "No Subject"; groups
// without recordings are left out.
std::vector<PhoneRecordingPickerGroup> phonePickerGroups(const std::vector<Recording>& recordings,
                                                         const std::vector<store::LibraryPatient>& patients);
// The group key of the chosen recording (the one group open when the picker appears); none when
// nothing is chosen or the library does not hold it.
std::optional<std::string> phonePickerOpenGroup(const std::vector<Recording>& recordings,
                                                const std::optional<Uuid>& chosenID);

}  // namespace nevo::compact

template <>
struct std::hash<nevo::compact::PhoneAnalysisPush> {
    std::size_t operator()(const nevo::compact::PhoneAnalysisPush& push) const noexcept;
};
