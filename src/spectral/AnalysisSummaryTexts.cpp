/*
 * Turns lists of numbers or strings into short one-line texts. The list summaries first reduce
 * their input to sorted distinct values, then pass it to one shared formatter that picks the
 * fallback, the bare value or the "Mixed: " form. Rates are rounded before they are compared,
 * while resolutions are compared by their printed digits. The functions keep no state between
 * calls.
 */
#include "spectral/AnalysisSummaryTexts.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/Numbers.h"

namespace nevo {

namespace {

// Expects values already distinct and sorted, since it prints what it gets and takes more than one
// entry to mean "Mixed: ". The unit follows the last value once, and the fallback is returned
// without a unit.
template <typename T, typename Format>
std::string summary(const std::vector<T>& values, std::string_view unit, std::string_view fallback,
                    Format format) {
    if (values.empty()) return std::string(fallback);
    std::string out = values.size() > 1 ? "Mixed: " : "";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ", ";
        out += format(values[i]);
    }
    if (!unit.empty()) {
        out += ' ';
        out += unit;
    }
    return out;
}

// The unit stays empty because sampleRateText already puts "Hz" after each value: 500 and 256 give
// "Mixed: 256 Hz, 500 Hz".
std::string rateSummary(std::vector<double> rates) {
    const std::vector<double> values = distinctRoundedValues(rates);
    if (values.empty()) return std::string(kUnavailableSummary);
    return summary(values, "", "", sampleRateText);
}

}  // namespace

std::string sampleRateText(double rate) {
    // The bound lies just below 2^63 (about 9.223e18), so the cast to int64 cannot overflow.
    // Infinity equals its own trunc, so the finite test has to keep it from the cast.
    if (std::isfinite(rate) && rate == std::trunc(rate) && std::fabs(rate) < 9.2e18)
        return numbers::integer(static_cast<std::int64_t>(rate)) + " Hz";
    return numbers::fixed(rate, 2) + " Hz";
}

std::vector<double> distinctRoundedValues(std::span<const double> values) {
    std::vector<double> out;
    for (const double v : values) {
        // A NaN would break the ordering that std::sort requires.
        if (!std::isfinite(v)) continue;
        // 256.0004 becomes 256 and merges with an exact 256, while 256.0006 becomes 256.001 and
        // stays separate.
        out.push_back(std::round(v * 1000) / 1000);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::string sampleRateSummaryText(const std::vector<SignalTrace>& traces) {
    std::vector<double> rates;
    for (const SignalTrace& t : traces) rates.push_back(t.sampleRate);
    return rateSummary(std::move(rates));
}

std::string traceSampleRateSummaryText(const std::vector<SignalTrace>& traces) {
    std::vector<double> rates;
    // The zero keeps an unusable rate visible: 256 and NaN give "Mixed: 0 Hz, 256 Hz" here, but
    // "256 Hz" from sampleRateSummaryText.
    for (const SignalTrace& t : traces) rates.push_back(std::isfinite(t.sampleRate) ? t.sampleRate : 0.0);
    return rateSummary(std::move(rates));
}

std::string montageReferenceStateText(const Recording& recording,
                                      const std::optional<MontagePreset>& montage) {
    if (!montage || montage->mode == MontageMode::original) return "Original / no reference transform";
    switch (montage->mode) {
        case MontageMode::averageReference:
            return "Average reference";
        case MontageMode::bipolar:
            return "Bipolar montage: " +
                   numbers::integer(static_cast<std::int64_t>(montage->bipolarPairs.size())) + " pair(s)";
        case MontageMode::referential: {
            std::string label = "unknown reference";
            if (montage->referenceChannelIndex) {
                for (const EDFChannel& c : recording.channels) {
                    // The reference is matched by the channel's own index, not its position in the
                    // list. With no index set or no match, the label stays "unknown reference".
                    if (c.index != *montage->referenceChannelIndex) continue;
                    label = c.label;
                    break;
                }
            }
            return "Referential: " + label +
                   ", hide reference: " + (montage->hideReferenceChannel ? "yes" : "no");
        }
        case MontageMode::original:
            break;
    }
    return "Original / no reference transform";
}

std::string integerSummary(std::span<const std::int64_t> values, std::string_view unit,
                           std::string_view fallback) {
    std::vector<std::int64_t> v(values.begin(), values.end());
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return summary(v, unit, fallback, numbers::integer);
}

std::string overlapSummaryText(std::span<const std::int64_t> overlaps,
                               std::optional<PowerSpectrumOverlapOption> option) {
    std::string s = integerSummary(overlaps, "samples", kUnavailableSummary);
    if (!option) return s;
    // Without overlaps the option is left out, so the result is "Unavailable" and not an option
    // with "(Unavailable)" after it.
    if (s == kUnavailableSummary) return s;
    return std::string(toRaw(*option)) + " (" + s + ")";
}

std::string fixedOverlapSummaryText(std::span<const std::int64_t> overlaps,
                                    PowerSpectrumOverlapOption option) {
    return overlapSummaryText(overlaps, option);
}

// resolutionSummary also compares spacings by this text, so changing the number of decimals
// changes which spacings merge.
std::string resolutionText(double value) {
    return numbers::fixed(value, 9);
}

std::string resolutionSummary(std::span<const double> values, std::string_view unit,
                              std::string_view fallback) {
    std::vector<double> finite;
    for (const double v : values)
        if (std::isfinite(v)) finite.push_back(v);
    // Sorting the numbers and not their texts keeps 2 before 10, which text order would reverse.
    std::sort(finite.begin(), finite.end());
    // Sorted, equal texts are neighbours: two spacings are one when their digits are.
    std::vector<std::string> texts;
    for (const double v : finite) {
        std::string text = resolutionText(v);
        if (texts.empty() || texts.back() != text) texts.push_back(std::move(text));
    }
    return summary(texts, unit, fallback, [](const std::string& s) { return s; });
}

// An empty string counts as a value here; distinctNonEmptyTextSummary drops those first, so a list
// of only empty strings gives its fallback.
std::string distinctTextSummary(std::span<const std::string> values, std::string_view fallback) {
    std::vector<std::string> v(values.begin(), values.end());
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return summary(v, "", fallback, [](const std::string& s) { return s; });
}

std::string distinctNonEmptyTextSummary(std::span<const std::string> values, std::string_view fallback) {
    std::vector<std::string> v;
    for (const std::string& s : values)
        if (!s.empty()) v.push_back(s);
    return distinctTextSummary(v, fallback);
}

std::vector<std::string> uniquedStrings(std::span<const std::string> values) {
    std::set<std::string> seen;
    std::vector<std::string> out;
    for (const std::string& s : values)
        if (seen.insert(s).second) out.push_back(s);
    return out;
}

}  // namespace nevo
