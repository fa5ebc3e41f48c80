#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "model/research/ExportWindowContext.h"
#include "viewer/ViewerAnnotationOverlays.h"
#include "viewer/ViewerCommandFlags.h"
#include "viewer/ViewerCompareSteps.h"
#include "viewer/ViewerHover.h"
#include "viewer/ViewerScreen.h"
#include "viewer/ui/ViewerAnnotationMarksModel.h"
#include "viewer/ui/WaveformRowsItem.h"

class QTimer;

namespace nevo {
class Executor;
class WaveformWindowCache;
class ViewerWindowLoader;
class ViewerClock;
class ViewerAutoPaging;
class ViewerCompareSteps;
}  // namespace nevo

// The view-model of one viewer screen (a recording tab, a selection tab or one side of a
// comparison): the screen's state over the tab's ViewerSession, its window loads and the values
// the QML pages bind to. Loads run in the background through ViewerWindowLoader (the window
// cache blocks, never on the GUI thread) and come back through the executor. GUI thread only.
//
// QML sets `appModel`, `workspace` and `tabKey` (and `compareSide` for a comparison), then calls
// appear(); disappear() when the screen goes away (the destructor does it too).
class ViewerModel : public QObject {
    Q_OBJECT
    // ---- inputs ----
    Q_PROPERTY(QObject* appModel READ appModel WRITE setAppModel NOTIFY inputsChanged)
    Q_PROPERTY(QObject* workspace READ workspace WRITE setWorkspace NOTIFY inputsChanged)
    // "recording:<UUID>", "selection:<UUID>" or "compare:<UUID>".
    Q_PROPERTY(QString tabKey READ tabKey WRITE setTabKey NOTIFY inputsChanged)
    // "" outside a comparison, else "left" or "right".
    Q_PROPERTY(QString compareSide READ compareSide WRITE setCompareSide NOTIFY inputsChanged)
    // The painted rows this screen feeds (its window, rows and scales).
    Q_PROPERTY(WaveformRowsItem* rowsItem READ rowsItem WRITE setRowsItem NOTIFY inputsChanged)

    // ---- the recording ----
    Q_PROPERTY(bool recordingAvailable READ recordingAvailable NOTIFY recordingChanged)
    Q_PROPERTY(QString recordingId READ recordingId NOTIFY recordingChanged)
    Q_PROPERTY(QString recordingName READ recordingName NOTIFY recordingChanged)
    Q_PROPERTY(double viewableEnd READ viewableEnd NOTIFY recordingChanged)
    Q_PROPERTY(bool isWorkspaceTab READ isWorkspaceTab CONSTANT)
    Q_PROPERTY(bool hasRowFilter READ hasRowFilter NOTIFY recordingChanged)
    Q_PROPERTY(bool showsCleanedRun READ showsCleanedRun NOTIFY recordingChanged)
    Q_PROPERTY(bool isComparePane READ isComparePane NOTIFY inputsChanged)
    Q_PROPERTY(bool isActiveComparePane READ isActiveComparePane NOTIFY compareChanged)
    Q_PROPERTY(bool isCompareSyncOn READ isCompareSyncOn NOTIFY compareChanged)
    // A comparison tab's two recordings, read from the workspace by the tab key (no need to
    // appear): empty outside a comparison.
    Q_PROPERTY(QString compareLeftRecordingId READ compareLeftRecordingId NOTIFY compareChanged)
    Q_PROPERTY(QString compareRightRecordingId READ compareRightRecordingId NOTIFY compareChanged)
    // The run a cleaned view shows: its id and name, empty otherwise.
    Q_PROPERTY(QString cleanedRunId READ cleanedRunId NOTIFY recordingChanged)
    Q_PROPERTY(QString cleanedRunName READ cleanedRunName NOTIFY recordingChanged)
    // A cleaned run is also shown replayed without its removal.
    Q_PROPERTY(bool showsOriginal READ showsOriginal WRITE setShowsOriginal NOTIFY displayChanged)
    // The library's recordings, newest import first: [{title, recordingId}]; and those this
    // screen's recording can be compared with (all but its own).
    Q_PROPERTY(QVariantList libraryRecordings READ libraryRecordings NOTIFY recordingChanged)
    Q_PROPERTY(QVariantList compareCandidates READ compareCandidates NOTIFY recordingChanged)
    // The montage's name, "As recorded" without one.
    Q_PROPERTY(QString montageName READ montageName NOTIFY recordingChanged)
    // The toolbar's channel counts: rows shown of the channels that can be drawn.
    Q_PROPERTY(int channelsShown READ channelsShown NOTIFY rowsChanged)
    Q_PROPERTY(int drawableChannelCount READ drawableChannelCount NOTIFY recordingChanged)

