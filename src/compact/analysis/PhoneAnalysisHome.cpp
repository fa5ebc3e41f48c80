/*
 * Turns the recording, subject and run lists it is given into the values the compact Analysis tab
 * shows. The current recording is chosen first; its card, its Continue rows and the launch context
 * of a module are then derived from it. A module launch takes its window from resumeWindow and is
 * wrapped in a route with a fresh id, which is what tells one pushed page from another. The picker
 * functions work on sorted or filtered copies, so the caller's lists keep their order. The
 * catalogue is the one value kept between calls, and it does not change once built.
 */
#include "compact/analysis/PhoneAnalysisHome.h"

#include <algorithm>

#include "analysis/AnalysisDataSources.h"
#include "analysispages/AnalysisLaunch.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "compact/analysis/CompactAnalysisUtilities.h"
#include "compact/home/PhoneActivity.h"
#include "library/LibraryOrder.h"

namespace nevo::compact {

using analysispages::AnalysisHubCategory;
using analysispages::AnalysisHubItem;
using analysispages::ResearchAnalysisModule;

std::string_view phoneModuleSymbol(ResearchAnalysisModule module) {
    switch (module) {
        case ResearchAnalysisModule::powerSpectrum:
            return "chart.xyaxis.line";
        case ResearchAnalysisModule::timeDomain:
            return "waveform.path.ecg";
        case ResearchAnalysisModule::timeFrequency:
            return "squareshape.split.2x2";
        case ResearchAnalysisModule::spectrogram:
            return "squareshape.split.3x3";
        case ResearchAnalysisModule::bandPowerTimeline:
            return "chart.line.uptrend.xyaxis";
        case ResearchAnalysisModule::regionalBandPower:
            return "chart.bar";
        case ResearchAnalysisModule::aperiodicSpectralSlope:
            return "chart.line.downtrend.xyaxis";
        case ResearchAnalysisModule::recordingOverview:
            return "square.grid.2x2";
    }
    // Reached just by a value outside the cases above. The switch has no default label, so a
    // compiler can warn when a new module is added without a symbol.
    return "chart.xyaxis.line";
}

std::string_view phoneCategoryDescription(AnalysisHubCategory category) {
    switch (category) {
        case AnalysisHubCategory::frequencyContent:
            return "Inspect frequency power, rhythms, and time-frequency distribution.";
        case AnalysisHubCategory::signalChangeOverTime:
            return "Measure amplitude and follow spectral change across the selected analysis range.";
        case AnalysisHubCategory::compareWindowsOrGroups:
            return "Compare user-defined windows or channel groups with one consistent module.";
        case AnalysisHubCategory::exploratorySpectralModel:
            return "Estimate local aperiodic slope, offset, residual peaks, and fit quality.";
    }
    // An empty text for a value outside the four cases; the caller can still build a string from
    // it.
    return {};
}

const std::vector<PhoneAnalysisCategory>& phoneAnalysisCatalogue() {
    // The lambda runs once, on the first call, and later calls return the same vector. Callers may
    // therefore hold the reference, but a change in the hub table's titles at run time would not
    // show up here.
    static const std::vector<PhoneAnalysisCategory> catalogue = [] {
        std::vector<PhoneAnalysisCategory> out;
        for (const AnalysisHubCategory category : analysispages::kAllAnalysisHubCategories) {
            PhoneAnalysisCategory section;
            section.category = category;
            section.title = std::string(analysispages::spokenTitle(category));
            section.description = std::string(phoneCategoryDescription(category));
            section.identifier = "AnalysisCategory-" + std::string(toRaw(category));
            for (const AnalysisHubItem& item : AnalysisHubItem::items(category)) {
                PhoneModuleRowValue row;
                row.module = item.module;
                row.icon = std::string(phoneModuleSymbol(item.module));
                row.title = std::string(analysispages::moduleTitle(item.module));
                // This identifier is built from the title, so rewording a module's title changes
                // it as well; the section's identifier above depends on the raw category value
                // instead.
                row.identifier = "AnalysisModule-" + row.title;
                section.modules.push_back(std::move(row));
            }
            out.push_back(std::move(section));
        }
        return out;
    }();
    return catalogue;
}

std::optional<Recording> phoneAnalysisCurrentRecording(const std::vector<Recording>& recordings,
                                                       const std::optional<Uuid>& chosenID) {
    // A chosen id that is no longer in the list is not an error: the search falls through to the
    // last opened recording, as if nothing had been chosen.
    if (chosenID) {
        const auto chosen = std::find_if(recordings.begin(), recordings.end(),
                                         [&](const Recording& r) { return r.id == *chosenID; });
        if (chosen != recordings.end()) return *chosen;
    }
    if (auto opened = lastOpenedRecording(recordings)) return opened;
    // Must come before the min_element below, whose result for an empty list is end() and may not
    // be dereferenced.
    if (recordings.empty()) return std::nullopt;
    // The comparison says which recording sorts earlier, so the minimum is the first in
    // newest-import order, found without sorting or copying the list.
    const auto newest =
        std::min_element(recordings.begin(), recordings.end(), [](const Recording& a, const Recording& b) {
            return library::recordingSortPrecedes(a, b, library::RecordingSortOrder::importedNewestFirst);
        });
    return *newest;
}

std::optional<std::string> phoneSubjectName(const Recording& recording,
                                            const std::vector<store::LibraryPatient>& patients) {
    // Tested before the loop because the loop dereferences patientID for each subject.
    if (!recording.patientID) return std::nullopt;
    for (const auto& p : patients)
        if (p.id == *recording.patientID) return p.name;
    return std::nullopt;
}

std::string phoneAnalysisCardLine(const Recording& recording, const std::optional<std::string>& subjectName) {
    std::string line;
    if (subjectName) line = *subjectName + " | ";
    line += kit::phoneClockText(recording.durationSeconds);
    // Just a count of 1 takes the singular; 0 reads "0 channels".
    line += " | " + numbers::integer(recording.channelCount) +
            (recording.channelCount == 1 ? " channel" : " channels");
    return line;
}

PhoneAnalysisRecordingCard phoneAnalysisRecordingCard(const Recording& recording,
                                                      const std::vector<store::LibraryPatient>& patients) {
    // Resolved once and used for both the visible name and the spoken label, so the two cannot
    // differ.
    const std::string name = phoneRecordingName(recording);
    return {name, phoneAnalysisCardLine(recording, phoneSubjectName(recording, patients)),
            "Recording, " + name};
}

std::string phoneRecordingName(const Recording& recording) {
    // The card, the picker's search and the labels all take the name from here; reading the
    // display name directly elsewhere would make the search miss what the row shows.
    return analysispages::analysisTitle(recording);
}

std::vector<AnalysisRunRecord> phoneContinueRuns(const std::vector<AnalysisRunRecord>& runs,
                                                 const Uuid& recordingID) {
    std::vector<AnalysisRunRecord> out;
    // Filtering comes before the cut to the limit. Cutting first could fill both places with
    // another recording's newer runs and leave this one with none.
    for (const auto& run : runs)
        if (run.recordingId == recordingID) out.push_back(run);
    std::stable_sort(out.begin(), out.end(), [](const AnalysisRunRecord& a, const AnalysisRunRecord& b) {
        return a.savedAt > b.savedAt;
    });
    // The guard matters because resize also grows: with one run and no test, it would add an empty
    // run to reach two.
    if (out.size() > kContinueRunLimit) out.resize(kContinueRunLimit);
    return out;
}

std::vector<PhoneContinueRow> phoneContinueRows(const std::vector<AnalysisRunRecord>& runs,
                                                const Recording& recording, Timestamp now,
                                                const kit::PhoneCalendar& calendar) {
    const auto shown = phoneContinueRuns(runs, recording.id);
    std::vector<PhoneContinueRow> rows;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const AnalysisRunRecord& run = shown[i];
        PhoneContinueRow row;
        row.entry.id = run.id.text();
        row.entry.kind = PhoneActivityEntry::Kind::analysis;
        row.entry.date = run.savedAt;
        row.entry.title = std::string(toRaw(run.analysisModule));
        // Passing the recording lets the text say "Full recording"; without it the range would be
        // written as clock times in every case.
        row.entry.detail = phoneRunRangeText(run, &recording);
        row.entry.recordingID = recording.id;
        row.entry.sourceID = run.id;
        // A single run is both first and last; with two, row 0 is first and row 1 is last.
        row.isFirst = i == 0;
        row.isLast = i + 1 == shown.size();
        row.timeText = phoneShortDateText(run.savedAt, now, calendar);
        row.identifier = "ContinueAnalysisRun-" + run.id.text();
        rows.push_back(std::move(row));
    }
    return rows;
}

