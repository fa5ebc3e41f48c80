#pragma once

// The rules of the wide-layout shell's views that need no window: the bar and tab heights, which
// window commands apply to the selected tab, the sidebar's reaction to the window width, where a
// hosted page goes, which files the window takes in, and the texts of the sidebar's rows.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nevo::workspace {

// ---- shell and tab bar geometry ----

// The title band of the window: the bar starts at the window's top edge and the content begins
// right below it.
struct ShellBarMetrics {
    double barHeight = 32;
    bool showsWindowButtons = false;
    double contentTopPadding = 32;  // barHeight minus the top inset
    bool operator==(const ShellBarMetrics&) const = default;
};
// 32 pt below a top inset of 1 pt, else the larger of the inset and 28 pt.
ShellBarMetrics shellBarMetrics(double topInset);

struct TabBarMetrics {
    double barHeight = 46;
    double tabHeight = 30;                // also the side of the new-tab button
    std::optional<double> controlHeight;  // handed to every control inside the bar
    bool operator==(const TabBarMetrics&) const = default;
};
// Without a bar height: 46 pt with 30-pt tabs; with h: tabs of min(max(h - 8, 22), 28).
TabBarMetrics tabBarMetrics(std::optional<double> barHeight);

inline constexpr double tabSpacing = 3;
inline constexpr double scrollingTabWidth = 96;
inline constexpr double pinnedTabWidth = 40;
// The width the unpinned tabs need to stand side by side: 96 pt each plus the spacing.
double unpinnedRowMinimumWidth(std::size_t tabCount);
// True when the unpinned tabs stand side by side; false when they scroll at 96 pt each.
bool unpinnedTabsFit(std::size_t tabCount, double availableWidth);

// ---- window commands ----

// The case of the selected tab, which is all that the optional commands depend on.
enum class SelectedTabCase { home, recording, selection, compare, page };

// Which optional window commands apply while a tab of the given case is selected.
struct CommandAvailability {
    bool closeTab = false;
    bool toggleSidebar = false;
    bool toggleInspector = false;
    bool endComparison = false;
    bool operator==(const CommandAvailability&) const = default;
};
CommandAvailability commandAvailability(SelectedTabCase selected);

// The "Tab N" command: the index into the visible tab order when it names a tab (Home at 0).
std::optional<std::size_t> commandTabIndex(long long index, std::size_t tabCount);

// ---- sidebar by window width ----

inline constexpr double narrowWindowWidth = 1100;
inline constexpr double sidebarWidth = 212;

// Hides the sidebar when the home view becomes narrower than 1100 pt and shows it when it becomes
// at least that wide; between crossings the user's own choice stands.
class SidebarWidthRule {
public:
    // The sidebar visibility to apply after a measurement, or none when the width class is the
    // one applied last.
    std::optional<bool> measure(double width);
    std::optional<bool> wasNarrow() const { return wasNarrow_; }

private:
    std::optional<bool> wasNarrow_;
};

// ---- page host ----

enum class PagePlacementCase { panel, section };
enum class PageHostSlot { panel, section };
// A section request goes in place of the content only where section pages are shown; every other
// request opens as a panel.
PageHostSlot pageHostSlot(PagePlacementCase placement, bool showsSectionPages);

// ---- file intake ----

// Files the window takes in by drop or picker: the extensions edf, bdf, rec, csv, tsv and txt in
// any letter case.
bool isImportableFileName(std::string_view fileName);

// ---- sidebar texts ----

inline constexpr std::string_view missingRecordingName = "Recording";

// "| " and the cleaned title, else "| N channel" / "| N channels".
std::string selectionSuffix(const std::optional<std::string>& cleanedTitle, std::size_t traceCount);

// The Library row's count: plain decimal digits, none for an empty library.
std::optional<std::string> librarySidebarDetail(std::size_t recordingCount);

// Titles of the "OPEN IN TABS" rows; none when the row is not shown.
std::optional<std::string> selectionSidebarTitle(const std::optional<std::string>& name,
                                                 const std::optional<std::string>& cleanedTitle,
                                                 std::size_t traceCount);
std::string compareSidebarTitle(const std::optional<std::string>& leftName,
                                const std::optional<std::string>& rightName);
std::string pageSidebarTitle(std::string_view shortTitle, const std::optional<std::string>& name);

}  // namespace nevo::workspace
