/*
 * Puts a segment export panel behind QML properties: it picks a recording, a time range, channels
 * and a source run, then starts, watches and cancels the export. open() gathers the inputs from a
 * viewer, from the recording's files or from the initial values, and builds a new
 * ep::SegmentExportPanel from them. Edits go to that panel and then through refresh(), which takes
 * a new view_, rebuilds the chip and saved-file lists, keeps the run watch current and emits the
 * signals. Changing an input opens the panel afresh, so edits made in the previous one are lost.
 * Nothing opens before componentComplete().
 */
#include "exportpanels/ui/SegmentExportPanelModel.h"

#include <QDesktopServices>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

#include "analysis/AnalysisDataSources.h"
#include "analysispages/AnalysisLaunch.h"
#include "exportpanels/ExportResultActions.h"
#include "exportpanels/ExportService.h"
#include "exportpanels/RecordingFilesPanel.h"
#include "kit/ui/QtConversions.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerSheetsModel.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace ep = nevo::exportpanels;

namespace {

// QML tells the cards apart by these strings, so a renamed one has to change there too.
const char* summaryCardName(ep::SegmentSummaryCard card) {
    switch (card) {
        case ep::SegmentSummaryCard::headerError:
            return "headerError";
        case ep::SegmentSummaryCard::readingHeader:
            return "readingHeader";
        case ep::SegmentSummaryCard::runUnavailable:
            return "runUnavailable";
        case ep::SegmentSummaryCard::lines:
            return "lines";
        case ep::SegmentSummaryCard::planError:
            return "planError";
    }
    return "";
}

// The channels a viewer screen hands the panel: those its selected rows read (every displayed
// row when none is selected), a bipolar row both of its pair and a referential row its reference.
std::vector<std::int64_t> viewerSegmentChannels(const ViewerModel& viewer, const nevo::Recording& recording,
                                                const nevo::ExportWindowContext& window) {
    // Trace ids are compared as standard strings, because the window's traces carry their ids in
    // that form.
    std::set<std::string> selected;
    for (const QString& id : viewer.selectedTraceIds()) selected.insert(id.toStdString());
    std::vector<std::int64_t> rows;
    for (const auto& trace : window.traces)
        if (selected.empty() || selected.contains(trace.id())) rows.push_back(trace.channelIndex);
    // Covers a selection that matches no trace of this window: with only A selected and B and C
    // displayed, the rows become those of B and C instead of an empty export.
    if (rows.empty())
        for (const auto& trace : window.traces) rows.push_back(trace.channelIndex);
    return nevo::montageReadChannelIndexes(rows, recording);
}

}  // namespace

// The default way to show a folder hands it to the desktop as a local file URL and reports whether
// that worked; showInFolder() goes through it.
SegmentExportPanelModel::SegmentExportPanelModel(QObject* parent)
    : QObject(parent), reveal_([](const std::filesystem::path& folder) {
          return QDesktopServices::openUrl(QUrl::fromLocalFile(nevo::qt::pathText(folder)));
      }) {}

// The watch and the panel both hold callbacks into this object, so they are released first, while
// the members those callbacks touch still exist.
SegmentExportPanelModel::~SegmentExportPanelModel() {
    runWatch_ = {};
    panel_.reset();
}

WorkspaceWindowModel* SegmentExportPanelModel::workspace() const {
    return workspace_;
}

ViewerModel* SegmentExportPanelModel::viewer() const {
    return viewer_;
}

// A model given here wins over the workspace's, and open() then takes the executor and service
// from here too, without falling back to the window's. The model and executor therefore have to
// come together: with either missing, no recording is looked up and no panel opens.
void SegmentExportPanelModel::setApplication(std::shared_ptr<ep::ExportPanelAppModel> model,
                                             std::shared_ptr<nevo::Executor> executor,
                                             std::shared_ptr<ep::ExportPanelWriters> writers,
                                             std::shared_ptr<ep::ExportService> service) {
    ownModel_ = std::move(model);
    ownExecutor_ = std::move(executor);
    ownWriters_ = std::move(writers);
    ownService_ = std::move(service);
    open();
}