AnalysisLaunchContext phoneModuleLaunchContext(const Recording& recording) {
    // The range comes from the same rule that reopens the viewer, so a module starts on the
    // stretch the viewer would show. A recording last viewed at 60 s with a 10 s window launches
    // over 55 to 65 s, if it is long enough.
    const ResumeWindow window = resumeWindow(recording);
    AnalysisLaunchContext context;
    context.recording = recording;
    context.origin = AnalysisLaunchOrigin::viewer;
    context.visibleStart = window.start;
    context.visibleDuration = window.length;
    // A recording without a stored viewer filter gets the standard one, so the context has filter
    // settings in either case.
    context.filterSettings = recording.viewerFilter.value_or(FilterSettings::standard);
    context.initialChannelIndexes = analyzableChannelIndexes(recording.selectedChannelIndexes, recording);
    context.scopeKind = ResearchScopeKind::currentViewerWindow;
    context.initialDataSourceID = "raw";
    return context;
}

PhoneAnalysisRoute phoneModuleRoute(ResearchAnalysisModule module, const Recording& recording) {
    // The braces fill id, module and context by position, so this line depends on the member order
    // of PhoneAnalysisRoute.
    return PhoneAnalysisRoute{Uuid::random(), module, phoneModuleLaunchContext(recording)};
}

