/*
 * Turns the saved Workspace data into what QML shows on the overview: recent rows, count tiles,
 * boxes and the chosen item's detail. A change in the model, or an answer from the availability
 * cache, leads to rebuild(), which remakes the recent list and its rows and ends in publish() for
 * the tiles, boxes and change notices. What is open or chosen lives in state_, and the getters
 * derive their values from it and the model on each call. User actions change state_ first and
 * then rebuild, or pass the request to the workspace window. Without a model the lists and detail
 * come out empty.
 */
#include "workspacepages/ui/WorkspaceOverviewModel.h"

#include <algorithm>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include "kit/ui/QtConversions.h"
#include "workspace/ui/WorkspaceWindowContext.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "workspacepages/ui/AssetAvailabilityCache.h"

namespace wp = nevo::workspacepages;
using nevo::qt::text;

namespace {

// The names form a contract with the QML side, which receives the tone as a string in a chip's
// map. Neutral leaves the switch and shares the final return, so a value outside the four cases
// also reads as neutral.
QString toneName(wp::ChipTone tone) {
    switch (tone) {
        case wp::ChipTone::green:
            return QStringLiteral("green");
        case wp::ChipTone::blue:
            return QStringLiteral("blue");
        case wp::ChipTone::orange:
            return QStringLiteral("orange");
        case wp::ChipTone::neutral:
            break;
    }
    return QStringLiteral("neutral");
}

// An empty tip falls back to the chip's own text: chip("Missing", orange) gets the tip "Missing",
// while a date chip passes the longer savedDateHelp text instead.
QVariantMap chip(const std::string& t, wp::ChipTone tone, const std::string& tip = {}) {
    return {{"text", text(t)}, {"tone", toneName(tone)}, {"tip", text(tip.empty() ? t : tip)}};
}

QVariantList factList(const std::vector<wp::OverviewFact>& facts) {
    QVariantList out;
    for (const auto& f : facts)
        out.append(QVariantMap{{"label", text(f.label)},
                               {"symbol", text(f.symbol)},
                               {"value", text(f.value)},
                               {"stacked", f.stacked},
                               {"isLast", f.isLast}});
    return out;
}

// Takes the clock anew at each call, with the other two fields left at their defaults. Callers
// keep one result for a whole pass, so that dates made in the same pass are relative to the same
// moment.
wp::DateContext nowDates() {
    return {nevo::Timestamp::now(), {}, {}};
}

}  // namespace

// Each list pairs a role name with a getter for that field, and the function after the pairs gives
// the row's key: itemId for recent rows, destination for tiles, key for boxes. Two rows of one
// list should therefore not share that value. A new field needs its role added here as well as its
// value in rebuild() or publish(), where rows are filled by position.
WorkspaceOverviewModel::WorkspaceOverviewModel(QObject* parent)
    : QObject(parent),
      writers_(wp::engineReportWriters()),
      rows_(new RecordList<OverviewRecentRow>(
          {{"itemId", [](const OverviewRecentRow& r) { return QVariant(r.itemId); }},
           {"kind", [](const OverviewRecentRow& r) { return QVariant(r.kind); }},
           {"title", [](const OverviewRecentRow& r) { return QVariant(r.title); }},
           {"recordingLabel", [](const OverviewRecentRow& r) { return QVariant(r.recordingLabel); }},
           {"kindName", [](const OverviewRecentRow& r) { return QVariant(r.kindName); }},
           {"saved", [](const OverviewRecentRow& r) { return QVariant(r.saved); }},
           {"savedHelp", [](const OverviewRecentRow& r) { return QVariant(r.savedHelp); }},
           {"status", [](const OverviewRecentRow& r) { return QVariant(r.status); }},
           {"identifier", [](const OverviewRecentRow& r) { return QVariant(r.identifier); }},
           {"spoken", [](const OverviewRecentRow& r) { return QVariant(r.spoken); }},
           {"selected", [](const OverviewRecentRow& r) { return QVariant(r.selected); }}},
          [](const OverviewRecentRow& r) { return r.itemId; }, this)),
      tiles_(new RecordList<OverviewTileRow>(
          {{"destination", [](const OverviewTileRow& r) { return QVariant(r.destination); }},
           {"title", [](const OverviewTileRow& r) { return QVariant(r.title); }},
           {"symbol", [](const OverviewTileRow& r) { return QVariant(r.symbol); }},
           {"label", [](const OverviewTileRow& r) { return QVariant(r.label); }},
           {"identifier", [](const OverviewTileRow& r) { return QVariant(r.identifier); }},
           {"count", [](const OverviewTileRow& r) { return QVariant(r.count); }},
           {"isChosen", [](const OverviewTileRow& r) { return QVariant(r.isChosen); }}},
          [](const OverviewTileRow& r) { return r.destination; }, this)),
      boxes_(new RecordList<OverviewBoxRow>(
          {{"key", [](const OverviewBoxRow& r) { return QVariant(r.key); }},
           {"title", [](const OverviewBoxRow& r) { return QVariant(r.title); }},
           {"rows", [](const OverviewBoxRow& r) { return QVariant(r.rows); }},
           {"hasBatchEntry", [](const OverviewBoxRow& r) { return QVariant(r.hasBatchEntry); }}},
          [](const OverviewBoxRow& r) { return r.key; }, this)) {}

