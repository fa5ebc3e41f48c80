/*
 * Builds the texts and column widths with which pages show saved analysis runs. runRowText gathers
 * one row: it finds the run's recording, words the time range and the channel count, and dates the
 * run relative to the context's "now". continueColumns then measures the finished rows to choose
 * the columns, and columnWidths shares out the real width among them. The functions keep no state:
 * locale, zone, current time and text measurer come from the caller. Dates go through ICU, with a
 * plainer text or form where it fails.
 */
#include "workspacepages/analysis/AnalysisRunTexts.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "base/Numbers.h"
#include "base/Text.h"
#include "model/common/ModelTexts.h"

namespace nevo::workspacepages {

namespace {

// The zone is owned here and must not be null, since the formatters and the calendar dereference
// it.
struct DateSetting {
    icu::Locale locale;
    std::unique_ptr<icu::TimeZone> zone;
};

// An empty locale or zone means the system's default. ICU answers an unrecognised zone id with its
// unknown zone, which behaves as GMT, rather than with null.
DateSetting dateSetting(const DateContext& context) {
    DateSetting s{context.locale.empty() ? icu::Locale::getDefault() : icu::Locale(context.locale.c_str()),
                  nullptr};
    s.zone.reset(context.timeZone.empty()
                     ? icu::TimeZone::createDefault()
                     : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(context.timeZone)));
    return s;
}

// ICU counts milliseconds since 1970, so 90 seconds become 90000.0. The cast comes first to keep
// the product in floating point.
UDate udate(Timestamp t) {
    return static_cast<UDate>(t.unixSeconds()) * 1000.0;
}

// The locale's best pattern for `skeleton`; empty when ICU refuses.
icu::UnicodeString formatted(const DateSetting& s, const char* skeleton, UDate date) {
    // ICU calls do nothing once the status holds a failure, so it must start as U_ZERO_ERROR.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(s.locale, status));
    if (U_FAILURE(status)) return {};
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    if (U_FAILURE(status)) return {};
    icu::SimpleDateFormat format(pattern, s.locale, status);
    if (U_FAILURE(status)) return {};
    format.setTimeZone(*s.zone);
    icu::UnicodeString out;
    format.format(date, out);
    return out;
}

// A calendar day in the reader's zone, so that "today" turns at local midnight and not after 24
// hours. The era belongs to it because some calendars restart their years with each era.
struct Day {
    int32_t era = 0, year = 0, dayOfYear = 0;
    bool operator==(const Day&) const = default;
};

// Leaves the calendar set to `date`; shortRelativeDate relies on that when it steps back a day.
Day dayOf(icu::Calendar& calendar, UDate date, UErrorCode& status) {
    calendar.setTime(date, status);
    return {calendar.get(UCAL_ERA, status), calendar.get(UCAL_YEAR, status),
            calendar.get(UCAL_DAY_OF_YEAR, status)};
}

// Only the hex letters change: "3f-a0" becomes "3F-A0".
std::string upperText(const Uuid& id) {
    std::string t = id.text();
    for (auto& c : t)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return t;
}

}  // namespace

std::string runRangeText(const AnalysisRunRecord& run, const Recording* recording) {
    const double s = run.provenance.startTime;
    const double d = run.provenance.duration;
    if (!recording && run.completedRecipe) recording = &run.completedRecipe->recordingSnapshot;
    if (recording) {
        const double total = recording->durationSeconds;
        // Without the test for a positive total, an empty run on a recording of unknown length 0
        // would read as full.
        if (total > 0 && s <= 0.5 && std::abs(s + d - total) <= 0.5) return "Full recording";
    }
    return clockText(s) + " to " + clockText(s + d);
}

// The tests run from narrowest to widest. On 1 January, 31 December is caught as "Yesterday"
// before the year is compared; 30 December falls through to the form with the year.
std::string shortRelativeDate(Timestamp date, const DateContext& context) {
    const DateSetting s = dateSetting(context);
    const UDate when = udate(date);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(*s.zone, s.locale, status));
    if (U_SUCCESS(status)) {
        const Day day = dayOf(*calendar, when, status);
        const Day today = dayOf(*calendar, udate(context.now), status);
        // The calendar still stands at "now" from the line above, so today must be worked out
        // last. Calendar arithmetic also crosses month and year ends correctly.
        calendar->add(UCAL_DATE, -1, status);
        const Day yesterday{calendar->get(UCAL_ERA, status), calendar->get(UCAL_YEAR, status),
                            calendar->get(UCAL_DAY_OF_YEAR, status)};
        // One check is enough for the steps above, as a failure stays in the status.
        if (U_SUCCESS(status)) {
            // In an ICU skeleton "j" stands for the locale's own hour cycle, giving 14:05 or 2:05
            // PM.
            if (day == today) return "Today " + text::utf8(formatted(s, "jm", when));
            if (day == yesterday) return "Yesterday";
            if (day.era == today.era && day.year == today.year) return text::utf8(formatted(s, "MMMd", when));
        }
    }
    // Reached for other years, and also when the calendar could not be made or read.
    return text::utf8(formatted(s, "yMMMd", when));
}

