/*
 * Puts one recording's page before QML: it forwards actions to `page_`, turns that object's state
 * into Qt values and loads the preview traces in the background. Most actions follow one pattern,
 * changing `page_` first and then sending a notice so that bindings read the new state; panel
 * movements send `panelChanged` instead. App changes come in through the subscription and lead to
 * publish(), which rebuilds the activity rows. A preview load passes from schedulePreview through
 * a delay timer to startPreview, whose worker reads the file and whose outcome is stored only if
 * no newer load has started.
 */
#include "compact/ui/recording/PhoneRecordingPageModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "compact/home/PhoneHomeTexts.h"
#include "compact/recording/PhoneRecordingPreview.h"
#include "compact/ui/analysis/PhoneStartAnalysisModel.h"
#include "compact/ui/common/PhoneMoveToSubjectModel.h"
#include "kit/ui/QtConversions.h"
#include "signal/EDFParser.h"
#include "signal/WaveformWindowCache.h"

namespace nc = nevo::compact;
using nevo::qt::text;

namespace {

// What the worker hands back: the traces and the time they start at, kept together so that the red
// line is measured against the window really loaded. The shared pointer passes the samples on
// without copying them.
struct PreviewResult {
    std::shared_ptr<const std::vector<nevo::SignalTrace>> traces;
    double start = 0;
};

}  // namespace

// `app` is copied into app_ and then moved into page_, so app_ must be declared before page_; in
// the other order app_ would receive an emptied pointer.
PhoneRecordingPageModel::PhoneRecordingPageModel(std::shared_ptr<nc::PhoneHomeAppModel> app,
                                                 std::shared_ptr<nevo::Executor> executor,
                                                 nevo::Uuid recordingID, ActivityStripFeed strips,
                                                 QObject* parent)
    : QObject(parent),
      app_(app),
      executor_(std::move(executor)),
      page_(std::move(app), recordingID),
      strips_(std::move(strips)),
      headerReader_([](const std::filesystem::path& file) { return nevo::EDFParser::parseHeader(file); }),
      clock_([] { return nevo::Timestamp::now(); }),
      activityRows_(makeActivityRowList(this)) {
    // Single shot, and started again by each new request, so a run of quick scrubs leads to one
    // load after the last of them. The constant is in seconds and the timer takes milliseconds:
    // 0.25 would become 250.
    previewTimer_.setSingleShot(true);
    previewTimer_.setInterval(static_cast<int>(nc::preview::kLoadDelaySeconds * 1000));
    connect(&previewTimer_, &QTimer::timeout, this, &PhoneRecordingPageModel::startPreview);
    subscription_ = app_->subscribe([this](nc::PhoneHomeChange change) {
        // These two kinds of change do not lead to a rebuild of the rows; any other kind does.
        if (change != nc::PhoneHomeChange::importState && change != nc::PhoneHomeChange::recordingToPresent)
            appChanged();
    });
    publish();
}

PhoneRecordingPageModel::~PhoneRecordingPageModel() {
    // Asks a load that is still under way to stop, as nobody is left to show its traces.
    if (previewTask_) previewTask_->cancel();
}

void PhoneRecordingPageModel::setPreviewSource(nevo::WaveformWindowCache* cache, HeaderReader reader) {
    // A null cache selects the shared one when a load starts, while an empty reader keeps the
    // reader already set. The cache is held as a plain pointer and used by the worker, so it must
    // outlive the loads.
    cache_ = cache;
    if (reader) headerReader_ = std::move(reader);
}

void PhoneRecordingPageModel::setLoadDelay(int milliseconds) {
    previewTimer_.setInterval(milliseconds);
}

void PhoneRecordingPageModel::setClock(Clock clock, nevo::kit::PhoneCalendar calendar) {
    clock_ = std::move(clock);
    calendar_ = std::move(calendar);
    publish();
}

void PhoneRecordingPageModel::appChanged() {
    publish();
}

