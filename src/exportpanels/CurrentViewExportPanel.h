#pragma once

// The Export Current View panel without its drawing, over the quick-export panel's state: the
// tiles and list rows of the four quick exports, the print tile, the texts of the header, the
// summary and the display line, the status card, and the three ways to another data range with
// the starting state of each destination.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Subscription.h"
#include "export/engine/ResearchExportArtifact.h"
#include "exportpanels/ExportChoices.h"
#include "exportpanels/QuickExports.h"
#include "exportpanels/RecordingFilesPanel.h"
#include "exportpanels/StartAnalysisLauncher.h"
#include "model/research/ExportWindowContext.h"
#include "model/research/ResearchScope.h"
#include "workspace/WorkspacePages.h"

namespace nevo::exportpanels {

enum class ExportTileTint { blue, green, orange, purple, grey };

// The fixed texts and looks of one quick export's controls.
struct QuickExportControl {
    std::string_view tileTitle;
    std::string_view tileDetail;
    std::string_view symbol;
    ExportTileTint tint;
    std::string_view listRowTitle;
    std::string_view accessibilityLabel;
    std::string_view identifier;
};
const QuickExportControl& quickExportControl(ViewerQuickExport kind);

namespace current_view_texts {
inline constexpr std::string_view title = "Export Current View";
inline constexpr std::string_view symbol = "square.and.arrow.up";
inline constexpr std::string_view matchesDisplay =
    "These exports match the display. Choose another data range below for a longer segment, Raw data, or "
    "data "
    "from a saved preprocessing run.";
inline constexpr std::string_view figureInfo =
    "A clean figure of this window: channel labels, time axis, annotations, amplitude and 1 s calibration "
    "bars, "
    "and a one-line note of montage, filter, scale and polarity. PDF is vector.";
inline constexpr std::string_view figureSection = "Figure for Papers and Slides";
inline constexpr std::string_view anotherRange = "Work With Another Data Range";
inline constexpr std::string_view cancelExport = "Cancel Export";
inline constexpr std::string_view done = "Done";
inline constexpr std::string_view generatingTitle = "Generating\u2026";
inline constexpr std::string_view listSummaryTitle = "Current Viewer Window";
}  // namespace current_view_texts

// "12.00 to 22.00 s, 3 displayed channels".
std::string currentViewHeaderLine(const ExportWindowContext& context);
// "12.00-22.00 s | 10.00 s | 3 displayed channels".
std::string currentViewWindowLine(const ExportWindowContext& context);
// "None", "512 Hz", … "10 Hz".
std::string_view downsampleLabel(DownsampleOption option);
// "Viewer display | Raw | downsample None | original reference".
std::string viewerDisplayLine(const Recording& recording, const FilterSettings& filter);
// "Share " and the artifact's title.
std::string shareArtifactLabel(const ResearchExportArtifact& artifact);

// One tile of the grid: a quick export's, or the print tile (no `kind`).
struct CurrentViewTile {
    std::optional<ViewerQuickExport> kind;
    std::string title;
    std::string detail;
    std::string symbol;
    ExportTileTint tint = ExportTileTint::grey;
    bool busy = false;
    bool enabled = false;
    std::string accessibilityLabel;
    std::string identifier;

    bool operator==(const CurrentViewTile&) const = default;
};

struct CurrentViewLinkRow {
    std::string title;
    std::string symbol;
    std::string identifier;
    bool isLast = false;

    bool operator==(const CurrentViewLinkRow&) const = default;
};

// The tiles in order, then the print tile when the opener gives a print action.
std::vector<CurrentViewTile> currentViewTiles(const QuickExportPanel& panel, bool hasPrint);
// A list row's title: its case's, or "Generating…" while it runs.
std::string currentViewListRowTitle(ViewerQuickExport kind, const QuickExportPanel& panel);
// Shown once an export was attempted: while one runs, or with a status or a result.
bool showsStatusCard(const QuickExportPanel& panel);
std::vector<CurrentViewLinkRow> anotherRangeRows(const Recording& recording);

// The Start Analysis launcher's opener when it is pushed from this panel (the window as the viewer
// context, the recording as the page anchor), and its first choices, which no remembered ones
// replace.
LauncherOpener launcherOpenerFromCurrentView(const Recording& recording, const ExportWindowContext& context);
StartAnalysisState launcherStartFromCurrentView(const Recording& recording,
                                                const ExportWindowContext& context);
// The channels the segment panel starts with: the opener's, else the displayed ones in order.
std::vector<std::int64_t> segmentChannelsFromCurrentView(
    const std::vector<std::int64_t>& segmentChannelIndexes, const ExportWindowContext& context);
// The Research Handoff page tab "Create Research Handoff…" opens inside a workspace window.
workspace::WorkspacePageRequest researchHandoffPageFromCurrentView(const Recording& recording,
                                                                   const ExportWindowContext& context);

}  // namespace nevo::exportpanels
