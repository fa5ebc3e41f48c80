/*
 * Presents the aperiodic slope page to QML: the page object holds the controls and the result, and
 * this view-model translates between them and Qt types. User actions are passed to the page, whose
 * change callback leads back to refresh(), which rebuilds the lists, the frame and, for a new
 * result, the table and figures before signalling the change. The getters read the page afresh on
 * each call, while the table, figures and provenance are kept between refreshes and tied to the id
 * of the result they show.
 */
#include "analysispages/ui/AperiodicPageModel.h"

#include <QPointer>
#include <QVariantMap>
#include <filesystem>
#include <system_error>
#include <utility>

#include "figures/AperiodicCharts.h"
#include "kit/ui/QtConversions.h"

namespace ap = nevo::analysispages;
namespace apr = nevo::analysispages::aperiodic;
using nevo::PowerSpectrumDisplayMode;
using nevo::qt::text;

namespace {

// Works for any chart type with height(surface, width) and draw(surface, width, dark), and hides
// that type behind two callables.
template <class Chart>
ChartFigure chartFigure(Chart chart, std::string name, std::string value) {
    // Both callables share one constant chart, so it outlives this call and is measured and drawn
    // from the same data.
    auto shared = std::make_shared<const Chart>(std::move(chart));
    ChartFigure figure;
    figure.height = [shared](nevo::figures::Surface& surface, double width) {
        return shared->height(surface, width);
    };
    figure.draw = [shared](nevo::figures::Surface& surface, double width, bool dark) {
        shared->draw(surface, width, dark);
    };
    figure.accessibleName = text(name);
    figure.accessibleValue = text(value);
    // The number means nothing; the new allocation does. Each figure gets a pointer of its own,
    // even when two have the same name and value.
    figure.identity = std::make_shared<const int>(0);
    return figure;
}

}  // namespace

// The lists are children of this object and exist before the page is made, since refresh() fills
// them and needs the page as well.
AperiodicPageModel::AperiodicPageModel(nevo::AnalysisLaunchContext context,
                                       std::shared_ptr<ap::AnalysisPageAppModel> model,
                                       std::shared_ptr<nevo::Executor> executor, QObject* parent,
                                       ap::AperiodicPageEngines engines)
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
                return QVariant(text("Aperiodic" + ap::channelChipIdentifier(c.index)));
            }}},
          [](const AnalysisChannelRow& c) { return QString::number(c.index); }, this)),
      parameterRows_(new RecordList<AnalysisTextRow>(
          {{"label", [](const AnalysisTextRow& r) { return QVariant(text(r.label)); }},
           {"value", [](const AnalysisTextRow& r) { return QVariant(text(r.value)); }}},
          [](const AnalysisTextRow& r) { return text(r.label); }, this)) {
    ap::AnalysisPageContext host;
    host.model = std::move(model);
    host.executor = std::move(executor);
    host.usesWorkspacePanels = true;
    // The page's callback may outlast this object. The QPointer turns null when the object is
    // destroyed, and a late call then does nothing.
    host.onChange = [self = QPointer<AperiodicPageModel>(this)] {
        if (self) self->refresh();
    };
    page_ =
        ap::AperiodicSlopePage::make(std::move(context), std::nullopt, std::move(host), std::move(engines));
    // Fills the lists and the frame straight away, so a view bound to a new page has content
    // before the first change is reported.
    refresh();
}

AperiodicPageModel::~AperiodicPageModel() = default;

QString AperiodicPageModel::module() const {
    return text(apr::kTitle);
}

