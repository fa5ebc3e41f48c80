/*
 * Presents a regional band power comparison to QML: the page object holds the state, and this
 * model turns it into list rows, tables, charts and plain text values. The constructor fixes the
 * roles and the row key of the lists, makes the page and runs a first refresh(), which reads the
 * page's controls and result and publishes the frame at the end. Edits go the other way: a setter
 * turns QML text into a typed value and passes it to the page, without touching the rows itself.
 * Ids, bands and options cross as text, so the text a getter or role gives out has to stay in the
 * form the matching setter parses.
 */
#include "analysispages/ui/RegionalBandPowerComparisonPageModel.h"

#include <QPointer>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/Numbers.h"
#include "base/Text.h"
#include "export/engine/ChannelGroupExports.h"
#include "export/engine/ResearchExportEngine.h"
#include "figures/Surface.h"
#include "kit/ui/QtConversions.h"

namespace ap = nevo::analysispages;
namespace cg = nevo::analysispages::channelgroup;
using nevo::qt::text;
using nevo::qt::textList;

namespace {

// The list rows and the two single blocks, groupedBarBlock() and bandMatrixBlock(), share this
// map, so a key renamed here changes for both.
QVariantMap blockMap(const cg::FigureBlockItem& item) {
    return {{QStringLiteral("identifier"), text(item.identifier)},
            {QStringLiteral("height"), item.height},
            {QStringLiteral("captionLines"), textList(item.axis.summaryLines())},
            {QStringLiteral("accessibilityPrefix"), text(item.axis.accessibilityPrefix)},
            {QStringLiteral("infoText"), text(item.infoText)}};
}

// Each row has a single role that carries the whole map, and the block's identifier is the row
// key, so two blocks in one list need different identifiers.
RecordList<cg::FigureBlockItem>* blockList(QObject* parent) {
    return new RecordList<cg::FigureBlockItem>(
        {{"figureBlock", [](const cg::FigureBlockItem& item) { return QVariant(blockMap(item)); }}},
        [](const cg::FigureBlockItem& item) { return text(item.identifier); }, parent);
}

// `band` starts value-initialised merely to have something for fromRaw to fill. It is returned
// after a successful parse alone; unknown text gives nullopt, and the callers then leave the page
// as it was.
std::optional<nevo::PowerSpectrumFrequencyBand> bandFromRaw(const QString& raw) {
    nevo::PowerSpectrumFrequencyBand band{};
    if (!nevo::fromRaw(raw.toStdString(), band)) return std::nullopt;
    return band;
}

// Read in both directions: comparisonMetric() looks up the key for a metric, setComparisonMetric()
// the metric for a key. The order here is also the order of the options offered. A metric without
// an entry would read as an empty string and could not be chosen from QML.
constexpr std::pair<nevo::WindowComparisonMetric, std::string_view> kMetricKeys[] = {
    {nevo::WindowComparisonMetric::difference, "difference"},
    {nevo::WindowComparisonMetric::ratio, "ratio"},
    {nevo::WindowComparisonMetric::decibel, "decibel"},
    {nevo::WindowComparisonMetric::percent, "percent"},
};

}  // namespace

