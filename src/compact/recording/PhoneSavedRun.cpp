/*
 * Turns a saved analysis run into what the compact layout shows, shares and reopens. The history
 * page holds its own copies of the provenance and recording and derives each text from them on
 * request, mostly by reading numbers and first words out of stored sentences, so a text of another
 * shape falls back to the stored wording or a plainer one. The timeline entries feed both the time
 * column and the shared text, which recognise certain entries by id. The functions after it are
 * stateless: they choose the page a run opens on, word its summary and build the context that
 * reopens it.
 */
#include "compact/recording/PhoneSavedRun.h"

#include <algorithm>
#include <cmath>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "analysis/AnalysisDataSources.h"
#include "analysispages/RegionalBandPowerComparisonPage.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/json/Json.h"
#include "compact/analysis/CompactAnalysisUtilities.h"
#include "compact/analysis/PhoneFigureFiles.h"
#include "figures/FigureKit.h"
#include "model/quality/ChannelReviews.h"

namespace nevo::compact {

namespace {

using Kind = PhoneActivityEntry::Kind;

// Splits at spaces only, so a tab stays inside a word; runs of spaces give no empty words. The
// results are views into `text`, which must outlive them.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t begin = i;
        while (i < text.size() && text[i] != ' ') ++i;
        // Trailing spaces end the scan with `begin` at the end of the text, and this test keeps
        // that from adding an empty word.
        if (i > begin) out.push_back(text.substr(begin, i - begin));
    }
    return out;
}

// None for an empty text or one of spaces only; otherwise a view into the caller's text, not a
// copy.
std::optional<std::string_view> firstWord(std::string_view text) {
    const auto all = words(text);
    if (all.empty()) return std::nullopt;
    return all.front();
}

// The first letter upper case, the rest lower case.
std::string capitalised(std::string_view word) {
    icu::UnicodeString u = text::unicode(word);
    if (u.isEmpty()) return std::string(word);
    // Moves by one code point, not one UTF-16 unit, so a first letter stored as a surrogate pair
    // is not cut in half. The root locale below keeps the casing independent of the user's
    // language.
    const int32_t first = u.moveIndex32(0, 1);
    icu::UnicodeString head(u, 0, first);
    icu::UnicodeString tail(u, first);
    head.toUpper(icu::Locale::getRoot());
    tail.toLower(icu::Locale::getRoot());
    return text::utf8(head + tail);
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? "" : std::string(separator)) + parts[i];
    return out;
}

// Up to three labels are spelled out, more are counted: "C3, C4" but "4 channels". No labels give
// an empty text.
std::string channelsText(const std::vector<std::string>& labels) {
    if (labels.size() <= 3) return joined(labels, ", ");
    return numbers::integer(static_cast<std::int64_t>(labels.size())) + " channels";
}

std::string trimmedTabsAndSpaces(std::string_view text) {
    return std::string(text::trimmedSpacesAndTabs(text));
}

// "Alpha: 8-13 Hz" as ("Alpha", "8 to 13 Hz"); another shape as the whole text and no range.
history::Band bandOf(const std::string& definition) {
    std::vector<std::string> pieces;
    const std::size_t colon = definition.find(':');
    if (colon != std::string::npos) {
        for (const std::string_view part :
             {std::string_view(definition).substr(0, colon), std::string_view(definition).substr(colon + 1)})
            if (!part.empty()) pieces.push_back(trimmedTabsAndSpaces(part));
    }
    if (pieces.size() != 2) return {definition, ""};
    std::string range;
    for (const char c : pieces[1]) {
        if (c == '-')
            range += " to ";
        else
            range += c;
    }
    return {pieces[0], range};
}

std::string lowerText(std::string_view text) {
    icu::UnicodeString u = text::unicode(text);
    u.toLower(icu::Locale::getRoot());
    return text::utf8(u);
}

}  // namespace

// ---- history ------------------------------------------------------------------------------------