// The cache is shared and its callback captures this object, so the callback is removed here;
// otherwise a cache kept alive elsewhere could call rebuild() on a destroyed model.
WorkspaceOverviewModel::~WorkspaceOverviewModel() {
    if (availability_) availability_->updated = nullptr;
}

// Can be called again with another model. The order matters: the old cache loses its callback
// before it is replaced, and the new cache is in place before modelChanged() asks it to check
// files. A cache is made only when both model and executor are given; without one, availability is
// read from the record's own availabilityReason.
void WorkspaceOverviewModel::setApplication(std::shared_ptr<wp::WorkspaceAssetsAppModel> model,
                                            std::shared_ptr<nevo::Executor> executor,
                                            std::optional<wp::ReportWriters> writers) {
    model_ = std::move(model);
    executor_ = std::move(executor);
    // Absent writers leave the current ones in place, which are the engine's from the constructor
    // unless an earlier call replaced them.
    if (writers) writers_ = *writers;
    if (availability_) availability_->updated = nullptr;
    availability_ = model_ && executor_ ? wp::AssetAvailabilityCache::make(model_, executor_) : nullptr;
    if (availability_) availability_->updated = [this] { rebuild(); };
    subscription_ = model_ ? model_->subscribe([this] { modelChanged(); }) : nevo::Subscription{};
    // Fills recent_ first, because the selection below picks from that list. The second rebuild is
    // needed as the rows made here were built before the choice and do not mark it.
    modelChanged();
    // The page appears: the newest item is selected.
    state_.selectFirstRecentItem(recent_);
    // From here on setReturnCount() may reset the page; before this point there is no shown page
    // to return to.
    appeared_ = true;
    rebuild();
}

// The same window again is ignored, so the selection is not reset to the newest item. A null
// window just clears the pointer: the model and executor set earlier stay in use, and actions that
// need the window do nothing.
void WorkspaceOverviewModel::setWorkspace(WorkspaceWindowModel* workspace) {
    if (workspace_ == workspace) return;
    workspace_ = workspace;
    if (workspace_) setApplication(workspace_->context().workspaceAssets, workspace_->context().executor);
}

// Hands out addresses of the model's own lists, not copies, so the result is meant for immediate
// use, as in publish(). The nine entries are matched to the fields by position, so their order
// must follow the struct. Without a model the struct is returned with its defaults.
wp::WorkspaceLists WorkspaceOverviewModel::lists() const {
    if (!model_) return {};
    return {&model_->analysisRuns(),     &model_->preprocessingRuns(),    &model_->exportRecords(),
            &model_->parameterPresets(), &model_->preprocessingPresets(), &model_->regionPresets(),
            &model_->savedWindows(),     &model_->excludedWindows(),      &model_->projects()};
}

void WorkspaceOverviewModel::modelChanged() {
    // The files of every listed handoff are checked again, off this thread; the rows show the
    // answers kept so far and are rebuilt when the new ones arrive.
    if (model_ && availability_) availability_->refresh(wp::handoffExportRecords(model_->exportRecords()));
    rebuild();
}