// Safe to repeat at any time once page_ is set: lists and frame are set again from the page's
// current state, but the result's table and figures are rebuilt only when the result's id differs.
// changed() comes last, so listeners find everything already updated.
void AperiodicPageModel::refresh() {
    const ap::DataSourceControl source = page_->dataSourceControl();
    // When the source control shows no options, the list is emptied instead of keeping earlier
    // ones.
    dataSourceOptions_->setRows(source.showsOptions() ? source.options : std::vector<ap::DataSourceOption>{});

    const ap::ChannelChooser chooser = page_->channelChooser();
    const auto& selection = page_->controls().selectedChannelIndexes;
    std::vector<AnalysisChannelRow> channelRows;
    for (std::size_t i = 0; i < chooser.shown.size(); ++i) {
        const auto& channel = chooser.shown[i];
        // The details may be fewer than the channels: with 4 channels shown and 3 details, the
        // channel at i = 3 gets an empty detail. Selection is looked up by the channel's own
        // index, because its position in the shown list can differ.
        channelRows.push_back({channel.index, channel.label,
                               i < chooser.chipDetails.size() ? chooser.chipDetails[i] : std::string(),
                               selection.count(channel.index) > 0});
    }
    channels_->setRows(channelRows);

    const auto& analysis = page_->analysis();
    std::vector<AnalysisTextRow> parameters;
    if (analysis) {
        for (const auto& [label, value] : ap::aperiodicParameterRows(analysis->parameters))
            parameters.push_back({label, value});
        // Changing a control refreshes the page many times with the same result. Comparing ids
        // keeps the existing table and figures, with their identities, through those refreshes; it
        // relies on a new result carrying a new id.
        if (tabledResult_ != analysis->id) {
            tabledResult_ = analysis->id;
            const auto provenance = page_->resultProvenance();
            // A result without provenance gets an empty value, so the details of the previous
            // result do not linger.
            provenanceDetail_ = provenance ? ProvenanceDetailValue(*provenance) : ProvenanceDetailValue();
            slopeTable_ = AnalysisTableValue(ap::aperiodicSlopeTable(*analysis));
            fitChart_ = chartFigure(nevo::figures::AperiodicFitChart{*analysis, 240, true}, "Log-log PSD fit",
                                    std::string());
            residualChart_ = chartFigure(nevo::figures::AperiodicResidualChart{*analysis, 180, true},
                                         "Residual peaks", std::string());
        }
    } else {
        // Forgetting the id matters as much as clearing the contents. If result A goes and then
        // comes back, its id no longer matches the stored one and the table is rebuilt; with the
        // id kept, it would stay empty.
        tabledResult_.reset();
        provenanceDetail_ = {};
        slopeTable_ = {};
        fitChart_ = {};
        residualChart_ = {};
    }
    // Runs in both cases, so the rows are emptied when there is no result.
    parameterRows_->setRows(parameters);

    AnalysisFramePage framePage;
    framePage.title = std::string(apr::kTitle);
    framePage.systemImage = std::string(apr::kSystemImage);
    framePage.subtitle = page_->subtitle();
    framePage.resultsNote = "Recomputes when a control changes";
    framePage.status = page_->status();
    framePage.flags = page_->frameFlags();
    framePage.notices = page_->notices();
    framePage.statusLine = page_->statusLine();
    frame_->setPage(framePage);
    emit changed();
}

// ---- setup ----

QString AperiodicPageModel::dataSourceTitle() const {
    return text(page_->dataSourceControl().currentTitle);
}
// Like the other getters here, this asks the page on each call and stores nothing, so it cannot
// fall out of step with the controls.
QStringList AperiodicPageModel::dataSourceWarnings() const {
    return nevo::qt::textList(page_->dataSourceControl().warnings);
}

// Each "value" is the raw text that setWindowPreset() parses back; the "title" is only for
// display.
QVariantList AperiodicPageModel::windowPresetOptions() const {
    QVariantList options;
    for (const auto& [preset, raw] : nevo::kAnalysisWindowPresetRawValues)
        options.append(QVariantMap{{QStringLiteral("value"), text(raw)},
                                   {QStringLiteral("title"), text(ap::windowPresetMenuTitle(preset))}});
    return options;
}
QString AperiodicPageModel::windowPreset() const {
    return text(nevo::toRaw(page_->controls().windowPreset));
}
// Text that names no preset is ignored and the current one stays. Like the other setters, this
// does not refresh by itself: the view follows once the page reports the change through its
// callback.
void AperiodicPageModel::setWindowPreset(const QString& raw) {
    const auto preset = nevo::enums::parse<nevo::AnalysisWindowPreset>(raw.toStdString());
    if (preset) page_->setWindowPreset(*preset);
}
bool AperiodicPageModel::isCustomWindow() const {
    return page_->controls().windowPreset == nevo::AnalysisWindowPreset::custom;
}
void AperiodicPageModel::setCustomStart(double seconds) {
    page_->setCustomStart(seconds);
}
void AperiodicPageModel::setCustomDuration(double seconds) {
    page_->setCustomDuration(seconds);
}
bool AperiodicPageModel::isWindowUsable() const {
    return page_->analysisRange().usable();
}
// The text is empty while the range is unusable, so no stale or invalid range is shown;
// windowMessage() passes on the range's message in either case.
QString AperiodicPageModel::windowRangeText() const {
    const auto range = page_->analysisRange();
    return range.usable() ? text(ap::windowRangeText(range)) : QString();
}
QString AperiodicPageModel::windowRangeLabel() const {
    const auto range = page_->analysisRange();
    return range.usable() ? text(ap::windowRangeAccessibilityLabel(range)) : QString();
}
QString AperiodicPageModel::windowMessage() const {
    return text(page_->analysisRange().message);
}

QString AperiodicPageModel::overlap() const {
    return text(nevo::enums::toRaw(page_->controls().overlap));
}
void AperiodicPageModel::setOverlap(const QString& raw) {
    if (const auto option = nevo::enums::parse<nevo::PowerSpectrumOverlapOption>(raw.toStdString()))
        page_->setOverlap(*option);
}
// These raw texts serve as both the choices and the values setOverlap() accepts.
QStringList AperiodicPageModel::overlapOptions() const {
    QStringList options;
    for (const auto option : nevo::kAllPowerSpectrumOverlapOptions)
        options.append(text(nevo::enums::toRaw(option)));
    return options;
}
QString AperiodicPageModel::infraslowWarning() const {
    return text(apr::kInfraslowWarning);
}