    // ---- the window (seconds) ----
    Q_PROPERTY(double windowStart READ windowStart WRITE setWindowStart NOTIFY windowChanged)
    Q_PROPERTY(double windowDuration READ windowDuration WRITE setWindowDuration NOTIFY windowChanged)
    // The latest start that still shows a whole window.
    Q_PROPERTY(double latestWindowStart READ latestWindowStart NOTIFY windowChanged)

    // ---- display ----
    Q_PROPERTY(double gain READ gain WRITE setGain NOTIFY displayChanged)
    // Raw values: "50uV" ... "10mV"; "negativeUp" / "positiveUp". Stored settings.
    Q_PROPERTY(QString amplitudeScale READ amplitudeScale WRITE setAmplitudeScale NOTIFY displayChanged)
    Q_PROPERTY(bool amplitudeAutoFit READ amplitudeAutoFit WRITE setAmplitudeAutoFit NOTIFY displayChanged)
    Q_PROPERTY(QString polarity READ polarity WRITE setPolarity NOTIFY displayChanged)
    Q_PROPERTY(bool inspectorWide READ inspectorWide WRITE setInspectorWide NOTIFY displayChanged)
    Q_PROPERTY(double autoPageSeconds READ autoPageSeconds WRITE setAutoPageSeconds NOTIFY displayChanged)
    Q_PROPERTY(QString filterLabel READ filterLabel NOTIFY displayChanged)  // "Raw" without a filter
    // The session's filter as JSON text of FilterSettings; writing it reloads.
    Q_PROPERTY(
        QString filterSettingsJson READ filterSettingsJson WRITE setFilterSettingsJson NOTIFY displayChanged)

