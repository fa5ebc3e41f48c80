#pragma once

// The compact layout's tab bar: its four tabs in order with their titles and symbols, and which
// tab is chosen. The layout starts on Home; the application asking to present a recording and a
// file dropped on the window both bring Home to the front.

#include <array>
#include <optional>
#include <string_view>

#include "base/EnumTable.h"

namespace nevo::compact {

enum class MainTab { home, analysis, workspace, settings };
NEVO_ENUM_TEXTS(MainTab, {MainTab::home, "home"}, {MainTab::analysis, "analysis"},
                {MainTab::workspace, "workspace"}, {MainTab::settings, "settings"});

struct MainTabFace {
    MainTab tab;
    std::string_view title;
    std::string_view symbol;
    std::string_view identifier;  // "MainTab-" and the raw value
};
const std::array<MainTabFace, 4>& mainTabFaces();

struct MainTabState {
    MainTab selected = MainTab::home;

    // A tap on a tab; true when the selection changed.
    bool select(MainTab tab);
    // The application asks to present a recording (a value) or clears its request (none: nothing
    // changes).
    bool recordingToPresentChanged(bool hasRecording);
    // Files were dropped on the window (whether or not one could be read).
    bool dropped();
};

}  // namespace nevo::compact
