/*
 * Turns the state of a module page into the words, flags and rows around its result, with free
 * functions that keep nothing between calls. shownRun first settles which saved run the page
 * stands for; its answer then goes into resultState, saveControls and subtitle, which agree only
 * when given the same one. A result is matched to a run by its computing time, not by comparing
 * values. The other functions format ranges, channels, sources, ticks and colours, or build the
 * menu and export rows as plain lists.
 */
#include "compact/analysis/PhoneModuleShell.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <variant>

#include "analysis/AnalysisDataSources.h"
#include "base/Numbers.h"
#include "compact/analysis/CompactAnalysisUtilities.h"
#include "compact/analysis/PhoneFigureFiles.h"
#include "figures/RecordingOverviewImages.h"
#include "model/trace/VoltageUnits.h"

namespace nevo::compact::module_shell {

namespace {

constexpr std::string_view kMinus = "\xE2\x88\x92";  // U+2212

// Only a leading hyphen is replaced, so a hyphen further on, as in an exponent, stays as it is.
std::string withMinusSign(std::string text) {
    if (!text.empty() && text.front() == '-') text.replace(0, 1, kMinus);
    return text;
}

// The shortest text of a double that reads back to it, with a fraction part.
std::string shortestDecimal(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "nan";
    std::string text(buffer, end);
    // A whole number gets a fraction part, so 4 becomes "4.0". Texts with an exponent stay as they
    // are, and the finite test keeps "inf" and "nan" from getting one.
    if (text.find_first_of(".eE") == std::string::npos && std::isfinite(value)) text += ".0";
    return text;
}

// Works on the ASCII letters alone, whatever the locale, and leaves the bytes of multi-byte
// characters untouched.
std::string asciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// A value within 1e-9 of a whole number is written without a fraction, so rounding noise such as
// 8.0000000001 shows as 8.
std::string wholeOrShort(double value) {
    if (std::abs(value - std::round(value)) <= 1e-9) return numbers::fixed(value, 0);
    return numbers::shortest(value);
}

}  // namespace

std::string_view resultStateKey(ResultState state) {
    switch (state) {
        case ResultState::none:
            return "none";
        case ResultState::upToDate:
            return "upToDate";
        case ResultState::changed:
            return "changed";
        case ResultState::computing:
            return "computing";
    }
    return "none";
}

// The state none has an empty word, unlike its key, so the caller gets nothing to show for it.
std::string_view resultStateWord(ResultState state) {
    switch (state) {
        case ResultState::none:
            return "";
        case ResultState::upToDate:
            return "Up to date";
        case ResultState::changed:
            return "Settings changed";
        case ResultState::computing:
            return "Computing";
    }
    return "";
}

std::optional<Timestamp> snapshotTime(const AnalysisRunRecord& run) {
    if (!run.completedSnapshot) return std::nullopt;
    // The visitor is generic, so each result type the snapshot can hold needs a computedAt member,
    // or this does not compile.
    return std::visit([](const auto& result) -> std::optional<Timestamp> { return result.computedAt; },
                      run.completedSnapshot->result());
}

// Picks the run saved from this page first, then the one the page was opened with. Both are looked
// up by id in the current list, so a renamed run comes back with its new title.
std::optional<AnalysisRunRecord> shownRun(const ShellState& state,
                                          const std::vector<AnalysisRunRecord>& runs) {
    const auto find = [&](const Uuid& id) -> const AnalysisRunRecord* {
        // The pointer leads into the caller's list; the run is copied on return, so the result
        // does not depend on that list afterwards.
        for (const auto& run : runs)
            if (run.id == id) return &run;
        return nullptr;
    };
    // When the run saved here has left the list, the search goes on to the opened run instead of
    // ending with none.
    if (state.savedHereID)
        if (const auto* run = find(*state.savedHereID)) return *run;
    if (state.savedRun) {
        if (const auto* run = find(state.savedRun->id)) return *run;
        // The opened run is not in the list, so the copy held in the state stands in for it.
        return state.savedRun;
    }
    return std::nullopt;
}

// True only for a settled result: while computing, with changed settings or without a result time
// the answer is false, even if the times would match.
bool isShowingSavedRun(const ShellState& state, const std::optional<AnalysisRunRecord>& shown) {
    if (!shown || state.isComputing || state.isDirty || !state.resultTime) return false;
    const auto time = snapshotTime(*shown);
    // A run without a snapshot has no time and never matches.
    return time && *time == *state.resultTime;
}

// Computing outranks the rest. With a run shown, anything but its own result counts as changed,
// also when there is no result yet. Without a run, a finished but unsaved result gives none, since
// there is nothing it could be up to date with.
ResultState resultState(const ShellState& state, const std::optional<AnalysisRunRecord>& shown) {
    if (state.isComputing) return ResultState::computing;
    if (shown) return isShowingSavedRun(state, shown) ? ResultState::upToDate : ResultState::changed;
    return state.isDirty ? ResultState::changed : ResultState::none;
}

SaveControls saveControls(const ShellState& state, const std::optional<AnalysisRunRecord>& shown) {
    SaveControls out;
    out.isSavedRun = shown && isShowingSavedRun(state, shown);
    const std::optional<Timestamp> shownTime = shown ? snapshotTime(*shown) : std::nullopt;
    // Optionals are compared, so a missing time counts as a value of its own. With no run and a
    // result at 10:00 they differ and saving is open; after that save both are 10:00 and it
    // closes; a new result at 10:05 opens it again.
    const bool differs = shownTime != state.resultTime;
    out.canSave = state.offersSaving && state.hasResult && !state.isComputing && differs;
    // Exporting does not ask whether the result is already saved or the settings have changed.
    out.canExport = state.hasResult && !state.isComputing;
    out.saveTitle = shown ? "Save as New Run" : "Save Run";
    return out;
}

std::string subtitle(const std::optional<AnalysisRunRecord>& shown, const std::string& moduleTitle,
                     Timestamp now, const kit::PhoneCalendar& calendar) {
    if (!shown) return {};
    // A run that still bears the module's title starts with "Saved "; one titled "Night 2" starts
    // with "Night 2, saved ".
    std::string out = shown->title == moduleTitle ? std::string("Saved ") : shown->title + ", saved ";
    // Both this test and the texts use the given calendar and time, so the day cannot be judged in
    // one time zone and written in another.
    if (kit::phoneSameDay(shown->savedAt, now, calendar))
        out += "today, ";
    else
        out += phoneShortDateText(shown->savedAt, now, calendar) + ", ";
    out += kit::phoneTimeOfDayText(shown->savedAt, calendar);
    return out;
}

bool coversWholeRecording(double start, double duration, double recordingDuration) {
    // Half a second is allowed at each end. In a recording of 600 seconds, start 0.4 and duration
    // 599.2 end at 599.6, past 599.5, and count as whole; a start of 0.6 does not. A recording of
    // length zero is never covered.
    return recordingDuration > 0 && start <= 0.5 && recordingDuration - 0.5 <= start + duration;
}

std::string rangeText(double start, double duration, double recordingDuration) {
    if (coversWholeRecording(start, duration, recordingDuration)) return "Full recording";
    return kit::phoneClockText(start) + " to " + kit::phoneClockText(start + duration);
}

std::string lengthText(double duration) {
    // The clock form begins at exactly one hour.
    return duration >= 3600 ? kit::phoneClockText(duration) : kit::phoneDurationText(duration);
}

std::string channelText(const std::vector<std::string>& labels) {
    // Up to three labels are listed by name; four give "4 channels" and an empty list "0
    // channels".
    if (labels.empty() || labels.size() > 3) return std::to_string(labels.size()) + " channels";
    std::string out;
    for (std::size_t i = 0; i < labels.size(); ++i) out += (i > 0 ? ", " : "") + labels[i];
    return out;
}

std::string sourceText(const Recording& recording, const std::vector<PreprocessingRun>& runs,
                       std::string_view sourceID) {
    // Run ids compare in upper case, however the page holds them.
    const std::string wanted = sourceID == "raw" ? std::string("raw") : asciiUpper(sourceID);
    for (const auto& choice : analysisDataSourceChoices(recording, runs)) {
        const bool processed = choice.kind != AnalysisDataSourceKind::raw;
        const std::string id = !processed                  ? std::string("raw")
                               : choice.preprocessingRunId ? asciiUpper(choice.preprocessingRunId->text())
                                                           : std::string("processed");
        if (id != wanted) continue;
        // The raw choice's own label is replaced by the fixed word.
        return processed ? choice.label : std::string("Original");
    }
    // An id that no choice carries also reads as the original recording.
    return "Original";
}

std::string scopeLine(std::string_view recordingName, const std::vector<std::string>& labels,
                      std::string_view source) {
    std::string out(recordingName);
    out += " | " + channelText(labels) + " | ";
    out += source;
    return out;
}

std::vector<Stretch> stretches(double start, double duration, double recordingDuration) {
    // An empty list stands for the whole recording as well as for no range. The negated test also
    // catches a duration that is not a number.
    if (!(duration > 0) || coversWholeRecording(start, duration, recordingDuration)) return {};
    return {{start, start + duration}};
}

std::vector<std::string> shownNotices(const std::vector<std::string>& notices) {
    // Matched at the start of a notice and with case. The trailing spaces make the first three
    // match whole words, and a notice with such a word further on is kept.
    static constexpr std::string_view prefixes[] = {"Saved ", "Generated ", "Applied preset ",
                                                    "Imported channel-to-group mapping."};
    std::vector<std::string> out;
    for (const auto& notice : notices) {
        const bool success = std::any_of(std::begin(prefixes), std::end(prefixes),
                                         [&](std::string_view p) { return notice.starts_with(p); });
        if (!success) out.push_back(notice);
    }
    return out;
}

// The set only tells whether a text was seen before; the vector keeps the order of first
// appearance, which a set alone would lose.
std::vector<std::string> distinctNotices(const std::vector<std::string>& notices) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& notice : notices)
        if (seen.insert(notice).second) out.push_back(notice);
    return out;
}

