/*
 * Turns a completed analysis snapshot into rows and drawable figures for display. Setting a
 * snapshot reads its figure settings, drops the cached figures, prepares spectrum curves or an
 * overview figure when the result is of that type, and then rebuilds the rows. A rebuild takes the
 * rows from savedViewerContent and attaches a figure to those that are neither text nor band
 * blocks. The overview figure is an object of its own: it refreshes its rows when the image store
 * reports back, and keeps the expanded groups and the cursor time. Draw functions capture the data
 * they paint, not the models.
 */
#include "analysispages/ui/SavedResultViewerModel.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <QPointer>
#include <QVariantMap>
#include <utility>

#include "analysispages/RecordingOverviewPanel.h"
#include "analysispages/RecordingOverviewTexts.h"
#include "analysispages/BandPowerTimelineTexts.h"
#include "electrodes/ScalpTopographyViews.h"
#include "figures/AperiodicCharts.h"
#include "figures/ChannelGroupCharts.h"
#include "figures/FigureAxes.h"
#include "figures/SpectrogramHeatmap.h"
#include "figures/TimeDomainCharts.h"
#include "figures/TimelineCharts.h"
#include "kit/ui/QtConversions.h"
#include "model/common/ModelTexts.h"

namespace ap = nevo::analysispages;
namespace sv = nevo::analysispages::saved;
namespace ov = nevo::analysispages::overview;
namespace fig = nevo::figures;
using nevo::qt::text;

