#include "analysispages/ui/SpectrogramPageModel.h"

#include <QPointer>
#include <QVariantMap>
#include <utility>

#include "figures/SpectrogramHeatmap.h"
#include "kit/ui/QtConversions.h"

namespace ap = nevo::analysispages;
namespace sg = nevo::analysispages::spectrogram;
using nevo::qt::text;

namespace {

ChartFigure heatmapFigure(const nevo::SpectrogramChannelResult& result) {
    auto shared = std::make_shared<const nevo::figures::SpectrogramHeatmapFigure>(
        nevo::figures::SpectrogramHeatmapFigure{
            std::make_shared<const nevo::SpectrogramChannelResult>(result)});
    ChartFigure figure;
    figure.height = [shared](nevo::figures::Surface& surface, double width) {
        return shared->height(surface, width);
    };
    figure.draw = [shared](nevo::figures::Surface& surface, double width, bool dark) {
        shared->draw(surface, width, dark);
    };
    figure.accessibleName = text(std::string(sg::kHeatmapPrefix) + result.channelLabel);
    figure.accessibleValue = text(shared->timeAxis().accessibilityLabel());
    figure.identity = std::make_shared<const int>(0);
    return figure;
}

}  // namespace

SpectrogramPageModel::SpectrogramPageModel(nevo::AnalysisLaunchContext context,
                                           std::shared_ptr<ap::AnalysisPageAppModel> model,
                                           std::shared_ptr<nevo::Executor> executor, QObject* parent,
                                           ap::SpectrogramPageEngines engines)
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
                return QVariant(text(std::string(sg::kChannelPrefix) + ap::channelChipIdentifier(c.index)));
            }}},
          [](const AnalysisChannelRow& c) { return QString::number(c.index); }, this)),
      heatmaps_(new RecordList<SpectrogramHeatmapRow>(
          {{"key", [](const SpectrogramHeatmapRow& r) { return QVariant(text(r.key)); }},
           {"title", [](const SpectrogramHeatmapRow& r) { return QVariant(text(r.title)); }},
           {"identifier", [](const SpectrogramHeatmapRow& r) { return QVariant(text(r.identifier)); }},
           {"caption", [](const SpectrogramHeatmapRow& r) { return QVariant(r.caption); }},
           {"notes", [](const SpectrogramHeatmapRow& r) { return QVariant(r.notes); }},
           {"figure", [](const SpectrogramHeatmapRow& r) { return QVariant::fromValue(r.figure); }}},
          [](const SpectrogramHeatmapRow& r) { return text(r.key); }, this)),
      parameterRows_(new RecordList<AnalysisTextRow>(
          {{"label", [](const AnalysisTextRow& r) { return QVariant(text(r.label)); }},
           {"value", [](const AnalysisTextRow& r) { return QVariant(text(r.value)); }}},
          [](const AnalysisTextRow& r) { return text(r.label); }, this)) {
    ap::AnalysisPageContext host;
    host.model = std::move(model);
    host.executor = std::move(executor);
    host.usesWorkspacePanels = true;
    host.onChange = [self = QPointer<SpectrogramPageModel>(this)] {
        if (self) self->refresh();
    };
    page_ = ap::SpectrogramPage::make(std::move(context), std::nullopt, std::move(host), std::move(engines));
    refresh();
}

SpectrogramPageModel::~SpectrogramPageModel() = default;

QString SpectrogramPageModel::module() const {
    return text(sg::kTitle);
}