// Builds the entries from the state alone, in the order they are to appear. Entries about a saved
// run are left out when none is shown, while history and handoff, once listed, can still be
// disabled.
std::vector<MenuEntry> moreMenu(const MenuState& state) {
    std::vector<MenuEntry> out;
    if (state.hasShownRun) {
        out.push_back({"rename", "Rename…", "pencil", "SavedRunRename", true, 0, {}});
        out.push_back({"duplicate", "Duplicate", "plus.square.on.square", "SavedRunDuplicate", true, 0, {}});
        out.push_back({"delete", "Delete Run…", "trash", "PhoneMenuDelete", true, 0, {}});
    }
    out.push_back({"viewer", "Open in Viewer", "waveform", "", true, 1, {}});
    out.push_back({"change", "Analyze Another Segment…", "crop", "", true, 1, {}});
    // A shown saved run brings the history entry even if the module reports none, but without a
    // result it cannot be chosen.
    if (state.hasHistory || state.isShowingSavedRun)
        out.push_back({"history", "Data & Processing History", "list.number", "", state.hasResult, 1, {}});
    if (state.hasHandoff)
        out.push_back({"handoff",
                       "Create Research Handoff…",
                       "shippingbox",
                       "",
                       state.hasResult && !state.isDirty,
                       2,
                       {}});
    // Repeats are removed before counting, so three notices of which two are equal give "Safety
    // Notices (2)".
    const auto notices = distinctNotices(state.safetyNotices);
    if (!notices.empty())
        out.push_back({"notices", "Safety Notices (" + std::to_string(notices.size()) + ")",
                       "exclamationmark.triangle", "", true, 3, notices});
    return out;
}

