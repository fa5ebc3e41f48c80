/*
 * Builds the titles, values and checkmarks of the display menus from what the caller passes in,
 * without storing anything. Stored scale and polarity texts are read with a fallback, so an
 * unknown text still gives a valid choice. Where auto-fit and uncalibrated rows both apply,
 * auto-fit is tested first in the value and in its explanation, which keeps the two in step.
 */
#include "viewer/ViewerDisplayMenus.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/Numbers.h"
#include "model/common/ModelTexts.h"
#include "viewer/ViewerZoom.h"

namespace nevo {

std::string generalNumberText(double value, int precision) {
    // Handled ahead of to_chars so that the text is fixed; a NaN with its sign bit set could
    // otherwise be written with a minus.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    // to_chars writes no terminating zero, so the end of the text comes from the returned pointer.
    return std::string(buffer, result.ptr);
}

std::vector<ViewerWindowLengthItem> viewerWindowLengthItems() {
    std::vector<ViewerWindowLengthItem> items;
    // The cast drops any fraction, so identifiers stay distinct only while the steps are different
    // whole seconds.
    for (const double seconds : viewerWindowLengthSteps)
        items.push_back({seconds, durationSummaryText(seconds),
                         "ViewerWindow" + numbers::integer(static_cast<std::int64_t>(seconds)) + "Seconds"});
    return items;
}

std::string viewerScrollingWindowLabel(double windowDuration) {
    return "Window: " + durationSummaryText(windowDuration);
}

WaveformAmplitudeScale storedAmplitudeScale(std::string_view rawValue) {
    return enums::parse<WaveformAmplitudeScale>(rawValue).value_or(WaveformAmplitudeScale::microvolts100);
}

std::string viewerAmplitudeValue(bool autoFit, bool hasUncalibratedRows, WaveformAmplitudeScale scale) {
    if (autoFit) return "Auto-fit";
    if (hasUncalibratedRows) return "Uncalibrated";
    return displayLabel(scale);
}

std::string_view viewerAmplitudeModeExplanation(bool autoFit, bool hasUncalibratedRows) {
    if (autoFit)
        return "Each channel fills its row independently. A shared calibrated amplitude reference is "
               "unavailable.";
    if (hasUncalibratedRows)
        return "Only known voltage units use the selected scale. Uncalibrated channels are auto-fit for "
               "shape only; "
               "the shared \u00b5V ruler is unavailable.";
    return "Channels share the selected calibrated scale. Display scale only \u2014 original samples are "
           "unchanged.";
}

std::string viewerGainChoiceText(double gain) {
    // The precision counts significant digits, not decimals: 0.25 stays "0.25", 2 gives "2" and
    // 1.25 is shortened to "1.2".
    return generalNumberText(gain, 2) + "\u00d7";
}

bool viewerGainChoiceChecked(double choice, double gain) {
    // The choices lie at least 0.25 apart, so at most one is checked; a gain of 1.495 still checks
    // 1.5.
    return std::abs(gain - choice) < 0.01;
}

std::string viewerGainDetail(double gain) {
    // The negated comparison also catches a NaN gain, for which the inner test is false, and
    // returns an empty text.
    if (!(std::abs(gain - 1) >= 0.01)) return {};
    return "\u00d7" + generalNumberText(gain, 2);
}

std::string viewerGainSliderText(double gain) {
    return numbers::fixed(gain, 1) + "x";
}

std::vector<ViewerMenuEntry> viewerAmplitudeScaleEntries(WaveformAmplitudeScale current) {
    std::vector<ViewerMenuEntry> entries;
    for (const auto scale : allWaveformAmplitudeScales)
        entries.push_back({displayLabel(scale), {}, scale == current});
    return entries;
}

std::array<ViewerMenuEntry, 2> viewerAmplitudeModeEntries(bool autoFit) {
    return {{{"Calibrated", "AmplitudeModeCalibrated", !autoFit},
             {"Auto-fit each channel", "AmplitudeModeAutoFit", autoFit}}};
}

std::array<ViewerMenuEntry, 2> viewerMeasurementEntries(bool rulerVisible, bool caliperVisible) {
    // These entries are never checked; the wording of the title carries the state instead.
    return {{rulerVisible ? ViewerMenuEntry{"Hide reference ruler", "ReferenceRulerHide", false}
                          : ViewerMenuEntry{"Show reference ruler", "ReferenceRulerShow", false},
             caliperVisible ? ViewerMenuEntry{"Hide two-point caliper", "CaliperHide", false}
                            : ViewerMenuEntry{"Show two-point caliper", "CaliperShow", false}}};
}

std::vector<int> viewerRowsPerScreenChoices(int current) {
    std::vector<int> choices{0, 1, 2, 4, 6, 8, 12, 16, 24, 32, 48, -1};
    // A count already in the list is not inserted a second time.
    for (const int choice : choices)
        if (choice == current) return choices;
    auto at = choices.end() - 1;  // in front of all rows
    // 10 goes in front of 12, while 50 finds nothing larger and goes in front of -1. The positive
    // test matters for an unexpected negative count: -5 lands in front of 1, not in front of 0.
    for (auto it = choices.begin(); it != choices.end(); ++it)
        if (*it > 0 && *it > current) {
            at = it;
            break;
        }
    choices.insert(at, current);
    return choices;
}

std::string viewerRowsValue(int rowsPerScreen) {
    if (rowsPerScreen == -1) return "All";
    if (rowsPerScreen == 0) return "Auto";
    return numbers::integer(rowsPerScreen);
}

WaveformPolarity storedPolarity(std::string_view rawValue) {
    return rawValue == "positiveUp" ? WaveformPolarity::positiveUp : WaveformPolarity::negativeUp;
}

std::string_view toggledPolarity(std::string_view rawValue) {
    // An unknown text is read as negative up elsewhere, so sending it to positive up makes the
    // first switch visible.
    return rawValue == "positiveUp" ? "negativeUp" : "positiveUp";
}

std::string_view viewerPolarityText(std::string_view rawValue) {
    return rawValue == "positiveUp" ? "Positive up" : "Negative up";
}

std::string_view viewerPolarityShortText(std::string_view rawValue, ViewerToolbarDensity density) {
    const bool positive = rawValue == "positiveUp";
    // The escape is the real minus sign, U+2212, not a hyphen.
    if (density == ViewerToolbarDensity::tight) return positive ? "+ up" : "\u2212 up";
    return positive ? "Pos up" : "Neg up";
}

std::array<ViewerPagingSpeed, 5> viewerPagingSpeeds() {
    std::array<ViewerPagingSpeed, 5> speeds;
    const std::array<double, 5> seconds{1, 2, 3, 5, 10};
    // The precision has to cover the digits of the largest value: with a precision of 1, 10 would
    // be written as "1e+01".
    for (std::size_t i = 0; i < seconds.size(); ++i)
        speeds[i] = {seconds[i], generalNumberText(seconds[i], 6) + " s a page"};
    return speeds;
}

}  // namespace nevo