namespace history {

// Reads "512 samples" as 512, but "512samples" depends on the parser accepting the whole word.
// Infinity and NaN count as no number, so callers can calculate with the result without checking
// it again.
std::optional<double> leadingNumber(std::string_view text) {
    const auto word = firstWord(text);
    if (!word) return std::nullopt;
    const auto value = numbers::parseDouble(*word);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

Page::Page(AnalysisProvenance provenance, std::optional<Timestamp> savedAt,
           std::optional<Recording> recording, Timestamp now, kit::PhoneCalendar calendar)
    : provenance_(std::move(provenance)),
      savedAt_(savedAt),
      recording_(std::move(recording)),
      now_(now),
      calendar_(std::move(calendar)) {}

// The day is judged against the `now_` given at construction, so a page kept open past midnight
// still says "today".
std::string Page::subtitle() const {
    const Timestamp date = analysisDate();
    const std::string time = kit::phoneTimeOfDayText(date, calendar_);
    const std::string day = kit::phoneSameDay(date, now_, calendar_)
                                ? "today " + time
                                : phoneShortDateText(date, now_, calendar_) + " " + time;
    return std::string(toRaw(provenance_.analysisModule)) + ", " + day;
}

// Builds the lines in processing order, without sorting them by date. Their ids are more than
// labels: lineTimes() looks for "saved" and text() for "imported", so renaming either changes
// those outputs.
std::vector<PhoneActivityEntry> Page::entries() const {
    const std::optional<Uuid> recordingID = recording_ ? std::optional<Uuid>(recording_->id) : std::nullopt;
    // The saved time when there is one, else the creation time; the preprocessing, range and
    // analysis lines all share it, since each has no time of its own here.
    const Timestamp date = analysisDate();
    std::vector<PhoneActivityEntry> out;
    if (recording_) {
        out.push_back(
            {"imported", Kind::imported, recording_->importedAt, "Imported",
             recording_->displayName + " | " + std::string(toRaw(recording_->format)) + " | de-identified",
             recordingID, std::nullopt});
        // An empty list of marked channels gives no line, so a review that found nothing bad
        // leaves no trace in the timeline.
        if (const auto& review = recording_->badChannelReview; review && !review->markedBad.empty()) {
            std::vector<std::string> labels;
            // Labels come out in the order of the review's list. An index that no channel of the
            // recording has is skipped, and the break takes the first channel when several share
            // an index.
            for (const std::int64_t index : review->markedBad)
                for (const auto& c : recording_->channels)
                    if (c.index == index) {
                        labels.push_back(c.label);
                        break;
                    }
            out.push_back({"bad", Kind::badChannels, review->updatedAt.value_or(recording_->importedAt),
                           "Bad channels",
                           joined(labels, ", ") + " marked bad | " + capitalised(toRaw(review->sensitivity)),
                           recordingID, std::nullopt});
        }
    }
    if (provenance_.preprocessingRunName) {
        const std::string steps =
            joined(provenance_.preprocessingSteps.value_or(std::vector<std::string>{}), " | ");
        // The run's name comes first and its steps follow, split by bars; without steps the name
        // stands alone with no trailing bar.
        std::string detail = *provenance_.preprocessingRunName;
        if (!steps.empty()) detail += " | " + steps;
        out.push_back(
            {"preprocessing", Kind::preprocessing, date, "Preprocessing", detail, recordingID, std::nullopt});
    }
    const double start = provenance_.startTime;
    // The end is derived from start and duration: a start of 60 s and a duration of 30 s show the
    // clock texts of 60 and 90.
    out.push_back({"range", Kind::window, date, "Range",
                   kit::phoneClockText(start) + " to " + kit::phoneClockText(start + provenance_.duration) +
                       " | " + channelsText(provenance_.selectedChannels),
                   recordingID, std::nullopt});
    out.push_back({"analysis", Kind::analysis, date, "Analysis",
                   provenance_.algorithm + " | " + windowText() + " | " + overlapWord() + " overlap",
                   recordingID, std::nullopt});
    if (savedAt_)
        out.push_back({"saved", Kind::analysis, *savedAt_, "Saved",
                       provenance_.appName + " " + provenance_.appVersion + " | on this computer",
                       recordingID, std::nullopt});
    return out;
}

// Compares each entry only with the one before it, so the list must be in the order it is shown.
// With dates Mar 4, today, today and a saved entry today at 14:05, the column reads "Mar 4",
// "Today", none, "14:05".
std::vector<LineTime> Page::lineTimes(const std::vector<PhoneActivityEntry>& list) const {
    std::vector<LineTime> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PhoneActivityEntry& e = list[i];
        if (i >= 1 && kit::phoneSameDay(e.date, list[i - 1].date, calendar_)) {
            // Only the saved line gets its time spelled out; an empty value tells the drawing line
            // to use the entry's own time.
            out.push_back({e.id == "saved"
                               ? std::optional<std::string>(kit::phoneTimeOfDayText(e.date, calendar_))
                               : std::nullopt});
            continue;
        }
        out.push_back({kit::phoneSameDay(e.date, now_, calendar_)
                           ? std::string("Today")
                           : phoneShortDateText(e.date, now_, calendar_)});
    }
    return out;
}

// Converts the segment length from samples to seconds, rounded to a tenth: "512 samples" at "256
// Hz" is 512 / 256 = 2, giving "Hann 2 s" for a Hann taper. Without both numbers only the taper is
// shown.
std::string Page::windowText() const {
    const auto first = firstWord(provenance_.windowTaper);
    const std::string taper = first ? capitalised(*first) : provenance_.windowTaper;
    const auto s = leadingNumber(provenance_.welchSegmentLength);
    const auto r = leadingNumber(provenance_.sampleRateSummary);
    // Written as a negated comparison after the two null checks, so neither value is read when
    // missing and a zero or negative rate never reaches the division.
    if (!s || !r || !(*r > 0)) return taper;
    return taper + " " + figures::tickLabelText(std::round(*s / *r * 10) / 10) + " s";
}

// Keeps the stored spelling of the first word; a blank text is returned as it is.
std::string Page::overlapWord() const {
    const auto first = firstWord(provenance_.overlap);
    return first ? std::string(*first) : provenance_.overlap;
}

std::vector<Band> Page::bands() const {
    std::vector<Band> out;
    for (const auto& definition : provenance_.bandDefinitions) out.push_back(bandOf(definition));
    return out;
}

// Joins the low end of the first band to the high end of the last, so the definitions must be
// stored in rising order. "1 to 4 Hz" through "30 to 45 Hz" gives "1 to 45 Hz", the unit coming
// from the last band.
std::string Page::frequencyRangeText() const {
    std::vector<std::string> ranges;
    for (const auto& band : bands())
        if (lowerText(band.name) != "infraslow") ranges.push_back(band.range);
    if (ranges.empty()) return {};
    const std::string& first = ranges.front();
    const std::string& last = ranges.back();
    const std::size_t a = first.find(" to ");
    const std::size_t b = last.rfind(" to ");
    const std::string low = a == std::string::npos ? first : first.substr(0, a);
    // The 4 is the length of " to "; what follows it is the upper limit with its unit.
    const std::string high = b == std::string::npos ? last : last.substr(b + 4);
    return low + " to " + high;
}

// Values are shown as stored except the ones reworded here. A resolution of 0.48828125 is rounded
// to "0.488 Hz"; one that does not start with a number keeps its text.
std::vector<PhoneFact> Page::parameterRows() const {
    const auto& p = provenance_;
    std::string resolution = p.frequencyResolution;
    if (const auto x = leadingNumber(p.frequencyResolution))
        resolution = figures::tickLabelText(std::round(*x * 1000) / 1000) + " Hz";
    const std::size_t excluded = p.excludedWindows.size();
    std::string excludedText = "None";
    if (excluded == 1)
        excludedText = "1 window";
    else if (excluded > 1)
        excludedText = numbers::integer(static_cast<std::int64_t>(excluded)) + " windows";
    return {
        {"Data source", p.preprocessingRunName.value_or("Original")},
        {"Sample rate", p.sampleRateSummary},
        {"Frequency", frequencyRangeText()},
        {"Resolution", resolution},
        {"Excluded windows", excludedText},
        {"Window", windowText()},
        {"Segment", p.welchSegmentLength},
        {"FFT length", p.fftLength},
        {"Montage", p.montageReferenceState},
        {"Filter", p.filterDownsampleState},
        {"Preset", p.parameterPresetName.value_or("None")},
    };
}

// Built from the anonymised id, so the display name does not reach the file name.
std::string Page::fileStem() const {
    return figure_files::fileStem(provenance_.recordingAnonymizedId + " data and processing history");
}

// Takes its timeline from entries() but writes the parameters itself, not through parameterRows():
// the resolution here is the stored text, unrounded, and the DSP version is added.
std::string Page::text() const {
    const auto& p = provenance_;
    std::vector<std::string> lines{std::string(title), subtitle(), ""};
    for (const auto& e : entries()) {
        // A shared file names the recording by its analysis label, never its display name.
        if (e.id == "imported" && recording_)
            lines.push_back(e.title + ": " + recordingAnalysisLabel(*recording_) + " | " +
                            std::string(toRaw(recording_->format)) + " | de-identified");
        else
            lines.push_back(e.title + ": " + e.detail);
    }
    lines.push_back("");
    lines.push_back("Analysis Parameters");
    lines.push_back("Data source: " + p.preprocessingRunName.value_or("Original"));
    lines.push_back("Sample rate: " + p.sampleRateSummary);
    lines.push_back("Montage: " + p.montageReferenceState);
    lines.push_back("Filter: " + p.filterDownsampleState);
    lines.push_back("Segment: " + p.welchSegmentLength);
    lines.push_back("FFT length: " + p.fftLength);
    lines.push_back("Resolution: " + p.frequencyResolution);
    lines.push_back("DSP: " + p.dspImplementationVersion);
    lines.push_back("");
    lines.push_back("Bands");
    for (const auto& band : bands()) lines.push_back(band.name + ": " + band.range);
    lines.push_back("");
    lines.push_back(p.infraslowWarning);
    lines.push_back(p.disclaimer);
    return joined(lines, "\n");
}

std::string Page::json() const {
    return json::serialize(json::encode(provenance_), json::Style::pretty);
}

// The content is made before the folder is asked for, so a failed encoding throws without reaching
// the file system. The same stem names both folder and file.
std::filesystem::path Page::writeShareFile(bool asJSON,
                                           const std::optional<std::filesystem::path>& root) const {
    const std::string stem = fileStem();
    const std::string bytes = asJSON ? json() : text();
    const std::filesystem::path folder =
        root ? figure_files::folder(stem, *root) : figure_files::folder(stem);
    const std::filesystem::path file = folder / (stem + (asJSON ? ".json" : ".txt"));
    files::writeAtomically(file, bytes);
    return file;
}

}  // namespace history