// Figure formats come first, then the module's data files in their given order, then printing.
// Without figures their three rows are absent rather than disabled.
std::vector<ExportRow> exportRows(bool hasFigures, bool hasTables, const std::vector<ModuleFile>& files) {
    std::vector<ExportRow> out;
    if (hasFigures) {
        out.push_back({"figures", "photo", "PNG", std::nullopt, true, "ModuleExport-figure-png", "png"});
        out.push_back({"figures", "doc.text", "PDF", std::nullopt, true, "ModuleExport-figure-pdf", "pdf"});
        out.push_back({"figures", "doc", "SVG", std::nullopt, true, "ModuleExport-figure-svg", "svg"});
    }
    for (const auto& file : files)
        out.push_back(
            {"data", file.icon, file.title, file.line, file.isEnabled, file.identifier, file.exportKey});
    // This row is always present and last; tables alone are enough to enable it.
    out.push_back(
        {"print", "printer", "Print", std::nullopt, hasFigures || hasTables, "ModuleExport-print", "print"});
    return out;
}

std::string figureFileStem(const Recording& recording, std::string_view moduleTitle) {
    std::string stem =
        figure_files::fileStem(recording.anonymizedRecordingId + " " + std::string(moduleTitle));
    // If nothing of the id and title is left in the stem, a fixed word keeps the file name from
    // being empty.
    return stem.empty() ? std::string("Figures") : stem;
}

std::string figureExportTitle(std::string_view moduleTitle, std::string_view kind) {
    // The kind is put in capitals, so "png" for the spectrogram gives "Spectrogram figures PNG".
    return std::string(moduleTitle) + " figures " + asciiUpper(kind);
}