    // ---- rows ----
    // 0 automatic, -1 all rows, n > 0 that many.
    Q_PROPERTY(int rowsPerScreen READ rowsPerScreen WRITE setRowsPerScreen NOTIFY rowsChanged)
    Q_PROPERTY(double rowHeight READ rowHeight NOTIFY rowsChanged)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowsChanged)
    // One map per displayed row, top to bottom: traceId, label, unit, channelIndex, top, height,
    // isSelected, isFocused, badMark ("", "bad", "suggested"), badLines, uncalibrated.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY rowsChanged)
    // The rows' vertical scroll position, points (written by the trace list).
    Q_PROPERTY(double scrollOffset READ scrollOffset WRITE setScrollOffset NOTIFY scrollChanged)
    // The trace area's measured size (rows and label column), points.
    Q_PROPERTY(QSizeF traceAreaSize READ traceAreaSize WRITE setTraceAreaSize NOTIFY rowsChanged)
    Q_PROPERTY(double tabWidth READ tabWidth WRITE setTabWidth NOTIFY layoutChanged)
    Q_PROPERTY(
        QStringList selectedTraceIds READ selectedTraceIds WRITE setSelectedTraceIds NOTIFY rowsChanged)
    // A channel index, or undefined.
    Q_PROPERTY(QVariant focusedChannel READ focusedChannel WRITE setFocusedChannel NOTIFY rowsChanged)
    Q_PROPERTY(bool canZoomRowsIn READ canZoomRowsIn NOTIFY rowsChanged)
    Q_PROPERTY(bool canZoomRowsOut READ canZoomRowsOut NOTIFY rowsChanged)

    // ---- loading ----
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadChanged)
    Q_PROPERTY(bool hasWindowLimit READ hasWindowLimit NOTIFY loadChanged)
    // title, message, offerTitle ("" when no shorter window fits), fittingDurationSeconds.
    Q_PROPERTY(QVariantMap windowLimit READ windowLimit NOTIFY loadChanged)
    // Loads started by this screen (tests and tools).
    Q_PROPERTY(int loadCount READ loadCount NOTIFY loadChanged)
    // The start the shown rows were loaded for, or undefined without rows.
    Q_PROPERTY(QVariant loadedWindowStart READ loadedWindowStart NOTIFY loadChanged)

    // ---- modes and flags ----
    Q_PROPERTY(bool controlsVisible READ controlsVisible WRITE setControlsVisible NOTIFY modesChanged)
    Q_PROPERTY(bool isAutoPaging READ isAutoPaging NOTIFY modesChanged)
    Q_PROPERTY(bool isZoomAreaArmed READ isZoomAreaArmed WRITE setZoomAreaArmed NOTIFY modesChanged)
    Q_PROPERTY(bool isAnnotating READ isAnnotating WRITE setAnnotating NOTIFY modesChanged)
    Q_PROPERTY(bool referenceRulerVisible READ referenceRulerVisible WRITE setReferenceRulerVisible NOTIFY
                   modesChanged)
    Q_PROPERTY(bool caliperVisible READ caliperVisible WRITE setCaliperVisible NOTIFY modesChanged)
    Q_PROPERTY(bool showGoTo READ showGoTo WRITE setShowGoTo NOTIFY modesChanged)
    // Drawing mode and the electrode map: flags the drawing layer and the side panels follow.
    Q_PROPERTY(bool isDrawing READ isDrawing WRITE setDrawing NOTIFY modesChanged)
    Q_PROPERTY(bool showElectrodeMap READ showElectrodeMap WRITE setShowElectrodeMap NOTIFY modesChanged)
    Q_PROPERTY(bool canZoomBack READ canZoomBack NOTIFY modesChanged)
    Q_PROPERTY(int zoomHistoryCount READ zoomHistoryCount NOTIFY modesChanged)
    // A sheet, panel, dialog, pending import or error is up.
    Q_PROPERTY(bool isPresentingModal READ isPresentingModal NOTIFY modesChanged)
    // The keyboard focus scope takes the keys: no modal, and the active side of a comparison.
    Q_PROPERTY(bool keyboardActive READ keyboardActive NOTIFY modesChanged)
    // Bumped when the last modal closes, so the page hands the keys back to the viewer.
    Q_PROPERTY(int keyboardRequestToken READ keyboardRequestToken NOTIFY modesChanged)
    // The menu's command flags (ViewerCommandFlags field names); empty while no table is published.
    Q_PROPERTY(QVariantMap commandFlags READ commandFlags NOTIFY modesChanged)

    // ---- footer, strips and overlays ----
    Q_PROPERTY(int fileAnnotationCount READ fileAnnotationCount NOTIFY recordingChanged)
    Q_PROPERTY(int addedAnnotationCount READ addedAnnotationCount NOTIFY recordingChanged)
    Q_PROPERTY(int visibleChannelCount READ visibleChannelCount NOTIFY recordingChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY recordingChanged)
    // The five labels under the timeline bar.
    Q_PROPERTY(QStringList timelineTickLabels READ timelineTickLabels NOTIFY recordingChanged)
    Q_PROPERTY(QString timelineAccessibilityValue READ timelineAccessibilityValue NOTIFY windowChanged)
    // Follows the loaded rows (not the area's size, which the notice itself changes).
    Q_PROPERTY(bool showsUncalibratedNotice READ showsUncalibratedNotice NOTIFY loadChanged)
    Q_PROPERTY(QVariantList annotationOverlays READ annotationOverlays NOTIFY overlaysChanged)
    // The same marks as rows changed in place from page to page (the trace area's label layer).
    Q_PROPERTY(QObject* annotationMarks READ annotationMarks CONSTANT)
    // The annotations shown over the traces whatever their kind filter (a jump reveals them).
    Q_PROPERTY(QStringList visibleAnnotationIDs READ visibleAnnotationIDs WRITE setVisibleAnnotationIDs NOTIFY
                   overlaysChanged)
    // The go-to panel's list: {id, onsetSeconds, text}, file annotations then added notes, by onset.
    Q_PROPERTY(QVariantList goToAnnotations READ goToAnnotations NOTIFY recordingChanged)
    Q_PROPERTY(QVariantList gapOverlays READ gapOverlays NOTIFY overlaysChanged)
    Q_PROPERTY(QVariantList junctionOverlays READ junctionOverlays NOTIFY overlaysChanged)
    Q_PROPERTY(QVariantList rulerLabels READ rulerLabels NOTIFY overlaysChanged)
    // The hover readout: {x (plot points), text, hasY, y}; empty while nothing is under the pointer.
    Q_PROPERTY(QVariantMap hover READ hover NOTIFY hoverChanged)
    // Timeline markers over the whole recording (fractions of the bar).
    Q_PROPERTY(QVariantList timelineMarkers READ timelineMarkers NOTIFY recordingChanged)

