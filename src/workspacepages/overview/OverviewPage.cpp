/*
 * Holds the overview's navigation state, derives its layout from the measured width and builds the
 * rows of its tiles, boxes and detail columns. `detail` serves both as the selected item and as
 * the open destination, so opening a destination parks the item in `detailBehindPage` and `goBack`
 * brings it back. An item page lives separately in `openedActivity`, over a selection that stays
 * in place. The layout functions take the result of `pageWidth`, where an empty value means not
 * measured yet and gives the widest layout.
 */
#include "workspacepages/overview/OverviewPage.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

namespace nevo::workspacepages {

namespace {

bool holdsItem(const std::optional<OverviewDetail>& d) {
    return d && !d->isDestination();
}

bool isRecent(const std::vector<WorkspaceActivityItem>& recent, std::string_view id) {
    return std::any_of(recent.begin(), recent.end(), [&](const auto& i) { return i.id == id; });
}

}  // namespace

OverviewShown OverviewPageState::shown() const {
    // A destination wins over an item page when both are set.
    if (detail && detail->isDestination()) return OverviewShown::destination;
    if (openedActivity) return OverviewShown::itemPage;
    return OverviewShown::overview;
}

double OverviewPageState::detailColumnWidth() const {
    if (width <= 0) return 372;
    // The share applies only between the limits: a width of 600 gives 276, raised to 300; 700
    // gives 322; 1000 gives 460, lowered to 372.
    return std::clamp(0.46 * width, 300.0, 372.0);
}

std::optional<double> OverviewPageState::pageWidth() const {
    if (width <= 0) return std::nullopt;
    double w = width;
    // At a width of 1000 with an item selected, 372 and the rule's 1 are taken off, which leaves
    // 627.
    if (holdsItem(detail)) w -= detailColumnWidth() + 1;
    return std::max(0.0, w);
}

const WorkspaceActivityItem* OverviewPageState::selectedItem(
    const std::vector<WorkspaceActivityItem>& recent) const {
    if (!holdsItem(detail)) return nullptr;
    for (const auto& item : recent)
        if (item.id == detail->activityID) return &item;
    return nullptr;
}

bool OverviewPageState::openDestination(WorkspaceDestination d) {
    if (d == WorkspaceDestination::batchHandoff) return true;
    // Only an item is parked. Going from one destination straight to another keeps the item parked
    // earlier, so back returns to it and not to the first destination.
    if (holdsItem(detail)) detailBehindPage = detail;
    detail = OverviewDetail::of(d);
    return false;
}

void OverviewPageState::selectRecentItem(const WorkspaceActivityItem& item) {
    detail = OverviewDetail::item(item.id);
}

void OverviewPageState::openItemPage(const WorkspaceActivityItem& item) {
    openedActivity = item;
}

void OverviewPageState::goBack(const std::vector<WorkspaceActivityItem>& recent) {
    if (!openedActivity) {
        // With nothing parked this empties `detail`, and the call at the end then selects the
        // newest item.
        detail = detailBehindPage;
        detailBehindPage.reset();
    } else {
        // The id is copied first because the reset destroys the item that owns it.
        const std::string id = openedActivity->id;
        openedActivity.reset();
        if (!isRecent(recent, id)) detail.reset();
    }
    selectFirstRecentItem(recent);
}

void OverviewPageState::selectFirstRecentItem(const std::vector<WorkspaceActivityItem>& recent) {
    if (!detail && !recent.empty()) detail = OverviewDetail::item(recent.front().id);
}

void OverviewPageState::sectionChosenAgain(const std::vector<WorkspaceActivityItem>& recent) {
    // The guard matters: `goBack` with no page open would overwrite the current selection with
    // whatever is parked, often nothing.
    if ((detail && detail->isDestination()) || openedActivity) goBack(recent);
}

int boxesPerRow(std::optional<double> pageWidth) {
    if (!pageWidth) return 3;
    // The 32 comes off once, and the 12 is added back because n boxes have only n - 1 gaps. A
    // width of 800 gives 780 / 262, so 2 boxes; 806 is the first to give 3.
    const int n = static_cast<int>(std::floor((*pageWidth - 32 + 12) / 262));
    const int capped = std::min(n, 3);
    return capped < 2 ? 1 : capped;
}

int summaryColumns(std::optional<double> pageWidth) {
    return !pageWidth || *pageWidth >= 620 ? 4 : 2;
}

int tileNameLines(std::optional<double> pageWidth) {
    if (!pageWidth) return 1;
    const int columns = summaryColumns(pageWidth);
    // More width can mean narrower tiles: 600 has two columns of 278 and one name line, while 620
    // has four columns of 138 and needs two lines.
    const double tile = (*pageWidth - 32 - 12.0 * (columns - 1)) / columns;
    return tile < 164 ? 2 : 1;
}

RecentTableLayout recentTableColumns(std::optional<double> pageWidth, double dateWidth) {
    RecentTableLayout out;
    // Tests the width ITEM would get with KIND present, its 1.2 of 2.2 shares of what remains.
    // With a date width of 92, KIND shows at 616 (about 170.2) and goes at 615 (about 169.6).
    out.showsKind = !pageWidth || (*pageWidth - 32 - 30 - 150 - dateWidth) * 1.2 / 2.2 >= 170;
    out.columns = {GridColumn::parts(1.2), GridColumn::parts(1)};
    out.titles = {"ITEM", "RECORDING"};
    // Columns and titles are added in pairs so that both lists keep the same length and order.
    if (out.showsKind) {
        out.columns.push_back(GridColumn::fixed(150));
        out.titles.emplace_back("KIND");
    }
    out.columns.push_back(GridColumn::fixed(dateWidth));
    out.titles.emplace_back("SAVED");
    return out;
}

std::vector<OverviewTile> overviewTiles(const WorkspaceLists& lists,
                                        const std::optional<WorkspaceActivityKind>& selectedKind) {
    using D = WorkspaceDestination;
    using K = WorkspaceActivityKind;
    struct Spec {
        D destination;
        std::string_view title, symbol;
        std::optional<K> kind;
    };
    const Spec specs[] = {
        {D::analysisHistory, "Analysis Runs", "chart.xyaxis.line", K::analysis},
        {D::preprocessingRuns, "Preprocessing Runs", "waveform.path.badge.plus", K::preprocessing},
        {D::researchHandoffs, "Research Handoffs", "shippingbox", K::handoff},
        {D::projectWorkspace, "Projects", "folder", std::nullopt}};
    std::vector<OverviewTile> out;
    for (const auto& s : specs)
        out.push_back({s.destination, std::string(s.title), std::string(s.symbol),
                       std::string(destinationTitle(s.destination)),
                       std::string(destinationEntryIdentifier(s.destination)),
                       destinationItemCount(s.destination, lists).value_or(0),
                       s.kind && selectedKind && *s.kind == *selectedKind});
    return out;
}

std::vector<OverviewBox> overviewBoxes(const WorkspaceLists& lists) {
    using D = WorkspaceDestination;
    const auto box = [&](std::string key, std::string title, std::vector<D> ds, bool batch) {
        OverviewBox b{std::move(key), std::move(title), {}, batch};
        for (std::size_t i = 0; i < ds.size(); ++i) {
            auto count = destinationItemCount(ds[i], lists);
            // A count of zero is left out here, whereas the tiles show it as 0.
            if (count && *count < 1) count.reset();
            // In a batch box no row is last, because the batch card still follows.
            b.rows.push_back({ds[i], std::string(destinationTitle(ds[i])),
                              std::string(destinationSymbol(ds[i])), count, !batch && i + 1 == ds.size(),
                              "Card-" + std::string(destinationEntryIdentifier(ds[i]))});
        }
        return b;
    };
    return {box("presets", "Presets",
                {D::analysisParameterPresets, D::preprocessingPresets, D::channelGroupPresets}, false),
            box("reviewDecisions", "Review Decisions",
                {D::savedWindows, D::excludedWindows, D::badChannelDecisions}, false),
            box("projects", "Projects", {D::projectWorkspace}, true)};
}

std::string_view unavailableItemTitle(WorkspaceActivityKind kind) {
    switch (kind) {
        case WorkspaceActivityKind::analysis:
            return "Analysis Run Unavailable";
        case WorkspaceActivityKind::preprocessing:
            return "Preprocessing Run Unavailable";
        case WorkspaceActivityKind::handoff:
            return "Research Handoff Unavailable";
    }
    return "";
}

std::string_view activityKindSymbol(WorkspaceActivityKind kind) {
    switch (kind) {
        case WorkspaceActivityKind::analysis:
            return "chart.xyaxis.line";
        case WorkspaceActivityKind::preprocessing:
            return "waveform.path.badge.plus";
        case WorkspaceActivityKind::handoff:
            return "shippingbox";
    }
    return "";
}

std::vector<OverviewFact> overviewPreprocessingFacts(const PreprocessingRun& run) {
    std::vector<OverviewFact> out;
    const std::string_view symbols[] = {"list.number", "slider.horizontal.3", "waveform.path.badge.minus",
                                        "exclamationmark.triangle", "info.circle"};
    std::size_t n = 0;
    for (const auto& f : preprocessingRunFacts(run)) {
        if (f.label == "Recording") continue;
        std::string value = f.value;
        if (f.label == "Steps" && value.empty()) value = "None";
        // Symbols go by position among the rows kept, not by label, so the order of the incoming
        // facts matters. Rows past the fifth reuse the last symbol.
        out.push_back({f.label, std::string(symbols[std::min<std::size_t>(n, 4)]), value, f.stacked, false});
        ++n;
    }
    // Marked after the loop, since the number of facts varies from run to run.
    if (!out.empty()) out.back().isLast = true;
    return out;
}

bool handoffFilesAvailable(const LocalExportRecord& record, const AssetAvailability& available) {
    // The recorded reason is tested first, and an empty `available` counts as no files.
    return !record.availabilityReason && available && available(record);
}

std::vector<OverviewFact> overviewHandoffFacts(const LocalExportRecord& record, bool filesAvailable) {
    return {
        {"Saved result type", "shippingbox", record.exportType, false, false},
        {"Saved folder", "folder", record.localPath, true, false},
        {"Asset", "checkmark.seal",
         filesAvailable ? "Files available | checksum verification before sharing" : "Missing / Unavailable",
         false, true}};
}

}  // namespace nevo::workspacepages
