/*
 * Turns the state of one core page into properties and calls for QML, and splits the page's
 * sections among nine part objects. After a change, refresh() has the parts read the core page
 * again and then calls publish(), so that QML hears of it once everything has been read. The
 * layout is derived from the measured size and the save button's title, and several parts take
 * their sizes from it, so it has to be current before they are read. Two timers feed the same
 * path: one advances the loading progress, the other settles where the page sits when nothing has
 * reported it.
 */
#include "prepare/ui/PrepareSignalPageModel.h"

#include <QVariantMap>
#include <algorithm>
#include <filesystem>

#include "kit/ui/QtConversions.h"
#include "prepare/PreprocessPanelFrame.h"

namespace pr = nevo::prepare;
namespace qt = nevo::qt;

PrepareSignalPageModel::PrepareSignalPageModel(
    nevo::Recording recording, std::shared_ptr<pr::PrepareSignalAppModel> model,
    std::shared_ptr<nevo::Executor> executor, QObject* parent, pr::PrepareSignalEngines engines,
    std::function<void(const nevo::workspace::WorkspacePageRequest&)> openPage,
    std::function<void(const nevo::Uuid&, const nevo::PreprocessingRun&)> openCleaned)
    : QObject(parent) {
    pr::PrepareSignalContext context;
    context.model = std::move(model);
    context.executor = executor;
    context.engines = std::move(engines);
    context.openPage = std::move(openPage);
    context.openCleaned = std::move(openCleaned);
    // The core page may still call this while the model is being torn down; the weak pointer makes
    // such a call do nothing once the destructor has reset alive_. A call made during make() below
    // finds page_ still empty and returns early in refresh().
    context.onChange = [this, alive = std::weak_ptr<const int>(alive_)] {
        if (alive.lock()) refresh();
    };
    page_ = pr::PrepareSignalPage::make(std::move(recording), std::move(context));

    window_ = new PrepareWindowPart(*this);
    channels_ = new PrepareChannelsPart(*this);
    filters_ = new PrepareFiltersPart(*this);
    reference_ = new PrepareReferencePart(*this);
    figures_ = new PrepareFiguresPart(*this);
    badChannels_ = new PrepareBadChannelsPart(*this);
    review_ = new PrepareReviewPart(*this, executor);
    ica_ = new PrepareICAPart(*this, executor);
    actions_ = new PrepareActionsPart(*this);

    placeWait_.setSingleShot(true);
    placeWait_.setInterval(static_cast<int>(pr::PanelPlaceTracker::kWait.count()));
    // When the wait runs out, update() is asked first, and the tracker is told that the waiting
    // has ended only if that returns false. The signal goes out in both cases, so QML reads
    // place() again.
    connect(&placeWait_, &QTimer::timeout, this, [this] {
        if (!placeTracker_.update()) placeTracker_.waitEnded();
        emit placeChanged();
    });
    // Ticks once a second. refresh() starts and stops this timer to follow loadingProgressTicker,
    // so a tick that finds the flag down advances nothing and the refresh after it stops the
    // timer.
    ticker_.setInterval(1000);
    connect(&ticker_, &QTimer::timeout, this, [this] {
        if (page_->state().loadingProgressTicker) page_->tickLoadingProgress();
        refresh();
    });
    // refresh() calls relayout() too, but only after the window, channel, filter and reference
    // parts; this first call puts a derived layout in place before those four are read.
    relayout();
    refresh();
}

// Order matters here: the token goes first, so callbacks from the core page are dropped, then the
// review part's card, then the page. Parts that are QObject children of this model are deleted
// only afterwards, in QObject's destructor, so their own destructors must not read the page.
PrepareSignalPageModel::~PrepareSignalPageModel() {
    alive_.reset();
    review_->stop();  // the page's last changes while it cancels reach no one
    page_.reset();
}

// ---- frame ----

QString PrepareSignalPageModel::title() const {
    return qt::text(pr::frameTexts::title);
}
QString PrepareSignalPageModel::systemImage() const {
    return qt::text(pr::frameTexts::systemImage);
}
QString PrepareSignalPageModel::subtitle() const {
    return qt::text(pr::panelFrameSubtitle(page_->state().recording));
}
QString PrepareSignalPageModel::recordingId() const {
    return qt::text(page_->state().recording.id.text());
}

