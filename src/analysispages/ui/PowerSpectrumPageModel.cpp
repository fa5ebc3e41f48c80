/*
 * Presents a power spectrum page to QML as texts, option lists, table cards and chart figures. The
 * controls, the analysis and the preset selection live in `page_`; setters turn QML text into
 * typed values and hand them over, and most getters read `page_` afresh on each call. `refresh()`
 * is the one place that rebuilds what is kept here: charts, parameter rows and table cards, then
 * the published frame. It remembers which result, power mode and scale the charts were made for,
 * so a pass that changes none of them leaves the figures as they are. `page_` has to exist before
 * `refresh()` or a getter runs, which the constructor sees to.
 */
#include "analysispages/ui/PowerSpectrumPageModel.h"

#include <QPointer>
#include <QVariantMap>
#include <set>
#include <utility>

#include "figures/PowerSpectrumCharts.h"
#include "kit/ui/QtConversions.h"

namespace ap = nevo::analysispages;
namespace psd = nevo::analysispages::psd;
using nevo::qt::text;

namespace {

// A chart with the accessible value it gives itself.
template <class Chart>
ChartFigure chartOf(Chart chart, QString name) {
    // Read before the chart is moved into the figure on the next line; afterwards `chart` may be
    // left empty.
    QString value = text(chart.accessibilityValue());
    return chartFigureOf(std::move(chart), std::move(name), std::move(value));
}

// Built by hand because these heads draw into a rectangle with a set of colours, not with the
// width and dark flag that chartFigureOf passes on.
ChartFigure headsFigure(const nevo::PowerSpectrumTopography& topography) {
    // Both functions share this one immutable copy of the topography, so the figure stays drawable
    // after the page has moved on to another result, even on a background thread.
    auto heads = std::make_shared<const nevo::PowerSpectrumTopographyHeads>(
        nevo::PowerSpectrumTopographyHeads{topography});
    ChartFigure figure;
    figure.height = [heads](nevo::figures::Surface& surface, double width) {
        return heads->height(surface, width);
    };
    figure.draw = [heads](nevo::figures::Surface& surface, double width, bool dark) {
        // The rectangle's height is asked for at the same width as `height` above, so the heads
        // fill exactly the implicit height a ChartItem measured for them.
        heads->draw(surface, {0, 0, width, heads->height(surface, width)},
                    nevo::ScalpHeadColours::forAppearance(dark));
    };
    figure.accessibleName = QStringLiteral("Scalp Topography");
    // Figures compare by this pointer alone. Left null, the figure would equal an empty
    // ChartFigure, and ChartItem::setFigure would return without showing it.
    figure.identity = std::make_shared<const int>(0);
    return figure;
}

// Makes the entries of a picker: `value` is the enum's raw text, the form `parsed` reads back when
// QML returns the choice, and `title` is what the user sees.
template <class E>
QVariantList options(std::initializer_list<std::pair<E, std::string_view>> list) {
    QVariantList out;
    for (const auto& [value, title] : list)
        out.append(QVariantMap{{QStringLiteral("value"), text(nevo::toRaw(value))},
                               {QStringLiteral("title"), text(title)}});
    return out;
}

// Reads an enum from the text QML sends. The result is empty when the text names no value, and the
// setters below then leave the page's control unchanged.
template <class E>
std::optional<E> parsed(const QString& raw) {
    return nevo::enums::parse<E>(raw.toStdString());
}

}  // namespace

