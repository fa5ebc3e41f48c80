/*
 * Feeds QML with the overview of one recording: panel rows with their drawings, a table of time
 * columns, notes, parameters and short texts. The page object holds the analysis, cursor, controls
 * and images; refresh() reads them, renews the lists and figures and publishes the frame. Drawings
 * are closures over a shared copy of the analysis, kept in rowCache_ and the figure members, so a
 * refresh with nothing new hands out the same figures. User actions go to the page, and their
 * effect on the rows comes back through refresh().
 */
#include "analysispages/ui/RecordingOverviewPageModel.h"

#include <QLocale>
#include <QPointer>
#include <QVariantMap>
#include <utility>

#include "analysispages/RecordingOverviewPanel.h"
#include "figures/FigureFiles.h"
#include "kit/ui/QtConversions.h"

namespace ap = nevo::analysispages;
namespace ov = nevo::analysispages::overview;
namespace fig = nevo::figures;
using nevo::qt::text;

namespace {

// Row sizes, drawings and the gutters QML reads come from this one set; with another set in one of
// them, names, plots and cursor would no longer line up.
const fig::RecordingOverviewPanelMetrics& metrics() {
    return fig::RecordingOverviewPanelMetrics::portrait();
}

// Called inside the draw closures, so a cached figure follows a switch between light and dark
// without being made again.
const fig::RecordingOverviewPlotStyle& styleFor(bool dark) {
    return dark ? fig::RecordingOverviewPlotStyle::dark() : fig::RecordingOverviewPlotStyle::light();
}

// Each call makes a new identity pointer, and copies of the figure share it; a cached row
// therefore keeps its identity from one refresh to the next.
ChartFigure figureOf(std::function<void(fig::Surface&, double, bool)> draw) {
    ChartFigure figure;
    figure.draw = std::move(draw);
    figure.identity = std::make_shared<const int>(0);
    return figure;
}

}  // namespace

// Rows are keyed by row.id, the same key rowCache_ uses, so ids must be unique within the panel.
// nameValue and nameHint are worked out from the row when read, not stored in the entry.
RecordList<OverviewPanelRowEntry>* makeOverviewPanelRows(QObject* parent) {
    return new RecordList<OverviewPanelRowEntry>(
        {{"rowId", [](const OverviewPanelRowEntry& e) { return QVariant(text(e.row.id)); }},
         {"name", [](const OverviewPanelRowEntry& e) { return QVariant(text(e.row.name)); }},
         {"detail", [](const OverviewPanelRowEntry& e) { return QVariant(text(e.row.detail)); }},
         {"spokenName", [](const OverviewPanelRowEntry& e) { return QVariant(text(e.row.spokenName)); }},
         {"isSummary", [](const OverviewPanelRowEntry& e) { return QVariant(e.row.isSummary); }},
         {"isExpandable", [](const OverviewPanelRowEntry& e) { return QVariant(e.row.isExpandable); }},
         {"isExpanded", [](const OverviewPanelRowEntry& e) { return QVariant(e.row.isExpanded); }},
         {"rowHeight", [](const OverviewPanelRowEntry& e) { return QVariant(e.row.height); }},
         {"gapAfter", [](const OverviewPanelRowEntry& e) { return QVariant(e.row.gapAfter); }},
         {"identifier", [](const OverviewPanelRowEntry& e) { return QVariant(text(e.row.identifier)); }},
         {"nameValue",
          [](const OverviewPanelRowEntry& e) {
              return QVariant(text(ov::nameCellAccessibility(e.row).value));
          }},
         {"nameHint",
          [](const OverviewPanelRowEntry& e) {
              return QVariant(text(ov::nameCellAccessibility(e.row).hint));
          }},
         {"plot", [](const OverviewPanelRowEntry& e) { return QVariant::fromValue(e.plot); }},
         {"gutter", [](const OverviewPanelRowEntry& e) { return QVariant::fromValue(e.gutter); }}},
        [](const OverviewPanelRowEntry& e) { return text(e.row.id); }, parent);
}