void PhoneRecordingPageModel::publish() {
    const auto days = page_.activityDays(clock_(), calendar_);
    // The days are flattened into entries_ in the order shown, because QML names a tapped row by
    // its id alone and openActivity looks it up here. Rows and entries come from the same `days`,
    // so they agree.
    entries_.clear();
    for (const auto& day : days) entries_.insert(entries_.end(), day.entries.begin(), day.entries.end());
    activityRows_->setRows(activityDayRows(days, calendar_, "RecordingActivity-"));
    // Costs nothing when the preview key is unchanged, so publishing for an unrelated app change
    // does not load the traces again.
    schedulePreview();
    notices_.emitChanged();
}

// ---- the preview ----

void PhoneRecordingPageModel::schedulePreview() {
    const nevo::Recording* r = page_.recording();
    if (!r) return;
    const std::string key = nc::preview::previewKey(*r, page_.currentPlace());
    // Compares with the key last asked for, not the one last loaded, so repeated calls for the
    // same key neither restart the delay nor cancel the load that is on its way.
    if (key == requestedKey_) return;
    requestedKey_ = key;
    // A load still waiting for its turn is superseded; a running one is dropped when it ends.
    if (previewTask_) previewTask_->cancel();
    previewTask_.reset();
    // Starting a timer that is already running begins its delay again.
    previewTimer_.start();
    emit previewStateChanged();
}

void PhoneRecordingPageModel::startPreview() {
    const nevo::Recording* found = page_.recording();
    // The recording may have gone during the delay. Without an executor no preview is loaded at
    // all.
    if (!found || !executor_) return;
    const auto file = app_->recordingFile(*found);
    if (!file) return;  // no stored copy: the previous traces stay
    // Copied because the worker runs on its own thread, while the pointer belongs to the page and
    // its recording can change meanwhile.
    const nevo::Recording recording = *found;
    const double start = nc::preview::windowStart(recording, page_.currentPlace());
    // Numbers the loads. If load 1 ends after load 2 has started, it carries 1 while generation_
    // is 2, and its outcome is dropped without touching load 2's task.
    const std::uint64_t generation = ++generation_;
    nevo::WaveformWindowCache* cache = cache_ ? cache_ : &nevo::WaveformWindowCache::shared();
    auto task = std::make_shared<nevo::BackgroundTask>();
    // Kept in the member so that schedulePreview and the destructor can cancel it, and so that
    // isLoadingPreview stays true until the outcome arrives.
    previewTask_ = task;
    task->start<PreviewResult>(
        executor_, lifetime_,
        [recording, path = *file, start, cache,
         reader = headerReader_](const nevo::CancellationToken& cancel) {
            const nevo::EDFHeader header = reader(path);
            // Stops a superseded load between the header and the traces, before the second read
            // begins.
            cancel.throwIfCancelled();
            auto traces = nc::preview::loadPreview(recording, path, header, start, *cache, cancel);
            return PreviewResult{std::make_shared<const std::vector<nevo::SignalTrace>>(std::move(traces)),
                                 start};
        },
        [this, generation, key = requestedKey_](nevo::TaskOutcome<PreviewResult> outcome) {
            if (generation != generation_) return;  // a newer load took its place
            previewTask_.reset();
            // The generation alone does not catch a load cancelled by schedulePreview, because the
            // number rises only when the next load starts after the delay. A failed or cancelled
            // load leaves the previous traces, their start and loadedKey_ in place.
            if (outcome.result && !outcome.cancelled) {
                traces_ = outcome.result->traces;
                tracesStart_ = outcome.result->start;
                loadedKey_ = key;
                emit tracesChanged();
                notices_.emitChanged();
            }
            emit previewStateChanged();
        });
}

bool PhoneRecordingPageModel::isLoadingPreview() const {
    // Covers both phases, the delay before a load and the load itself.
    return previewTimer_.isActive() || previewTask_ != nullptr;
}

QStringList PhoneRecordingPageModel::traceLabels() const {
    QStringList labels;
    if (!traces_) return labels;
    // Stops at the shorter of the loaded traces and the number shown.
    for (std::size_t i = 0; i < traces_->size() && i < nc::preview::kShownTraces; ++i)
        labels.append(text((*traces_)[i].label));
    return labels;
}

