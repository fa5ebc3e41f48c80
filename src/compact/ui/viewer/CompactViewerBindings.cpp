// The compact viewer model bound to its viewer screen: the chrome's readings and actions over the
// screen's parts, the panels' contents and their saves.

#include <QMetaObject>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "compact/ui/viewer/CompactViewerModel.h"
#include "compact/ui/viewer/PhoneViewerSignalRows.h"
#include "compact/home/PhoneHomeTexts.h"
#include "compact/viewer/PhoneViewExport.h"
#include "compact/viewer/PhoneViewerGoTo.h"
#include "compact/viewer/PhoneViewerSignal.h"
#include "kit/PhoneTimeTexts.h"
#include "kit/ui/QtConversions.h"
#include "model/quality/ChannelReviews.h"
#include "model/viewer/ViewerRecords.h"
#include "exportpanels/StartAnalysisCompact.h"
#include "viewer/ViewerRowDisplayActions.h"
#include "viewer/ViewerScreen.h"
#include "viewer/ViewerToolbarMenus.h"
#include "viewer/ui/AnnotationActionsModel.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerAppLink.h"
#include "viewer/ui/ViewerCommands.h"
#include "viewer/ui/ViewerDisplayModel.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "viewer/ui/ViewerToolsModel.h"
#include "viewer/ui/ViewerTraceColours.h"
#include "workspace/WorkspaceLibrary.h"
#include "workspacepages/WorkspaceAssetsAppModel.h"

using namespace nevo::compact;
using nevo::qt::text;