namespace {

// Wraps a chart that has height() and draw() as a ChartFigure. Name and value become the
// accessible texts, so a caller that derives them from the chart must do so before moving it in
// here.
template <class Chart>
ChartFigure chartFigure(Chart chart, std::string name, std::string value) {
    // Both closures share this one const chart, so copies of the figure stay cheap and the chart
    // lives as long as the last closure that uses it.
    auto shared = std::make_shared<const Chart>(std::move(chart));
    ChartFigure figure;
    figure.height = [shared](fig::Surface& surface, double width) { return shared->height(surface, width); };
    figure.draw = [shared](fig::Surface& surface, double width, bool dark) {
        shared->draw(surface, width, dark);
    };
    figure.accessibleName = text(name);
    figure.accessibleValue = text(value);
    // The pointer matters here, not the 0: each call allocates a new one, so copies of a figure
    // share an identity while a newly built figure differs from others still alive.
    figure.identity = std::make_shared<const int>(0);
    return figure;
}

// For drawings with no height of their own: height stays unset, so the size has to come from the
// layout. Accessible texts are left for the caller to fill in.
ChartFigure figureOf(std::function<void(fig::Surface&, double, bool)> draw) {
    ChartFigure figure;
    figure.draw = std::move(draw);
    figure.identity = std::make_shared<const int>(0);
    return figure;
}

// Adapts the shared time axis ticks to the type the trend chart takes; figureFor hands it to the
// chart as its tick function.
std::vector<fig::TrendTick> clockTicks(int count, double start, double end) {
    std::vector<fig::TrendTick> out;
    for (const auto& tick : nevo::FigureTimeAxis::ticks(count, start, end))
        out.push_back({tick.time, tick.label});
    return out;
}

// Drawing, row sizes, gutters and cursor positions in the overview figure all read this one set of
// metrics. Using another set in one place would put the cursor or the axis out of line with the
// plots.
const fig::RecordingOverviewPanelMetrics& metrics() {
    return fig::RecordingOverviewPanelMetrics::portrait();
}

// Looked up inside the draw functions rather than when a figure is built, so a change between
// light and dark needs only a redraw.
const fig::RecordingOverviewPlotStyle& styleFor(bool dark) {
    return dark ? fig::RecordingOverviewPlotStyle::dark() : fig::RecordingOverviewPlotStyle::light();
}

// The saved run's scalp maps, placed by the channels' standard names; nothing with fewer than
// three placed channels.
ChartFigure topographyFigure(const nevo::PowerSpectrumAnalysis& analysis, bool relative, bool shared) {
    // The view is needed only to place the channels and decide whether there is anything to show;
    // the heads built from its topography are what the figure keeps.
    nevo::SavedScalpTopography view;
    view.update(analysis, relative, shared);
    if (!view.showsHeads()) return {};
    auto heads = std::make_shared<const nevo::PowerSpectrumTopographyHeads>(
        nevo::PowerSpectrumTopographyHeads{*view.topography()});
    ChartFigure figure;
    figure.height = [heads](fig::Surface& surface, double width) { return heads->height(surface, width); };
    figure.draw = [heads](fig::Surface& surface, double width, bool dark) {
        // The rectangle's height comes from the same call as figure.height, so the heads fill
        // exactly the space reported for that width.
        heads->draw(surface, {0, 0, width, heads->height(surface, width)},
                    nevo::ScalpHeadColours::forAppearance(dark));
    };
    figure.accessibleName = QStringLiteral("Scalp Topography");
    figure.identity = std::make_shared<const int>(0);
    return figure;
}

// These strings are the values of the "kind" role, so a changed spelling must be changed in the
// QML that reads it too. The switch has no default, which lets a compiler warn about an unhandled
// enumerator; the return after it covers values outside the enumeration.
const char* kindText(sv::SavedRowKind kind) {
    switch (kind) {
        case sv::SavedRowKind::text:
            return "text";
        case sv::SavedRowKind::bandBlock:
            return "bandBlock";
        case sv::SavedRowKind::topography:
            return "topography";
        case sv::SavedRowKind::spectrumPlot:
            return "spectrumPlot";
        case sv::SavedRowKind::spectrogramHeatmap:
            return "spectrogramHeatmap";
        case sv::SavedRowKind::bandTrend:
            return "bandTrend";
        case sv::SavedRowKind::channelGroupBars:
            return "channelGroupBars";
        case sv::SavedRowKind::timeDomainChart:
            return "timeDomainChart";
        case sv::SavedRowKind::aperiodicFitChart:
            return "aperiodicFitChart";
        case sv::SavedRowKind::overviewFigure:
            return "overviewFigure";
    }
    return "text";
}

// Values of the "style" role, built like kindText; a value outside the enumeration falls back to
// "plainDetail".
const char* styleText(sv::SavedTextStyle style) {
    switch (style) {
        case sv::SavedTextStyle::headline:
            return "headline";
        case sv::SavedTextStyle::title:
            return "title";
        case sv::SavedTextStyle::detail:
            return "detail";
        case sv::SavedTextStyle::plainDetail:
            return "plainDetail";
        case sv::SavedTextStyle::caption:
            return "caption";
        case sv::SavedTextStyle::captionDigits:
            return "captionDigits";
    }
    return "plainDetail";
}

// A row without a block gives an empty list, so the role holds a list for every row.
QVariantList blockCells(const std::optional<sv::SavedBandPowerBlock>& block) {
    QVariantList cells;
    if (!block) return cells;
    for (const auto& cell : block->cells)
        cells.append(QVariantMap{{"name", text(cell.name)},
                                 {"value", text(cell.value)},
                                 {"isValid", cell.isValid},
                                 {"band", text(nevo::toRaw(cell.band))}});
    return cells;
}

// The computation time in the user's locale: the abbreviated date (the long date without its
// weekday, the month's short name) and the standard time (with seconds, without the zone).
std::string computedTimeText(nevo::Timestamp at) {
    const QLocale locale;
    QString date = locale.dateFormat(QLocale::LongFormat);
    // Removes the full weekday with the comma or full stop and spaces after it: "dddd, MMMM d,
    // yyyy" becomes "MMMM d, yyyy", and the next replacement makes it "MMM d, yyyy". A single "d"
    // or "dd", the day of the month, does not match.
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    date.remove(weekday);
    date.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    QString time = locale.timeFormat(QLocale::LongFormat);
    // Takes the zone with the spaces before it and any brackets around it: "h:mm:ss AP t" becomes
    // "h:mm:ss AP", and "HH:mm:ss (t)" becomes "HH:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?"));
    time.remove(zone);
    const QDateTime local = QDateTime::fromSecsSinceEpoch(at.unixSeconds()).toLocalTime();
    // Removing the weekday or zone can leave spaces at an end of the pattern, and these would show
    // up in the text, hence the trimming.
    return (locale.toString(local.date(), date.trimmed()) + QStringLiteral(", ") +
            locale.toString(local.time(), time.trimmed()))
        .toStdString();
}

}  // namespace

