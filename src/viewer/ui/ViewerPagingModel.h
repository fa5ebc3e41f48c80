#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <QtQml/qqmlregistration.h>

#include "kit/ui/RecordList.h"
#include "signal/WaveformWindowCache.h"
#include "viewer/ViewerScreen.h"

class QTimer;
class ViewerModel;

namespace nevo {
class Executor;
class WaveformWindowCache;
class ViewerWindowLoader;
class ViewerAutoPaging;
}  // namespace nevo

// The window of one viewer screen and its paging (`ViewerModel.paging`): the window's start and
// length through the clamp, the page and step commands, the zoom of its length with the zoom
// history, automatic paging, the gestures that move it (drags, pinches, the wheel, the timeline
// bar and the slider), the window's loads with the limit card, and what is drawn along the time
// axis: the ruler labels, the recording's gaps and junctions in the window and the timeline's
// markers over the whole recording. Every move of the window reloads it, is kept in the tab's
// session and goes to the other side of a synchronised comparison. GUI thread only.
class ViewerPagingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each viewer screen makes its own parts")
    // ---- the window (seconds) ----
    Q_PROPERTY(double windowStart READ windowStart WRITE setWindowStart NOTIFY windowChanged)
    Q_PROPERTY(double windowDuration READ windowDuration WRITE setWindowDuration NOTIFY windowChanged)
    // The latest start that still shows a whole window.
    Q_PROPERTY(double latestWindowStart READ latestWindowStart NOTIFY windowChanged)
    Q_PROPERTY(bool isAutoPaging READ isAutoPaging NOTIFY pagingChanged)
    Q_PROPERTY(bool canZoomBack READ canZoomBack NOTIFY pagingChanged)
    Q_PROPERTY(int zoomHistoryCount READ zoomHistoryCount NOTIFY pagingChanged)

    // ---- loading ----
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadChanged)
    Q_PROPERTY(bool hasWindowLimit READ hasWindowLimit NOTIFY loadChanged)
    // title, message, offerTitle ("" when no shorter window fits), fittingDurationSeconds.
    Q_PROPERTY(QVariantMap windowLimit READ windowLimit NOTIFY loadChanged)
    // Loads started by this screen (tests and tools).
    Q_PROPERTY(int loadCount READ loadCount NOTIFY loadChanged)
    // The start the shown rows were loaded for, or undefined without rows.
    Q_PROPERTY(QVariant loadedWindowStart READ loadedWindowStart NOTIFY loadChanged)

    // ---- the time axis and the timeline ----
    Q_PROPERTY(QString durationText READ durationText NOTIFY recordingChanged)
    // The five labels under the timeline bar.
    Q_PROPERTY(QStringList timelineTickLabels READ timelineTickLabels NOTIFY recordingChanged)
    Q_PROPERTY(QString timelineAccessibilityValue READ timelineAccessibilityValue NOTIFY windowChanged)
    // The time strip's labels (roles x, text), changed in place from page to page.
    Q_PROPERTY(RecordListModel* rulerLabels READ rulerLabels CONSTANT)
    // The recording's gaps in the window (roles x, width, showsTag, tag, identifier) and its
    // junctions (roles x, tagX, tag, identifier), plot points.
    Q_PROPERTY(RecordListModel* gapOverlays READ gapOverlays CONSTANT)
    Q_PROPERTY(RecordListModel* junctionOverlays READ junctionOverlays CONSTANT)
    // Timeline markers over the whole recording (roles kind: "gap", "excluded" or "tick"; x and
    // width as fractions of the bar; color of a tick).
    Q_PROPERTY(RecordListModel* timelineMarkers READ timelineMarkers CONSTANT)