QString AperiodicPageModel::channelCountText() const {
    return text(page_->channelChooser().countText(page_->controls().selectedChannelIndexes));
}
QString AperiodicPageModel::channelCountLabel() const {
    return text(page_->channelChooser().countAccessibilityLabel(page_->controls().selectedChannelIndexes));
}
bool AperiodicPageModel::canSelectAllChannels() const {
    return page_->channelChooser().allEnabled(page_->controls().selectedChannelIndexes);
}
QString AperiodicPageModel::nonVoltageNote() const {
    return text(ap::nonVoltageChannelsNote(page_->recording()));
}
// ---- figures and tables ----

QString AperiodicPageModel::fitCaption() const {
    // The axis summary is computed from the result, so without one there is nothing to describe
    // and the caption is empty.
    return page_->analysis() ? text(ap::axisSummaryCaption(ap::logLogFitAxisSummary(*page_->analysis())))
                             : QString();
}
QString AperiodicPageModel::residualCaption() const {
    return page_->analysis() ? text(ap::axisSummaryCaption(ap::residualAxisSummary(*page_->analysis())))
                             : QString();
}
QString AperiodicPageModel::tablesNote() const {
    return text(apr::kTablesNote);
}

// A result has to exist and the link has to be enabled. openHandoff() tests both again and also
// needs a function that opens pages.
bool AperiodicPageModel::isHandoffEnabled() const {
    return page_->analysis().has_value() && page_->handoffLink().isEnabled();
}

// The "kind" of each item is the key exportResult() compares with, so both have to take it from
// the same texts.
QVariantList AperiodicPageModel::exportItems() const {
    QVariantList items;
    for (const auto kind : apr::kExportKinds) {
        const auto& texts = apr::exportKindTexts(kind);
        items.append(QVariantMap{{QStringLiteral("kind"), text(texts.key)},
                                 {QStringLiteral("title"), text(texts.buttonTitle)},
                                 {QStringLiteral("systemImage"), text(texts.systemImage)},
                                 {QStringLiteral("identifier"), QString()}});
    }
    return items;
}

// ---- actions ----

void AperiodicPageModel::appear() {
    page_->appear();
    // Refreshes here directly, so the view is current on appearing even if the page had no change
    // to report.
    refresh();
}
void AperiodicPageModel::disappear() {
    page_->disappear();
}
void AperiodicPageModel::recompute() {
    page_->recompute();
}
void AperiodicPageModel::cancel() {
    page_->cancelCompute();
}
void AperiodicPageModel::toggleChannel(int index) {
    page_->toggleChannel(index);
}
void AperiodicPageModel::selectAllChannels() {
    page_->selectAllChannels();
}
void AperiodicPageModel::clearChannels() {
    page_->clearChannels();
}
void AperiodicPageModel::setDataSource(const QString& id) {
    page_->setDataSourceID(id.toStdString());
}
void AperiodicPageModel::save() {
    page_->saveCompletedRun();
}
// Starts at most one export, for the first kind whose key matches; an unknown key does nothing.
void AperiodicPageModel::exportResult(const QString& kind) {
    for (const auto k : apr::kExportKinds)
        if (kind == text(apr::exportKindTexts(k).key)) return page_->startExport(k);
}

// Returns true when the target holds the copy and false for a URL that is not a local file or when
// copying fails. A failure partway leaves in place what was already copied.
bool AperiodicPageModel::saveArtifactCopy(const QUrl& source, const QUrl& target) {
    if (!source.isLocalFile() || !target.isLocalFile()) return false;
    const std::filesystem::path from = nevo::qt::path(source.toLocalFile());
    const std::filesystem::path to = nevo::qt::path(target.toLocalFile());
    std::error_code error;
    // Copying a file onto itself is an error for std::filesystem::copy, so choosing the source as
    // the target counts as done before the copy is tried.
    if (from == to) return true;
    // The recursive option lets the artifact be a folder with subfolders. Existing files of the
    // same name are replaced, while other files in a target folder stay. Passing the error code
    // makes file system failures come back as a value instead of an exception.
    std::filesystem::copy(
        from, to,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

void AperiodicPageModel::openHandoff() {
    const ap::ResultHandoffLink link = page_->handoffLink();
    // Tested again here because the call may arrive when no result is left or the link is
    // disabled, and because the host may have given no way to open pages.
    if (!openPage_ || !page_->analysis() || !link.isEnabled()) return;
    const nevo::workspace::ResearchHandoffPageInputs inputs = link.pageInputs();
    auto request = nevo::workspace::WorkspacePageRequest::researchHandoff(
        inputs.recording, inputs.viewerContext, inputs.preferredPreprocessingRunID,
        inputs.frozenPreprocessingRun);
    // The request is made from four of the inputs' fields; the complete inputs go along as its
    // content, so the opened page can read the rest.
    request.content = inputs;
    openPage_(request);
}

#include "moc_AperiodicPageModel.cpp"
