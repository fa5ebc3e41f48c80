// The wide Settings page below its view-model: the privacy statements, the keyboard box's rows
// (their keys drawn from the menu bar's shortcut card), the column rule and the fixed texts of the
// boxes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/AppCommandTable.h"

namespace nevo::app {

struct SettingsStatement {
    std::string_view text;
    std::string_view systemImage;
    bool isLast = false;
};
const std::vector<SettingsStatement>& settingsPrivacyStatements();

// One row of the Keyboard box: its action and its keys in portable form, shown joined by
// `joiner` (" to " for a range, " and ", ", " or a blank). Each key is one of the menu bar's.
struct SettingsShortcutRow {
    std::string_view action;
    std::vector<std::string_view> keys;
    std::string_view joiner;
};
const std::vector<SettingsShortcutRow>& settingsShortcutRows();
// Every portable key of the shortcut card, in card order (the keys the Keyboard box may name).
std::vector<std::string_view> shortcutCardKeys();

// Two columns side by side before the page is measured (0) and from 700 points; one above the
// other below that.
bool settingsUsesTwoColumns(double pageWidth);

inline constexpr std::string_view safetyBoundaryText =
    "This app is for research, education, and signal inspection only. It is not intended for "
    "clinical diagnosis, treatment decisions, patient monitoring, seizure detection, epileptiform "
    "discharge detection, emergency use, or any other medical decision-making.";
inline constexpr std::string_view keyboardBoxInfo = "Every command and its shortcut is in the menu bar.";
inline constexpr std::string_view updatesBoxInfo =
    "This copy of the app came from the maker's website and takes its updates from there. A check "
    "sends the app's name and version and, like any web request, your IP address and language "
    "settings; it sends nothing about your recordings. Nothing is downloaded or installed: a newer "
    "version is only announced, with a link to its download page.";
inline constexpr std::string_view controlStyleNote =
    "Glass draws the small buttons, the switches, the bars and notes that float over the page and "
    "the notes behind an i translucent, as the system draws its own. The toolbar, the other "
    "buttons, panels and figures stay solid. With Reduce Transparency on in the system's "
    "Accessibility settings, Glass is drawn solid.";

}  // namespace nevo::app