RecordingOverviewPageModel::RecordingOverviewPageModel(
    nevo::AnalysisLaunchContext context, std::shared_ptr<ap::AnalysisPageAppModel> model,
    std::shared_ptr<nevo::Executor> executor, QObject* parent,
    std::function<void(const nevo::Uuid&, double)> openRecording, ap::RecordingOverviewPageEngines engines)
    : AnalysisModulePageModel(std::string(ov::kChannelPrefix), parent),
      panelRows_(makeOverviewPanelRows(this)),
      notes_(new RecordList<ov::OverviewNoteLine>(
          {{"text", [](const ov::OverviewNoteLine& n) { return QVariant(text(n.text)); }},
           {"isSecondary", [](const ov::OverviewNoteLine& n) { return QVariant(n.isSecondary); }}},
          [](const ov::OverviewNoteLine& n) { return text(n.text); }, this)),
      timeColumnsTable_(new AnalysisTableModel(this)),
      tableFootnotes_(makeNoteList(this)) {
    ap::AnalysisPageContext host = pageHost(std::move(model), std::move(executor));
    ap::RecordingOverviewPageActions actions;
    actions.openRecording = std::move(openRecording);
    // Numbers are grouped by the default locale, for example 12345 as 12,345 in US English. The
    // cast picks one QLocale overload whatever type std::int64_t is on the platform.
    actions.wholeNumber = [](std::int64_t value) {
        return QLocale().toString(static_cast<qlonglong>(value)).toStdString();
    };
    page_ = ap::RecordingOverviewPage::make(std::move(context), std::nullopt, std::move(host),
                                            std::move(actions), std::move(engines));
    setSetup(page_.get());
    // The lists were made in the initialiser list and page_ just above; refresh() uses both, so it
    // must come after them.
    refresh();
}

RecordingOverviewPageModel::~RecordingOverviewPageModel() = default;

QString RecordingOverviewPageModel::module() const {
    return text(ov::kTitle);
}

// Brings the panel up to date through a chain of checks, so that only what changed is made again.
// The check for another result comes first because it replaces drawn_, which the closures made
// further down capture.
void RecordingOverviewPageModel::refreshPanel() {
    const auto& analysis = page_->analysis();
    if (!analysis) {
        // Forgetting drawnAt_ makes the next result count as new, even one with the same
        // computedAt, so it is copied and its rows are made again.
        drawn_.reset();
        drawnAt_.reset();
        rowCache_.clear();
        panelRows_->setRows({});
        colourBar_ = annotationBand_ = axisRow_ = {};
        marks_.clear();
        return;
    }
    // The drawings hold their own copy of the result, made once per result.
    if (drawnAt_ != analysis->computedAt || !drawn_) {
        drawn_ = std::make_shared<const nevo::RecordingOverviewAnalysis>(*analysis);
        drawnAt_ = analysis->computedAt;
        // Cached rows hold the former copy of the analysis. Clearing drawnPerRow_ makes the scale
        // test below succeed even when the mode is unchanged, so the colour bar is made again too.
        rowCache_.clear();
        drawnPerRow_.reset();
        axisRow_ = figureOf(
            [](fig::Surface& s, double w, bool dark) { ov::drawAxisRow(s, w, metrics(), styleFor(dark)); });
    }
    const bool perRow = page_->controls().perRowScale;
    if (drawnPerRow_ != perRow) {
        drawnPerRow_ = perRow;
        colourBar_ = figureOf([a = drawn_, perRow](fig::Surface& s, double w, bool dark) {
            ov::drawColourBar(s, w, *a, metrics(), perRow, styleFor(dark));
        });
    }
    auto marks = page_->annotationMarks();
    if (marks != marks_ || !annotationBand_.draw) {
        marks_ = std::move(marks);
        annotationBand_ = figureOf([a = drawn_, m = marks_](fig::Surface& s, double w, bool dark) {
            ov::drawAnnotationBand(s, w, *a, m, metrics(), styleFor(dark));
        });
    }
    // Another generation means other pixels, while the rows themselves may compare equal; without
    // this check the cache would keep drawing the former images.
    const auto generation = page_->images().generation();
    if (generation != drawnGeneration_) {
        drawnGeneration_ = generation;
        rowCache_.clear();
    }
    const auto images = page_->images().images();
    std::vector<OverviewPanelRowEntry> entries;
    for (const auto& row : page_->panelRows(ov::panelRowSizes(metrics()))) {
        auto cached = rowCache_.find(row.id);
        // An entry is reused while its row compares equal. Rows that leave the panel stay in the
        // cache, so a row that comes back unchanged, as when a group is closed and opened again,
        // finds its former entry if result and images are still the same.
        if (cached == rowCache_.end() || !(cached->second.row == row)) {
            OverviewPanelRowEntry entry;
            entry.row = row;
            const auto found = images->find(row.id);
            // Null when the row has no image; the drawing is made all the same and passes the null
            // on.
            const fig::RecordingOverviewPixels* pixels = found == images->end() ? nullptr : &found->second;
            // pixels points into the images map, and the closure captures images only to keep that
            // map alive for as long as the figure can be drawn.
            entry.plot = figureOf([a = drawn_, images, pixels, row](fig::Surface& s, double w, bool dark) {
                ov::drawPanelRowPlot(s, w, row, *a, pixels, metrics(), styleFor(dark));
            });
            entry.plot.accessibleName = text(ov::plotCellAccessibility(row, *drawn_, true).label);
            entry.plot.accessibleValue = text(ov::plotCellAccessibility(row, *drawn_, true).value);
            entry.gutter = figureOf([a = drawn_, row](fig::Surface& s, double, bool dark) {
                ov::drawPanelFrequencyGutter(s, row.height, row, *a, styleFor(dark));
            });
            cached = rowCache_.insert_or_assign(row.id, std::move(entry)).first;
        }
        entries.push_back(cached->second);
    }
    panelRows_->setRows(entries);
}

