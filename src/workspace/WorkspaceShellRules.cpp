/*
 * Answers small questions for the window shell from plain values: sizes, command flags, a tab
 * index, page slots, file names and row texts. The free functions keep no state, so they can be
 * called in any order. SidebarWidthRule is the exception: it remembers the last width class, so
 * its answer depends on the measurements before it.
 */
#include "workspace/WorkspaceShellRules.h"

#include <algorithm>

namespace nevo::workspace {

ShellBarMetrics shellBarMetrics(double topInset) {
    ShellBarMetrics metrics;
    metrics.showsWindowButtons = topInset >= 1;
    metrics.barHeight = topInset < 1 ? 32 : std::max(topInset, 28.0);
    // The bar overlaps the inset, so the padding is only the part that reaches below it: an inset
    // of 20 gives a bar of 28 and padding of 8, an inset of 40 gives 40 and 0. A negative inset
    // counts as 0 here.
    metrics.contentTopPadding = metrics.barHeight - std::max(topInset, 0.0);
    return metrics;
}

TabBarMetrics tabBarMetrics(std::optional<double> barHeight) {
    if (!barHeight) return {};
    // A bar of 32 gives tabs of 24; below 30 the tabs stay at 22 and above 36 at 28.
    const double tab = std::min(std::max(*barHeight - 8, 22.0), 28.0);
    return {*barHeight, tab, tab};
}

double unpinnedRowMinimumWidth(std::size_t tabCount) {
    const auto n = static_cast<double>(tabCount);
    // Spacing lies only between tabs, so 3 tabs need 3 * 96 + 2 * 3 = 294. The max keeps an empty
    // row at 0 instead of -3.
    return n * scrollingTabWidth + std::max(n - 1, 0.0) * tabSpacing;
}

bool unpinnedTabsFit(std::size_t tabCount, double availableWidth) {
    return availableWidth >= unpinnedRowMinimumWidth(tabCount);
}

CommandAvailability commandAvailability(SelectedTabCase selected) {
    CommandAvailability available;
    available.closeTab = selected != SelectedTabCase::home;
    available.toggleSidebar = selected == SelectedTabCase::home;
    available.toggleInspector =
        selected == SelectedTabCase::recording || selected == SelectedTabCase::selection;
    available.endComparison = selected == SelectedTabCase::compare;
    return available;
}

std::optional<std::size_t> commandTabIndex(long long index, std::size_t tabCount) {
    // The sign is tested before the cast, so the unsigned comparison only sees values from 0 up.
    // With 3 tabs, 0 to 2 pass and 3 gives none.
    if (index < 0 || static_cast<unsigned long long>(index) >= tabCount) return std::nullopt;
    return static_cast<std::size_t>(index);
}

std::optional<bool> SidebarWidthRule::measure(double width) {
    const bool narrow = width < narrowWindowWidth;
    // An empty wasNarrow_ equals neither true nor false, so the first measurement always gives an
    // answer. After 1200 has given true, 1150 gives none and 1099 gives false.
    if (wasNarrow_ == narrow) return std::nullopt;
    wasNarrow_ = narrow;
    return !narrow;
}

PageHostSlot pageHostSlot(PagePlacementCase placement, bool showsSectionPages) {
    return placement == PagePlacementCase::section && showsSectionPages ? PageHostSlot::section
                                                                        : PageHostSlot::panel;
}

bool isImportableFileName(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    const auto slash = fileName.find_last_of("/\\");
    // A dot before the last slash belongs to a folder, so "a.edf/data" is refused. The npos test
    // on slash is needed because npos is the largest value: without it every name that has no
    // slash would be refused.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return false;
    std::string extension;
    for (const char c : fileName.substr(dot + 1)) {
        // Lowers only A to Z, whatever the locale; other bytes pass unchanged and so match no
        // allowed extension.
        extension += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    for (const std::string_view allowed : {"edf", "bdf", "rec", "csv", "tsv", "txt"}) {
        if (extension == allowed) return true;
    }
    return false;
}

namespace {

std::string nameOr(const std::optional<std::string>& name) {
    return name ? *name : std::string(missingRecordingName);
}

}  // namespace

std::string selectionSuffix(const std::optional<std::string>& cleanedTitle, std::size_t traceCount) {
    if (cleanedTitle) return "| " + *cleanedTitle;
    return "| " + std::to_string(traceCount) + (traceCount == 1 ? " channel" : " channels");
}

std::optional<std::string> librarySidebarDetail(std::size_t recordingCount) {
    if (recordingCount == 0) return std::nullopt;
    return std::to_string(recordingCount);
}

std::optional<std::string> selectionSidebarTitle(const std::optional<std::string>& name,
                                                 const std::optional<std::string>& cleanedTitle,
                                                 std::size_t traceCount) {
    if (!name) return std::nullopt;
    return *name + " " + selectionSuffix(cleanedTitle, traceCount);
}

std::string compareSidebarTitle(const std::optional<std::string>& leftName,
                                const std::optional<std::string>& rightName) {
    return nameOr(leftName) + " | " + nameOr(rightName);
}

std::string pageSidebarTitle(std::string_view shortTitle, const std::optional<std::string>& name) {
    std::string title(shortTitle);
    if (name) title += " | " + *name;
    return title;
}

}  // namespace nevo::workspace
