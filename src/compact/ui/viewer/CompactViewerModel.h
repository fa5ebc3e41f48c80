#pragma once

// The compact viewer's own state, beside the viewer's shared parts (paging, display, tools,
// sheets, go-to): the trailing rail for the trace area's height, the tool in use, the display
// card, the More panel's cells and the bottom-sheet panel that is open. The chrome's QML reads
// it; the rest of the viewer's state stays in the shared parts. GUI thread only.
//
// Bound to a viewer screen (`viewer`, made by the window model's maker), it also reads that
// screen for the chrome (the top bar's texts, the time axis, the display card's choices) and
// carries out the chrome's actions on its parts; the viewer's modal flags and the open panel
// follow each other (a flag raised elsewhere opens its panel, closing the panel lowers it). The
// panels' contents (Channels, Montage, Filter, Annotations, Export This View, Save Window and
// Exclude, Details) are read from the screen's recording and saved through the screen's
// application at once; the recording page's sheets are not this model's.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QStringList>
#include <QVariant>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <optional>
#include <QtQml/qqml.h>

#include <memory>

#include "compact/viewer/PhoneViewerChrome.h"
#include "compact/viewer/PhoneViewerAnnotations.h"
#include "compact/viewer/PhoneViewerRecords.h"
#include "compact/viewer/PhoneViewExport.h"
#include "compact/analysis/PhoneAnalysisRoute.h"
#include "compact/ui/viewer/PhoneViewerSignalRows.h"

#include "kit/ui/PropertyNotices.h"
#include "viewer/ui/ViewerModel.h"
namespace nevo::compact {
class PhoneViewExport;
}
namespace nevo::workspacepages {
class WorkspaceAssetsAppModel;
}
namespace nevo::workspace {
class WorkspaceLibrary;
}

class CompactViewerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The trace area's height in points; the rail follows it.
    Q_PROPERTY(double traceHeight READ traceHeight WRITE setTraceHeight NOTIFY railChanged)
    // The rail's two groups as tools' raw values ("annotate", ...), the top group's end and the
    // bottom group's start (points from the rail's top edge), and the tools only More offers.
    Q_PROPERTY(QStringList railTop READ railTop NOTIFY railChanged)
    Q_PROPERTY(QStringList railBottom READ railBottom NOTIFY railChanged)
    Q_PROPERTY(double railTopStart READ railTopStart NOTIFY railChanged)
    Q_PROPERTY(double railBottomStart READ railBottomStart NOTIFY railChanged)
    Q_PROPERTY(QStringList toolsInMore READ toolsInMore NOTIFY railChanged)
    // The tool in use ("" for none).
    Q_PROPERTY(QString activeTool READ activeTool NOTIFY toolChanged)
    // The open bottom-sheet panel by its raw kind ("more", "goTo", ...; "" for none).
    Q_PROPERTY(QString openPanel READ openPanel NOTIFY panelChanged)
    Q_PROPERTY(bool displayCardOpen READ displayCardOpen WRITE setDisplayCardOpen NOTIFY displayCardChanged)
    // What the More panel's toggles show.
    Q_PROPERTY(bool negativeUp READ negativeUp WRITE setNegativeUp NOTIFY moreChanged)
    Q_PROPERTY(bool showsDrawings READ showsDrawings WRITE setShowsDrawings NOTIFY moreChanged)
    Q_PROPERTY(bool showsRuler READ showsRuler WRITE setShowsRuler NOTIFY moreChanged)
    Q_PROPERTY(bool rulerAvailable READ rulerAvailable WRITE setRulerAvailable NOTIFY moreChanged)
    // [{title, cells: [{item, tool, title, symbol, isOn, showsTick, isDisabled, identifier}]}].
    Q_PROPERTY(QVariantList moreGroups READ moreGroups NOTIFY moreChanged)
    // The display card's choices: [{value (undefined for Auto), title}].
    Q_PROPERTY(QVariantList windowOptions READ windowOptions CONSTANT)
    Q_PROPERTY(QVariantList scaleOptions READ scaleOptions CONSTANT)
    Q_PROPERTY(QVariantList rowsOptions READ rowsOptions CONSTANT)

    // ---- the bound screen ----
    Q_PROPERTY(ViewerModel* viewer READ viewer NOTIFY viewerChanged)
    Q_PROPERTY(bool bound READ bound NOTIFY viewerChanged)
    Q_PROPERTY(bool found READ found NOTIFY headerChanged)
    Q_PROPERTY(QString recordingName READ recordingName NOTIFY headerChanged)
    // The top bar: the window's start, the chips, the rows chip ("" when all rows show).
    Q_PROPERTY(QString timeText READ timeText NOTIFY readoutChanged)
    Q_PROPERTY(QString windowText READ windowText NOTIFY readoutChanged)
    Q_PROPERTY(QString scaleText READ scaleText NOTIFY readoutChanged)
    Q_PROPERTY(QString rowsText READ rowsText NOTIFY readoutChanged)
    // [{id, name, place, isCurrent}] of the library's recordings; empty with a cleaned run shown.
    Q_PROPERTY(QVariantList recents READ recents NOTIFY headerChanged)
    Q_PROPERTY(bool canSwitch READ canSwitch NOTIFY headerChanged)
    // The time axis.
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY readoutChanged)
    Q_PROPERTY(double pageSeconds READ pageSeconds NOTIFY readoutChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY readoutChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY readoutChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY readoutChanged)
    // The display card's bound values (the scale undefined for Auto).
    Q_PROPERTY(double windowSeconds READ windowSeconds NOTIFY readoutChanged)
    Q_PROPERTY(QVariant scaleMicrovolts READ scaleMicrovolts NOTIFY readoutChanged)
    Q_PROPERTY(int rowsOnScreen READ rowsOnScreen NOTIFY readoutChanged)
    // A cleaned run is shown: the banner's text; "" otherwise.
    Q_PROPERTY(QString cleanedText READ cleanedText NOTIFY headerChanged)
    Q_PROPERTY(bool showsOriginal READ showsOriginal WRITE setShowsOriginal NOTIFY headerChanged)
    // The Prepare Signal cover is asked for (the viewer's flag).
    Q_PROPERTY(bool showsPrepareSignal READ showsPrepareSignal NOTIFY panelChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY headerChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY headerChanged)
    // The selection bar's menus: the analysis modules [{module, title, symbol}] in the compact
    // order, and the row colours [{colour, title, swatch, swatchDark}].
    Q_PROPERTY(QVariantList analyzeItems READ analyzeItems CONSTANT)
    Q_PROPERTY(QVariantList colourItems READ colourItems CONSTANT)

    // ---- the panels' contents ----
    Q_PROPERTY(QString channelSearch READ channelSearch WRITE setChannelSearch NOTIFY channelsPanelChanged)
    // Rows {channel, label, bad, isOn, identifier} of the matches and chips {action, title,
    // identifier, lit}, changed in place.
    Q_PROPERTY(RecordListModel* channelRows READ channelRows CONSTANT)
    Q_PROPERTY(RecordListModel* channelChips READ channelChips CONSTANT)
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY channelsPanelChanged)
    // [{mode, title, line, identifier, lit}].
    Q_PROPERTY(QVariantList montageOptions READ montageOptions NOTIFY channelsPanelChanged)
    // {highText, highOff, lowText, lowOff, notch (undefined: Off), downsample}.
    Q_PROPERTY(QVariantMap filter READ filter NOTIFY channelsPanelChanged)
    Q_PROPERTY(
        QString annotationScope READ annotationScope WRITE setAnnotationScope NOTIFY annotationsPanelChanged)
    Q_PROPERTY(QString annotationSearch READ annotationSearch WRITE setAnnotationSearch NOTIFY
                   annotationsPanelChanged)
    Q_PROPERTY(QStringList annotationScopeTitles READ annotationScopeTitles NOTIFY annotationsPanelChanged)
    // [{id, onset, timeText, text, kind, kindTitle, badge, hidden, identifier, toggleTitle,
    //   deleteTitle, deleteMessage}] and [{id, timeText, text, identifier}].
    Q_PROPERTY(QVariantList annotationRows READ annotationRows NOTIFY annotationsPanelChanged)
    Q_PROPERTY(QVariantList deletedAnnotations READ deletedAnnotations NOTIFY annotationsPanelChanged)
    Q_PROPERTY(bool showsDeletedAnnotations READ showsDeletedAnnotations NOTIFY annotationsPanelChanged)
    // The go-to panel's list: [{id, time, timeText, text, kind, identifier}], and "of 45:00".
    Q_PROPERTY(QVariantList goToLines READ goToLines NOTIFY infoPanelsChanged)
    Q_PROPERTY(QString goToLengthText READ goToLengthText NOTIFY infoPanelsChanged)
    // Export This View: {picture, figure, csv} titles and the heading line.
    Q_PROPERTY(QVariantMap exportTitles READ exportTitles NOTIFY exportChanged)
    Q_PROPERTY(bool exportRunning READ exportRunning NOTIFY exportChanged)
    Q_PROPERTY(QString exportSummary READ exportSummary NOTIFY infoPanelsChanged)
    // The Save Window / Exclude card: {mode, title, identifier, nameLabel, namePrompt, nameKey,
    // detailLabel, actionTitle, rangeText, startText, endText, detailText, canSave, savedLine,
    // problem, hasNote}.
    Q_PROPERTY(QVariantMap windowCard READ windowCard NOTIFY windowCardChanged)
    // Details: [[{label, value}]] and the skipped-records note ("" for none).
    Q_PROPERTY(QVariantList detailGroups READ detailGroups NOTIFY infoPanelsChanged)
    Q_PROPERTY(QString skippedNote READ skippedNote NOTIFY infoPanelsChanged)

