/*
 * Builds the strings in which a bad-channel measurement is shown, from bare numbers up to a full
 * line. The number format sits at the bottom, limitText and valueText add the unit that suits the
 * criterion, and title, compactValueText and summaryLine combine those pieces. Shares and ratios
 * arrive as fractions and become percentages here. The functions keep no state.
 */
#include "preprocessing/BadChannelScanTexts.h"

#include <cmath>

#include "base/Numbers.h"

namespace nevo {

namespace {

void removeAll(std::string& text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// The view may point into the measurement, so it must not outlive it; the callers copy it into a
// string at once.
std::string_view partnerOf(const BadChannelMeasurement& measurement) {
    return measurement.partner ? std::string_view(*measurement.partner) : std::string_view("a neighbour");
}

}  // namespace

std::string shortNumberText(double value) {
    const double a = std::abs(value);
    if (a >= 100) return numbers::fixed(value, 0);
    // Whole numbers below 10 come here too: 5 becomes "5.0" and then "5", while 12.5 keeps its
    // decimal.
    if (a >= 10 || value == std::round(value)) {
        std::string text = numbers::fixed(value, 1);
        removeAll(text, ".0");
        return text;
    }
    if (a < 1) {
        // 0.5 goes from "0.50" to "0.5". A value such as 0.001 rounds to "0.00", loses its zeros
        // and then the bare point, leaving "0".
        std::string text = numbers::fixed(value, 2);
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
    // A zero decimal stays here: 3.04 is shown as "3.0", which sets it apart from an exact 3.
    return numbers::fixed(value, 1);
}

std::string_view criterionTitle(BadChannelCriterion criterion) {
    switch (criterion) {
        case BadChannelCriterion::flat:
            return "Flat";
        case BadChannelCriterion::deviation:
            return "Amplitude unusual";
        case BadChannelCriterion::highFrequencyNoise:
            return "High-frequency noise";
        case BadChannelCriterion::uncorrelated:
            return "Uncorrelated with other channels";
        case BadChannelCriterion::lineNoise:
            return "Line noise";
        case BadChannelCriterion::clipping:
            return "Clipping";
        case BadChannelCriterion::bridged:
            return "Bridged";
    }
    // Reached only by a value outside the listed criteria.
    return "";
}

std::string limitText(BadChannelCriterion criterion, double limit) {
    switch (criterion) {
        case BadChannelCriterion::uncorrelated:
        case BadChannelCriterion::clipping:
        case BadChannelCriterion::bridged:
            return shortNumberText(limit * 100) + "%";
        case BadChannelCriterion::highFrequencyNoise:
        case BadChannelCriterion::lineNoise:
            return "z " + shortNumberText(limit);
        // Only this score is tested in both directions, hence the sign; the other two z limits are
        // upper limits.
        case BadChannelCriterion::deviation:
            return "z \u00B1" + shortNumberText(limit);
        case BadChannelCriterion::flat:
            return shortNumberText(limit) + " s";
    }
    return "";
}

std::string valueText(const BadChannelMeasurement& m) {
    switch (m.criterion) {
        case BadChannelCriterion::flat:
            return shortNumberText(m.value) + " s";
        case BadChannelCriterion::uncorrelated:
            return shortNumberText(m.value * 100) + "% of windows";
        case BadChannelCriterion::clipping:
            return shortNumberText(m.value * 100) + "% of samples";
        case BadChannelCriterion::bridged:
            return "with " + std::string(partnerOf(m)) + ", " + shortNumberText(m.value * 100) +
                   "% of the usual distance";
        case BadChannelCriterion::deviation:
        case BadChannelCriterion::highFrequencyNoise:
        case BadChannelCriterion::lineNoise:
            return "z " + shortNumberText(m.value);
    }
    return "";
}

std::string title(const BadChannelMeasurement& m) {
    if (m.criterion == BadChannelCriterion::bridged) return "Bridged with " + std::string(partnerOf(m));
    return std::string(criterionTitle(m.criterion));
}

std::string compactValueText(const BadChannelMeasurement& m) {
    // Leaves out the partner, which title() already names for the same measurement.
    if (m.criterion == BadChannelCriterion::bridged)
        return "distance " + shortNumberText(m.value * 100) + "%";
    return valueText(m);
}

std::string summaryLine(const BadChannelMeasurement& m) {
    // Takes criterionTitle rather than title, since valueText already names the partner: "Bridged:
    // with C4, 1.5% of the usual distance (limit 2%)".
    return std::string(criterionTitle(m.criterion)) + ": " + valueText(m) + " (limit " +
           limitText(m.criterion, m.limit) + ")";
}

}  // namespace nevo