PowerSpectrumPageModel::PowerSpectrumPageModel(nevo::AnalysisLaunchContext context,
                                               std::shared_ptr<ap::AnalysisPageAppModel> model,
                                               std::shared_ptr<nevo::Executor> executor, QObject* parent,
                                               ap::PowerSpectrumPageEngines engines,
                                               std::optional<nevo::AnalysisRunRecord> savedRun)
    : AnalysisModulePageModel("PowerSpectrum", parent),
      tableCards_(new RecordList<PsdTableCard>(
          {{"title", [](const PsdTableCard& c) { return QVariant(text(c.title)); }},
           {"caption", [](const PsdTableCard& c) { return QVariant(text(c.caption)); }},
           {"table", [](const PsdTableCard& c) { return QVariant::fromValue(c.table); }},
           {"cardNotes", [](const PsdTableCard& c) { return QVariant(c.notes); }}},
          [](const PsdTableCard& c) { return text(c.title); }, this)) {
    followsControlsInProvenance_ = true;
    ap::AnalysisPageContext host = pageHost(std::move(model), std::move(executor));
    page_ = ap::PowerSpectrumPage::make(std::move(context), ap::PowerSpectrumSubanalysis::fullSpectrum, true,
                                        std::move(savedRun), std::move(host), std::move(engines));
    // The base class gets a plain pointer while `page_` keeps the ownership. `refresh()`
    // dereferences `page_`, so it comes last.
    setSetup(page_.get());
    refresh();
}

PowerSpectrumPageModel::~PowerSpectrumPageModel() = default;

QString PowerSpectrumPageModel::module() const {
    return text(psd::kTitle);
}

// Brings everything QML shows in line with `page_`. A figure made anew gets a new identity, which
// makes its ChartItem measure and draw again and miss the image cache, so each chart is rebuilt
// only when something it depends on has changed.
void PowerSpectrumPageModel::refresh() {
    refreshSetup();

    const auto& analysis = page_->analysis();
    const auto mode = page_->controls().displayMode;
    const bool shared = page_->controls().topographySharedScale;
    std::vector<AnalysisTextRow> parameters;
    if (analysis) {
        for (const auto& [label, value] : psd::spectrumParameterRows(analysis->parameters))
            parameters.push_back({label, value});
        // `chartedResult_` is empty at first and after a pass without an analysis, so the first
        // result after either counts as new.
        const bool newResult = chartedResult_ != analysis->id;
        if (newResult) {
            chartedResult_ = analysis->id;
            // The curves get their own shared copy of the channel results, independent of how long
            // the page keeps this analysis.
            curves_.results = std::make_shared<const std::vector<nevo::PowerSpectrumChannelResult>>(
                analysis->channelResults);
            // The ratio and peak charts depend on the result alone. Going from absolute to
            // relative power therefore keeps both figures, and their drawn images with them.
            bandRatioChart_ = chartOf(nevo::figures::BandRatioChart{analysis->channelResults, true},
                                      text(nevo::figures::BandRatioChart::accessibilityLabel()));
            peakChart_ = chartOf(nevo::figures::PeakFrequencyChart{analysis->channelResults},
                                 text(nevo::figures::PeakFrequencyChart::accessibilityLabel()));
        }
        // The power and the scale only draw again: nothing recomputes.
        if (newResult || chartedMode_ != mode) {
            // Held in a local because its label comes from the chart itself, whereas the ratio and
            // peak charts have a label common to the type.
            const nevo::figures::WorkspaceBandPowerBars bars{
                analysis->channelResults, mode == nevo::PowerSpectrumDisplayMode::relative};
            bandPowerChart_ = chartOf(bars, text(bars.accessibilityLabel()));
        }
        if (newResult || chartedMode_ != mode || chartedScale_ != shared) {
            // Without a topography the figure is the empty one, so `isEmpty` is true and nothing
            // of an earlier result's heads remains.
            const auto& topography = page_->topography();
            topographyHeads_ = topography ? headsFigure(*topography) : ChartFigure{};
        }
        // Noted only after both comparisons above; set earlier, they would find no change. With
        // the same result, a new mode rebuilds the bars and the heads, while a new scale alone
        // rebuilds just the heads.
        chartedMode_ = mode;
        chartedScale_ = shared;
    } else {
        // The charts are emptied below, so the notes of what they showed must go too. Otherwise
        // the same result coming back would look already charted and its figures would stay empty.
        chartedResult_.reset();
        chartedMode_.reset();
        chartedScale_.reset();
        curves_ = {};
        bandPowerChart_ = bandRatioChart_ = peakChart_ = topographyHeads_ = {};
    }
    // Without an analysis `parameters` is still empty, so this also clears the rows of the
    // previous result.
    parameterRows_->setRows(parameters);

    std::vector<PsdTableCard> cards;
    std::set<std::string> titles;
    for (const auto& card : page_->tableCards()) {
        QVariantList notes;
        for (const auto& note : card.notes)
            notes.append(QVariantMap{{QStringLiteral("text"), text(note.text)},
                                     {QStringLiteral("identifier"), text(note.identifier)}});
        // The card's title is the key under which its table model is looked up, so two cards of
        // one page need different titles.
        cards.push_back({card.title, card.caption, tableModels_.table(card.title, card.table), notes});
        titles.insert(card.title);
    }
    tableCards_->setRows(cards);
    // Comes after setRows, so the list already holds the new cards when the models are narrowed
    // down to their titles.
    tableModels_.keepOnly(titles);

    // The class name is needed: the local variable hides the method of the same name. The base
    // fills in the common part, and the three fields below are then set for this page.
    AnalysisFramePage framePage = AnalysisModulePageModel::framePage(*page_);
    framePage.title = page_->title();
    framePage.systemImage = std::string(psd::kSystemImage);
    framePage.resultsNote = std::string(psd::kResultsNote);
    // Published last, once the charts, rows and tables of this pass are in place.
    publish(framePage);
}

