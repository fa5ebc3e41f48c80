#pragma once

// The Workspace overview page without Qt: what it shows (the overview, a destination page or an
// item page), the item in its detail column and the detail that waits behind a destination,
// back and choosing the section again; the widths of its parts from the measured width (detail
// column, page, summary columns and tile name lines, the Continue Working columns, boxes per
// row); the summary tiles, the boxes with their destination rows, and the detail columns of a
// saved preprocessing run and of a saved Research Handoff.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workspacepages/analysis/AnalysisRunTexts.h"
#include "workspacepages/research/WorkspaceActivity.h"
#include "workspacepages/research/PreprocessingRunsPage.h"

namespace nevo::workspacepages {

// What is opened: a destination page, or the recent item (by id) in the detail column.
struct OverviewDetail {
    enum class Kind { destination, activity };
    Kind kind = Kind::activity;
    WorkspaceDestination destination = WorkspaceDestination::analysisHistory;
    std::string activityID;

    static OverviewDetail of(WorkspaceDestination d) { return {Kind::destination, d, {}}; }
    static OverviewDetail item(std::string id) {
        return {Kind::activity, WorkspaceDestination::analysisHistory, std::move(id)};
    }
    bool isDestination() const { return kind == Kind::destination; }
    bool operator==(const OverviewDetail& o) const {
        return kind == o.kind &&
               (isDestination() ? destination == o.destination : activityID == o.activityID);
    }
};

enum class OverviewShown { overview, destination, itemPage };

// The page's state, alive as long as the page. `width` 0 or less: not measured yet.
struct OverviewPageState {
    std::optional<OverviewDetail> detail;
    std::optional<OverviewDetail> detailBehindPage;
    std::optional<WorkspaceActivityItem> openedActivity;
    double width = 0;

    OverviewShown shown() const;
    // 372 before measuring, else 0.46 W kept within 300...372.
    double detailColumnWidth() const;
    // None before measuring; W less the detail column and its rule while an item is in it.
    std::optional<double> pageWidth() const;
    // The recent item the detail column shows; none when it left the recent items.
    const WorkspaceActivityItem* selectedItem(const std::vector<WorkspaceActivityItem>& recent) const;

    // A tile, box row, the batch card or the Batch Handoff button. True when the caller should
    // open the Batch Handoff page tab instead (the state then stays as it was).
    bool openDestination(WorkspaceDestination d);
    void selectRecentItem(const WorkspaceActivityItem& item);
    void openItemPage(const WorkspaceActivityItem& item);
    // Leaves a destination page (the item behind it comes back) or an item page (its item stays
    // selected while it is still recent), then selects the newest item when none is.
    void goBack(const std::vector<WorkspaceActivityItem>& recent);
    void selectFirstRecentItem(const std::vector<WorkspaceActivityItem>& recent);
    // Choosing the section again: back while a destination or item page is open, else nothing.
    void sectionChosenAgain(const std::vector<WorkspaceActivityItem>& recent);
};

// 3 before measuring, else floor((pw - 20) / 262) capped at 3, and 1 below 2.
int boxesPerRow(std::optional<double> pageWidth);
// 4 before measuring or from 620, else 2.
int summaryColumns(std::optional<double> pageWidth);
// 1 before measuring; 2 while a tile is narrower than 164.
int tileNameLines(std::optional<double> pageWidth);

struct RecentTableLayout {
    std::vector<GridColumn> columns;  // ITEM 1.2 parts, RECORDING 1 part, (KIND 150), SAVED
    bool showsKind = true;
    std::vector<std::string> titles;
    bool operator==(const RecentTableLayout&) const = default;
};
// KIND stays while (pw - 212 - dateWidth) x 1.2 / 2.2 is at least 170 (always before measuring).
RecentTableLayout recentTableColumns(std::optional<double> pageWidth, double dateWidth);
inline constexpr double kRecentDateMinimumWidth = 92;

// ---- tiles and boxes --------------------------------------------------------------------------

struct OverviewTile {
    WorkspaceDestination destination;
    std::string title;  // "Analysis Runs", "Preprocessing Runs", "Research Handoffs", "Projects"
    std::string symbol;
    std::string label;       // the destination's own title
    std::string identifier;  // the destination's entry identifier
    std::int64_t count = 0;
    bool isChosen = false;
    bool operator==(const OverviewTile&) const = default;
};
std::vector<OverviewTile> overviewTiles(const WorkspaceLists& lists,
                                        const std::optional<WorkspaceActivityKind>& selectedKind);

struct OverviewBoxRow {
    WorkspaceDestination destination;
    std::string title, symbol;
    std::optional<std::int64_t> value;  // only 1 or more
    bool isLast = false;
    std::string identifier;  // "Card-" + the entry identifier
    bool operator==(const OverviewBoxRow&) const = default;
};
struct OverviewBox {
    std::string key;    // "presets", "reviewDecisions", "projects"
    std::string title;  // "Presets", "Review Decisions", "Projects"
    std::vector<OverviewBoxRow> rows;
    bool hasBatchEntry = false;  // the Batch Handoff card after the rows
    bool operator==(const OverviewBox&) const = default;
};
std::vector<OverviewBox> overviewBoxes(const WorkspaceLists& lists);

namespace overview_texts {
inline constexpr std::string_view recoveryTitle = "Local Data Recovery";
inline constexpr std::string_view recoveryBody =
    "Saving is paused because local data could not be decoded. The original and recovery copy are "
    "preserved. Restore replaces it only with a backup that passes decoding.";
inline constexpr std::string_view emptyRecent =
    "Saved analysis runs, preprocessing runs and handoffs appear here.";
inline constexpr std::string_view privacyLine = "Kept on this computer unless you export a file";
inline constexpr std::string_view privacyNote =
    "Recordings and local research assets remain on this device by default unless you explicitly export or "
    "share a file.";
inline constexpr std::string_view unavailableDetail =
    "The referenced local item is no longer available. No replacement recording or run was guessed.";
inline constexpr std::string_view batchEntryNote = "Several recordings and windows in one package";
}  // namespace overview_texts

// ---- the detail column of an item -------------------------------------------------------------

// "Analysis Run Unavailable", "Preprocessing Run Unavailable", "Research Handoff Unavailable".
std::string_view unavailableItemTitle(WorkspaceActivityKind kind);
// "chart.xyaxis.line", "waveform.path.badge.plus", "shippingbox".
std::string_view activityKindSymbol(WorkspaceActivityKind kind);

struct OverviewFact {
    std::string label, symbol, value;
    bool stacked = false;
    bool isLast = false;
    bool operator==(const OverviewFact&) const = default;
};
// Steps ("None" without), Data source, Bad channels, Warnings and, for an older run, Legacy audit.
std::vector<OverviewFact> overviewPreprocessingFacts(const PreprocessingRun& run);

// The handoff column: whether its files count as present (the store is asked only without an
// availability reason), its chips' file word and its facts.
bool handoffFilesAvailable(const LocalExportRecord& record, const AssetAvailability& available);
std::vector<OverviewFact> overviewHandoffFacts(const LocalExportRecord& record, bool filesAvailable);

}  // namespace nevo::workspacepages
