// The sentences of the ICA steps.

#include "prepare/PrepareICATexts.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/Numbers.h"
#include "export/EDFSegmentPlan.h"
#include "export/PreprocessingChangeSummary.h"
#include "model/common/ModelTexts.h"
#include "prepare/PrepareBadChannelTexts.h"
#include "prepare/PreprocessingRunTexts.h"
#include "preprocessing/ICAComponentScoring.h"
#include "preprocessing/ICADecomposer.h"

namespace nevo::prepare {

namespace {

// Every "-" a number format wrote, as the true minus sign.
std::string trueMinus(std::string text) {
    // Builds a new string byte by byte because the true minus sign takes more than one byte in
    // UTF-8 and cannot overwrite "-" in place. UTF-8 never uses the "-" byte inside a longer
    // character, so other text passes through whole.
    std::string out;
    for (const char c : text) {
        if (c == '-')
            out += "\u2212";
        else
            out += c;
    }
    return out;
}

// The test is strict, like the `>` tests that set `counts` in the rows, so a value exactly on its
// limit reads "under" and does not count there.
std::string comparison(double value, double limit, const std::string& limitText) {
    return std::string(value > limit ? "over " : "under ") + limitText;
}

// Bounds test shared by the lookups and the removal summary: valid indexes run from 0 to
// componentCount() - 1. The sign is tested before the cast to an unsigned type.
bool isComponent(const ICADecomposition& d, std::int64_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < d.componentCount();
}

}  // namespace

// The rounding happens here, before the integer format, because a bare cast would cut the fraction
// off: 0.4449 becomes 44.49, then 44.
std::string icaPercentText(double fraction) {
    return numbers::integer(static_cast<std::int64_t>(std::round(fraction * 100))) + "%";
}

std::string icaShareText(double share) {
    return numbers::fixed(share * 100, 1) + "%";
}

// Each row pairs a formatted value with its limit and repeats the comparison on the unrounded
// number for `counts`. A share just over its limit can therefore print the same percentage as the
// limit and still count.
std::vector<ICAReasonRow> icaReasonRows(const std::optional<ICAComponentScores>& scores) {
    using K = ICALabelLimits;
    std::vector<ICAReasonRow> rows;
    if (!scores) return rows;
    const auto& s = *scores;
    // The balance and slope limits go through trueMinus just as their values do, so both columns
    // of a row show the same sign character.
    const std::string balanceLimit = trueMinus(numbers::shortest(K::sideBalance));
    const std::string slopeLimit = trueMinus(numbers::shortest(K::slope));
    if (s.foreheadShare)
        rows.push_back({"Signal on the forehead (Fp, AF)", icaPercentText(*s.foreheadShare),
                        comparison(*s.foreheadShare, K::foreheadShare, icaPercentText(K::foreheadShare)),
                        *s.foreheadShare > K::foreheadShare});
    // The two side rows stand or fall together: with only one of share and balance present,
    // neither row is written and the side-eye case below cannot apply.
    const bool side = s.sideShare && s.sideBalance;
    if (side) {
        rows.push_back({"Signal beside the eyes (F7, F8)", icaPercentText(*s.sideShare),
                        comparison(*s.sideShare, K::sideShare, icaPercentText(K::sideShare)),
                        *s.sideShare > K::sideShare});
        // The balance works the other way round from the other rows: it counts when it lies below
        // its limit, so "under" is the wording that goes with a firing rule.
        rows.push_back({"F7 side against F8 side", trueMinus(numbers::fixed(*s.sideBalance, 2)),
                        comparison(*s.sideBalance, K::sideBalance, balanceLimit),
                        *s.sideBalance < K::sideBalance});
    }
    // The side-eye case holds when both side measures count and the forehead measure does not. An
    // absent forehead share is treated as not counting, and `<=` is the exact complement of the
    // `>` used for the forehead row, so the two cannot hold at once.
    const bool sideEye = side && *s.sideShare > K::sideShare && *s.sideBalance < K::sideBalance &&
                         (!s.foreheadShare || *s.foreheadShare <= K::foreheadShare);
    // The low-frequency limit depends on which eye pattern is present. The same `low` feeds the
    // limit text and `counts`, so the row cannot show one limit and be judged by the other.
    const double low = sideEye ? K::lowShareForSideEye : K::lowShareForEye;
    rows.push_back({"Power below 4 Hz", icaPercentText(s.lowFrequencyShare),
                    comparison(s.lowFrequencyShare, low, icaPercentText(low)), s.lowFrequencyShare > low});
    rows.push_back({"Power above 20 Hz", icaPercentText(s.highFrequencyShare),
                    comparison(s.highFrequencyShare, K::highShare, icaPercentText(K::highShare)),
                    s.highFrequencyShare > K::highShare});
    rows.push_back({"Spectral slope, 7 to 45 Hz", trueMinus(numbers::fixed(s.spectralSlope, 2)),
                    comparison(s.spectralSlope, K::slope, slopeLimit), s.spectralSlope > K::slope});
    // The ratio is optional, so it is tested before it is read; the low and high power, slope and
    // focality rows have plain inputs and appear whenever there are scores.
    if (s.linePeakRatio)
        rows.push_back({"50 or 60 Hz peak over its sides", numbers::fixed(*s.linePeakRatio, 1),
                        comparison(*s.linePeakRatio, K::linePeakRatio, numbers::shortest(K::linePeakRatio)),
                        *s.linePeakRatio > K::linePeakRatio});
    rows.push_back({"Largest map weight over the next", numbers::fixed(s.focality, 1),
                    comparison(s.focality, K::focality, numbers::shortest(K::focality)),
                    s.focality > K::focality});
    // The EOG and ECG rows share the one limit K::correlation, so a change to it moves both.
    if (s.eogCorrelation)
        rows.push_back({"Correlation with the EOG channel", numbers::fixed(*s.eogCorrelation, 2),
                        comparison(*s.eogCorrelation, K::correlation, numbers::shortest(K::correlation)),
                        *s.eogCorrelation > K::correlation});
    if (s.ecgCorrelation)
        rows.push_back({"Correlation with the ECG channel", numbers::fixed(*s.ecgCorrelation, 2),
                        comparison(*s.ecgCorrelation, K::correlation, numbers::shortest(K::correlation)),
                        *s.ecgCorrelation > K::correlation});
    return rows;
}

// A scores list of the wrong length is refused as a whole, since its entries could not be matched
// to components. The result is a copy, so it stays valid if the decomposition changes.
std::optional<ICAComponentScores> icaScoresOf(const ICADecomposition& d, std::int64_t index) {
    if (!isComponent(d, index) || d.scores.size() != d.componentCount()) return std::nullopt;
    return d.scores[static_cast<std::size_t>(index)];
}

// Brain stands both for a component labelled so and for one without scores. A caller that must
// tell them apart has to ask icaScoresOf, as icaRemovedLine does.
ICAComponentLabel icaLabelOf(const ICADecomposition& d, std::int64_t index) {
    const auto s = icaScoresOf(d, index);
    return s ? s->label : ICAComponentLabel::brain;
}

// The 0 also stands for an unknown share, so icaDetailSummary then prints a zero percentage
// instead of failing.
double icaShareOf(const ICADecomposition& d, std::int64_t index) {
    if (!isComponent(d, index) || d.varianceShare.size() != d.componentCount()) return 0;
    return d.varianceShare[static_cast<std::size_t>(index)];
}

// The views point at string literals and stay valid for the whole run. The switch has no default,
// which lets a compiler warn when a new label lacks a case; brain leaves the switch and takes the
// final return.
std::string_view icaLabelReason(ICAComponentLabel label) {
    switch (label) {
        case ICAComponentLabel::eye:
            return "eye blinks or movements";
        case ICAComponentLabel::heart:
            return "the heartbeat";
        case ICAComponentLabel::muscle:
            return "muscle activity";
        case ICAComponentLabel::lineNoise:
            return "mains hum";
        case ICAComponentLabel::oneChannel:
            return "one channel alone";
        case ICAComponentLabel::brain:
            break;
    }
    return "none of the rules is met";
}

// Share and label are looked up separately, so a missing shares list does not hide the label. A
// component without scores gets the brain wording, with no "suggested: " before it.
std::string icaDetailSummary(const ICADecomposition& d, std::int64_t index) {
    const auto label = icaLabelOf(d, index);
    return icaShareText(icaShareOf(d, index)) + " of the signal | " +
           (label == ICAComponentLabel::brain ? "" : "suggested: ") + std::string(icaLabelReason(label));
}

std::string_view icaReasonsTitle(ICAComponentLabel label) {
    return label == ICAComponentLabel::brain ? "Why it is kept" : "Why it is suggested";
}

// The upper frequency is the number of spectrum entries, which is right only while the spectrum
// holds one entry per hertz starting at 1 Hz: 44 entries read "1 to 44 Hz".
std::string icaSpectrumTitle(const std::optional<ICAComponentScores>& scores) {
    const std::size_t m = scores ? scores->spectrum.size() : 45;
    return "Spectrum, 1 to " + numbers::integer(static_cast<std::int64_t>(m)) + " Hz (dB)";
}

// The limit is tested before rounding, so 99.4 gives "99 s" and 100.0 already goes to
// durationSummaryText.
std::string icaFitDurationText(double seconds) {
    if (seconds < 100) return numbers::integer(static_cast<std::int64_t>(std::round(seconds))) + " s";
    return durationSummaryText(seconds);
}

// Words the note only; icaFitNotes decides whether it applies by comparing the component count
// with the rank.
std::string icaShortFitNote(const ICADecomposition& d) {
    const std::string c = numbers::integer(static_cast<std::int64_t>(d.channelCount()));
    const std::string k = numbers::integer(static_cast<std::int64_t>(d.componentCount()));
    const std::string duration = icaFitDurationText(d.fitSeconds);
    // A decimation below 2 means no samples were skipped, so the recording's length is what held
    // the count down and a longer one is advised. From 2 on, the cap on fitted values thinned the
    // samples, so the advice turns to fewer channels. The cap is shown in whole millions by
    // integer division, which drops any remainder.
    if (d.decimation < 2)
        return duration + " is short for " + c + " channels: " + k +
               " components fitted (about 20 samples a weight). A longer recording separates more.";
    return c + " channels: " + k + " components fitted. The fit holds at most " +
           numbers::integer(ICADecomposer::kMaxFitValues / 1'000'000) + " million values, every " +
           ordinalText(d.decimation) + " sample of " + duration + ", about 20 samples a weight for " + k +
           ". Fewer channels fit more of their components.";
}

std::string icaFitLine(const ICADecomposition& d, const std::vector<EDFChannel>& channels) {
    std::string line = numbers::integer(static_cast<std::int64_t>(d.componentCount())) + " components from " +
                       numbers::integer(static_cast<std::int64_t>(d.channelCount())) + " channels";
    // Walking the channels rather than `leftOut` gives the labels in stored order and passes over
    // left-out indexes that match no channel.
    std::vector<std::string> labels;
    for (const auto& c : channels)
        if (std::find(d.leftOut.begin(), d.leftOut.end(), c.index) != d.leftOut.end())
            labels.push_back(c.label);
    if (labels.empty()) return line;
    // Up to three labels are written out. From four on, two are named and the rest counted, so
    // five labels end in "and 3 more" and the count is never below 2.
    std::string list;
    if (labels.size() <= 3)
        list = joinedAsPhrase(labels);
    else
        list = labels[0] + ", " + labels[1] + " and " +
               numbers::integer(static_cast<std::int64_t>(labels.size() - 2)) + " more";
    return line + ", " + list + " left out";
}

std::string icaRemovalSummary(const ICADecomposition& d, const std::set<std::int64_t>& ticked) {
    const auto suggested = d.artefactComponentIndexes();
    // `ticked` is a set, so `chosen` comes out ascending and without duplicates. With 5
    // components, ticks on 0, 4 and 9 leave 0 and 4.
    std::vector<std::int64_t> chosen;
    for (const auto i : ticked)
        if (isComponent(d, i)) chosen.push_back(i);
    const std::string s = numbers::integer(static_cast<std::int64_t>(suggested.size()));
    // Stale ticks are already dropped here, so a set holding only invalid indexes also reads as
    // none ticked.
    if (chosen.empty()) {
        if (suggested.empty()) return "None suggested and none ticked: nothing is removed.";
        return "None ticked: nothing is removed. " + s + " were suggested.";
    }
    std::string names;
    for (std::size_t i = 0; i < chosen.size(); ++i) names += (i ? ", " : "") + icaComponentName(chosen[i]);
    const std::string n = numbers::integer(static_cast<std::int64_t>(chosen.size()));
    // The vectors are compared element by element, so this wording needs the same indexes in the
    // same order; `chosen` is ascending. With 0 and 4 suggested but only 0 ticked, the last line
    // gives "1 ticked: IC00. 2 were suggested."
    if (chosen == suggested) return n + " suggested and ticked: " + names + ". Untick any to keep it.";
    return n + " ticked: " + names + ". " + s + " were suggested.";
}

std::string icaRemovedLine(const ICADecomposition& d, const std::vector<std::int64_t>& removed) {
    // Sorting a copy makes the text independent of the order of removal. If 0 and 4 are eye and 7
    // is muscle, the input 7, 0, 4 gives "2 eye, 1 muscle".
    std::vector<std::int64_t> sorted = removed;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::pair<std::string, std::int64_t>> groups;
    for (const auto i : sorted) {
        const auto scores = icaScoresOf(d, i);
        // An index without usable scores is still counted, under "other", so the group counts add
        // up to the total.
        std::string name = "other";
        if (scores) {
            name = std::string(title(scores->label));
            // Lowers ASCII letters only, whatever the C locale, and leaves the bytes of other
            // characters alone.
            std::transform(name.begin(), name.end(), name.begin(), [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            });
        }
        // Groups sit in a vector and are searched in turn, which keeps them in order of their
        // lowest component index; a map would sort them by name.
        const auto at =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == name; });
        if (at == groups.end())
            groups.emplace_back(name, 1);
        else
            ++at->second;
    }
    std::string parts;
    for (std::size_t g = 0; g < groups.size(); ++g)
        parts += (g ? ", " : "") + numbers::integer(groups[g].second) + " " + groups[g].first;
    return numbers::integer(static_cast<std::int64_t>(sorted.size())) + " " +
           (sorted.size() == 1 ? "component" : "components") + " removed (" + parts +
           "). The recording itself is unchanged.";
}