// QML assigns properties one by one, and each setter calls open(). Holding back until now builds
// the panel once, from the full set of inputs.
void SegmentExportPanelModel::componentComplete() {
    completed_ = true;
    open();
}

// The equality test here and in the setters below does more than save a signal: reopening builds a
// new panel, which would throw away the user's edits for an input that did not change.
void SegmentExportPanelModel::setWorkspace(WorkspaceWindowModel* workspace) {
    if (workspace_ == workspace) return;
    workspace_ = workspace;
    emit inputsChanged();
    open();
}

// A viewer outranks the other inputs: open() then ignores the recording id, the initial range,
// channels and run, and uses the viewer's own workspace.
void SegmentExportPanelModel::setViewer(ViewerModel* viewer) {
    if (viewer_ == viewer) return;
    viewer_ = viewer;
    emit inputsChanged();
    open();
}

void SegmentExportPanelModel::setRecordingId(const QString& id) {
    if (recordingId_ == id) return;
    recordingId_ = id;
    emit inputsChanged();
    open();
}

void SegmentExportPanelModel::setInitialStart(double seconds) {
    if (initialStart_ == seconds) return;
    initialStart_ = seconds;
    emit inputsChanged();
    open();
}

// The share hook is set on a standing panel at once and given to each later one by open(). The
// compact flag is read only when open() builds a panel, so call this before the panel opens.
void SegmentExportPanelModel::setCompactLayout(
    decltype(nevo::exportpanels::SegmentExportPanel::prepareShares) prepareShares) {
    compact_ = true;
    phoneShares_ = std::move(prepareShares);
    if (panel_) panel_->prepareShares = phoneShares_;
}

void SegmentExportPanelModel::setInitialEnd(double seconds) {
    if (initialEnd_ == seconds) return;
    initialEnd_ = seconds;
    emit inputsChanged();
    open();
}

void SegmentExportPanelModel::setInitialChannels(const QVariantList& channels) {
    if (initialChannels_ == channels) return;
    initialChannels_ = channels;
    emit inputsChanged();
    open();
}

// A run id may come without a range; open() then works out the range, and the channels if none
// were given.
void SegmentExportPanelModel::setInitialSourceRunId(const QString& id) {
    if (initialSourceRunId_ == id) return;
    initialSourceRunId_ = id;
    emit inputsChanged();
    open();
}

void SegmentExportPanelModel::setStartsFromRecordingFiles(bool on) {
    if (startsFromRecordingFiles_ == on) return;
    startsFromRecordingFiles_ = on;
    emit inputsChanged();
    open();
}

