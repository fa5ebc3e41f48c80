#pragma once

// The texts and choices of the viewer's display menus without Qt: window length, amplitude scale
// and gain, amplitude mode, reference ruler and caliper entries, rows per screen, polarity and the
// automatic paging speeds.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/viewer/ViewerRecords.h"
#include "viewer/ViewerToolbarLabels.h"

namespace nevo {

// printf's "%.*g" written with "." whatever the process locale.
std::string generalNumberText(double value, int precision);

// ---- window length ------------------------------------------------------------------------

struct ViewerWindowLengthItem {
    double seconds = 0;
    std::string title;       // "5 s", "1 min"
    std::string identifier;  // "ViewerWindow10Seconds"

    bool operator==(const ViewerWindowLengthItem&) const = default;
};

// 5, 10, 15, 30, 60, 120 and 300 s.
std::vector<ViewerWindowLengthItem> viewerWindowLengthItems();
// The scrolling toolbar's label: "Window: 10 s".
std::string viewerScrollingWindowLabel(double windowDuration);

// ---- amplitude ----------------------------------------------------------------------------

// The stored scale; a text that names no scale counts as 100 µV.
WaveformAmplitudeScale storedAmplitudeScale(std::string_view rawValue);

// "Auto-fit" with auto-fit on, else "Uncalibrated" with an uncalibrated row on screen, else the
// scale's shown text.
std::string viewerAmplitudeValue(bool autoFit, bool hasUncalibratedRows, WaveformAmplitudeScale scale);
// The line under the two amplitude-mode entries.
std::string_view viewerAmplitudeModeExplanation(bool autoFit, bool hasUncalibratedRows);

inline constexpr std::array<double, 7> viewerGainChoices{0.25, 0.5, 1, 1.5, 2, 3, 5};
inline constexpr double viewerGainMinimum = 0.25;
inline constexpr double viewerGainMaximum = 5;

// "0.25×", "1.5×".
std::string viewerGainChoiceText(double gain);
// Whether a gain choice carries the checkmark: within 0.01 of the gain.
bool viewerGainChoiceChecked(double choice, double gain);
// "×1.5" beside the amplitude value; empty when the gain is within 0.01 of 1.
std::string viewerGainDetail(double gain);
// The scrolling toolbar's slider text: "1.5x".
std::string viewerGainSliderText(double gain);

struct ViewerMenuEntry {
    std::string title;
    std::string_view identifier;  // empty when none
    bool isChecked = false;

    bool operator==(const ViewerMenuEntry&) const = default;
};

// The amplitude menu's "Scale" section: every scale in order, the stored one checked.
std::vector<ViewerMenuEntry> viewerAmplitudeScaleEntries(WaveformAmplitudeScale current);
// "Calibrated" and "Auto-fit each channel", the current mode checked.
std::array<ViewerMenuEntry, 2> viewerAmplitudeModeEntries(bool autoFit);
// The ruler's and the caliper's show or hide entries.
std::array<ViewerMenuEntry, 2> viewerMeasurementEntries(bool rulerVisible, bool caliperVisible);

// ---- rows per screen ----------------------------------------------------------------------

// 0 automatic, 1, 2, 4, ..., 48, -1 all rows; a current count that is none of them is listed in
// front of the first larger positive choice, or in front of all rows.
std::vector<int> viewerRowsPerScreenChoices(int current);
// The menu label's value: "Auto", "All", "8".
std::string viewerRowsValue(int rowsPerScreen);

// ---- polarity -----------------------------------------------------------------------------

// Positive up only for the exact stored text "positiveUp".
WaveformPolarity storedPolarity(std::string_view rawValue);
// The stored text after a switch: "negativeUp" from "positiveUp", "positiveUp" from anything else.
std::string_view toggledPolarity(std::string_view rawValue);
// "Positive up" / "Negative up".
std::string_view viewerPolarityText(std::string_view rawValue);
// "Pos up" / "Neg up", or "+ up" / "− up" when tight.
std::string_view viewerPolarityShortText(std::string_view rawValue, ViewerToolbarDensity density);

// ---- automatic paging ---------------------------------------------------------------------

struct ViewerPagingSpeed {
    double seconds = 0;
    std::string title;  // "5 s a page"

    bool operator==(const ViewerPagingSpeed&) const = default;
};

// 1, 2, 3, 5 and 10 seconds, for the More menu's speed picker.
std::array<ViewerPagingSpeed, 5> viewerPagingSpeeds();

}  // namespace nevo