// ---- the saved overview figure ----

SavedOverviewFigureModel::SavedOverviewFigureModel(nevo::RecordingOverviewAnalysis analysis, bool perRowScale,
                                                   std::shared_ptr<nevo::Executor> executor, QObject* parent)
    : QObject(parent),
      analysis_(std::make_shared<const nevo::RecordingOverviewAnalysis>(std::move(analysis))),
      perRowScale_(perRowScale),
      panelRows_(makeOverviewPanelRows(this)) {
    // The store may report back after this object has gone, so the callback holds a QPointer and
    // does nothing once it is null. The rows are refreshed before changed() so that listeners find
    // the new images in place.
    images_ = std::make_unique<ap::RecordingOverviewImageStore>(
        std::move(executor), [self = QPointer<SavedOverviewFigureModel>(this)] {
            if (!self) return;
            self->refreshRows();
            emit self->changed();
        });
    axisRow_ = figureOf(
        [](fig::Surface& s, double w, bool dark) { ov::drawAxisRow(s, w, metrics(), styleFor(dark)); });
    // Captures the shared analysis and the constructor's perRowScale by value instead of this, so
    // a copy of the figure can still draw after the model is deleted.
    colourBar_ = figureOf([a = analysis_, perRowScale](fig::Surface& s, double w, bool dark) {
        ov::drawColourBar(s, w, *a, metrics(), perRowScale, styleFor(dark));
    });
    // The store must exist before refreshRows, which reads its images. Rows whose images are not
    // there yet are built without pixels and replaced when the callback runs.
    if (isAvailable()) images_->update(analysis_.get(), perRowScale_);
    refreshRows();
}

SavedOverviewFigureModel::~SavedOverviewFigureModel() = default;

QString SavedOverviewFigureModel::unavailableText() const {
    return text(ov::kFigureUnavailable);
}
QString SavedOverviewFigureModel::colourBarLabel() const {
    return text(ov::colourBarAccessibilityLabel(*analysis_, perRowScale_));
}
double SavedOverviewFigureModel::labelGutter() const {
    return metrics().labelGutter;
}
double SavedOverviewFigureModel::trailingGutter() const {
    return metrics().trailingGutter;
}
double SavedOverviewFigureModel::axisHeight() const {
    return metrics().axisHeight;
}
double SavedOverviewFigureModel::nameInset() const {
    return metrics().nameInset;
}
// Empty without a cursor; the check also guards the read of cursorTime_.
QString SavedOverviewFigureModel::openViewerTitle() const {
    return hasCursor() ? text(ov::openViewerTitle(*cursorTime_)) : QString();
}
QString SavedOverviewFigureModel::openViewerLabel() const {
    return hasCursor() ? QStringLiteral("Open the Viewer at ") + text(nevo::clockText(*cursorTime_))
                       : QString();
}