std::string decibelLabel(double decibels) {
    return withMinusSign(numbers::fixed(decibels, 0) + " dB");
}

std::string minusSignText(double value, int digits) {
    // The digits are held between 0 and 12, so a negative or very large count is brought into
    // range first.
    return withMinusSign(numbers::fixed(value, std::clamp(digits, 0, 12)));
}

std::string peakLabel(double frequency) {
    struct Band {
        double lower, upper;
        const char* name;
    };
    static constexpr Band bands[] = {
        {0.5, 4, "delta"}, {4, 8, "theta"}, {8, 13, "alpha"}, {13, 30, "beta"}, {30, 80, "gamma"}};
    const std::string hz = numbers::fixed(frequency, 1) + " Hz";
    // Each band includes its lower edge and not its upper, so 8 is alpha. The unrounded value
    // decides: 7.96 reads "theta 8.0 Hz". Below 0.5 and from 80 on the frequency stands alone.
    for (const Band& band : bands)
        if (frequency >= band.lower && frequency < band.upper) return std::string(band.name) + " " + hz;
    return hz;
}

std::string decimalText(double value, int digits) {
    // Checked first, so infinities and NaN never reach the formatter. Unlike minusSignText,
    // negative values keep the plain hyphen.
    if (!std::isfinite(value)) return "Unavailable";
    return numbers::fixed(value, std::clamp(digits, 0, 12));
}

// Samples the heat map colour at even steps, both ends included when the step fits. From 0 through
// 1 by 0.125 gives nine stops; a negative step runs downwards.
std::vector<charts::PhoneGradientStop> heatmapGradientStops(double from, double through, double step) {
    std::vector<charts::PhoneGradientStop> out;
    // A step of zero would never reach the end, so it yields no stops.
    if (step == 0 || !std::isfinite(step)) return out;
    for (std::int64_t i = 0;; ++i) {
        // Computed from the index with one rounding, so errors do not add up and the last stop can
        // meet the end exactly.
        const double x = std::fma(static_cast<double>(i), step, from);
        // The end lies above or below the start depending on the step's sign, and the comparison
        // turns with it.
        if (step > 0 ? x > through : x < through) break;
        const figures::RgbColour rgb = figures::overviewHeatmapColour(x);
        const charts::Colour colour{rgb.red, rgb.green, rgb.blue, 1};
        out.push_back({{colour, colour}, x});
        if (x == through) break;
    }
    return out;
}

// Labels come out in ascending channel index, the order of the set. An index the recording lacks
// is skipped, so there can be fewer labels than indexes.
std::vector<std::string> channelLabels(const std::set<std::int64_t>& indexes, const Recording& recording) {
    std::map<std::int64_t, const std::string*> byIndex;
    // emplace keeps the first entry, so of two channels with the same index the earlier one gives
    // the label. The map points at the recording's own strings, which stay in place during the
    // call.
    for (const auto& channel : recording.channels) byIndex.emplace(channel.index, &channel.label);
    std::vector<std::string> out;
    for (const auto index : indexes)
        if (const auto found = byIndex.find(index); found != byIndex.end()) out.push_back(*found->second);
    return out;
}