// The panel starts from the initialiser's values each time it opens; an input changed while a
// run writes waits for the run to end.
void SegmentExportPanelModel::open() {
    // Replacing panel_ during an export would destroy the panel that is running it.
    if (!completed_ || (panel_ && panel_->isExporting)) return;
    std::shared_ptr<ep::ExportPanelAppModel> model = ownModel_;
    std::shared_ptr<nevo::Executor> executor = ownExecutor_;
    std::shared_ptr<ep::ExportService> service = ownService_;
    // The window supplies the model, executor and service only when none were set directly.
    WorkspaceWindowModel* window = viewer_ ? viewer_->workspace() : workspace_.data();
    if (!model && window) {
        model = window->context().exportPanels;
        executor = window->context().executor;
        service = window->exportService();
    }
    std::optional<nevo::Uuid> id =
        viewer_ ? nevo::qt::uuid(viewer_->recordingId()) : nevo::qt::uuid(recordingId_);
    std::optional<nevo::Recording> recording;
    // A missing model, a missing executor or an id that is no UUID ends the same way as an unknown
    // recording: no panel and an empty view.
    if (model && executor && id) recording = model->currentRecording(*id);
    // The old watch belongs to the panel about to go. refresh() starts a watch only when none is
    // held, so one left here would keep the next panel's run from being watched.
    runWatch_ = {};
    // Copied before the model is moved into the panel's context below; refresh() and
    // showInFolder() need it later.
    appModel_ = model;
    if (!recording) {
        panel_.reset();
        refresh();
        return;
    }

    std::vector<std::int64_t> channels;
    std::optional<double> viewerStart, viewerEnd;
    std::optional<nevo::Uuid> sourceRun;
    double start = initialStart_, end = initialEnd_;
    if (viewer_) {
        // The range starts as the visible window, and a range handed over by the viewer's sheets
        // replaces it. A window at 30 s lasting 10 s gives 30 to 40; a sheet range with start 32
        // and duration 3 gives 32 to 35.
        const nevo::ExportWindowContext context = viewer_->currentViewContext();
        start = context.startTime;
        end = context.startTime + context.duration;
        const QVariantMap range =
            viewer_->sheets() ? viewer_->sheets()->segmentExportRange().toMap() : QVariantMap();
        if (!range.isEmpty()) {
            start = range.value(QStringLiteral("start")).toDouble();
            end = start + range.value(QStringLiteral("duration")).toDouble();
        }
        // The panel gets these apart from start and end, which the user may edit, so it still
        // knows the viewer's range afterwards.
        viewerStart = start;
        viewerEnd = end;
        channels = viewerSegmentChannels(*viewer_, *recording, context);
        sourceRun = nevo::qt::uuid(viewer_->cleanedRunId());
    } else if (startsFromRecordingFiles_) {
        // This way in sets neither a viewer window nor a source run; both stay absent.
        const ep::SegmentPanelOpening opening = ep::segmentOpeningFromRecordingFiles(*recording);
        channels = opening.channelIndexes;
        start = opening.start;
        end = opening.end;
    } else {
        for (const QVariant& channel : initialChannels_) channels.push_back(channel.toLongLong());
        sourceRun = nevo::qt::uuid(initialSourceRunId_);
        // A saved run's pages name the run and no range: the whole recording, the run's channels.
        if (sourceRun && end <= start) {
            // An end at or before the start counts as no range, as with 0 and 0, while a run
            // passed with 10 to 20 keeps that range. The list stays in scope until the opening is
            // made because the iterator, and the pointer taken from it, refer to its elements.
            const std::vector<nevo::PreprocessingRun> runs = model->preprocessingRuns(recording->id);
            const auto run = std::find_if(runs.begin(), runs.end(), [&](const nevo::PreprocessingRun& r) {
                return r.id == *sourceRun;
            });
            // A null pointer stands for a run that is not in the list. Channels named by the
            // caller win over the opening's; the range is taken from it in either case.
            const ep::SegmentPanelOpening opening =
                ep::segmentOpeningFromRun(*recording, run == runs.end() ? nullptr : &*run);
            if (channels.empty()) channels = opening.channelIndexes;
            start = opening.start;
            end = opening.end;
        }
    }

    ep::ExportPanelContext context;
    context.model = std::move(model);
    context.executor = std::move(executor);
    context.writers = ownWriters_;
    // Lets the panel report changes it makes on its own, such as progress of work it started; they
    // take the same path as edits made here.
    context.onChange = [this] { refresh(); };
    context.usesWorkspacePanels = !compact_;
    // The new panel is fully built before the assignment destroys the old one.
    panel_ = std::make_unique<ep::SegmentExportPanel>(std::move(context), std::move(*recording), channels,
                                                      viewerStart, viewerEnd, sourceRun, start, end);
    panel_->prepareShares = phoneShares_;
    if (service) panel_->setExportService(service);
    // Called after the share hook and the service are in place, so that whatever the panel starts
    // on appearing can use them. The refresh after it publishes the first state.
    panel_->appear();
    refresh();
}