void SpectrogramPageModel::refresh() {
    const ap::DataSourceControl source = page_->dataSourceControl();
    dataSourceOptions_->setRows(source.showsOptions() ? source.options : std::vector<ap::DataSourceOption>{});

    const ap::ChannelChooser chooser = page_->channelChooser();
    const auto& selection = page_->controls().selectedChannelIndexes;
    std::vector<AnalysisChannelRow> channelRows;
    for (std::size_t i = 0; i < chooser.shown.size(); ++i) {
        const auto& channel = chooser.shown[i];
        channelRows.push_back({channel.index, channel.label,
                               i < chooser.chipDetails.size() ? chooser.chipDetails[i] : std::string(),
                               selection.count(channel.index) > 0});
    }
    channels_->setRows(channelRows);

    const auto& analysis = page_->analysis();
    std::vector<AnalysisTextRow> parameters;
    if (analysis) {
        for (const auto& [label, value] : ap::spectrogramParameterRows(analysis->parameters))
            parameters.push_back({label, value});
        const auto* results = analysis->channelResults.data();
        if (!charted_ || results != chartedResults_) {
            charted_ = true;
            chartedResults_ = results;
            std::vector<SpectrogramHeatmapRow> rows;
            for (const auto& result : analysis->channelResults) {
                const nevo::ChartAxisSummary summary = ap::spectrogramHeatmapAxisSummary(result);
                QStringList notes;
                for (const auto& note : ap::axisSummaryNotes(summary)) notes.append(text(note.text));
                rows.push_back({result.id(), result.channelLabel + " spectrogram",
                                std::string(sg::kHeatmapPrefix) + result.channelLabel,
                                text(ap::axisSummaryCaption(summary)), notes, heatmapFigure(result)});
            }
            heatmaps_->setRows(rows);
        }
    } else {
        charted_ = false;
        chartedResults_ = nullptr;
        heatmaps_->setRows({});
    }
    parameterRows_->setRows(parameters);

    AnalysisFramePage framePage;
    framePage.title = std::string(sg::kTitle);
    framePage.systemImage = std::string(sg::kSystemImage);
    framePage.subtitle = page_->subtitle();
    framePage.resultsNote = std::string(sg::kResultsNote);
    framePage.status = page_->status();
    framePage.flags = page_->frameFlags();
    framePage.notices = page_->notices();
    framePage.statusLine = page_->statusLine();
    framePage.shareIdentifier = std::string(sg::kShareButton);
    frame_->setPage(framePage);
    emit changed();
}

// ---- setup ----

QString SpectrogramPageModel::dataSourceTitle() const {
    return text(page_->dataSourceControl().currentTitle);
}
QString SpectrogramPageModel::selectedDataSourceId() const {
    return text(page_->controls().selectedDataSourceID);
}
QStringList SpectrogramPageModel::dataSourceWarnings() const {
    return nevo::qt::textList(page_->dataSourceControl().warnings);
}

QVariantList SpectrogramPageModel::windowPresetOptions() const {
    QVariantList options;
    for (const auto& [preset, raw] : nevo::kAnalysisWindowPresetRawValues)
        options.append(QVariantMap{{QStringLiteral("value"), text(raw)},
                                   {QStringLiteral("title"), text(ap::windowPresetMenuTitle(preset))}});
    return options;
}
QString SpectrogramPageModel::windowPreset() const {
    return text(nevo::toRaw(page_->controls().windowPreset));
}
void SpectrogramPageModel::setWindowPreset(const QString& raw) {
    const auto preset = nevo::enums::parse<nevo::AnalysisWindowPreset>(raw.toStdString());
    if (!preset || *preset == page_->controls().windowPreset) return;
    page_->setWindowPreset(*preset);
}
QString SpectrogramPageModel::windowPresetTitle() const {
    return text(ap::windowPresetMenuTitle(page_->controls().windowPreset));
}
bool SpectrogramPageModel::isCustomWindow() const {
    return page_->controls().windowPreset == nevo::AnalysisWindowPreset::custom;
}
void SpectrogramPageModel::setCustomStart(double seconds) {
    if (seconds == page_->controls().customStart) return;
    page_->setCustomStart(seconds);
}
void SpectrogramPageModel::setCustomDuration(double seconds) {
    if (seconds == page_->controls().customDuration) return;
    page_->setCustomDuration(seconds);
}
bool SpectrogramPageModel::isWindowUsable() const {
    return page_->analysisRange().usable();
}
QString SpectrogramPageModel::windowRangeText() const {
    const auto range = page_->analysisRange();
    return range.usable() ? text(ap::windowRangeText(range)) : QString();
}
QString SpectrogramPageModel::windowRangeLabel() const {
    const auto range = page_->analysisRange();
    return range.usable() ? text(ap::windowRangeAccessibilityLabel(range)) : QString();
}
QString SpectrogramPageModel::windowMessage() const {
    return text(page_->analysisRange().message);
}