// The lists are built in the initialiser list with this model as their parent, before the page
// exists, so their role functions read nothing but the row they are given. The role names are what
// QML binds to, and the last function of each list gives the key that identifies a row.
RegionalBandPowerComparisonPageModel::RegionalBandPowerComparisonPageModel(
    nevo::AnalysisLaunchContext context, std::shared_ptr<ap::AnalysisPageAppModel> model,
    std::shared_ptr<nevo::Executor> executor, QObject* parent,
    std::optional<nevo::AnalysisRunRecord> savedRun, ap::RegionalBandPowerComparisonPageEngines engines)
    : AnalysisModulePageModel("ChannelGroup", parent),
      bands_(new RecordList<ChannelGroupBandRow>(
          {{"band", [](const ChannelGroupBandRow& b) { return QVariant(text(nevo::toRaw(b.band))); }},
           {"title", [](const ChannelGroupBandRow& b) { return QVariant(text(nevo::bandTitle(b.band))); }},
           {"range",
            [](const ChannelGroupBandRow& b) { return QVariant(text(nevo::bandRangeLabel(b.band))); }},
           {"isOn", [](const ChannelGroupBandRow& b) { return QVariant(b.isOn); }}},
          [](const ChannelGroupBandRow& b) { return text(nevo::toRaw(b.band)); }, this)),
      windows_(new RecordList<ChannelGroupWindowRow>(
          {{"id", [](const ChannelGroupWindowRow& w) { return QVariant(text(w.window.id.text())); }},
           {"label", [](const ChannelGroupWindowRow& w) { return QVariant(text(w.window.label)); }},
           {"startTime", [](const ChannelGroupWindowRow& w) { return QVariant(w.window.startTime); }},
           {"duration", [](const ChannelGroupWindowRow& w) { return QVariant(w.window.duration); }},
           {"sampleRateSummary",
            [](const ChannelGroupWindowRow& w) { return QVariant(text(w.window.sampleRateSummary)); }},
           {"validSampleCount",
            [](const ChannelGroupWindowRow& w) {
                // Widened to 64 bits, so a count above the range of a 32-bit int still arrives
                // intact.
                return QVariant(static_cast<qlonglong>(w.window.validSampleCount));
            }},
           {"warnings", [](const ChannelGroupWindowRow& w) { return QVariant(textList(w.window.warnings)); }},
           {"identifier",
            [](const ChannelGroupWindowRow& w) {
                // Numbered from one by place in the list, not by id: position 0 gives
                // "ChannelGroupWindow1". Removing the first window therefore renumbers the ones
                // after it.
                return QVariant(QStringLiteral("ChannelGroupWindow%1").arg(w.position + 1));
            }}},
          [](const ChannelGroupWindowRow& w) { return text(w.window.id.text()); }, this)),
      groups_(new RecordList<ChannelGroupGroupRow>(
          {{"id", [](const ChannelGroupGroupRow& r) { return QVariant(text(r.group.id.text())); }},
           {"name", [](const ChannelGroupGroupRow& r) { return QVariant(text(r.group.name)); }},
           {"memberIds",
            [](const ChannelGroupGroupRow& r) {
                // Stored ids win over indexes whenever the group has them, in either mode.
                if (r.group.channelIDs) return QVariant(textList(*r.group.channelIDs));
                QStringList ids;
                // Indexes are written in the same "channel-N" form that setMember() reads back, so
                // indexes 0 and 3 become "channel-0" and "channel-3".
                for (const auto i : r.group.channelIndexes) ids.append(QStringLiteral("channel-%1").arg(i));
                return QVariant(ids);
            }},
           {"memberCount",
            [](const ChannelGroupGroupRow& r) {
                const auto& g = r.group;
                // With derived outputs the stored ids are counted, and a group without them counts
                // as zero. Such a group with indexes 0 and 3 thus has two entries in memberIds, a
                // memberCount of 0 and isLegacy true.
                if (r.usesDerivedOutputs)
                    return QVariant(static_cast<int>(g.channelIDs ? g.channelIDs->size() : 0));
                return QVariant(static_cast<int>(g.channelIndexes.size()));
            }},
           {"isLegacy",
            [](const ChannelGroupGroupRow& r) {
                // True for a group that holds no ids while the page works with derived outputs.
                // The same group is not marked once the page leaves that mode, because the flag
                // depends on the mode as well as on the group.
                return QVariant(r.usesDerivedOutputs && !r.group.channelIDs);
            }}},
          [](const ChannelGroupGroupRow& r) { return text(r.group.id.text()); }, this)),
      members_(new RecordList<ChannelGroupMemberRow>(
          {{"id", [](const ChannelGroupMemberRow& m) { return QVariant(text(m.id)); }},
           {"label", [](const ChannelGroupMemberRow& m) { return QVariant(text(m.label)); }},
           {"channelIndex",
            [](const ChannelGroupMemberRow& m) { return QVariant(static_cast<int>(m.channelIndex)); }},
           {"isPair", [](const ChannelGroupMemberRow& m) { return QVariant(m.isPair); }}},
          [](const ChannelGroupMemberRow& m) { return text(m.id); }, this)),
      savedPresets_(new RecordList<ChannelGroupPresetRow>(
          {{"index", [](const ChannelGroupPresetRow& p) { return QVariant(p.index); }},
           {"name", [](const ChannelGroupPresetRow& p) { return QVariant(text(p.loaded.preset.name)); }},
           {"summary", [](const ChannelGroupPresetRow& p) { return QVariant(text(p.loaded.summary())); }},
           {"compactSummary",
            [](const ChannelGroupPresetRow& p) { return QVariant(text(p.loaded.compactSummary())); }}},
          [](const ChannelGroupPresetRow& p) { return text(p.loaded.preset.id.text()); }, this)),
      summaryRows_(new RecordList<ChannelGroupSummaryRow>(
          {{"key", [](const ChannelGroupSummaryRow& r) { return QVariant(text(r.key)); }},
           {"windowLabel", [](const ChannelGroupSummaryRow& r) { return QVariant(text(r.windowLabel)); }},
           {"groupName", [](const ChannelGroupSummaryRow& r) { return QVariant(text(r.groupName)); }},
           {"band", [](const ChannelGroupSummaryRow& r) { return QVariant(text(nevo::toRaw(r.band))); }},
           {"bandTitle",
            [](const ChannelGroupSummaryRow& r) { return QVariant(text(nevo::bandTitle(r.band))); }},
           {"cells",
            [](const ChannelGroupSummaryRow& r) {
                // The cells form a nested list of label and value maps, so the number of figures
                // in a row can vary without a new role.
                QVariantList cells;
                for (const auto& c : r.cells)
                    cells.append(QVariantMap{{QStringLiteral("label"), text(c.label)},
                                             {QStringLiteral("value"), text(c.value)}});
                return QVariant(cells);
            }}},
          [](const ChannelGroupSummaryRow& r) { return text(r.key); }, this)),
      statsRows_(new RecordList<ChannelGroupStatsRow>(
          {{"key", [](const ChannelGroupStatsRow& r) { return QVariant(text(r.key)); }},
           {"title", [](const ChannelGroupStatsRow& r) { return QVariant(text(r.texts.title)); }},
           {"contrast", [](const ChannelGroupStatsRow& r) { return QVariant(text(r.texts.contrast)); }},
           {"pValues", [](const ChannelGroupStatsRow& r) { return QVariant(text(r.texts.pValues)); }},
           {"method", [](const ChannelGroupStatsRow& r) { return QVariant(text(r.texts.method)); }},
           {"designDetails",
            [](const ChannelGroupStatsRow& r) { return QVariant(text(r.texts.designDetails)); }},
           {"interval", [](const ChannelGroupStatsRow& r) { return QVariant(text(r.texts.interval)); }},
           {"infoNote", [](const ChannelGroupStatsRow& r) { return QVariant(text(r.texts.infoNote)); }}},
          [](const ChannelGroupStatsRow& r) { return text(r.key); }, this)),
      windowComparisonBlocks_(blockList(this)),
      timeCourseBlocks_(blockList(this)),
      summaryTable_(new AnalysisTableModel(this)) {
    // `model` and `executor` are moved into the host here, and `context`, `savedRun` and `engines`
    // into the page below, so none of these parameters may be read afterwards.
    ap::AnalysisPageContext host = pageHost(std::move(model), std::move(executor));
    page_ = ap::RegionalBandPowerComparisonPage::make(std::move(context), std::move(savedRun),
                                                      std::move(host), std::move(engines));
    // The base gets a plain pointer while page_ keeps the page alive. This has to follow make()
    // and come before refresh(), which starts with refreshSetup() and dereferences page_
    // throughout.
    setSetup(page_.get());
    refresh();
}