public:
    explicit CompactViewerModel(QObject* parent = nullptr);
    ~CompactViewerModel() override;

    // Binds the screen (owned by the caller or a child of this model) and where saved and
    // excluded windows are stored (none: the card says it could not store).
    void bind(ViewerModel* viewer, std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> assets);
    ViewerModel* viewer() const { return viewer_; }
    // Where the subjects' names are read (Details' Subject row; none: "None").
    void setLibrary(std::shared_ptr<nevo::workspace::WorkspaceLibrary> library) {
        library_ = std::move(library);
    }
    // Keeps an analysis route for the window's life and gives its id (the window's route book).
    void setRouteKeeper(std::function<QString(nevo::compact::PhoneAnalysisRoute)> keeper) {
        routeKeeper_ = std::move(keeper);
    }
    bool bound() const { return viewer_ != nullptr; }
    // Tests give the export's writer; empty is the engine's.
    void setExportMaker(std::function<nevo::ResearchExportArtifact(
                            nevo::exportpanels::ViewerQuickExport, const nevo::Recording&,
                            const nevo::ExportWindowContext&, const nevo::CancellationToken&)>
                            maker);

    double traceHeight() const { return traceHeight_; }
    void setTraceHeight(double height);
    QStringList railTop() const;
    QStringList railBottom() const;
    double railTopStart() const;
    double railBottomStart() const { return rail_.bottomStart; }
    QStringList toolsInMore() const;
    QString activeTool() const { return activeTool_; }
    QString openPanel() const { return openPanel_; }
    bool displayCardOpen() const { return displayCardOpen_; }
    void setDisplayCardOpen(bool open);
    bool negativeUp() const { return more_.negativeUp; }
    void setNegativeUp(bool on);
    bool showsDrawings() const { return more_.showsDrawings; }
    void setShowsDrawings(bool on);
    bool showsRuler() const { return more_.showsRuler; }
    void setShowsRuler(bool on);
    bool rulerAvailable() const { return more_.rulerAvailable; }
    void setRulerAvailable(bool on);
    QVariantList moreGroups() const;
    QVariantList windowOptions() const;
    QVariantList scaleOptions() const;
    QVariantList rowsOptions() const;

    bool found() const;
    QString recordingName() const;
    QString timeText() const;
    QString windowText() const;
    QString scaleText() const;
    QString rowsText() const;
    QVariantList recents() const;
    bool canSwitch() const;
    bool isPlaying() const;
    double pageSeconds() const;
    QString rangeText() const;
    QString totalText() const;
    double fraction() const;
    double windowSeconds() const;
    QVariant scaleMicrovolts() const;
    int rowsOnScreen() const;
    QString cleanedText() const;
    bool showsOriginal() const;
    void setShowsOriginal(bool on);
    bool showsPrepareSignal() const;
    int selectedCount() const;
    QString selectedText() const;
    QVariantList analyzeItems() const;
    QVariantList colourItems() const;

    QString channelSearch() const { return channelSearch_; }
    void setChannelSearch(const QString& text);
    RecordListModel* channelRows() const { return channelLists_.rows(); }
    RecordListModel* channelChips() const { return channelLists_.chips(); }
    const std::vector<nevo::compact::PhoneChannelSwitchRow>& channelRowItems() const {
        return channelLists_.rowItems();
    }
    QString channelCountText() const;
    QVariantList montageOptions() const;
    QVariantMap filter() const;
    QString annotationScope() const { return annotationScope_; }
    void setAnnotationScope(const QString& scope);
    QString annotationSearch() const { return annotationSearch_; }
    void setAnnotationSearch(const QString& text);
    QStringList annotationScopeTitles() const;
    QVariantList annotationRows() const;
    QVariantList deletedAnnotations() const;
    bool showsDeletedAnnotations() const;
    QVariantList goToLines() const;
    QString goToLengthText() const;
    QVariantMap exportTitles() const;
    bool exportRunning() const;
    QString exportSummary() const;
    QVariantMap windowCard() const;
    QVariantList detailGroups() const;
    QString skippedNote() const;

    // A tap on a tool: the tool in use again puts it away; Channels, Montage and Electrodes open
    // their panel instead of becoming the tool in use. An unknown raw value does nothing.
    Q_INVOKABLE void chooseTool(const QString& raw);
    // Opens a panel by its raw kind (an unknown one does nothing); one panel at a time, and the
    // display card closes.
    Q_INVOKABLE void showPanel(const QString& kind);
    Q_INVOKABLE void closePanel();

    // The Electrodes tool's map: floating beside the traces in a viewer at least 700 points wide
    // (that wide, a third of the viewer, 280 to 340 points), as a sheet in a narrower one.
    Q_INVOKABLE bool electrodeMapAsPanel(double viewerWidth) const;
    Q_INVOKABLE double electrodeMapPanelWidth(double viewerWidth) const;
    // The map added these rows to the selection: the traces scroll, as little as they must, to
    // the first of them in display order (none displayed: nothing moves), into the top
    // `visibleHeight` points of the trace area (what a sheet over the traces leaves in view; 0 or
    // less: all of it).
    Q_INVOKABLE void scrollToAddedRows(const QStringList& ids, double visibleHeight = 0);

    // ---- texts and readings for the chrome ----
    Q_INVOKABLE QString windowChipText(double seconds) const;
    // `microvolts` undefined or not a number: "Auto".
    Q_INVOKABLE QString scaleChipText(const QVariant& microvolts) const;
    Q_INVOKABLE QString pagingSpeedText(double seconds) const;
    Q_INVOKABLE double scrubFraction(double x, double width) const;
    Q_INVOKABLE double scrubProgress(double fraction, double width) const;
    // The typed go-to time in seconds, or undefined when it cannot be read.
    Q_INVOKABLE QVariant parseGoTo(const QString& text) const;
    Q_INVOKABLE QString goToPrefill(double seconds) const;
    // Where a recording picked from the recents menu opens (undefined: its own start).
    Q_INVOKABLE QVariant switchStart(const QVariant& lastViewedSeconds) const;

    // ---- the bound screen's actions ----
    // Shows the recording, from `start` seconds (undefined: the viewer's own), or the saved
    // preprocessing run `cleanedRunId` of it cleaned (null: the recording).
    Q_INVOKABLE void open(const QUuid& recordingId, const QVariant& start,
                          const QUuid& cleanedRunId = QUuid());
    // The screen goes away (the host closes).
    Q_INVOKABLE void close();
    // The recents menu's choice: that recording from five seconds before its last viewed place.
    Q_INVOKABLE void switchTo(const QUuid& recordingId);
    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void nextPage();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void chooseSpeed(double seconds);
    // The scrubber's fraction (not limited) and whether the finger lifted.
    Q_INVOKABLE void scrub(double fraction, bool ended);
    Q_INVOKABLE void chooseWindow(double seconds);
    // Undefined: Auto.
    Q_INVOKABLE void chooseScale(const QVariant& microvolts);
    Q_INVOKABLE void chooseRows(int rows);
    Q_INVOKABLE void showAllRows();
    // A More cell: its item's raw value and, for a tool cell, the tool's.
    Q_INVOKABLE void chooseMore(const QString& item, const QString& tool);
    Q_INVOKABLE void deselectRows();
    // Analyze: keeps the route of `module` (its title) over the window on screen and the selected
    // rows (the shown cleaned run as data source) and gives its id; "" when nothing is shown or
    // the title names no module.
    Q_INVOKABLE QString launchAnalysis(const QString& module);
    // Colour: the selected rows take the colour (its raw value), stored with the recording.
    Q_INVOKABLE void colourSelectedRows(const QString& colour);
    // The red tag over the traces: the time at `x` of a plot `width` points wide ("00:12.5").
    Q_INVOKABLE QString timeTagText(double x, double width) const;
    Q_INVOKABLE void onlySelectedRows();
    Q_INVOKABLE void closePrepareSignal();

    Q_INVOKABLE void applyChannelChip(const QString& action);
    Q_INVOKABLE void setChannelOn(qint64 index, bool on);
    Q_INVOKABLE void tapMontage(const QString& mode);
    // The steppers: `direction` −1 or +1.
    Q_INVOKABLE void stepHighPass(int direction);
    Q_INVOKABLE void stepLowPass(int direction);
    // Undefined or 0: Off.
    Q_INVOKABLE void chooseNotch(const QVariant& hz);
    Q_INVOKABLE void setDownsample(bool on);
    Q_INVOKABLE void resetFilter();
    Q_INVOKABLE void goToAnnotation(const QString& id);
    Q_INVOKABLE void editAnnotation(const QString& id);
    Q_INVOKABLE void toggleAnnotationShown(const QString& id);
    Q_INVOKABLE void deleteAnnotation(const QString& id);
    Q_INVOKABLE void restoreAnnotation(const QString& id);
    Q_INVOKABLE void addAnnotation();
    // The go-to panel: a typed time (false when it cannot be read) and the annotation steps.
    Q_INVOKABLE bool goToText(const QString& text);
    Q_INVOKABLE void stepAnnotation(bool next);
    // "picture", "figurePNG", "figurePDF" or "csv"; false when it did not start.
    Q_INVOKABLE bool startExport(const QString& kind);
    Q_INVOKABLE void printView();
    // The card's steps and store action.
    Q_INVOKABLE void stepWindowStart(int direction);
    Q_INVOKABLE void stepWindowEnd(int direction);
    Q_INVOKABLE bool storeWindow(const QString& name, const QString& note);

