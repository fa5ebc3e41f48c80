/*
 * Adapts one shared handoff panel to the compact sheet: the range, source and channel getters turn
 * the panel's state into Qt values on each call, and taps, drags and typed text go back into the
 * panel. `open` must come first, since without a panel the setup edits change nothing. Changes of
 * the panel arrive in `panelChanged`, which starts a checksum check for a newly saved handoff and
 * then announces the sheet's properties. The check's verdict is stored in the panel and gates
 * `share` and `saveToFiles`. Background answers test `life_` before they touch the model.
 */
#include "compact/ui/sheets/PhoneHandoffSheetModel.h"

#include <QLocale>
#include <QVariantMap>

#include "base/Numbers.h"
#include "compact/sheets/PhoneHandoffSheet.h"
#include "exportpanels/ExportResultActions.h"
#include "kit/PhoneHandoffContents.h"
#include "kit/PhoneTimeTexts.h"
#include "kit/ui/QtConversions.h"

namespace ep = nevo::exportpanels;
namespace nc = nevo::compact;
namespace qt = nevo::qt;

// The base model's three signals cover the shared part; each is answered by `panelChanged`, so the
// sheet's own section signals follow them.
PhoneHandoffSheetModel::PhoneHandoffSheetModel(QObject* parent) : ResearchHandoffPanelModel(parent) {
    for (auto signal :
         {&ResearchHandoffPanelModel::sourceChanged, &ResearchHandoffPanelModel::contentsChanged,
          &ResearchHandoffPanelModel::resultChanged})
        connect(this, signal, this, &PhoneHandoffSheetModel::panelChanged);
}

// A preparation still running is stopped, and what it made is removed.
PhoneHandoffSheetModel::~PhoneHandoffSheetModel() {
    // The subscription's callback holds a bare `this`, so it is dropped while the object is still
    // whole, before the running work is cancelled.
    panelWatch_ = {};
    if (verifying_) verifying_->cancel();
    if (shares_) shares_->cancel();
}

void PhoneHandoffSheetModel::open(std::shared_ptr<ep::ExportPanelAppModel> app,
                                  std::shared_ptr<nevo::Executor> executor,
                                  std::shared_ptr<ep::HandoffEngine> engine,
                                  std::shared_ptr<ep::ExportService> service, nc::PhoneShareServices shares,
                                  nevo::workspace::ResearchHandoffPageInputs inputs) {
    // Copied, not moved: the call below hands `app` on to the shared model, while the check and
    // the saved windows here keep using `app_`.
    app_ = app;
    shareServices_ = std::move(shares);
    setApplication(std::move(app), std::move(executor), std::move(engine), std::move(service));
    setPageInputs(std::move(inputs));
    // The compact state (the checksum check, the pages) changes none of the shared properties:
    // the panel itself is followed.
    if (panel()) panelWatch_ = panel()->subscribe([this] { panelChanged(); });
    // Brings the sheet's properties up to date once at opening, whether or not the calls above
    // reported a change.
    panelChanged();
}

// A new saved handoff starts its checksum check; everything else only redraws.
void PhoneHandoffSheetModel::panelChanged() {
    const auto* p = panel();
    if (p && p->state().artifact && p->state().savedExport) {
        const QString id = qt::idText(p->state().savedExport->id);
        // The id is stored before the check starts for two reasons: `startVerification` captures
        // it, and the `setPhoneVerified` call in there changes the panel, which leads back here.
        // With the id already equal, that second pass starts nothing. Later changes with the same
        // record, such as opening a pushed page, do not check again either.
        if (id != verifiedRecord_) {
            verifiedRecord_ = id;
            startVerification();
        }
    }
    notices_.emitChanged();
}

void PhoneHandoffSheetModel::startVerification() {
    auto* p = panel();
    if (!p || !p->state().savedExport) return;
    // A new record replaces a check still running. Clearing the verdict then turns `verification`
    // back to "checking", which keeps Share and Files off until the new answer.
    if (verifying_) verifying_->cancel();
    p->setPhoneVerified(std::nullopt);
    if (!app_) return;
    verifying_ = std::make_unique<nevo::CancellationSource>();
    // Taken by value, since the panel may move on to another record while the check runs.
    const nevo::LocalExportRecord record = *p->state().savedExport;
    std::weak_ptr<char> alive = life_;
    const QString id = verifiedRecord_;
    app_->verifiedExportURL(record, verifying_->token(),
                            [this, alive, id](std::optional<std::filesystem::path> url) {
                                // The life test comes first because the other two tests read
                                // members. An answer for an older record is dropped: if the check
                                // of record A ends after B was saved, `id` is A and
                                // `verifiedRecord_` is B, so A's outcome cannot mark B as
                                // verified.
                                if (alive.expired() || id != verifiedRecord_ || !panel()) return;
                                verifying_.reset();
                                // An answer without a URL is stored as a failed check, whatever
                                // the cause.
                                panel()->setPhoneVerified(url.has_value());
                            });
}

