/*
 * Turns a FilterSettings value into the panel's texts and switch states, and each edit into a new
 * settings value. The edit functions change their own by-value copy and return it, so nothing
 * takes effect until the caller stores the result.
 */
#include "viewer/panels/FilterPanel.h"

#include <algorithm>

#include "base/Numbers.h"

namespace nevo::panels {

const std::vector<NotchChoice>& notchChoices() {
    static const std::vector<NotchChoice> choices{{0, "Off"}, {50, "50 Hz"}, {60, "60 Hz"}};
    return choices;
}

double notchChoice(const FilterSettings& settings) {
    return settings.effectiveNotchHz().value_or(0);
}

double notchQValue(const FilterSettings& settings) {
    return settings.effectiveNotchQ();
}

FilterSettings withHighPassEnabled(FilterSettings settings, bool on) {
    settings.setHighPassEnabled(on);
    return settings;
}

FilterSettings withLowPassEnabled(FilterSettings settings, bool on) {
    settings.setLowPassEnabled(on);
    return settings;
}

FilterSettings withNotchChoice(FilterSettings settings, double hz) {
    // In legacy mode the states in force are written into the explicit flags before the notch
    // changes. Both are read before either is written, so the second answer cannot depend on the
    // first write.
    if (settings.isLegacyMode()) {
        const bool high = settings.isHighPassOn();
        const bool low = settings.isLowPassOn();
        settings.highPassEnabled = high;
        settings.lowPassEnabled = low;
    }
    if (hz > 0)
        settings.notchHz = hz;
    else
        settings.notchHz.reset();
    settings.normalizeKind();
    return settings;
}

FilterSettings withNotchQ(FilterSettings settings, double q) {
    // A NaN from a cleared field is no edit of the factor.
    if (q != q) return settings;
    // The bounds turn 3 into 5 and 140 into 100. NaN has to be gone by here, because its
    // comparisons are all false and clamp would hand it through.
    settings.setNotchQ(std::clamp(q, notchQRange.minimum, notchQRange.maximum));
    return settings;
}

FilterSettings withAllFiltersOff(FilterSettings settings) {
    settings.makeFlagsExplicit();
    settings.highPassEnabled = false;
    settings.normalizeKind();
    settings.lowPassEnabled = false;
    settings.normalizeKind();
    settings.notchHz.reset();
    settings.normalizeKind();
    return settings;
}

FilterPanelView filterPanelView(const FilterSettings& settings) {
    FilterPanelView view;
    view.subtitle = settings.shortLabel();
    view.highPassOn = settings.isHighPassOn();
    view.lowPassOn = settings.isLowPassOn();
    view.notchOn = settings.effectiveNotchHz().has_value();
    view.turnAllOffEnabled = !settings.isRaw();
    // Both cut-off texts show the stored value even while their filter is off, whereas the Q text
    // shows the value in force.
    view.highPassCutoffText = numbers::fixed(settings.highPassHz, 2) + " Hz";
    view.lowPassCutoffText = numbers::fixed(settings.lowPassHz, 0) + " Hz";
    view.notchQText = numbers::fixed(notchQValue(settings), 0);
    view.previewRateTitle = std::string(toRaw(settings.downsample));
    return view;
}

}  // namespace nevo::panels