double PhoneRecordingPageModel::redLineFraction() const {
    // Measured from the start of the loaded traces, not of the window now wanted: a place half a
    // window after tracesStart_ gives 0.5. After a scrub the place can lie outside the old traces,
    // and the line then waits at the nearer edge.
    const double f = (page_.currentPlace() - tracesStart_) / nc::preview::kWindowSeconds;
    // NaN is tested first because std::clamp would let it through.
    return std::isnan(f) ? 0 : std::clamp(f, 0.0, 1.0);
}

QString PhoneRecordingPageModel::previewKey() const {
    // The key of the place now chosen, which differs from loadedKey_ until the matching traces
    // have arrived.
    const nevo::Recording* r = page_.recording();
    return r ? text(nc::preview::previewKey(*r, page_.currentPlace())) : QString();
}

// ---- properties ----

std::optional<nc::PhoneAnalysisRoute> PhoneRecordingPageModel::pushedRoute() const {
    // Of the pushed pages, Module and Overview are the two read for an analysis route; anything
    // else, or no push, gives nullopt.
    if (!page_.push()) return std::nullopt;
    if (const auto* m = std::get_if<nc::PhoneRecordingPush::Module>(&page_.push()->value)) return m->route;
    if (const auto* o = std::get_if<nc::PhoneRecordingPush::Overview>(&page_.push()->value)) return o->route;
    return std::nullopt;
}

QString PhoneRecordingPageModel::recordingId() const {
    return nevo::qt::idText(page_.recordingID());
}

QString PhoneRecordingPageModel::name() const {
    const nevo::Recording* r = page_.recording();
    return r ? text(r->displayName) : QString();
}

QString PhoneRecordingPageModel::factsLine() const {
    const nevo::Recording* r = page_.recording();
    return r ? text(nc::recordingFactsLine(*r, page_.subjectName())) : QString();
}

bool PhoneRecordingPageModel::isStarred() const {
    const nevo::Recording* r = page_.recording();
    // A missing recording and a flag that was not set both read as false.
    return r && r->isStarred.value_or(false);
}

bool PhoneRecordingPageModel::isPinned() const {
    const nevo::Recording* r = page_.recording();
    return r && r->isPinned.value_or(false);
}

QString PhoneRecordingPageModel::placeText() const {
    return text(nevo::kit::phoneClockText(page_.currentPlace()));
}

double PhoneRecordingPageModel::scrubberFraction() const {
    const nevo::Recording* r = page_.recording();
    return r ? nc::preview::scrubberFraction(*r, page_.currentPlace()) : 0;
}

void PhoneRecordingPageModel::setSection(int section) {
    // Choosing the section already chosen sends no signal, which also ends a binding that writes
    // back what it has just read.
    if (section == page_.section()) return;
    page_.setSection(section);
    emit panelChanged();
}

QString PhoneRecordingPageModel::shownSection() const {
    switch (page_.shownSection()) {
        case nc::PhoneRecordingPage::Section::tools:
            return "tools";
        case nc::PhoneRecordingPage::Section::info:
            return "info";
        case nc::PhoneRecordingPage::Section::activity:
            break;
    }
    return "activity";
}

QString PhoneRecordingPageModel::grabberLabel() const {
    return page_.pulledUp() ? "Show the preview" : "Pull up the panel";
}

QVariantList PhoneRecordingPageModel::toolsEntries() const {
    QVariantList out;
    for (const auto& e : page_.toolsEntries())
        out.append(QVariantMap{{"title", text(e.title)},
                               {"icon", text(e.icon)},
                               {"value", text(e.value)},
                               {"identifier", text(e.identifier)}});
    return out;
}

QVariantList PhoneRecordingPageModel::infoGroups() const {
    QVariantList out;
    for (const auto& group : page_.infoGroups(calendar_)) {
        QVariantList rows;
        for (const auto& fact : group)
            rows.append(QVariantMap{{"label", text(fact.label)}, {"value", text(fact.value)}});
        // The QVariant wrapper keeps each group a list of its own. Appending the bare list would
        // join its elements to `out`: groups of 3 and 2 facts would give 5 rows instead of 2
        // groups.
        out.append(QVariant(rows));
    }
    return out;
}