QString PhoneHandoffSheetModel::displayName() const {
    return panel() ? qt::text(panel()->inputs().recording.displayName) : QString();
}

// The number of saved windows goes in beside the panel, because the tiles depend on both. `value`
// is the raw text that `setScopeKind` parses back, so a tile can hand it over unchanged.
QVariantList PhoneHandoffSheetModel::rangeTiles() const {
    QVariantList out;
    const auto* p = panel();
    if (!p || !app_) return out;
    const auto windows = app_->savedWindows(p->inputs().recording.id);
    for (const auto& tile : nc::phoneHandoffRangeTiles(*p, windows.size())) {
        QVariantMap row;
        row[QStringLiteral("value")] = qt::text(nevo::enums::toRaw(tile.kind));
        row[QStringLiteral("title")] = qt::text(tile.title);
        row[QStringLiteral("line")] = qt::text(tile.line);
        row[QStringLiteral("enabled")] = tile.isEnabled;
        row[QStringLiteral("identifier")] = qt::text(tile.identifier);
        out.append(row);
    }
    return out;
}

QString PhoneHandoffSheetModel::scopeKind() const {
    return panel() ? qt::text(nevo::enums::toRaw(panel()->state().scopeKind)) : QString();
}

void PhoneHandoffSheetModel::setScopeKind(const QString& raw) {
    const auto kind = nevo::enums::parse<nevo::ResearchScopeKind>(qt::stdText(raw));
    // Text that names no scope kind is ignored, and the current kind stays.
    if (!panel() || !kind) return;
    panel()->setScopeKind(*kind);
}

double PhoneHandoffSheetModel::customStart() const {
    return panel() ? panel()->state().customStart : 0;
}
double PhoneHandoffSheetModel::customEnd() const {
    return panel() ? panel()->state().customEnd : 0;
}
double PhoneHandoffSheetModel::totalSeconds() const {
    // A negative duration reads as 0, so the drag and typed-end rules below never get a length
    // under zero.
    return panel() ? std::max(0.0, panel()->inputs().recording.durationSeconds) : 0;
}
bool PhoneHandoffSheetModel::hasViewerWindow() const {
    return panel() && panel()->inputs().viewerContext.has_value();
}
// 0 also stands for no viewer window; `hasViewerWindow` tells that apart from a window at the very
// start of the recording.
double PhoneHandoffSheetModel::viewerStart() const {
    return hasViewerWindow() ? panel()->inputs().viewerContext->startTime : 0;
}
double PhoneHandoffSheetModel::viewerDuration() const {
    return hasViewerWindow() ? panel()->inputs().viewerContext->duration : 0;
}

QVariantList PhoneHandoffSheetModel::savedWindowRows() const {
    QVariantList out;
    const auto* p = panel();
    if (!p || !app_) return out;
    for (const auto& window : app_->savedWindows(p->inputs().recording.id)) {
        QVariantMap row;
        row[QStringLiteral("id")] = qt::idText(window.id);
        row[QStringLiteral("label")] = qt::text(window.label);
        // A window holds a start and a duration, so its end is worked out here: start 60 and
        // duration 30 give the clock texts of 60 and 90, then the duration text of 30.
        row[QStringLiteral("line")] = qt::text(nevo::kit::phoneClockText(window.start) + " to " +
                                               nevo::kit::phoneClockText(window.start + window.duration) +
                                               " | " + nevo::kit::phoneDurationText(window.duration));
        // Compares an optional with an id, so with no window chosen every row is off.
        row[QStringLiteral("on")] = p->state().savedWindowID == window.id;
        out.append(row);
    }
    return out;
}

