/*
 * Presents the core spectrogram page to QML. The constructor makes that page and fills the model
 * once; from then on refresh() is the single path by which results reach the rows and the frame.
 * Heat map cards are rebuilt only when the analysis brings another channel-result buffer, while
 * parameter rows and the frame are renewed on each refresh. Setup changes go the other way, from
 * QML text through a parse into the core page.
 */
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

// Both callbacks hold the shared pointer, so the heat map data lives as long as a copy of the
// figure does. The plain reference to the result is used only inside this call and must not be
// captured.
ChartFigure heatmapFigure(std::shared_ptr<const nevo::figures::SpectrogramHeatmapFigure> shared) {
    const nevo::SpectrogramChannelResult& result = *shared->result;
    ChartFigure figure;
    figure.height = [shared](nevo::figures::Surface& surface, double width) {
        return shared->height(surface, width);
    };
    figure.draw = [shared](nevo::figures::Surface& surface, double width, bool dark) {
        shared->draw(surface, width, dark);
    };
    figure.accessibleName = text(std::string(sg::kHeatmapPrefix) + result.channelLabel);
    figure.accessibleValue = text(shared->timeAxis().accessibilityLabel());
    // Each call allocates a new int, so its address differs from that of every other figure still
    // alive. The number is 0 in all of them and tells nothing apart.
    figure.identity = std::make_shared<const int>(0);
    return figure;
}

}  // namespace

SpectrogramPageModel::SpectrogramPageModel(nevo::AnalysisLaunchContext context,
                                           std::shared_ptr<ap::AnalysisPageAppModel> model,
                                           std::shared_ptr<nevo::Executor> executor, QObject* parent,
                                           ap::SpectrogramPageEngines engines)
    : AnalysisModulePageModel(std::string(sg::kChannelPrefix), parent),
      heatmaps_(new RecordList<SpectrogramHeatmapRow>(
          {{"key", [](const SpectrogramHeatmapRow& r) { return QVariant(text(r.key)); }},
           {"title", [](const SpectrogramHeatmapRow& r) { return QVariant(text(r.title)); }},
           {"identifier", [](const SpectrogramHeatmapRow& r) { return QVariant(text(r.identifier)); }},
           {"caption", [](const SpectrogramHeatmapRow& r) { return QVariant(r.caption); }},
           {"notes", [](const SpectrogramHeatmapRow& r) { return QVariant(r.notes); }},
           {"figure", [](const SpectrogramHeatmapRow& r) { return QVariant::fromValue(r.figure); }}},
          [](const SpectrogramHeatmapRow& r) { return text(r.key); }, this)) {
    // The page has to exist before setSetup() and refresh(), since refresh() dereferences page_ at
    // once. The arguments are moved from here on and must not be read again.
    ap::AnalysisPageContext host = pageHost(std::move(model), std::move(executor));
    page_ = ap::SpectrogramPage::make(std::move(context), std::nullopt, std::move(host), std::move(engines));
    showsProvenance_ = false;  // the page has no history sheet
    setSetup(page_.get());
    refresh();
}

SpectrogramPageModel::~SpectrogramPageModel() = default;

QString SpectrogramPageModel::module() const {
    return text(sg::kTitle);
}

void SpectrogramPageModel::refresh() {
    refreshSetup();

    const auto& analysis = page_->analysis();
    std::vector<AnalysisTextRow> parameters;
    if (analysis) {
        for (const auto& [label, value] : ap::spectrogramParameterRows(analysis->parameters))
            parameters.push_back({label, value});
        const auto* results = analysis->channelResults.data();
        // The buffer address stands for the result and is compared, not dereferenced. The flag
        // covers a result without channels: its data() may be null, which equals the initial
        // chartedResults_ and would otherwise pass as already charted.
        if (!charted_ || results != chartedResults_) {
            charted_ = true;
            chartedResults_ = results;
            // The heat maps come ready with a new result; a result the compute did not prepare
            // them for builds them here.
            std::optional<ap::SpectrogramPreparedFigures> prepared = page_->preparedFigures();
            if (!prepared) prepared = ap::prepareSpectrogramFigures(*analysis);
            std::vector<SpectrogramHeatmapRow> rows;
            for (std::size_t i = 0; i < analysis->channelResults.size(); ++i) {
                const auto& result = analysis->channelResults[i];
                const nevo::ChartAxisSummary summary = ap::spectrogramHeatmapAxisSummary(result);
                QStringList notes;
                for (const auto& note : ap::axisSummaryNotes(summary)) notes.append(text(note.text));
                // Figures are matched to channels by index, so the prepared heat maps need one
                // entry per channel result in the same order. A channel labelled "C3" gets the
                // title "C3 spectrogram".
                rows.push_back({result.id(), result.channelLabel + " spectrogram",
                                std::string(sg::kHeatmapPrefix) + result.channelLabel,
                                text(ap::axisSummaryCaption(summary)), notes,
                                heatmapFigure(prepared->heatmaps[i])});
            }
            heatmaps_->setRows(rows);
        }
    } else {
        // Forgetting the buffer here makes the next result chart again even if it is allocated at
        // the same address.
        charted_ = false;
        chartedResults_ = nullptr;
        heatmaps_->setRows({});
    }
    parameterRows_->setRows(parameters);

    // The base class name is needed because the local variable already hides the method inside its
    // own initializer. The page's own texts are then set over the shared frame, and publish()
    // comes last so that it carries them.
    AnalysisFramePage framePage = AnalysisModulePageModel::framePage(*page_);
    framePage.title = std::string(sg::kTitle);
    framePage.systemImage = std::string(sg::kSystemImage);
    framePage.resultsNote = std::string(sg::kResultsNote);
    framePage.shareIdentifier = std::string(sg::kShareButton);
    publish(framePage);
}

// ---- setup ----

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
// Takes the same raw text that overlapOptions() hands out as "value". Text that does not parse is
// ignored, and so is the current choice: writing "50%" while 50% is set does not reach the core
// page.
void SpectrogramPageModel::setOverlap(const QString& raw) {
    const auto option = nevo::enums::parse<nevo::PowerSpectrumOverlapOption>(raw.toStdString());
    if (!option || *option == page_->controls().overlap) return;
    page_->setOverlap(*option);
}
QString SpectrogramPageModel::methodNote() const {
    return text(sg::kMethodNote);
}

QString SpectrogramPageModel::channelsNote() const {
    return text(sg::kChannelsNote);
}

// ---- results ----

QString SpectrogramPageModel::tablesNote() const {
    return text(sg::kTablesNote);
}
QString SpectrogramPageModel::tablesHandoffNote() const {
    return text(sg::kTablesHandoffNote);
}

#include "moc_SpectrogramPageModel.cpp"
