// The compact layout's Settings pages below their views: the Settings tab's rows, its navigation
// path, covers and the pinned header's scroll rule; the Appearance group's tiles and swatches (blue
// and gold only, any other stored accent shown as blue); the Privacy page's three facts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/AppAppearance.h"

namespace nevo::app {

// The pages the Settings tab pushes on its own stack.
enum class PhoneSettingsDestination { privacy, legal, guide };
NEVO_ENUM_TEXTS(PhoneSettingsDestination, {PhoneSettingsDestination::privacy, "privacy"},
                {PhoneSettingsDestination::legal, "legal"}, {PhoneSettingsDestination::guide, "guide"});

// One row of the tab's two cards, in page order.
struct PhoneSettingsRow {
    std::string_view card;  // "Help" or "Privacy and Legal"
    std::string_view title;
    std::string_view systemImage;
    std::string_view identifier;
};
const std::vector<PhoneSettingsRow>& phoneSettingsRows();

// The Settings tab's view state; nothing of it is stored.
struct PhoneSettingsPageState {
    std::vector<PhoneSettingsDestination> path;  // the last one is on top
    bool showsGuide = false;
    bool showsFeedback = false;
    bool scrolled = false;  // the pinned header shows its ground

    // A row's tap by its identifier: pushes its page (without looking at the path) or presents
    // the feedback form; false for an identifier that names no row.
    bool tapRow(std::string_view identifier);
    // The header's round button: the guide over the whole page, whatever is pushed.
    void presentGuide() { showsGuide = true; }
    void closeGuide() { showsGuide = false; }
    void closeFeedback() { showsFeedback = false; }
    // A pushed page going back.
    void pop();
    // The scroll watcher's offset: `scrolled` is written only when "more than 2 points" changes;
    // true when it was.
    bool scrollOffset(double offset);
};

// ---- the Appearance group ----

struct PhoneAppearanceTile {
    AppAppearance value;
    std::string label;
    std::string identifier;  // "SettingsAppearance-" + raw value
    bool isSelected = false;
};
// The three tiles for the stored appearance: "Match System" (as the wide picker names it on every
// system), "Light", "Dark".
std::vector<PhoneAppearanceTile> phoneAppearanceTiles(AppAppearance stored);

// Gold when gold is stored, blue for every other stored accent.
AppAccent phoneDisplayedAccent(AppAccent stored);
std::string_view phoneDisplayedAccentName(AppAccent stored);  // "Gold" or "Blue"

struct PhoneAccentSwatch {
    AppAccent value;
    std::string_view label;       // "Blue", "Gold"
    std::string_view identifier;  // "SettingsAccent-blue", ...
    bool isSelected = false;
};
std::vector<PhoneAccentSwatch> phoneAccentSwatches(AppAccent stored);

// ---- the Privacy page ----

// The three facts in order; the first names the device ("Recordings stay on this computer unless
// you export a file.").
std::vector<std::string> phonePrivacyFacts(std::string_view deviceWord);
// The line spacing that gives each line of a fact about 20 points: never negative.
double phonePrivacyFactLineSpacing(double fontLineHeight);

}  // namespace nevo::app
