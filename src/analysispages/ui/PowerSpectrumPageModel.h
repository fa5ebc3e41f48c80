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

#include "analysispages/AnalysisPageAppModel.h"
#include "analysispages/PowerSpectrumPage.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/AnalysisModulePageModel.h"
#include "analysispages/ui/AnalysisTableModel.h"
#include "analysispages/ui/ChartItem.h"
#include "analysispages/ui/PsdPlotItem.h"
#include "analysispages/ui/TimeDomainMetricsPageModel.h"
#include "base/Executor.h"
#include "kit/ui/RecordList.h"
#include "workspace/WorkspacePages.h"

// One table card of the view shown.
struct PsdTableCard {
    std::string title;
    std::string caption;
    AnalysisTableModel* table = nullptr;  // the card's own, changed in place
    QVariantList notes;

    bool operator==(const PsdTableCard&) const = default;
};

class PowerSpectrumPageModel : public AnalysisModulePageModel {
    Q_OBJECT

    // ---- setup: view ----
    Q_PROPERTY(bool hasViewPicker READ hasViewPicker CONSTANT)
    Q_PROPERTY(QString view READ view WRITE setView NOTIFY viewChanged)
    // [{value, title, hint, identifier}] of the five views.
    Q_PROPERTY(QVariantList viewOptions READ viewOptions CONSTANT)
    Q_PROPERTY(QString viewPickerInfo READ viewPickerInfo CONSTANT)

    Q_PROPERTY(QString rawSourceNote READ rawSourceNote CONSTANT)
    Q_PROPERTY(QString safetyNote READ safetyNote CONSTANT)

    // ---- setup: method ----
    Q_PROPERTY(QString algorithm READ algorithm WRITE setAlgorithm NOTIFY methodChanged)
    Q_PROPERTY(QString overlap READ overlap WRITE setOverlap NOTIFY methodChanged)
    Q_PROPERTY(QString segmentStrategy READ segmentStrategy WRITE setSegmentStrategy NOTIFY methodChanged)
    Q_PROPERTY(QString displayMode READ displayMode WRITE setDisplayMode NOTIFY methodChanged)
    Q_PROPERTY(bool topographySharedScale READ topographySharedScale WRITE setTopographySharedScale NOTIFY
                   methodChanged)
    // [{value, title}] lists of the controls.
    Q_PROPERTY(QVariantList algorithmOptions READ algorithmOptions CONSTANT)
    Q_PROPERTY(QVariantList overlapOptions READ overlapOptions CONSTANT)
    Q_PROPERTY(QVariantList segmentOptions READ segmentOptions CONSTANT)
    Q_PROPERTY(QVariantList powerOptions READ powerOptions CONSTANT)
    Q_PROPERTY(QString segmentNote READ segmentNote NOTIFY methodChanged)
    Q_PROPERTY(QString infraslowWarning READ infraslowWarning CONSTANT)
    Q_PROPERTY(QString bandEdgeNote READ bandEdgeNote CONSTANT)
    // [{id, name}] and the shown selection ("" for none).
    Q_PROPERTY(QVariantList presetOptions READ presetOptions NOTIFY methodChanged)
    Q_PROPERTY(QString presetSelection READ presetSelection WRITE setPresetSelection NOTIFY methodChanged)

    Q_PROPERTY(bool hasChannelResults READ hasChannelResults NOTIFY figuresChanged)
    Q_PROPERTY(PsdCurves curves READ curves NOTIFY figuresChanged)
    Q_PROPERTY(QString psdCaption READ psdCaption NOTIFY figuresChanged)
    Q_PROPERTY(ChartFigure bandPowerChart READ bandPowerChart NOTIFY figuresChanged)
    Q_PROPERTY(QString bandPowerCaption READ bandPowerCaption NOTIFY figuresChanged)
    Q_PROPERTY(ChartFigure bandRatioChart READ bandRatioChart NOTIFY figuresChanged)
    Q_PROPERTY(QString bandRatioCaption READ bandRatioCaption CONSTANT)
    Q_PROPERTY(ChartFigure peakChart READ peakChart NOTIFY figuresChanged)
    Q_PROPERTY(ChartFigure topographyHeads READ topographyHeads NOTIFY figuresChanged)
    Q_PROPERTY(QString topographyCaption READ topographyCaption NOTIFY figuresChanged)
    Q_PROPERTY(QString topographyNote READ topographyNote NOTIFY figuresChanged)
    Q_PROPERTY(QString tablesNote READ tablesNote CONSTANT)
    Q_PROPERTY(QString tablesFootnote READ tablesFootnote NOTIFY tablesChanged)
    // The tables of the view, keyed by title: title, caption, table (an AnalysisTableModel),
    // cardNotes ([{text, identifier}]).
    Q_PROPERTY(RecordListModel* tableCards READ tableCards CONSTANT)

    Q_PROPERTY(bool hasHandoff READ hasHandoff NOTIFY resultChanged)
    // The base's exportItems are [{kind, title, systemImage, identifier, enabled, section}], each
    // section led by an item without a kind that carries its title; a topography export's kind is
    // "topography-png", "-pdf", "-svg" or "-csv". The history follows the selected preset.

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
    RecordListModel* tableCards() { return tableCards_; }

    bool isHandoffEnabled() const override;
    bool hasHandoff() const;
    QVariantList exportItems() const override;

    Q_INVOKABLE void applyPreset();
    Q_INVOKABLE void savePreset();
    // Counts the computes the page started, for tests.
    Q_INVOKABLE int computesStarted() const { return page_->computesStarted(); }

signals:
    void viewChanged();

private:
    void refresh() override;

    std::shared_ptr<nevo::analysispages::PowerSpectrumPage> page_;
    RecordList<PsdTableCard>* tableCards_;
    AnalysisTablePool tableModels_{this};
    PsdCurves curves_;
    ChartFigure bandPowerChart_;
    ChartFigure bandRatioChart_;
    ChartFigure peakChart_;
    ChartFigure topographyHeads_;
    std::optional<nevo::Uuid> chartedResult_;
    std::optional<nevo::PowerSpectrumDisplayMode> chartedMode_;
    std::optional<bool> chartedScale_;
};