std::string_view PhoneAnalysisPush::kind() const {
    // The numbers are positions in the Value variant: Module 0, Run 1, History 2. Reordering the
    // alternatives would swap these texts without a compile error, and a new one would read
    // "history" until it has its own case.
    switch (value.index()) {
        case 0:
            return "module";
        case 1:
            return "run";
        default:
            return "history";
    }
}

std::string phonePickerQuery(std::string_view searchText) {
    return std::string(text::trimmedWhitespace(searchText));
}

namespace {

// Takes the list by value, so the sort works on a copy and the caller's order is untouched.
std::vector<Recording> newestImportFirst(std::vector<Recording> recordings) {
    library::sortRecordings(recordings, library::RecordingSortOrder::importedNewestFirst);
    return recordings;
}

}  // namespace

std::vector<Recording> phonePickerResults(const std::vector<Recording>& recordings, std::string_view query) {
    std::vector<Recording> ordered = newestImportFirst(recordings);
    library::RecordingSearch search(query);
    // Removing after the sort keeps the newest-first order of those that remain. The match uses
    // phoneRecordingName, so a recording shown by its anonymised id is found by that id.
    std::erase_if(ordered, [&](const Recording& r) { return !search.matchesName(phoneRecordingName(r)); });
    return ordered;
}

std::vector<Recording> phonePickerRecent(const std::vector<Recording>& recordings) {
    std::vector<Recording> opened;
    // Recordings never opened are dropped here, which is what lets the comparison below
    // dereference lastOpenedAt without a test.
    for (const auto& r : recordings)
        if (r.lastOpenedAt) opened.push_back(r);
    std::stable_sort(opened.begin(), opened.end(), [](const Recording& a, const Recording& b) {
        return *a.lastOpenedAt > *b.lastOpenedAt;
    });
    if (opened.size() > kRecentRecordingLimit) opened.resize(kRecentRecordingLimit);
    return opened;
}

std::vector<PhoneRecordingPickerGroup> phonePickerGroups(const std::vector<Recording>& recordings,
                                                         const std::vector<store::LibraryPatient>& patients) {
    const std::vector<Recording> ordered = newestImportFirst(recordings);
    std::vector<store::LibraryPatient> subjects = patients;
    library::sortPatients(subjects);
    std::vector<PhoneRecordingPickerGroup> groups;
    // Each subject walks the same sorted list, so every group comes out newest import first
    // without a sort of its own. An unset patientID does not equal any subject's id, so those
    // recordings are left for the last group.
    for (const auto& subject : subjects) {
        PhoneRecordingPickerGroup group{subject.id.text(), subject.name, {}};
        for (const auto& r : ordered)
            if (r.patientID == subject.id) group.recordings.push_back(r);
        if (!group.recordings.empty()) groups.push_back(std::move(group));
    }
    PhoneRecordingPickerGroup none{std::string(kNoSubjectGroupKey), "No Subject", {}};
    for (const auto& r : ordered)
        if (!r.patientID) none.recordings.push_back(r);
    if (!none.recordings.empty()) groups.push_back(std::move(none));
    return groups;
}

std::optional<std::string> phonePickerOpenGroup(const std::vector<Recording>& recordings,
                                                const std::optional<Uuid>& chosenID) {
    if (!chosenID) return std::nullopt;
    // Builds the key the same way phonePickerGroups does, the subject's id text or the shared
    // "none" key; the two must stay alike or the chosen recording's group would not be found.
    for (const auto& r : recordings)
        if (r.id == *chosenID) return r.patientID ? r.patientID->text() : std::string(kNoSubjectGroupKey);
    return std::nullopt;
}

}  // namespace nevo::compact

std::size_t std::hash<nevo::compact::PhoneAnalysisPush>::operator()(
    const nevo::compact::PhoneAnalysisPush& push) const noexcept {
    using P = nevo::compact::PhoneAnalysisPush;
    // The case index is mixed in so that a module and a run with the same id normally hash apart.
    // A history push has no id, so h stays 0 and the result is 2 × 1000003 = 2000006.
    const std::size_t seed = push.value.index();
    const std::hash<nevo::Uuid> uuid;
    std::size_t h = 0;
    // Only the route's id is hashed, matching its equality. Hashing the module or context too
    // could give equal pushes different hashes and break lookups in unordered containers.
    if (const auto* m = std::get_if<P::Module>(&push.value)) h = uuid(m->route.id);
    if (const auto* r = std::get_if<P::Run>(&push.value)) h = uuid(r->id);
    return seed * 1000003u ^ h;
}
