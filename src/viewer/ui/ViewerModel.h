#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "kit/ui/RecordList.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/research/ExportWindowContext.h"
#include "viewer/ViewerCommandFlags.h"
#include "viewer/ViewerCompareSteps.h"
#include "viewer/ViewerScreen.h"

class ViewerAppLink;
class ViewerAnnotationsModel;
class ViewerCommands;
class ViewerDisplayModel;
class ViewerGoToPanelModel;
class ViewerInspectorModel;
class ViewerPagingModel;
class ViewerSheetsModel;
class ViewerToolsModel;
class WaveformRowsItem;
class WorkspaceWindowModel;
Q_MOC_INCLUDE("viewer/ui/ViewerAnnotationsModel.h")
Q_MOC_INCLUDE("viewer/ui/ViewerCommands.h")
Q_MOC_INCLUDE("viewer/ui/ViewerDisplayModel.h")
Q_MOC_INCLUDE("viewer/ui/ViewerGoToPanelModel.h")
Q_MOC_INCLUDE("viewer/ui/ViewerInspectorModel.h")
Q_MOC_INCLUDE("viewer/ui/ViewerPagingModel.h")
Q_MOC_INCLUDE("viewer/ui/ViewerSheetsModel.h")
Q_MOC_INCLUDE("viewer/ui/ViewerToolsModel.h")
Q_MOC_INCLUDE("viewer/ui/WaveformRowsItem.h")
Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")

namespace nevo {
class Executor;
class ViewerAppModel;
class WaveformWindowCache;
class ViewerClock;
}  // namespace nevo

