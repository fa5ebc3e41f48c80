/*
 * Builds the activity list of one recording from its own fields and from lists that may hold
 * records of other recordings. Each source is filtered by recording id and turned into entries
 * with a kind, a time, a title and a detail text; the helpers above only format those texts.
 * Entries are appended source by source and put in time order at the end.
 */
#include "compact/recording/PhoneRecordingActivity.h"

#include <map>

#include "base/Numbers.h"
#include "compact/home/PhoneRecordingTexts.h"
#include "model/quality/ChannelReviews.h"
#include "workspacepages/research/WorkspaceActivity.h"

namespace nevo::compact {

namespace {

using Kind = PhoneActivityEntry::Kind;

std::string rangeText(double start, double duration) {
    return kit::phoneClockText(start) + " to " + kit::phoneClockText(start + duration);
}

// Up to four names are written out; from five on three are, so the remainder is at least 2: "Fp1,
// F3, C3 and 2 more".
std::string channelNames(const std::vector<std::string>& labels) {
    std::string out;
    const std::size_t shown = labels.size() <= 4 ? labels.size() : 3;
    for (std::size_t i = 0; i < shown; ++i) out += (i == 0 ? "" : ", ") + labels[i];
    if (labels.size() > 4)
        out += " and " + numbers::integer(static_cast<std::int64_t>(labels.size() - 3)) + " more";
    return out;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? "" : std::string(separator)) + parts[i];
    return out;
}

}  // namespace

// Entry ids join a prefix for the source with the record's id, or with the recording's id where no
// single record stands behind the entry. Those entries also leave the last field empty.
std::vector<PhoneActivityEntry> recordingEntries(const Recording& recording,
                                                 const std::vector<AnalysisRunRecord>& analysisRuns,
                                                 const std::vector<PreprocessingRun>& preprocessingRuns,
                                                 const std::vector<LocalExportRecord>& exportRecords,
                                                 const std::vector<SavedResearchWindow>& savedWindows,
                                                 const kit::PhoneCalendar& calendar) {
    const Uuid& id = recording.id;
    const std::string idText = id.text();
    std::vector<PhoneActivityEntry> entries;

    for (const auto& run : analysisRuns) {
        if (run.recordingId != id) continue;
        std::vector<std::string> parts{"Saved run"};
        // A run without a positive duration has no range to show, so its detail goes straight from
        // "Saved run" to the channels.
        if (run.provenance.duration > 0)
            parts.push_back(rangeText(run.provenance.startTime, run.provenance.duration));
        if (!run.provenance.selectedChannels.empty())
            parts.push_back(channelNames(run.provenance.selectedChannels));
        entries.push_back({"analysis-" + run.id.text(), Kind::analysis, run.savedAt,
                           std::string(toRaw(run.analysisModule)), joined(parts, " | "), id, run.id});
    }
    for (const auto& run : preprocessingRuns) {
        if (run.recordingId != id) continue;
        // Dated by the last update, so a run that is updated later moves up the list.
        entries.push_back({"preprocessing-" + run.id.text(), Kind::preprocessing, run.updatedAt,
                           "Preprocessing run", run.name, id, run.id});
    }
    // An entry needs a time to be sorted by, so a review without an update time is left out, as is
    // one with nothing marked.
    if (const auto& review = recording.badChannelReview;
        review && review->updatedAt && !review->markedBad.empty()) {
        std::vector<std::string> labels;
        // Labels follow the order of the marked indexes; an index that matches no channel adds
        // none.
        for (const std::int64_t index : review->markedBad)
            for (const auto& c : recording.channels)
                if (c.index == index) {
                    labels.push_back(c.label);
                    break;
                }
        std::string detail;
        if (labels.size() == 1 || labels.size() == 2) {
            detail = joined(labels, " and ") + " marked bad";
        } else {
            // Counts the marked indexes, not the labels found, so one index without a channel
            // still reads "1 channel marked bad".
            const std::size_t n = review->markedBad.size();
            detail = numbers::integer(static_cast<std::int64_t>(n)) + (n == 1 ? " channel" : " channels") +
                     " marked bad";
        }
        entries.push_back({"bad-" + idText, Kind::badChannels, *review->updatedAt, "Bad channels", detail, id,
                           std::nullopt});
    }
    for (const auto& record : exportRecords) {
        if (record.recordingId != id) continue;
        // A handoff differs from other exports in kind and title only; both keep the "export-"
        // prefix in their id.
        const bool handoff = workspacepages::isHandoffExportType(record.exportType);
        entries.push_back({"export-" + record.id.text(), handoff ? Kind::handoff : Kind::exported,
                           record.createdAt,
                           handoff ? std::string("Research Handoff") : exportActivityTitle(record.exportType),
                           record.title, id, record.id});
    }
    for (const auto& window : savedWindows) {
        if (window.recordingId != id) continue;
        std::string detail = rangeText(window.start, window.duration);
        if (!window.label.empty()) detail = window.label + " | " + detail;
        entries.push_back({"window-" + window.id.text(), Kind::window, window.createdAt, "Saved window",
                           detail, id, window.id});
    }
    struct NotesDay {
        std::int64_t count = 0;
        Timestamp latest;
    };
    // Notes are grouped by the start of their day in the given calendar, one entry a day. That
    // start is also part of the entry's id, which therefore stays the same when more notes are
    // added on that day.
    std::map<std::int64_t, NotesDay> notesByDay;
    for (const auto& note : recording.localNotes) {
        NotesDay& day = notesByDay[kit::phoneStartOfDay(note.createdAt, calendar).unixSeconds()];
        // The first note of a day sets the time outright, because the default one stands for no
        // note. The count must go up after this test.
        day.latest = day.count == 0 ? note.createdAt : std::max(day.latest, note.createdAt);
        ++day.count;
    }
    for (const auto& [start, day] : notesByDay)
        entries.push_back({"annotations-" + idText + "-" + numbers::integer(start), Kind::annotations,
                           day.latest, "Annotations", numbers::integer(day.count) + " added", id,
                           std::nullopt});
    // Without a last viewed position the detail falls back to "Opened".
    if (recording.lastOpenedAt)
        entries.push_back({"viewed-" + idText, Kind::viewed, *recording.lastOpenedAt, "Viewed",
                           recording.lastViewedSeconds
                               ? "to " + kit::phoneClockText(*recording.lastViewedSeconds)
                               : std::string("Opened"),
                           id, std::nullopt});
    // Added without a condition, so the list holds at least this entry.
    entries.push_back(
        {"imported-" + idText, Kind::imported, recording.importedAt, "Imported",
         channelCountText(recording.channelCount) + ", " + recording.formatLabel() + " | de-identified", id,
         std::nullopt});
    // Needed because the entries so far stand grouped by source, not by time.
    sortNewestFirst(entries);
    return entries;
}

}  // namespace nevo::compact