// Rebuilds the whole row list from the analysis, the expanded groups and the images present now.
// It runs at construction, when the image store reports and when a group is toggled; an
// unavailable figure has no rows.
void SavedOverviewFigureModel::refreshRows() {
    if (!isAvailable()) {
        panelRows_->setRows({});
        return;
    }
    const auto images = images_->images();
    std::vector<OverviewPanelRowEntry> entries;
    for (const auto& row :
         nevo::recordingOverviewPanelRows(*analysis_, expanded_, false, ov::panelRowSizes(metrics()))) {
        OverviewPanelRowEntry entry;
        entry.row = row;
        // Stays null when the store has no images or none for this row id; the row is still
        // listed, and the plot drawing receives the null.
        const fig::RecordingOverviewPixels* pixels = nullptr;
        if (images) {
            const auto found = images->find(row.id);
            if (found != images->end()) pixels = &found->second;
        }
        // pixels points into the map behind images, so the closure captures both; row is copied
        // because the loop variable ends with each pass.
        entry.plot = figureOf([a = analysis_, images, pixels, row](fig::Surface& s, double w, bool dark) {
            ov::drawPanelRowPlot(s, w, row, *a, pixels, metrics(), styleFor(dark));
        });
        const auto spoken = ov::plotCellAccessibility(row, *analysis_, true);
        entry.plot.accessibleName = text(spoken.label);
        entry.plot.accessibleValue = text(spoken.value);
        // The gutter takes its height from the row and ignores the width it is given, which keeps
        // it level with the plot beside it.
        entry.gutter = figureOf([a = analysis_, row](fig::Surface& s, double, bool dark) {
            ov::drawPanelFrequencyGutter(s, row.height, row, *a, styleFor(dark));
        });
        entries.push_back(std::move(entry));
    }
    panelRows_->setRows(entries);
}

// Opens a closed group or closes an open one. Ids that are not among the current rows, or whose
// row cannot expand, are ignored, so expanded_ gains only ids of expandable rows.
void SavedOverviewFigureModel::toggleGroup(const QString& rowId) {
    const std::string id = rowId.toStdString();
    // Only ids and isExpandable are read from these rows, so default sizes are enough.
    const auto rows = nevo::recordingOverviewPanelRows(*analysis_, expanded_, false, {});
    const auto pressed = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.id == id; });
    if (pressed == rows.end() || !pressed->isExpandable) return;
    // erase returns 0 when the id was not in the set, meaning the group was closed, and only then
    // is it inserted: the first press opens, the second closes.
    if (!expanded_.erase(id)) expanded_.insert(id);
    refreshRows();
}

void SavedOverviewFigureModel::placeCursorAt(double x, double width) {
    cursorTime_ = ov::panelTapTime(x, width, *analysis_);
    emit cursorChanged();
}

// Gives -1 both without a cursor and when cursorX has no position for the time, so callers must
// treat -1 as "do not draw". The unnamed last argument has no effect on the result.
double SavedOverviewFigureModel::cursorXAt(double width, double) const {
    if (!hasCursor()) return -1;
    return ov::cursorX(width, *cursorTime_, *analysis_, metrics()).value_or(-1);
}

// Without a cursor this gives 0, not the -1 of cursorXAt, so the result alone cannot tell whether
// there is a cursor. The title's width is passed on because the centre is worked out for a title
// of that size.
double SavedOverviewFigureModel::openViewerCentreAt(double width, double titleWidth, double) const {
    if (!hasCursor()) return 0;
    return ov::openViewerCentreX(width, *cursorTime_, titleWidth, *analysis_, metrics());
}

// ---- the viewer ----

SavedResultViewerModel::SavedResultViewerModel(std::shared_ptr<nevo::Executor> executor, QObject* parent)
    : QObject(parent),
      executor_(std::move(executor)),
      rows_(new RecordList<SavedViewerRowEntry>(
          {{"key", [](const SavedViewerRowEntry& e) { return QVariant(text(e.row.key)); }},
           {"kind",
            [](const SavedViewerRowEntry& e) { return QVariant(QString::fromLatin1(kindText(e.row.kind))); }},
           {"identifier", [](const SavedViewerRowEntry& e) { return QVariant(text(e.row.identifier)); }},
           {"text", [](const SavedViewerRowEntry& e) { return QVariant(text(e.row.text)); }},
           {"style",
            [](const SavedViewerRowEntry& e) {
                return QVariant(QString::fromLatin1(styleText(e.row.style)));
            }},
           {"secondary", [](const SavedViewerRowEntry& e) { return QVariant(e.row.secondary); }},
           {"figureHeight", [](const SavedViewerRowEntry& e) { return QVariant(e.row.height); }},
           {"figure", [](const SavedViewerRowEntry& e) { return QVariant::fromValue(e.figure); }},
           {"blockLabel",
            [](const SavedViewerRowEntry& e) {
                // The block is optional; a row without one gives an empty string here and in
                // blockNotes, so the roles keep their type.
                return QVariant(e.row.block ? text(e.row.block->channelLabel) : QString());
            }},
           {"blockCells", [](const SavedViewerRowEntry& e) { return QVariant(blockCells(e.row.block)); }},
           {"blockNotes",
            [](const SavedViewerRowEntry& e) {
                return QVariant(e.row.block ? text(e.row.block->notes) : QString());
            }}},
          [](const SavedViewerRowEntry& e) { return text(e.row.key); }, this)) {}