// ---- summary ------------------------------------------------------------------------------------

namespace run_summary {

std::string savedText(Timestamp savedAt, Timestamp now, const kit::PhoneCalendar& calendar) {
    const std::string time = kit::phoneTimeOfDayText(savedAt, calendar);
    if (kit::phoneSameDay(savedAt, now, calendar)) return "Saved today, " + time;
    return "Saved " + phoneShortDateText(savedAt, now, calendar) + ", " + time;
}

std::vector<PhoneFact> facts(const AnalysisRunRecord& run) {
    const auto& p = run.provenance;
    return {
        {"Module", std::string(toRaw(run.analysisModule))},
        {"Range", kit::phoneClockText(p.startTime) + " to " + kit::phoneClockText(p.startTime + p.duration)},
        {"Channels", channelsText(p.selectedChannels)},
        {"Source", p.preprocessingRunName.value_or("Original")},
        {"Recording", run.recordingAnonymizedId},
    };
}

// With the recording present, savedRunPage() picks the summary only when the run has no snapshot,
// which is why that case gets the legacy sentence.
std::string_view warningLine(bool hasRecording) {
    return hasRecording ? legacyOnly : recordingGone;
}

std::string deleteTitle(const AnalysisRunRecord& run) {
    // The escapes are the UTF-8 bytes of the curly quotes. The closing one can be followed
    // directly by "?" because that is no hex digit and ends the escape.
    return "Delete \xE2\x80\x9C" + run.title + "\xE2\x80\x9D?";
}

// The two enums are matched by their raw texts, so rewording one of them alone would send that
// kind to the power spectrum fallback.
analysispages::ResearchAnalysisModule recomputeModule(const AnalysisRunRecord& run) {
    return enums::parse<analysispages::ResearchAnalysisModule>(toRaw(run.analysisModule))
        .value_or(analysispages::ResearchAnalysisModule::powerSpectrum);
}

}  // namespace run_summary