// ---- setup ----

QString PowerSpectrumPageModel::view() const {
    return text(ap::toRaw(page_->controls().view));
}
void PowerSpectrumPageModel::setView(const QString& title) {
    // A view's raw text doubles as its title, so the title QML sends back can be parsed like any
    // other raw value.
    if (const auto v = parsed<ap::PowerSpectrumSubanalysis>(title)) page_->setView(*v);
}
QVariantList PowerSpectrumPageModel::viewOptions() const {
    QVariantList out;
    for (const auto v : psd::kAllSubanalyses)
        out.append(QVariantMap{{QStringLiteral("value"), text(ap::toRaw(v))},
                               {QStringLiteral("title"), text(ap::toRaw(v))},
                               {QStringLiteral("hint"), text(psd::subanalysisHint(v))},
                               {QStringLiteral("identifier"),
                                QStringLiteral("PowerSpectrumSubanalysis-") + text(ap::toRaw(v))}});
    return out;
}
QString PowerSpectrumPageModel::viewPickerInfo() const {
    return text(psd::kViewPickerInfo);
}

QString PowerSpectrumPageModel::rawSourceNote() const {
    return text(psd::kRawSourceNote);
}
QString PowerSpectrumPageModel::safetyNote() const {
    return text(psd::kSafetyNote);
}

