#pragma once

// The workspace electrode map page's stored settings (shared by every page, kept across launches),
// the compact card's regions switch, and the page's sizes: its columns for the space it gets and
// the viewer's side panel width.

#include <optional>
#include <string>

#include "base/Settings.h"
#include "electrodes/ElectrodeMapFigure.h"
#include "electrodes/ElectrodeMapStyle.h"
#include "viewer/panels/ElectrodeMapColouring.h"

namespace nevo {

namespace electrodeMapSettingKeys {
inline constexpr const char* showsRegions = "workspaceElectrodeMapShowsRegions";
inline constexpr const char* colour = "workspaceElectrodeMapColour";
inline constexpr const char* relativePower = "workspaceElectrodeMapRelativePower";
inline constexpr const char* scalp = "workspaceElectrodeMapScalp";
inline constexpr const char* names = "workspaceElectrodeMapNames";
inline constexpr const char* cardShowsRegions = "electrodeMapShowsRegions";
}  // namespace electrodeMapSettingKeys

struct ElectrodeMapPageSettings {
    ElectrodeMapColourSettings colour;
    std::string namesValue = "10-20";

    bool operator==(const ElectrodeMapPageSettings&) const = default;

    // An unknown names text reads as 10-20.
    ElectrodeMapNames names() const;
    void setNames(ElectrodeMapNames names) { namesValue = std::string(toRaw(names)); }

    // Missing or mistyped values take their defaults.
    static ElectrodeMapPageSettings load(const Settings& settings);
    // Writes only the values that differ from `before`.
    void saveChanges(Settings& settings, const ElectrodeMapPageSettings& before) const;
    // The phone arrangement's first showing: "alpha" when no colour was ever stored.
    static void applyFirstColourDefault(Settings& settings);
};

// The compact card's regions switch: off until turned on; written only when it changes.
bool loadCardShowsRegions(const Settings& settings);
void saveCardShowsRegions(Settings& settings, bool on);

// The head column's width for two columns (W ≥ 560), else none (one column).
std::optional<double> electrodeMapPageHeadColumnWidth(double width, double height);
inline constexpr double kElectrodeMapInitialFigureWidth = 314;

// The viewer's side panel: a third of the viewer within 280 ... 340.
double electrodeMapPanelWidth(double viewerWidth, const ElectrodeMapStyle& style);

}  // namespace nevo
