#pragma once

// The display filter panel's rules: which controls show, the texts of the steppers and the one
// way every switch, notch choice and "Turn All Filters Off" changes the settings. The panel keeps
// no copy of the settings; each change returns the whole new value for its owner to store.

#include <string>
#include <vector>

#include "model/trace/FilterSettings.h"

namespace nevo::panels {

struct FilterStepperRange {
    double minimum = 0;
    double maximum = 0;
    double step = 0;
};

inline constexpr FilterStepperRange highPassCutoffRange{0.01, 40, 0.5};
inline constexpr FilterStepperRange lowPassCutoffRange{1, 120, 1};
inline constexpr FilterStepperRange notchQRange{5, 100, 5};

struct NotchChoice {
    double hz = 0;  // 0 is "Off"
    std::string title;
};
// 0 "Off", 50 "50 Hz", 60 "60 Hz".
const std::vector<NotchChoice>& notchChoices();

// The notch frequency in force, or 0 when there is none.
double notchChoice(const FilterSettings& settings);
// The quality factor in force: the stored one, or 30.
double notchQValue(const FilterSettings& settings);

FilterSettings withHighPassEnabled(FilterSettings settings, bool on);
FilterSettings withLowPassEnabled(FilterSettings settings, bool on);
// A frequency of 0 or below turns the notch off; the stored quality factor is kept.
FilterSettings withNotchChoice(FilterSettings settings, double hz);
// Clamped to 5...100.
FilterSettings withNotchQ(FilterSettings settings, double q);
// Both pass filters and the notch off; the cut-offs, the quality factor and the preview rate kept.
FilterSettings withAllFiltersOff(FilterSettings settings);

struct FilterPanelView {
    std::string subtitle;  // the settings' short label ("Raw" when nothing is in force)
    bool highPassOn = false;
    bool lowPassOn = false;
    bool notchOn = false;  // also: the Notch Q row shows
    bool turnAllOffEnabled = false;
    std::string highPassCutoffText;  // "0.50 Hz"
    std::string lowPassCutoffText;   // "70 Hz"
    std::string notchQText;          // "30"
    std::string previewRateTitle;    // "None", "512 Hz", ...

    bool operator==(const FilterPanelView&) const = default;
};
FilterPanelView filterPanelView(const FilterSettings& settings);

}  // namespace nevo::panels