RegionalBandPowerComparisonPageModel::~RegionalBandPowerComparisonPageModel() = default;

QString RegionalBandPowerComparisonPageModel::module() const {
    return text(cg::kTitle);
}

// Null while the page has no result. Otherwise this is the address of the page's own analysis, not
// a copy, so callers should use it at once and not keep it across a change of result.
const nevo::RegionalBandPowerAnalysis* RegionalBandPowerComparisonPageModel::result() const {
    return page_->analysis() ? &*page_->analysis() : nullptr;
}

// Everything besides the result that the charts are drawn from. refresh() compares this value with
// the one used for the last drawing, so a new setting that alters a figure has to be included
// here, or changing it would leave the old charts on show.
nevo::figures::ChannelGroupFigureSettings RegionalBandPowerComparisonPageModel::figureSettings() const {
    const auto& c = page_->controls();
    return {c.displayMode, c.logScale, c.comparisonMetric, page_->usesWorkspacePanels()};
}

// Brings everything QML sees into line with the page. The row lists are rebuilt on every call,
// while the summary table and the charts are remade just when their inputs have changed. The frame
// is published last, after the rows and charts it accompanies are in place.
void RegionalBandPowerComparisonPageModel::refresh() {
    refreshSetup();
    const auto& c = page_->controls();

    std::vector<ChannelGroupBandRow> bandRows;
    // Every band gets a row, selected or not; the isOn role carries the choice.
    for (const auto band : nevo::kAllPowerSpectrumFrequencyBands)
        bandRows.push_back({band, page_->isBandSelected(band)});
    bands_->setRows(bandRows);

    std::vector<ChannelGroupWindowRow> windowRows;
    // The index travels with the window because the identifier role is numbered from it.
    for (std::size_t i = 0; i < c.windows.size(); ++i) windowRows.push_back({c.windows[i], i});
    windows_->setRows(windowRows);
    std::vector<ChannelGroupGroupRow> groupRows;
    // The second value is the page's mode, the same for all groups, and decides how memberCount
    // and isLegacy are worked out.
    for (const auto& g : c.regionPreset.regions) groupRows.push_back({g, page_->isBipolarMode()});
    groups_->setRows(groupRows);

    std::vector<ChannelGroupMemberRow> memberRows;
    // rfind with position 0 tests for a prefix: "channel-4" gives 0 and is a plain channel, while
    // an id that does not start that way gives npos and is marked as a pair. setMember() makes the
    // same distinction.
    for (const auto& m : nevo::RegionMember::members(page_->recording(), page_->bipolarPairs()))
        memberRows.push_back({m.id, m.label, m.index, m.id.rfind("channel-", 0) != 0});
    members_->setRows(memberRows);

    // Kept as a member because loadPreset() looks up the row's index in it. The list and the rows
    // have to be renewed together, or an index from QML would pick a different preset.
    presets_ = page_->availableRegionPresets();
    std::vector<ChannelGroupPresetRow> presetRows;
    for (std::size_t i = 0; i < presets_.size(); ++i)
        presetRows.push_back({static_cast<int>(i), presets_[i]});
    savedPresets_->setRows(presetRows);

    const auto& analysis = page_->analysis();
    std::vector<ChannelGroupSummaryRow> summaries;
    std::vector<ChannelGroupStatsRow> stats;
    std::vector<AnalysisTextRow> parameters;
    if (analysis) {
        for (auto& [label, value] : cg::parameterRows(analysis->parameters))
            parameters.push_back({std::move(label), std::move(value)});
        for (const auto& s : analysis->regionSummaries)
            summaries.push_back({s.id(), s.windowLabel, s.regionName, s.band, cg::summaryCells(s)});
        for (const auto& r : analysis->exploratoryStats)
            stats.push_back({r.id(), cg::exploratoryStatsRow(r, page_->usesWorkspacePanels())});
        // The table is rebuilt and the revision raised once per result, recognised by its id.
        // Since the branch without a result resets shownResult_, the same result coming back after
        // a gap counts as new again.
        if (shownResult_ != analysis->id) {
            shownResult_ = analysis->id;
            ++resultRevision_;
            summaryTable_->setTable(cg::summaryTable(*analysis));
        }
        // The figures follow the display settings, which change without a new result.
        const auto settings = figureSettings();
        // Redrawn when either the result or a display setting differs from the last drawing.
        // Switching the log scale, for example, remakes the charts but leaves the summary table
        // and resultRevision_ alone.
        if (!charted_ || charted_->first != analysis->id || !(charted_->second == settings)) {
            charted_.emplace(analysis->id, settings);
            // The figures get their own shared copy of the analysis, so they do not depend on how
            // long the page keeps its result.
            const auto figures = nevo::figures::ChannelGroupFigures::of(
                std::make_shared<const nevo::RegionalBandPowerAnalysis>(*analysis), settings);
            auto chart = [](const auto& figure) {
                return chartFigureOf(figure, text(figure.accessibilityLabel()));
            };
            // charts_ identifies the charts by position alone, so a reordering or insertion here
            // has to be matched wherever they are read.
            charts_ = {chart(figures.groupedBars),       chart(figures.comparisonBars),
                       chart(figures.comparisonHeatmap), chart(figures.slopePlot),
                       chart(figures.bandMatrix),        chart(figures.timeCourse),
                       chart(figures.timeCourseHeatmap)};
            groupedBarsNote_ = text(figures.groupedBars.note());
        }
    } else {
        // Both markers are reset along with what they guard. If charted_ were kept, the same
        // result returning with unchanged settings would be taken as already drawn and the charts
        // would stay empty.
        shownResult_.reset();
        summaryTable_->clear();
        charts_ = {};
        groupedBarsNote_.clear();
        charted_.reset();
    }
    // Set outside the branch on purpose of emptiness: without a result these vectors are empty,
    // which clears the rows of the previous one.
    summaryRows_->setRows(summaries);
    statsRows_->setRows(stats);
    // These blocks follow the display controls, not the result, so they are filled even when there
    // is no analysis.
    windowComparisonBlocks_->setRows(cg::windowComparisonFigures(c.comparisonMetric));
    timeCourseBlocks_->setRows(cg::timeCourseFigures(c.displayMode));
    parameterRows_->setRows(parameters);

    // The base class name is needed here: the variable being declared is already in scope in its
    // own initialiser and would hide the function of the same name.
    AnalysisFramePage framePage = AnalysisModulePageModel::framePage(*page_);
    framePage.title = std::string(cg::kTitle);
    framePage.subtitle = page_->subtitle();
    framePage.systemImage = std::string(cg::kSystemImage);
    framePage.resultsNote = std::string(cg::kResultsNote);
    publish(framePage);
}

