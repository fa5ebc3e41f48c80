#pragma once

// The Channel Group Band Power Comparison page as QML sees it, over the core RegionalBandPowerComparisonPage,
// on the analysis module view-model base (the frame, the data source choice, the footer states and the shared
// actions: appear, disappear, recompute, cancel, setDataSource, save, saveArtifactCopy, openHandoff). The
// base's window and channel-chip properties are not this page's: it compares `windows` over `groups`. GUI
// thread only. The window model makes it with the page's launch context; it computes once when QML calls
// appear() (not when opened on a saved run) and stops when it disappears or goes.
//
// What QML finds here, by section:
// - Setup. The data source (the base's `dataSourceOptions`, setDataSource). The bands (`bands`: band, title,
//   range, isOn; setBand). The Welch overlap (`overlap`, `overlapOptions`). The windows in order
//   (`windows`: id, label, startTime, duration, sampleRateSummary, validSampleCount, warnings,
//   identifier; addWindow, removeWindow, setWindowLabel, setWindowStart, setWindowDuration). The
//   channel groups of the edited preset (`groups`: id, name, memberIds, memberCount, isLegacy; addGroup,
//   removeGroup, renameGroup), the members a group can hold (`members`: id, label, channelIndex,
//   isPair; setMember(groupId, memberId, on), a member is in a group when the group's memberIds
//   holds its id), `allowsMultipleMembership`, `selectedChannelCount`, selectAllChannels and
//   clearAllChannels. Presets: `presetName`, `savedPresets` (index, name, summary, compactSummary;
//   loadPreset(index)), savePreset. The pasted mapping (`mappingText`, importMapping). The paired-
//   subject inference controls (`inferenceEnabled`, `inferenceTable`, `inferenceSource`,
//   `inferenceBaselineId`, `inferenceComparisonId`, `inferenceGroupId`, `inferenceBand`,
//   `inferenceIndependentSubjects`, `inferenceExchangeability`, `inferenceSeed`).
// - Display, which never recomputes: `displayMode` ("Absolute", "Relative"), `comparisonMetric`
//   ("difference", "ratio", "decibel", "percent"; `comparisonMetricOptions`), `logScale`. Only the
//   compute-relevant edits above make the shown result a draft.
// - Results. `hasResult`; the figure blocks' identifiers, heights and captions
//   (`groupedBarBlock`, `bandMatrixBlock`: maps of identifier, height, captionLines, infoText;
//   `windowComparisonBlocks`, `timeCourseBlocks`: record lists of such maps, each row's
//   `figureBlock`, changed in place) and `groupedBarCaption` (compact layout); the
//   figures themselves for ChartItem, redrawn when a display setting changes (`groupedBarsChart`,
//   the band facets in a row of `contentWidth`; `comparisonBarsChart`, `comparisonHeatmapChart`,
//   `slopePlotChart`; `bandMatrixChart`; `timeCourseChart`, `timeCourseHeatmapChart`), and
//   `groupedBarsNote` (the facets' note for the log-scale setting); the summary table (`summaryTable`, and as
//   rows `summaryRows`: key, windowLabel, groupName, band, bandTitle, cells = [{label, value}] x 5); the
//   exploratory statistics
//   (`statsRows`: key, title, contrast, pValues, method, designDetails, interval, infoNote).
// - Footer: the base's `canSave`, save, `isHandoffEnabled`, openHandoff, `exportItems` and
//   exportResult(kind), `provenanceDetail`.
// `resultRevision` changes with every new result; result() and figureSettings() give the
// completed result and the settings the figures are drawn with.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <QtQml/qqmlregistration.h>

#include "analysispages/AnalysisPageAppModel.h"
#include "analysispages/RegionalBandPowerComparisonPage.h"
#include "analysispages/RegionalBandPowerComparisonTexts.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/AnalysisModulePageModel.h"
#include "analysispages/ui/AnalysisTableModel.h"
#include "analysispages/ui/ChartItem.h"
#include "base/Executor.h"
#include "figures/ChannelGroupCharts.h"
#include "kit/ui/RecordList.h"
#include "workspace/WorkspacePages.h"

struct ChannelGroupBandRow {
    nevo::PowerSpectrumFrequencyBand band{};
    bool isOn = false;
    bool operator==(const ChannelGroupBandRow&) const = default;
};

struct ChannelGroupWindowRow {
    nevo::RegionalAnalysisWindow window;
    std::size_t position = 0;
    bool operator==(const ChannelGroupWindowRow&) const = default;
};