// Gives the two ends full clock labels and puts round times between them, shortened where the
// leading parts repeat. An empty, reversed or NaN range gives no ticks.
std::vector<std::pair<double, std::string>> timeTicks(double a, double b) {
    std::vector<std::pair<double, std::string>> out;
    if (!(a < b)) return out;
    const double span = b - a;
    static constexpr double steps[] = {1,   2,   2.5, 5,    10,   15,   30,    60,   120,
                                       300, 600, 900, 1800, 3600, 7200, 14400, 28800};
    double step = span * 0.25;
    // Takes the smallest step that divides the span into at most 4.5 parts. For 600 seconds, 120
    // gives 5 and is too fine, so 300 is chosen.
    for (const double s : steps)
        if (span / s <= 4.5) {
            step = s;
            break;
        }
    const auto pieces = [](const std::string& label) {
        std::vector<std::string> parts;
        std::size_t from = 0;
        for (std::size_t at; (at = label.find(':', from)) != std::string::npos; from = at + 1)
            parts.push_back(label.substr(from, at - from));
        // The rest after the last colon is always added, so the list is never empty and the back
        // and pop_back calls below are valid.
        parts.push_back(label.substr(from));
        return parts;
    };
    // The small addition keeps a time that rounding left just under a whole second from being
    // labelled one second early.
    std::string previous = kit::phoneClockText(std::floor(a + 0.000001));
    out.emplace_back(0.0, previous);
    // Ticks within 12 percent of either end are left out, so their labels do not run into the end
    // labels.
    const double margin = span * 0.12;
    // Starts at the first multiple of the step after the beginning; a beginning that lies on a
    // multiple, or a hair below it, moves to the next one.
    for (double t = step * (std::floor(a / step + 0.000000001) + 1); t < b - margin; t += step) {
        if (!(t > a + margin)) continue;
        const std::string full = kit::phoneClockText(std::floor(t + 0.000001));
        auto now = pieces(full);
        auto before = pieces(previous);
        // Copied before pop_back removes it from the list.
        const std::string last = now.back();
        now.pop_back();
        before.pop_back();
        // After "01:00", "01:15" shortens to ":15", while "02:00" is written in full because its
        // minutes differ.
        out.emplace_back((t - a) / span, now == before ? ":" + last : full);
        // The full text is kept, not the shortened one, or the next comparison would lose the
        // minutes.
        previous = full;
    }
    out.emplace_back(1.0, kit::phoneClockText(b));
    return out;
}

// Writes 8 and 13 as "8.0-13.0", which frequencyRange reads back to the same doubles. The hyphen
// is the separator, so the bounds have to be written without a minus sign, also in an exponent.
std::string frequencyRangeKey(double low, double high) {
    return shortestDecimal(low) + "-" + shortestDecimal(high);
}

std::optional<std::pair<double, double>> frequencyRange(std::string_view key) {
    std::vector<double> numbers;
    std::size_t from = 0;
    // Equality is allowed so that an empty last piece is still visited; after the final piece the
    // position passes the size and the loop ends.
    while (from <= key.size()) {
        const std::size_t at = std::min(key.find('-', from), key.size());
        const std::string_view piece = key.substr(from, at - from);
        if (!piece.empty()) {
            double value = 0;
            const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            // The whole piece has to be a number, so "13Hz" is left out.
            if (error == std::errc() && end == piece.data() + piece.size()) numbers.push_back(value);
        }
        from = at + 1;
    }
    // Exactly two numbers have to remain. Their order is not checked, so a caller that needs low
    // before high has to see to it.
    if (numbers.size() != 2) return std::nullopt;
    return std::pair{numbers[0], numbers[1]};
}

std::string frequencyRangeTitle(double low, double high) {
    return wholeOrShort(low) + " to " + wholeOrShort(high) + " Hz";
}

// Offers signal channels whose unit has a microvolt scale. A missing trigger flag counts as no
// trigger. Without a set of available channels there is no further limit, but an empty set offers
// none.
bool isOffered(const EDFChannel& channel, const std::optional<std::set<std::int64_t>>& available) {
    return !channel.isAnnotationChannel && channel.hasValidCalibration() &&
           !channel.isTriggerStatusChannel.value_or(false) && microvoltScale(channel.physicalDimension) &&
           (!available || available->contains(channel.index));
}

// The pointers lead into the recording's own channel list, so they hold only while the recording
// lives and that list is unchanged.
std::vector<const EDFChannel*> offeredChannels(const Recording& recording,
                                               const std::optional<std::set<std::int64_t>>& available) {
    std::vector<const EDFChannel*> out;
    for (const auto& channel : recording.channels)
        if (isOffered(channel, available)) out.push_back(&channel);
    return out;
}

std::string channelCountText(std::size_t selected, std::size_t offered) {
    return std::to_string(selected) + " of " + std::to_string(offered);
}

exportpanels::LauncherOpener changeSheetOpener(const Recording& recording,
                                               analysispages::ResearchAnalysisModule module, double start,
                                               double duration, std::string_view sourceID) {
    exportpanels::LauncherOpener opener;
    opener.recording = recording;
    const double end = start + duration;
    // A negative duration would put the end before the start; with start 30 and duration -5 the
    // window becomes 30 to 30.
    opener.phoneViewerWindow = std::make_pair(start, std::max(start, end));
    opener.hasPhoneLaunch = true;
    opener.initialModule = module;
    // An empty source id is replaced by the raw source's id, so the opener always names a source.
    opener.initialDataSourceID =
        sourceID.empty() ? std::string(exportpanels::kRawDataSource) : std::string(sourceID);
    return opener;
}

}  // namespace nevo::compact::module_shell
