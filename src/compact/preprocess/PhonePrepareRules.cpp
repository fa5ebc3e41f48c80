/*
 * Holds the decisions and wording behind a five-step preprocessing flow: which buttons appear, how
 * typed numbers are read and limited, and what captions, summary rows and status lines say. The
 * functions work from their arguments and keep no state, so a caller stores the results and passes
 * them back in. Typed window and cutoff values are parsed first and clamped after; nullopt there
 * means the text could not be read, while a readable value out of range is moved to the nearest
 * limit. The trace helpers measure how far samples stray from their mean, and one common scale is
 * derived from those distances.
 */
#include "compact/preprocess/PhonePrepareRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <map>
#include <sstream>

#include "electrodes/ElectrodeLabels.h"
#include "kit/PhoneTimeTexts.h"
#include "model/quality/ICADecomposition.h"
#include "prepare/PreprocessingRunTexts.h"

namespace nevo::compact::preprocess {

namespace {

// Line breaks are not blanks here, so phoneReadDecimal refuses text that contains one.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// The result points into the caller's characters and is valid only while they are. Text made of
// blanks alone gives an empty view.
std::string_view trimmedBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Halves away from zero.
long long roundedHalfAway(double v) {
    return static_cast<long long>(std::llround(v));
}

// Adds a bare "s" for every count but 1, so 0 reads "0 channels"; it suits only words with a
// regular plural.
std::string plural(std::size_t n, std::string_view word) {
    return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

std::string joined(const std::vector<std::string>& labels, std::string_view between = ", ") {
    std::string out;
    for (const auto& label : labels) {
        if (!out.empty()) out += between;
        out += label;
    }
    return out;
}

std::string upper(std::string_view text) {
    std::string out(text);
    // The step through unsigned char is needed because toupper is undefined for negative char
    // values other than EOF.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A missing or non-finite fraction reads as "0%"; 0.256 reads as "26%".
std::string percentText(std::optional<double> fraction) {
    const double f = fraction && std::isfinite(*fraction) ? *fraction : 0;
    return std::to_string(roundedHalfAway(f * 100)) + "%";
}

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
// The size test must come first, since the unsigned subtraction would wrap around for a text
// shorter than the suffix.
bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Takes two passes because the mean must be known before distances from it can be measured. The
// deviation is the largest distance from the mean, not a standard deviation: 1, 3, NaN, 8 gives
// mean 4 and deviation 4. Non-finite samples are skipped in both passes.
template <class Sample>
PhoneTraceSpread spreadOf(const Sample* samples, std::size_t count) {
    PhoneTraceSpread out;
    double sum = 0;
    std::size_t finite = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double v = static_cast<double>(samples[i]);
        if (!std::isfinite(v)) continue;
        sum += v;
        ++finite;
    }
    // Without a finite sample the default spread is returned, which also avoids dividing by 0.
    if (finite == 0) return out;
    out.mean = sum / static_cast<double>(finite);
    for (std::size_t i = 0; i < count; ++i) {
        const double v = static_cast<double>(samples[i]);
        if (std::isfinite(v)) out.deviation = std::max(out.deviation, std::abs(v - out.mean));
    }
    return out;
}

}  // namespace

// ---- steps and the action bar ----

int phoneShownStep(int step) {
    return std::clamp(step, 0, 4);
}

std::string phoneStepContentIdentifier(int step) {
    // phoneShownStep keeps the index between 0 and 4, so step -1 uses title 0 and step 9 uses
    // title 4.
    return "PreprocessStepContent-" +
           std::string(kPhoneStepTitles[static_cast<std::size_t>(phoneShownStep(step))]);
}

// Lists the steps before the current one: step 2 gives 0 and 1, and step 0 or below gives none.
// Step 5 gives all five, so the last step can count as done while phoneShownStep still shows it.
std::vector<int> phoneDoneSteps(int step) {
    std::vector<int> out;
    for (int i = 0; i < std::min(step, 5); ++i) out.push_back(i);
    return out;
}

std::vector<PhoneBarButton> phoneActionBar(int step, bool hasShownRun, bool removesComponents) {
    using A = PhoneBarButton::Action;
    // A shown run wins over the step number, so these two buttons replace the navigation on
    // whatever step the flow stands.
    if (hasShownRun)
        return {{A::openCleaned, "Open Cleaned Signal", "PreprocessOpenCleanedSignal", false},
                {A::useInAnalysis, "Use in Analysis", "UsePreprocessingRunInAnalysisButton", true}};
    if (step <= 0) return {{A::next, "Next", "PreprocessNext", true}};
    if (step <= 3)
        return {{A::back, "Back", "PreprocessBack", false}, {A::next, "Next", "PreprocessNext", true}};
    // Reached from step 4 on. Only the title depends on removesComponents; the action and
    // identifier stay the same.
    return {{A::save, removesComponents ? "Apply ICA and Save" : "Save Preprocessing Run",
             "SavePreprocessingRunButton", true}};
}

bool phoneSaveEnabled(bool hasSelectedChannels, bool isLoading) {
    return hasSelectedChannels && !isLoading;
}

// ---- prompts ----

std::optional<double> phoneReadDecimal(std::string_view text) {
    const std::string_view t = trimmedBlanks(text);
    if (t.empty()) return std::nullopt;
    // Digits, one point, a sign and an exponent only: no hexadecimal, no words.
    for (const char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || c == 'e' ||
              c == 'E'))
            return std::nullopt;
    std::istringstream in{std::string(t)};
    // The classic locale makes the point the decimal separator whatever the global locale is, and
    // must be set before the number is read.
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    // Reading stops at the first character that does not fit, so the peek refuses leftovers:
    // "1.5.2" yields 1.5 and leaves ".2". A number too large for a double sets the fail state.
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> phoneTypedStart(std::string_view text, double recordingSeconds, double windowDuration) {
    const auto v = kit::parsePhoneClockText(text);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    const double d = std::isfinite(recordingSeconds) ? recordingSeconds : 0;
    const double dur = std::isfinite(windowDuration) ? windowDuration : 0;
    // Limits the start so that the window ends inside the recording: with 600 s recorded and a 10
    // s window, a typed time of 700 s becomes 590. The inner max keeps the limit at 0 when the
    // window is longer than the recording.
    return std::min(std::max(d - dur, 0.0), std::max(*v, 0.0));
}

std::optional<PhoneWindow> phoneTypedDuration(std::string_view text, double recordingSeconds,
                                              double windowStart) {
    const auto v = phoneReadDecimal(text);
    if (!v) return std::nullopt;
    const double d = std::isfinite(recordingSeconds) ? recordingSeconds : 0;
    PhoneWindow out;
    // The duration is limited to between 1 s and the recording's length, with 300 s as the most:
    // 400 typed over a 600 s recording gives 300.
    out.duration = std::min(std::max(*v, 1.0), std::min(std::max(d, 1.0), 300.0));
    const double start = std::isfinite(windowStart) ? windowStart : 0;
    // Uses the limited duration, so it must follow the line that sets it. With 600 s recorded, a
    // start of 595 and a duration of 10, the start moves back to 590.
    out.start = std::min(std::max(d - out.duration, 0.0), start);
    return out;
}

std::optional<double> phoneTypedHighPass(std::string_view text) {
    const auto v = phoneReadDecimal(text);
    if (!v) return std::nullopt;
    // A readable cutoff outside the range is moved to its edge, not refused: 0 becomes 0.1 and 12
    // becomes 5.
    return std::clamp(*v, 0.1, 5.0);
}

std::string phoneNumberText(double value) {
    char buffer[64];
    // %g keeps up to six significant digits and drops trailing zeros, so 1.0 reads "1" and 0.50
    // reads "0.5".
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string phoneTenthsText(double value) {
    char buffer[64];
    // Keeps one decimal even for whole numbers, so 2 reads "2.0".
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

// ---- bad stretches and progress ----

bool phoneStretchIsCovered(const BadStretch& stretch, const std::vector<ExcludedAnalysisWindow>& windows,
                           const Uuid& recordingID) {
    // One window of the same recording must hold the whole stretch; two windows that cover half
    // each do not count. The microsecond allowed at each end absorbs rounding, so a stretch from
    // 10 s still fits a window that starts at 10.0000005 s.
    return std::any_of(windows.begin(), windows.end(), [&](const ExcludedAnalysisWindow& w) {
        return w.recordingId == recordingID && stretch.start + 0.000001 >= w.startTime &&
               stretch.start + stretch.duration - 0.000001 <= w.startTime + w.duration;
    });
}

bool phoneStretchesAreCovered(const std::vector<BadStretch>& stretches,
                              const std::vector<ExcludedAnalysisWindow>& windows, const Uuid& recordingID) {
    // all_of is true for an empty list, so having no stretches counts as covered.
    return std::all_of(stretches.begin(), stretches.end(),
                       [&](const BadStretch& s) { return phoneStretchIsCovered(s, windows, recordingID); });
}

std::string phoneLookingText(std::optional<double> fraction) {
    return "Looking, " + percentText(fraction);
}

std::string phoneTimeLeftText(std::optional<double> fraction, double elapsedSeconds) {
    // No estimate is given before 30% and 5 s, since one scaled up from a smaller share would
    // swing more. The lower limit also keeps the division below away from 0.
    if (!fraction || !std::isfinite(*fraction) || !std::isfinite(elapsedSeconds) || *fraction < 0.3 ||
        elapsedSeconds < 5)
        return "Working out the time left";
    const double f = *fraction;
    // Assumes the rest runs at the pace so far: 40% done after 60 s leaves 0.6 * 60 / 0.4 = 90 s,
    // which rounds to "About 2 min left".
    const double remaining = (1 - f) * elapsedSeconds / f;
    if (remaining < 45) return "Less than a minute left";
    const long long m = std::max(1LL, roundedHalfAway(remaining / 60));
    return "About " + std::to_string(m) + " min left";
}

std::string phoneStretchStatus(bool hasScan, const std::vector<BadStretch>& stretches,
                               const std::optional<AnalysisOperationProgress>& running) {
    // A finished scan wins over a running one, so the progress text appears only while hasScan is
    // false.
    if (hasScan) {
        if (stretches.empty()) return "None found";
        double total = 0;
        for (const auto& s : stretches) total += s.duration;
        return std::to_string(stretches.size()) + " found, " + kit::phoneDurationText(total) +
               ", left out of the fit";
    }
    if (running) return phoneLookingText(running->fractionCompleted);
    return "Not looked for yet";
}

std::pair<std::string, std::string> phoneStretchCaption(
    bool hasScan, const std::vector<BadStretch>& stretches,
    const std::optional<AnalysisOperationProgress>& running, double recordingSeconds) {
    // The text is split in two pieces to be read one after the other, with the count first.
    // Without found stretches the first piece is empty and the second carries the whole status.
    if (hasScan && !stretches.empty()) {
        double total = 0;
        for (const auto& s : stretches) total += s.duration;
        return {std::to_string(stretches.size()) + " found", ", " + kit::phoneDurationText(total) + " of " +
                                                                 kit::phoneClockText(recordingSeconds) +
                                                                 " | left out of the fit"};
    }
    return {"", phoneStretchStatus(hasScan, stretches, running)};
}

// ---- ICA texts ----

std::string phoneComponentName(std::int64_t index) {
    char buffer[32];
    // Pads to two digits and lets longer numbers grow: 3 gives "IC03", 123 gives "IC123". The cast
    // matches %lld, as int64_t may be a different type on some platforms.
    std::snprintf(buffer, sizeof buffer, "IC%02lld", static_cast<long long>(index));
    return buffer;
}

std::string phoneRemovalSummary(const PreprocessingICARemoval& removal) {
    const auto& scores = removal.decomposition.scores;
    // A vector instead of a map keeps the order of first appearance, which the stable sort below
    // preserves between groups of equal size.
    std::vector<std::pair<std::string, std::size_t>> groups;  // in the order first seen
    for (const std::int64_t i : removal.removed) {
        // An index without a score joins no group but still counts in the total below, so the
        // groups can add up to less than that total.
        if (i < 0 || static_cast<std::size_t>(i) >= scores.size()) continue;
        const std::string title(nevo::title(scores[static_cast<std::size_t>(i)].label));
        auto found =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == title; });
        if (found == groups.end())
            groups.emplace_back(title, 1);
        else
            ++found->second;
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // Three removed components with the titles Eye, Muscle and Eye read "3 components removed: 2
    // eye, 1 muscle".
    std::string out = plural(removal.removed.size(), "component") + " removed";
    if (!groups.empty()) {
        out += ": ";
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (g > 0) out += ", ";
            std::string lower = groups[g].first;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            out += std::to_string(groups[g].second) + " " + lower;
        }
    }
    return out;
}

std::string phoneRemovalCountText(const PreprocessingICARemoval& removal) {
    // The number of entries in unmixing serves as the number of components.
    return std::to_string(removal.removed.size()) + " of " +
           std::to_string(removal.decomposition.unmixing.size()) + " removed";
}

std::pair<std::string, std::string> phoneICAFitCaption(std::size_t channelsInFit,
                                                       const std::vector<std::string>& markedBadLabels) {
    // With 18 channels and T3 marked bad the pieces are "18 channels" and " in the fit | T3 left
    // out".
    std::string rest = " in the fit";
    if (!markedBadLabels.empty()) rest += " | " + joined(markedBadLabels) + " left out";
    return {plural(channelsInFit, "channel"), rest};
}

std::string phoneICASummary(const ICADecomposition& decomposition,
                            const std::vector<std::string>& markedBadLabels) {
    std::string out = plural(decomposition.unmixing.size(), "component") + " from " +
                      plural(decomposition.channelLabels.size(), "channel");
    if (!markedBadLabels.empty()) out += ", " + joined(markedBadLabels) + " left out";
    return out;
}

std::string phoneICAPhaseTitle(std::string_view phase) {
    if (phase == "Reading") return "Reading the channels";
    if (phase == "Scoring") return "Scoring the components";
    // Phases other than the two above are shown under their own name, so a new one appears without
    // a change here.
    return std::string(phase);
}

std::optional<std::int64_t> phonePagedComponent(std::int64_t index, int delta, std::int64_t count) {
    // Besides reporting that there is nothing to page, this keeps clamp from getting an upper
    // limit below its lower one, which is undefined.
    if (count <= 0) return std::nullopt;
    // Paging stops at the ends and does not wrap: with 20 components, going on from 19 stays at
    // 19.
    return std::clamp(index + delta, std::int64_t{0}, count - 1);
}

// ---- the Save step ----

std::string_view phoneReferenceTitle(PreprocessingReferenceMethod method) {
    switch (method) {
        case PreprocessingReferenceMethod::commonAverage:
            return "Average";
        case PreprocessingReferenceMethod::selectedChannels:
            return "Chosen Channels";
        case PreprocessingReferenceMethod::linkedMastoids:
            return "Linked Mastoids";
        // Leaves the switch for the final return, which also covers a value outside the
        // enumerators.
        case PreprocessingReferenceMethod::keepCurrent:
            break;
    }
    return "As Recorded";
}

bool phoneReferenceUsesChannels(PreprocessingReferenceMethod method) {
    return method == PreprocessingReferenceMethod::selectedChannels ||
           method == PreprocessingReferenceMethod::linkedMastoids;
}

std::string phoneReferenceChannelsText(const std::vector<std::string>& chosenLabels) {
    switch (chosenLabels.size()) {
        case 0:
            return "Choose";
        case 1:
            return chosenLabels[0];
        case 2:
            return chosenLabels[0] + " and " + chosenLabels[1];
        // From three channels on only the count is given, which keeps the text short.
        default:
            return std::to_string(chosenLabels.size()) + " channels";
    }
}

// Builds the rows in display order from one pass over the channels. Counts cover scalp labels
// only, while the bad list names marked channels of either kind.
std::vector<std::pair<std::string, std::string>> phoneRunSummaryRows(const PhoneRunSummaryInputs& in) {
    std::size_t eeg = 0;
    std::size_t counted = 0;
    std::vector<std::string> bad;
    for (const auto& c : in.signalChannels) {
        // Must stay ahead of the non-scalp skip, or a bad channel with a non-scalp label would
        // drop out of the list.
        if (in.markedBad.contains(c.index)) bad.push_back(c.label);
        if (isNonScalpLabel(c.label)) continue;
        ++eeg;
        // A bad channel counts only when it is rebuilt. With 19 scalp channels selected and 2 of
        // them bad, the row reads "17 of 19 EEG" without interpolation and "19 of 19 EEG" with it.
        if (in.selected.contains(c.index) && (in.interpolates || !in.markedBad.contains(c.index))) ++counted;
    }
    std::vector<std::pair<std::string, std::string>> rows;
    rows.emplace_back("Channels", std::to_string(counted) + " of " + std::to_string(eeg) + " EEG");
    rows.emplace_back("Bad channels", bad.empty()
                                          ? std::string("None")
                                          : joined(bad) + ", " + (in.interpolates ? "rebuilt" : "left out"));
    rows.emplace_back("Detrend", std::string(prepare::detrendMethodName(in.detrend)));
    rows.emplace_back("High-pass", in.highPassEnabled ? phoneNumberText(in.highPassCutoff) + " Hz" : "Off");
    std::string notch = "Off";
    // A missing or non-finite frequency leaves "Off"; otherwise the fraction is cut, so 50.5 reads
    // "50 Hz".
    if (in.notchHz && std::isfinite(*in.notchHz))
        notch = std::to_string(static_cast<long long>(std::trunc(*in.notchHz))) + " Hz";
    rows.emplace_back("Line-noise notch", notch);
    rows.emplace_back("Reference", std::string(phoneReferenceTitle(in.reference)));
    // A removal that is present but empty still shows its count, such as "0 of 20 removed"; "None
    // removed" means a decomposition without a removal.
    rows.emplace_back("ICA", in.removal            ? phoneRemovalCountText(*in.removal)
                             : in.hasDecomposition ? "None removed"
                                                   : "Not run");
    return rows;
}

std::string phoneRunNameShown(const std::string& typed, const std::string& defaultName) {
    // Only a wholly empty name falls back to the default; one made of spaces is kept as typed.
    return typed.empty() ? defaultName : typed;
}

std::optional<std::string> phoneStatusLine(const std::optional<std::string>& status, bool hasShownRun) {
    if (!status) return std::nullopt;
    const std::string_view s = *status;
    // These notices are recognised by their wording, so a change to the messages must be matched
    // here or they will show up. The saved-run notice is hidden only while a run is shown;
    // otherwise it passes through.
    if (startsWith(s, "Loaded ") || endsWith(s, "preview updated.") || s == "Preview updated." ||
        startsWith(s, "Applied preset ") || startsWith(s, "Saved preset ") ||
        startsWith(s, "Updated preset ") || (hasShownRun && startsWith(s, "Saved preprocessing run ")))
        return std::nullopt;
    return *status;
}

// ---- traces and spectra ----

std::vector<std::size_t> phonePickedTraces(const std::vector<std::string>& labels) {
    // The result follows this order, not the order of the labels. Case is ignored but the rest
    // must match, so "Fp1" is found and "EEG Fp1" is not.
    static constexpr std::array<std::string_view, 5> named = {"FP1", "F3", "C3", "P3", "O1"};
    std::vector<std::size_t> out;
    for (const auto name : named) {
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (upper(labels[i]) == name) {
                out.push_back(i);
                // Takes the first match, so a repeated label cannot add a second trace for the
                // same name.
                break;
            }
    }
    // All five names must be found. If one is missing the partial pick is dropped and the first
    // five labels, or fewer if there are not as many, are used instead.
    if (out.size() == named.size()) return out;
    out.clear();
    for (std::size_t i = 0; i < std::min<std::size_t>(labels.size(), 5); ++i) out.push_back(i);
    return out;
}

PhoneTraceSpread phoneTraceSpread(const float* samples, std::size_t count) {
    return spreadOf(samples, count);
}
PhoneTraceSpread phoneTraceSpread(const double* samples, std::size_t count) {
    return spreadOf(samples, count);
}

std::size_t phoneShownSamples(std::size_t count, double sampleRate) {
    // Five seconds of samples: 250 Hz gives 1250. An unusable rate gives 0, which the next line
    // raises to 1.
    const double five = std::isfinite(sampleRate) && sampleRate > 0 ? std::floor(sampleRate * 5) : 0;
    // The cap comes before the conversion to size_t, because converting a double too large for the
    // type is undefined.
    const double wanted = std::max(1.0, std::min(five, 1e15));
    return std::min(count, static_cast<std::size_t>(wanted));
}

double phoneTraceScale(const std::vector<double>& deviations) {
    double largest = 0;
    for (const double d : deviations)
        if (std::isfinite(d)) largest = std::max(largest, d);
    // Scales the largest deviation to 9, so 45 gives 0.2. Flat traces get the fixed 9e9, the value
    // 9 / largest reaches at 1e-9, which avoids dividing by 0 without a jump at the limit.
    return largest <= 1e-9 ? 9e9 : 9 / largest;
}

std::optional<std::size_t> phoneSpectrumPanel(const std::vector<std::string>& ids,
                                              const std::vector<std::string>& labels,
                                              const std::optional<std::string>& selectedID) {
    if (ids.empty()) return std::nullopt;
    // The selected panel comes first, then the first one labelled FZ in either case, then panel 0.
    // A selected ID that is not in the list falls through to the later choices.
    if (selectedID)
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == *selectedID) return i;
    // Bounded by both lists, so the index returned is valid in ids even when there are more labels
    // than IDs.
    for (std::size_t i = 0; i < labels.size() && i < ids.size(); ++i)
        if (upper(labels[i]) == "FZ") return i;
    return 0;
}

}  // namespace nevo::compact::preprocess