// The one place where view_ is renewed. Each edit must end here, or the getters would go on
// returning values derived from the earlier state; without a panel it publishes an empty view.
void SegmentExportPanelModel::refresh() {
    view_ = panel_ ? panel_->view() : ep::SegmentExportView{};
    QVariantList chips;
    for (const auto& chip : view_.chips) {
        QVariantMap row;
        row[QStringLiteral("channelIndex")] = static_cast<qint64>(chip.index);
        row[QStringLiteral("label")] = nevo::qt::text(chip.label);
        row[QStringLiteral("detail")] = nevo::qt::optionalText(chip.facts);
        row[QStringLiteral("isOn")] = chip.isOn;
        row[QStringLiteral("isBad")] = chip.isBad;
        row[QStringLiteral("identifier")] = nevo::qt::text(chip.identifier);
        chips.append(row);
    }
    // The chips have their own signal, sent only when their content differs, so that editing a
    // time or receiving progress does not make QML rebuild the channel grid.
    if (chips != chips_) {
        chips_ = std::move(chips);
        emit chipsChanged();
    }
    savedExports_.clear();
    if (panel_) {
        // The stored copies of the last run's files, for Save As… and Show in Folder.
        for (const auto& record : panel_->savedExports) {
            QVariantMap row;
            row[QStringLiteral("id")] = nevo::qt::idText(record.id);
            row[QStringLiteral("title")] = nevo::qt::text(record.title);
            // The application's URL for the stored copy comes first; the record's own path serves
            // when there is none or no model.
            const auto url = appModel_ ? appModel_->savedExportURL(record) : std::nullopt;
            row[QStringLiteral("url")] =
                QUrl::fromLocalFile(nevo::qt::pathText(url.value_or(record.localPath)));
            savedExports_.append(row);
        }
        // The run is watched by its id while it is the panel's latest.
        const auto& service = panel_->exportService();
        // The id is tested first, so a panel that has not exported yet never asks the service.
        const bool running = panel_->exportRunID() && service->isRunning(panel_->exportRunID());
        if (!running) {
            runWatch_ = {};
            runCancelRequested_ = false;
        } else if (!runWatch_)
            runWatch_ = service->watch(panel_->exportRunID(), [this](const ep::ExportRunState&) {
                notices_.emitChanged();
                emit changed();
            });
    }
    notices_.emitChanged();
    emit changed();
}

QString SegmentExportPanelModel::subtitle() const {
    return panel_ ? nevo::qt::text(nevo::analysispages::analysisTitle(panel_->recording())) : QString();
}
QString SegmentExportPanelModel::introductionNote() const {
    return nevo::qt::text(view_.introductionNote);
}
QString SegmentExportPanelModel::sourceLabel() const {
    return nevo::qt::text(view_.sourceLabel);
}

// The id text is what setSourceRun() takes back. The early return matters because the loop reads
// the panel's current run.
QVariantList SegmentExportPanelModel::sourceChoices() const {
    QVariantList out;
    if (!panel_) return out;
    for (const auto& [id, title] : view_.sourceChoices) {
        QVariantMap row;
        row[QStringLiteral("id")] = nevo::qt::idText(id);
        row[QStringLiteral("title")] = nevo::qt::text(title);
        // An unavailable run checks no choice.
        row[QStringLiteral("isOn")] = !view_.isSourceRunUnavailable && id == panel_->sourceRunID();
        out.append(row);
    }
    return out;
}

QVariant SegmentExportPanelModel::runCaution() const {
    return nevo::qt::optionalText(view_.runCaution);
}
QVariant SegmentExportPanelModel::runTag() const {
    return nevo::qt::optionalText(view_.runTag);
}
QString SegmentExportPanelModel::runChangeSummary() const {
    return nevo::qt::text(view_.runChangeSummary);
}