// The recipe and the snapshot are each optional: without a snapshot the channel list is empty, and
// without a recipe the default filter is used.
AnalysisLaunchContext launchContextForSavedRun(const AnalysisRunRecord& run, const Recording& recording) {
    AnalysisLaunchContext context;
    context.recording = recording;
    context.origin = AnalysisLaunchOrigin::analysisTab;
    context.visibleStart = run.provenance.startTime;
    context.visibleDuration = run.provenance.duration;
    context.filterSettings =
        run.completedRecipe ? run.completedRecipe->filterSettings : FilterSettings::defaults;
    context.initialChannelIndexes =
        run.completedSnapshot ? run.completedSnapshot->analyzedChannelIndexes() : std::vector<std::int64_t>{};
    context.scopeKind = ResearchScopeKind::customSegment;
    context.initialDataSourceID =
        run.provenance.preprocessingRunId ? run.provenance.preprocessingRunId->text() : "raw";
    return context;
}

// The order decides: a missing recording or snapshot wins over any check result, and a verified
// snapshot wins over an error text. Verifying is what remains while neither outcome is known.
SavedRunPage savedRunPage(const AnalysisRunRecord& run, bool hasRecording, bool snapshotVerified,
                          const std::optional<std::string>& snapshotError) {
    if (hasRecording && !run.completedSnapshot) return SavedRunPage::summary;
    if (!hasRecording) return SavedRunPage::summary;
    if (snapshotVerified) return SavedRunPage::savedResult;
    if (snapshotError) return SavedRunPage::notVerified;
    return SavedRunPage::verifying;
}