std::string savedDateHelp(Timestamp date, const DateContext& context) {
    const DateSetting s = dateSetting(context);
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, s.locale));
    // ICU returns null if it cannot make the format; the timestamp's own text then stands in.
    if (!format) return date.text();
    format->setTimeZone(*s.zone);
    icu::UnicodeString out;
    format->format(udate(date), out);
    return text::utf8(out);
}

std::string savedDateOnly(Timestamp date, const DateContext& context) {
    const DateSetting s = dateSetting(context);
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, s.locale));
    if (!format) return date.text();
    format->setTimeZone(*s.zone);
    icu::UnicodeString out;
    format->format(udate(date), out);
    return text::utf8(out);
}

// Rounds up and adds 2: with a minimum of 92, a widest text of 91.2 gives 94, and one of 80 gives
// 92.
double fittedColumnWidth(const std::vector<std::string>& texts, double minimum, const TextMeasurer& measure) {
    double widest = 0;
    for (const auto& t : texts) widest = std::max(widest, measure(t));
    return std::max(std::ceil(widest) + 2, minimum);
}

// Up to three labels are listed by name; four become "4 channels".
std::string channelListText(const std::vector<std::string>& labels) {
    if (labels.empty()) return "None";
    if (labels.size() > 3) return numbers::integer(static_cast<std::int64_t>(labels.size())) + " channels";
    std::string out;
    for (std::size_t i = 0; i < labels.size(); ++i) out += (i ? ", " : "") + labels[i];
    return out;
}

// The switch has no default, so a compiler can warn when a new module lacks a text. The views
// point at literals and stay valid.
std::string_view methodText(ResearchAnalysisModule module) {
    switch (module) {
        case ResearchAnalysisModule::powerSpectrum:
            return "Welch or FFT";
        case ResearchAnalysisModule::timeDomain:
            return "Amplitude metrics";
        case ResearchAnalysisModule::timeFrequency:
            return "Sliding window";
        case ResearchAnalysisModule::spectrogram:
            return "STFT";
        case ResearchAnalysisModule::bandPowerTimeline:
            return "Successive time bins";
        case ResearchAnalysisModule::regionalBandPower:
            return "Windows and groups";
        case ResearchAnalysisModule::aperiodicSpectralSlope:
            return "Log-log fit";
        case ResearchAnalysisModule::recordingOverview:
            return "Whole recording";
    }
    return {};
}

std::vector<ChipText> guidedChips(ResearchAnalysisModule module, AnalysisHubCategory category) {
    return {{std::string(analysispages::spokenTitle(category)), ChipTone::blue},
            {std::string(methodText(module)), ChipTone::neutral}};
}

std::string guidedSentence(std::string_view question, std::string_view summary) {
    std::string out = std::string(question) + " " + std::string(summary);
    // back() on an empty view is undefined, so this return must come first.
    if (summary.empty()) return out;
    const char last = summary.back();
    if (last != '.' && last != '!' && last != '?') out += ".";
    return out;
}

// The first text is the heading: A, b, c gives "A: b; c", and A alone gets no colon.
std::string headedList(const std::vector<std::string>& texts) {
    if (texts.empty()) return {};
    std::string out = texts.front();
    for (std::size_t i = 1; i < texts.size(); ++i) out += (i == 1 ? ": " : "; ") + texts[i];
    return out;
}

// Newest first, with equal times ordered by id so that the rows do not depend on the input order.
// Pointers are sorted, and just the kept records are copied.
std::vector<AnalysisRunRecord> recentRuns(const std::vector<AnalysisRunRecord>& runs, int limit) {
    std::vector<const AnalysisRunRecord*> order;
    for (const auto& r : runs) order.push_back(&r);
    std::stable_sort(order.begin(), order.end(), [](const AnalysisRunRecord* a, const AnalysisRunRecord* b) {
        if (a->savedAt != b->savedAt) return a->savedAt > b->savedAt;
        return upperText(a->id) < upperText(b->id);
    });
    // A negative limit is raised to 0 before the cast; -1 would otherwise turn into a huge count
    // and keep the whole list.
    const std::size_t keep = std::min(order.size(), static_cast<std::size_t>(std::max(limit, 0)));
    std::vector<AnalysisRunRecord> out;
    for (std::size_t i = 0; i < keep; ++i) out.push_back(*order[i]);
    return out;
}

// The pointer leads into the caller's vector and is good until that vector changes.
const Recording* runRecording(const AnalysisRunRecord& run, const std::vector<Recording>& recordings) {
    for (const auto& r : recordings)
        if (r.id == run.recordingId) return &r;
    return nullptr;
}