void RecordingOverviewPageModel::refresh() {
    refreshSetup();

    refreshPanel();

    const auto& analysis = page_->analysis();
    std::vector<AnalysisTextRow> parameters;
    std::vector<AnalysisNoteRow> footnotes;
    timeColumnsCaption_.clear();
    timeColumnsNote_.clear();
    if (analysis) {
        const auto columns = ov::overviewTimeColumns(*analysis);
        timeColumnsCaption_ = text(columns.caption);
        timeColumnsNote_ = text(columns.note);
        footnotes = noteRows(columns.footnotes);
        // Made again only for another result.
        if (shownTableAt_ != analysis->computedAt) {
            shownTableAt_ = analysis->computedAt;
            timeColumnsTable_->setTable(columns.table);
        }
        for (const auto& [label, value] : page_->parameterRows()) parameters.push_back({label, value});
    } else {
        // The table is cleared, so the remembered time must go too; otherwise the same result
        // coming back would find its time unchanged and leave the table empty.
        shownTableAt_.reset();
        timeColumnsTable_->clear();
    }
    parameterRows_->setRows(parameters);
    tableFootnotes_->setRows(footnotes);
    notes_->setRows(analysis ? ov::overviewNotes(*analysis) : std::vector<ov::OverviewNoteLine>{});

    // The base method needs its class name here, since the local variable of the same name hides
    // it in its own initialiser.
    AnalysisFramePage framePage = AnalysisModulePageModel::framePage(*page_);
    framePage.title = std::string(ov::kTitle);
    framePage.systemImage = std::string(ov::kSystemImage);
    framePage.resultsNote = std::string(ov::kResultsNote);
    framePage.shareIdentifier = std::string(ov::kShareButton);
    publish(framePage);
}

// ---- setup ----

QString RecordingOverviewPageModel::sourceFootnote() const {
    return text(page_->sourceFootnote());
}
QString RecordingOverviewPageModel::gapSummary() const {
    return text(page_->gapSummary());
}
QString RecordingOverviewPageModel::methodNote() const {
    return text(ov::kMethodNote);
}
QString RecordingOverviewPageModel::disclaimer() const {
    return text(nevo::kRecordingOverviewDisclaimer);
}
QString RecordingOverviewPageModel::displayNote() const {
    return text(ov::kDisplayNote);
}
QString RecordingOverviewPageModel::leftOutNote() const {
    return text(page_->leftOutNote());
}
QString RecordingOverviewPageModel::summaryRowsNote() const {
    return text(ov::kSummaryRowsNote);
}

