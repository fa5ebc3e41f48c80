/*
 * Turns the state of a timeline page into what QML draws: a heat map, a band summary, a trend, one
 * table card per channel, and the frame. refresh() is the main path: setup first, then cards and
 * parameter rows, then rebuildFigures(), and the published frame last. rebuildFigures() does
 * nothing while the result, display mode and trend band match what was last drawn; otherwise it
 * takes figures the page has prepared or builds them on the spot. Trend texts and captions are
 * derived from the page at each read, but the colour range text is stored with the figures.
 */
#include "analysispages/ui/BandPowerTimelinePageModel.h"

#include <QPointer>
#include <QVariantMap>
#include <filesystem>
#include <system_error>
#include <set>
#include <utility>

#include "export/engine/TimelineFigureContract.h"
#include "export/engine/WaveformExport.h"
#include "figures/TimelineCharts.h"
#include "kit/ui/QtConversions.h"

namespace ap = nevo::analysispages;
namespace tl = nevo::analysispages::timeline;
using nevo::PowerSpectrumDisplayMode;
using nevo::qt::text;

namespace {

// A chart already shared (a prepared figure).
template <class Chart>
ChartFigure sharedChartFigure(std::shared_ptr<const Chart> shared, std::string name, std::string value) {
    // Both callables below capture the shared pointer by value, so the chart lives as long as any
    // copy of this figure and its data is not copied.
    ChartFigure figure;
    figure.height = [shared](nevo::figures::Surface& surface, double width) {
        return shared->height(surface, width);
    };
    figure.draw = [shared](nevo::figures::Surface& surface, double width, bool dark) {
        shared->draw(surface, width, dark);
    };
    figure.accessibleName = text(name);
    figure.accessibleValue = text(value);
    // Only the address matters, not the 0. Copies of this figure share the pointer, while a second
    // call, even for the same chart, gets a different one as long as both are alive.
    figure.identity = std::make_shared<const int>(0);
    return figure;
}

// Repacks the axis ticks one for one, in their order, into the type the trend chart takes. How
// many come back for a given count is up to FigureTimeAxis.
std::vector<nevo::figures::TrendTick> clockTicks(int count, double start, double end) {
    std::vector<nevo::figures::TrendTick> out;
    for (const auto& tick : nevo::FigureTimeAxis::ticks(count, start, end))
        out.push_back({tick.time, tick.label});
    return out;
}

}  // namespace

BandPowerTimelinePageModel::BandPowerTimelinePageModel(nevo::AnalysisLaunchContext context,
                                                       nevo::ResearchAnalysisKind module,
                                                       std::shared_ptr<ap::AnalysisPageAppModel> model,
                                                       std::shared_ptr<nevo::Executor> executor,
                                                       QObject* parent,
                                                       ap::BandPowerTimelinePageEngines engines)
    : AnalysisModulePageModel(std::string(tl::kChannelPrefix), parent),
      tables_(new RecordList<TimelineTableCard>(
          {{"key", [](const TimelineTableCard& t) { return QVariant(text(t.key)); }},
           {"channelTitle", [](const TimelineTableCard& t) { return QVariant(text(t.title)); }},
           {"binCaption", [](const TimelineTableCard& t) { return QVariant(text(t.caption)); }},
           {"footnote", [](const TimelineTableCard& t) { return QVariant(text(t.footnote)); }},
           {"binTable", [](const TimelineTableCard& t) { return QVariant::fromValue(t.table); }}},
          [](const TimelineTableCard& t) { return text(t.key); }, this)) {
    // Has to come before the next line, which moves executor away. rebuildFigures() uses this
    // copy, and the refresh() at the end of this constructor can already reach it.
    executor_ = executor;
    ap::AnalysisPageContext host = pageHost(std::move(model), std::move(executor));
    page_ = ap::BandPowerTimelinePage::make(std::move(context), module, std::nullopt, std::move(host),
                                            std::move(engines));
    setSetup(page_.get());
    refresh();
}

BandPowerTimelinePageModel::~BandPowerTimelinePageModel() = default;

