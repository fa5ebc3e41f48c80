#pragma once

// The Power Spectral Analysis page as QML sees it: the core page's controls (view, data source,
// window, method, power, presets, channels), its figures (the interactive plot's curves, the band
// power, band ratio and peak frequency charts, the scalp maps), its tables and parameter rows, its
// actions and the frame it fills (`frame`). The window model makes it with the page's launch
// context and the window's analysis-page context; it starts computing when QML calls appear()
// and stops when it disappears or goes. GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <QtQml/qqmlregistration.h>

#include "analysispages/AnalysisPageAppModel.h"
#include "analysispages/PowerSpectrumPage.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/AnalysisModulePageModel.h"
#include "analysispages/ui/AnalysisTableValue.h"
#include "analysispages/ui/ChartItem.h"
#include "analysispages/ui/ProvenanceDetailValue.h"
#include "analysispages/ui/PsdPlotItem.h"
#include "analysispages/ui/TimeDomainMetricsPageModel.h"
#include "base/Executor.h"
#include "kit/ui/RecordList.h"
#include "workspace/WorkspacePages.h"

class PowerSpectrumPageModel : public AnalysisModulePageModel {
    Q_OBJECT

    QML_ELEMENT
    QML_UNCREATABLE("made by the window model")
    // ---- setup: view ----
    Q_PROPERTY(bool hasViewPicker READ hasViewPicker CONSTANT)
    Q_PROPERTY(QString view READ view WRITE setView NOTIFY changed)
    // [{value, title, hint, identifier}] of the five views.
    Q_PROPERTY(QVariantList viewOptions READ viewOptions CONSTANT)
    Q_PROPERTY(QString viewPickerInfo READ viewPickerInfo CONSTANT)

    Q_PROPERTY(QString rawSourceNote READ rawSourceNote CONSTANT)
    Q_PROPERTY(QString safetyNote READ safetyNote CONSTANT)

    // ---- setup: method ----
    Q_PROPERTY(QString algorithm READ algorithm WRITE setAlgorithm NOTIFY changed)
    Q_PROPERTY(QString overlap READ overlap WRITE setOverlap NOTIFY changed)
    Q_PROPERTY(QString segmentStrategy READ segmentStrategy WRITE setSegmentStrategy NOTIFY changed)
    Q_PROPERTY(QString displayMode READ displayMode WRITE setDisplayMode NOTIFY changed)
    Q_PROPERTY(
        bool topographySharedScale READ topographySharedScale WRITE setTopographySharedScale NOTIFY changed)
    // [{value, title}] lists of the controls.
    Q_PROPERTY(QVariantList algorithmOptions READ algorithmOptions CONSTANT)
    Q_PROPERTY(QVariantList overlapOptions READ overlapOptions CONSTANT)
    Q_PROPERTY(QVariantList segmentOptions READ segmentOptions CONSTANT)
    Q_PROPERTY(QVariantList powerOptions READ powerOptions CONSTANT)
    Q_PROPERTY(QString segmentNote READ segmentNote NOTIFY changed)
    Q_PROPERTY(QString infraslowWarning READ infraslowWarning CONSTANT)
    Q_PROPERTY(QString bandEdgeNote READ bandEdgeNote CONSTANT)
    // [{id, name}] and the shown selection ("" for none).
    Q_PROPERTY(QVariantList presetOptions READ presetOptions NOTIFY changed)
    Q_PROPERTY(QString presetSelection READ presetSelection WRITE setPresetSelection NOTIFY changed)

    Q_PROPERTY(bool hasChannelResults READ hasChannelResults NOTIFY changed)
    Q_PROPERTY(PsdCurves curves READ curves NOTIFY changed)
    Q_PROPERTY(QString psdCaption READ psdCaption NOTIFY changed)
    Q_PROPERTY(ChartFigure bandPowerChart READ bandPowerChart NOTIFY changed)
    Q_PROPERTY(QString bandPowerCaption READ bandPowerCaption NOTIFY changed)
    Q_PROPERTY(ChartFigure bandRatioChart READ bandRatioChart NOTIFY changed)
    Q_PROPERTY(QString bandRatioCaption READ bandRatioCaption CONSTANT)
    Q_PROPERTY(ChartFigure peakChart READ peakChart NOTIFY changed)
    Q_PROPERTY(ChartFigure topographyHeads READ topographyHeads NOTIFY changed)
    Q_PROPERTY(QString topographyCaption READ topographyCaption NOTIFY changed)
    Q_PROPERTY(QString topographyNote READ topographyNote NOTIFY changed)
    Q_PROPERTY(QString tablesNote READ tablesNote CONSTANT)
    Q_PROPERTY(QString tablesFootnote READ tablesFootnote NOTIFY changed)
    // [{title, caption, table: AnalysisTableValue, notes: [{text, identifier}]}].
    Q_PROPERTY(QVariantList tableCards READ tableCards NOTIFY changed)
    // The Data & Processing History of the shown result (its selected preset and the excluded
    // windows overlapping its range).
    Q_PROPERTY(ProvenanceDetailValue provenanceDetail READ provenanceDetail NOTIFY changed)