// ---- figures ----

QString RecordingOverviewPageModel::figureUnavailableText() const {
    return text(ov::kFigureUnavailable);
}
QString RecordingOverviewPageModel::headline() const {
    const auto& a = page_->analysis();
    return a ? text(ov::overviewHeadline(*a, page_->recording().durationSeconds)) : QString();
}
QString RecordingOverviewPageModel::hint() const {
    return text(ov::overviewHint(hasSummaryRows()));
}
QString RecordingOverviewPageModel::summaryText() const {
    const auto& a = page_->analysis();
    return a ? text(ov::overviewSummaryText(*a)) : QString();
}
bool RecordingOverviewPageModel::hasSummaryRows() const {
    const auto& a = page_->analysis();
    return a && !a->summaryRows().empty();
}
QString RecordingOverviewPageModel::showEachChannelTitle() const {
    const auto& a = page_->analysis();
    // Without an analysis the count is 0; with 19 channel rows the title ends in (19).
    return QStringLiteral("Show each channel (%1)").arg(a ? a->channelRows().size() : 0);
}
QString RecordingOverviewPageModel::colourBarLabel() const {
    const auto& a = page_->analysis();
    return a ? text(ov::colourBarAccessibilityLabel(*a, perRowScale())) : QString();
}
QString RecordingOverviewPageModel::annotationBandLabel() const {
    return text(ov::annotationBandAccessibilityLabel(marks_));
}
double RecordingOverviewPageModel::labelGutter() const {
    return metrics().labelGutter;
}
double RecordingOverviewPageModel::trailingGutter() const {
    return metrics().trailingGutter;
}
double RecordingOverviewPageModel::axisHeight() const {
    return metrics().axisHeight;
}
double RecordingOverviewPageModel::nameInset() const {
    return metrics().nameInset;
}
bool RecordingOverviewPageModel::hasCursor() const {
    return page_->analysis() && page_->cursorTime().has_value();
}
QString RecordingOverviewPageModel::openViewerTitle() const {
    return hasCursor() ? text(ov::openViewerTitle(*page_->cursorTime())) : QString();
}
QString RecordingOverviewPageModel::openViewerLabel() const {
    return hasCursor() ? QStringLiteral("Open the Viewer at ") + text(nevo::clockText(*page_->cursorTime()))
                       : QString();
}

double RecordingOverviewPageModel::cursorXAt(double width, double) const {
    // -1 stands for no cursor, or for a time that cursorX() gives no place for; the unnamed last
    // argument has no effect on the result.
    if (!hasCursor()) return -1;
    return ov::cursorX(width, *page_->cursorTime(), *page_->analysis(), metrics()).value_or(-1);
}
double RecordingOverviewPageModel::openViewerCentreAt(double width, double titleWidth, double) const {
    if (!hasCursor()) return 0;
    return ov::openViewerCentreX(width, *page_->cursorTime(), titleWidth, *page_->analysis(), metrics());
}

// ---- tables ----

QString RecordingOverviewPageModel::tablesDescription() const {
    return text(ov::kTablesDescription);
}

// ---- actions ----

void RecordingOverviewPageModel::toggleGroup(const QString& rowId) {
    // The lists are not changed here; the rows opened or closed appear when refresh() next reads
    // panelRows() from the page.
    page_->toggleGroup(rowId.toStdString());
}
void RecordingOverviewPageModel::placeCursorAt(double x, double width) {
    // The time under the tap is worked out from the analysis, so without one the tap is dropped. x
    // and width must be in the same units.
    if (const auto& a = page_->analysis()) page_->placeCursor(ov::panelTapTime(x, width, *a));
}
void RecordingOverviewPageModel::openViewerAtCursor() {
    if (page_->cursorTime()) page_->openViewer(*page_->cursorTime());
}
void RecordingOverviewPageModel::clearViewerRequest() {
    page_->clearViewerRequest();
}
#include "moc_RecordingOverviewPageModel.cpp"