analysispages::ResearchAnalysisModule timelineModule(const AnalysisRunRecord& run) {
    return run.analysisModule == ResearchAnalysisKind::timeFrequency
               ? analysispages::ResearchAnalysisModule::timeFrequency
               : analysispages::ResearchAnalysisModule::bandPowerTimeline;
}

Timestamp computedAt(const CompletedAnalysisSnapshot& snapshot) {
    // Every result type the snapshot can hold needs a `computedAt` of the same type, or this does
    // not compile.
    return std::visit([](const auto& result) { return result.computedAt; }, snapshot.result());
}

std::optional<RegionDefinition> rebuiltRegion(const std::string& name,
                                              const RegionalBandPowerAnalysis& analysis) {
    return analysispages::regionFromResult(name, analysis);
}

// Tries the options in their declared order and returns the first match.
std::optional<PowerSpectrumOverlapOption> overlapOption(std::string_view label) {
    for (const auto option : enums::allCases<PowerSpectrumOverlapOption>()) {
        const std::string_view raw = toRaw(option);
        if (label == raw) return option;
        // The length test comes first so that the character after the raw value exists when it is
        // read; requiring a space there stops a longer word from matching by its beginning.
        if (label.size() > raw.size() && label.substr(0, raw.size()) == raw && label[raw.size()] == ' ')
            return option;
    }
    return std::nullopt;
}

}  // namespace nevo::compact