// The view-model of one viewer screen (a recording tab, a selection tab or one side of a
// comparison) and the root of its parts: the screen's inputs, the recording it shows, the
// comparison it belongs to, its rows, its modal state and its lifecycle here; the window and its
// paging (`paging`), the display settings (`display`), the drawing and measuring tools (`tools`),
// the annotations (`annotations`) and the commands of the toolbar, menus and shortcuts
// (`commands`) in parts it owns, each bound to from QML through its property. The screen's sheets,
// inspector and go-to panel have their models here too. The state the tab's ViewerSession keeps
// lives here, in one ViewerScreenState the parts read and change. Loads run in the background
// (the window cache blocks, never on the GUI thread) and come back through the executor. GUI
// thread only.
//
// QML sets `workspace` (the window, whose context gives the screen its application) and `tabKey`
// (and `compareSide` for a comparison), then calls appear(); disappear() when the screen goes
// away (the destructor does it too).
class ViewerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // ---- inputs ----
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY inputsChanged)
    // "recording:<UUID>", "selection:<UUID>" or "compare:<UUID>".
    Q_PROPERTY(QString tabKey READ tabKey WRITE setTabKey NOTIFY inputsChanged)
    // "" outside a comparison, else "left" or "right".
    Q_PROPERTY(QString compareSide READ compareSide WRITE setCompareSide NOTIFY inputsChanged)
    // The painted rows this screen feeds (its window, rows and scales).
    Q_PROPERTY(WaveformRowsItem* rowsItem READ rowsItem WRITE setRowsItem NOTIFY inputsChanged)
    // A screen of a workspace tab (every screen so far); elsewhere its launches raise its sheets.
    Q_PROPERTY(bool isWorkspaceTab READ isWorkspaceTab WRITE setWorkspaceTab NOTIFY inputsChanged)

    // ---- the parts ----
    Q_PROPERTY(ViewerPagingModel* paging READ paging CONSTANT)
    Q_PROPERTY(ViewerDisplayModel* display READ display CONSTANT)
    Q_PROPERTY(ViewerToolsModel* tools READ tools CONSTANT)
    Q_PROPERTY(ViewerAnnotationsModel* annotations READ annotations CONSTANT)
    Q_PROPERTY(ViewerCommands* commands READ commands CONSTANT)
    Q_PROPERTY(ViewerSheetsModel* sheets READ sheets CONSTANT)
    Q_PROPERTY(ViewerInspectorModel* inspector READ inspector CONSTANT)
    Q_PROPERTY(ViewerGoToPanelModel* goTo READ goTo CONSTANT)

    // ---- the recording ----
    Q_PROPERTY(bool recordingAvailable READ recordingAvailable NOTIFY recordingChanged)
    Q_PROPERTY(QUuid recordingId READ recordingId NOTIFY recordingChanged)
    Q_PROPERTY(QString recordingName READ recordingName NOTIFY recordingChanged)
    Q_PROPERTY(double viewableEnd READ viewableEnd NOTIFY recordingChanged)
    Q_PROPERTY(bool hasRowFilter READ hasRowFilter NOTIFY recordingChanged)
    Q_PROPERTY(bool showsCleanedRun READ showsCleanedRun NOTIFY recordingChanged)
    // The run a cleaned view shows: its id and name, null and empty otherwise.
    Q_PROPERTY(QUuid cleanedRunId READ cleanedRunId NOTIFY recordingChanged)
    Q_PROPERTY(QString cleanedRunName READ cleanedRunName NOTIFY recordingChanged)
    // The shown run's inspector facts and toolbar chip: {name, data, removed, badChannels,
    // hasICA, removedCount, chipText, tightChipText, spokenChip, help}; empty without one.
    Q_PROPERTY(QVariantMap cleanedRun READ cleanedRun NOTIFY recordingChanged)
    // The library's recordings, newest import first (roles title, recordingId); and those this
    // screen's recording can be compared with (all but its own).
    Q_PROPERTY(RecordListModel* libraryRecordings READ libraryRecordingsModel CONSTANT)
    Q_PROPERTY(RecordListModel* compareCandidates READ compareCandidatesModel CONSTANT)
    // The montage's name, "As recorded" without one.
    Q_PROPERTY(QString montageName READ montageName NOTIFY recordingChanged)
    // The toolbar's channel counts: rows shown of the channels that can be drawn.
    Q_PROPERTY(int channelsShown READ channelsShown NOTIFY rowsChanged)
    Q_PROPERTY(int drawableChannelCount READ drawableChannelCount NOTIFY recordingChanged)
    Q_PROPERTY(int visibleChannelCount READ visibleChannelCount NOTIFY recordingChanged)

    // ---- the comparison ----
    Q_PROPERTY(bool isComparePane READ isComparePane NOTIFY inputsChanged)
    Q_PROPERTY(bool isActiveComparePane READ isActiveComparePane NOTIFY compareChanged)
    Q_PROPERTY(bool isCompareSyncOn READ isCompareSyncOn NOTIFY compareChanged)
    // A comparison tab's two recordings, read from the workspace by the tab key (no need to
    // appear): null outside a comparison.
    Q_PROPERTY(QUuid compareLeftRecordingId READ compareLeftRecordingId NOTIFY compareChanged)
    Q_PROPERTY(QUuid compareRightRecordingId READ compareRightRecordingId NOTIFY compareChanged)

    // ---- rows ----
    // 0 automatic, -1 all rows, n > 0 that many.
    Q_PROPERTY(int rowsPerScreen READ rowsPerScreen WRITE setRowsPerScreen NOTIFY rowsChanged)
    Q_PROPERTY(double rowHeight READ rowHeight NOTIFY rowsChanged)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowsChanged)
    // One row per displayed row, top to bottom (roles traceId, label, unit, channelIndex, top,
    // height, isSelected, isFocused, badMark ("", "bad", "suggested"), badLines, uncalibrated),
    // changed in place as the rows change.
    Q_PROPERTY(RecordListModel* rows READ rowsModel CONSTANT)
    // The rows of `rows` that reach the visible trace area or lie within a margin of it: the
    // trace area makes its items for these only, so a change of many rows makes few items.
    Q_PROPERTY(RecordListModel* rowsInView READ rowsInViewModel CONSTANT)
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
    // Follows the loaded rows (not the area's size, which the notice itself changes).
    Q_PROPERTY(bool showsUncalibratedNotice READ showsUncalibratedNotice NOTIFY loadChanged)

    // ---- modes and modal state ----
    Q_PROPERTY(bool controlsVisible READ controlsVisible WRITE setControlsVisible NOTIFY modesChanged)
    Q_PROPERTY(bool showGoTo READ showGoTo WRITE setShowGoTo NOTIFY modesChanged)
    Q_PROPERTY(bool showElectrodeMap READ showElectrodeMap WRITE setShowElectrodeMap NOTIFY modesChanged)
    // A sheet, panel, dialog, pending import or error is up.
    Q_PROPERTY(bool isPresentingModal READ isPresentingModal NOTIFY modesChanged)
    // The keyboard focus scope takes the keys: no modal, and the active side of a comparison.
    Q_PROPERTY(bool keyboardActive READ keyboardActive NOTIFY modesChanged)
    // Bumped when the last modal closes, so the page hands the keys back to the viewer.
    Q_PROPERTY(int keyboardRequestToken READ keyboardRequestToken NOTIFY modesChanged)