public:
    explicit ViewerModel(QObject* parent = nullptr);
    // Tests give the executor, the cache and the clock.
    ViewerModel(nevo::Executor& executor, nevo::WaveformWindowCache& cache, const nevo::ViewerClock& clock,
                QObject* parent = nullptr);
    ~ViewerModel() override;
    // The clock of automatic paging, the slider's throttle and the gestures from now on (tests of
    // a page made in QML give theirs); it must outlive the model.
    void setClock(const nevo::ViewerClock& clock);

    QObject* appModel() const { return appModel_; }
    void setAppModel(QObject* model);
    QObject* workspace() const { return workspace_; }
    void setWorkspace(QObject* workspace);
    QString tabKey() const { return tabKey_; }
    void setTabKey(const QString& key);
    QString compareSide() const { return compareSide_; }
    void setCompareSide(const QString& side);
    WaveformRowsItem* rowsItem() const;
    void setRowsItem(WaveformRowsItem* item);

    bool recordingAvailable() const;
    QString recordingId() const;
    QString recordingName() const;
    double viewableEnd() const;
    bool isWorkspaceTab() const { return true; }
    bool hasRowFilter() const;
    bool showsCleanedRun() const;
    bool isComparePane() const { return !compareSide_.isEmpty(); }
    bool isActiveComparePane() const;
    bool isCompareSyncOn() const;
    QString compareLeftRecordingId() const { return compareRecordingId(false); }
    QString compareRightRecordingId() const { return compareRecordingId(true); }
    QString cleanedRunId() const;
    QString cleanedRunName() const;
    bool showsOriginal() const;
    void setShowsOriginal(bool on);
    QVariantList libraryRecordings() const;
    QVariantList compareCandidates() const;
    QString montageName() const;
    int channelsShown() const;
    int drawableChannelCount() const;

    double windowStart() const { return screen_.currentTime; }
    void setWindowStart(double seconds);
    double windowDuration() const { return screen_.windowDuration; }
    void setWindowDuration(double seconds);
    double latestWindowStart() const;

    double gain() const { return screen_.gain; }
    void setGain(double gain);
    QString amplitudeScale() const;
    void setAmplitudeScale(const QString& raw);
    bool amplitudeAutoFit() const { return screen_.display.amplitudeAutoFit; }
    void setAmplitudeAutoFit(bool on);
    QString polarity() const;
    void setPolarity(const QString& raw);
    bool inspectorWide() const { return screen_.display.inspectorWide; }
    void setInspectorWide(bool on);
    double autoPageSeconds() const { return screen_.display.autoPageSeconds; }
    void setAutoPageSeconds(double seconds);
    QString filterLabel() const;
    QString filterSettingsJson() const;
    void setFilterSettingsJson(const QString& json);

    int rowsPerScreen() const { return screen_.rowsPerScreen; }
    void setRowsPerScreen(int rows);
    double rowHeight() const;
    int rowCount() const;
    QVariantList rows() const;
    double contentHeight() const;
    double scrollOffset() const { return scrollOffset_; }
    void setScrollOffset(double offset);
    QSizeF traceAreaSize() const { return traceAreaSize_; }
    void setTraceAreaSize(const QSizeF& size);
    double tabWidth() const { return tabWidth_; }
    void setTabWidth(double width);
    QStringList selectedTraceIds() const;
    void setSelectedTraceIds(const QStringList& ids);
    QVariant focusedChannel() const;
    void setFocusedChannel(const QVariant& channel);
    bool canZoomRowsIn() const;
    bool canZoomRowsOut() const;

    bool isLoading() const;
    bool hasWindowLimit() const;
    QVariantMap windowLimit() const;
    int loadCount() const { return loadCount_; }
    QVariant loadedWindowStart() const;

    bool controlsVisible() const { return screen_.controlsVisible; }
    void setControlsVisible(bool visible);
    bool isAutoPaging() const;
    bool isZoomAreaArmed() const { return zoomAreaArmed_; }
    void setZoomAreaArmed(bool armed);
    bool isAnnotating() const { return annotating_; }
    void setAnnotating(bool on);
    bool referenceRulerVisible() const { return screen_.referenceRuler.isVisible; }
    void setReferenceRulerVisible(bool visible);
    bool caliperVisible() const { return screen_.caliper.isVisible; }
    void setCaliperVisible(bool visible);
    bool showGoTo() const { return modal_.showGoTo; }
    void setShowGoTo(bool shown);
    bool isDrawing() const { return drawing_; }
    void setDrawing(bool on);
    bool showElectrodeMap() const { return screen_.showElectrodeMap; }
    void setShowElectrodeMap(bool shown);
    bool canZoomBack() const { return !screen_.zoomHistory.empty(); }
    int zoomHistoryCount() const { return static_cast<int>(screen_.zoomHistory.size()); }
    bool isPresentingModal() const;
    bool keyboardActive() const;
    int keyboardRequestToken() const { return keyboardRequestToken_; }
    QVariantMap commandFlags() const;

    int fileAnnotationCount() const;
    int addedAnnotationCount() const;
    int visibleChannelCount() const;
    QString durationText() const;
    QStringList timelineTickLabels() const;
    QString timelineAccessibilityValue() const;
    bool showsUncalibratedNotice() const;
    QVariantList annotationOverlays() const;
    QObject* annotationMarks() const { return annotationMarks_; }
    QStringList visibleAnnotationIDs() const;
    void setVisibleAnnotationIDs(const QStringList& ids);
    QVariantList goToAnnotations() const;
    QVariantList gapOverlays() const;
    QVariantList junctionOverlays() const;
    QVariantList rulerLabels() const;
    QVariantList timelineMarkers() const;
    QVariantMap hover() const;
    // The displayed traces of the loaded window, in row order (the measuring tools read them).
    std::vector<nevo::SignalTrace> displayedTraces() const;
    // The window on screen as the figures draw it.
    nevo::ExportWindowContext currentViewContext() const;
    // How a written print file is opened: the desktop's viewer unless a test gives its own.
    void setPrintOpener(std::function<void(const QString&)> opener) { printOpener_ = std::move(opener); }

    // ---- lifecycle ----
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();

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
    // Keyboard row scrolling by `step` rows: the rows scroll so that row stays in view.
    Q_INVOKABLE void scrollRows(int step);
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void resetZoom();
    Q_INVOKABLE void zoomBack();
    Q_INVOKABLE void zoomRowsIn();
    Q_INVOKABLE void zoomRowsOut();
    Q_INVOKABLE void resetRowZoom();
    Q_INVOKABLE void increaseAmplitude();
    Q_INVOKABLE void decreaseAmplitude();
    Q_INVOKABLE void togglePolarity();
    Q_INVOKABLE void toggleReferenceRuler();
    Q_INVOKABLE void toggleCaliper();
    Q_INVOKABLE void toggleControls();
    Q_INVOKABLE void toggleZoomArea();
    Q_INVOKABLE void toggleDrawingMode();
    Q_INVOKABLE void toggleElectrodeMap();
    // Requests for what other parts of the screen own: they answer the signals below.
    Q_INVOKABLE void openAnnotationsPanel();
    Q_INVOKABLE void newAnnotation();
    // False when the press was swallowed by the 0.25-s guard.
    Q_INVOKABLE bool toggleAutoPaging();
    Q_INVOKABLE void handleEscape();
    Q_INVOKABLE void selectAllRows();
    Q_INVOKABLE void deselectRows();
    Q_INVOKABLE void toggleRowSelection(const QString& traceId);
    // Taps on the rows: a label tap toggles the row (with Shift, extends from the anchor), a
    // double tap focuses the row's channel (or unfocuses it), a tap on the traces hands the keys
    // back to the viewer.
    Q_INVOKABLE void tapRowLabel(const QString& traceId, bool shiftHeld);
    Q_INVOKABLE void doubleTapRow(qint64 channelIndex);
    Q_INVOKABLE void tapTrace();
    // The rows picker's choice: taken and stored as the default of new screens (the zoom steps
    // change the rows without storing).
    Q_INVOKABLE void chooseRowsPerScreen(int rows);
    // Sets a named modal flag of the screen ("showChannels", "showFilters", ...); unknown names do
    // nothing.
    // A sheet's or panel's flag by its name ("showChannels", "showFilters", ...); false for an
    // unknown name.
    Q_INVOKABLE bool modalFlag(const QString& name) const;
    Q_INVOKABLE void setModalFlag(const QString& name, bool shown);
    // The window-limit card's offer: a window of that length, the start clamped again.
    Q_INVOKABLE void showShorter(double seconds);
    // Makes this side the active one of its comparison.
    Q_INVOKABLE void activateComparePane();
    Q_INVOKABLE void setCompareSyncOn(bool on);
    // The pages and tabs the viewer's commands ask for (ViewerCommands.pageRequested), opened in
    // this screen's window: "preprocess", "module" (with `module` and the selected `traceIds`;
    // the window's rows and the named data source; a positive `duration` from `start` scopes the
    // page to that range instead of the window), "selection" (`traceIds`) and "comparison"
    // (`otherRecordingId`). False when the request names nothing the window can open.
    Q_INVOKABLE bool openRequestedPage(const QVariantMap& request);
    // The selected rows sheet: {count, scaleLabel, contentHeight, rows: [{traceId, label, top}]}
    // of the displayed rows that are selected, in display order, 88 points each.
    Q_INVOKABLE QVariantMap selectedRowsSheet() const;
    // Hands those rows to `rows` (a WaveformRowsItem over a viewport `height` points tall whose
    // content is scrolled by `offset`): only the rows that reach the viewport.
    Q_INVOKABLE void showSelectedRows(QObject* rows, double offset, double height) const;
    // Writes the current view's figure as a PDF and opens it in the desktop's PDF viewer, which
    // prints it; returns the file, empty when no row is displayed or the file could not be written
    // (then the failure is the app's active error).
    Q_INVOKABLE QString printCurrentView();
    // A comparison side shows another recording; the comparison ends.
    Q_INVOKABLE void replaceCompareSide(bool right, const QString& recordingId);
    Q_INVOKABLE void endComparison();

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
    // The pointer over the traces at plot x and trace-area y (points), and its leaving.
    Q_INVOKABLE void hoverAt(double x, double y);
    Q_INVOKABLE void clearHover();
    // Where the hover label of that width sits: {x, y, leftOfCursor}.
    Q_INVOKABLE QVariantMap hoverLabelPlacement(double labelWidth) const;
    // Zoom to area: the rectangle dragged over the plot (plot points, y in the visible rows)
    // becomes the window and the rows on screen; the step is kept in the zoom history and the
    // mode disarms. False when the rectangle selects nothing (too small, past the end).
    Q_INVOKABLE bool zoomToArea(double x, double y, double width, double height);
    // The footer's window-start slider: a move (throttled) and letting go.
    Q_INVOKABLE void sliderMoved(double value);
    Q_INVOKABLE void sliderReleased(double value);
    // The inspector's rules for a tab width.
    Q_INVOKABLE bool inspectorShownAt(double tabWidth, bool inspectorVisible) const;
    Q_INVOKABLE double inspectorWidthAt(double tabWidth) const;