// One channel group; with derived outputs in use only its derived-output ids are its members.
struct ChannelGroupGroupRow {
    nevo::RegionDefinition group;
    bool usesDerivedOutputs = false;
    bool operator==(const ChannelGroupGroupRow&) const = default;
};

struct ChannelGroupMemberRow {
    std::string id;
    std::string label;
    std::int64_t channelIndex = 0;
    bool isPair = false;
    bool operator==(const ChannelGroupMemberRow&) const = default;
};

struct ChannelGroupPresetRow {
    int index = 0;
    nevo::RegionPreset::Loaded loaded;
    bool operator==(const ChannelGroupPresetRow&) const = default;
};

struct ChannelGroupSummaryRow {
    std::string key;
    std::string windowLabel;
    std::string groupName;
    nevo::PowerSpectrumFrequencyBand band{};
    std::vector<nevo::analysispages::channelgroup::SummaryCell> cells;
    bool operator==(const ChannelGroupSummaryRow&) const = default;
};

struct ChannelGroupStatsRow {
    std::string key;
    nevo::analysispages::channelgroup::StatsRowTexts texts;
    bool operator==(const ChannelGroupStatsRow&) const = default;
};

class RegionalBandPowerComparisonPageModel : public AnalysisModulePageModel {
    Q_OBJECT

    QML_ELEMENT
    QML_UNCREATABLE("made by the window model")
    // ---- setup ----
    Q_PROPERTY(RecordListModel* bands READ bands CONSTANT)
    Q_PROPERTY(QString overlap READ overlap WRITE setOverlap NOTIFY methodChanged)
    Q_PROPERTY(QStringList overlapOptions READ overlapOptions CONSTANT)
    Q_PROPERTY(RecordListModel* windows READ windows CONSTANT)
    Q_PROPERTY(RecordListModel* groups READ groups CONSTANT)
    Q_PROPERTY(RecordListModel* members READ members CONSTANT)
    Q_PROPERTY(bool isBipolarMode READ isBipolarMode NOTIFY methodChanged)
    Q_PROPERTY(bool allowsMultipleMembership READ allowsMultipleMembership WRITE setAllowsMultipleMembership
                   NOTIFY methodChanged)
    Q_PROPERTY(int selectedChannelCount READ selectedChannelCount NOTIFY methodChanged)
    Q_PROPERTY(QString presetName READ presetName WRITE setPresetName NOTIFY methodChanged)
    Q_PROPERTY(RecordListModel* savedPresets READ savedPresets CONSTANT)
    Q_PROPERTY(QString mappingText READ mappingText WRITE setMappingText NOTIFY methodChanged)
    Q_PROPERTY(bool inferenceEnabled READ inferenceEnabled WRITE setInferenceEnabled NOTIFY inferenceChanged)
    Q_PROPERTY(QString inferenceTable READ inferenceTable WRITE setInferenceTable NOTIFY inferenceChanged)
    Q_PROPERTY(QString inferenceSource READ inferenceSource WRITE setInferenceSource NOTIFY inferenceChanged)
    // Window and group ids; empty for none.
    Q_PROPERTY(QString inferenceBaselineId READ inferenceBaselineId WRITE setInferenceBaselineId NOTIFY
                   inferenceChanged)
    Q_PROPERTY(QString inferenceComparisonId READ inferenceComparisonId WRITE setInferenceComparisonId NOTIFY
                   inferenceChanged)
    Q_PROPERTY(
        QString inferenceGroupId READ inferenceGroupId WRITE setInferenceGroupId NOTIFY inferenceChanged)
    // "infraslow" ... "gamma".
    Q_PROPERTY(QString inferenceBand READ inferenceBand WRITE setInferenceBand NOTIFY inferenceChanged)
    Q_PROPERTY(bool inferenceIndependentSubjects READ inferenceIndependentSubjects WRITE
                   setInferenceIndependentSubjects NOTIFY inferenceChanged)
    Q_PROPERTY(bool inferenceExchangeability READ inferenceExchangeability WRITE setInferenceExchangeability
                   NOTIFY inferenceChanged)
    // Decimal text of the unsigned 64-bit seed; text that is not one is ignored.
    Q_PROPERTY(QString inferenceSeed READ inferenceSeed WRITE setInferenceSeed NOTIFY inferenceChanged)

    // ---- display ----
    Q_PROPERTY(QString displayMode READ displayMode WRITE setDisplayMode NOTIFY displayChanged)
    Q_PROPERTY(QString comparisonMetric READ comparisonMetric WRITE setComparisonMetric NOTIFY displayChanged)
    // [{value, title}] of the four metrics.
    Q_PROPERTY(QVariantList comparisonMetricOptions READ comparisonMetricOptions CONSTANT)
    Q_PROPERTY(bool logScale READ logScale WRITE setLogScale NOTIFY displayChanged)