public:
    // A displayed row, top to bottom.
    struct Row {
        std::string traceId;
        std::string label;
        std::string unit;
        std::int64_t channelIndex = 0;
        double top = 0;
        double height = 0;
        bool isSelected = false;
        bool isFocused = false;
        bool uncalibrated = false;
        QString badMark;  // "", "bad" or "suggested"
        QStringList badLines;

        bool operator==(const Row&) const = default;
    };
    // A recording of the library, as the recording menus list it, by its place in the list.
    struct RecordingEntry {
        std::size_t position = 0;
        QString title;
        QUuid recordingId;

        bool operator==(const RecordingEntry&) const = default;
    };

    explicit ViewerModel(QObject* parent = nullptr);
    // Tests give the executor, the cache and the clock.
    ViewerModel(std::shared_ptr<nevo::Executor> executor, nevo::WaveformWindowCache& cache,
                const nevo::ViewerClock& clock, QObject* parent = nullptr);
    ~ViewerModel() override;
    // The clock of automatic paging, the slider's throttle and the gestures from now on (tests of
    // a page made in QML give theirs); it must outlive the model.
    void setClock(const nevo::ViewerClock& clock);
    const nevo::ViewerClock& clock() const { return *clock_; }

    // The application outside a window (a window's own context gives it otherwise).
    void setApplication(std::shared_ptr<nevo::ViewerAppModel> app);
    WorkspaceWindowModel* workspace() const;
    void setWorkspace(WorkspaceWindowModel* workspace);
    QString tabKey() const { return tabKey_; }
    void setTabKey(const QString& key);
    QString compareSide() const { return compareSide_; }
    void setCompareSide(const QString& side);
    WaveformRowsItem* rowsItem() const;
    void setRowsItem(WaveformRowsItem* item);
    bool isWorkspaceTab() const { return isWorkspaceTab_; }
    void setWorkspaceTab(bool on);
    // The application and the window this screen is shown in.
    ViewerAppLink& app() const { return *app_; }

    ViewerPagingModel* paging() const { return paging_; }
    ViewerDisplayModel* display() const { return display_; }
    ViewerToolsModel* tools() const { return tools_; }
    ViewerAnnotationsModel* annotations() const { return annotations_; }
    ViewerCommands* commands() const { return commands_; }
    ViewerSheetsModel* sheets() const { return sheets_; }
    ViewerInspectorModel* inspector() const { return inspector_; }
    ViewerGoToPanelModel* goTo() const { return goTo_; }

    bool recordingAvailable() const;
    QUuid recordingId() const;
    const std::optional<nevo::Uuid>& recordingUuid() const;
    // The recording as the application holds it now; null while it has none of that id.
    const nevo::Recording* recording() const;
    QString recordingName() const;
    double viewableEnd() const;
    bool hasRowFilter() const;
    bool showsCleanedRun() const;
    QUuid cleanedRunId() const;
    // The saved run this screen shows cleaned, when it names one the library still holds.
    std::optional<nevo::PreprocessingRun> activeCleanedRun() const;
    // A screen that shows a saved preprocessing run cleaned whatever its tab says (the compact
    // viewer opened on a run); none shows the recording. Takes effect from the next appearance.
    void setFixedCleanedRun(std::optional<nevo::Uuid> run) { fixedCleanedRunID_ = std::move(run); }
    QString cleanedRunName() const;
    QVariantMap cleanedRun() const;
    // The library's recordings, newest import first, and those but this screen's.
    std::vector<RecordingEntry> libraryRecordings() const;
    std::vector<RecordingEntry> compareCandidates() const;
    RecordListModel* libraryRecordingsModel() const { return libraryRecordings_; }
    RecordListModel* compareCandidatesModel() const { return compareCandidates_; }
    QString montageName() const;
    int channelsShown() const;
    int drawableChannelCount() const;
    int visibleChannelCount() const;

    bool isComparePane() const { return !compareSide_.isEmpty(); }
    bool isActiveComparePane() const;
    bool isCompareSyncOn() const;
    QUuid compareLeftRecordingId() const { return compareRecordingId(false); }
    QUuid compareRightRecordingId() const { return compareRecordingId(true); }
    // The open comparison this screen is a side of; null outside one.
    const nevo::ViewerCompareLink* compareLink() const;

    int rowsPerScreen() const { return screen_.rowsPerScreen; }
    void setRowsPerScreen(int rows);
    double rowHeight() const;
    int rowCount() const;
    // The displayed rows as they are now (the `rows` list follows them on each rowsChanged).
    std::vector<Row> rows() const;
    RecordListModel* rowsModel() const { return rowsModel_; }
    RecordListModel* rowsInViewModel() const { return rowsInView_; }
    double contentHeight() const;
    double scrollOffset() const { return scrollOffset_; }
    void setScrollOffset(double offset);
    QSizeF traceAreaSize() const { return traceAreaSize_; }
    void setTraceAreaSize(const QSizeF& size);
    // The plot's width: the trace area without its 104-point label column.
    double plotWidth() const;
    double tabWidth() const { return tabWidth_; }
    void setTabWidth(double width);
    QStringList selectedTraceIds() const;
    void setSelectedTraceIds(const QStringList& ids);
    // The channels of the selected rows on screen, in display order.
    std::vector<std::int64_t> selectedDisplayedChannels() const;
    QVariant focusedChannel() const;
    void setFocusedChannel(const QVariant& channel);
    bool canZoomRowsIn() const;
    bool canZoomRowsOut() const;
    bool showsUncalibratedNotice() const;

    bool controlsVisible() const { return screen_.controlsVisible; }
    void setControlsVisible(bool visible);
    bool showGoTo() const { return modal_.showGoTo; }
    void setShowGoTo(bool shown);
    bool showElectrodeMap() const { return screen_.showElectrodeMap; }
    void setShowElectrodeMap(bool shown);
    bool isPresentingModal() const;
    bool keyboardActive() const;
    int keyboardRequestToken() const { return keyboardRequestToken_; }
    // The screen's sheets and panels with the application's modal state over them.
    nevo::ViewerModalState modalState() const;

    // The displayed traces of the loaded window, in row order (the measuring tools read them).
    std::vector<nevo::SignalTrace> displayedTraces() const;
    // The window on screen as the figures draw it.
    nevo::ExportWindowContext currentViewContext() const;
    // How a written print file is opened: the desktop's viewer unless a test gives its own; it
    // says whether the file was taken.
    void setPrintOpener(std::function<bool(const QString&)> opener) { printOpener_ = std::move(opener); }

    // ---- lifecycle ----
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    bool hasAppeared() const { return appeared_; }

    // ---- rows ----
    // Keyboard row scrolling by `step` rows: the rows scroll so that row stays in view.
    Q_INVOKABLE void scrollRows(int step);
    Q_INVOKABLE void zoomRowsIn();
    Q_INVOKABLE void zoomRowsOut();
    Q_INVOKABLE void resetRowZoom();
    Q_INVOKABLE void selectAllRows();
    Q_INVOKABLE void deselectRows();
    Q_INVOKABLE void toggleRowSelection(const QString& traceId);
    // Taps on the rows: a label tap toggles the row (with Shift, extends from the anchor), a
    // double tap focuses the row's channel (or unfocuses it), a tap on the traces hands the keys
    // back to the viewer.
    Q_INVOKABLE void tapRowLabel(const QString& traceId, bool shiftHeld);
    Q_INVOKABLE void doubleTapRow(qint64 channelIndex);
    // A double tap on the traces at trace-area y: the row there, as doubleTapRow.
    Q_INVOKABLE void doubleTapRowAt(double y);
    Q_INVOKABLE void tapTrace();
    // The rows picker's choice: taken and stored as the default of new screens (the zoom steps
    // change the rows without storing).
    Q_INVOKABLE void chooseRowsPerScreen(int rows);
    // The selected rows sheet: {count, scaleLabel, contentHeight, rows: [{traceId, label, top}]}
    // of the displayed rows that are selected, in display order, 88 points each.
    Q_INVOKABLE QVariantMap selectedRowsSheet() const;
    // A new window (another montage, other channels) keeps only the selected rows it shows: a
    // row that left the screen is no longer counted as selected.
    void keepSelectionOnScreen();
    // For its life the commands and the tools gather the screen's notices, and tell them once
    // when it ends (before control returns to whatever called): one change sends several.
    class ScreenNoticeBurst {
    public:
        explicit ScreenNoticeBurst(ViewerModel& viewer);
        ~ScreenNoticeBurst();
        ScreenNoticeBurst(const ScreenNoticeBurst&) = delete;
        ScreenNoticeBurst& operator=(const ScreenNoticeBurst&) = delete;

    private:
        ViewerModel& viewer_;
    };
    // The channels Save Window proposes: the selected rows on screen, else every row on screen,
    // in display order.
    Q_INVOKABLE QVariantList savedWindowChannelIndexes() const;
    // Hands those rows to `rows` (a WaveformRowsItem over a viewport `height` points tall whose
    // content is scrolled by `offset`): only the rows that reach the viewport.
    Q_INVOKABLE void showSelectedRows(WaveformRowsItem* rows, double offset, double height) const;

    // ---- modes ----
    Q_INVOKABLE void toggleControls();
    Q_INVOKABLE void toggleElectrodeMap();
    // Escape: ends annotation mode, else drawing mode, else disarms zoom to area.
    Q_INVOKABLE void handleEscape();
    // A sheet's or panel's flag by its name ("showChannels", "showFilters", ...); false for an
    // unknown name. Setting an unknown name does nothing.
    Q_INVOKABLE bool modalFlag(const QString& name) const;
    Q_INVOKABLE void setModalFlag(const QString& name, bool shown);

    // ---- pages, printing and the comparison ----
    // The pages and tabs the viewer's commands ask for (ViewerCommands.pageRequested), opened in
    // this screen's window: "preprocess", "module" (with `module` and the selected `traceIds`;
    // the window's rows and the named data source; a positive `duration` from `start` scopes the
    // page to that range instead of the window), "selection" (`traceIds`) and "comparison"
    // (`otherRecordingId`). False when the request names nothing the window can open.
    Q_INVOKABLE bool openRequestedPage(const QVariantMap& request);
    // Writes the current view's figure as a PDF and opens it in the desktop's PDF viewer, which
    // prints it; returns the file, empty when no row is displayed or the file could not be written
    // (then the failure is the app's active error).
    Q_INVOKABLE QString printCurrentView();
    // Makes this side the active one of its comparison.
    Q_INVOKABLE void activateComparePane();
    Q_INVOKABLE void setCompareSyncOn(bool on);
    // A comparison side shows another recording; the comparison ends.
    Q_INVOKABLE void replaceCompareSide(bool right, const QUuid& recordingId);
    Q_INVOKABLE void endComparison();

    // ---- for the parts ----
    // The state the tab's session keeps, shared by the parts.
    nevo::ViewerScreenState& screenState() { return screen_; }
    const nevo::ViewerScreenState& screenState() const { return screen_; }
    // The tab's session (null before the screen appears and outside a workspace).
    nevo::ViewerSession* session() const;
    // Writes the screen's state to the tab's session.
    void storeToSession();
    // Hands the window, the rows and their scales to the painted rows.
    void pushRows();
    // The keys go back to the viewer's focus scope.
    void requestKeyboard();
    // The display filter changed on this screen: stored with the recording as its viewer filter
    // (the defaults store none), so the recording's page and the next opening show it; not from a
    // side of a comparison.
    void storeFilterWithRecording();
    // A step of this screen's window, for the other side of a synchronised comparison.
    void sendCompareStep(double delta);
    // A load failed with this sentence: the application's error, and loadFailed().
    void reportLoadError(const QString& message);