SavedResultViewerModel::~SavedResultViewerModel() = default;

void SavedResultViewerModel::setRun(const nevo::AnalysisRunRecord& run) {
    setSnapshot(run.completedSnapshot, run.completedFigureSettings);
}

// Replaces everything shown; an empty snapshot clears the view. The settings are read before the
// overview figure is made and before rebuild, as both use them.
void SavedResultViewerModel::setSnapshot(std::optional<nevo::CompletedAnalysisSnapshot> snapshot,
                                         std::optional<std::map<std::string, std::string>> figureSettings) {
    snapshot_ = std::move(snapshot);
    settings_ = sv::SavedFigureSettings::read(figureSettings);
    // Figures are cached by row key alone, and another snapshot can use the same keys, so keeping
    // them could show the previous result's charts.
    figures_.clear();
    curves_ = {};
    // Deletion waits for the event loop, so code still running with the old figure does not lose
    // it midway. The pointer is cleared at once, so a result of another type leaves no overview
    // behind.
    if (overview_) overview_->deleteLater();
    overview_ = nullptr;
    if (snapshot_) {
        if (const auto* spectrum = std::get_if<nevo::PowerSpectrumAnalysis>(&snapshot_->result()))
            curves_.results = std::make_shared<const std::vector<nevo::PowerSpectrumChannelResult>>(
                spectrum->channelResults);
        if (const auto* overview = std::get_if<nevo::RecordingOverviewAnalysis>(&snapshot_->result()))
            overview_ = new SavedOverviewFigureModel(*overview, settings_.perRowColourScale, executor_, this);
    }
    rebuild();
}

// Setting the current value again does nothing, which spares a rebuild and the signal. It may be
// called before there is a snapshot, since rebuild handles that case.
void SavedResultViewerModel::setUsesWorkspacePanels(bool uses) {
    if (uses == usesWorkspacePanels_) return;
    usesWorkspacePanels_ = uses;
    figures_.clear();  // the charts take the look of the layout
    rebuild();
}

QString SavedResultViewerModel::kind() const {
    return text(content_.kind);
}

QVariantList SavedResultViewerModel::infoNotes() const {
    QVariantList notes;
    for (const auto& note : content_.infoNotes)
        notes.append(QVariantMap{{"id", text(note.identifier)}, {"text", text(note.text)}});
    return notes;
}