QVariantMap PhoneRecordingPageModel::push() const {
    if (!page_.push()) return {};
    using P = nc::PhoneRecordingPush;
    // `kind` is there for any push; the other keys depend on it, and a kind without a branch below
    // carries `kind` alone. With no push the map is empty.
    QVariantMap out{{"kind", text(page_.push()->kind())}};
    const P::Value& v = page_.push()->value;
    if (const auto* m = std::get_if<P::Module>(&v)) {
        out["routeId"] = nevo::qt::idText(m->route.id);
        out["module"] = text(toRaw(m->route.module));
    } else if (const auto* run = std::get_if<P::AnalysisRun>(&v)) {
        out["runId"] = nevo::qt::idText(run->id);
    } else if (const auto* p = std::get_if<P::PreprocessingRuns>(&v)) {
        out["highlighted"] = nevo::qt::idText(p->highlighted);
    } else if (const auto* h = std::get_if<P::Handoffs>(&v)) {
        out["highlighted"] = nevo::qt::idText(h->highlighted);
    }
    return out;
}

QString PhoneRecordingPageModel::sheet() const {
    return page_.sheet() ? text(nc::toRaw(*page_.sheet())) : QString();
}

void PhoneRecordingPageModel::setShowsStart(bool on) {
    if (on == page_.showsStart()) return;
    page_.setShowsStart(on);
    notices_.emitChanged();
}

void PhoneRecordingPageModel::setShowsExport(bool on) {
    if (on == page_.showsExport()) return;
    page_.setShowsExport(on);
    notices_.emitChanged();
}

QVariant PhoneRecordingPageModel::viewerStart() const {
    // An invalid QVariant reaches QML as undefined, which keeps "no start given" apart from a
    // start of 0.
    if (!page_.viewer() || !page_.viewer()->start) return {};
    return *page_.viewer()->start;
}

QString PhoneRecordingPageModel::promptId() const {
    // An empty id tells QML that no prompt is open; the delete and move ids below follow the same
    // rule.
    return page_.prompt() ? nevo::qt::idText(page_.prompt()->id) : QString();
}

QString PhoneRecordingPageModel::promptTitle() const {
    return page_.prompt() ? text(page_.prompt()->title) : QString();
}

QString PhoneRecordingPageModel::promptAction() const {
    return page_.prompt() ? text(page_.prompt()->actionTitle) : QString();
}

QString PhoneRecordingPageModel::promptInitial() const {
    return page_.prompt() ? text(page_.prompt()->initial) : QString();
}

QString PhoneRecordingPageModel::deleteId() const {
    return page_.deleting() ? nevo::qt::idText(page_.deleting()->id) : QString();
}

QString PhoneRecordingPageModel::deleteTitle() const {
    return page_.deleting() ? text(nc::deleteRecordingsTitle(page_.deleting()->recordings)) : QString();
}

QString PhoneRecordingPageModel::deleteMessage() const {
    return text(nc::home_texts::deleteRecordingsMessage);
}

QString PhoneRecordingPageModel::deleteButton() const {
    return page_.deleting() ? text(nc::deleteRecordingsButton(page_.deleting()->recordings)) : QString();
}

QString PhoneRecordingPageModel::moveId() const {
    return page_.moving() ? nevo::qt::idText(page_.moving()->id) : QString();
}

QVariantMap PhoneRecordingPageModel::frame(double pullFraction, double top, double bottom,
                                           double height) const {
    const nc::PhoneRecordingFrame f =
        nc::recordingFrame(std::clamp(pullFraction, 0.0, 1.0), top, bottom, height);
    return {{"previewHeight", f.previewHeight},
            {"previewOpacity", f.previewOpacity},
            {"previewTakesTouches", f.previewTakesTouches},
            {"previewHiddenFromAccessibility", f.previewHiddenFromAccessibility},
            {"panelTop", f.panelTop},
            {"panelHeight", f.panelHeight},
            {"titleOpacity", f.titleOpacity},
            {"titleHiddenFromAccessibility", f.titleHiddenFromAccessibility},
            {"showsActionBar", f.showsActionBar},
            {"actionBarOpacity", f.actionBarOpacity}};
}

