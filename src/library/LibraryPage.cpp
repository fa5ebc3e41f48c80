/*
 * Works out what the library page shows as plain values: widths, rows, the kept selection, drop
 * decisions, texts and facts. Nothing here changes its inputs or keeps state between calls; the
 * only static data is constant, so the functions need no order of calls. For the list, the
 * recordings are sorted, the ids matching the search are collected, and both go to the row
 * builder; the rows it returns are then what the selection falls back on. Small helpers for gaps,
 * counts, usable channels and the column width are shared, so different parts of the page agree on
 * the same wording and numbers.
 */
#include "library/LibraryPage.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "analysis/AnalysisDataSources.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "model/common/ModelTexts.h"
#include "model/edf/IdentifyingText.h"
#include "model/edf/RecordingTimeline.h"

namespace nevo::library {

namespace {

// Used only through its SHA-256 in recordingDetailText, so changing a single character here stops
// the sample from being recognised.
constexpr std::string_view kSampleFileName = "EEG-Nevoscan-Sample-Scalp-EEG.edf";

// A recording with no stored segments, or an empty list of them, counts as one unbroken segment as
// long as the recording, so the gap search is never handed an empty list.
std::vector<RecordedSegment> segmentsOf(const Recording& recording) {
    if (recording.recordedSegments && !recording.recordedSegments->empty())
        return *recording.recordedSegments;
    RecordedSegment whole;
    whole.durationSeconds = recording.durationSeconds;
    return {whole};
}

std::optional<std::string> gapText(const Recording& recording) {
    return gapSummary(recordingGaps(segmentsOf(recording)));
}

}  // namespace

// ---- drags --------------------------------------------------------------------------------

std::string recordingReferencePayload(const Uuid& recording) {
    return recording.text();
}

// A payload that is present but does not parse as a UUID is no error: it falls through to the id
// stored at the start of the drag. White space around the payload is trimmed before parsing.
std::optional<Uuid> droppedRecording(std::optional<std::string_view> payload,
                                     std::optional<Uuid> dragStartedWith) {
    if (payload) {
        if (auto id = Uuid::parse(text::trimmedWhitespace(*payload))) return id;
    }
    return dragStartedWith;
}

// A refusing format returns at once, while a file list only sets a flag, because the refusing
// format may come later in the list. For example, "text/uri-list" followed by the recording
// reference type gives false. No formats at all also gives false.
bool dropIsFileImport(const std::vector<std::string>& formats) {
    bool hasFiles = false;
    for (const auto& format : formats) {
        // A substring search, so it finds the bare type as well as the MIME form, which puts
        // "application/x-" in front of it.
        if (format.find(kRecordingReferenceType) != std::string::npos) return false;
        // The same text is the tail of kWorkspaceTabMimeType; the two must change together or a
        // dragged tab would no longer be refused.
        if (format.find("com.brisden.duvevozezur.workspace-tab") != std::string::npos) return false;
        if (format == "text/uri-list") hasFiles = true;
    }
    return hasFiles;
}

LibraryDropTarget dropTarget(const store::LibraryRow& row) {
    if (const auto* p = std::get_if<store::LibraryRow::Patient>(&row.value)) return {p->patient.id};
    if (const auto* r = std::get_if<store::LibraryRow::RecordingEntry>(&row.value)) return {r->patientID};
    // Every other kind of row gives an empty target, which stands for the group without a subject.
    return {};
}

// The enter and leave reports of two neighbouring rows may come in either order. If row B reports
// entering before row A reports leaving, the hover already names B, A's id does not match, and B
// keeps the hover. The row id is compared rather than the target, since several rows can share one
// target.
std::optional<LibraryDropHover> hoverAfter(const std::optional<LibraryDropHover>& hover,
                                           const LibraryDropTarget& target, std::string_view rowID,
                                           bool targeted) {
    if (targeted) return LibraryDropHover{target, std::string(rowID)};
    if (hover && hover->rowID == rowID) return std::nullopt;
    return hover;
}

// ---- frame --------------------------------------------------------------------------------

double libraryColumnWidth(double pageWidth) {
    const double share = pageWidth * 0.46;
    // Written as a negated test so that a width that is not a number also ends at 300. A page of
    // 600 has a share of 276 and gets 300, one of 700 gets 322, and from about 809 upwards the cap
    // of 372 holds.
    if (!(share > 300)) return 300;
    return std::min(share, 372.0);
}

// The limits apply to what is left beside the recording column. A page of 1000 without a selection
// is full; with one, 372 goes to the column and the remaining 628 gives medium. Exactly 520 is
// already medium and exactly 700 already full.
RecordingTableDensity tableDensity(double pageWidth, bool hasSelection) {
    double available = pageWidth;
    if (hasSelection) available -= libraryColumnWidth(pageWidth);
    if (!(available >= 520)) return RecordingTableDensity::compact;
    if (available < 700) return RecordingTableDensity::medium;
    return RecordingTableDensity::full;
}

// ---- sorting ------------------------------------------------------------------------------

LibrarySort sortAfterPressing(const LibrarySort& current, LibrarySort::Column pressed) {
    if (current.column == pressed) return {pressed, !current.ascending};
    return {pressed, pressed == LibrarySort::Column::name};
}

// Built once on first use and never changed, so the returned reference and the views in it stay
// valid while the program runs. It holds both directions of each of the four columns;
// librarySortShortTitle relies on that.
const std::array<LibrarySortMenuEntry, 8>& librarySortMenu() {
    using C = LibrarySort::Column;
    static const std::array<LibrarySortMenuEntry, 8> menu{{
        {{C::imported, false}, "Imported (newest)", "Newest"},
        {{C::imported, true}, "Imported (oldest)", "Oldest"},
        {{C::name, true}, "Name (A\u2013Z)", "Name A\u2013Z"},
        {{C::name, false}, "Name (Z\u2013A)", "Name Z\u2013A"},
        {{C::duration, false}, "Duration (longest)", "Longest"},
        {{C::duration, true}, "Duration (shortest)", "Shortest"},
        {{C::channels, false}, "Channels (most)", "Most channels"},
        {{C::channels, true}, "Channels (fewest)", "Fewest channels"},
    }};
    return menu;
}

// Matches column and direction together. The empty result is reached only by a sort absent from
// the menu, so a new column needs two entries there to have a title.
std::string_view librarySortShortTitle(const LibrarySort& sort) {
    for (const auto& entry : librarySortMenu()) {
        if (entry.sort == sort) return entry.shortTitle;
    }
    return {};
}

// ---- rows ---------------------------------------------------------------------------------

bool isSearching(std::string_view searchText) {
    return !text::trimmedWhitespace(searchText).empty();
}

std::vector<Recording> sortedForLibrary(const std::vector<Recording>& recordings, const LibrarySort& sort) {
    return recordingsInLibraryOrder(recordings, sort);
}

std::vector<store::LibraryRow> visibleLibraryRows(const std::vector<Recording>& recordings,
                                                  const std::vector<store::LibraryPatient>& patients,
                                                  const LibrarySort& sort, std::string_view searchText,
                                                  bool starredOnly) {
    // An absent set means that no search is active, while a present but empty set means that a
    // search found nothing. The two must stay distinct, or a search without hits would look like
    // no search.
    std::optional<std::set<Uuid>> matches;
    if (isSearching(searchText)) {
        matches.emplace();
        for (const auto& r : recordingsMatchingSearch(recordings, searchText)) matches->insert(r.id);
    }
    // The builder gets the whole sorted list, not just the matches, together with the set of
    // matching ids. The order therefore comes from the sort alone, and the set only tells which
    // recordings matched.
    return store::LibraryRow::buildRows(sortedForLibrary(recordings, sort), patients, matches, searchText,
                                        starredOnly);
}

// The selection is looked up among all recordings, not among the rows, so a selected recording
// hidden by the search or the star filter stays selected. Only a recording that has left the
// library loses its selection.
std::optional<Uuid> keptSelection(const std::optional<Uuid>& selected,
                                  const std::vector<Recording>& recordings,
                                  const std::vector<store::LibraryRow>& rows, const LibrarySort& sort) {
    if (selected) {
        for (const auto& r : recordings) {
            if (r.id == *selected) return selected;
        }
    }
    if (auto first = store::LibraryRow::firstRecording(rows)) return first->id;
    // Must come before the last line, because front() on an empty list is undefined.
    if (recordings.empty()) return std::nullopt;
    // Reached when the library has recordings but the rows list none, for example after a search
    // without hits.
    return sortedForLibrary(recordings, sort).front().id;
}

// ---- texts --------------------------------------------------------------------------------

std::string recordingCountText(std::int64_t count) {
    if (count == 1) return "1 recording";
    return numbers::integer(count) + " recordings";
}

std::string patientHeaderCountText(std::int64_t count, bool isCollapsed) {
    if (count == 1) return "1 recording";
    // An empty subject shows the drag hint only while its stored fold is open; folded, it reads "0
    // recordings".
    if (count > 0 || isCollapsed) return numbers::integer(count) + " recordings";
    return "Empty. Drag recordings here";
}

std::string noPatientHeaderCountText(std::int64_t count) {
    if (count == 0) return "Drag a recording here to take it out of its subject";
    return recordingCountText(count);
}

// Uses the plain count, so an empty subject is read out as "0 recordings, open" rather than with
// the drag hint.
std::string patientHeaderAccessibilityValue(std::int64_t count, bool isShownOpen) {
    return recordingCountText(count) + ", " + (isShownOpen ? "open" : "folded");
}

std::string patientDeleteMessage(std::int64_t recordingCount) {
    if (recordingCount <= 0) return "It holds no recordings.";
    return "Its " + recordingCountText(recordingCount) +
           " stay in the Library, under No Subject. No recording is deleted.";
}

// The search is tested first: with a search and the star filter both on, the message speaks of the
// search. The text is quoted as typed, not trimmed.
std::string emptyResultMessage(std::string_view searchText, bool starredOnly) {
    if (isSearching(searchText)) return "No recordings match \"" + std::string(searchText) + "\".";
    if (starredOnly)
        return "No recordings have a star yet. Right-click a recording, or touch and hold it, and choose "
               "Star.";
    return {};
}

std::string importStatusLabel(std::int64_t batchTotal, std::int64_t batchPosition, std::string_view phase) {
    if (batchTotal >= 2)
        return "File " + numbers::integer(batchPosition) + " of " + numbers::integer(batchTotal) + " | " +
               std::string(phase);
    return std::string(phase);
}

// The first line that applies wins, in this order: the sample, a conversion note, status triggers,
// gaps, the research note, the anonymised id. A recording with 12 triggers and a gap thus shows
// "Status triggers: 12 events" and not the gap. The last step always has a value to return, so the
// order also decides what hides what.
std::string recordingDetailText(const Recording& recording) {
    if (recording.originalFileNameHash && *recording.originalFileNameHash == sha256Hex(kSampleFileName))
        return "Synthetic 10-20 teaching sample";
    if (recording.conversionNote && !recording.conversionNote->empty()) return *recording.conversionNote;
    if (const auto events = recording.statusEventCount(); events > 0)
        return "Status triggers: " + numbers::integer(events) + " events";
    if (auto gaps = gapText(recording)) return *gaps;
    const auto note = text::trimmedWhitespace(recording.researchNote);
    if (!note.empty()) return std::string(note);
    return recording.anonymizedRecordingId;
}

// Medium drops the preprocessing and export tags, and compact drops all of them. Reviewed,
// preprocessed, 3 analyses and exports give four tags at full but only "Reviewed" and "3 analyses"
// at medium. No analyses means no analysis tag.
std::vector<WorkflowTag> workflowTags(bool reviewed, bool preprocessed, std::int64_t analysisCount,
                                      bool hasExports, RecordingTableDensity density) {
    std::vector<WorkflowTag> tags;
    const bool full = density == RecordingTableDensity::full;
    if (density == RecordingTableDensity::compact) return tags;
    if (reviewed) tags.push_back({"Reviewed", "green"});
    if (preprocessed && full) tags.push_back({"Preprocessed", "neutral"});
    if (analysisCount == 1) tags.push_back({"1 analysis", "blue"});
    if (analysisCount >= 2) tags.push_back({numbers::integer(analysisCount) + " analyses", "blue"});
    if (hasExports && full) tags.push_back({"Exported", "orange"});
    return tags;
}

std::string recordingAccessibilityValue(const Recording& recording, bool isOpen) {
    std::string value = clockText(recording.durationSeconds) + ", " +
                        numbers::integer(recording.channelCount) +
                        (recording.channelCount == 1 ? " channel" : " channels");
    if (isOpen) value += ", open in a tab";
    // Pinned and starred are optional on a recording; an absent value counts as not set.
    if (recording.isPinned.value_or(false)) value += ", pinned";
    if (recording.isStarred.value_or(false)) value += ", starred";
    return value;
}

std::string quotedDeleteTitle(std::string_view name) {
    return "Delete \"" + std::string(name) + "\"";
}

// ---- recording column ---------------------------------------------------------------------

std::vector<EDFChannel> signalChannels(const Recording& recording) {
    std::vector<EDFChannel> out;
    for (const auto& c : recording.channels) {
        if (!c.isAnnotationChannel && c.hasValidCalibration()) out.push_back(c);
    }
    return out;
}

std::optional<std::string> sampleRateText(const Recording& recording) {
    // The set leaves one entry per distinct rate, compared exactly, so the slightest difference
    // between two usable channels reads as mixed. Annotation channels and channels of unusable
    // calibration have no say.
    std::set<double> rates;
    for (const auto& c : signalChannels(recording)) rates.insert(c.sampleRate);
    if (rates.empty()) return std::nullopt;
    if (rates.size() > 1) return "Mixed rates";
    const double r = *rates.begin();
    // Whole rates are shown without decimals. The size limit keeps the cast within 64 bits and
    // below 2^53, up to which a double holds every whole number exactly; infinite or larger values
    // take the two-decimal path instead.
    if (std::isfinite(r) && r == std::floor(r) && std::fabs(r) < 9.0e15)
        return numbers::integer(static_cast<std::int64_t>(r)) + " Hz";
    return numbers::fixed(r, 2) + " Hz";
}

std::optional<std::string> reviewStatusText(const Recording& recording) {
    if (recording.reviewedAt) return "Reviewed";
    if (!recording.lastOpenedAt) return "Not reviewed";
    return std::nullopt;
}

// True in exactly the case where reviewStatusText gives none, so a recording has either a status
// text or the Mark Reviewed action. Change both conditions together.
bool showsMarkReviewed(const Recording& recording) {
    return !recording.reviewedAt && recording.lastOpenedAt;
}

std::vector<std::string> recordingChips(const Recording& recording) {
    std::vector<std::string> chips{
        "Anonymised", recording.formatLabel(), clockText(recording.durationSeconds),
        numbers::integer(recording.channelCount) + (recording.channelCount == 1 ? " channel" : " channels")};
    // The rate comes last because it may be missing: without a usable signal channel the list
    // simply ends after the channel count.
    if (auto rate = sampleRateText(recording)) chips.push_back(*rate);
    return chips;
}

std::vector<ColumnFact> fileFacts(const Recording& recording) {
    std::vector<ColumnFact> facts;
    if (auto gaps = gapText(recording)) facts.push_back({"Gaps", *gaps});
    if (const auto events = recording.statusEventCount(); events > 0)
        facts.push_back({"Status triggers", numbers::integer(events) + " events"});
    if (recording.conversionNote) facts.push_back({"Source", *recording.conversionNote});
    return facts;
}

std::vector<ColumnFact> metadataFacts(const Recording& recording) {
    std::vector<ColumnFact> facts;
    facts.push_back({"Duration", clockText(recording.durationSeconds)});
    facts.push_back({"Channels", numbers::integer(recording.channelCount)});
    // The row appears only when there is at least one such channel; these are counted apart from
    // the stored channel count above, which is not reduced by them.
    if (const auto invalid = static_cast<std::int64_t>(recording.invalidCalibrationChannels().size());
        invalid > 0)
        facts.push_back({"Empty placeholders", numbers::integer(invalid) + ", not shown"});
    facts.push_back({"Selected", numbers::integer(static_cast<std::int64_t>(
                                     recording.selectedSignalChannelIndexes().size()))});
    facts.push_back({"Annotations", numbers::integer(recording.annotationCount)});
    facts.push_back({"Status", recording.anonymizationStatus == AnonymizationStatus::anonymized ? "Anonymised"
                                                                                                : "Failed"});
    facts.push_back({"Patient header", "Removed"});
    facts.push_back({"Recording header", "Replaced"});
    facts.push_back({"Original date/time", "Removed, relative time preserved"});
    return facts;
}

// Adding 4 before dividing rounds up, so each started group of five channels adds 37. For 21
// channels that is 5 groups and 236 + 185 = 421. Up to 20 channels stay at the minimum of 400, and
// from 51 on (11 groups, 643) the cap of 640 holds. A count of zero or less is treated as one.
double channelsSheetHeight(std::int64_t signalChannelCount) {
    const std::int64_t n = std::max<std::int64_t>(signalChannelCount, 1);
    const double height = 236.0 + 37.0 * static_cast<double>((n + 4) / 5);
    return std::clamp(height, 400.0, 640.0);
}

AnalysisLaunchContext recordingOverviewContext(const Recording& recording) {
    AnalysisLaunchContext context;
    context.recording = recording;
    context.origin = AnalysisLaunchOrigin::analysisTab;
    context.visibleStart = 0;
    // A recording of 1200 s gives 300 and one of 42 s gives 42. A negative length becomes 0 here
    // and then 10 below; the negated test there also catches a length that is not a number.
    double duration = std::clamp(recording.durationSeconds, 0.0, 300.0);
    if (!(duration > 0)) duration = 10;
    context.visibleDuration = duration;
    context.filterSettings = FilterSettings::defaults;
    context.initialChannelIndexes = selectedAnalyzableChannelIndexes(recording);
    context.initialDataSourceID = "raw";
    return context;
}

std::optional<std::string> workspaceLinkSection(std::string_view link) {
    if (link == "analysisHistory") return "Analysis";
    if (link == "preprocessingRuns" || link == "researchHandoffs" || link == "projectWorkspace")
        return "Workspace";
    return std::nullopt;
}

// Builds on the button's title, so the alert and its button name the recording in the same way.
std::string columnDeleteTitle(std::string_view name) {
    return quotedDeleteTitle(name) + "?";
}

}  // namespace nevo::library
