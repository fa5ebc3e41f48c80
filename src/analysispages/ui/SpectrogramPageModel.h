#pragma once

// The Spectrogram page as QML sees it: the core page's controls (data source, window, segment
// overlap, channels), one heat map card per analysed channel, the parameter rows and the actions,
// and the frame it fills (`frame`). The window model makes it with the page's launch context and
// the window's analysis-page context; it computes each time QML calls appear() and stops when it
// disappears or goes. GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

#include "analysispages/AnalysisPageAppModel.h"
#include "analysispages/SpectrogramPage.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/ChartItem.h"
#include "analysispages/ui/TimeDomainPageModel.h"
#include "base/Executor.h"
#include "kit/ui/RecordList.h"
#include "workspace/WorkspacePages.h"

// One channel's heat map card.
struct SpectrogramHeatmapRow {
    std::string key;  // the channel result's id
    std::string title;
    std::string identifier;
    QString caption;
    QStringList notes;
    ChartFigure figure;

    bool operator==(const SpectrogramHeatmapRow& other) const {
        return key == other.key && title == other.title && caption == other.caption && notes == other.notes &&
               figure == other.figure;
    }
};

class SpectrogramPageModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(AnalysisFrameModel* frame READ frame CONSTANT)
    Q_PROPERTY(QString module READ module CONSTANT)

    // ---- setup: data source ----
    Q_PROPERTY(QString dataSourceTitle READ dataSourceTitle NOTIFY changed)
    Q_PROPERTY(QString selectedDataSourceId READ selectedDataSourceId NOTIFY changed)
    // id, title, isProcessed, isSelected, identifier, systemImage.
    Q_PROPERTY(RecordListModel* dataSourceOptions READ dataSourceOptions CONSTANT)
    Q_PROPERTY(QStringList dataSourceWarnings READ dataSourceWarnings NOTIFY changed)

    // ---- setup: window ----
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

    // ---- setup: method ----
    // [{value, title}] of the four overlaps: "0%", "25%", "50%", "75%".
    Q_PROPERTY(QVariantList overlapOptions READ overlapOptions CONSTANT)
    Q_PROPERTY(QString overlap READ overlap WRITE setOverlap NOTIFY changed)
    Q_PROPERTY(QString methodNote READ methodNote CONSTANT)

    // ---- setup: channels ----
    // channelIndex, label, detail, isOn, identifier.
    Q_PROPERTY(RecordListModel* channels READ channels CONSTANT)
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY changed)
    Q_PROPERTY(QString channelCountLabel READ channelCountLabel NOTIFY changed)
    // The All button's state: some calibrated channel the source offers is not selected.
    Q_PROPERTY(bool canSelectAllChannels READ canSelectAllChannels NOTIFY changed)
    Q_PROPERTY(bool noChannelOn READ noChannelOn NOTIFY changed)
    Q_PROPERTY(QString sampleRateFootnote READ sampleRateFootnote NOTIFY changed)
    Q_PROPERTY(QString nonVoltageNote READ nonVoltageNote NOTIFY changed)
    Q_PROPERTY(QString noEligibleChannelsNote READ noEligibleChannelsNote NOTIFY changed)
    Q_PROPERTY(QString channelsNote READ channelsNote CONSTANT)
    Q_PROPERTY(QString analyzedChannelsText READ analyzedChannelsText NOTIFY changed)

    // ---- results ----
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(bool hasChannelResults READ hasChannelResults NOTIFY changed)
    // key, title, identifier, caption, notes, figure: one per analysed channel, in result order.
    Q_PROPERTY(RecordListModel* heatmaps READ heatmaps CONSTANT)
    Q_PROPERTY(QString tablesNote READ tablesNote CONSTANT)
    Q_PROPERTY(QString tablesHandoffNote READ tablesHandoffNote CONSTANT)
    // label, value.
    Q_PROPERTY(RecordListModel* parameterRows READ parameterRows CONSTANT)

    // ---- footer ----
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool canExport READ canExport NOTIFY changed)
    Q_PROPERTY(bool isHandoffEnabled READ isHandoffEnabled NOTIFY changed)
    // [{kind, title, systemImage, identifier}] of the three exports.
    Q_PROPERTY(QVariantList exportItems READ exportItems CONSTANT)

public:
    SpectrogramPageModel(nevo::AnalysisLaunchContext context,
                         std::shared_ptr<nevo::analysispages::AnalysisPageAppModel> model,
                         std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr,
                         nevo::analysispages::SpectrogramPageEngines engines =
                             nevo::analysispages::SpectrogramPageEngines::standard());
    ~SpectrogramPageModel() override;

    const nevo::analysispages::SpectrogramPage& page() const { return *page_; }
    AnalysisFrameModel* frame() { return frame_; }
    QString module() const;

    QString dataSourceTitle() const;
    QString selectedDataSourceId() const;
    RecordListModel* dataSourceOptions() { return dataSourceOptions_; }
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

    QVariantList overlapOptions() const;
    QString overlap() const;
    void setOverlap(const QString& raw);
    QString methodNote() const;

    RecordListModel* channels() { return channels_; }
    QString channelCountText() const;
    QString channelCountLabel() const;
    bool canSelectAllChannels() const;
    bool noChannelOn() const { return page_->controls().selectedChannelIndexes.empty(); }
    QString sampleRateFootnote() const;
    QString nonVoltageNote() const;
    QString noEligibleChannelsNote() const;
    QString channelsNote() const;
    QString analyzedChannelsText() const;

    bool hasResult() const { return page_->analysis().has_value(); }
    bool hasChannelResults() const { return page_->hasChannelResults(); }
    RecordListModel* heatmaps() { return heatmaps_; }
    QString tablesNote() const;
    QString tablesHandoffNote() const;
    RecordListModel* parameterRows() { return parameterRows_; }

    bool canSave() const { return page_->canSave(); }
    bool canExport() const { return page_->canExport(); }
    bool isHandoffEnabled() const;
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
    // "csv", "png", "allResults".
    Q_INVOKABLE void exportResult(const QString& kind);
    // Opens the Research Handoff page the shown result seeds; nothing while the link is off.
    Q_INVOKABLE void openHandoff();
    void setPageOpener(std::function<void(const nevo::workspace::WorkspacePageRequest&)> open) {
        openPage_ = std::move(open);
    }

signals:
    void changed();

private:
    void refresh();

    std::shared_ptr<nevo::analysispages::SpectrogramPage> page_;
    AnalysisFrameModel* frame_;
    RecordList<nevo::analysispages::DataSourceOption>* dataSourceOptions_;
    RecordList<AnalysisChannelRow>* channels_;
    RecordList<SpectrogramHeatmapRow>* heatmaps_;
    RecordList<AnalysisTextRow>* parameterRows_;
    // The channel results the heat maps were made for (a new result brings its own buffer, made
    // while the shown one still lived): new figures only for a new result.
    const nevo::SpectrogramChannelResult* chartedResults_ = nullptr;
    bool charted_ = false;
    std::function<void(const nevo::workspace::WorkspacePageRequest&)> openPage_;
};