// The title depends on the kind the page was made for, so this needs page_ and must not be called
// before the constructor has made it.
QString BandPowerTimelinePageModel::module() const {
    return text(page_->title());
}

void BandPowerTimelinePageModel::rebuildFigures() {
    const auto& analysis = page_->analysis();
    if (!analysis) {
        // Forgetting the key lets the same result be drawn again if it returns; with the key kept,
        // the early return further down would leave the charts empty.
        drawnFor_.reset();
        heatmapChart_ = {};
        bandSummaryChart_ = {};
        trendChart_ = {};
        colourRangeText_.clear();
        return;
    }
    const auto mode = page_->controls().displayMode;
    const auto band = page_->controls().selectedTrendBand;
    const auto key = std::tuple(analysis->id, mode, band);
    // A change in any one of the three parts redraws all three charts. For example, with the same
    // result and mode but another trend band, the trend is built anew, while the heat map and band
    // summary are wrapped again from the prepared figures if those match the mode, and computed
    // again if not.
    if (drawnFor_ == key) return;
    drawnFor_ = key;
    // The figures replaced may hold the last copy of the result's shown channels: released on the
    // background side.
    executor_->runInBackground(
        [released = std::pair(std::move(heatmapChart_), std::move(bandSummaryChart_))]() mutable {
            // The lambda is mutable so that it can empty its own capture. The charts are thus let
            // go while the task runs, not at whatever later moment the task object is destroyed.
            released = {};
        });
    // The heat map and the band summary come ready with a new result; only a display mode the
    // compute did not prepare them for (or a restored result) builds them here.
    std::optional<ap::TimelinePreparedFigures> prepared = page_->preparedFigures();
    // From here on prepared holds a value for the current mode, so the lines below dereference it
    // without a test.
    if (!prepared || prepared->mode != mode)
        prepared = ap::prepareTimelineFigures(*analysis, mode, page_->isTimeFrequency());
    // Takes the top of the scale from the very heat map that is about to be shown, so the text and
    // the colours agree.
    colourRangeText_ = text(ap::heatmapColourRangeText(prepared->heatmap->colourTop(),
                                                       ap::heatmapUnitText(*analysis, mode), true));
    const std::string heatmapName =
        page_->isTimeFrequency() ? "Time-frequency heatmap" : "Band power timeline heatmap";
    // This member and bandSummaryChart_ were moved from above, so every path past that point must
    // assign both again.
    heatmapChart_ = sharedChartFigure(prepared->heatmap, heatmapName, ap::heatmapColourLegend(mode));
    const std::string summaryName = prepared->bandSummary->accessibilityLabel();
    bandSummaryChart_ = sharedChartFigure(prepared->bandSummary, summaryName, std::string());
    auto trend = nevo::figures::BandPowerTrendChart::of(*analysis, band, mode);
    // Has to be set before trend is moved into the figure below.
    trend.ticks = clockTicks;
    // Uses the same result, band and mode as the chart, so the accessible text describes what is
    // drawn.
    const auto texts = ap::trendTexts(*analysis, band, mode);
    trendChart_ =
        chartFigureOf(std::move(trend), text(texts.accessibilityLabel), text(texts.accessibilityValue));
}