QString PowerSpectrumPageModel::algorithm() const {
    // The same raw text as the `value` of one of `algorithmOptions()`, which lets a picker find
    // its current entry. Overlap, segment strategy and display mode work the same way.
    return text(nevo::toRaw(page_->controls().algorithm));
}
void PowerSpectrumPageModel::setAlgorithm(const QString& raw) {
    if (const auto v = parsed<nevo::PowerSpectrumAlgorithm>(raw)) page_->setAlgorithm(*v);
}
QString PowerSpectrumPageModel::overlap() const {
    return text(nevo::toRaw(page_->controls().overlap));
}
void PowerSpectrumPageModel::setOverlap(const QString& raw) {
    if (const auto v = parsed<nevo::PowerSpectrumOverlapOption>(raw)) page_->setOverlap(*v);
}
QString PowerSpectrumPageModel::segmentStrategy() const {
    return text(nevo::toRaw(page_->controls().segmentStrategy));
}
void PowerSpectrumPageModel::setSegmentStrategy(const QString& raw) {
    if (const auto v = parsed<nevo::PowerSpectrumSegmentStrategy>(raw)) page_->setSegmentStrategy(*v);
}
QString PowerSpectrumPageModel::displayMode() const {
    return text(nevo::toRaw(page_->controls().displayMode));
}
void PowerSpectrumPageModel::setDisplayMode(const QString& raw) {
    if (const auto v = parsed<nevo::PowerSpectrumDisplayMode>(raw)) page_->setDisplayMode(*v);
}
void PowerSpectrumPageModel::setTopographySharedScale(bool shared) {
    // Needs no parsing. In `refresh()` a change of this flag rebuilds the topography heads and no
    // other chart.
    page_->setTopographySharedScale(shared);
}
QVariantList PowerSpectrumPageModel::algorithmOptions() const {
    return options<nevo::PowerSpectrumAlgorithm>(
        {{nevo::PowerSpectrumAlgorithm::fft, "FFT"}, {nevo::PowerSpectrumAlgorithm::welch, "Welch PSD"}});
}
QVariantList PowerSpectrumPageModel::overlapOptions() const {
    using O = nevo::PowerSpectrumOverlapOption;
    // The titles are for display only: choosing "50%" sends back the raw text of `O::fifty`, not
    // the percentage.
    return options<O>({{O::zero, "0%"}, {O::twentyFive, "25%"}, {O::fifty, "50%"}, {O::seventyFive, "75%"}});
}
QVariantList PowerSpectrumPageModel::segmentOptions() const {
    using S = nevo::PowerSpectrumSegmentStrategy;
    return options<S>(
        {{S::balanced, psd::segmentStrategyTitle(S::balanced)},
         {S::maximumFrequencyResolution, psd::segmentStrategyTitle(S::maximumFrequencyResolution)}});
}
QVariantList PowerSpectrumPageModel::powerOptions() const {
    using D = nevo::PowerSpectrumDisplayMode;
    return options<D>({{D::absolute, "Absolute"}, {D::relative, "Relative"}});
}
QString PowerSpectrumPageModel::segmentNote() const {
    return text(psd::segmentStrategyNote(page_->controls().segmentStrategy));
}
QString PowerSpectrumPageModel::infraslowWarning() const {
    return text(psd::kInfraslowWarning);
}
QString PowerSpectrumPageModel::bandEdgeNote() const {
    return text(psd::kBandEdgeMethodNote);
}
QVariantList PowerSpectrumPageModel::presetOptions() const {
    QVariantList out;
    // The id is written with the same `text()` as in `presetSelection()`, so the selected preset
    // can be matched by comparing strings.
    for (const auto& preset : page_->presets())
        out.append(QVariantMap{{QStringLiteral("id"), text(preset.id.text())},
                               {QStringLiteral("name"), text(preset.name)}});
    return out;
}
QString PowerSpectrumPageModel::presetSelection() const {
    const auto id = page_->presetSelection();
    // An empty string stands for no selected preset, in both directions.
    return id ? text(id->text()) : QString();
}
void PowerSpectrumPageModel::setPresetSelection(const QString& id) {
    // Empty text clears the selection. Text that does not parse as a UUID also arrives as no
    // value, unlike in the enum setters, which ignore what they cannot read.
    page_->selectPreset(id.isEmpty() ? std::nullopt : nevo::Uuid::parse(id.toStdString()));
}

// ---- results ----

