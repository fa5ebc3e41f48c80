#pragma once

// The Time-Domain Signal Metrics page as QML sees it: the core page's controls, results, charts,
// tables, parameter rows and actions, and the frame it fills (`frame`). The window model makes
// it with the page's launch context and the window's analysis-page context; it starts computing
// when QML calls appear() and stops when it disappears or goes. GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <memory>

#include "analysispages/AnalysisPageAppModel.h"
#include "analysispages/TimeDomainPage.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/AnalysisTableValue.h"
#include "analysispages/ui/ProvenanceDetailValue.h"
#include "analysispages/ui/ChartItem.h"
#include "base/Executor.h"
#include "kit/ui/RecordList.h"
#include "workspace/WorkspacePages.h"

struct AnalysisChannelRow {
    std::int64_t index = 0;
    std::string label;
    std::string detail;
    bool isOn = false;

    bool operator==(const AnalysisChannelRow&) const = default;
};

struct AnalysisTableLineRow {
    std::string name;
    QStringList values;

    bool operator==(const AnalysisTableLineRow&) const = default;
};

struct AnalysisTextRow {
    std::string label;
    std::string value;

    bool operator==(const AnalysisTextRow&) const = default;
};

class TimeDomainPageModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(AnalysisFrameModel* frame READ frame CONSTANT)
    Q_PROPERTY(QString module READ module CONSTANT)

    // ---- setup: data source ----
    Q_PROPERTY(QString dataSourceTitle READ dataSourceTitle NOTIFY changed)
    Q_PROPERTY(QString selectedDataSourceId READ selectedDataSourceId NOTIFY changed)
    Q_PROPERTY(bool showsDataSourceOptions READ showsDataSourceOptions NOTIFY changed)
    // id, title, isProcessed, isSelected, identifier, systemImage.
    Q_PROPERTY(RecordListModel* dataSourceOptions READ dataSourceOptions CONSTANT)
    Q_PROPERTY(QStringList dataSourceChips READ dataSourceChips NOTIFY changed)
    Q_PROPERTY(QStringList dataSourceWarnings READ dataSourceWarnings NOTIFY changed)

    // ---- setup: window ----
    // [{value, title}] of the six presets, in menu order.
    Q_PROPERTY(QVariantList windowPresetOptions READ windowPresetOptions CONSTANT)
    Q_PROPERTY(QString windowPreset READ windowPreset WRITE setWindowPreset NOTIFY changed)
    Q_PROPERTY(QString windowPresetTitle READ windowPresetTitle NOTIFY changed)
    Q_PROPERTY(bool isCustomWindow READ isCustomWindow NOTIFY changed)
    Q_PROPERTY(double customStart READ customStart WRITE setCustomStart NOTIFY changed)
    Q_PROPERTY(double customDuration READ customDuration WRITE setCustomDuration NOTIFY changed)
    Q_PROPERTY(bool isWindowUsable READ isWindowUsable NOTIFY changed)
    Q_PROPERTY(QString windowRangeText READ windowRangeText NOTIFY changed)
    Q_PROPERTY(QString windowRangeLabel READ windowRangeLabel NOTIFY changed)
    Q_PROPERTY(QString windowMessage READ windowMessage NOTIFY changed)
    Q_PROPERTY(QString windowNote READ windowNote CONSTANT)

    // ---- setup: channels ----
    // channelIndex, label, detail, isOn, identifier.
    Q_PROPERTY(RecordListModel* channels READ channels CONSTANT)
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY changed)
    Q_PROPERTY(QString channelCountLabel READ channelCountLabel NOTIFY changed)
    Q_PROPERTY(bool canSelectAllChannels READ canSelectAllChannels NOTIFY changed)
    Q_PROPERTY(bool noChannelOn READ noChannelOn NOTIFY changed)
    Q_PROPERTY(QString sampleRateFootnote READ sampleRateFootnote NOTIFY changed)
    Q_PROPERTY(QString nonVoltageNote READ nonVoltageNote NOTIFY changed)
    Q_PROPERTY(QString noEligibleChannelsNote READ noEligibleChannelsNote NOTIFY changed)
    Q_PROPERTY(QString analyzedChannelsText READ analyzedChannelsText NOTIFY changed)

    // ---- results ----
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(ChartFigure metricChart READ metricChart NOTIFY changed)
    Q_PROPERTY(ChartFigure rangeChart READ rangeChart NOTIFY changed)
    Q_PROPERTY(QString metricChartCaption READ metricChartCaption CONSTANT)
    Q_PROPERTY(QString rangeChartCaption READ rangeChartCaption CONSTANT)
    Q_PROPERTY(QString tablesNote READ tablesNote CONSTANT)
    Q_PROPERTY(QString resultUnits READ resultUnits CONSTANT)
    Q_PROPERTY(QStringList tableHeadings READ tableHeadings NOTIFY changed)
    // name, values.
    Q_PROPERTY(RecordListModel* tableLines READ tableLines CONSTANT)
    // The Signal Metrics table for AnalysisResultTable.
    Q_PROPERTY(AnalysisTableValue signalMetricsTable READ signalMetricsTable NOTIFY changed)
    // label, value.
    Q_PROPERTY(RecordListModel* parameterRows READ parameterRows CONSTANT)

    // ---- footer ----
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool canExport READ canExport NOTIFY changed)
    Q_PROPERTY(bool isExporting READ isExporting NOTIFY changed)
    Q_PROPERTY(bool isHandoffEnabled READ isHandoffEnabled NOTIFY changed)
    Q_PROPERTY(QString provenanceTitle READ provenanceTitle NOTIFY changed)
    // The Data & Processing History of the shown result; empty without one.
    Q_PROPERTY(ProvenanceDetailValue provenanceDetail READ provenanceDetail NOTIFY changed)
    // [{kind, title, systemImage, identifier}] of the four exports.
    Q_PROPERTY(QVariantList exportItems READ exportItems CONSTANT)