signals:
    void inputsChanged();
    void recordingChanged();
    void compareChanged();
    void windowChanged();
    void displayChanged();
    void rowsChanged();
    void scrollChanged();
    void layoutChanged();
    void loadChanged();
    void modesChanged();
    void overlaysChanged();
    void hoverChanged();
    // The annotation list was asked for (the panel that owns it opens), and a new annotation at
    // the window.
    void annotationsPanelRequested();
    void newAnnotationRequested();
    // A load failed with this sentence (also set as the application's error).
    void loadFailed(const QString& message);

private:
    struct Context;

    void bind();
    void makeLoader();
    void reloadWindow();
    void afterPaging(double delta);
    void storeToSession();
    void recordingsChanged();
    void followStep(const nevo::ViewerCompareStep& step);
    void applyStart(double requested);
    void pushRows();
    std::vector<nevo::ViewerAnnotationMark> currentAnnotationMarks() const;
    void refreshAnnotationMarks();
    void modalChanged();
    void pollAutoPaging();
    void tabsChanged();
    QString compareRecordingId(bool right) const;
    // Both sides of this screen's comparison hear of a change of its shared link.
    void compareLinkChanged();
    std::vector<std::int64_t> channelIndexesOf(const QStringList& traceIds) const;
    std::optional<nevo::ViewerComparePane> pane() const;

    std::unique_ptr<nevo::Executor> ownExecutor_;
    std::unique_ptr<nevo::ViewerClock> ownClock_;
    nevo::Executor& executor_;
    nevo::WaveformWindowCache& cache_;
    const nevo::ViewerClock* clock_;
    std::unique_ptr<nevo::ViewerWindowLoader> loader_;
    std::unique_ptr<nevo::ViewerAutoPaging> autoPaging_;
    // The recording's annotations kept between pages for the overlays.
    mutable nevo::ViewerAnnotationOverlays overlayCache_;
    ViewerAnnotationMarksModel* annotationMarks_ = nullptr;
    std::function<void(const QString&)> printOpener_;
    QTimer* autoPagingTimer_ = nullptr;

    QPointer<QObject> appModel_;
    QPointer<QObject> workspace_;
    QString tabKey_;
    QString compareSide_;
    QPointer<WaveformRowsItem> rowsItem_;
    std::unique_ptr<Context> context_;

    nevo::ViewerScreenState screen_;
    nevo::ViewerModalState modal_;
    nevo::ViewerScrollNavigator scrollNavigator_;
    nevo::ViewerTimelineScrub timelineScrub_;
    nevo::ViewerSliderThrottle sliderThrottle_;
    double scrollOffset_ = 0;
    QSizeF traceAreaSize_;
    double tabWidth_ = 0;
    bool zoomAreaArmed_ = false;
    bool annotating_ = false;
    bool drawing_ = false;
    std::optional<std::string> selectionAnchor_;
    std::optional<nevo::ViewerHoverPoint> hover_;
    std::int64_t keyboardRowIndex_ = 0;
    bool appeared_ = false;
    bool wasModal_ = false;
    int keyboardRequestToken_ = 0;
    int loadCount_ = 0;
    std::optional<nevo::ViewerReloadKey> reloadKey_;
    std::size_t compareSubscription_ = 0;
};
