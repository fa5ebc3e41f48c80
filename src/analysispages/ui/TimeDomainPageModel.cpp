/*
 * Bridges the core metrics page to QML. The page owns the controls and the analysis; its onChange
 * hook runs refresh(), which copies that state into the row lists, headings, cached charts and
 * frame, then emits changed() so that bindings read again. Getters for single texts and flags ask
 * the page on the spot, while the charts, the table value and the provenance are kept between
 * refreshes and rebuilt when the analysis id differs. Setters hand new values to the page and emit
 * nothing themselves, so their effect reaches QML through that same hook.
 */
#include "analysispages/ui/TimeDomainPageModel.h"

#include <QPointer>
#include <filesystem>
#include <system_error>
#include <QVariantMap>
#include <utility>

#include "figures/TimeDomainCharts.h"
#include "kit/ui/QtConversions.h"

namespace ap = nevo::analysispages;
namespace td = nevo::analysispages::timedomain;
using nevo::qt::text;

namespace {

// The chart moves into one shared const object that both callbacks hold. Copying a figure
// therefore shares the chart instead of duplicating its data, and the chart lives until the last
// copy of the callbacks is gone.
template <class Chart>
ChartFigure chartFigure(Chart chart) {
    auto shared = std::make_shared<const Chart>(std::move(chart));
    ChartFigure figure;
    figure.height = [shared](nevo::figures::Surface& surface, double width) {
        return shared->height(surface, width);
    };
    figure.draw = [shared](nevo::figures::Surface& surface, double width, bool dark) {
        shared->draw(surface, width, dark);
    };
    figure.accessibleName = text(Chart::accessibilityLabel());
    figure.accessibleValue = text(shared->accessibilityValue());
    // Each call allocates a new int, so two figures built separately have different pointers even
    // when their charts hold equal data, while copies of one figure keep the same pointer. The
    // number stored in it carries nothing.
    figure.identity = std::make_shared<const int>(0);
    return figure;
}

}  // namespace

// The lists and the frame are created with this object as parent, so Qt's ownership deletes them
// and the raw pointers need no cleanup here. Each list gets its QML roles as name and getter
// pairs; renaming a role here breaks the delegates that bind to it.
TimeDomainPageModel::TimeDomainPageModel(nevo::AnalysisLaunchContext context,
                                         std::shared_ptr<ap::AnalysisPageAppModel> model,
                                         std::shared_ptr<nevo::Executor> executor, QObject* parent,
                                         ap::TimeDomainPageEngines engines)
    : QObject(parent),
      frame_(new AnalysisFrameModel(this)),
      dataSourceOptions_(new RecordList<ap::DataSourceOption>(
          {{"id", [](const ap::DataSourceOption& o) { return QVariant(text(o.id)); }},
           {"title", [](const ap::DataSourceOption& o) { return QVariant(text(o.title)); }},
           {"isProcessed", [](const ap::DataSourceOption& o) { return QVariant(o.isProcessed); }},
           {"isSelected", [](const ap::DataSourceOption& o) { return QVariant(o.isSelected); }},
           {"identifier", [](const ap::DataSourceOption& o) { return QVariant(text(o.identifier)); }},
           {"systemImage", [](const ap::DataSourceOption& o) { return QVariant(text(o.systemImage)); }}},
          [](const ap::DataSourceOption& o) { return text(o.id); }, this)),
      channels_(new RecordList<AnalysisChannelRow>(
          {{"channelIndex", [](const AnalysisChannelRow& c) { return QVariant(static_cast<int>(c.index)); }},
           {"label", [](const AnalysisChannelRow& c) { return QVariant(text(c.label)); }},
           {"detail", [](const AnalysisChannelRow& c) { return QVariant(text(c.detail)); }},
           {"isOn", [](const AnalysisChannelRow& c) { return QVariant(c.isOn); }},
           {"identifier",
            [](const AnalysisChannelRow& c) {
                return QVariant(text(std::string(td::kChannelPrefix) + ap::channelChipIdentifier(c.index)));
            }}},
          [](const AnalysisChannelRow& c) { return QString::number(c.index); }, this)),
      tableLines_(new RecordList<AnalysisTableLineRow>(
          {{"name", [](const AnalysisTableLineRow& l) { return QVariant(text(l.name)); }},
           {"values", [](const AnalysisTableLineRow& l) { return QVariant(l.values); }}},
          [](const AnalysisTableLineRow& l) { return text(l.name); }, this)),
      parameterRows_(new RecordList<AnalysisTextRow>(
          {{"label", [](const AnalysisTextRow& r) { return QVariant(text(r.label)); }},
           {"value", [](const AnalysisTextRow& r) { return QVariant(text(r.value)); }}},
          [](const AnalysisTextRow& r) { return text(r.label); }, this)) {
    ap::AnalysisPageContext host;
    host.model = std::move(model);
    host.executor = std::move(executor);
    host.usesWorkspacePanels = true;
    // The page is held by shared_ptr and may outlive this object. QPointer turns null once the
    // model is destroyed, so a late notification does nothing; a bare `this` would dangle.
    host.onChange = [self = QPointer<TimeDomainPageModel>(this)] {
        if (self) self->refresh();
    };
    page_ = ap::TimeDomainMetricsPage::make(std::move(context), std::nullopt, std::move(host),
                                            std::move(engines));
    // Fills the lists, the frame and the cached results before QML reads them. It has to follow
    // the assignment of page_, which refresh() dereferences.
    refresh();
}