// ---- actions ----

void PhoneRecordingPageModel::scrub(double x, double trackWidth) {
    const nevo::Recording* r = page_.recording();
    if (!r) return;
    // The place must be set before schedulePreview, which derives the key from it. The notice
    // follows at once, so the place text and scrubber move while the traces are still to come.
    page_.setPlace(nc::preview::scrubbedPlace(*r, x, trackWidth));
    schedulePreview();
    notices_.emitChanged();
}

void PhoneRecordingPageModel::adjustPlace(bool increment) {
    const nevo::Recording* r = page_.recording();
    if (!r) return;
    page_.setPlace(nc::preview::adjustedPlace(*r, page_.currentPlace(), increment));
    schedulePreview();
    notices_.emitChanged();
}

void PhoneRecordingPageModel::panelDragChanged(double translation) {
    page_.panelDragChanged(translation);
    emit panelChanged();
}

void PhoneRecordingPageModel::panelDragEnded(double translation, double velocity) {
    page_.panelDragEnded(translation, velocity);
    emit panelChanged();
}

void PhoneRecordingPageModel::togglePanel() {
    page_.togglePanel();
    emit panelChanged();
}

void PhoneRecordingPageModel::scrollOffsetChanged(double offset) {
    // Scrolling reports many offsets, so the signal goes out only when the panel has changed
    // between up and down. scrollPanChanged does the same.
    const bool before = page_.pulledUp();
    page_.scrollOffsetChanged(offset);
    if (page_.pulledUp() != before) emit panelChanged();
}

void PhoneRecordingPageModel::scrollPanBegan(double startOffset) {
    page_.scrollPanBegan(startOffset);
}

void PhoneRecordingPageModel::scrollPanChanged(double translation) {
    const bool before = page_.pulledUp();
    page_.scrollPanChanged(translation);
    if (page_.pulledUp() != before) emit panelChanged();
}

void PhoneRecordingPageModel::scrollPanEnded() {
    page_.scrollPanEnded();
}

void PhoneRecordingPageModel::openViewer() {
    page_.openViewer();
    notices_.emitChanged();
}

void PhoneRecordingPageModel::viewerClosed() {
    page_.viewerClosed();
    // The place may differ once the viewer has closed; if the key is still the same, no load
    // follows.
    schedulePreview();
    notices_.emitChanged();
}

void PhoneRecordingPageModel::startAnalysis() {
    page_.startAnalysis();
    notices_.emitChanged();
}

void PhoneRecordingPageModel::openPreprocess() {
    page_.openPreprocess();
    notices_.emitChanged();
}

void PhoneRecordingPageModel::openOverview() {
    page_.openOverview();
    notices_.emitChanged();
}

void PhoneRecordingPageModel::openFiles() {
    page_.setPush(nc::PhoneRecordingPush{nc::PhoneRecordingPush::Files{}});
    notices_.emitChanged();
}

void PhoneRecordingPageModel::showExportChooser() {
    page_.showExportChooser();
    notices_.emitChanged();
}

void PhoneRecordingPageModel::chooseExport(const QString& choice) {
    // An unknown choice is ignored. No notice is sent from here; exportChooserClosed sends one
    // when the chooser goes.
    if (const auto c = nevo::enums::parse<nc::PhoneExportChoice>(choice.toStdString()))
        page_.chooseExport(*c);
}

void PhoneRecordingPageModel::exportChooserClosed() {
    page_.exportChooserClosed();
    notices_.emitChanged();
}

void PhoneRecordingPageModel::openTools(int index) {
    const auto entries = page_.toolsEntries();
    // The entries are read afresh, so an index taken from an earlier list may no longer exist and
    // is then ignored.
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    page_.openTools(entries[static_cast<std::size_t>(index)]);
    notices_.emitChanged();
}