// Safe to repeat for an unchanged result: the cards are rebuilt from the page, but their table
// models are looked up by key and the figures are guarded by drawnFor_. With no result the same
// steps run on empty lists, which clears the cards and rows.
void BandPowerTimelinePageModel::refresh() {
    refreshSetup();

    const auto& analysis = page_->analysis();
    std::vector<TimelineTableCard> cards;
    std::set<std::string> keys;
    std::vector<AnalysisTextRow> parameters;
    if (analysis) {
        const auto tables = page_->channelTables();
        // Pairs by position: table i takes its key from channelResults[i], so channelTables() must
        // follow the order of channelResults and not be longer.
        for (std::size_t i = 0; i < tables.size(); ++i) {
            const auto& t = tables[i];
            TimelineTableCard card;
            // A channel's card stays across recomputes: its table changes in place.
            card.key = analysis->channelResults[i].id();
            card.title = t.title;
            card.caption = t.caption;
            card.footnote = t.footnote.value_or(std::string());
            card.table = tableModels_.table(card.key, t.table);
            keys.insert(card.key);
            cards.push_back(std::move(card));
        }
        for (const auto& [label, value] : ap::timelineParameterRows(analysis->parameters))
            parameters.push_back({label, value});
    }
    tables_->setRows(cards);
    // Comes after setRows() because the former rows hold raw table pointers, and a table should go
    // only once no row refers to it. If the last result had channels A, B and C and this one has A
    // and C, keys is {A, C} and B's table is dropped.
    tableModels_.keepOnly(keys);
    parameterRows_->setRows(parameters);
    rebuildFigures();

    AnalysisFramePage framePage = AnalysisModulePageModel::framePage(*page_);
    framePage.title = page_->title();
    framePage.systemImage = std::string(tl::systemImage(page_->module()));
    framePage.resultsNote = std::string(tl::kResultsNote);
    publish(framePage);
}

// ---- setup ----

QString BandPowerTimelinePageModel::displayMode() const {
    return text(nevo::enums::toRaw(page_->controls().displayMode));
}
void BandPowerTimelinePageModel::setDisplayMode(const QString& raw) {
    // Unknown text is ignored and the mode stays as it was.
    if (const auto mode = nevo::enums::parse<PowerSpectrumDisplayMode>(raw.toStdString()))
        page_->setDisplayMode(*mode);
}
QString BandPowerTimelinePageModel::overlap() const {
    return text(nevo::enums::toRaw(page_->controls().overlap));
}
void BandPowerTimelinePageModel::setOverlap(const QString& raw) {
    if (const auto option = nevo::enums::parse<nevo::PowerSpectrumOverlapOption>(raw.toStdString()))
        page_->setOverlap(*option);
}
QStringList BandPowerTimelinePageModel::overlapOptions() const {
    QStringList options;
    for (const auto option : nevo::kAllPowerSpectrumOverlapOptions)
        options.append(text(nevo::enums::toRaw(option)));
    return options;
}
QVariantList BandPowerTimelinePageModel::presetOptions() const {
    QVariantList options;
    // The id is written in the same text form that selectedPresetId() returns, so QML can find the
    // selected entry by comparing strings.
    for (const auto& preset : page_->presets())
        options.append(QVariantMap{{QStringLiteral("id"), text(preset.id.text())},
                                   {QStringLiteral("name"), text(preset.name)}});
    return options;
}
QString BandPowerTimelinePageModel::selectedPresetId() const {
    const auto preset = page_->selectedParameterPreset();
    return preset ? text(preset->id.text()) : QString();
}
void BandPowerTimelinePageModel::setSelectedPresetId(const QString& id) {
    // An empty string clears the selection. Text that is not a valid id parses to an empty
    // optional and so clears it too, unlike the enum setters, which ignore what they cannot parse.
    page_->setSelectedPresetID(id.isEmpty() ? std::nullopt : nevo::Uuid::parse(id.toStdString()));
}
QString BandPowerTimelinePageModel::methodNote() const {
    return text(tl::methodNote(page_->module()));
}
QString BandPowerTimelinePageModel::safetyNote() const {
    return text(tl::kSafetyNote);
}
QString BandPowerTimelinePageModel::infraslowWarning() const {
    return text(tl::kInfraslowWarning);
}

// ---- figures ----