TimeDomainPageModel::~TimeDomainPageModel() = default;

QString TimeDomainPageModel::module() const {
    return text(td::kTitle);
}

// Rebuilds the rows, headings and frame on each call, but the charts, table value and provenance
// only for a new analysis. The signal goes out last, so a handler that reads a property sees
// lists, charts and frame of the same state.
void TimeDomainPageModel::refresh() {
    const ap::DataSourceControl source = page_->dataSourceControl();
    // An empty vector clears the list when the options are not to be shown; otherwise rows from an
    // earlier refresh would stay in it.
    dataSourceOptions_->setRows(source.showsOptions() ? source.options : std::vector<ap::DataSourceOption>{});

    const ap::ChannelChooser chooser = page_->channelChooser();
    const auto& selection = page_->controls().selectedChannelIndexes;
    std::vector<AnalysisChannelRow> channelRows;
    // The switch state is looked up by the channel's own index, not by its row. With shown
    // channels 0, 2 and 5 and a selection of {2}, the second row is on. Details are matched by row
    // instead, and a row beyond the end of chipDetails gets an empty one: three channels with two
    // details leave the third blank.
    for (std::size_t i = 0; i < chooser.shown.size(); ++i) {
        const auto& channel = chooser.shown[i];
        channelRows.push_back({channel.index, channel.label,
                               i < chooser.chipDetails.size() ? chooser.chipDetails[i] : std::string(),
                               selection.count(channel.index) > 0});
    }
    channels_->setRows(channelRows);

    const auto& analysis = page_->analysis();
    std::vector<AnalysisTableLineRow> lines;
    std::vector<AnalysisTextRow> parameters;
    // The headings are appended to a member below, so without this they would pile up with each
    // refresh.
    tableHeadings_.clear();
    if (analysis) {
        const nevo::AnalysisResultTable table = ap::signalMetricsTable(*analysis);
        const ap::TableGrid grid = ap::plainTableGrid(table);
        // An empty optional compares unequal to any id, so the first analysis always gets in.
        // Further refreshes for the same id, such as after a changed control, keep the existing
        // table value and provenance.
        if (chartedResult_ != analysis->id) {
            signalMetricsTable_ = AnalysisTableValue(table);
            const auto provenance = page_->resultProvenance();
            provenanceDetail_ = provenance ? ProvenanceDetailValue(*provenance) : ProvenanceDetailValue();
        }
        for (const auto& heading : grid.headings) tableHeadings_.append(text(heading.title));
        for (const auto& line : grid.lines) lines.push_back({line.name, nevo::qt::textList(line.values)});
        for (const auto& [label, value] : ap::timeDomainParameterRows(analysis->parameters))
            parameters.push_back({label, value});
        // Same test as above, and it still holds because chartedResult_ is updated only here.
        // Setting it in the earlier block would make this one skip, leaving the charts of the
        // previous analysis beside the new table.
        if (chartedResult_ != analysis->id) {
            chartedResult_ = analysis->id;
            metricChart_ = chartFigure(nevo::figures::TimeDomainMetricChart{analysis->channelResults, true});
            rangeChart_ = chartFigure(nevo::figures::TimeDomainRangeChart{analysis->channelResults, true});
        }
    } else {
        // The id must be cleared together with what it stands for. If it stayed and the same
        // analysis came back, both tests above would skip and the charts, emptied here, would
        // remain blank.
        chartedResult_.reset();
        signalMetricsTable_ = {};
        provenanceDetail_ = {};
        metricChart_ = {};
        rangeChart_ = {};
    }
    // Runs without an analysis too: both vectors are then empty, which clears the rows of the last
    // one.
    tableLines_->setRows(lines);
    parameterRows_->setRows(parameters);

    AnalysisFramePage framePage;
    framePage.title = std::string(td::kTitle);
    framePage.systemImage = std::string(td::kSystemImage);
    framePage.subtitle = page_->subtitle();
    framePage.resultsNote = std::string(td::kResultsNote);
    framePage.status = page_->status();
    framePage.flags = page_->frameFlags();
    framePage.notices = page_->notices();
    framePage.statusLine = page_->statusLine();
    framePage.shareIdentifier = std::string(td::kShareButton);
    frame_->setPage(framePage);
    // One signal serves all the properties that can change, so a binding is evaluated again even
    // if its own value stayed the same.
    emit changed();
}