bool PowerSpectrumPageModel::hasChannelResults() const {
    // The first test guards the second: without an analysis there is nothing to dereference.
    return page_->analysis() && !page_->analysis()->channelResults.empty();
}
QString PowerSpectrumPageModel::psdCaption() const {
    return page_->analysis() ? text(ap::axisSummaryCaption(psd::psdCurveAxisSummary(*page_->analysis())))
                             : QString();
}
QString PowerSpectrumPageModel::bandPowerCaption() const {
    // Depends on the power mode and not on a result, so the caption is there before the first
    // analysis.
    return text(ap::axisSummaryCaption(psd::bandPowerAxisSummary(page_->controls().displayMode, true)));
}
QString PowerSpectrumPageModel::bandRatioCaption() const {
    return text(ap::axisSummaryCaption(psd::bandRatioAxisSummary()));
}
QString PowerSpectrumPageModel::topographyCaption() const {
    // The card is a temporary one, filled from the current result and controls on each call.
    // Without an analysis it stays as constructed, and its caption is still asked for with the
    // page's time range.
    const auto range = page_->analysisRange();
    nevo::PowerSpectrumTopographyCard card;
    if (page_->analysis())
        card.update(*page_->analysis(), page_->recording(), page_->controls().displayMode,
                    page_->controls().topographySharedScale);
    return text(card.caption(range.start, range.duration));
}
QString PowerSpectrumPageModel::topographyNote() const {
    if (!page_->analysis()) return {};
    nevo::PowerSpectrumTopographyCard card;
    card.update(*page_->analysis(), page_->recording(), page_->controls().displayMode,
                page_->controls().topographySharedScale);
    // Tested before the topography, so a recording with too few placed channels gets an
    // explanation; if there is simply no topography, the note is empty.
    if (card.content() == nevo::PowerSpectrumTopographyCard::Content::tooFewPlaced)
        return text(nevo::PowerSpectrumTopographyCard::tooFewPlacedText());
    return card.topography() ? text(nevo::PowerSpectrumTopographyCard::headsNote(*card.topography()))
                             : QString();
}
QString PowerSpectrumPageModel::tablesNote() const {
    return text(psd::kTablesNote);
}
QString PowerSpectrumPageModel::tablesFootnote() const {
    return text(page_->tablesFootnote());
}
bool PowerSpectrumPageModel::isHandoffEnabled() const {
    // `hasHandoff()` comes first, so the link is not asked for until there is an analysis with a
    // completed recipe.
    return hasHandoff() && page_->handoffLink().isEnabled();
}
bool PowerSpectrumPageModel::hasHandoff() const {
    return page_->analysis() && page_->cycle().completedRecipe;
}

// Returns one flat list in which headings and exports are rows with the same six keys. A heading
// has an empty `kind` and is disabled; `section` repeats the heading's title on each export
// beneath it.
QVariantList PowerSpectrumPageModel::exportItems() const {
    QVariantList items;
    const auto heading = [&](const QString& title) {
        items.append(QVariantMap{{QStringLiteral("kind"), QString()},
                                 {QStringLiteral("title"), title},
                                 {QStringLiteral("systemImage"), QString()},
                                 {QStringLiteral("identifier"), QString()},
                                 {QStringLiteral("enabled"), false},
                                 {QStringLiteral("section"), title}});
    };
    heading(QStringLiteral("Individual files"));
    // Every kind is listed whether or not it can be exported now; `enabled` carries the
    // difference, so the list keeps its shape as results come and go.
    for (const auto kind : psd::kSpectrumExportKinds) {
        const auto& t = psd::spectrumExportTexts(kind);
        items.append(QVariantMap{{QStringLiteral("kind"), text(t.kind)},
                                 {QStringLiteral("title"), text(t.buttonTitle)},
                                 {QStringLiteral("systemImage"), text(t.systemImage)},
                                 {QStringLiteral("identifier"), text(t.identifier)},
                                 {QStringLiteral("enabled"), page_->canExport(kind)},
                                 {QStringLiteral("section"), QStringLiteral("Individual files")}});
    }
    if (page_->controls().view == ap::PowerSpectrumSubanalysis::scalpTopography)
        heading(QStringLiteral("Scalp Topography"));
    // These rows appear in the scalp topography view alone. The "topography-" prefix tells their
    // kinds from the spectrum exports above, and all formats share one enabled state.
    if (page_->controls().view == ap::PowerSpectrumSubanalysis::scalpTopography)
        for (const auto format : psd::kTopographyExports)
            items.append(QVariantMap{
                {QStringLiteral("kind"), QStringLiteral("topography-") + text(psd::toRaw(format))},
                {QStringLiteral("title"), text(psd::topographyExportTitle(format))},
                {QStringLiteral("systemImage"), QString()},
                {QStringLiteral("identifier"),
                 QStringLiteral("ScalpTopographyExport-") + text(psd::toRaw(format))},
                {QStringLiteral("enabled"), page_->canExportTopography()},
                {QStringLiteral("section"), QStringLiteral("Scalp Topography")}});
    return items;
}

// ---- actions ----

void PowerSpectrumPageModel::applyPreset() {
    // Takes no id: the page applies the preset last chosen through `setPresetSelection()`.
    page_->applySelectedPreset();
}
void PowerSpectrumPageModel::savePreset() {
    page_->saveCurrentPreset();
}
#include "moc_PowerSpectrumPageModel.cpp"
