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
#include "analysispages/ui/AnalysisModulePageModel.h"
#include "analysispages/ui/ChartItem.h"
#include "analysispages/ui/TimeDomainMetricsPageModel.h"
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

class SpectrogramPageModel : public AnalysisModulePageModel {
    Q_OBJECT

    // ---- setup: method ----
    // [{value, title}] of the four overlaps: "0%", "25%", "50%", "75%".
    Q_PROPERTY(QVariantList overlapOptions READ overlapOptions CONSTANT)
    Q_PROPERTY(QString overlap READ overlap WRITE setOverlap NOTIFY methodChanged)
    Q_PROPERTY(QString methodNote READ methodNote CONSTANT)

    Q_PROPERTY(QString channelsNote READ channelsNote CONSTANT)

    Q_PROPERTY(bool hasChannelResults READ hasChannelResults NOTIFY figuresChanged)
    // key, title, identifier, caption, notes, figure: one per analysed channel, in result order.
    Q_PROPERTY(RecordListModel* heatmaps READ heatmaps CONSTANT)
    Q_PROPERTY(QString tablesNote READ tablesNote CONSTANT)
    Q_PROPERTY(QString tablesHandoffNote READ tablesHandoffNote CONSTANT)

public:
    SpectrogramPageModel(nevo::AnalysisLaunchContext context,
                         std::shared_ptr<nevo::analysispages::AnalysisPageAppModel> model,
                         std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr,
                         nevo::analysispages::SpectrogramPageEngines engines =
                             nevo::analysispages::SpectrogramPageEngines::standard());
    ~SpectrogramPageModel() override;

    const nevo::analysispages::SpectrogramPage& page() const { return *page_; }
    QString module() const override;

    QVariantList overlapOptions() const;
    QString overlap() const;
    void setOverlap(const QString& raw);
    QString methodNote() const;

    QString channelsNote() const;

    bool hasChannelResults() const { return page_->hasChannelResults(); }
    RecordListModel* heatmaps() { return heatmaps_; }
    QString tablesNote() const;
    QString tablesHandoffNote() const;

private:
    void refresh() override;

    std::shared_ptr<nevo::analysispages::SpectrogramPage> page_;
    RecordList<SpectrogramHeatmapRow>* heatmaps_;
    // The channel results the heat maps were made for (a new result brings its own buffer, made
    // while the shown one still lived): new figures only for a new result.
    const nevo::SpectrogramChannelResult* chartedResults_ = nullptr;
    bool charted_ = false;
};