namespace {

// A value within 0.05 of a whole number drops its decimal: 11.97 gives "12", not "12.0", while
// 12.3 keeps "12.3".
std::string secondsNumber(double seconds) {
    const double whole = std::round(seconds);
    if (std::fabs(seconds - whole) < 0.05) return numbers::integer(static_cast<std::int64_t>(whole));
    return numbers::fixed(seconds, 1);
}

// Switches to the compact text at 100 s like icaFitDurationText, but keeps a decimal below that,
// because bad stretches can be short.
std::string stretchDurationText(double seconds) {
    if (seconds < 100) return secondsNumber(seconds) + " s";
    return durationSummaryText(seconds);
}

}  // namespace

std::string badStretchSummaryText(const BadStretchScanSummary& scan, const std::vector<BadStretch>& stretches,
                                  BadChannelSensitivity sensitivity) {
    // The standard sensitivity goes unnamed; another one is added in brackets to both the empty
    // and the found wording.
    const std::string suffix = sensitivity == BadChannelSensitivity::standard
                                   ? std::string()
                                   : " (" + std::string(sensitivityTitle(sensitivity)) + ")";
    const std::string range = stretchDurationText(scan.rangeDuration);
    if (stretches.empty()) return "None found in " + range + suffix + ".";
    std::string described;
    double total = 0;
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        const auto& s = stretches[i];
        // The duration is added before the skip below, so the total covers every stretch although
        // only the first four are described.
        total += s.duration;
        if (i >= 4) continue;
        const double end = s.start + s.duration;
        described += i ? ", " : "";
        // The length of the searched range picks the format for all the stretches, so one sentence
        // never mixes seconds with clock times.
        if (scan.rangeDuration < 100)
            described += secondsNumber(s.start) + " to " + secondsNumber(end) + " s";
        else
            described += clockText(s.start) + " to " + clockText(end);
    }
    // Six stretches give four descriptions and ", and 2 more".
    if (stretches.size() > 4)
        described += ", and " + numbers::integer(static_cast<std::int64_t>(stretches.size() - 4)) + " more";
    return numbers::integer(static_cast<std::int64_t>(stretches.size())) + " found" + suffix + ", " +
           stretchDurationText(total) + " of " + range + ": " + described;
}

std::vector<ICAFitNote> icaFitNotes(const ICADecomposition& d, bool isStale, std::string_view locale) {
    std::vector<ICAFitNote> notes;
    // The conditions are independent, so several notes can appear together, in this order. The
    // count is cast to a signed type to match `rank`; a fit that reaches the full rank gets no
    // short-recording note.
    if (static_cast<std::int64_t>(d.componentCount()) < d.rank)
        notes.push_back({"ICAShortRecording", icaShortFitNote(d)});
    if (!d.converged)
        notes.push_back({"ICANotSettled", "The weights were still changing after " +
                                              groupedWholeNumber(d.passes, locale) +
                                              " passes; a longer recording settles better."});
    if (isStale)
        notes.push_back(
            {"ICAStale",
             "The bad channels or stretches changed since this fit; Run Again fits without them."});
    return notes;
}

}  // namespace nevo::prepare