// The current name wins over the label stored in the run, so a renamed recording shows its new
// name. A blank name gives way to the anonymized id.
std::string runRecordingLabel(const AnalysisRunRecord& run, const std::vector<Recording>& recordings) {
    const Recording* recording = runRecording(run, recordings);
    if (!recording) return run.recordingDisplayLabel;
    const auto trimmed = text::trimmedWhitespace(recording->displayName);
    return trimmed.empty() ? recording->anonymizedRecordingId : std::string(trimmed);
}

AnalysisRunRowText runRowText(const AnalysisRunRecord& run, const std::vector<Recording>& recordings,
                              const DateContext& dates) {
    AnalysisRunRowText row;
    row.id = run.id;
    row.module = std::string(enums::toRaw(run.analysisModule));
    row.recording = runRecordingLabel(run, recordings);
    // The recording may be null here; runRangeText then tries the recipe's snapshot.
    const std::string range = runRangeText(run, runRecording(run, recordings));
    const auto n = static_cast<std::int64_t>(run.provenance.selectedChannels.size());
    row.range = range + " | " + numbers::integer(n) + " ch";
    row.saved = shortRelativeDate(run.savedAt, dates);
    row.savedHelp = savedDateHelp(run.savedAt, dates);
    row.spoken = row.recording + ", " + range + ", " +
                 (n == 1 ? std::string("1 channel") : numbers::integer(n) + " channels") + ", saved " +
                 row.saved;
    row.identifier = "ContinueAnalysisRun-" + upperText(run.id);
    return row;
}

// Fixed columns keep their value and the others share the rest by weight. Weights 1.2 and 1.0 with
// fixed 150 and 92, gap 10 and width 492 leave 492 - 242 - 30 = 220, shared as 120 and 100.
std::vector<double> columnWidths(const std::vector<GridColumn>& columns, double gap, double width) {
    const std::size_t n = columns.size();
    const double gaps = n < 2 ? 0 : gap * static_cast<double>(n - 1);
    double fixedTotal = 0, partsTotal = 0;
    for (const auto& c : columns) (c.kind == GridColumn::Kind::fixed ? fixedTotal : partsTotal) += c.value;
    // In too narrow a space the shared columns shrink to 0 rather than below; the fixed ones do
    // not give way, so the row may overflow.
    const double free = std::max(width - fixedTotal - gaps, 0.0);
    std::vector<double> out;
    for (const auto& c : columns) {
        if (c.kind == GridColumn::Kind::fixed)
            out.push_back(c.value);
        else
            out.push_back(partsTotal > 0 ? free * c.value / partsTotal : 0);
    }
    return out;
}

double idealRowWidth(const std::vector<GridColumn>& columns, double gap,
                     const std::vector<double>& cellWidths) {
    const std::size_t n = columns.size();
    double total = n < 2 ? 0 : gap * static_cast<double>(n - 1);
    for (std::size_t i = 0; i < n; ++i) {
        // A fixed column ignores its cell's measured width; a shared one without a measured cell
        // adds nothing.
        if (columns[i].kind == GridColumn::Kind::fixed)
            total += columns[i].value;
        else if (i < cellWidths.size())
            total += cellWidths[i];
    }
    return total;
}

ContinueColumns continueColumns(const std::vector<AnalysisRunRowText>& rows,
                                std::optional<double> moduleColumnWidth, const TextMeasurer& measure) {
    std::vector<std::string> saved, ranges;
    for (const auto& r : rows) {
        saved.push_back(r.saved);
        ranges.push_back(r.range);
    }
    const double savedWidth = fittedColumnWidth(saved, 92, measure);
    const double rangeWidth = fittedColumnWidth(ranges, 150, measure);
    ContinueColumns out;
    // The range column stays while the first column's share, 1.2 of 2.2 parts, is at least 170.
    // With range 150 and saved 92, a given width of 616 leaves 312 and a share of about 170.2, so
    // it stays; 615 drops it. With no width given it stays. The 2.2 must match the sum of the
    // parts below.
    out.hasRangeColumn =
        !moduleColumnWidth || (*moduleColumnWidth - 32 - 30 - rangeWidth - savedWidth) * 1.2 / 2.2 >= 170;
    out.columns = {GridColumn::parts(1.2), GridColumn::parts(1.0)};
    out.titles = {"MODULE", "RECORDING"};
    // Columns and titles are matched by position, so both gain an entry together.
    if (out.hasRangeColumn) {
        out.columns.push_back(GridColumn::fixed(rangeWidth));
        out.titles.push_back("RANGE");
    }
    out.columns.push_back(GridColumn::fixed(savedWidth));
    out.titles.push_back("SAVED");
    return out;
}

}  // namespace nevo::workspacepages