    Q_PROPERTY(bool hasHandoff READ hasHandoff NOTIFY changed)
    // [{kind, title, systemImage, identifier, enabled, section}], each section led by an item
    // without a kind that carries its title.
    Q_PROPERTY(QVariantList exportItems READ exportItems NOTIFY changed)

public:
    PowerSpectrumPageModel(nevo::AnalysisLaunchContext context,
                           std::shared_ptr<nevo::analysispages::AnalysisPageAppModel> model,
                           std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr,
                           nevo::analysispages::PowerSpectrumPageEngines engines =
                               nevo::analysispages::PowerSpectrumPageEngines::standard(),
                           std::optional<nevo::AnalysisRunRecord> savedRun = std::nullopt);
    ~PowerSpectrumPageModel() override;

    nevo::analysispages::PowerSpectrumPage& page() { return *page_; }
    QString module() const override;

    bool hasViewPicker() const { return page_->hasViewPicker(); }
    QString view() const;
    void setView(const QString& title);
    QVariantList viewOptions() const;
    QString viewPickerInfo() const;

    QString rawSourceNote() const;
    QString safetyNote() const;

    QString algorithm() const;
    void setAlgorithm(const QString& raw);
    QString overlap() const;
    void setOverlap(const QString& raw);
    QString segmentStrategy() const;
    void setSegmentStrategy(const QString& raw);
    QString displayMode() const;
    void setDisplayMode(const QString& raw);
    bool topographySharedScale() const { return page_->controls().topographySharedScale; }
    void setTopographySharedScale(bool shared);
    QVariantList algorithmOptions() const;
    QVariantList overlapOptions() const;
    QVariantList segmentOptions() const;
    QVariantList powerOptions() const;
    QString segmentNote() const;
    QString infraslowWarning() const;
    QString bandEdgeNote() const;
    QVariantList presetOptions() const;
    QString presetSelection() const;
    void setPresetSelection(const QString& id);

    bool hasChannelResults() const;
    PsdCurves curves() const { return curves_; }
    QString psdCaption() const;
    ChartFigure bandPowerChart() const { return bandPowerChart_; }
    QString bandPowerCaption() const;
    ChartFigure bandRatioChart() const { return bandRatioChart_; }
    QString bandRatioCaption() const;
    ChartFigure peakChart() const { return peakChart_; }
    ChartFigure topographyHeads() const { return topographyHeads_; }
    QString topographyCaption() const;
    QString topographyNote() const;
    QString tablesNote() const;
    QString tablesFootnote() const;
    QVariantList tableCards() const;
    ProvenanceDetailValue provenanceDetail() const { return provenanceDetail_; }

    bool isHandoffEnabled() const override;
    bool hasHandoff() const;
    QVariantList exportItems() const;

    Q_INVOKABLE void applyPreset();
    Q_INVOKABLE void savePreset();
    // "csv", "json", "png", or a topography format "topography-png", "-pdf", "-svg", "-csv".
    Q_INVOKABLE void exportResult(const QString& kind);
    // Counts the computes the page started, for tests.
    Q_INVOKABLE int computesStarted() const { return page_->computesStarted(); }

private:
    void refresh() override;

    std::shared_ptr<nevo::analysispages::PowerSpectrumPage> page_;
    PsdCurves curves_;
    ChartFigure bandPowerChart_;
    ChartFigure bandRatioChart_;
    ChartFigure peakChart_;
    ChartFigure topographyHeads_;
    ProvenanceDetailValue provenanceDetail_;
    std::optional<nevo::Uuid> chartedResult_;
    std::optional<nevo::PowerSpectrumDisplayMode> chartedMode_;
    std::optional<bool> chartedScale_;
};