QVariantList SpectrogramPageModel::overlapOptions() const {
    QVariantList options;
    for (const auto option : nevo::kAllPowerSpectrumOverlapOptions)
        options.append(QVariantMap{{QStringLiteral("value"), text(nevo::toRaw(option))},
                                   {QStringLiteral("title"), text(nevo::toRaw(option))}});
    return options;
}
QString SpectrogramPageModel::overlap() const {
    return text(nevo::toRaw(page_->controls().overlap));
}
void SpectrogramPageModel::setOverlap(const QString& raw) {
    const auto option = nevo::enums::parse<nevo::PowerSpectrumOverlapOption>(raw.toStdString());
    if (!option || *option == page_->controls().overlap) return;
    page_->setOverlap(*option);
}
QString SpectrogramPageModel::methodNote() const {
    return text(sg::kMethodNote);
}

QString SpectrogramPageModel::channelCountText() const {
    return text(page_->channelChooser().countText(page_->controls().selectedChannelIndexes));
}
QString SpectrogramPageModel::channelCountLabel() const {
    return text(page_->channelChooser().countAccessibilityLabel(page_->controls().selectedChannelIndexes));
}
bool SpectrogramPageModel::canSelectAllChannels() const {
    return page_->channelChooser().allEnabled(page_->controls().selectedChannelIndexes);
}
QString SpectrogramPageModel::sampleRateFootnote() const {
    return text(page_->channelChooser().sampleRateFootnote());
}
QString SpectrogramPageModel::nonVoltageNote() const {
    return text(ap::nonVoltageChannelsNote(page_->recording()));
}
QString SpectrogramPageModel::noEligibleChannelsNote() const {
    return page_->channelChooser().shown.empty() ? text(ap::noAnalyzableChannelsNote(page_->recording()))
                                                 : QString();
}
QString SpectrogramPageModel::channelsNote() const {
    return text(sg::kChannelsNote);
}
QString SpectrogramPageModel::analyzedChannelsText() const {
    return QStringLiteral("Analyzed channels: ") + text(page_->analyzedChannelsText());
}

// ---- results ----

QString SpectrogramPageModel::tablesNote() const {
    return text(sg::kTablesNote);
}
QString SpectrogramPageModel::tablesHandoffNote() const {
    return text(sg::kTablesHandoffNote);
}
bool SpectrogramPageModel::isHandoffEnabled() const {
    return page_->analysis().has_value() && page_->handoffLink().isEnabled();
}

QVariantList SpectrogramPageModel::exportItems() const {
    QVariantList items;
    for (const auto kind : sg::kExportKinds) {
        const auto& texts = sg::exportKindTexts(kind);
        items.append(QVariantMap{{QStringLiteral("kind"), text(texts.key)},
                                 {QStringLiteral("title"), text(texts.buttonTitle)},
                                 {QStringLiteral("systemImage"), text(texts.systemImage)},
                                 {QStringLiteral("identifier"), text(texts.identifier)}});
    }
    return items;
}

// ---- actions ----

void SpectrogramPageModel::appear() {
    page_->appear();
    refresh();
}
void SpectrogramPageModel::disappear() {
    page_->disappear();
}
void SpectrogramPageModel::recompute() {
    page_->recompute();
}
void SpectrogramPageModel::cancel() {
    page_->cancelCompute();
}
void SpectrogramPageModel::toggleChannel(int index) {
    page_->toggleChannel(index);
}
void SpectrogramPageModel::selectAllChannels() {
    page_->selectAllChannels();
}
void SpectrogramPageModel::clearChannels() {
    page_->clearChannels();
}
void SpectrogramPageModel::setDataSource(const QString& id) {
    if (id.toStdString() == page_->controls().selectedDataSourceID) return;
    page_->setDataSourceID(id.toStdString());
}
void SpectrogramPageModel::save() {
    page_->saveCompletedRun();
}
void SpectrogramPageModel::exportResult(const QString& kind) {
    for (const auto k : sg::kExportKinds)
        if (kind == text(sg::exportKindTexts(k).key)) page_->exportResult(k);
}

void SpectrogramPageModel::openHandoff() {
    const ap::ResultHandoffLink link = page_->handoffLink();
    if (!openPage_ || !page_->analysis() || !link.isEnabled()) return;
    const nevo::workspace::ResearchHandoffPageInputs inputs = link.pageInputs();
    auto request = nevo::workspace::WorkspacePageRequest::researchHandoff(
        inputs.recording, inputs.viewerContext, inputs.preferredPreprocessingRunID,
        inputs.frozenPreprocessingRun);
    request.content = inputs;
    openPage_(request);
}

#include "moc_SpectrogramPageModel.cpp"