QVariantList PhoneHandoffSheetModel::sourceItems() const {
    QVariantList out;
    const auto* p = panel();
    if (!p || !app_) return out;
    for (const auto& item :
         nc::phoneHandoffSourceItems(*p, app_->preprocessingRuns(p->inputs().recording.id))) {
        QVariantMap row;
        row[QStringLiteral("value")] = qt::text(item.value);
        row[QStringLiteral("title")] = qt::text(item.title);
        row[QStringLiteral("subtitle")] = qt::text(item.subtitle);
        row[QStringLiteral("chosen")] = item.chosen;
        out.append(row);
    }
    return out;
}

QString PhoneHandoffSheetModel::sourceName() const {
    return panel() ? qt::text(nc::phoneHandoffSourceName(*panel())) : QString();
}

QVariantList PhoneHandoffSheetModel::availableChannels() const {
    QVariantList out;
    const auto* p = panel();
    if (!p) return out;
    for (const auto& channel : nc::phoneHandoffAvailableChannels(*p)) {
        QVariantMap row;
        // This is the channel's own `index`, not the row's position; `chosen` and `toggleChannel`
        // both go by it.
        row[QStringLiteral("index")] = static_cast<qint64>(channel.index);
        row[QStringLiteral("label")] = qt::text(channel.label);
        row[QStringLiteral("chosen")] = p->state().channelIndexes.contains(channel.index);
        out.append(row);
    }
    return out;
}

QString PhoneHandoffSheetModel::channelCountText() const {
    return panel() ? qt::text(nc::phoneHandoffChannelCountText(*panel())) : QString();
}

QStringList PhoneHandoffSheetModel::standardItems() const {
    return qt::textList(nc::phoneHandoffStandardItems());
}

QString PhoneHandoffSheetModel::copyTitle() const {
    return panel() ? qt::text(nc::phoneHandoffCopyTitle(panel()->inputs().recording)) : QString();
}

QVariantList PhoneHandoffSheetModel::checks() const {
    QVariantList out;
    if (!panel()) return out;
    for (const auto& check : nc::phoneHandoffChecks(*panel())) {
        QVariantMap row;
        row[QStringLiteral("ok")] = check.ok;
        row[QStringLiteral("text")] = qt::text(check.text);
        row[QStringLiteral("value")] = qt::optionalText(check.value);
        out.append(row);
    }
    return out;
}

QString PhoneHandoffSheetModel::summaryLine() const {
    return panel() ? qt::text(nc::phoneHandoffSummaryLine(*panel())) : QString();
}

QString PhoneHandoffSheetModel::phoneGenerateTitle() const {
    return isGenerating() ? QStringLiteral("Generating\u2026") : QStringLiteral("Generate Research Handoff");
}

// Three things hold Generate back: a generation under way, a selected run that is unavailable, and
// a range that does not resolve. The last shows as `scopeResult` holding something other than a
// resolved scope.
bool PhoneHandoffSheetModel::phoneGenerateEnabled() const {
    const auto* p = panel();
    if (!p || p->state().isGenerating || p->isSelectedRunUnavailable()) return false;
    return std::holds_alternative<nevo::ResolvedResearchScope>(p->scopeResult());
}

QVariant PhoneHandoffSheetModel::setupStatus() const {
    const auto* p = panel();
    if (!p || !p->state().status || p->state().status->empty()) return {};
    // A finished handoff hides the status, but a new generation over an earlier artifact shows it
    // again with the hourglass. With no generation and no artifact the text gets the warning
    // triangle.
    if (!p->state().isGenerating && p->state().artifact) return {};
    QVariantMap out;
    out[QStringLiteral("text")] = qt::text(*p->state().status);
    out[QStringLiteral("icon")] =
        p->state().isGenerating ? QStringLiteral("hourglass") : QStringLiteral("exclamationmark.triangle");
    return out;
}

bool PhoneHandoffSheetModel::hasResult() const {
    return panel() && panel()->state().artifact.has_value();
}

// Size and time are left out when unknown, while the count stays even as "0 files". Three files of
// 1,500,000 bytes with no time give "3 files | 1.5 MB" in an English locale, since SI units count
// in thousands.
QString PhoneHandoffSheetModel::factsLine() const {
    const auto* p = panel();
    if (!p) return {};
    const auto& state = p->state();
    const std::int64_t count = state.generatedFileCount;
    QStringList parts{QString::number(count) +
                      (count == 1 ? QStringLiteral(" file") : QStringLiteral(" files"))};
    if (state.phoneBytes > 0)
        parts.append(QLocale().formattedDataSize(state.phoneBytes, 1, QLocale::DataSizeSIFormat));
    if (state.generatedAt)
        parts.append(
            qt::text(nevo::kit::phoneHandoffDayTimeText(*state.generatedAt, nevo::Timestamp::now())));
    return parts.join(QStringLiteral(" | "));
}