public:
    TimeDomainPageModel(nevo::AnalysisLaunchContext context,
                        std::shared_ptr<nevo::analysispages::AnalysisPageAppModel> model,
                        std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr,
                        nevo::analysispages::TimeDomainPageEngines engines =
                            nevo::analysispages::TimeDomainPageEngines::standard());
    ~TimeDomainPageModel() override;

    const nevo::analysispages::TimeDomainMetricsPage& page() const { return *page_; }
    AnalysisFrameModel* frame() { return frame_; }
    QString module() const;

    QString dataSourceTitle() const;
    QString selectedDataSourceId() const;
    bool showsDataSourceOptions() const;
    RecordListModel* dataSourceOptions() { return dataSourceOptions_; }
    QStringList dataSourceChips() const;
    QStringList dataSourceWarnings() const;

    QVariantList windowPresetOptions() const;
    QString windowPreset() const;
    void setWindowPreset(const QString& raw);
    QString windowPresetTitle() const;
    bool isCustomWindow() const;
    double customStart() const { return page_->controls().customStart; }
    void setCustomStart(double seconds);
    double customDuration() const { return page_->controls().customDuration; }
    void setCustomDuration(double seconds);
    bool isWindowUsable() const;
    QString windowRangeText() const;
    QString windowRangeLabel() const;
    QString windowMessage() const;
    QString windowNote() const;

    RecordListModel* channels() { return channels_; }
    QString channelCountText() const;
    QString channelCountLabel() const;
    bool canSelectAllChannels() const;
    bool noChannelOn() const { return page_->controls().selectedChannelIndexes.empty(); }
    QString sampleRateFootnote() const;
    QString nonVoltageNote() const;
    QString noEligibleChannelsNote() const;
    QString analyzedChannelsText() const;

    bool hasResult() const { return page_->analysis().has_value(); }
    ChartFigure metricChart() const { return metricChart_; }
    ChartFigure rangeChart() const { return rangeChart_; }
    QString metricChartCaption() const;
    QString rangeChartCaption() const;
    QString tablesNote() const;
    QString resultUnits() const;
    QStringList tableHeadings() const { return tableHeadings_; }
    RecordListModel* tableLines() { return tableLines_; }
    AnalysisTableValue signalMetricsTable() const { return signalMetricsTable_; }
    RecordListModel* parameterRows() { return parameterRows_; }

    bool canSave() const { return page_->canSave(); }
    bool canExport() const { return page_->canExport(); }
    bool isExporting() const { return page_->cycle().isExporting(); }
    bool isHandoffEnabled() const;
    QString provenanceTitle() const;
    ProvenanceDetailValue provenanceDetail() const { return provenanceDetail_; }
    QVariantList exportItems() const;

    // ---- actions ----
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void recompute();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void toggleChannel(int index);
    Q_INVOKABLE void selectAllChannels();
    Q_INVOKABLE void clearChannels();
    Q_INVOKABLE void setDataSource(const QString& id);
    Q_INVOKABLE void save();
    // "csv", "json", "png", "allResults".
    Q_INVOKABLE void exportResult(const QString& kind);
    // "Save As…": a copy of the offered export (a file, or a folder for all results) at `target`;
    // false when it could not be written (the stored copy is untouched either way).
    Q_INVOKABLE bool saveArtifactCopy(const QUrl& source, const QUrl& target);
    // Opens the Research Handoff page the shown result seeds (its recipe's recording, frozen
    // source, range and channels); nothing while the link is off or without a window to open in.
    Q_INVOKABLE void openHandoff();
    void setPageOpener(std::function<void(const nevo::workspace::WorkspacePageRequest&)> open) {
        openPage_ = std::move(open);
    }

signals:
    void changed();

private:
    void refresh();

    std::shared_ptr<nevo::analysispages::TimeDomainMetricsPage> page_;
    AnalysisFrameModel* frame_;
    RecordList<nevo::analysispages::DataSourceOption>* dataSourceOptions_;
    RecordList<AnalysisChannelRow>* channels_;
    RecordList<AnalysisTableLineRow>* tableLines_;
    RecordList<AnalysisTextRow>* parameterRows_;
    QStringList tableHeadings_;
    AnalysisTableValue signalMetricsTable_;
    ProvenanceDetailValue provenanceDetail_;
    ChartFigure metricChart_;
    ChartFigure rangeChart_;
    std::optional<nevo::Uuid> chartedResult_;
    std::function<void(const nevo::workspace::WorkspacePageRequest&)> openPage_;
};
