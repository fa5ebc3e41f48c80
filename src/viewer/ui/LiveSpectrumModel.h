#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "base/BackgroundTask.h"
#include "kit/ui/RecordList.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "viewer/ui/RecordingPanelBase.h"

// The live spectrum card beside the traces: the spectrum of up to four selected rows of its
// viewer screen over the window on screen, recomputed 0.35 s after its inputs settle. A change of
// the inputs cancels the running computation; a cancelled computation writes nothing.
//
// GUI thread only; the computation runs on the application model's executor.
class LiveSpectrumModel : public RecordingPanelBase {
    Q_OBJECT
    QML_ELEMENT
    // The selected rows' channels on screen, the window's start and the spectrum's length.
    Q_PROPERTY(QVariantList channelIndexes READ channelIndexes NOTIFY inputsChanged)
    Q_PROPERTY(double startTime READ startTime NOTIFY inputsChanged)
    Q_PROPERTY(double duration READ duration NOTIFY inputsChanged)
    Q_PROPERTY(bool hasRows READ hasRows NOTIFY inputsChanged)
    Q_PROPERTY(bool isComputing READ isComputing NOTIFY stateChanged)
    Q_PROPERTY(bool hasChart READ hasChart NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY stateChanged)
    // One row per channel result (roles seriesId, label, peak (or undefined), colour).
    Q_PROPERTY(RecordListModel* legend READ legendModel CONSTANT)

public:
    struct LegendRow {
        QString id;
        QString label;
        QVariant peak;
        QColor colour;

        bool operator==(const LegendRow&) const = default;
    };

    explicit LiveSpectrumModel(QObject* parent = nullptr);
    ~LiveSpectrumModel() override;

    QVariantList channelIndexes() const;
    double startTime() const { return startTime_; }
    double duration() const { return duration_; }
    bool hasRows() const { return !channels_.empty(); }
    bool isComputing() const { return isComputing_; }
    bool hasChart() const { return analysis_ && !analysis_->channelResults.empty(); }
    QString message() const { return message_; }
    QString summary() const;
    std::vector<LegendRow> legend() const;
    RecordListModel* legendModel() const { return legend_; }

    const std::optional<nevo::PowerSpectrumAnalysis>& analysis() const { return analysis_; }
    static QColor seriesColour(std::size_t position);

signals:
    void inputsChanged();
    void stateChanged();

private:
    // The screen's selection or window moved: the inputs follow.
    void readViewer();
    void inputsMaybeChanged();
    void start();
    void finished(std::uint64_t generation, std::optional<nevo::PowerSpectrumAnalysis> analysis,
                  std::optional<QString> error);

    std::vector<std::int64_t> channels_;
    double startTime_ = 0;
    double duration_ = 0;
    std::string key_;
    QTimer settle_;
    std::unique_ptr<nevo::BackgroundTask> task_;
    std::uint64_t generation_ = 0;
    std::optional<nevo::PowerSpectrumAnalysis> analysis_;
    QString message_;
    bool isComputing_ = false;
    QList<QMetaObject::Connection> viewerConnections_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the computation's owner
    RecordList<LegendRow>* legend_ = nullptr;
};

// Saved spectrum curves handed to the plot without a live model (a saved run's glance).
class LiveSpectrumCurves {
    Q_GADGET
    QML_VALUE_TYPE(liveSpectrumCurves)
public:
    std::vector<nevo::PowerSpectrumChannelResult> channels;
    bool operator==(const LiveSpectrumCurves&) const = default;
};

// The card's chart: curves of the model's result from 1 to 45 Hz in decibels; without a model,
// the `curves` it was given.
class LiveSpectrumPlotItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(LiveSpectrumPlot)
    Q_PROPERTY(LiveSpectrumModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(LiveSpectrumCurves curves READ curves WRITE setCurves NOTIFY modelChanged)
    Q_PROPERTY(QColor secondaryColor MEMBER secondary_ NOTIFY modelChanged)

public:
    explicit LiveSpectrumPlotItem(QQuickItem* parent = nullptr);
    LiveSpectrumModel* model() const { return model_; }
    void setModel(LiveSpectrumModel* model);
    LiveSpectrumCurves curves() const { return curves_; }
    void setCurves(const LiveSpectrumCurves& curves);
    void paint(QPainter* painter) override;

signals:
    void modelChanged();

private:
    QPointer<LiveSpectrumModel> model_;
    LiveSpectrumCurves curves_;
    QColor secondary_ = QColor(0x85, 0x8a, 0x95);
};