signals:
    void inputsChanged();
    void recordingChanged();
    void compareChanged();
    void rowsChanged();
    void scrollChanged();
    void layoutChanged();
    // The loaded rows changed (the paging part's load state changes with them).
    void loadChanged();
    void modesChanged();
    // The window, the plot's width or the shown annotations changed: what is drawn over the
    // traces follows.
    void overlaysChanged();
    // A load failed with this sentence (also set as the application's error).
    void loadFailed(const QString& message);

private:
    // Marking the recording opened saves the library, which every screen of it hears: it waits
    // for the first frame of this appearance with its traces to be presented, so a tab switch
    // or opening shows the traces first.
    void markOpenedWhenShown();
    void markOpenedOnFrame();
    void markOpenedNow();
    struct Context;

    void bind();
    void applicationChanged();
    void syncRows();
    void syncRowsInView();
    void syncRecordingLists();
    void recordingsChanged();
    void followStep(const nevo::ViewerCompareStep& step);
    void modalChanged();
    void tabsChanged();
    QUuid compareRecordingId(bool right) const;
    // Both sides of this screen's comparison hear of a change of its shared link.
    void compareLinkChanged();
    std::vector<std::int64_t> channelIndexesOf(const QStringList& traceIds) const;
    std::optional<nevo::ViewerComparePane> pane() const;
    std::optional<nevo::ViewerRowFilter> rowFilter() const;

    std::unique_ptr<nevo::ViewerClock> ownClock_;
    const nevo::ViewerClock* clock_;
    ViewerAppLink* app_ = nullptr;
    std::function<bool(const QString&)> printOpener_;
    std::optional<nevo::Uuid> fixedCleanedRunID_;

    ViewerPagingModel* paging_ = nullptr;
    ViewerDisplayModel* display_ = nullptr;
    ViewerToolsModel* tools_ = nullptr;
    ViewerAnnotationsModel* annotations_ = nullptr;
    ViewerCommands* commands_ = nullptr;
    ViewerSheetsModel* sheets_ = nullptr;
    ViewerInspectorModel* inspector_ = nullptr;
    ViewerGoToPanelModel* goTo_ = nullptr;
    RecordList<Row>* rowsModel_ = nullptr;
    RecordList<Row>* rowsInView_ = nullptr;
    RecordList<RecordingEntry>* libraryRecordings_ = nullptr;
    RecordList<RecordingEntry>* compareCandidates_ = nullptr;

    QString tabKey_;
    QString compareSide_;
    QPointer<WaveformRowsItem> rowsItem_;
    bool isWorkspaceTab_ = true;
    std::unique_ptr<Context> context_;

    nevo::ViewerScreenState screen_;
    nevo::ViewerModalState modal_;
    double scrollOffset_ = 0;
    QSizeF traceAreaSize_;
    double tabWidth_ = 0;
    std::optional<std::string> selectionAnchor_;
    std::int64_t keyboardRowIndex_ = 0;
    bool appeared_ = false;
    // Between a switch to another tab key (or side) and the new screen's appearance.
    bool appearing_ = false;
    // The recording of this appearance is still to be marked opened (see markOpenedWhenShown).
    bool openedMarkPending_ = false;
    bool markingOpened_ = false;
    QMetaObject::Connection openedOnFrame_;
    QMetaObject::Connection openedOnFailure_;
    bool wasModal_ = false;
    int keyboardRequestToken_ = 0;
    std::optional<nevo::ViewerReloadKey> reloadKey_;
    std::size_t compareSubscription_ = 0;
    // The recording's stored viewer filter as this screen last took it in or wrote it: a change
    // of it made elsewhere while the screen is shown becomes the screen's filter.
    std::optional<nevo::FilterSettings> storedFilter_;
};