// Start and end are read from the panel itself, which owns the values being edited; 0 is given
// when no panel is open.
double SegmentExportPanelModel::startSeconds() const {
    return panel_ ? panel_->startSeconds : 0;
}
// An unchanged value stops here, so a field bound both ways does not set off a refresh for its own
// echo. A changed one refreshes because texts such as the length are part of the view.
void SegmentExportPanelModel::setStartSeconds(double seconds) {
    if (!panel_ || panel_->startSeconds == seconds) return;
    panel_->startSeconds = seconds;
    refresh();
}
double SegmentExportPanelModel::endSeconds() const {
    return panel_ ? panel_->endSeconds : 0;
}
void SegmentExportPanelModel::setEndSeconds(double seconds) {
    if (!panel_ || panel_->endSeconds == seconds) return;
    panel_->endSeconds = seconds;
    refresh();
}
QString SegmentExportPanelModel::lengthText() const {
    return nevo::qt::text(view_.lengthText);
}
QVariant SegmentExportPanelModel::useViewerWindowTitle() const {
    return nevo::qt::optionalText(view_.useViewerWindowTitle);
}
QVariant SegmentExportPanelModel::wholeRecordingTitle() const {
    return nevo::qt::optionalText(view_.wholeRecordingTitle);
}

QString SegmentExportPanelModel::rateValueText() const {
    return nevo::qt::text(view_.rateValueText);
}

QVariantList SegmentExportPanelModel::rateChoices() const {
    QVariantList out;
    // Zero or a negative target counts as 0, so the choice whose rate is 0 is the one marked when
    // no target is set.
    const double chosen = panel_ && panel_->targetRate > 0 ? panel_->targetRate : 0;
    for (const auto& choice : view_.rateChoices) {
        QVariantMap row;
        row[QStringLiteral("title")] = nevo::qt::text(choice.title);
        row[QStringLiteral("rate")] = choice.rate;
        // Rates are floating point, so equality is taken within 1e-6: for a target of 256, a
        // choice of 256.0000001 is on and one of 250 is off.
        row[QStringLiteral("isOn")] = std::abs(choice.rate - chosen) <= 1e-6;
        out.append(row);
    }
    return out;
}

QString SegmentExportPanelModel::rateNote() const {
    return nevo::qt::text(view_.rateNote);
}

bool SegmentExportPanelModel::includeAnnotations() const {
    return panel_ && panel_->includeAnnotations;
}
void SegmentExportPanelModel::setIncludeAnnotations(bool on) {
    if (!panel_ || panel_->includeAnnotations == on) return;
    panel_->includeAnnotations = on;
    refresh();
}
bool SegmentExportPanelModel::includeEventsTSV() const {
    return panel_ && panel_->includeEventsTSV;
}
void SegmentExportPanelModel::setIncludeEventsTSV(bool on) {
    if (!panel_ || panel_->includeEventsTSV == on) return;
    panel_->includeEventsTSV = on;
    refresh();
}

QString SegmentExportPanelModel::channelCountText() const {
    return nevo::qt::text(view_.channelCountText);
}
QString SegmentExportPanelModel::channelInformationText() const {
    return nevo::qt::text(view_.channelInformationText);
}

QVariant SegmentExportPanelModel::badChannelNote() const {
    return nevo::qt::optionalText(view_.badChannelNote);
}
// Without a panel the name is empty. The default view_ still holds some card value, which would
// otherwise be shown as if it applied.
QString SegmentExportPanelModel::summaryCard() const {
    return panel_ ? QString::fromLatin1(summaryCardName(view_.summaryCard)) : QString();
}
QString SegmentExportPanelModel::summaryCardText() const {
    return nevo::qt::text(view_.summaryCardText);
}
QStringList SegmentExportPanelModel::summaryLines() const {
    QStringList out;
    for (const auto& line : view_.summaryLines) out.append(nevo::qt::text(line));
    return out;
}
QVariant SegmentExportPanelModel::refusal() const {
    return nevo::qt::optionalText(view_.refusal);
}
bool SegmentExportPanelModel::isExporting() const {
    return panel_ && panel_->isExporting;
}
QString SegmentExportPanelModel::exportButtonTitle() const {
    return nevo::qt::text(view_.exportButtonTitle);
}
// Read from the panel and not from view_, because showInFolder() also writes its outcome there.
QVariant SegmentExportPanelModel::status() const {
    return panel_ ? nevo::qt::optionalText(panel_->status) : QVariant();
}
QVariantList SegmentExportPanelModel::savedExports() const {
    return savedExports_;
}
QString SegmentExportPanelModel::footerNote() const {
    return nevo::qt::text(ep::texts::segmentFooterNote);
}
QString SegmentExportPanelModel::dataFootnote() const {
    return nevo::qt::text(ep::texts::dataFootnote);
}
QString SegmentExportPanelModel::timeRangeFootnote() const {
    return nevo::qt::text(ep::texts::timeRangeFootnote);
}
QString SegmentExportPanelModel::annotationsFootnote() const {
    return nevo::qt::text(ep::texts::annotationsFootnote);
}