QString PhoneHandoffSheetModel::verification() const {
    const auto* p = panel();
    // One optional carries three states: no value means the check has not answered yet, and true
    // or false is its verdict.
    if (!p || !p->state().phoneVerified) return QStringLiteral("checking");
    return *p->state().phoneVerified ? QStringLiteral("verified") : QStringLiteral("failed");
}

QStringList PhoneHandoffSheetModel::inside() const {
    return panel() ? qt::textList(panel()->state().phoneInside) : QStringList();
}

QUrl PhoneHandoffSheetModel::artifactUrl() const {
    const auto* p = panel();
    if (!p || !p->state().artifact) return {};
    return QUrl::fromLocalFile(qt::pathText(p->state().artifact->url));
}

bool PhoneHandoffSheetModel::shareEnabled() const {
    const auto* p = panel();
    // An unanswered check counts like a failed one here, so only a stored true turns Share and
    // Files on.
    return p && p->state().savedExport && p->state().phoneVerified.value_or(false);
}

QVariant PhoneHandoffSheetModel::resultStatus() const {
    return resultStatus_ ? QVariant(*resultStatus_) : QVariant();
}

bool PhoneHandoffSheetModel::showsMore() const {
    return panel() && panel()->state().phoneShowsMore;
}
void PhoneHandoffSheetModel::setShowsMore(bool on) {
    if (panel()) panel()->setPhoneShowsMore(on);
}
bool PhoneHandoffSheetModel::showsChannels() const {
    return panel() && panel()->state().phoneShowsChannels;
}
void PhoneHandoffSheetModel::setShowsChannels(bool on) {
    if (panel()) panel()->setPhoneShowsChannels(on);
}
bool PhoneHandoffSheetModel::opensWorkspace() const {
    return panel() && panel()->state().phoneOpensWorkspace;
}
void PhoneHandoffSheetModel::setOpensWorkspace(bool on) {
    if (panel()) panel()->setPhoneOpensWorkspace(on);
}

void PhoneHandoffSheetModel::dragStart(double x) {
    auto* p = panel();
    if (!p) return;
    // The strip's body moves as one piece, so the rule gets the current pair and both bounds are
    // replaced in a single call.
    const auto moved =
        nc::phoneHandoffDragged({p->state().customStart, p->state().customEnd}, x, totalSeconds());
    p->setCustomRange(moved.start, moved.end);
}

void PhoneHandoffSheetModel::setEnds(double start, double end) {
    // Unlike dragging and typing, the bounds go to the panel as given, with no range rule applied
    // on the way.
    if (panel()) panel()->setCustomRange(start, end);
}

void PhoneHandoffSheetModel::typeStart(double x) {
    auto* p = panel();
    if (!p) return;
    // The start rule works from the current pair alone, while `typeEnd` also passes the
    // recording's length. Either may return a changed pair, so both bounds are written back.
    const auto typed = nc::phoneHandoffTypedStart({p->state().customStart, p->state().customEnd}, x);
    p->setCustomRange(typed.start, typed.end);
}

void PhoneHandoffSheetModel::typeEnd(double x) {
    auto* p = panel();
    if (!p) return;
    const auto typed =
        nc::phoneHandoffTypedEnd({p->state().customStart, p->state().customEnd}, x, totalSeconds());
    p->setCustomRange(typed.start, typed.end);
}

void PhoneHandoffSheetModel::chooseSavedWindow(const QString& id) {
    // Text that is not a valid id leaves the present choice alone.
    if (auto parsed = qt::uuid(id); parsed && panel()) panel()->setSavedWindow(parsed);
}

void PhoneHandoffSheetModel::savedListShown() {
    auto* p = panel();
    // An earlier choice is kept, so showing the list again does not reset it. With no saved
    // windows nothing gets chosen.
    if (!p || !app_ || p->state().savedWindowID) return;
    const auto windows = app_->savedWindows(p->inputs().recording.id);
    if (!windows.empty()) p->setSavedWindow(windows.front().id);
}