    // ---- results ----
    Q_PROPERTY(int resultRevision READ resultRevision NOTIFY resultChanged)
    Q_PROPERTY(QVariantMap groupedBarBlock READ groupedBarBlock NOTIFY figuresChanged)
    // figureBlock (the map above), one row a figure.
    Q_PROPERTY(RecordListModel* windowComparisonBlocks READ windowComparisonBlocks CONSTANT)
    Q_PROPERTY(QVariantMap bandMatrixBlock READ bandMatrixBlock NOTIFY figuresChanged)
    Q_PROPERTY(RecordListModel* timeCourseBlocks READ timeCourseBlocks CONSTANT)
    Q_PROPERTY(QString groupedBarCaption READ groupedBarCaption CONSTANT)
    Q_PROPERTY(ChartFigure groupedBarsChart READ groupedBarsChart NOTIFY chartsChanged)
    Q_PROPERTY(QString groupedBarsNote READ groupedBarsNote NOTIFY chartsChanged)
    Q_PROPERTY(ChartFigure comparisonBarsChart READ comparisonBarsChart NOTIFY chartsChanged)
    Q_PROPERTY(ChartFigure comparisonHeatmapChart READ comparisonHeatmapChart NOTIFY chartsChanged)
    Q_PROPERTY(ChartFigure slopePlotChart READ slopePlotChart NOTIFY chartsChanged)
    Q_PROPERTY(ChartFigure bandMatrixChart READ bandMatrixChart NOTIFY chartsChanged)
    Q_PROPERTY(ChartFigure timeCourseChart READ timeCourseChart NOTIFY chartsChanged)
    Q_PROPERTY(ChartFigure timeCourseHeatmapChart READ timeCourseHeatmapChart NOTIFY chartsChanged)
    Q_PROPERTY(RecordListModel* summaryRows READ summaryRows CONSTANT)
    Q_PROPERTY(AnalysisTableModel* summaryTable READ summaryTable CONSTANT)
    Q_PROPERTY(RecordListModel* statsRows READ statsRows CONSTANT)

public:
    RegionalBandPowerComparisonPageModel(
        nevo::AnalysisLaunchContext context, std::shared_ptr<nevo::analysispages::AnalysisPageAppModel> model,
        std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr,
        std::optional<nevo::AnalysisRunRecord> savedRun = std::nullopt,
        nevo::analysispages::RegionalBandPowerComparisonPageEngines engines =
            nevo::analysispages::RegionalBandPowerComparisonPageEngines::standard());
    ~RegionalBandPowerComparisonPageModel() override;

    const nevo::analysispages::RegionalBandPowerComparisonPage& page() const { return *page_; }
    // The completed result the figures draw (null without one) and the settings they draw it with.
    const nevo::RegionalBandPowerAnalysis* result() const;
    nevo::figures::ChannelGroupFigureSettings figureSettings() const;

    QString module() const override;

    RecordListModel* bands() { return bands_; }
    QString overlap() const;
    void setOverlap(const QString& raw);
    QStringList overlapOptions() const;
    RecordListModel* windows() { return windows_; }
    RecordListModel* groups() { return groups_; }
    RecordListModel* members() { return members_; }
    bool isBipolarMode() const { return page_->isBipolarMode(); }
    bool allowsMultipleMembership() const;
    void setAllowsMultipleMembership(bool on) { page_->setAllowsMultipleMembership(on); }
    int selectedChannelCount() const { return static_cast<int>(page_->selectedChannelCount()); }
    QString presetName() const;
    void setPresetName(const QString& name);
    RecordListModel* savedPresets() { return savedPresets_; }
    QString mappingText() const;
    void setMappingText(const QString& text);
    bool inferenceEnabled() const { return page_->controls().inferenceEnabled; }
    void setInferenceEnabled(bool on) { page_->setInferenceEnabled(on); }
    QString inferenceTable() const;
    void setInferenceTable(const QString& text);
    QString inferenceSource() const;
    void setInferenceSource(const QString& text);
    QString inferenceBaselineId() const;
    void setInferenceBaselineId(const QString& id);
    QString inferenceComparisonId() const;
    void setInferenceComparisonId(const QString& id);
    QString inferenceGroupId() const;
    void setInferenceGroupId(const QString& id);
    QString inferenceBand() const;
    void setInferenceBand(const QString& raw);
    bool inferenceIndependentSubjects() const { return page_->controls().inferenceIndependentSubjects; }
    void setInferenceIndependentSubjects(bool on) { page_->setInferenceIndependentSubjects(on); }
    bool inferenceExchangeability() const { return page_->controls().inferenceExchangeability; }
    void setInferenceExchangeability(bool on) { page_->setInferenceExchangeability(on); }
    QString inferenceSeed() const;
    void setInferenceSeed(const QString& text);