// The one place where recent_ is refilled. Clearing it invalidates references and pointers to its
// items, so callers must not use an item they found earlier once this has run.
void WorkspaceOverviewModel::rebuild() {
    recent_.clear();
    if (model_) {
        const auto cache = availability_;
        recent_ =
            wp::recentActivity(model_->analysisRuns(), model_->preprocessingRuns(), model_->exportRecords(),
                               model_->recordings(), 8, [cache](const nevo::LocalExportRecord& r) {
                                   // With no cache, a handoff counts as available when its record
                                   // holds no availabilityReason.
                                   return cache ? cache->available(r) : !r.availabilityReason;
                               });
    }
    const auto dates = nowDates();
    std::vector<OverviewRecentRow> rows;
    // Looked up after the refill, so the highlight is matched against the new items. It may be
    // null, in which case no row is marked as selected.
    const auto* chosen = selectedItem();
    for (const auto& item : recent_) {
        const std::string kindName(wp::activityKindName(item.kind));
        rows.push_back({text(item.id), text(std::string(nevo::enums::toRaw(item.kind))), text(item.title),
                        text(item.recordingLabel), text(kindName),
                        text(wp::shortRelativeDate(item.updatedAt, dates)),
                        text(wp::savedDateHelp(item.updatedAt, dates)), text(item.status),
                        text("WorkspaceRecent-" + item.id),
                        text(kindName + ", " + item.recordingLabel + ", " + item.status),
                        chosen && chosen->id == item.id});
    }
    rows_->setRows(rows);
    publish();
}

const wp::WorkspaceActivityItem* WorkspaceOverviewModel::selectedItem() const {
    return state_.selectedItem(recent_);
}

// Row texts do not depend on the width, so publish() is enough: it sends the notices after which
// the column and box counts can be read again.
void WorkspaceOverviewModel::setWidth(double width) {
    if (state_.width == width) return;
    state_.width = width;
    publish();
}

// A negative held count means that none has arrived yet, so the first value is just recorded. For
// example, going from -1 to 3 resets nothing, while a later 4 tells state_ that the section was
// chosen again and rebuilds the rows, provided the application has been set.
void WorkspaceOverviewModel::setReturnCount(int count) {
    if (count == returnCount_) return;
    const bool first = returnCount_ < 0;
    returnCount_ = count;
    if (!first && appeared_) {
        state_.sectionChosenAgain(recent_);
        rebuild();
    }
    publish();
}

QString WorkspaceOverviewModel::shown() const {
    switch (state_.shown()) {
        case wp::OverviewShown::destination:
            return QStringLiteral("destination");
        case wp::OverviewShown::itemPage:
            return QStringLiteral("itemPage");
        case wp::OverviewShown::overview:
            break;
    }
    return QStringLiteral("overview");
}

// Empty both when no detail is open and when the detail is an item, so an empty string does not by
// itself mean the plain overview; shown() tells those apart.
QString WorkspaceOverviewModel::destination() const {
    if (!state_.detail || !state_.detail->isDestination()) return {};
    return text(std::string(nevo::enums::toRaw(state_.detail->destination)));
}

// The opened activity is read from state_ and not looked up in recent_, so its source may have
// been deleted meanwhile. That is why sourceExists is worked out against the model at each read,
// with unavailableTitle supplied beside it. An item without a recording gives an empty
// recordingId.
QVariantMap WorkspaceOverviewModel::openedItem() const {
    if (!state_.openedActivity) return {};
    const auto& a = *state_.openedActivity;
    return {{"itemId", text(a.id)},
            {"kind", text(std::string(nevo::enums::toRaw(a.kind)))},
            {"sourceId", text(a.sourceID.text())},
            {"recordingId", a.recordingID ? text(a.recordingID->text()) : QString()},
            {"title", text(a.title)},
            {"unavailableTitle", text(std::string(wp::unavailableItemTitle(a.kind)))},
            {"sourceExists", sourceExists(a)}};
}

// The id is searched in the list that belongs to the item's kind, so an equal id in another list
// does not count.
bool WorkspaceOverviewModel::sourceExists(const wp::WorkspaceActivityItem& item) const {
    if (!model_) return false;
    const auto holds = [&](const auto& list) {
        return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.id == item.sourceID; });
    };
    switch (item.kind) {
        case wp::WorkspaceActivityKind::analysis:
            return holds(model_->analysisRuns());
        case wp::WorkspaceActivityKind::preprocessing:
            return holds(model_->preprocessingRuns());
        case wp::WorkspaceActivityKind::handoff:
            return holds(model_->exportRecords());
    }
    return false;
}

bool WorkspaceOverviewModel::showsDetail() const {
    return state_.detail && !state_.detail->isDestination();
}

