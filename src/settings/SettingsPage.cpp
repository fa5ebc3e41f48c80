/*
 * Supplies the fixed rows and the column rule of the Settings page. The statement and shortcut
 * tables are built on the first call and then shared by reference, their texts being views of
 * string literals. The keys in the shortcut table are written out here, while shortcutCardKeys()
 * gathers those of the menu bar's card, so the two can be compared.
 */
#include "settings/SettingsPage.h"

namespace nevo::app {

// isLast is set by hand on the final row, so a statement added after it must take the flag over.
const std::vector<SettingsStatement>& settingsPrivacyStatements() {
    static const std::vector<SettingsStatement> statements = {
        {"Recordings stay on device by default", "laptopcomputer", false},
        {"Signal data stay in local app storage unless you export a file", "waveform.path", false},
        {"Original file headers are replaced with anonymised app metadata", "doc.badge.ellipsis", false},
        {"Imported recordings are stored with anonymised metadata", "eye.slash", false},
        {"No analytics, advertising or tracking SDKs", "hand.raised", true},
    };
    return statements;
}

const std::vector<SettingsShortcutRow>& settingsShortcutRows() {
    // The keys are the menu bar's own (the shortcut card's), so the box never names a key the
    // menus do not answer: Zoom Back is Shift+Ctrl+Backspace there.
    static const std::vector<SettingsShortcutRow> rows = {
        {"Import", {"Ctrl+O"}, ""},
        {"Home, then the open tabs", {"Ctrl+1", "Ctrl+9"}, " to "},
        {"Close the tab", {"Ctrl+W"}, ""},
        {"Previous and next page", {"PgUp", "PgDown"}, " "},
        {"Step back and forward", {"Left", "Right"}, " "},
        {"Zoom the time window", {"Ctrl+=", "Ctrl+-"}, " and "},
        {"Taller and shorter rows", {"Meta+Ctrl+=", "Meta+Ctrl+-"}, " and "},
        {"Zoom to Area, and back", {"Alt+Ctrl+Z", "Shift+Ctrl+Backspace"}, ", "},
        {"New annotation at the red line", {"Shift+Ctrl+N"}, ""},
        {"Show or hide the inspector", {"Alt+Ctrl+I"}, ""},
    };
    return rows;
}

std::vector<std::string_view> shortcutCardKeys() {
    std::vector<std::string_view> keys;
    for (const auto& group : shortcutCardGroups())
        for (const auto& row : group.rows)
            for (const auto& key : row.keys) {
                keys.push_back(key.portable);
                // A range adds both of its ends, so one entry can give two keys.
                if (!key.rangeEnd.empty()) keys.push_back(key.rangeEnd);
            }
    return keys;
}

bool settingsUsesTwoColumns(double pageWidth) {
    return pageWidth == 0 || pageWidth >= 700;
}

}  // namespace nevo::app