public:
    // A label of the time strip, by its place along the strip.
    struct RulerLabel {
        std::size_t position = 0;
        double x = 0;
        std::string text;

        bool operator==(const RulerLabel&) const = default;
    };
    // A mark on the recording's timeline, by its place in the list.
    struct TimelineMarker {
        std::size_t position = 0;
        QString kind;  // "gap", "excluded" or "tick"
        double x = 0;
        std::optional<double> width;
        std::optional<QColor> color;

        bool operator==(const TimelineMarker&) const = default;
    };

    ViewerPagingModel(ViewerModel& viewer, std::shared_ptr<nevo::Executor> executor,
                      nevo::WaveformWindowCache& cache);
    ~ViewerPagingModel() override;

    double windowStart() const;
    void setWindowStart(double seconds);
    double windowDuration() const;
    void setWindowDuration(double seconds);
    double latestWindowStart() const;
    bool isAutoPaging() const;
    bool canZoomBack() const;
    int zoomHistoryCount() const;

    bool isLoading() const;
    bool hasWindowLimit() const;
    QVariantMap windowLimit() const;
    int loadCount() const { return loadCount_; }
    QVariant loadedWindowStart() const;

    QString durationText() const;
    QStringList timelineTickLabels() const;
    QString timelineAccessibilityValue() const;
    RecordListModel* rulerLabels() const { return rulerLabels_; }
    RecordListModel* gapOverlays() const { return gapOverlays_; }
    RecordListModel* junctionOverlays() const { return junctionOverlays_; }
    RecordListModel* timelineMarkers() const { return timelineMarkers_; }
    // What the lists show, as it is now.
    std::vector<RulerLabel> currentRulerLabels() const;
    std::vector<nevo::ViewerGapBand> currentGaps() const;
    std::vector<nevo::ViewerJunctionMark> currentJunctions() const;
    std::vector<TimelineMarker> currentTimelineMarkers() const;

    // The loaded window: its traces (empty while none) and the shared window they are part of.
    const std::vector<nevo::SignalTrace>& traces() const;
    nevo::WaveformWindow window() const;
    // A shown run's window replayed with its ICA components kept, loaded with the cleaned one
    // while "Show Original" is on and the run has an ICA removal; else empty.
    nevo::WaveformWindow originalWindow() const;

    // ---- commands (through the window-start clamp) ----
    Q_INVOKABLE void pageBackward();
    Q_INVOKABLE void pageForward();
    Q_INVOKABLE void stepBackward();
    Q_INVOKABLE void stepForward();
    Q_INVOKABLE void jumpToStart();
    Q_INVOKABLE void jumpToEnd();
    // The go-to jump: closes the panel, centres the window on `seconds` (through the clamp) and
    // reveals the annotations at that time.
    Q_INVOKABLE void jumpTo(double seconds);
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void resetZoom();
    Q_INVOKABLE void zoomBack();
    // False when the press was swallowed by the 0.25-s guard.
    Q_INVOKABLE bool toggleAutoPaging();
    // The window-limit card's offer: a window of that length, the start clamped again.
    Q_INVOKABLE void showShorter(double seconds);

    // ---- gestures (points) ----
    // The end of a horizontal drag over the traces: pans by dx over the plot width.
    Q_INVOKABLE void dragEnded(double dx, double dy, double plotWidth);
    // The end of a pinch with its final scale.
    Q_INVOKABLE void pinchEnded(double scale);
    // One wheel or trackpad delta, and the end of that scroll.
    Q_INVOKABLE void scrollDelta(double dx, double dy, double plotWidth);
    Q_INVOKABLE void scrollEnded(double plotWidth);
    // The timeline bar: thumb geometry for a bar width, a drag step and its end.
    Q_INVOKABLE QVariantMap timelineThumb(double barWidth) const;
    Q_INVOKABLE void timelineDragChanged(double pressX, double x, double barWidth);
    Q_INVOKABLE void timelineDragEnded(double x, double barWidth);
    // The footer's window-start slider: a move (throttled) and letting go.
    Q_INVOKABLE void sliderMoved(double value);
    Q_INVOKABLE void sliderReleased(double value);

    // ---- for the screen ----
    // The start through the clamp; a change reloads, is stored and goes to the other side.
    void applyStart(double requested);
    // Loads the window the screen's state names (nothing before the screen appears).
    void reloadWindow();
    // The screen appeared (a fresh header is read) or went away (the running load is dropped).
    void screenAppeared();
    void screenDisappeared();
    // The automatic paging interval, when the display's setting changes.
    void setAutoPageSeconds(double seconds);
    // A new clock for automatic paging.
    void clockChanged();
    // Brings the time strip's and the plot's lists in line with the window, the plot's width and
    // the recording; the timeline's with the recording.
    void syncOverlays();
    void syncTimelineMarkers();

signals:
    void windowChanged();
    void pagingChanged();
    void loadChanged();
    void recordingChanged();

private:
    void makeLoader();
    void pollAutoPaging();

    ViewerModel& viewer_;
    std::shared_ptr<nevo::Executor> executor_;
    nevo::WaveformWindowCache& cache_;
    std::unique_ptr<nevo::ViewerWindowLoader> loader_;
    std::unique_ptr<nevo::ViewerAutoPaging> autoPaging_;
    QTimer* autoPagingTimer_ = nullptr;
    nevo::ViewerScrollNavigator scrollNavigator_;
    nevo::ViewerTimelineScrub timelineScrub_;
    nevo::ViewerSliderThrottle sliderThrottle_;
    int loadCount_ = 0;
    // The header of the last load, kept with the recording state it was read for.
    std::shared_ptr<const nevo::EDFHeader> header_;
    std::optional<nevo::ViewerReloadKey> headerKey_;

    RecordList<RulerLabel>* rulerLabels_ = nullptr;
    RecordList<nevo::ViewerGapBand>* gapOverlays_ = nullptr;
    RecordList<nevo::ViewerJunctionMark>* junctionOverlays_ = nullptr;
    RecordList<TimelineMarker>* timelineMarkers_ = nullptr;
};