// Needs a snapshot, and a row that came from it: the row's kind decides which result type is read,
// and std::get throws if the snapshot holds another.
ChartFigure SavedResultViewerModel::figureFor(const sv::SavedViewerRow& row) const {
    const auto& result = snapshot_->result();
    const auto mode = settings_.displayMode;
    switch (row.kind) {
        case sv::SavedRowKind::topography:
            return topographyFigure(std::get<nevo::PowerSpectrumAnalysis>(result),
                                    mode == nevo::PowerSpectrumDisplayMode::relative,
                                    settings_.sharedTopographyScale);
        case sv::SavedRowKind::spectrogramHeatmap: {
            // row.channel is an index into channelResults; at() throws when it is out of range.
            // The channel result is copied, so the figure does not refer back to the snapshot.
            const auto& channel = std::get<nevo::SpectrogramAnalysis>(result).channelResults.at(row.channel);
            auto heatmap = fig::SpectrogramHeatmapFigure{
                std::make_shared<const nevo::SpectrogramChannelResult>(channel)};
            // Read before the heatmap is moved into the figure, as the time domain value and the
            // channel group name are below.
            const std::string value = heatmap.timeAxis().accessibilityLabel();
            return chartFigure(std::move(heatmap), row.identifier, value);
        }
        case sv::SavedRowKind::bandTrend: {
            const auto& analysis = std::get<nevo::BandPowerTimelineAnalysis>(result);
            auto trend = fig::BandPowerTrendChart::of(analysis, row.band, mode);
            // The chart gets its ticks from a function, so clock labels are set here; the canvas
            // height is the one the row reports as figureHeight, which keeps drawing and layout in
            // step.
            trend.ticks = clockTicks;
            trend.canvasHeight = row.height;
            const auto texts = ap::trendTexts(analysis, row.band, mode);
            return chartFigure(std::move(trend), texts.accessibilityLabel, texts.accessibilityValue);
        }
        case sv::SavedRowKind::timeDomainChart: {
            fig::TimeDomainMetricChart chart{std::get<nevo::TimeDomainAnalysis>(result).channelResults,
                                             usesWorkspacePanels_};
            const std::string value = chart.accessibilityValue();
            return chartFigure(std::move(chart), fig::TimeDomainMetricChart::accessibilityLabel(), value);
        }
        case sv::SavedRowKind::aperiodicFitChart:
            return chartFigure(fig::AperiodicFitChart{std::get<nevo::AperiodicSpectralSlopeAnalysis>(result),
                                                      row.height, usesWorkspacePanels_},
                               "Log-log PSD fit", std::string());
        case sv::SavedRowKind::channelGroupBars: {
            fig::ChannelGroupFacetRow bars;
            // The facet row holds its analysis through a shared pointer, so the result is copied
            // once here and the figure outlives a change of snapshot.
            bars.analysis = std::make_shared<const nevo::RegionalBandPowerAnalysis>(
                std::get<nevo::RegionalBandPowerAnalysis>(result));
            bars.settings.mode = mode;
            bars.settings.logScale = settings_.logScale;
            bars.settings.usesWorkspacePanels = usesWorkspacePanels_;
            const std::string name = bars.accessibilityLabel();
            return chartFigureOf(std::move(bars), text(name));
        }
        // Spectrum plot and overview rows also come here and get an empty figure: their data is
        // prepared in setSnapshot, as curves_ and overview_.
        default:
            return {};
    }
}

// Brings content_ and the rows into line with the snapshot, settings and layout, then emits
// changed() once, after both are set, so that listeners never read old rows beside new content.
void SavedResultViewerModel::rebuild() {
    if (!snapshot_) {
        content_ = {};
        rows_->setRows({});
        emit changed();
        return;
    }
    // computedTimeText is passed in as a function, so the content builder gets the time in the
    // user's locale without formatting it itself.
    content_ = sv::savedViewerContent(*snapshot_, settings_, usesWorkspacePanels_, computedTimeText);
    std::vector<SavedViewerRowEntry> entries;
    for (const auto& row : content_.rows) {
        SavedViewerRowEntry entry;
        entry.row = row;
        if (row.kind != sv::SavedRowKind::text && row.kind != sv::SavedRowKind::bandBlock) {
            auto found = figures_.find(row.key);
            // A figure is built only when its key is not cached. Whatever else it depends on, such
            // as the result, the settings or the panel look, must clear figures_ before this runs,
            // as setSnapshot and setUsesWorkspacePanels do.
            if (found == figures_.end()) found = figures_.emplace(row.key, figureFor(row)).first;
            entry.figure = found->second;
        }
        entries.push_back(std::move(entry));
    }
    rows_->setRows(entries);
    emit changed();
}