QString BandPowerTimelinePageModel::figuresNote() const {
    return text(page_->isTimeFrequency() ? tl::kTimeFrequencyFiguresNote : tl::kTimelineFiguresNote);
}
QString BandPowerTimelinePageModel::heatmapCaption() const {
    if (!page_->analysis()) return {};
    return text(ap::axisSummaryCaption(
        ap::heatmapAxisSummary(*page_->analysis(), page_->controls().displayMode, page_->isTimeFrequency())));
}
QString BandPowerTimelinePageModel::colourRangeText() const {
    // Stored, not derived on read like the captions, because it needs the colour top of the built
    // heat map.
    return colourRangeText_;
}
QStringList BandPowerTimelinePageModel::heatmapNotes() const {
    if (!page_->analysis()) return {};
    QStringList notes;
    const auto mode = page_->controls().displayMode;
    const auto summary = ap::heatmapAxisSummary(*page_->analysis(), mode, page_->isTimeFrequency());
    // With a result the list has one to three entries in a fixed order: the legend if the summary
    // has one, the reading note in every case, and the reading sentence for Time-Frequency only.
    // Without a result it is empty.
    if (summary.legend) notes.append(text(*summary.legend));
    notes.append(text(tl::kHeatmapReadingNote));
    if (page_->isTimeFrequency()) notes.append(text(ap::heatmapReadingSentence(mode)));
    return notes;
}
QString BandPowerTimelinePageModel::bandSummaryCaption() const {
    // Depends on the display mode alone, so it needs no check for a result, unlike
    // heatmapCaption().
    return text(ap::axisSummaryCaption(ap::bandSummaryAxisSummary(page_->controls().displayMode)));
}
QString BandPowerTimelinePageModel::trendBand() const {
    return text(nevo::toRaw(page_->controls().selectedTrendBand));
}
void BandPowerTimelinePageModel::setTrendBand(const QString& raw) {
    // An out parameter: its starting value is never used, since the page is called only when
    // fromRaw() reports a match.
    nevo::PowerSpectrumFrequencyBand band{};
    if (nevo::fromRaw(raw.toStdString(), band)) page_->setTrendBand(band);
}
QVariantList BandPowerTimelinePageModel::trendBandOptions() const {
    QVariantList options;
    for (const auto band : nevo::kAllPowerSpectrumFrequencyBands)
        options.append(QVariantMap{{QStringLiteral("value"), text(nevo::toRaw(band))},
                                   {QStringLiteral("title"), text(nevo::bandTitle(band))}});
    return options;
}
namespace {
// Gives default texts when there is no result, which spares the five getters below a check of
// their own. It reads the band and mode from the controls, as rebuildFigures() does for the chart.
// Each getter call works out the whole set and keeps one field.
ap::TrendTexts trendTextsOf(const ap::BandPowerTimelinePage& page) {
    if (!page.analysis()) return {};
    return ap::trendTexts(*page.analysis(), page.controls().selectedTrendBand, page.controls().displayMode);
}
}  // namespace
QString BandPowerTimelinePageModel::trendTitle() const {
    return text(trendTextsOf(*page_).title);
}
QString BandPowerTimelinePageModel::trendAxisLine() const {
    return text(trendTextsOf(*page_).axisLine);
}
QString BandPowerTimelinePageModel::trendModeText() const {
    return text(trendTextsOf(*page_).modeText);
}
QString BandPowerTimelinePageModel::trendLabel() const {
    return text(trendTextsOf(*page_).accessibilityLabel);
}
QString BandPowerTimelinePageModel::trendValue() const {
    return text(trendTextsOf(*page_).accessibilityValue);
}

// ---- tables ----

QString BandPowerTimelinePageModel::tablesNote() const {
    return text(tl::kTablesNote);
}
QString BandPowerTimelinePageModel::tablesHeading() const {
    // Follows the page's kind and display mode, not the result, so a heading is available before
    // anything is computed.
    return text(ap::timelineTablesHeading(page_->module(), page_->controls().displayMode));
}
QString BandPowerTimelinePageModel::tablesTrailing() const {
    return text(ap::timelineTablesTrailing(page_->controls().displayMode));
}

// ---- actions ----

void BandPowerTimelinePageModel::savePreset() {
    // Only calls the page and emits nothing here; QML reads the preset list again on
    // methodChanged.
    page_->saveParameterPreset();
}
void BandPowerTimelinePageModel::applyPreset() {
    // Choosing and applying are separate steps: setSelectedPresetId() only passes on the choice,
    // and this call asks the page to apply it.
    page_->applySelectedPreset();
}
#include "moc_BandPowerTimelinePageModel.cpp"