void PhoneRecordingPageModel::openActivity(const QString& entryId) {
    const std::string id = entryId.toStdString();
    // An id that is not among the entries last published does nothing. On a match both signals go
    // out, as the panel's properties are announced by panelChanged and not by the general notice.
    for (const auto& e : entries_)
        if (e.id == id) {
            page_.openActivity(e);
            notices_.emitChanged();
            emit panelChanged();
            return;
        }
}

void PhoneRecordingPageModel::showSheet(const QString& sheet) {
    // An unknown name leaves the sheet as it was, though the notice is still sent.
    if (const auto s = nevo::enums::parse<nc::PhoneRecordingSheet>(sheet.toStdString())) page_.showSheet(*s);
    notices_.emitChanged();
}

void PhoneRecordingPageModel::closeSheet() {
    page_.closeSheet();
    notices_.emitChanged();
}

void PhoneRecordingPageModel::popPush() {
    page_.setPush(std::nullopt);
    notices_.emitChanged();
}

void PhoneRecordingPageModel::setStarred(bool starred) {
    // Sends no notice itself; a change the app model reports reaches QML through the subscription
    // and publish().
    page_.setStarred(starred);
}

void PhoneRecordingPageModel::setPinned(bool pinned) {
    page_.setPinned(pinned);
}

void PhoneRecordingPageModel::markReviewed() {
    page_.markReviewed();
}

void PhoneRecordingPageModel::copyName() {
    if (const nevo::Recording* r = page_.recording())
        if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(text(r->displayName));
}

void PhoneRecordingPageModel::requestRename() {
    page_.requestRename();
    notices_.emitChanged();
}

void PhoneRecordingPageModel::savePrompt(const QString& value) {
    page_.savePrompt(value.toStdString());
    notices_.emitChanged();
}

void PhoneRecordingPageModel::closePrompt() {
    page_.closePrompt();
    notices_.emitChanged();
}

void PhoneRecordingPageModel::requestMove() {
    page_.requestMove();
    notices_.emitChanged();
}

PhoneMoveToSubjectModel* PhoneRecordingPageModel::makeMoveSheet(QObject* parent) {
    if (!page_.moving()) return nullptr;
    // The sheet belongs to the given parent, or to this model when none is given, and is deleted
    // with it. With no move requested there is no sheet and the caller gets null.
    return new PhoneMoveToSubjectModel(app_, *page_.moving(), parent ? parent : this);
}

void PhoneRecordingPageModel::moveFinished() {
    page_.moveFinished();
    notices_.emitChanged();
}

void PhoneRecordingPageModel::requestDelete() {
    page_.requestDelete();
    notices_.emitChanged();
}

void PhoneRecordingPageModel::closeDelete() {
    page_.closeDelete();
    notices_.emitChanged();
}

void PhoneRecordingPageModel::confirmDelete() {
    // The result is kept so that the notice can go out first. The request to dismiss comes last,
    // after which nothing here uses this object, and it is sent only if the recording is gone.
    const bool gone = page_.confirmDelete();
    notices_.emitChanged();
    if (gone) emit dismissRequested();
}

PhoneStartAnalysisModel* PhoneRecordingPageModel::makeStartAnalysis(QObject* parent) {
    const nevo::Recording* r = page_.recording();
    if (!r) return nullptr;
    auto* panel = new PhoneStartAnalysisModel(app_, *r, parent ? parent : this);
    panel->setActivityStrip(strips_);
    // The callback holds a plain `this`, so a panel under another parent must not launch after
    // this model has been destroyed.
    panel->onLaunch(
        [this](nevo::analysispages::ResearchAnalysisModule module, nevo::AnalysisLaunchContext context) {
            // The launch has to come first, because pushedRoute reads the route from the push it
            // leaves behind. Without a route, launched_ is not called.
            page_.launchAnalysis(module, std::move(context));
            notices_.emitChanged();
            if (launched_)
                if (const auto route = pushedRoute()) launched_(*route);
        });
    return panel;
}

void PhoneRecordingPageModel::refresh() {
    // The days are grouped against clock_(), so publishing again brings them up to date even when
    // the app has reported no change.
    publish();
}

#include "moc_PhoneRecordingPageModel.cpp"
