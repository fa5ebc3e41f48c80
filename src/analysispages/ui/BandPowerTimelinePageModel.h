#pragma once

// The timeline page as QML sees it, for Band Power Timeline and Time-Frequency Analysis: the core
// page's controls (data source, window, channels, power, overlap, preset, trend band), its
// figures (the heat map, the band summary or the trend), the per-channel bin tables, the
// parameter rows and the actions, and the frame it fills (`frame`). Changing the power or the
// trend band redraws without computing. GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <memory>

#include "analysispages/AnalysisPageAppModel.h"
#include "analysispages/BandPowerTimelinePage.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/AnalysisModulePageModel.h"
#include "analysispages/ui/AnalysisTableModel.h"
#include "analysispages/ui/ChartItem.h"
#include "analysispages/ui/TimeDomainMetricsPageModel.h"
#include "base/Executor.h"
#include "kit/ui/RecordList.h"
#include "workspace/WorkspacePages.h"

struct TimelineTableCard {
    std::string key;  // the channel result's id
    std::string title;
    std::string caption;
    std::string footnote;
    AnalysisTableModel* table = nullptr;  // the card's own, changed in place

    bool operator==(const TimelineTableCard&) const = default;
};

class BandPowerTimelinePageModel : public AnalysisModulePageModel {
    Q_OBJECT
    Q_PROPERTY(bool isTimeFrequency READ isTimeFrequency CONSTANT)

    // ---- setup: method ----
    // "Absolute" or "Relative"; "0%", "25%", "50%", "75%".
    Q_PROPERTY(QString displayMode READ displayMode WRITE setDisplayMode NOTIFY methodChanged)
    Q_PROPERTY(QString overlap READ overlap WRITE setOverlap NOTIFY methodChanged)
    Q_PROPERTY(QStringList overlapOptions READ overlapOptions CONSTANT)
    // [{id, name}] of the saved presets; the selection's id or "".
    Q_PROPERTY(QVariantList presetOptions READ presetOptions NOTIFY methodChanged)
    Q_PROPERTY(QString selectedPresetId READ selectedPresetId WRITE setSelectedPresetId NOTIFY methodChanged)
    Q_PROPERTY(QString methodNote READ methodNote CONSTANT)
    Q_PROPERTY(QString safetyNote READ safetyNote CONSTANT)
    Q_PROPERTY(QString infraslowWarning READ infraslowWarning CONSTANT)

    Q_PROPERTY(QString figuresNote READ figuresNote CONSTANT)
    Q_PROPERTY(ChartFigure heatmapChart READ heatmapChart NOTIFY figuresChanged)
    Q_PROPERTY(QString heatmapCaption READ heatmapCaption NOTIFY figuresChanged)
    Q_PROPERTY(QString colourRangeText READ colourRangeText NOTIFY figuresChanged)
    // The notes the heat map's card hands up: the reading note and, for Time-Frequency, the
    // reading sentence.
    Q_PROPERTY(QStringList heatmapNotes READ heatmapNotes NOTIFY figuresChanged)
    Q_PROPERTY(ChartFigure bandSummaryChart READ bandSummaryChart NOTIFY figuresChanged)
    Q_PROPERTY(QString bandSummaryCaption READ bandSummaryCaption NOTIFY figuresChanged)
    Q_PROPERTY(QString trendBand READ trendBand WRITE setTrendBand NOTIFY trendChanged)
    // [{value, title}] of the six bands.
    Q_PROPERTY(QVariantList trendBandOptions READ trendBandOptions CONSTANT)
    Q_PROPERTY(ChartFigure trendChart READ trendChart NOTIFY trendChanged)
    Q_PROPERTY(QString trendTitle READ trendTitle NOTIFY trendChanged)
    Q_PROPERTY(QString trendAxisLine READ trendAxisLine NOTIFY trendChanged)
    Q_PROPERTY(QString trendModeText READ trendModeText NOTIFY trendChanged)
    Q_PROPERTY(QString trendLabel READ trendLabel NOTIFY trendChanged)
    Q_PROPERTY(QString trendValue READ trendValue NOTIFY trendChanged)

    // ---- tables, parameters ----
    Q_PROPERTY(QString tablesNote READ tablesNote CONSTANT)
    Q_PROPERTY(QString tablesHeading READ tablesHeading NOTIFY tablesChanged)
    Q_PROPERTY(QString tablesTrailing READ tablesTrailing NOTIFY tablesChanged)
    // key, channelTitle, binCaption, footnote, binTable.
    Q_PROPERTY(RecordListModel* tables READ tables CONSTANT)

public:
    BandPowerTimelinePageModel(nevo::AnalysisLaunchContext context, nevo::ResearchAnalysisKind module,
                               std::shared_ptr<nevo::analysispages::AnalysisPageAppModel> model,
                               std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr,
                               nevo::analysispages::BandPowerTimelinePageEngines engines =
                                   nevo::analysispages::BandPowerTimelinePageEngines::standard());
    ~BandPowerTimelinePageModel() override;

    const nevo::analysispages::BandPowerTimelinePage& page() const { return *page_; }
    QString module() const override;
    bool isTimeFrequency() const { return page_->isTimeFrequency(); }

    QString displayMode() const;
    void setDisplayMode(const QString& raw);
    QString overlap() const;
    void setOverlap(const QString& raw);
    QStringList overlapOptions() const;
    QVariantList presetOptions() const;
    QString selectedPresetId() const;
    void setSelectedPresetId(const QString& id);
    QString methodNote() const;
    QString safetyNote() const;
    QString infraslowWarning() const;

    QString figuresNote() const;
    ChartFigure heatmapChart() const { return heatmapChart_; }
    QString heatmapCaption() const;
    QString colourRangeText() const;
    QStringList heatmapNotes() const;
    ChartFigure bandSummaryChart() const { return bandSummaryChart_; }
    QString bandSummaryCaption() const;
    QString trendBand() const;
    void setTrendBand(const QString& raw);
    QVariantList trendBandOptions() const;
    ChartFigure trendChart() const { return trendChart_; }
    QString trendTitle() const;
    QString trendAxisLine() const;
    QString trendModeText() const;
    QString trendLabel() const;
    QString trendValue() const;

    QString tablesNote() const;
    QString tablesHeading() const;
    QString tablesTrailing() const;
    RecordListModel* tables() { return tables_; }

    Q_INVOKABLE void savePreset();
    Q_INVOKABLE void applyPreset();

signals:
    void trendChanged();

private:
    void refresh() override;
    void rebuildFigures();

    std::shared_ptr<nevo::analysispages::BandPowerTimelinePage> page_;
    std::shared_ptr<nevo::Executor> executor_;
    RecordList<TimelineTableCard>* tables_;
    AnalysisTablePool tableModels_{this};
    ChartFigure heatmapChart_;
    ChartFigure bandSummaryChart_;
    ChartFigure trendChart_;
    QString colourRangeText_;
    // What the figures were drawn for: result, display mode, trend band.
    std::optional<std::tuple<nevo::Uuid, nevo::PowerSpectrumDisplayMode, nevo::PowerSpectrumFrequencyBand>>
        drawnFor_;
};