// ---- setup ----

QString TimeDomainPageModel::dataSourceTitle() const {
    return text(page_->dataSourceControl().currentTitle);
}
QString TimeDomainPageModel::selectedDataSourceId() const {
    return text(page_->controls().selectedDataSourceID);
}
bool TimeDomainPageModel::showsDataSourceOptions() const {
    return page_->dataSourceControl().showsOptions();
}
QStringList TimeDomainPageModel::dataSourceChips() const {
    return nevo::qt::textList(page_->dataSourceControl().chips);
}
QStringList TimeDomainPageModel::dataSourceWarnings() const {
    return nevo::qt::textList(page_->dataSourceControl().warnings);
}

// `value` is the raw text that windowPreset() returns and setWindowPreset() parses, so a menu can
// find its current entry by comparing strings. The order is that of the raw value table.
QVariantList TimeDomainPageModel::windowPresetOptions() const {
    QVariantList options;
    for (const auto& [preset, raw] : nevo::kAnalysisWindowPresetRawValues)
        options.append(QVariantMap{{QStringLiteral("value"), text(raw)},
                                   {QStringLiteral("title"), text(ap::windowPresetMenuTitle(preset))}});
    return options;
}
QString TimeDomainPageModel::windowPreset() const {
    return text(nevo::toRaw(page_->controls().windowPreset));
}
void TimeDomainPageModel::setWindowPreset(const QString& raw) {
    const auto preset = nevo::enums::parse<nevo::AnalysisWindowPreset>(raw.toStdString());
    // Text that names no preset is dropped, and so is the preset already set. The second test
    // keeps a control that writes its own value back from starting another round of change and
    // refresh.
    if (!preset || *preset == page_->controls().windowPreset) return;
    page_->setWindowPreset(*preset);
}
QString TimeDomainPageModel::windowPresetTitle() const {
    return text(ap::windowPresetMenuTitle(page_->controls().windowPreset));
}
bool TimeDomainPageModel::isCustomWindow() const {
    return page_->controls().windowPreset == nevo::AnalysisWindowPreset::custom;
}
void TimeDomainPageModel::setCustomStart(double seconds) {
    // Exact comparison, for the same reason as with the preset: writing 2.0 over 2.0 ends here,
    // while 2.5 over 2.0 goes on to the page.
    if (seconds == page_->controls().customStart) return;
    page_->setCustomStart(seconds);
}
void TimeDomainPageModel::setCustomDuration(double seconds) {
    if (seconds == page_->controls().customDuration) return;
    page_->setCustomDuration(seconds);
}
bool TimeDomainPageModel::isWindowUsable() const {
    return page_->analysisRange().usable();
}
QString TimeDomainPageModel::windowRangeText() const {
    // Taken once, so that the check and the text describe the same range. An unusable range gives
    // an empty string here; windowMessage() carries the page's message about it.
    const auto range = page_->analysisRange();
    return range.usable() ? text(ap::windowRangeText(range)) : QString();
}
QString TimeDomainPageModel::windowRangeLabel() const {
    const auto range = page_->analysisRange();
    return range.usable() ? text(ap::windowRangeAccessibilityLabel(range)) : QString();
}
QString TimeDomainPageModel::windowMessage() const {
    return text(page_->analysisRange().message);
}
QString TimeDomainPageModel::windowNote() const {
    return text(td::kWindowNote);
}

QString TimeDomainPageModel::channelCountText() const {
    return text(page_->channelChooser().countText(page_->controls().selectedChannelIndexes));
}
QString TimeDomainPageModel::channelCountLabel() const {
    return text(page_->channelChooser().countAccessibilityLabel(page_->controls().selectedChannelIndexes));
}
bool TimeDomainPageModel::canSelectAllChannels() const {
    return page_->channelChooser().allEnabled(page_->controls().selectedChannelIndexes);
}
QString TimeDomainPageModel::sampleRateFootnote() const {
    return text(page_->channelChooser().sampleRateFootnote());
}
QString TimeDomainPageModel::nonVoltageNote() const {
    return text(ap::nonVoltageChannelsNote(page_->recording()));
}
QString TimeDomainPageModel::noEligibleChannelsNote() const {
    return page_->channelChooser().shown.empty() ? text(ap::noAnalyzableChannelsNote(page_->recording()))
                                                 : QString();
}
QString TimeDomainPageModel::analyzedChannelsText() const {
    return QStringLiteral("Analyzed channels: ") + text(page_->analyzedChannelsText());
}

// ---- results ----

