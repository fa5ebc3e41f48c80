/*
 * Turns saved settings into accent, appearance and control style values, and those into titles,
 * captions and system accent indexes. The read functions consult the settings on each call, while
 * storedAccent keeps its first answer for the whole process. saveAccentToDefaults updates settings
 * and cache together; an accent written to the settings by other means shows in storedAccent only
 * after resetStoredAccent.
 */
#include "kit/AppAppearance.h"

#include <mutex>
#include <string>

namespace nevo::app {

namespace {

// Guards stored. It is not recursive, so readAccent, which runs under it, must not call back into
// the cache functions.
std::mutex storedMutex;
// Empty until the first read and again after a reset.
std::optional<AppAccent> stored;

std::optional<std::string> text(const Settings& settings, std::string_view key) {
    return settings.stringValue(std::string(key));
}

}  // namespace

// A missing and an unknown value both give blue, not the system accent.
AppAccent readAccent(const Settings& settings) {
    const auto raw = text(settings, settings_keys::accent);
    if (!raw) return AppAccent::blue;
    return enums::parse<AppAccent>(*raw).value_or(AppAccent::blue);
}

AppAppearance readAppearance(const Settings& settings) {
    const auto raw = text(settings, settings_keys::appearance);
    // An empty optional equals no literal, so a missing setting falls through to system.
    if (raw == "light") return AppAppearance::light;
    if (raw == "dark") return AppAppearance::dark;
    return AppAppearance::system;
}

AppControlStyle readControlStyle(const Settings& settings) {
    return text(settings, settings_keys::controlStyle) == "glass" ? AppControlStyle::glass
                                                                  : AppControlStyle::solid;
}

// Glass needs all three conditions; the user's saved choice is not touched when it falls back to
// solid.
AppControlStyle controlStyleInEffect(AppControlStyle chosen, bool usesWorkspaceLayout,
                                     bool reduceTransparency) {
    return chosen == AppControlStyle::glass && usesWorkspaceLayout && !reduceTransparency
               ? AppControlStyle::glass
               : AppControlStyle::solid;
}

std::string_view accentTitle(AppAccent accent) {
    switch (accent) {
        case AppAccent::system:
            return "Match System";
        case AppAccent::blue:
            return "Blue";
        case AppAccent::purple:
            return "Purple";
        case AppAccent::pink:
            return "Pink";
        case AppAccent::red:
            return "Red";
        case AppAccent::orange:
            return "Orange";
        case AppAccent::yellow:
            return "Yellow";
        case AppAccent::green:
            return "Green";
        case AppAccent::graphite:
            return "Graphite";
        case AppAccent::gold:
            return "Gold";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

std::string_view appearanceTitle(AppAppearance appearance) {
    switch (appearance) {
        case AppAppearance::system:
            return "Match System";
        case AppAppearance::light:
            return "Light";
        case AppAppearance::dark:
            return "Dark";
    }
    return {};
}

std::string appearanceCaption(AppAppearance appearance, std::string_view device) {
    const std::string word(device);
    switch (appearance) {
        case AppAppearance::system:
            return "The app is light or dark as this " + word + " is, and changes with it.";
        case AppAppearance::light:
            return "The app stays light, whatever this " + word + " is set to.";
        case AppAppearance::dark:
            return "The app stays dark, whatever this " + word + " is set to.";
    }
    return {};
}

std::string accentCaption(AppAccent accent) {
    return std::string(accentTitle(accent)) +
           ". The colour of selections, buttons and icons. Traces, figures and exports keep their own "
           "colours.";
}

AppAccent effectiveAccent(AppAccent chosen) {
    return chosen == AppAccent::gold ? AppAccent::blue : chosen;
}

// Graphite's -1 is a real index, so callers have to test the optional and not the sign. System and
// gold have no index.
std::optional<int> systemAccentIndex(AppAccent accent) {
    switch (accent) {
        case AppAccent::red:
            return 0;
        case AppAccent::orange:
            return 1;
        case AppAccent::yellow:
            return 2;
        case AppAccent::green:
            return 3;
        case AppAccent::blue:
            return 4;
        case AppAccent::purple:
            return 5;
        case AppAccent::pink:
            return 6;
        case AppAccent::graphite:
            return -1;
        case AppAccent::system:
        case AppAccent::gold:
            return std::nullopt;
    }
    return std::nullopt;
}

// Once the cache is filled, the settings passed in are ignored.
AppAccent storedAccent(const Settings& settings) {
    const std::lock_guard lock(storedMutex);
    if (!stored) stored = readAccent(settings);
    return *stored;
}

void setStoredAccent(AppAccent accent) {
    const std::lock_guard lock(storedMutex);
    stored = accent;
}

void resetStoredAccent() {
    const std::lock_guard lock(storedMutex);
    stored.reset();
}

void saveAccentToDefaults(AppAccent accent, Settings& settings) {
    settings.setValue(std::string(settings_keys::accent), std::string(toRaw(accent)));
    setStoredAccent(accent);
    // Without the removal, going from red to gold would leave red's index 0 behind in the
    // settings.
    if (const auto index = systemAccentIndex(accent))
        settings.setValue(std::string(settings_keys::systemAccentIndex), static_cast<long long>(*index));
    else
        settings.remove(std::string(settings_keys::systemAccentIndex));
}

}  // namespace nevo::app