// Empty text means no source run. Changes are refused during an export, so the run being written
// keeps its source.
void SegmentExportPanelModel::setSourceRun(const QString& id) {
    if (!panel_ || panel_->isExporting) return;
    panel_->setSourceRun(id.isEmpty() ? std::nullopt : nevo::qt::uuid(id));
    refresh();
}

// Stores 0 for zero or negative rates, the same form rateChoices() compares with.
void SegmentExportPanelModel::setTargetRate(double rate) {
    if (!panel_ || panel_->isExporting) return;
    panel_->targetRate = rate > 0 ? rate : 0;
    refresh();
}

// The selection lives in the panel. This method and the ones below change it there and refresh,
// which updates the chips, the counts and whether an export is allowed.
void SegmentExportPanelModel::toggleChannel(qint64 index) {
    if (!panel_) return;
    panel_->toggleChannel(index);
    refresh();
}
void SegmentExportPanelModel::selectAllChannels() {
    if (!panel_) return;
    panel_->selectAllChannels();
    refresh();
}
void SegmentExportPanelModel::selectViewerRows() {
    if (!panel_) return;
    panel_->selectViewerRows();
    refresh();
}
void SegmentExportPanelModel::clearChannels() {
    if (!panel_) return;
    panel_->clearChannels();
    refresh();
}
// The panel moves its own start and end; the refresh then announces both together.
void SegmentExportPanelModel::useViewerWindow() {
    if (!panel_) return;
    panel_->useViewerWindow();
    refresh();
}
void SegmentExportPanelModel::useWholeRecording() {
    if (!panel_) return;
    panel_->useWholeRecording();
    refresh();
}

// Relies on canExport from the last refresh, which is current because edits here end in one. The
// test also stops a call that arrives while the button should be disabled.
void SegmentExportPanelModel::startExport() {
    if (!panel_ || !view_.canExport) return;
    panel_->startExport();
    refresh();
}

// Does nothing unless an export is under way, so a late click after the run has ended is harmless.
void SegmentExportPanelModel::cancelExport() {
    if (!panel_ || !panel_->isExporting) return;
    panel_->cancelExport();
    refresh();
}

// Tells the panel it is no longer shown but keeps it, so the getters still have their values while
// the view closes.
void SegmentExportPanelModel::close() {
    if (panel_) panel_->disappear();
}

// Looks the id up among the files of the panel's last run; an id that does not parse or is not
// listed reveals nothing.
void SegmentExportPanelModel::showInFolder(const QString& id) {
    if (!panel_ || !appModel_) return;
    const auto wanted = nevo::qt::uuid(id);
    for (const auto& record : panel_->savedExports) {
        if (!wanted || record.id != *wanted) continue;
        // The panel is tested again inside the callback, as it may have been dropped by open()
        // before the answer comes. The sentence goes into the status, and the refresh makes it
        // visible.
        reveal_.reveal(*appModel_, record, [this](const std::string& sentence) {
            if (!panel_) return;
            panel_->status = sentence;
            refresh();
        });
        return;
    }
}

#include "moc_SegmentExportPanelModel.cpp"
