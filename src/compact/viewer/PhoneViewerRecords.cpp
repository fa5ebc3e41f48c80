/*
 * Holds the decisions and texts behind three panels and leaves drawing and storing to the caller.
 * An export runs as start, then finish, with the panel's open or closed flag deciding what happens
 * to the result. The window card is stepped and checked with canSave, then turned into a saved or
 * an excluded record by separate functions that do not repeat that check. Details are assembled
 * from a recording in one call, using small formatters for the rate, format, annotations and
 * import date.
 */
#include "compact/viewer/PhoneViewerRecords.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "base/Numbers.h"
#include "base/Text.h"
#include "kit/PhoneTimeTexts.h"
#include "model/edf/RecordingTimeline.h"
#include "viewer/ViewerScreen.h"

namespace nevo::compact {

// ---- Export This View ------------------------------------------------------------------------

std::string_view phoneExportWorkingWord(exportpanels::ViewerQuickExport kind) {
    using K = exportpanels::ViewerQuickExport;
    // PhoneExportFlight::rowTitles compares against these exact words, so a change here must be
    // made there too. Both figure formats share one word because they share one row.
    switch (kind) {
        case K::waveformPNG:
            return "picture";
        case K::displayedWindowCSV:
            return "csv";
        case K::figurePNG:
        case K::figurePDF:
            return "figure";
    }
    // Reached only by a value outside the enumeration.
    return "picture";
}

bool PhoneExportFlight::start(exportpanels::ViewerQuickExport kind, bool hasTraces) {
    // A refused start returns before touching any state, so the running export keeps its kind and
    // its closed flag.
    if (!hasTraces || running_) return false;
    running_ = kind;
    // Clears a close left over from an earlier export, which would otherwise make this one end
    // with its file removed.
    closed_ = false;
    return true;
}

std::optional<std::string> PhoneExportFlight::workingWord() const {
    if (!running_) return std::nullopt;
    return std::string(phoneExportWorkingWord(*running_));
}

PhoneExportRowTitles PhoneExportFlight::rowTitles() const {
    // When idle the word is empty and equals none of the three, so all the rows show their resting
    // titles.
    const auto word = workingWord();
    return {word == "picture" ? "Making the Picture\u2026" : "Waveform Picture",
            word == "figure" ? "Making the Figure\u2026" : "Figure",
            word == "csv" ? "Making the CSV\u2026" : "This Window as CSV"};
}

PhoneExportFlight::Ending PhoneExportFlight::finish(bool madeFile) {
    // The flag is only read here; it stays set until the panel opens or another export starts.
    // Reopening the panel while the export runs clears it, and the file is then shared.
    const bool closed = closed_;
    running_.reset();
    if (madeFile) return closed ? Ending::removeFile : Ending::share;
    return closed ? Ending::nothing : Ending::showFailure;
}

// ---- Save Window / Exclude -------------------------------------------------------------------

const PhoneWindowCardTexts& phoneWindowCardTexts(PhoneWindowMode mode) {
    // Both sets are built on first use and live until the program ends, so the returned reference
    // stays valid. The values are matched to the struct's fields by position, and a new or moved
    // field must be matched here.
    static const PhoneWindowCardTexts save{"Save Window",
                                           "SaveWindowPanel",
                                           "Name",
                                           "Window name",
                                           "SaveWindowName",
                                           "Rows",
                                           "Save",
                                           "Saved. It is in Workspace \u203a Saved Windows.",
                                           "The window could not be saved."};
    static const PhoneWindowCardTexts exclude{
        "Exclude",
        "ExcludePanel",
        "Reason",
        "For example, Movement",
        "ExcludeReason",
        "Length",
        "Exclude",
        "Excluded. It is in Workspace \u203a More \u203a Excluded Windows.",
        "The window could not be excluded."};
    return mode == PhoneWindowMode::save ? save : exclude;
}

bool PhoneWindowCard::canSave() const {
    // Each comparison is written as the negation of the wanted one, so a not-a-number start, end
    // or duration also fails.
    if (!(end > start) || !(start >= 0) || !(end <= duration)) return false;
    return mode == PhoneWindowMode::exclude || !channelIndexes.empty();
}

void PhoneWindowCard::stepStart(int direction) {
    // A negative direction goes back; zero or a positive one goes forward. With the end at 12, a
    // start of 11.5 stops at 12 rather than 12.5, and the card then has no length, so canSave
    // refuses it until a bound moves.
    start = std::min(end, std::max(0.0, start + (direction < 0 ? -1.0 : 1.0)));
}

void PhoneWindowCard::stepEnd(int direction) {
    // The lower clamp is applied last, so the end never falls below the start, even where the
    // start lies past the duration.
    end = std::max(start, std::min(duration, end + (direction < 0 ? -1.0 : 1.0)));
}

std::string PhoneWindowCard::lengthText() const {
    return numbers::fixed(std::max(0.0, end - start), 1) + " s";
}

std::string PhoneWindowCard::detailText() const {
    // An exclusion record carries no channels, so the row count is left out.
    if (mode == PhoneWindowMode::exclude) return lengthText();
    const std::size_t n = channelIndexes.size();
    return std::to_string(n) + (n == 1 ? " row" : " rows") + ", as on screen | " + lengthText();
}

std::string PhoneWindowCard::rangeText() const {
    return viewerTimeText(start) + " to " + viewerTimeText(end);
}

namespace {

std::string trimmedName(std::string_view name) {
    return std::string(text::trimmedWhitespace(name));
}

}  // namespace

SavedResearchWindow phoneSavedWindow(const PhoneWindowCard& card, const Uuid& recordingID,
                                     std::string_view name, Uuid id, Timestamp now) {
    const std::string typed = trimmedName(name);
    SavedResearchWindow w;
    w.id = id;
    w.recordingId = recordingID;
    // The fallback is chosen before the label is cleaned, so a name made of white space alone
    // becomes "Saved Window".
    w.label =
        sanitizedWindowLabel(typed.empty() ? std::string_view("Saved Window") : std::string_view(typed));
    w.start = card.start;
    w.duration = card.end - card.start;
    // Passing through a set sorts the indexes and drops repeats: 5, 2, 5 is stored as 2, 5.
    const std::set<std::int64_t> sorted(card.channelIndexes.begin(), card.channelIndexes.end());
    w.channelIndexes.assign(sorted.begin(), sorted.end());
    w.createdAt = now;
    w.updatedAt = now;
    return w;
}

ExcludedAnalysisWindow phoneExcludedWindow(const PhoneWindowCard& card, const Uuid& recordingID,
                                           std::string_view name, std::string_view note, Uuid id,
                                           Timestamp now) {
    const std::string typed = trimmedName(name);
    ExcludedAnalysisWindow w;
    w.id = id;
    w.recordingId = recordingID;
    // The title is the trimmed text as typed, without the label cleaning that a saved window gets.
    w.title = typed.empty() ? std::string("Manual excluded window") : typed;
    w.note = std::string(note);
    w.startTime = card.start;
    w.duration = card.end - card.start;
    // A new record starts with equal creation and update times.
    w.createdAt = now;
    w.updatedAt = now;
    return w;
}

// ---- Details ---------------------------------------------------------------------------------

namespace {

std::string wholeOrOneDecimal(double value) {
    // 256.0 gives "256" and 512.5 gives "512.5". The size limit keeps the cast in range and also
    // sends infinity to the decimal form.
    if (value == std::trunc(value) && std::abs(value) < 9e15)
        return numbers::integer(static_cast<std::int64_t>(value));
    return numbers::fixed(value, 1);
}

std::string sampleRateText(const Recording& recording) {
    std::optional<double> low;
    std::optional<double> high;
    for (const auto& c : recording.channels) {
        // A zero, negative or non-finite rate is left out so that it cannot become the low end of
        // the range.
        if (!(c.sampleRate > 0) || !std::isfinite(c.sampleRate)) continue;
        low = low ? std::min(*low, c.sampleRate) : c.sampleRate;
        high = high ? std::max(*high, c.sampleRate) : c.sampleRate;
    }
    // Both bounds are set by the same channel, so a missing low means that high is missing too.
    // Rates of 256 and 512 read "256 to 512 Hz".
    if (!low) return "Unknown";
    if (*low == *high) return wholeOrOneDecimal(*low) + " Hz";
    return wholeOrOneDecimal(*low) + " to " + wholeOrOneDecimal(*high) + " Hz";
}

// A recording without a segment list, or with an empty one, is treated as a single segment of its
// full duration, so the result is never empty.
std::vector<RecordedSegment> segmentsOf(const Recording& recording) {
    if (recording.recordedSegments && !recording.recordedSegments->empty())
        return *recording.recordedSegments;
    RecordedSegment whole;
    whole.durationSeconds = recording.durationSeconds;
    return {whole};
}

// The plain formats return at once. The two plus formats leave the switch to have their gaps
// counted, giving for example "EDF+, with gaps (2)".
std::string formatText(const Recording& recording) {
    switch (recording.format) {
        case RecordingFormat::edf:
            return "EDF";
        case RecordingFormat::bdf:
            return "BDF";
        case RecordingFormat::edfPlus:
        case RecordingFormat::bdfPlus:
            break;
    }
    const std::string head = recording.format == RecordingFormat::bdfPlus ? "BDF+" : "EDF+";
    const std::size_t gaps = recordingGaps(segmentsOf(recording)).size();
    if (gaps > 0) return head + ", with gaps (" + std::to_string(gaps) + ")";
    return head + ", continuous";
}

std::string annotationsText(const Recording& recording) {
    const std::size_t file = recording.annotations.size();
    const std::size_t added = recording.localNotes.size();
    // Added notes are tested first so that they show even when the file has none: "0 from the
    // file, 3 added".
    if (added > 0) return std::to_string(file) + " from the file, " + std::to_string(added) + " added";
    if (file > 0) return std::to_string(file) + " from the file";
    return "None";
}

std::string importedText(Timestamp date, const std::string& timeZone) {
    UErrorCode status = U_ZERO_ERROR;
    // The locale is fixed, so the month name does not follow the device's language.
    icu::SimpleDateFormat format(icu::UnicodeString("d MMM yy"), icu::Locale("en_GB"), status);
    if (U_FAILURE(status)) return {};
    // ICU's create functions hand over ownership, hence the unique_ptr. An id that ICU does not
    // know yields a zone that behaves as GMT rather than an error.
    std::unique_ptr<icu::TimeZone> zone(
        timeZone.empty() ? icu::TimeZone::createDefault()
                         : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
    // setTimeZone copies the zone, so the formatter does not depend on the pointer.
    format.setTimeZone(*zone);
    icu::UnicodeString out;
    // ICU dates count milliseconds since 1970, hence the factor of 1000.
    format.format(static_cast<UDate>(date.unixSeconds()) * 1000.0, out);
    return text::utf8(out);
}

}  // namespace

std::vector<std::vector<PhoneDetailRow>> phoneViewerDetails(const Recording& recording,
                                                            const std::optional<std::string>& subjectName,
                                                            const std::string& timeZone) {
    const auto events = recording.statusEventCount();
    const auto gaps = gapSummary(recordingGaps(segmentsOf(recording)));
    // The order of groups and rows is the order returned. The patient header and identifier rows
    // are fixed texts, while the other values come from the arguments.
    return {{{"Anonymised ID", recording.anonymizedRecordingId}},
            {{"Subject", subjectName.value_or("None")},
             {"Duration", kit::phoneClockText(recording.durationSeconds)},
             {"Channels", numbers::integer(recording.channelCount)},
             {"Sample rate", sampleRateText(recording)},
             {"Format", formatText(recording)},
             {"Gaps", gaps.value_or("None")}},
            {{"Annotations", annotationsText(recording)},
             {"Triggers", events >= 1 ? numbers::integer(events) + " events" : std::string("None")},
             {"Patient header", "Removed"},
             {"Identifiers", "De-identified on import"},
             {"Imported", importedText(recording.importedAt, timeZone)}}};
}

}  // namespace nevo::compact
