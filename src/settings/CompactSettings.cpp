/*
 * Supplies the content of the compact settings pages and changes their view state. A tapped row is
 * handled by its identifier, which either pushes a page on the path or raises the feedback flag.
 * The appearance and accent lists are built anew from the stored value on each call, with the
 * selected entry marked.
 */
#include "settings/CompactSettings.h"

#include <algorithm>
#include <utility>

namespace nevo::app {

// The table is built once and shared. Its identifiers are the strings tapRow() compares with, so a
// row changed here needs the same change there.
const std::vector<PhoneSettingsRow>& phoneSettingsRows() {
    static const std::vector<PhoneSettingsRow> rows = {
        {"Help", "User Guide", "book", "SettingsGuide"},
        {"Help", "Send Feedback", "message", "SettingsFeedback"},
        {"Privacy and Legal", "Privacy", "checkmark.shield", "SettingsPrivacy"},
        {"Privacy and Legal", "Legal", "doc.text", "SettingsLegal"},
    };
    return rows;
}

// Feedback is a flag and not a page, so it leaves the path as it is. Tapping a page's row twice
// pushes that page twice.
bool PhoneSettingsPageState::tapRow(std::string_view identifier) {
    if (identifier == "SettingsGuide") {
        path.push_back(PhoneSettingsDestination::guide);
    } else if (identifier == "SettingsFeedback") {
        showsFeedback = true;
    } else if (identifier == "SettingsPrivacy") {
        path.push_back(PhoneSettingsDestination::privacy);
    } else if (identifier == "SettingsLegal") {
        path.push_back(PhoneSettingsDestination::legal);
    } else {
        return false;
    }
    return true;
}

void PhoneSettingsPageState::pop() {
    // Going back with nothing pushed does nothing; pop_back() on an empty vector would be
    // undefined.
    if (!path.empty()) path.pop_back();
}

bool PhoneSettingsPageState::scrollOffset(double offset) {
    // An offset of exactly 2 does not count as scrolled. Starting unscrolled, the offsets 0, 3, 5
    // and 1 return false, true, false and true.
    const bool next = offset > 2;
    if (next == scrolled) return false;
    scrolled = next;
    return true;
}

std::vector<PhoneAppearanceTile> phoneAppearanceTiles(AppAppearance stored) {
    const std::pair<AppAppearance, std::string_view> choices[] = {{AppAppearance::system, "Match System"},
                                                                  {AppAppearance::light, "Light"},
                                                                  {AppAppearance::dark, "Dark"}};
    std::vector<PhoneAppearanceTile> tiles;
    // The identifier is built from the raw value, not from the label, so rewording a label leaves
    // it unchanged.
    for (const auto& [value, label] : choices)
        tiles.push_back({value, std::string(label), "SettingsAppearance-" + std::string(enums::toRaw(value)),
                         value == stored});
    return tiles;
}

AppAccent phoneDisplayedAccent(AppAccent stored) {
    return stored == AppAccent::gold ? AppAccent::gold : AppAccent::blue;
}

std::string_view phoneDisplayedAccentName(AppAccent stored) {
    return phoneDisplayedAccent(stored) == AppAccent::gold ? "Gold" : "Blue";
}

std::vector<PhoneAccentSwatch> phoneAccentSwatches(AppAccent stored) {
    // Selection follows the displayed accent and not the stored one, so exactly one swatch is
    // selected even when the stored accent is neither blue nor gold.
    const AppAccent shown = phoneDisplayedAccent(stored);
    return {{AppAccent::blue, "Blue", "SettingsAccent-blue", shown == AppAccent::blue},
            {AppAccent::gold, "Gold", "SettingsAccent-gold", shown == AppAccent::gold}};
}

std::vector<std::string> phonePrivacyFacts(std::string_view deviceWord) {
    return {"Recordings stay on this " + std::string(deviceWord) + " unless you export a file.",
            "Original file headers are replaced with anonymised app metadata.",
            "No analytics, advertising or tracking."};
}

double phonePrivacyFactLineSpacing(double fontLineHeight) {
    // A font line of 16 gets 4.01 of spacing; one of 24 is already taller than the target and gets
    // 0.
    return std::max(0.0, 20.01 - fontLineHeight);
}

}  // namespace nevo::app