namespace {

// The panels that stand for one of the viewer's modal flags, so that a flag raised elsewhere (a
// command, a test, the shot tool) opens the panel and closing the panel lowers it.
const std::vector<std::pair<QString, QString>>& panelFlags() {
    // Built once, on the first call. The order matters: when several flags are up,
    // modalFlagsChanged opens the first listed panel that is not already open.
    static const std::vector<std::pair<QString, QString>> flags{
        {QStringLiteral("goTo"), QStringLiteral("showGoTo")},
        {QStringLiteral("channels"), QStringLiteral("showChannels")},
        {QStringLiteral("montage"), QStringLiteral("showMontage")},
        {QStringLiteral("filter"), QStringLiteral("showFilters")},
        {QStringLiteral("details"), QStringLiteral("showMetadata")},
        {QStringLiteral("export"), QStringLiteral("showExport")},
        {QStringLiteral("saveWindow"), QStringLiteral("showSaveWindow")},
        {QStringLiteral("exclude"), QStringLiteral("showExcludedWindows")},
        {QStringLiteral("electrodes"), QStringLiteral("electrodeMapSheetShown")},
    };
    return flags;
}

// A panel without a flag, such as "annotations", and the empty kind both give an empty string,
// which syncFlag and modalFlagsChanged take as nothing to keep in step.
QString flagOf(const QString& kind) {
    for (const auto& [panel, flag] : panelFlags())
        if (panel == kind) return flag;
    return {};
}

std::optional<double> numberOf(const QVariant& value) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    // An invalid or null variant, text that is not a number, infinity and NaN all count as no
    // value. The null test stands on its own because a conversion can report success with 0 for a
    // null value. Callers give the empty result a meaning: automatic scale in chooseScale, no
    // requested start in open.
    if (!value.isValid() || value.isNull() || !ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Makes the tab key that open compares with the viewer's own, so both must keep the "recording:"
// prefix and the same id text. An id that does not convert gives an empty key.
QString recordingKey(const QUuid& id) {
    const auto uuid = nevo::qt::uuid(id);
    return uuid ? QStringLiteral("recording:") + text(uuid->text()) : QString();
}

}  // namespace

CompactViewerModel::~CompactViewerModel() {
    // The export is told that its panel is gone, and the viewer's signals are cut before the
    // members their handlers use are destroyed.
    if (export_) export_->panelClosed();
    if (viewer_) disconnect(viewer_, nullptr, this, nullptr);
}

void CompactViewerModel::bind(ViewerModel* viewer,
                              std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> assets) {
    // Old connections go first. Binding the same viewer again would otherwise run each handler
    // twice per signal, and a replaced viewer would go on driving this model.
    if (viewer_) disconnect(viewer_, nullptr, this, nullptr);
    viewer_ = viewer;
    assets_ = std::move(assets);
    if (viewer_) {
        const auto chrome = [this] { screenChanged(); };
        connect(viewer_, &ViewerModel::recordingChanged, this, chrome);
        connect(viewer_, &ViewerModel::rowsChanged, this, chrome);
        connect(viewer_, &ViewerModel::modesChanged, this, [this] {
            // Flags are settled before the refresh, so the panel state is up to date when
            // screenChanged announces the panels' contents.
            modalFlagsChanged();
            screenChanged();
        });
        connect(viewer_->paging(), &ViewerPagingModel::windowChanged, this, chrome);
        connect(viewer_->paging(), &ViewerPagingModel::pagingChanged, this, chrome);
        connect(viewer_->paging(), &ViewerPagingModel::recordingChanged, this, chrome);
        connect(viewer_->display(), &ViewerDisplayModel::displayChanged, this, chrome);
        connect(viewer_->tools(), &ViewerToolsModel::drawingChanged, this, chrome);
        connect(viewer_->tools(), &ViewerToolsModel::modesChanged, this, chrome);
        connect(viewer_->tools(), &ViewerToolsModel::settingsChanged, this, chrome);
        connect(viewer_->annotations(), &ViewerAnnotationsModel::modesChanged, this, chrome);
        // Showing or hiding an overlay alters the annotation rows alone, so the full screen
        // refresh is skipped.
        connect(viewer_->annotations()->actions(), &AnnotationActionsModel::overlaysChanged, this,
                [this] { emit annotationsPanelChanged(); });
        connect(viewer_->annotations(), &ViewerAnnotationsModel::annotationsPanelRequested, this,
                [this] { showPanel(QStringLiteral("annotations")); });
    }
    emit viewerChanged();
    // A viewer that already holds a recording need not signal again, so its present state is read
    // at once. With a null viewer the same call empties the annotation index and the channel
    // lists.
    screenChanged();
}

void CompactViewerModel::setExportMaker(std::function<nevo::ResearchExportArtifact(
                                            nevo::exportpanels::ViewerQuickExport, const nevo::Recording&,
                                            const nevo::ExportWindowContext&, const nevo::CancellationToken&)>
                                            maker) {
    exportMaker_ = std::move(maker);
    // An existing export was built with the previous maker. Dropping it makes the next startExport
    // build one with the new maker.
    export_.reset();
}

const nevo::Recording* CompactViewerModel::current() const {
    return viewer_ ? viewer_->recording() : nullptr;
}

// Edits start from the recording the application returns for the viewer's id, while current()
// gives the one the viewer is showing. The methods that save a changed recording take their base
// from here.
const nevo::Recording* CompactViewerModel::editBase() const {
    return viewer_ ? viewer_->app().recordingAsked(viewer_->recordingUuid()) : nullptr;
}

void CompactViewerModel::screenChanged() {
    if (viewer_) {
        // What the tools do shows as the tool in use.
        QString tool;
        // The order decides when several modes are on: annotating wins over drawing, and drawing
        // over the caliper. With none of them on, the tool stays empty.
        if (viewer_->annotations()->isAnnotating())
            tool = QStringLiteral("annotate");
        else if (viewer_->tools()->drawingOn())
            tool = QStringLiteral("draw");
        else if (viewer_->tools()->caliperVisible())
            tool = QStringLiteral("measure");
        if (tool != activeTool_) {
            activeTool_ = tool;
            emit toolChanged();
        }
        // Starting from a copy keeps the fields that are not read here, and leaves the old values
        // at hand to tell whether anything changed.
        PhoneViewerMoreInputs more = more_;
        more.negativeUp = viewer_->display()->polarity() == QLatin1String("negativeUp");
        more.showsDrawings = viewer_->tools()->showsDrawings();
        more.showsRuler = viewer_->tools()->referenceRulerVisible();
        // The reference ruler is offered only at a fixed amplitude scale; chooseMore tests this
        // same field before toggling it.
        more.rulerAvailable = !viewer_->display()->amplitudeAutoFit();
        if (more.negativeUp != more_.negativeUp || more.showsDrawings != more_.showsDrawings ||
            more.showsRuler != more_.showsRuler || more.rulerAvailable != more_.rulerAvailable) {
            more_ = more;
            emit moreChanged();
        }
    }
    // The index is brought up to date before the signals below, because the annotation rows, scope
    // titles and go-to lines are read from it when QML answers them.
    refreshAnnotations();
    headerNotices_.emitChanged();
    emit readoutChanged();
    emitPanelsChanged();
}

void CompactViewerModel::emitPanelsChanged() {
    // Lists first, signal second: a binding that re-reads on channelsPanelChanged must find the
    // refreshed lists.
    channelLists_.refresh(current(), channelSearch_);
    emit channelsPanelChanged();
    emit annotationsPanelChanged();
    emit infoPanelsChanged();
}

void CompactViewerModel::refreshAnnotations() {
    const nevo::Recording* recording = current();
    std::vector<nevo::ReviewAnnotation> annotations =
        recording ? recording->reviewAnnotations() : std::vector<nevo::ReviewAnnotation>{};
    // This runs on each screen change, paging included, so the index is rebuilt only when the
    // annotations differ from those it was built from.
    if (annotations == indexedAnnotations_) return;
    // The copy is kept for the next comparison, since the vector itself is moved into the index on
    // the following line.
    indexedAnnotations_ = annotations;
    annotationIndex_ = PhoneAnnotationIndex(std::move(annotations));
}

// ---- the flags ----------------------------------------------------------------------------------

void CompactViewerModel::syncFlag(const QString& kind, bool shown) {
    if (!viewer_) return;
    const QString flag = flagOf(kind);
    // Writing only on a difference keeps the two directions from chasing each other: a flag change
    // comes back through modesChanged to modalFlagsChanged, which may in turn open or close a
    // panel.
    if (!flag.isEmpty() && viewer_->modalFlag(flag) != shown) viewer_->setModalFlag(flag, shown);
}

void CompactViewerModel::modalFlagsChanged() {
    if (!viewer_) return;
    // A flag raised elsewhere opens its panel.
    for (const auto& [panel, flag] : panelFlags())
        if (viewer_->modalFlag(flag) && openPanel_ != panel) {
            // The card is filled before the panel opens, so the panel shows the window now on
            // screen and not the values of an earlier card.
            if (panel == QLatin1String("saveWindow"))
                openWindowCard(PhoneWindowMode::save);
            else if (panel == QLatin1String("exclude"))
                openWindowCard(PhoneWindowMode::exclude);
            showPanel(panel);
            // One panel opens per pass. showPanel changes which panel is open, so going on through
            // the list could replace it straight away.
            break;
        }
    // The open panel's flag lowered elsewhere closes it (not the viewer's own jump, which the
    // compact Go To outlives).
    const QString flag = flagOf(openPanel_);
    // With "filter" open, lowering showFilters elsewhere closes the panel. "annotations" has no
    // flag, so it stays open whatever the flags do. While jumping_ is set, a lowered flag is
    // ignored and jumpKeepingPanel raises it again afterwards.
    if (!jumping_ && !flag.isEmpty() && !viewer_->modalFlag(flag)) closePanel();
    emit panelChanged();
}

// Prepare Signal is a cover and not one of the panels in panelFlags, so its state is read straight
// from the viewer's flag.
bool CompactViewerModel::showsPrepareSignal() const {
    return viewer_ && viewer_->modalFlag(QStringLiteral("showPrepareSignal"));
}

void CompactViewerModel::closePrepareSignal() {
    if (viewer_) viewer_->setModalFlag(QStringLiteral("showPrepareSignal"), false);
}

// ---- opening and switching --------------------------------------------------------------------

void CompactViewerModel::open(const QUuid& recordingId, const QVariant& start, const QUuid& cleanedRunId) {
    if (!viewer_) return;
    // Kept in a member because the move may happen later, in the queued call. A missing or
    // non-numeric start leaves it empty, and the window is then not moved from here.
    pendingStart_ = numberOf(start);
    const QString key = recordingKey(recordingId);
    const auto run = nevo::qt::uuid(cleanedRunId);
    // Set even when no run was given, so that a run fixed by an earlier open is cleared.
    viewer_->setFixedCleanedRun(run);
    // When the same recording is already on screen and no run is asked for, moving the window is
    // enough and the viewer need not appear again. A request with a run takes the longer way below
    // even for the same key.
    if (viewer_->tabKey() == key && viewer_->hasAppeared() && !run) {
        if (pendingStart_) viewer_->paging()->setWindowStart(*pendingStart_);
        pendingStart_.reset();
        return;
    }
    const bool shown = viewer_->hasAppeared();
    viewer_->setTabKey(key);
    // The call runs later from the event loop, when this model may be gone or its viewer unbound;
    // both are tested before use.
    const auto applyStart = [self = QPointer<CompactViewerModel>(this)] {
        if (!self || !self->viewer_) return;
        if (!self->viewer_->hasAppeared()) self->viewer_->appear();
        // The window moves after the viewer has appeared, so the requested start is applied to a
        // screen that is up.
        if (self->pendingStart_) self->viewer_->paging()->setWindowStart(*self->pendingStart_);
        // When open is called twice before the queue runs, the first queued call uses the newest
        // start and the second finds none, so the window is not moved again.
        self->pendingStart_.reset();
    };
    // Appearing marks the recording opened, an edit of the library that must not happen inside the
    // binding that opened the viewer: it comes once the key has settled (after the viewer's own
    // queued appearance when a screen was shown).
    Q_UNUSED(shown);
    QMetaObject::invokeMethod(this, applyStart, Qt::QueuedConnection);
}

void CompactViewerModel::close() {
    // The export and the panel are closed while the viewer is still on screen; only then does the
    // viewer disappear.
    if (export_) export_->panelClosed();
    closePanel();
    if (viewer_) viewer_->disappear();
}

void CompactViewerModel::switchTo(const QUuid& recordingId) {
    // Switching is refused while a cleaned run is shown, the same rule by which recents() returns
    // an empty list.
    if (!viewer_ || !canSwitch()) return;
    const auto id = nevo::qt::uuid(recordingId);
    if (!id) return;
    std::optional<double> lastViewed;
    // The loop looks up where the target recording was last viewed. A recording that is not found,
    // or was never viewed, leaves the value empty, and phoneSwitchStart decides what that means.
    for (const nevo::Recording& r : viewer_->app().recordings())
        if (r.id == *id) lastViewed = r.lastViewedSeconds;
    const auto start = phoneSwitchStart(lastViewed);
    // An open panel belongs to the recording being left, so it closes before the next one opens.
    closePanel();
    // No start is passed as an invalid variant, which numberOf in open turns back into an empty
    // value.
    open(recordingId, start ? QVariant(*start) : QVariant());
}

// ---- the chrome's readings --------------------------------------------------------------------

bool CompactViewerModel::found() const {
    return current() != nullptr;
}

QString CompactViewerModel::recordingName() const {
    return viewer_ ? viewer_->recordingName() : QString();
}

QString CompactViewerModel::timeText() const {
    return viewer_ ? text(nevo::kit::phoneClockText(viewer_->paging()->windowStart())) : QString();
}

QString CompactViewerModel::windowText() const {
    return viewer_ ? text(phoneWindowChipText(viewer_->paging()->windowDuration())) : QString();
}

// An invalid variant means that no fixed scale applies: there is no viewer, the amplitude fits
// itself, or the stored scale name does not parse. scaleText hands that on to the chip text as an
// empty value, and chooseScale takes a missing number as automatic fit.
QVariant CompactViewerModel::scaleMicrovolts() const {
    if (!viewer_ || viewer_->display()->amplitudeAutoFit()) return {};
    const auto scale =
        nevo::enums::parse<nevo::WaveformAmplitudeScale>(viewer_->display()->amplitudeScale().toStdString());
    return scale ? QVariant(nevo::microvolts(*scale)) : QVariant();
}

QString CompactViewerModel::scaleText() const {
    return text(phoneScaleChipText(numberOf(scaleMicrovolts())));
}

int CompactViewerModel::rowsOnScreen() const {
    return viewer_ ? viewer_->rowsPerScreen() : 0;
}

// The chip text can be absent for some row counts, and the result is then an empty string.
QString CompactViewerModel::rowsText() const {
    if (!viewer_) return {};
    const auto rows = phoneRowsChipText(viewer_->rowsPerScreen());
    return rows ? text(*rows) : QString();
}

bool CompactViewerModel::canSwitch() const {
    return viewer_ && !viewer_->showsCleanedRun();
}

QVariantList CompactViewerModel::recents() const {
    QVariantList out;
    if (!canSwitch()) return out;
    const QUuid shown = viewer_->recordingId();
    for (const auto& entry : viewer_->libraryRecordings()) {
        // The place stays at 0 for an entry that was never viewed or that the application's
        // recordings do not hold, so its text reads as the beginning.
        double place = 0;
        // Library entries do not supply the last viewed place here, so each is matched by id
        // against the application's recordings.
        for (const nevo::Recording& r : viewer_->app().recordings())
            if (nevo::qt::quuid(r.id) == entry.recordingId) place = r.lastViewedSeconds.value_or(0);
        out << QVariantMap{
            {QStringLiteral("id"), entry.recordingId.toString(QUuid::WithoutBraces)},
            {QStringLiteral("name"), entry.title},
            {QStringLiteral("place"), text(phoneRecentPlaceText(nevo::kit::phoneClockText(place)))},
            {QStringLiteral("isCurrent"), entry.recordingId == shown}};
    }
    return out;
}

bool CompactViewerModel::isPlaying() const {
    return viewer_ && viewer_->paging()->isAutoPaging();
}

double CompactViewerModel::pageSeconds() const {
    // Two seconds per page is reported when no viewer is bound.
    return viewer_ ? viewer_->display()->autoPageSeconds() : 2;
}

QString CompactViewerModel::rangeText() const {
    if (!viewer_) return {};
    const double start = viewer_->paging()->windowStart();
    // The end is worked out from the start and the duration: a window of 10 s starting at 20 s
    // runs to the clock text of 30 s.
    return text(nevo::kit::phoneClockText(start) + "–" +
                nevo::kit::phoneClockText(start + viewer_->paging()->windowDuration()));
}

QString CompactViewerModel::totalText() const {
    return viewer_ ? text(nevo::kit::phoneClockText(viewer_->viewableEnd())) : QString();
}

double CompactViewerModel::fraction() const {
    if (!viewer_) return 0;
    return phoneAxisFraction(viewer_->paging()->windowStart(), viewer_->paging()->windowDuration(),
                             viewer_->viewableEnd());
}

double CompactViewerModel::windowSeconds() const {
    return viewer_ ? viewer_->paging()->windowDuration() : 0;
}

QString CompactViewerModel::cleanedText() const {
    // Empty text means that the original recording is shown. A run without a name gets a general
    // label in place of an open-ended "Cleaned: ".
    if (!viewer_ || !viewer_->showsCleanedRun()) return {};
    return viewer_->cleanedRunName().isEmpty() ? QStringLiteral("Cleaned signal")
                                               : QStringLiteral("Cleaned: ") + viewer_->cleanedRunName();
}

bool CompactViewerModel::showsOriginal() const {
    return viewer_ && viewer_->display()->showsOriginal();
}

void CompactViewerModel::setShowsOriginal(bool on) {
    if (viewer_) viewer_->display()->setShowsOriginal(on);
}

int CompactViewerModel::selectedCount() const {
    return viewer_ ? static_cast<int>(viewer_->selectedDisplayedChannels().size()) : 0;
}

QString CompactViewerModel::selectedText() const {
    return text(phoneSelectedRowsText(selectedCount()));
}

// The "module" value is the raw name that launchAnalysis parses, so it must go back unchanged; the
// title and symbol are for display.
QVariantList CompactViewerModel::analyzeItems() const {
    QVariantList out;
    for (const auto& item : nevo::exportpanels::compactModuleOrder())
        out << QVariantMap{{QStringLiteral("module"), text(toRaw(item.module))},
                           {QStringLiteral("title"), text(nevo::analysispages::moduleTitle(item.module))},
                           {QStringLiteral("symbol"), text(item.symbol)}};
    return out;
}

// The "colour" value is the raw name that colourSelectedRows parses. Both swatches are given, for
// light and dark appearance, so the view can choose without asking again.
QVariantList CompactViewerModel::colourItems() const {
    QVariantList out;
    for (const auto& entry : nevo::signalColorMenuEntries()) {
        const std::string name(toRaw(entry.action.color));
        out << QVariantMap{{QStringLiteral("colour"), text(name)},
                           {QStringLiteral("title"), text(entry.title)},
                           {QStringLiteral("swatch"), viewerTraceColour(name, false)},
                           {QStringLiteral("swatchDark"), viewerTraceColour(name, true)}};
    }
    return out;
}

// Builds the launch context from the window, filters, rows and data source on screen, and hands
// the route to the keeper, whose text is returned. An empty string means nothing was launched: no
// viewer, recording or keeper, or an unknown module name.
QString CompactViewerModel::launchAnalysis(const QString& module) {
    nevo::analysispages::ResearchAnalysisModule parsed{};
    const nevo::Recording* recording = current();
    if (!viewer_ || !recording || !routeKeeper_ || !fromRaw(module.toStdString(), parsed)) return {};
    std::vector<std::int64_t> displayed;
    std::vector<std::int64_t> selected;
    // One pass fills both lists. With rows for channels 0, 1 and 2 and only channel 1 selected,
    // displayed is {0, 1, 2} and selected is {1}.
    for (const ViewerModel::Row& row : viewer_->rows()) {
        displayed.push_back(row.channelIndex);
        if (row.isSelected) selected.push_back(row.channelIndex);
    }
    // When no row is selected the context gets an absent selection and not an empty list, so
    // "nothing chosen" cannot be read as "no channels".
    nevo::compact::PhoneAnalysisRoute route;
    route.module = parsed;
    route.context = nevo::viewerSpectrumLaunchContext(
        *recording, viewer_->paging()->windowStart(), viewer_->paging()->windowDuration(),
        viewer_->display()->filterSettings(), selected.empty() ? std::nullopt : std::optional(selected),
        displayed, nevo::viewerLaunchDataSourceID(viewer_->activeCleanedRun()));
    // Only the Recording Overview moves the viewer that opened it.
    if (parsed == nevo::analysispages::ResearchAnalysisModule::recordingOverview)
        route.context.openViewerAt = [self = QPointer<ViewerModel>(viewer_)](double seconds) {
            // The route may be kept after the viewer is gone, so the callback tests its guarded
            // pointer first.
            if (self) self->paging()->setWindowStart(seconds);
        };
    return routeKeeper_(std::move(route));
}

void CompactViewerModel::colourSelectedRows(const QString& colour) {
    const nevo::Recording* recording = editBase();
    nevo::TraceAccentColor parsed{};
    if (!viewer_ || !recording || !fromRaw(colour.toStdString(), parsed)) return;
    std::vector<std::string> ids;
    for (const QString& id : viewer_->selectedTraceIds()) ids.push_back(id.toStdString());
    // With no row selected there is nothing to colour, and saving an unchanged recording is
    // avoided.
    if (ids.empty()) return;
    // The application's recording is const here, so the change is made on a copy and goes back
    // through saveRecording.
    nevo::Recording changed = *recording;
    changed.rowDisplay = nevo::applyRowDisplayAction(changed.rowDisplay.optional(), ids,
                                                     {nevo::RowDisplayAction::Case::color, parsed});
    saveRecording(changed);
}

QString CompactViewerModel::timeTagText(double x, double width) const {
    // Written as a negated comparison so that a NaN width is refused along with zero and negative
    // ones, before the division.
    if (!viewer_ || !(width > 0)) return {};
    // The touch position becomes a share of the window: with a start of 10 s, a duration of 20 s
    // and x at 150 of 600, the tag reads 10 + 0.25 * 20 = 15 s.
    const double seconds = viewer_->paging()->windowStart() + x / width * viewer_->paging()->windowDuration();
    return text(nevo::viewerTimeText(seconds));
}

// ---- the chrome's actions ---------------------------------------------------------------------

void CompactViewerModel::previousPage() {
    if (viewer_) viewer_->paging()->pageBackward();
}

void CompactViewerModel::nextPage() {
    if (viewer_) viewer_->paging()->pageForward();
}

void CompactViewerModel::togglePlay() {
    if (viewer_) viewer_->paging()->toggleAutoPaging();
}

void CompactViewerModel::chooseSpeed(double seconds) {
    // Zero and negative speeds are ignored, as is NaN, since the comparison fails for it.
    if (viewer_ && seconds > 0) viewer_->display()->setAutoPageSeconds(seconds);
}

void CompactViewerModel::scrub(double fraction, bool ended) {
    // A place that is not finite is taken as 0, the beginning of the axis, before the start is
    // worked out.
    if (!viewer_) return;
    // The axis passes the finger's place unlimited; the start is kept inside the recording here.
    const double start = phoneScrubStart(std::isfinite(fraction) ? fraction : 0,
                                         viewer_->paging()->windowDuration(), viewer_->viewableEnd());
    // While the finger moves the paging model hears sliderMoved, and at the end sliderReleased, so
    // it can tell passing places from the final one.
    if (ended)
        viewer_->paging()->sliderReleased(start);
    else
        viewer_->paging()->sliderMoved(start);
}

void CompactViewerModel::chooseWindow(double seconds) {
    if (viewer_ && seconds > 0) viewer_->paging()->setWindowDuration(seconds);
}

void CompactViewerModel::chooseScale(const QVariant& microvolts) {
    if (!viewer_) return;
    const auto uv = numberOf(microvolts);
    // A missing or unreadable number stands for the automatic choice in the scale menu, matching
    // what scaleMicrovolts returns in that state.
    if (!uv) {
        viewer_->display()->setAmplitudeAutoFit(true);
        return;
    }
    // The value is matched to a known scale with a small tolerance, because it has passed through
    // QML as a double. A number that matches none leaves the display as it was.
    for (auto scale : nevo::allWaveformAmplitudeScales)
        if (std::abs(nevo::microvolts(scale) - *uv) < 1e-9) {
            // The scale is stored before automatic fit goes off, so the display does not pass
            // through the previously chosen fixed scale on the way.
            viewer_->display()->setAmplitudeScale(text(nevo::enums::toRaw(scale)));
            viewer_->display()->setAmplitudeAutoFit(false);
            return;
        }
}

void CompactViewerModel::chooseRows(int rows) {
    // Zero and negative counts are refused, which also keeps out the -1 that showAllRows uses.
    if (viewer_ && rows > 0) viewer_->chooseRowsPerScreen(rows);
}

void CompactViewerModel::showAllRows() {
    // Minus one is the value that asks the viewer for all rows.
    if (viewer_) viewer_->chooseRowsPerScreen(-1);
}

void CompactViewerModel::deselectRows() {
    if (viewer_) viewer_->deselectRows();
}

void CompactViewerModel::onlySelectedRows() {
    if (!viewer_) return;
    const auto selected = viewer_->selectedDisplayedChannels();
    if (!selected.empty()) saveRecording(phoneAppliedSelection(*editBase(), selected));
}

// Runs one entry of the More menu. Some entries act at once, others open a panel. The tool name is
// used by the tool entry alone, and an item name that does not parse does nothing.
void CompactViewerModel::chooseMore(const QString& item, const QString& tool) {
    const auto parsed = nevo::enums::parse<PhoneViewerMoreItem>(item.toStdString());
    if (!parsed) return;
    using I = PhoneViewerMoreItem;
    switch (*parsed) {
        case I::tool:
            // The panel closes first, so the tool starts with the signal uncovered.
            closePanel();
            return chooseTool(tool);
        case I::referenceRuler:
            // The menu may hold an older state than the display, so availability is tested again
            // before the ruler is toggled.
            if (viewer_ && more_.rulerAvailable) viewer_->tools()->toggleReferenceRuler();
            return;
        case I::channels:
            return showPanel(QStringLiteral("channels"));
        case I::montage:
            return showPanel(QStringLiteral("montage"));
        case I::filter:
            return showPanel(QStringLiteral("filter"));
        case I::negativeUp:
            if (viewer_) viewer_->display()->togglePolarity();
            return;
        case I::saveWindow:
            // The card takes its range and channels from the viewer as they are now, so it is
            // prepared before its panel shows; exclude does the same in its own mode.
            openWindowCard(PhoneWindowMode::save);
            return showPanel(QStringLiteral("saveWindow"));
        case I::exclude:
            openWindowCard(PhoneWindowMode::exclude);
            return showPanel(QStringLiteral("exclude"));
        case I::preprocess:
            // The Prepare Signal cover follows the viewer's flag.
            closePanel();
            // The command raises a flag that panelFlags does not list, so no panel opens for it.
            // The panelChanged that follows makes the cover's state be read again.
            if (viewer_) viewer_->commands()->run(QStringLiteral("openPrepareSignal"));
            emit panelChanged();
            return;
        case I::goTo:
            return showPanel(QStringLiteral("goTo"));
        case I::exportView:
            return showPanel(QStringLiteral("export"));
        case I::print:
            return printView();
        case I::details:
            return showPanel(QStringLiteral("details"));
        case I::drawings:
            if (viewer_) viewer_->tools()->setShowsDrawings(!viewer_->tools()->showsDrawings());
            return;
    }
}

// The viewer's own print: the window on screen as a PDF handed to the desktop's viewer, or the
// alert that nothing here opens it (the wide page hears the command's request; nothing here does).
void CompactViewerModel::printView() {
    // With no rows on screen there is nothing to print, so the request is dropped.
    if (viewer_ && viewer_->rowCount() > 0) viewer_->printCurrentView();
}

// ---- Channels -----------------------------------------------------------------------------------

void CompactViewerModel::saveRecording(const nevo::Recording& recording) {
    // A refused save leaves the stored recording and puts the reason in the app's error.
    if (viewer_) viewer_->app().updateRecording(recording);
}

void CompactViewerModel::setChannelSearch(const QString& search) {
    // Text that has not changed stops here, so a binding that writes the same search back does not
    // set off another refresh.
    if (search == channelSearch_) return;
    channelSearch_ = search;
    // A search change does not pass through screenChanged, so the lists are refreshed here before
    // they are announced.
    channelLists_.refresh(current(), channelSearch_);
    emit channelsPanelChanged();
}

QString CompactViewerModel::channelCountText() const {
    const nevo::Recording* recording = current();
    return recording ? text(phoneChannelCountText(*recording)) : QString();
}

void CompactViewerModel::applyChannelChip(const QString& action) {
    const nevo::Recording* recording = editBase();
    bool ok = false;
    const int raw = action.toInt(&ok);
    // The chip's action arrives as the text of its enumerator's number. The range test protects
    // the cast below, so "x", "-1" and anything above addThese are refused. addThese has to stay
    // the last enumerator, or actions placed after it would be turned away.
    if (!recording || !ok || raw < 0 || raw > static_cast<int>(PhoneChannelChipAction::addThese)) return;
    // The chip acts together with the current search: the helper works out the new selection from
    // both, a second helper applies it to a copy of the recording, and the result is saved.
    saveRecording(phoneAppliedSelection(*recording,
                                        phoneChannelChipSelection(*recording, channelSearch_.toStdString(),
                                                                  static_cast<PhoneChannelChipAction>(raw))));
}

void CompactViewerModel::setChannelOn(qint64 index, bool on) {
    const nevo::Recording* recording = editBase();
    // The toggle yields a whole new selection, which is applied and saved by the same path as the
    // chips.
    if (recording)
        saveRecording(phoneAppliedSelection(*recording, phoneChannelToggled(*recording, index, on)));
}

// ---- Montage ------------------------------------------------------------------------------------

QVariantList CompactViewerModel::montageOptions() const {
    const nevo::Recording* recording = current();
    return recording ? phoneMontageOptionsOf(*recording) : QVariantList();
}

void CompactViewerModel::tapMontage(const QString& mode) {
    const nevo::Recording* recording = editBase();
    const auto parsed = nevo::enums::parse<nevo::MontageMode>(mode.toStdString());
    // A mode name that does not parse, or a recording the application does not return, leaves the
    // montage alone.
    if (!recording || !parsed) return;
    // The tapped mode is not applied as it stands: phoneMontageTapMode first settles the resulting
    // mode from the recording's present state. The time and a fresh id are supplied from here for
    // the change.
    saveRecording(phoneAppliedMontage(*recording, phoneMontageTapMode(*recording, *parsed),
                                      nevo::Timestamp::now(), nevo::Uuid::random()));
}

// ---- Filter -------------------------------------------------------------------------------------

QVariantMap CompactViewerModel::filter() const {
    return viewer_ ? phoneFilterOf(viewer_->display()->filterSettings()) : QVariantMap();
}

// The filter actions below all write through here, so the settings change and the panel's signal
// stay together. The signal is sent even when no viewer is bound.
void CompactViewerModel::writeFilter(const nevo::FilterSettings& settings) {
    if (viewer_) viewer_->display()->setFilterSettings(settings);
    emit channelsPanelChanged();
}

void CompactViewerModel::stepHighPass(int direction) {
    if (!viewer_) return;
    // The flag picks the filter edge: true steps the high-pass and false, in stepLowPass, the
    // low-pass. An empty result means there is no step to take, and nothing is written.
    if (const auto s = phoneFilterStepped(viewer_->display()->filterSettings(), true, direction))
        writeFilter(*s);
}

void CompactViewerModel::stepLowPass(int direction) {
    if (!viewer_) return;
    if (const auto s = phoneFilterStepped(viewer_->display()->filterSettings(), false, direction))
        writeFilter(*s);
}

void CompactViewerModel::chooseNotch(const QVariant& hz) {
    // A value that is not a number reaches the helper as an empty choice, so the notch can be
    // chosen without a frequency.
    if (viewer_) writeFilter(phoneNotchChosen(viewer_->display()->filterSettings(), numberOf(hz)));
}

void CompactViewerModel::setDownsample(bool on) {
    if (viewer_) writeFilter(phoneDownsampleSet(viewer_->display()->filterSettings(), on));
}

void CompactViewerModel::resetFilter() {
    writeFilter(nevo::FilterSettings::standard);
}

// ---- Annotations and Go To ----------------------------------------------------------------------

void CompactViewerModel::setAnnotationScope(const QString& scope) {
    // An unknown scope name is refused, so a scope stored here can be parsed again by the rows and
    // the deleted section.
    if (scope == annotationScope_ || !nevo::enums::parse<PhoneAnnotationScope>(scope.toStdString())) return;
    annotationScope_ = scope;
    emit annotationsPanelChanged();
}

void CompactViewerModel::setAnnotationSearch(const QString& search) {
    if (search == annotationSearch_) return;
    annotationSearch_ = search;
    emit annotationsPanelChanged();
}

QStringList CompactViewerModel::annotationScopeTitles() const {
    // The counts come from the whole index, so the titles do not change as the search text narrows
    // the rows.
    return nevo::qt::textList(phoneAnnotationScopeTitles(annotationIndex_.counts()));
}

QVariantList CompactViewerModel::annotationRows() const {
    QVariantList out;
    if (!viewer_) return out;
    // Hidden overlays are collected once for the whole index before the rows are made, because
    // each row needs the set to know its own state.
    std::set<nevo::Uuid> hidden;
    for (const nevo::ReviewAnnotation& a : annotationIndex_.annotations())
        if (!viewer_->annotations()->actions()->isOverlayVisible(nevo::qt::quuid(a.id))) hidden.insert(a.id);
    const auto scope = nevo::enums::parse<PhoneAnnotationScope>(annotationScope_.toStdString())
                           .value_or(PhoneAnnotationScope::all);
    // The matches are positions in the index's annotation list. They hold until refreshAnnotations
    // replaces the index, so they are used at once and the rows carry ids instead.
    for (std::size_t position : annotationIndex_.matches(scope, annotationSearch_.toStdString())) {
        const PhoneAnnotationRow row = annotationIndex_.row(position, hidden);
        const nevo::ReviewAnnotation& a = annotationIndex_.annotations().at(position);
        out << QVariantMap{{QStringLiteral("id"), text(row.id.text())},
                           {QStringLiteral("onset"), row.onset},
                           {QStringLiteral("timeText"), text(row.timeText)},
                           {QStringLiteral("text"), text(row.text)},
                           {QStringLiteral("kind"), text(nevo::enums::toRaw(row.kind))},
                           {QStringLiteral("kindTitle"), text(row.kindTitle)},
                           {QStringLiteral("badge"), text(row.badge)},
                           {QStringLiteral("hidden"), row.hidden},
                           {QStringLiteral("identifier"), text(row.identifier)},
                           {QStringLiteral("toggleTitle"), text(phoneAnnotationToggleTitle(row.hidden))},
                           {QStringLiteral("deleteTitle"), text(phoneAnnotationDeleteTitle(a))},
                           {QStringLiteral("deleteMessage"), text(phoneAnnotationDeleteMessage(a.origin))}};
    }
    return out;
}

QVariantList CompactViewerModel::deletedAnnotations() const {
    QVariantList out;
    const nevo::Recording* recording = current();
    if (!recording) return out;
    // Deleted file annotations are read from the recording itself; the index is built from its
    // review annotations.
    for (const PhoneDeletedAnnotation& d : phoneDeletedAnnotations(recording->deletedFileAnnotations()))
        out << QVariantMap{{QStringLiteral("id"), text(d.id.text())},
                           {QStringLiteral("timeText"), text(d.timeText)},
                           {QStringLiteral("text"), text(d.text)},
                           {QStringLiteral("identifier"), text(d.identifier)}};
    return out;
}

bool CompactViewerModel::showsDeletedAnnotations() const {
    const nevo::Recording* recording = current();
    if (!recording) return false;
    // The section depends on the chosen scope as well as on what was deleted; a scope that does
    // not parse counts as all.
    const auto scope = nevo::enums::parse<PhoneAnnotationScope>(annotationScope_.toStdString())
                           .value_or(PhoneAnnotationScope::all);
    return phoneShowsDeletedSection(phoneDeletedAnnotations(recording->deletedFileAnnotations()), scope);
}

QVariantList CompactViewerModel::goToLines() const {
    QVariantList out;
    // The list is made from all indexed annotations, so the scope and search of the annotations
    // panel do not narrow it.
    for (const PhoneGoToLine& line : phoneGoToLines(annotationIndex_.annotations()))
        out << QVariantMap{{QStringLiteral("id"), text(line.id.text())},
                           {QStringLiteral("time"), line.time},
                           {QStringLiteral("timeText"), text(line.timeText)},
                           {QStringLiteral("text"), text(line.text)},
                           {QStringLiteral("kind"), text(nevo::enums::toRaw(line.kind))},
                           {QStringLiteral("identifier"), text(line.identifier)}};
    return out;
}

QString CompactViewerModel::goToLengthText() const {
    return viewer_ ? text(phoneGoToLengthText(viewer_->viewableEnd())) : QString();
}

void CompactViewerModel::goToAnnotation(const QString& id) {
    const auto uuid = nevo::qt::uuid(id);
    if (!viewer_ || !uuid) return;
    // The id comes from a row made earlier. If the annotation has since left the index, nothing is
    // found and the window stays where it is.
    if (const nevo::ReviewAnnotation* a = annotationIndex_.find(*uuid)) jumpKeepingPanel(a->onsetSeconds);
}

void CompactViewerModel::editAnnotation(const QString& id) {
    const auto uuid = nevo::qt::uuid(id);
    // The text is parsed and converted back, so a malformed id stops here and does not reach the
    // actions; the toggle, delete and restore calls below keep the same rule.
    if (viewer_ && uuid) viewer_->annotations()->actions()->openEditorFor(nevo::qt::quuid(*uuid));
}

void CompactViewerModel::toggleAnnotationShown(const QString& id) {
    const auto uuid = nevo::qt::uuid(id);
    if (viewer_ && uuid) viewer_->annotations()->actions()->toggleOverlay(nevo::qt::quuid(*uuid));
    emit annotationsPanelChanged();
}

void CompactViewerModel::deleteAnnotation(const QString& id) {
    const auto uuid = nevo::qt::uuid(id);
    if (viewer_ && uuid) viewer_->annotations()->actions()->deleteAnnotation(nevo::qt::quuid(*uuid));
}

void CompactViewerModel::restoreAnnotation(const QString& id) {
    const auto uuid = nevo::qt::uuid(id);
    if (viewer_ && uuid) viewer_->annotations()->actions()->restoreAnnotation(nevo::qt::quuid(*uuid));
}

void CompactViewerModel::addAnnotation() {
    if (viewer_) viewer_->annotations()->actions()->openNewEditor();
}

void CompactViewerModel::jumpKeepingPanel(double seconds) {
    // The viewer's jump puts its go-to away; the compact panel stays until Done.
    jumping_ = true;
    // Callers must have checked that a viewer is bound. The jump can lower the go-to flag, which
    // calls modalFlagsChanged while jumping_ is still set, so the panel is not closed.
    viewer_->paging()->jumpTo(seconds);
    jumping_ = false;
    // Raises the open panel's flag again if the jump lowered it, so panel and flag agree once
    // more. For a panel without a flag this does nothing.
    syncFlag(openPanel_, true);
}

bool CompactViewerModel::goToText(const QString& typed) {
    const auto seconds = parsePhoneGoToText(typed.toStdString());
    // False tells the view that the text could not be read as a time or that no viewer is bound,
    // and nothing has moved.
    if (!viewer_ || !seconds) return false;
    jumpKeepingPanel(*seconds);
    return true;
}

void CompactViewerModel::stepAnnotation(bool next) {
    if (!viewer_) return;
    // From the middle of the window, as the red line stands.
    const double place = viewer_->paging()->windowStart() + viewer_->paging()->windowDuration() / 2;
    // With a window of 10 s starting at 20 s the search runs from 25 s, forwards or backwards as
    // asked. When no annotation lies that way the result is empty and the window stays.
    if (const auto onset = phoneAnnotationStep(annotationIndex_.annotations(), place, next))
        jumpKeepingPanel(*onset);
}

// ---- Export This View ---------------------------------------------------------------------------

QVariantMap CompactViewerModel::exportTitles() const {
    // Before a first export there is no flight to ask, so a fresh one supplies the titles of the
    // idle state.
    const PhoneExportRowTitles titles =
        export_ ? export_->flight().rowTitles() : PhoneExportFlight{}.rowTitles();
    return {{QStringLiteral("picture"), text(titles.picture)},
            {QStringLiteral("figure"), text(titles.figure)},
            {QStringLiteral("csv"), text(titles.csv)}};
}

bool CompactViewerModel::exportRunning() const {
    return export_ && export_->flight().isRunning();
}

QString CompactViewerModel::exportSummary() const {
    if (!viewer_) return {};
    return QStringLiteral("%1 | %2 rows").arg(rangeText()).arg(viewer_->rowCount());
}

bool CompactViewerModel::startExport(const QString& kind) {
    const nevo::Recording* recording = current();
    if (!viewer_ || !recording) return false;
    using Q = nevo::exportpanels::ViewerQuickExport;
    std::optional<Q> chosen;
    if (kind == QLatin1String("picture")) chosen = Q::waveformPNG;
    if (kind == QLatin1String("figurePNG")) chosen = Q::figurePNG;
    if (kind == QLatin1String("figurePDF")) chosen = Q::figurePDF;
    if (kind == QLatin1String("csv")) chosen = Q::displayedWindowCSV;
    // An unknown kind is refused before an export object is made.
    if (!chosen) return false;
    // Made on first use and kept for later exports, until setExportMaker drops it.
    if (!export_) {
        PhoneViewExport::Hooks hooks;
        // The hooks may be called when this model is already gone, so each tests a guarded pointer
        // and does not rely on this.
        const QPointer<CompactViewerModel> self(this);
        hooks.share = [self](const nevo::ResearchExportArtifact& artifact) {
            if (self)
                emit self->shareRequested(QUrl::fromLocalFile(QString::fromStdString(artifact.url.string())),
                                          text(artifact.title));
        };
        hooks.failed = [self](std::string_view message) {
            // A failed export is reported through the application's error, the same place where a
            // refused save leaves its reason.
            if (self && self->viewer_) self->viewer_->app().setActiveError(text(message));
        };
        hooks.changed = [self] {
            if (self) emit self->exportChanged();
        };
        export_ = PhoneViewExport::make(viewer_->app().executor(), exportMaker_, std::move(hooks));
    }
    // Matches the panelClosed sent by close() and by the destructor, and comes before the start,
    // so the export knows its panel is open.
    export_->panelOpened();
    const bool started = export_->start(*chosen, *recording, viewer_->currentViewContext());
    // Sent whether or not the export started, so the titles and the running state are read again
    // in either case.
    emit exportChanged();
    return started;
}

// ---- Save Window and Exclude --------------------------------------------------------------------

void CompactViewerModel::openWindowCard(PhoneWindowMode mode) {
    // A fresh card drops the steps and channels of the previous one, so each opening begins from
    // the window on screen.
    card_ = PhoneWindowCard{};
    card_.mode = mode;
    if (const nevo::Recording* recording = current()) {
        card_.duration = recording->durationSeconds;
        // The range is a snapshot: a window of 10 s starting at 20 s gives a card from 20 to 30,
        // and later paging does not move it. Without a recording the range keeps the card's
        // defaults.
        card_.start = viewer_->paging()->windowStart();
        card_.end = card_.start + viewer_->paging()->windowDuration();
        for (const QVariant& index : viewer_->savedWindowChannelIndexes())
            card_.channelIndexes.push_back(index.toLongLong());
    }
    cardOpen_ = true;
    // An empty saved line also unlocks storeWindow, which refuses a card that has already been
    // stored.
    cardSaved_.clear();
    cardProblem_.clear();
    emit windowCardChanged();
}

QVariantMap CompactViewerModel::windowCard() const {
    // The labels follow the card's mode, so one map serves both panels; hasNote is true for
    // exclusion alone, where storeWindow passes the note on.
    const PhoneWindowCardTexts& t = phoneWindowCardTexts(card_.mode);
    return {{QStringLiteral("mode"),
             card_.mode == PhoneWindowMode::save ? QStringLiteral("save") : QStringLiteral("exclude")},
            {QStringLiteral("title"), text(t.title)},
            {QStringLiteral("identifier"), text(t.identifier)},
            {QStringLiteral("nameLabel"), text(t.nameLabel)},
            {QStringLiteral("namePrompt"), text(t.namePrompt)},
            {QStringLiteral("nameKey"), text(t.nameKey)},
            {QStringLiteral("detailLabel"), text(t.detailLabel)},
            {QStringLiteral("actionTitle"), text(t.actionTitle)},
            {QStringLiteral("rangeText"), text(card_.rangeText())},
            {QStringLiteral("startText"), text(nevo::viewerTimeText(card_.start))},
            {QStringLiteral("endText"), text(nevo::viewerTimeText(card_.end))},
            {QStringLiteral("detailText"), text(card_.detailText())},
            {QStringLiteral("canSave"), card_.canSave()},
            {QStringLiteral("savedLine"), cardSaved_},
            {QStringLiteral("problem"), cardProblem_},
            {QStringLiteral("hasNote"), card_.mode == PhoneWindowMode::exclude}};
}

void CompactViewerModel::stepWindowStart(int direction) {
    // Only the sign counts: -5 is one step back, while 0 and 3 are each one step forward.
    // stepWindowEnd reads its direction the same way.
    card_.stepStart(direction < 0 ? -1 : 1);
    emit windowCardChanged();
}

void CompactViewerModel::stepWindowEnd(int direction) {
    card_.stepEnd(direction < 0 ? -1 : 1);
    emit windowCardChanged();
}

bool CompactViewerModel::storeWindow(const QString& name, const QString& note) {
    const nevo::Recording* recording = current();
    // A card is stored once. After a success the saved line is set, so a second tap returns false
    // and makes no duplicate, until openWindowCard clears it.
    if (!cardSaved_.isEmpty() || !card_.canSave() || !recording) return false;
    const PhoneWindowCardTexts& t = phoneWindowCardTexts(card_.mode);
    const nevo::Timestamp now = nevo::Timestamp::now();
    bool stored = false;
    // Without the assets model nothing is stored, and the branch below then shows the card's own
    // failure line.
    if (assets_) {
        if (card_.mode == PhoneWindowMode::save)
            stored = assets_->saveSavedWindow(
                phoneSavedWindow(card_, recording->id, name.toStdString(), nevo::Uuid::random(), now));
        else
            stored = assets_->saveExcludedWindow(phoneExcludedWindow(
                card_, recording->id, name.toStdString(), note.toStdString(), nevo::Uuid::random(), now));
    }
    if (stored) {
        // Either outcome rewrites the line it concerns; a success also removes the problem left by
        // an earlier failed try, so the two are not shown together.
        cardProblem_.clear();
        cardSaved_ = text(t.successLine);
    } else {
        const std::string reason = assets_ ? assets_->activeError() : std::string();
        // The reason given by the assets model is preferred, and the general line of the card's
        // mode is used when there is none. The saved line stays empty, so the user can try again.
        cardProblem_ = text(reason.empty() ? t.failureLine : reason);
    }
    emit windowCardChanged();
    return stored;
}

// ---- Details ------------------------------------------------------------------------------------

QVariantList CompactViewerModel::detailGroups() const {
    QVariantList out;
    const nevo::Recording* recording = current();
    if (!recording) return out;
    // The subject's name is looked up among the library's patients; without a library it is left
    // absent and the details are still built.
    const auto subject = library_ ? subjectName(*recording, library_->patients()) : std::nullopt;
    for (const auto& group : phoneViewerDetails(*recording, subject)) {
        QVariantList rows;
        for (const PhoneDetailRow& row : group)
            rows << QVariantMap{{QStringLiteral("label"), text(row.label)},
                                {QStringLiteral("value"), text(row.value)}};
        // The explicit QVariant keeps each group as one nested list. Appending the bare
        // QVariantList would join its rows to the outer list, and the grouping would be lost.
        out << QVariant(rows);
    }
    return out;
}

QString CompactViewerModel::skippedNote() const {
    const nevo::Recording* recording = current();
    // Both a missing recording and one without skipped records give an empty note.
    const auto note = recording ? recording->skippedRecordsNote() : std::nullopt;
    return note ? text(*note) : QString();
}