signals:
    void railChanged();
    void toolChanged();
    void panelChanged();
    void displayCardChanged();
    void moreChanged();
    void viewerChanged();
    // The chrome by section: the recording and selection (sent only when they read differently),
    // the readouts of the place; the panels' contents: Channels, Montage and Filter, Annotations,
    // Go To, Export and Details.
    void headerChanged();
    void readoutChanged();
    void channelsPanelChanged();
    void annotationsPanelChanged();
    void infoPanelsChanged();
    void exportChanged();
    void windowCardChanged();
    // A file of Export This View to share (the panel is still open).
    void shareRequested(const QUrl& url, const QString& title);
    // Edit Pairs or Save as Preset… in the Montage panel.
    void montageEditorRequested();
    // Segment and Research Handoff from Export This View.
    void segmentRequested();
    void handoffRequested();

private:
    void refreshRail();
    void screenChanged();
    void emitPanelsChanged();
    void modalFlagsChanged();
    void syncFlag(const QString& kind, bool shown);
    void endPanel(const QString& kind);
    void jumpKeepingPanel(double seconds);
    void saveRecording(const nevo::Recording& recording);
    void writeFilter(const nevo::FilterSettings& settings);
    const nevo::Recording* current() const;
    // The recording an edit builds on: as the writes still under way will leave it, so a tap made
    // before the one before it is written keeps that one.
    const nevo::Recording* editBase() const;
    void refreshAnnotations();
    void openWindowCard(nevo::compact::PhoneWindowMode mode);

    double traceHeight_ = 0;
    nevo::compact::PhoneViewerRailLayout rail_;
    nevo::compact::PhoneViewerMoreInputs more_;
    QString activeTool_;
    QString openPanel_;
    bool displayCardOpen_ = false;

    QPointer<ViewerModel> viewer_;
    std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> assets_;
    std::shared_ptr<nevo::workspace::WorkspaceLibrary> library_;
    std::function<QString(nevo::compact::PhoneAnalysisRoute)> routeKeeper_;
    std::optional<double> pendingStart_;
    QString channelSearch_;
    nevo::compact::PhoneChannelLists channelLists_{this};
    QString annotationScope_ = QStringLiteral("all");
    QString annotationSearch_;
    nevo::compact::PhoneAnnotationIndex annotationIndex_;
    std::vector<nevo::ReviewAnnotation> indexedAnnotations_;
    std::shared_ptr<nevo::compact::PhoneViewExport> export_;
    std::function<nevo::ResearchExportArtifact(nevo::exportpanels::ViewerQuickExport, const nevo::Recording&,
                                               const nevo::ExportWindowContext&,
                                               const nevo::CancellationToken&)>
        exportMaker_;
    nevo::compact::PhoneWindowCard card_;
    bool cardOpen_ = false;
    bool jumping_ = false;
    std::uint64_t rowScrollToken_ = 0;
    QString cardSaved_;
    QString cardProblem_;
    PropertyNotices headerNotices_{this, {&CompactViewerModel::headerChanged}};
};
