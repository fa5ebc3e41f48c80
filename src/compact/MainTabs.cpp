/*
 * Both outside triggers go through select, so they report true just when the tab really changed,
 * and choosing the tab already showing returns false and alters nothing.
 */
#include "compact/MainTabs.h"

namespace nevo::compact {

const std::array<MainTabFace, 4>& mainTabFaces() {
    static constexpr std::array<MainTabFace, 4> faces = {{
        {MainTab::home, "Home", "house", "MainTab-home"},
        {MainTab::analysis, "Analysis", "chart.xyaxis.line", "MainTab-analysis"},
        {MainTab::workspace, "Workspace", "folder", "MainTab-workspace"},
        {MainTab::settings, "Settings", "gearshape", "MainTab-settings"},
    }};
    return faces;
}

bool MainTabState::select(MainTab tab) {
    if (tab == selected) return false;
    selected = tab;
    return true;
}

bool MainTabState::recordingToPresentChanged(bool hasRecording) {
    // The && stops at a cleared request, so select is not called and the current tab stays.
    return hasRecording && select(MainTab::home);
}

bool MainTabState::dropped() {
    return select(MainTab::home);
}

}  // namespace nevo::compact