// Empty while the tracker has no place yet. The strings are the ones reportPlace() accepts, so the
// two must be changed together.
QString PrepareSignalPageModel::place() const {
    const auto place = placeTracker_.place();
    if (!place) return {};
    switch (*place) {
        case pr::PanelPlace::root:
            return QStringLiteral("root");
        case pr::PanelPlace::pushed:
            return QStringLiteral("pushed");
        case pr::PanelPlace::standalone:
            return QStringLiteral("standalone");
    }
    return {};
}

// An unknown word leaves the tracker as it was and sends no signal; a known one sends the signal
// even when the place is the same as before.
void PrepareSignalPageModel::reportPlace(const QString& place) {
    if (place == QLatin1String("root"))
        placeTracker_.report(pr::PanelPlace::root);
    else if (place == QLatin1String("pushed"))
        placeTracker_.report(pr::PanelPlace::pushed);
    else if (place == QLatin1String("standalone"))
        placeTracker_.report(pr::PanelPlace::standalone);
    else
        return;
    emit placeChanged();
}

QVariantMap PrepareSignalPageModel::frameControls(bool isPresented, const QVariant& columnBackTitle,
                                                  bool hasTabClose) const {
    pr::PanelFrameSurroundings surroundings;
    surroundings.isPresented = isPresented;
    surroundings.place = placeTracker_.place();
    // An undefined or null value means there is no column, so the field keeps its default.
    // toString() would turn it into an empty string, no longer told apart from a column with an
    // empty title.
    if (columnBackTitle.isValid() && !columnBackTitle.isNull())
        surroundings.columnBackTitle = qt::stdText(columnBackTitle.toString());
    surroundings.hasTabClose = hasTabClose;
    const auto controls = pr::panelFrameControls(surroundings);
    QVariantMap map;
    map.insert(QStringLiteral("back"), controls.back == pr::PanelBackKind::dismiss ? QStringLiteral("dismiss")
                                       : controls.back == pr::PanelBackKind::columnBack
                                           ? QStringLiteral("columnBack")
                                           : QStringLiteral("none"));
    map.insert(QStringLiteral("backTitle"), qt::text(controls.backTitle));
    map.insert(QStringLiteral("close"),
               controls.close == pr::PanelCloseKind::dismiss    ? QStringLiteral("dismiss")
               : controls.close == pr::PanelCloseKind::closeTab ? QStringLiteral("closeTab")
                                                                : QStringLiteral("none"));
    return map;
}

bool PrepareSignalPageModel::frameIsNarrow(double width) const {
    return pr::panelFrameIsNarrow(width);
}

// ---- layout ----

void PrepareSignalPageModel::setPageSize(double width, double height) {
    // A negative or NaN measure becomes 0: std::max(0.0, x) keeps its first argument unless x is
    // greater, so the order of the arguments matters for NaN.
    const pr::PageSize size{std::max(0.0, width), std::max(0.0, height)};
    if (size == layout_.size) return;
    layout_.size = size;
    relayout();
    figures_->refresh(false);
    refresh();
}

// The save button's title is an input besides the size, which is why refresh() has to call this
// and not only setPageSize(). An unchanged result sends no signal, so ordinary refreshes leave the
// QML layout alone.
void PrepareSignalPageModel::relayout() {
    pr::PreparePageLayoutState state;
    state.saveAppliesICA = pr::saveButtonTitle(*page_) == pr::actionTexts::applyICAAndSave;
    const auto next = pr::PreparePageLayout::derive(state, layout_.size, pr::views::pageTextMeasurer());
    if (next == layout_) return;
    layout_ = next;
    emit layoutChanged();
}

QString PrepareSignalPageModel::actionBarArrangement() const {
    switch (layout_.actionBar) {
        case pr::ActionBarArrangement::titled:
            return QStringLiteral("titled");
        case pr::ActionBarArrangement::iconOnlyRuns:
            return QStringLiteral("iconOnlyRuns");
        case pr::ActionBarArrangement::twoRows:
            return QStringLiteral("twoRows");
        case pr::ActionBarArrangement::moreMenu:
            return QStringLiteral("moreMenu");
    }
    return QStringLiteral("titled");
}

bool PrepareSignalPageModel::windowFieldsStacked() const {
    return layout_.windowFields == pr::WindowFieldsForm::stacked;
}

// ---- on screen ----