void PhoneHandoffSheetModel::toggleChannel(qint64 index) {
    // The toggle works out a whole new set from the current one, and the panel takes it in place
    // of the old.
    if (auto* p = panel()) p->setChannels(nc::phoneHandoffChannelToggled(p->state().channelIndexes, index));
}

void PhoneHandoffSheetModel::chooseAllChannels() {
    auto* p = panel();
    if (!p) return;
    // Gathers `index` values from the same list that `availableChannels` shows, so the choice
    // covers exactly the channels offered.
    std::set<std::int64_t> all;
    for (const auto& channel : nc::phoneHandoffAvailableChannels(*p)) all.insert(channel.index);
    p->setChannels(std::move(all));
}

void PhoneHandoffSheetModel::chooseNoChannels() {
    if (auto* p = panel()) p->setChannels({});
}

void PhoneHandoffSheetModel::share() {
    const auto* p = panel();
    // `shares_` doubles as the busy mark: while it is set, a second request ends here.
    // `shareEnabled` is tested again because QML can invoke this method whatever the button shows.
    if (!p || !p->state().savedExport || !shareServices_ || shares_ || !shareEnabled()) return;
    // A new attempt clears the failure text of the last one.
    resultStatus_.reset();
    std::weak_ptr<char> alive = life_;
    shares_ = nc::PhoneRecordShares::start(
        *shareServices_, {*p->state().savedExport}, [this, alive](nc::PhoneSharesOutcome outcome) {
            if (alive.expired()) {
                return;
            }
            // Reset before the outcome is handled, so `isPreparingShare` already reads false when
            // the listeners of `shareReady` run. An outcome with neither an error nor shares ends
            // in the plain notice below, without a status.
            shares_.reset();
            if (outcome.error) {
                resultStatus_ = QStringLiteral("The handoff could not be prepared for sharing: ") +
                                qt::text(*outcome.error);
            } else if (outcome.shares) {
                QVariantList urls;
                for (const auto& url : outcome.shares->urls)
                    urls.append(QUrl::fromLocalFile(qt::pathText(url)));
                QStringList folders;
                // Folders travel as path text because the caller hands the same list back to
                // `shareClosed`, which turns it into paths again.
                for (const auto& folder : outcome.shares->folders) folders.append(qt::pathText(folder));
                notices_.emitChanged();
                emit shareReady(urls, folders);
                return;
            }
            notices_.emitChanged();
        });
    // Lets the page read `isPreparingShare` again, and drop the old failure text, while the copies
    // are being made.
    notices_.emitChanged();
}

void PhoneHandoffSheetModel::shareClosed(const QStringList& folders) {
    // The services, and `temporaryRoot` with them, arrive with `open`; before that no share can
    // have made a folder.
    if (!shareServices_) return;
    std::vector<std::filesystem::path> paths;
    for (const QString& folder : folders) paths.push_back(qt::path(folder));
    nc::removeShareFolders(paths, shareServices_->temporaryRoot);
}

bool PhoneHandoffSheetModel::saveToFiles(const QUrl& target) {
    // With Files off no copy is tried, and `resultStatus` keeps what it held.
    if (!filesEnabled()) return false;
    const bool saved = saveArtifactCopy(artifactUrl(), target);
    // Cleared after either outcome, so a successful copy also removes an earlier failure text.
    resultStatus_.reset();
    if (!saved)
        resultStatus_ = QStringLiteral(
            "The handoff could not be saved there. A folder of that name may be there already.");
    notices_.emitChanged();
    return saved;
}

QString PhoneHandoffSheetModel::clockTenths(double seconds) const {
    return qt::text(nevo::kit::phoneClockTenthsText(seconds));
}

void PhoneHandoffSheetModel::typeStartText(const QString& text) {
    if (const auto seconds = nevo::kit::parsePhoneClockText(qt::stdText(text))) typeStart(*seconds);
    // Sent even when the text did not parse: the range is unchanged then, and the notice makes
    // bindings read the stored start again, so the box can return to it.
    notices_.emitChanged();
}

void PhoneHandoffSheetModel::typeEndText(const QString& text) {
    // A parsed end still goes through the rule in `typeEnd`, which takes the recording's length
    // into account.
    if (const auto seconds = nevo::kit::parsePhoneClockText(qt::stdText(text))) typeEnd(*seconds);
    notices_.emitChanged();
}

#include "moc_PhoneHandoffSheetModel.cpp"
