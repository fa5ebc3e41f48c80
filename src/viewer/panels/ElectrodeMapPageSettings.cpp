/*
 * Moves the map page's settings between the shared store and a plain struct, and computes the
 * page's column and panel widths. A page loads the struct, edits it, then calls saveChanges with
 * the copy it had before the edit, so that only its own edits reach the store. The colour and
 * names stay as raw text here, and unknown names are resolved only when read.
 */
#include "viewer/panels/ElectrodeMapPageSettings.h"

#include <algorithm>

namespace nevo {

namespace keys = electrodeMapSettingKeys;

ElectrodeMapNames ElectrodeMapPageSettings::names() const {
    ElectrodeMapNames n = ElectrodeMapNames::tenTwenty;
    // The default is set again on failure, so the result does not depend on what fromRaw left in
    // n.
    if (!fromRaw(namesValue, n)) n = ElectrodeMapNames::tenTwenty;
    return n;
}

ElectrodeMapPageSettings ElectrodeMapPageSettings::load(const Settings& settings) {
    ElectrodeMapPageSettings s;
    // The fallbacks are the struct's own member initialisers, which keeps the defaults in one
    // place.
    s.colour.showsRegions = settings.boolValue(keys::showsRegions).value_or(s.colour.showsRegions);
    s.colour.colourValue = settings.stringValue(keys::colour).value_or(s.colour.colourValue);
    s.colour.relativePower = settings.boolValue(keys::relativePower).value_or(s.colour.relativePower);
    s.colour.fillsScalp = settings.boolValue(keys::scalp).value_or(s.colour.fillsScalp);
    s.namesValue = settings.stringValue(keys::names).value_or(s.namesValue);
    return s;
}

// Comparing with before, not with the store, leaves a value alone if another page changed it
// meanwhile and this page did not.
void ElectrodeMapPageSettings::saveChanges(Settings& settings, const ElectrodeMapPageSettings& before) const {
    if (colour.showsRegions != before.colour.showsRegions)
        settings.setValue(keys::showsRegions, colour.showsRegions);
    if (colour.colourValue != before.colour.colourValue) settings.setValue(keys::colour, colour.colourValue);
    if (colour.relativePower != before.colour.relativePower)
        settings.setValue(keys::relativePower, colour.relativePower);
    if (colour.fillsScalp != before.colour.fillsScalp) settings.setValue(keys::scalp, colour.fillsScalp);
    if (namesValue != before.namesValue) settings.setValue(keys::names, namesValue);
}

void ElectrodeMapPageSettings::applyFirstColourDefault(Settings& settings) {
    if (!settings.value(keys::colour)) settings.setValue(keys::colour, std::string("alpha"));
}

bool loadCardShowsRegions(const Settings& settings) {
    return settings.boolValue(keys::cardShowsRegions).value_or(false);
}

void saveCardShowsRegions(Settings& settings, bool on) {
    // A missing value differs from both true and false, so the first call writes even when the
    // switch is off.
    if (settings.boolValue(keys::cardShowsRegions) != std::optional<bool>(on))
        settings.setValue(keys::cardShowsRegions, on);
}

std::optional<double> electrodeMapPageHeadColumnWidth(double width, double height) {
    if (width < 560) return std::nullopt;
    // The 34 is taken off before the limits and added back after. For 800 by 600 the terms are
    // 406, 360 and 538, giving 394; for 560 by 600 the share wins with 274, giving 308. The floor
    // of 240 applies only to the height term.
    return std::min({width * 0.55 - 34, 360.0, std::max(height - 62, 240.0)}) + 34;
}

double electrodeMapPanelWidth(double viewerWidth, const ElectrodeMapStyle& style) {
    // The maximum is applied last, so it wins if a style's minimum exceeds it. With a share of one
    // third and limits of 280 and 340, a 900 wide viewer gives 300.
    return std::min(style.panelMaximumWidth,
                    std::max(style.panelMinimumWidth, style.panelWidthShare * viewerWidth));
}

}  // namespace nevo
