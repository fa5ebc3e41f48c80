#pragma once

// The three appearance settings of the application (accent colour, light or dark, control
// backgrounds), their texts in the user's settings, and the process-wide accent in effect.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/EnumTable.h"
#include "base/Settings.h"

namespace nevo::app {

enum class AppAccent { system, blue, purple, pink, red, orange, yellow, green, graphite, gold };
NEVO_ENUM_TEXTS(AppAccent, {AppAccent::system, "system"}, {AppAccent::blue, "blue"},
                {AppAccent::purple, "purple"}, {AppAccent::pink, "pink"}, {AppAccent::red, "red"},
                {AppAccent::orange, "orange"}, {AppAccent::yellow, "yellow"}, {AppAccent::green, "green"},
                {AppAccent::graphite, "graphite"}, {AppAccent::gold, "gold"});

enum class AppAppearance { system, light, dark };
NEVO_ENUM_TEXTS(AppAppearance, {AppAppearance::system, "system"}, {AppAppearance::light, "light"},
                {AppAppearance::dark, "dark"});

enum class AppControlStyle { solid, glass };
NEVO_ENUM_TEXTS(AppControlStyle, {AppControlStyle::solid, "solid"}, {AppControlStyle::glass, "glass"});

namespace settings_keys {
inline constexpr std::string_view accent = "appAccentColor";
inline constexpr std::string_view appearance = "appAppearance";
inline constexpr std::string_view controlStyle = "appControlStyle";
inline constexpr std::string_view systemAccentIndex = "AppleAccentColor";
}  // namespace settings_keys

// The stored texts read back: an accent that names no case (or none stored) is blue; an
// appearance other than "light" or "dark" is system; a control style other than "glass" is solid.
AppAccent readAccent(const Settings& settings);
AppAppearance readAppearance(const Settings& settings);
AppControlStyle readControlStyle(const Settings& settings);

// The control style in effect: glass only when it is chosen, the window shows the wide workspace
// layout and Reduce Transparency is off; solid otherwise (the stored choice is left as it is).
AppControlStyle controlStyleInEffect(AppControlStyle chosen, bool usesWorkspaceLayout,
                                     bool reduceTransparency);

// The names the pickers show: "Match System" for system (the platform's own name reads "Match"
// and the device word), the colour's name otherwise; the appearances "Match System", "Light",
// "Dark".
std::string_view accentTitle(AppAccent accent);
std::string_view appearanceTitle(AppAppearance appearance);

// The accents offered to the user: every case in order but gold, system first.
inline constexpr std::array<AppAccent, 9> accentPickerChoices = {
    AppAccent::system, AppAccent::blue,   AppAccent::purple, AppAccent::pink,     AppAccent::red,
    AppAccent::orange, AppAccent::yellow, AppAccent::green,  AppAccent::graphite,
};

// The sentence under the appearance picker for `device` ("computer" on this platform).
std::string appearanceCaption(AppAppearance appearance, std::string_view device);
// The sentence under the accent picker: the title followed by what the accent colours.
std::string accentCaption(AppAccent accent);

// The accent shown: the chosen one, except that gold is shown as blue.
AppAccent effectiveAccent(AppAccent chosen);

// The system's accent index of an accent (red 0, orange 1, yellow 2, green 3, blue 4, purple 5,
// pink 6, graphite -1); none for system and gold.
std::optional<int> systemAccentIndex(AppAccent accent);

// The process-wide accent in effect. Read from the settings the first time it is asked for
// when nobody has set it yet.
AppAccent storedAccent(const Settings& settings);
void setStoredAccent(AppAccent accent);
// Forgets the process-wide accent (tests start from a clean process state).
void resetStoredAccent();

// Writes the accent's case name under "appAccentColor", makes it the process-wide accent and
// writes its system accent index under "AppleAccentColor" (removed when it has none).
void saveAccentToDefaults(AppAccent accent, Settings& settings);

}  // namespace nevo::app