QString TimeDomainPageModel::metricChartCaption() const {
    return text(ap::axisSummaryCaption(ap::metricChartAxisSummary()));
}
QString TimeDomainPageModel::rangeChartCaption() const {
    return text(ap::axisSummaryCaption(ap::rangeChartAxisSummary()));
}
QString TimeDomainPageModel::tablesNote() const {
    return text(td::kTablesNote);
}
QString TimeDomainPageModel::resultUnits() const {
    return text(td::kResultUnits);
}

bool TimeDomainPageModel::isHandoffEnabled() const {
    // The link is asked only once an analysis exists. openHandoff() repeats both checks, as its
    // caller need not have read this property.
    return page_->analysis().has_value() && page_->handoffLink().isEnabled();
}
QString TimeDomainPageModel::provenanceTitle() const {
    return page_->analysis() ? QStringLiteral("Data & Processing History") : QString();
}

QVariantList TimeDomainPageModel::exportItems() const {
    QVariantList items;
    // Paired by position with td::kExportKinds, which must therefore keep the order csv, json,
    // png, allResults and hold no more than these four. In another order, a button with the title
    // of one kind would export a different one. The strings are those exportResult() compares
    // against.
    static const char* const kinds[] = {"csv", "json", "png", "allResults"};
    int i = 0;
    for (const auto kind : td::kExportKinds) {
        const auto& texts = td::exportKindTexts(kind);
        items.append(QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(kinds[i++])},
                                 {QStringLiteral("title"), text(texts.buttonTitle)},
                                 {QStringLiteral("systemImage"), text(texts.systemImage)},
                                 {QStringLiteral("identifier"), text(texts.identifier)}});
    }
    return items;
}

// ---- actions ----

void TimeDomainPageModel::appear() {
    page_->appear();
    // Refreshes directly, so QML gets the current state whether or not the page reported a change
    // while appearing.
    refresh();
}
void TimeDomainPageModel::disappear() {
    page_->disappear();
}
void TimeDomainPageModel::recompute() {
    page_->recompute();
}
void TimeDomainPageModel::cancel() {
    page_->cancelCompute();
}
void TimeDomainPageModel::toggleChannel(int index) {
    page_->toggleChannel(index);
}
void TimeDomainPageModel::selectAllChannels() {
    page_->selectAllChannels();
}
void TimeDomainPageModel::clearChannels() {
    page_->clearChannels();
}
void TimeDomainPageModel::setDataSource(const QString& id) {
    if (id.toStdString() == page_->controls().selectedDataSourceID) return;
    page_->setDataSourceID(id.toStdString());
}
void TimeDomainPageModel::save() {
    page_->saveCompletedRun();
}
// A string other than these four matches no branch and starts nothing.
void TimeDomainPageModel::exportResult(const QString& kind) {
    if (kind == QLatin1String("csv"))
        page_->startExport(td::TimeDomainExportKind::csv);
    else if (kind == QLatin1String("json"))
        page_->startExport(td::TimeDomainExportKind::json);
    else if (kind == QLatin1String("png"))
        page_->startExport(td::TimeDomainExportKind::png);
    else if (kind == QLatin1String("allResults"))
        page_->startExport(td::TimeDomainExportKind::allResults);
}

bool TimeDomainPageModel::saveArtifactCopy(const QUrl& source, const QUrl& target) {
    // toLocalFile() gives an empty string for a URL that is not a local file, so such URLs are
    // turned away before they become paths.
    if (!source.isLocalFile() || !target.isLocalFile()) return false;
    const std::filesystem::path from = nevo::qt::path(source.toLocalFile());
    const std::filesystem::path to = nevo::qt::path(target.toLocalFile());
    std::error_code error;
    // The copy already is where it was asked for, and copying a file onto itself would be reported
    // as an error. Only the paths as written are compared.
    if (from == to) return true;
    // `recursive` takes a folder export with its subfolders. An existing target folder is merged
    // into, not replaced: files of the same name are overwritten and others stay. Passing `error`
    // makes file system failures come back as a value instead of an exception.
    std::filesystem::copy(
        from, to,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

void TimeDomainPageModel::openHandoff() {
    const ap::ResultHandoffLink link = page_->handoffLink();
    // Calling an empty std::function throws, so the opener is tested along with the analysis and
    // the link.
    if (!openPage_ || !page_->analysis() || !link.isEnabled()) return;
    const nevo::workspace::ResearchHandoffPageInputs inputs = link.pageInputs();
    auto request = nevo::workspace::WorkspacePageRequest::researchHandoff(
        inputs.recording, inputs.viewerContext, inputs.preferredPreprocessingRunID,
        inputs.frozenPreprocessingRun);
    // The factory call above takes four fields of the inputs; the request also carries the inputs
    // as a whole for the page that opens.
    request.content = inputs;
    openPage_(request);
}

#include "moc_TimeDomainPageModel.cpp"
