#pragma once

// The Export Current View panel without its drawing: the four quick exports of the window the
// viewer shows (with their tiles and list rows), the print tile, the texts of the header, the
// summary and the display line, the status card, the three ways to another data range with the
// starting state of each destination, and the quick export as a run of the window's export
// service (it goes on after the panel closes). The file writer is injected.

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
#include "exportpanels/ExportService.h"
#include "exportpanels/StartAnalysisLauncher.h"
#include "model/research/ExportWindowContext.h"
#include "model/research/ResearchScope.h"
#include "workspace/WorkspacePages.h"

namespace nevo::exportpanels {

enum class ViewerQuickExport { waveformPNG, displayedWindowCSV, figurePNG, figurePDF };
inline constexpr std::array<ViewerQuickExport, 4> kAllViewerQuickExports{
    ViewerQuickExport::waveformPNG, ViewerQuickExport::displayedWindowCSV, ViewerQuickExport::figurePNG,
    ViewerQuickExport::figurePDF};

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
inline constexpr std::string_view stillLoading = "The current Viewer window is still loading.";
inline constexpr std::string_view generatingStatus = "Generating a local current-view file\u2026";
inline constexpr std::string_view generated = "Generated locally.";
inline constexpr std::string_view cancelling = "Cancelling\u2026";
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
// "Export Segment as BDF+…" for the 24-bit formats, else "Export Segment as EDF+…".
std::string segmentEntryTitle(const Recording& recording);
// "Share " and the artifact's title.
std::string shareArtifactLabel(const ResearchExportArtifact& artifact);

struct CurrentViewExportState {
    std::optional<ViewerQuickExport> activeExport;
    std::optional<std::string> status;
    std::optional<ResearchExportArtifact> artifact;
    std::optional<ExportRunID> run;
};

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
std::vector<CurrentViewTile> currentViewTiles(const CurrentViewExportState& state,
                                              const ExportWindowContext& context, bool hasPrint);
// A list row's title: its case's, or "Generating…" while it runs.
std::string currentViewListRowTitle(ViewerQuickExport kind, const CurrentViewExportState& state);
bool quickExportsEnabled(const CurrentViewExportState& state, const ExportWindowContext& context);
bool showsStatusCard(const CurrentViewExportState& state);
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

// Writes one quick export of the window into the temporary folder; throws on failure.
using QuickExportWriter = std::function<ResearchExportArtifact(
    ViewerQuickExport, const Recording&, const ExportWindowContext&, const CancellationToken&)>;

class CurrentViewExportPanel {
public:
    CurrentViewExportPanel(std::shared_ptr<ExportService> service, QuickExportWriter writer,
                           Recording recording, ExportWindowContext context);
    CurrentViewExportPanel(const CurrentViewExportPanel&) = delete;
    CurrentViewExportPanel& operator=(const CurrentViewExportPanel&) = delete;

    const CurrentViewExportState& state() const { return state_; }
    const Recording& recording() const { return recording_; }
    const ExportWindowContext& context() const { return context_; }
    Subscription subscribe(std::function<void()> listener) { return changes_.subscribe(std::move(listener)); }

    void startExport(ViewerQuickExport kind);
    void cancelExport();

private:
    void takeRun(const ExportRunState& run);

    std::shared_ptr<ExportService> service_;
    QuickExportWriter writer_;
    Recording recording_;
    ExportWindowContext context_;
    CurrentViewExportState state_;
    Subscription runWatch_;
    Notifier<> changes_;
};

}  // namespace nevo::exportpanels