// ---- setup ----

QString RegionalBandPowerComparisonPageModel::overlap() const {
    return text(nevo::enums::toRaw(page_->controls().overlap));
}
// Text that is not a known option is dropped and the overlap stays as it is.
void RegionalBandPowerComparisonPageModel::setOverlap(const QString& raw) {
    if (const auto option = nevo::enums::parse<nevo::PowerSpectrumOverlapOption>(raw.toStdString()))
        page_->setOverlap(*option);
}
// The options are the raw values themselves, the same text that overlap() returns and setOverlap()
// parses.
QStringList RegionalBandPowerComparisonPageModel::overlapOptions() const {
    QStringList options;
    for (const auto option : nevo::kAllPowerSpectrumOverlapOptions)
        options.append(text(nevo::enums::toRaw(option)));
    return options;
}
bool RegionalBandPowerComparisonPageModel::allowsMultipleMembership() const {
    return page_->controls().regionPreset.allowsChannelsInMultipleRegions;
}
QString RegionalBandPowerComparisonPageModel::presetName() const {
    return text(page_->controls().regionPreset.name);
}
// The page takes a whole preset, so the current one is copied, renamed and handed back with its
// regions unchanged. NFC gives equal names equal bytes: "e" followed by a combining acute accent
// is stored as the single character "é".
void RegionalBandPowerComparisonPageModel::setPresetName(const QString& name) {
    nevo::RegionPreset preset = page_->controls().regionPreset;
    preset.name = nevo::text::nfc(name.toStdString());
    page_->setRegionPreset(std::move(preset));
}
QString RegionalBandPowerComparisonPageModel::mappingText() const {
    return text(page_->controls().mappingCSV);
}
// The text is passed on unparsed; importMapping() is a separate step.
void RegionalBandPowerComparisonPageModel::setMappingText(const QString& value) {
    page_->setMappingCSV(value.toStdString());
}
QString RegionalBandPowerComparisonPageModel::inferenceTable() const {
    return text(page_->controls().inferenceCSV);
}
void RegionalBandPowerComparisonPageModel::setInferenceTable(const QString& value) {
    page_->setInferenceCSV(value.toStdString());
}
QString RegionalBandPowerComparisonPageModel::inferenceSource() const {
    return text(page_->controls().inferenceSource);
}
void RegionalBandPowerComparisonPageModel::setInferenceSource(const QString& value) {
    page_->setInferenceSource(value.toStdString());
}
QString RegionalBandPowerComparisonPageModel::inferenceBaselineId() const {
    return nevo::qt::idText(page_->controls().inferenceBaselineID);
}
// Unlike the window and group actions below, this passes the parse result on unchecked. Text that
// is not an id reaches the page as an empty value instead of being ignored.
void RegionalBandPowerComparisonPageModel::setInferenceBaselineId(const QString& id) {
    page_->setInferenceBaseline(nevo::Uuid::parse(id.toStdString()));
}
QString RegionalBandPowerComparisonPageModel::inferenceComparisonId() const {
    return nevo::qt::idText(page_->controls().inferenceComparisonID);
}
// Same rule as for the baseline: unparsable text is passed on as an empty value.
void RegionalBandPowerComparisonPageModel::setInferenceComparisonId(const QString& id) {
    page_->setInferenceComparison(nevo::Uuid::parse(id.toStdString()));
}
QString RegionalBandPowerComparisonPageModel::inferenceGroupId() const {
    return nevo::qt::idText(page_->controls().inferenceGroupID);
}
// An id that does not parse is passed on as an empty value here too, not dropped.
void RegionalBandPowerComparisonPageModel::setInferenceGroupId(const QString& id) {
    page_->setInferenceGroup(nevo::Uuid::parse(id.toStdString()));
}
QString RegionalBandPowerComparisonPageModel::inferenceBand() const {
    return text(nevo::toRaw(page_->controls().inferenceBand));
}
void RegionalBandPowerComparisonPageModel::setInferenceBand(const QString& raw) {
    if (const auto band = bandFromRaw(raw)) page_->setInferenceBand(*band);
}
// The seed goes to QML as text because a number there is a double, exact for whole numbers just up
// to 2^53. As a number, 9007199254740993 would come back as 9007199254740992 and seed a different
// run.
QString RegionalBandPowerComparisonPageModel::inferenceSeed() const {
    return QString::number(page_->controls().inferenceSeed);
}
// Surrounding spaces are accepted. Empty text, other characters or a value beyond 64 bits leave
// `ok` false, and the previous seed stays; a typed 0 is a valid seed, which is why `ok` is tested
// and not the number.
void RegionalBandPowerComparisonPageModel::setInferenceSeed(const QString& value) {
    bool ok = false;
    const qulonglong seed = value.trimmed().toULongLong(&ok);
    if (ok) page_->setInferenceSeed(seed);
}