// This and the two getters below use state_.pageWidth(), not the raw width given to setWidth(), so
// they agree with the table columns, which are derived from the same value.
int WorkspaceOverviewModel::boxesPerRow() const {
    return wp::boxesPerRow(state_.pageWidth());
}
int WorkspaceOverviewModel::summaryColumns() const {
    return wp::summaryColumns(state_.pageWidth());
}
int WorkspaceOverviewModel::tileNameLines() const {
    return wp::tileNameLines(state_.pageWidth());
}

// Measures the same relative dates that the rows show, made afresh from the current time, so the
// column fits the texts in the application's font. The value is computed at each call and not
// kept.
double WorkspaceOverviewModel::dateWidth() const {
    QFont font = QGuiApplication::font();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Converts 12.5 pixels to points for the screen's logical density: at 96 dots per inch this
    // gives 9.375 points, at 72 it gives 12.5. Without a screen 96 is assumed.
    font.setPointSizeF(12.5 * 72 / (screen ? screen->logicalDotsPerInchY() : 96));
    const QFontMetricsF metrics(font);
    const auto dates = nowDates();
    std::vector<std::string> texts;
    for (const auto& item : recent_) texts.push_back(wp::shortRelativeDate(item.updatedAt, dates));
    return wp::fittedColumnWidth(texts, wp::kRecentDateMinimumWidth, [&](std::string_view t) {
        // The length is passed because a string_view need not end in a null character.
        return metrics.horizontalAdvance(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
    });
}

// Titles, showsKind() and recentColumnWidths() each ask recentTableColumns with the same page
// width and date width, so that headings, cells and widths describe the same set of columns.
// Change the arguments in all three together.
QStringList WorkspaceOverviewModel::recentTitles() const {
    QStringList out;
    for (const auto& t : wp::recentTableColumns(state_.pageWidth(), dateWidth()).titles) out.append(text(t));
    return out;
}

bool WorkspaceOverviewModel::showsKind() const {
    return wp::recentTableColumns(state_.pageWidth(), dateWidth()).showsKind;
}

// The given width is the space to divide among the columns; which columns exist still depends on
// the page width in state_.
QVariantList WorkspaceOverviewModel::recentColumnWidths(double width) const {
    QVariantList out;
    for (const double w :
         wp::columnWidths(wp::recentTableColumns(state_.pageWidth(), dateWidth()).columns, 10, width))
        out.append(w);
    return out;
}

bool WorkspaceOverviewModel::recoveryShown() const {
    return model_ && (model_->workspaceRecoveryRequired() || model_->libraryRecoveryRequired());
}

QString WorkspaceOverviewModel::activeError() const {
    return model_ ? text(model_->activeError()) : QString();
}

// Remakes tiles and boxes from the model's current lists without touching recent_ or its rows. It
// serves changes that leave the recent rows as they are, such as a new width or a finished report,
// and is also the last step of rebuild().
void WorkspaceOverviewModel::publish() {
    std::vector<OverviewTileRow> tiles;
    const auto* item = selectedItem();
    // The chosen item's kind is passed along so that the matching tile can be marked; with no
    // chosen item there is no kind to match.
    for (const auto& t : wp::overviewTiles(lists(), item ? std::optional(item->kind) : std::nullopt))
        tiles.push_back({text(std::string(nevo::enums::toRaw(t.destination))), text(t.title), text(t.symbol),
                         text(t.label), text(t.identifier), static_cast<qlonglong>(t.count), t.isChosen});
    tiles_->setRows(tiles);
    std::vector<OverviewBoxRow> boxes;
    for (const auto& b : wp::overviewBoxes(lists())) {
        QVariantList rows;
        // A row without a value gets an empty string, which keeps it distinct from a count of
        // zero, shown as "0".
        for (const auto& r : b.rows)
            rows.append(QVariantMap{{"destination", text(std::string(nevo::enums::toRaw(r.destination)))},
                                    {"title", text(r.title)},
                                    {"symbol", text(r.symbol)},
                                    {"value", r.value ? QString::number(*r.value) : QString()},
                                    {"isLast", r.isLast},
                                    {"identifier", text(r.identifier)}});
        boxes.push_back({text(b.key), text(b.title), rows, b.hasBatchEntry});
    }
    boxes_->setRows(boxes);
    // Comes last, so that bindings which read again on the notices find the lists already updated.
    notices_.emitChanged();
}

// Builds the detail column's map, where columnKind tells QML which form to show and therefore
// which other keys to expect. The map is empty while a destination or nothing is open. An item
// that is gone from the recent list gives noLongerSaved; an item still listed whose source record
// is not found gives unavailable.
QVariantMap WorkspaceOverviewModel::selected() const {
    QVariantMap out;
    if (!showsDetail() || !model_) return out;
    const auto* item = selectedItem();
    if (!item) {
        out["columnKind"] = QStringLiteral("noLongerSaved");
        return out;
    }
    const auto dates = nowDates();
    out["itemId"] = text(item->id);
    out["sourceId"] = text(item->sourceID.text());
    out["title"] = text(item->title);
    out["kind"] = text(std::string(nevo::enums::toRaw(item->kind)));
    // Set before the switch, together with the other common fields, because the branches that
    // return early as unavailable still need a title to show.
    out["unavailableTitle"] = text(std::string(wp::unavailableItemTitle(item->kind)));
    out["mainSymbol"] = text(std::string(wp::activityKindSymbol(item->kind)));
    const std::string kindWord(wp::activityKindName(item->kind));
    switch (item->kind) {
        case wp::WorkspaceActivityKind::analysis: {
            bool found = false;
            for (const auto& r : model_->analysisRuns())
                if (r.id == item->sourceID) found = true;
            out["columnKind"] = found ? QStringLiteral("analysis") : QStringLiteral("unavailable");
            return out;
        }
        case wp::WorkspaceActivityKind::preprocessing: {
            const nevo::PreprocessingRun* run = nullptr;
            for (const auto& r : model_->preprocessingRuns())
                if (r.id == item->sourceID) {
                    run = &r;
                    break;
                }
            if (!run) {
                out["columnKind"] = QStringLiteral("unavailable");
                return out;
            }
            out["columnKind"] = QStringLiteral("preprocessing");
            out["mainTitle"] = QStringLiteral("Open Run");
            out["chips"] = QVariantList{
                chip(kindWord, wp::ChipTone::blue), chip(item->recordingLabel, wp::ChipTone::neutral),
                chip(wp::shortRelativeDate(item->updatedAt, dates), wp::ChipTone::neutral,
                     wp::savedDateHelp(item->updatedAt, dates))};
            out["facts"] = factList(wp::overviewPreprocessingFacts(*run));
            // The recording may not be found for this run. Then the actions are off, recordingId
            // is empty and the caution text takes their place.
            const auto* recording = wp::preprocessingRunRecording(*run, model_->recordings());
            out["hasActions"] = recording != nullptr;
            out["recordingId"] = recording ? text(recording->id.text()) : QString();
            out["caution"] =
                recording ? QString() : text(std::string(wp::preprocessing_texts::handoffUnavailable));
            out["handoffIdentifier"] = text("PreprocessingRunCreateResearchHandoff-" + run->id.text());
            QVariantMap result;
            // The last export's outcome is shown only beside the run it was made for. After
            // exporting run A and choosing run B, B's map has an empty result, and choosing A
            // again brings its outcome back.
            if (resultItemId_ == item->id) {
                if (result_.status) result["status"] = text(*result_.status);
                if (result_.artifact)
                    result["artifact"] =
                        QVariantMap{{"title", text(result_.artifact->title)},
                                    {"url", QUrl::fromLocalFile(text(result_.artifact->url.string()))}};
            }
            out["result"] = result;
            return out;
        }
        case wp::WorkspaceActivityKind::handoff: {
            const nevo::LocalExportRecord* record = nullptr;
            for (const auto& r : model_->exportRecords())
                if (r.id == item->sourceID) {
                    record = &r;
                    break;
                }
            if (!record) {
                out["columnKind"] = QStringLiteral("unavailable");
                return out;
            }
            // Whether the files are present comes from the cache where there is one, while the
            // reason text below is read from the record, so the two have separate sources.
            const bool present =
                availability_ ? availability_->available(*record) : !record->availabilityReason;
            out["columnKind"] = QStringLiteral("handoff");
            out["mainTitle"] = QStringLiteral("Open Handoff");
            out["chips"] = QVariantList{
                chip(kindWord, wp::ChipTone::blue), chip(item->recordingLabel, wp::ChipTone::neutral),
                chip(wp::shortRelativeDate(record->createdAt, dates), wp::ChipTone::neutral,
                     wp::savedDateHelp(record->createdAt, dates)),
                present ? chip("Files available", wp::ChipTone::green)
                        : chip("Missing", wp::ChipTone::orange)};
            out["facts"] = factList(wp::overviewHandoffFacts(*record, present));
            out["availabilityReason"] =
                record->availabilityReason ? text(*record->availabilityReason) : QString();
            const nevo::Recording* recording = nullptr;
            if (record->recordingId)
                for (const auto& r : model_->recordings())
                    if (r.id == *record->recordingId) {
                        recording = &r;
                        break;
                    }
            // Both are needed: the recording to act on, and the window through which
            // openRecording() opens it.
            out["hasActions"] = recording != nullptr && workspace_ != nullptr;
            out["recordingId"] = recording ? text(recording->id.text()) : QString();
            return out;
        }
    }
    return out;
}

// A name that parseDestination does not know is ignored. When state_ returns true, the batch
// handoff page is opened in the window instead, and this page is not rebuilt.
void WorkspaceOverviewModel::openDestination(const QString& raw) {
    const auto d = wp::parseDestination(raw.toStdString());
    if (!d) return;
    if (state_.openDestination(*d)) {
        if (workspace_) workspace_->openBatchHandoffPage();
        return;
    }
    rebuild();
}

void WorkspaceOverviewModel::selectRecentItem(const QString& itemId) {
    for (const auto& item : recent_)
        if (text(item.id) == itemId) {
            state_.selectRecentItem(item);
            // This refills recent_, the list being looped over, so the return must follow at once:
            // item and the loop's position are no longer valid.
            rebuild();
            return;
        }
}

void WorkspaceOverviewModel::openItemPage() {
    if (const auto* item = selectedItem()) {
        state_.openItemPage(*item);
        rebuild();
    }
}

// The current recent list is handed over so that state_ can settle the selection on items that
// exist now.
void WorkspaceOverviewModel::goBack() {
    state_.goBack(recent_);
    rebuild();
}

// Nothing is rebuilt here or in the restore below; the page follows through the subscription when
// the model reports a change.
void WorkspaceOverviewModel::retryLoadingSavedData() {
    if (model_) model_->retryLoadingSavedData();
}

void WorkspaceOverviewModel::restorePreviousKnownGoodBackup() {
    if (model_) model_->restorePreviousKnownGoodBackup();
}

// Works for a chosen preprocessing run and the four format names below; another name, another kind
// of item or a run no longer in the model leaves everything unchanged, including the earlier
// outcome.
void WorkspaceOverviewModel::exportReport(const QString& format) {
    const auto* item = selectedItem();
    if (!item || item->kind != wp::WorkspaceActivityKind::preprocessing || !model_) return;
    std::optional<wp::PreprocessingReportFormat> f;
    if (format == QLatin1String("csv")) f = wp::PreprocessingReportFormat::csv;
    if (format == QLatin1String("json")) f = wp::PreprocessingReportFormat::json;
    if (format == QLatin1String("png")) f = wp::PreprocessingReportFormat::png;
    if (format == QLatin1String("complete")) f = wp::PreprocessingReportFormat::complete;
    if (!f) return;
    for (const auto& r : model_->preprocessingRuns())
        if (r.id == item->sourceID) {
            // An outcome left from another run is dropped before the export. For a second export
            // of the same run, say csv and then png, result_ is passed on as it stands.
            if (resultItemId_ != item->id) result_ = {};
            resultItemId_ = item->id;
            wp::exportPreprocessingReport(r, *f, model_->recordings(), writers_, result_);
            publish();
            return;
        }
}

// Takes the id from the detail map, so it acts just where that map holds a recording: a
// preprocessing run or a handoff whose recording was found. In other cases the value is empty and
// nothing opens.
void WorkspaceOverviewModel::openRecording() {
    const auto id = selected().value("recordingId").toString();
    if (!id.isEmpty() && workspace_) workspace_->openRecordingTab(id);
}

// Looks the run and its recording up again at the time of the click, by the same rule as
// hasActions in selected(), so a run or recording removed since then opens nothing.
void WorkspaceOverviewModel::createHandoffFromRun() {
    const auto* item = selectedItem();
    if (!item || !workspace_ || !model_ || item->kind != wp::WorkspaceActivityKind::preprocessing) return;
    for (const auto& r : model_->preprocessingRuns())
        if (r.id == item->sourceID)
            if (const auto* recording = wp::preprocessingRunRecording(r, model_->recordings()))
                workspace_->openPage(wp::preprocessingHandoffRequest(*recording, r));
}

WorkspaceWindowModel* WorkspaceOverviewModel::workspace() const {
    return workspace_;
}

#include "moc_WorkspaceOverviewModel.cpp"