    QString displayMode() const;
    void setDisplayMode(const QString& raw);
    QString comparisonMetric() const;
    void setComparisonMetric(const QString& key);
    QVariantList comparisonMetricOptions() const;
    bool logScale() const { return page_->controls().logScale; }
    void setLogScale(bool on) { page_->setLogScale(on); }

    int resultRevision() const { return resultRevision_; }
    QVariantMap groupedBarBlock() const;
    RecordListModel* windowComparisonBlocks() { return windowComparisonBlocks_; }
    QVariantMap bandMatrixBlock() const;
    RecordListModel* timeCourseBlocks() { return timeCourseBlocks_; }
    QString groupedBarCaption() const;
    ChartFigure groupedBarsChart() const { return charts_.groupedBars; }
    QString groupedBarsNote() const { return groupedBarsNote_; }
    ChartFigure comparisonBarsChart() const { return charts_.comparisonBars; }
    ChartFigure comparisonHeatmapChart() const { return charts_.comparisonHeatmap; }
    ChartFigure slopePlotChart() const { return charts_.slopePlot; }
    ChartFigure bandMatrixChart() const { return charts_.bandMatrix; }
    ChartFigure timeCourseChart() const { return charts_.timeCourse; }
    ChartFigure timeCourseHeatmapChart() const { return charts_.timeCourseHeatmap; }
    RecordListModel* summaryRows() { return summaryRows_; }
    AnalysisTableModel* summaryTable() { return summaryTable_; }
    RecordListModel* statsRows() { return statsRows_; }

    // ---- actions ----
    Q_INVOKABLE void setBand(const QString& raw, bool on);
    Q_INVOKABLE void addWindow();
    Q_INVOKABLE void removeWindow(const QString& id);
    Q_INVOKABLE void setWindowLabel(const QString& id, const QString& label);
    Q_INVOKABLE void setWindowStart(const QString& id, double seconds);
    Q_INVOKABLE void setWindowDuration(const QString& id, double seconds);
    Q_INVOKABLE void addGroup();
    Q_INVOKABLE void removeGroup(const QString& id);
    Q_INVOKABLE void renameGroup(const QString& id, const QString& name);
    // A recorded channel ("channel-3") or a bipolar pair (its id) into or out of a group.
    Q_INVOKABLE void setMember(const QString& groupId, const QString& memberId, bool on);
    Q_INVOKABLE void selectAllChannels();
    Q_INVOKABLE void clearAllChannels();
    Q_INVOKABLE void loadPreset(int index);
    Q_INVOKABLE void savePreset();
    Q_INVOKABLE void importMapping();

signals:
    void inferenceChanged();
    void displayChanged();
    void chartsChanged();

protected:
    void refresh() override;

private:
    std::shared_ptr<nevo::analysispages::RegionalBandPowerComparisonPage> page_;
    RecordList<ChannelGroupBandRow>* bands_;
    RecordList<ChannelGroupWindowRow>* windows_;
    RecordList<ChannelGroupGroupRow>* groups_;
    RecordList<ChannelGroupMemberRow>* members_;
    RecordList<ChannelGroupPresetRow>* savedPresets_;
    RecordList<ChannelGroupSummaryRow>* summaryRows_;
    RecordList<ChannelGroupStatsRow>* statsRows_;
    RecordList<nevo::analysispages::channelgroup::FigureBlockItem>* windowComparisonBlocks_;
    RecordList<nevo::analysispages::channelgroup::FigureBlockItem>* timeCourseBlocks_;
    std::vector<nevo::RegionPreset::Loaded> presets_;
    AnalysisTableModel* summaryTable_;
    struct Charts {
        ChartFigure groupedBars, comparisonBars, comparisonHeatmap, slopePlot, bandMatrix, timeCourse,
            timeCourseHeatmap;
    } charts_;
    QString groupedBarsNote_;
    std::optional<std::pair<nevo::Uuid, nevo::figures::ChannelGroupFigureSettings>> charted_;
    std::optional<nevo::Uuid> shownResult_;
    int resultRevision_ = 0;
};