// ---- display ----

QString RegionalBandPowerComparisonPageModel::displayMode() const {
    return text(nevo::toRaw(page_->controls().displayMode));
}
// An unknown mode is ignored. An accepted one affects the charts through figureSettings(), so
// refresh() redraws them without a new result.
void RegionalBandPowerComparisonPageModel::setDisplayMode(const QString& raw) {
    if (const auto mode = nevo::enums::parse<nevo::PowerSpectrumDisplayMode>(raw.toStdString()))
        page_->setDisplayMode(*mode);
}
// Gives an empty string if the page's metric has no entry in kMetricKeys.
QString RegionalBandPowerComparisonPageModel::comparisonMetric() const {
    for (const auto& [metric, key] : kMetricKeys)
        if (metric == page_->controls().comparisonMetric) return text(key);
    return {};
}
// The keys are distinct, so the loop sets the metric at most once; an unknown key matches nothing
// and changes nothing.
void RegionalBandPowerComparisonPageModel::setComparisonMetric(const QString& key) {
    for (const auto& [metric, k] : kMetricKeys)
        if (key == text(k)) page_->setComparisonMetric(metric);
}
// `value` is the key to hand back to setComparisonMetric(), `title` the text to show.
QVariantList RegionalBandPowerComparisonPageModel::comparisonMetricOptions() const {
    QVariantList options;
    for (const auto& [metric, key] : kMetricKeys)
        options.append(QVariantMap{{QStringLiteral("value"), text(key)},
                                   {QStringLiteral("title"), text(cg::metricTitle(metric))}});
    return options;
}