void PrepareSignalPageModel::appeared() {
    // Runs once for each model: disappeared() leaves the flag set, so a later return to the screen
    // does not load the window again.
    if (appeared_) return;
    appeared_ = true;
    placeTracker_.appeared();
    placeWait_.start();
    page_->restoreReviews();
    window_->loadWindow();
}

void PrepareSignalPageModel::disappeared() {
    placeTracker_.disappeared();
    // A stopped timer cannot settle a place for a page that has left the screen.
    placeWait_.stop();
    page_->keepReviews();
}

// ---- the status line and the presented panels ----

QString PrepareSignalPageModel::statusText() const {
    const auto& status = page_->state().status;
    return status && status->isShown() ? qt::text(status->text) : QString();
}

QVariant PrepareSignalPageModel::statusArtifact() const {
    const auto& artifact = page_->state().exportArtifact;
    if (!artifact) return {};
    return QVariantMap{{QStringLiteral("title"), qt::text(artifact->title)},
                       {QStringLiteral("url"), QUrl::fromLocalFile(qt::pathText(artifact->url))}};
}

bool PrepareSignalPageModel::saveArtifactCopy(const QUrl& source, const QUrl& target) {
    if (!source.isLocalFile() || !target.isLocalFile()) return false;
    const std::filesystem::path from = qt::path(source.toLocalFile());
    const std::filesystem::path to = qt::path(target.toLocalFile());
    // Choosing the report's own path counts as success, because std::filesystem::copy reports an
    // error when both paths are the same file.
    if (from == to) return true;
    std::error_code error;
    // `recursive` takes along the contents if the report is a directory. Files of the same name in
    // the target are replaced, and others already there stay. A failure lands in `error` and
    // reaches QML as false.
    std::filesystem::copy(
        from, to,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

void PrepareSignalPageModel::closeRuns() {
    page_->state().showsPreprocessingRuns = false;
    refresh();
}
QString PrepareSignalPageModel::cleanedExportRunId() const {
    const auto& run = page_->state().cleanedExportRun;
    return run ? qt::text(run->id.text()) : QString();
}
void PrepareSignalPageModel::closeCleanedExport() {
    page_->exportCleanedRun(std::nullopt);
    refresh();
}
QString PrepareSignalPageModel::analysisLauncherDataSourceId() const {
    return qt::text(page_->analysisLauncherDataSourceID());
}
void PrepareSignalPageModel::closeAnalysisLauncher() {
    page_->state().showAnalysisAfterSave = false;
    refresh();
}

// ---- refresh ----

QVariantMap PrepareSignalPageModel::progressCardMap(const nevo::AnalysisOperationProgress& progress,
                                                    const std::optional<std::string>& title,
                                                    std::string_view cancelIdentifier) {
    return pr::views::progressCardMap(progress, title, cancelIdentifier);
}

void PrepareSignalPageModel::refresh() {
    // A nested call, for instance when reading a part makes the core page report a change, must
    // not start a second pass over half-read parts. page_ is empty while the constructor makes the
    // page and once the destructor has released it.
    if (refreshing_ || !page_) return;
    refreshing_ = true;
    const auto& state = page_->state();
    window_->refresh();
    channels_->refresh();
    filters_->refresh();
    reference_->refresh();
    // start() on a running QTimer begins its interval again, so without the isActive() test
    // refreshes coming faster than once a second would keep it from ever firing.
    if (state.loadingProgressTicker && !ticker_.isActive()) ticker_.start();
    if (!state.loadingProgressTicker && ticker_.isActive()) ticker_.stop();
    // Has to come before the parts below: the bad-channel and review parts take map sizes and
    // arrangement from layout(), and the ICA part takes the page width.
    relayout();
    figures_->refresh(false);
    badChannels_->refresh();
    review_->refresh();
    ica_->refresh();
    // Lowered before publish(), so that a QML handler that answers a signal with an action gets a
    // full refresh.
    refreshing_ = false;
    publish();
}

// Called after the parts have been read, so a binding that looks at two sections sees both from
// the same state.
void PrepareSignalPageModel::publish() {
    window_->notify();
    channels_->notify();
    filters_->notify();
    reference_->notify();
    figures_->notify();
    badChannels_->notify();
    review_->notify();
    ica_->notify();
    actions_->notify();
    notices_.emitChanged();
}

#include "moc_PrepareSignalPageModel.cpp"