// ---- results ----

QVariantMap RegionalBandPowerComparisonPageModel::groupedBarBlock() const {
    const auto& c = page_->controls();
    return blockMap(cg::groupedBarFigure(c.displayMode, c.logScale, page_->usesWorkspacePanels()));
}
QVariantMap RegionalBandPowerComparisonPageModel::bandMatrixBlock() const {
    return blockMap(cg::bandMatrixFigure(page_->controls().displayMode));
}
QString RegionalBandPowerComparisonPageModel::groupedBarCaption() const {
    return text(cg::kGroupedBarCaption);
}

// ---- actions ----

void RegionalBandPowerComparisonPageModel::setBand(const QString& raw, bool on) {
    if (const auto band = bandFromRaw(raw)) page_->setBandSelected(*band, on);
}
void RegionalBandPowerComparisonPageModel::addWindow() {
    page_->addWindow();
}
// The id is the text from the window row's id role. One that does not parse is ignored, as in the
// other window and group actions.
void RegionalBandPowerComparisonPageModel::removeWindow(const QString& id) {
    if (const auto u = nevo::Uuid::parse(id.toStdString())) page_->removeWindow(*u);
}
void RegionalBandPowerComparisonPageModel::setWindowLabel(const QString& id, const QString& label) {
    if (const auto u = nevo::Uuid::parse(id.toStdString())) page_->setWindowLabel(*u, label.toStdString());
}
void RegionalBandPowerComparisonPageModel::setWindowStart(const QString& id, double seconds) {
    if (const auto u = nevo::Uuid::parse(id.toStdString())) page_->setWindowStart(*u, seconds);
}
void RegionalBandPowerComparisonPageModel::setWindowDuration(const QString& id, double seconds) {
    if (const auto u = nevo::Uuid::parse(id.toStdString())) page_->setWindowDuration(*u, seconds);
}
void RegionalBandPowerComparisonPageModel::addGroup() {
    page_->addChannelGroup();
}
void RegionalBandPowerComparisonPageModel::removeGroup(const QString& id) {
    if (const auto u = nevo::Uuid::parse(id.toStdString())) page_->removeGroup(*u);
}
void RegionalBandPowerComparisonPageModel::renameGroup(const QString& id, const QString& name) {
    if (const auto u = nevo::Uuid::parse(id.toStdString())) page_->renameGroup(*u, name.toStdString());
}
// Adds or removes one member of a group. `memberId` comes in two forms, "channel-N" for a plain
// channel and a pair's id text for a bipolar pair, and the prefix decides which page call is made.
void RegionalBandPowerComparisonPageModel::setMember(const QString& groupId, const QString& memberId,
                                                     bool on) {
    const auto group = nevo::Uuid::parse(groupId.toStdString());
    if (!group) return;
    const std::string member = memberId.toStdString();
    if (member.rfind("channel-", 0) == 0) {
        // The prefix is eight characters long, so "channel-12" leaves "12" to parse. If the rest
        // is not a whole number nothing is changed, and the return below keeps such an id from
        // being looked up among the pairs.
        if (const auto index = nevo::numbers::parseInteger(std::string_view(member).substr(8)))
            page_->setChannelMembership(*group, *index, on);
        return;
    }
    // The page needs the pair itself, not its id, so it is looked up among the current pairs.
    // Letter case is disregarded because the same id may be written in capitals or small letters.
    // The first match ends the search, and an id with no match does nothing.
    for (const auto& pair : page_->bipolarPairs())
        if (pair.id.text() == member || text(pair.id.text()).compare(memberId, Qt::CaseInsensitive) == 0)
            return page_->setPairMembership(*group, pair, on);
}
void RegionalBandPowerComparisonPageModel::selectAllChannels() {
    page_->selectAllChannels();
}
void RegionalBandPowerComparisonPageModel::clearAllChannels() {
    page_->clearAllChannels();
}
// The index counts into presets_ as of the last refresh(). With three presets, 0 to 2 are
// accepted, while -1 and 3 do nothing; the sign is tested first, before the cast to an unsigned
// type.
void RegionalBandPowerComparisonPageModel::loadPreset(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < presets_.size())
        page_->applyLoadedPreset(presets_[static_cast<std::size_t>(index)]);
}
void RegionalBandPowerComparisonPageModel::savePreset() {
    page_->saveChannelGroupPreset();
}
void RegionalBandPowerComparisonPageModel::importMapping() {
    page_->importChannelGroupMapping();
}
#include "moc_RegionalBandPowerComparisonPageModel.cpp"
