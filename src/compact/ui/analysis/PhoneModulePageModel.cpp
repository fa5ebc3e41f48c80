/*
 * Drives one compact module page: it gets a page core from the maker, wraps it in a content object
 * and turns both into texts, lists and maps for QML. Reports from the core and the app, and many
 * of the actions, end in refresh(), which copies the content's page into page_, rebuilds what
 * hangs on it and sends one change notice. Getters format that copy together with the core's live
 * state. Figure files come back from the figure page through a callback, data files are awaited
 * across refreshes, and both end in share(). Without a maker there is no content, and getters fall
 * back to plain defaults.
 */
#include "compact/ui/analysis/PhoneModulePageModel.h"

#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <exception>

#include "analysis/AnalysisDataSources.h"
#include "base/Errors.h"
#include "compact/analysis/PhoneFigureFiles.h"
#include "compact/ui/analysis/PhoneFigurePageModel.h"
#include "compact/ui/analysis/PhoneGroupModuleModels.h"
#include "compact/ui/analysis/PhoneOverviewModuleModel.h"
#include "compact/ui/analysis/PhoneStartAnalysisModel.h"
#include "kit/ui/QtConversions.h"
#include "workspace/ui/AnalysisPageMaker.h"

namespace ap = nevo::analysispages;
namespace shell = nevo::compact::module_shell;
namespace charts = nevo::compact::charts;
using nevo::qt::text;

namespace {

// Flattens a sheet table for QML. Titles, column heads and cells all go through chartText first,
// so QML receives finished strings and does no formatting of its own.
QVariantMap tableMap(const charts::PhoneSheetTable& table, const std::vector<double>& weights) {
    QStringList columns;
    for (const auto& c : table.columns) columns.append(text(charts::chartText(c)));
    QVariantList rows;
    for (const auto& r : table.rows) {
        QStringList values;
        for (const auto& v : r.values) values.append(text(charts::chartText(v)));
        rows.append(QVariantMap{{QStringLiteral("name"), text(charts::chartText(r.name))},
                                {QStringLiteral("values"), values}});
    }
    QVariantList w;
    for (const double x : weights) w.append(x);
    // An absent caption is sent as an empty string, so the key is there for each table and QML
    // need not test for it.
    return {{QStringLiteral("title"), text(charts::chartText(table.title))},
            {QStringLiteral("caption"), table.caption ? text(charts::chartText(*table.caption)) : QString()},
            {QStringLiteral("columns"), columns},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("weights"), w}};
}

// What makes the figures' drawing differ: a new result, or another choice of what they show.
std::string figureKey(const nevo::compact::ModulePage& page, std::uint64_t generation) {
    // The generation comes first, so a recomputed result redraws even when its titles are
    // unchanged. The control characters keep neighbouring fields apart: without them title "ab"
    // with caption "c" would give the same key as "a" with "bc".
    std::string key = std::to_string(generation) + '\x1f' + page.drawingKey;
    for (const auto& f : page.figures) {
        key += '\x1f' + f.title + '\x1e' + f.caption.value_or("") + '\x1e' + f.note.value_or("") + '\x1e' +
               std::to_string(f.height);
        for (const auto& item : f.legend) key += '\x1d' + item.title;
    }
    // Only a table's title and row count enter the key. Cells that change with neither must come
    // with a new generation or drawingKey, or the figure page keeps its former content.
    for (const auto& t : page.tables) key += '\x1f' + t.title + std::to_string(t.rows.size());
    return key;
}

}  // namespace

// Builds in order of dependence: the core, the content over it, the module's own model over the
// same core, then the subscriptions, and last a refresh that fills page_ before QML reads it.
PhoneModulePageModel::PhoneModulePageModel(std::shared_ptr<nevo::compact::PhoneModuleAppModel> app,
                                           nevo::compact::PhoneAnalysisRoute route,
                                           std::optional<nevo::AnalysisRunRecord> savedRun,
                                           AnalysisPageMaker* maker, QObject* parent)
    : QObject(parent),
      app_(std::move(app)),
      route_(std::move(route)),
      clock_([] { return nevo::Timestamp::now(); }),
      figurePage_(new PhoneFigurePageModel(this)) {
    if (maker) {
        // The core keeps this callback and may outlive the page through other holders of its
        // shared pointer, hence the guarded pointer. A report that comes before content_ is set
        // finds it null, and refresh() skips the page part.
        QPointer<PhoneModulePageModel> self(this);
        core_ =
            maker->makeCorePage(ap::researchAnalysisKind(route_.module), route_.context, savedRun, [self] {
                if (self) self->refresh();
            });
        // The saved run is moved here because this is its last use; makeCorePage above still needs
        // it whole.
        content_ = nevo::compact::makeModuleContent(route_.module, core_, std::move(savedRun));
        // Null for modules without a model of their own, so later uses test it. Otherwise it is a
        // child of this page and shares the core.
        moduleModel_ = makeGroupModuleModel(route_.module, core_, this);
        if (auto* overview = qobject_cast<PhoneOverviewModuleModel*>(moduleModel_))
            connect(overview, &PhoneOverviewModuleModel::viewerRequested, this,
                    &PhoneModulePageModel::openViewerAt);
    }
    if (app_)
        subscription_ = app_->subscribe([self = QPointer<PhoneModulePageModel>(this)] {
            if (self) self->refresh();
        });
    // A page that could not be printed, or that nothing on this computer opened, says why.
    connect(figurePage_, &PhoneFigurePageModel::written, this,
            [this](const QString& kind, const QString&, const QString& error) {
                if (kind == QLatin1String("print") && !error.isEmpty()) fail(error.toStdString());
            });
    refresh();
}

PhoneModulePageModel::~PhoneModulePageModel() {
    // The core may report while it goes; nothing here hears it any more.
    subscription_ = {};
    // The content was made over the core, so it is let go first.
    content_.reset();
    core_.reset();
}

// The subtitle depends on the clock and calendar, so replacing them has to send a change notice,
// which refresh() does.
void PhoneModulePageModel::setClock(Clock clock, nevo::kit::PhoneCalendar calendar) {
    clock_ = std::move(clock);
    calendar_ = std::move(calendar);
    refresh();
}

void PhoneModulePageModel::setFolderRoot(std::filesystem::path root) {
    // The root is kept in two places: exportFigure() passes this copy with each write, while
    // printing uses the one the figure page holds. Both must be set, or prints and figure files
    // would land in different folders.
    folderRoot_ = root;
    figurePage_->setFolderRoot(std::move(root));
}

// ---- state ----

std::optional<nevo::AnalysisRunRecord> PhoneModulePageModel::shownRun() const {
    if (!content_) return std::nullopt;
    static const std::vector<nevo::AnalysisRunRecord> none;
    return shell::shownRun(shellState(), app_ ? app_->analysisRuns() : none);
}

// Gathers what the shell's rules need to judge the result. It must not call shownRun(), which
// itself starts from this state and would recurse without end.
shell::ShellState PhoneModulePageModel::shellState() const {
    shell::ShellState state;
    state.moduleTitle = std::string(ap::moduleTitle(route_.module));
    if (!content_) return state;
    state.isComputing = content_->isComputing();
    state.isDirty = content_->isDirty();
    state.hasResult = content_->setup().hasResult();
    // Taken from the last page_ copy, not from the core, so it is only as fresh as the latest
    // refresh.
    state.offersSaving = page_.canSave;
    state.resultTime = content_->resultTime();
    state.savedRun = content_->savedRun();
    state.savedHereID = savedHereID_;
    return state;
}

void PhoneModulePageModel::refresh() {
    // The calls below can report back into this method. Such a nested call is dropped, not queued,
    // which stops the recursion; the notice at the end of the outer call covers both.
    if (refreshing_) return;
    refreshing_ = true;
    // Called by name, because the module models share only QObject as a type. Each needs an
    // invokable pageChanged(), and it runs before the page is read and before QML is told.
    if (moduleModel_) QMetaObject::invokeMethod(moduleModel_, "pageChanged");
    if (content_) {
        // page_ must be replaced before the save controls are worked out, since shellState() reads
        // canSave from it.
        page_ = content_->page();
        save_ = shell::saveControls(shellState(), shownRun());
        tables_.clear();
        figureTables_.clear();
        for (const auto& table : page_.tables) {
            const auto weights = page_.tableWeights.find(table.title);
            // Weights are looked up by table title, so two tables with one title share them. A
            // table without an entry gets an empty list.
            QVariantMap map = tableMap(
                table, weights == page_.tableWeights.end() ? std::vector<double>{} : weights->second);
            tables_.append(map);
            // These tables are listed twice, once among all tables and once among those that
            // belong with the figures.
            if (std::find(page_.figureTables.begin(), page_.figureTables.end(), table.title) !=
                page_.figureTables.end())
                figureTables_.append(map);
        }
        // The file subtitle is part of the key because filePage() also draws on the app's
        // preprocessing runs, which can change while the result stays the same.
        const std::string after =
            figureKey(page_, content_->setup().resultGeneration()) + '\x1c' + filePage().subtitle;
        // Refreshes come for every small change, such as progress. Comparing keys keeps the figure
        // page from rebuilding its charts when nothing they show has changed.
        if (after != figuresShown_) {
            figuresShown_ = after;
            figurePage_->setContent(filePage());
        }
        // The data export asked for from the sheet: shared once it is offered, forgotten when it
        // ended without a new copy.
        if (awaited_ && awaited_->started && !content_->setup().isExporting()) {
            const auto artifact = content_->exportArtifact();
            // The request is copied and cleared before sharing, so one export is shared once,
            // however many refreshes follow.
            const AwaitedExport request = *awaited_;
            awaited_.reset();
            if (artifact && (!request.before || artifact->id != *request.before))
                share(artifact->url, artifact->title);
        }
    }
    // Lowered before the notice goes out, so a listener that asks for another refresh gets a real
    // one instead of being dropped.
    refreshing_ = false;
    notices_.emitChanged();
}

// The content for figure files and printing, built from the page_ copy, so it matches what the
// last refresh put on screen. Without a core it is an empty page.
nevo::compact::charts::PhoneFigurePageContent PhoneModulePageModel::filePage() const {
    static const std::vector<nevo::PreprocessingRun> none;
    if (!content_) return {};
    return nevo::compact::filePageOf(*content_, page_, app_ ? app_->preprocessingRuns() : none);
}

std::vector<std::string> PhoneModulePageModel::channelLabels() const {
    return page_.channelLabels;
}

std::string PhoneModulePageModel::sourceText() const {
    if (!content_) return "Original";
    static const std::vector<nevo::PreprocessingRun> none;
    return shell::sourceText(route_.context.recording, app_ ? app_->preprocessingRuns() : none,
                             content_->setup().selectedDataSourceID());
}

// ---- properties ----

QString PhoneModulePageModel::title() const {
    return text(ap::moduleTitle(route_.module));
}

// Reads the clock on each call, so the wording can change with time, but QML asks again only after
// a change notice.
QString PhoneModulePageModel::subtitle() const {
    return text(
        shell::subtitle(shownRun(), std::string(ap::moduleTitle(route_.module)), clock_(), calendar_));
}

// A page that supplies its own text wins; otherwise the text is made from the core's analysis
// range. The length, the scope line and the stretches below follow the same rule.
QString PhoneModulePageModel::rangeText() const {
    if (page_.rangeText) return text(*page_.rangeText);
    if (!content_) return {};
    const auto range = content_->setup().analysisRange();
    return text(shell::rangeText(range.start, range.duration, route_.context.recording.durationSeconds));
}

QString PhoneModulePageModel::lengthText() const {
    if (page_.lengthText) return text(*page_.lengthText);
    if (!content_) return {};
    return text(shell::lengthText(content_->setup().analysisRange().duration));
}

QString PhoneModulePageModel::lineText() const {
    if (page_.lineText) return text(*page_.lineText);
    return text(shell::scopeLine(route_.context.recording.displayName, channelLabels(), sourceText()));
}

QVariantList PhoneModulePageModel::stretches() const {
    std::vector<shell::Stretch> marks;
    // Tests whether the page set its stretches, not whether there are any: a set but empty list
    // gives no marks and does not fall back to the analysis range.
    if (page_.stretches)
        marks = *page_.stretches;
    else if (content_) {
        const auto range = content_->setup().analysisRange();
        marks = shell::stretches(range.start, range.duration, route_.context.recording.durationSeconds);
    }
    QVariantList out;
    for (const auto& m : marks)
        out.append(QVariantMap{{QStringLiteral("lower"), m.lower}, {QStringLiteral("upper"), m.upper}});
    return out;
}

double PhoneModulePageModel::duration() const {
    return route_.context.recording.durationSeconds;
}

QString PhoneModulePageModel::recordingId() const {
    return nevo::qt::idText(route_.context.recording.id);
}

QString PhoneModulePageModel::resultState() const {
    if (!content_) return QStringLiteral("none");
    return text(shell::resultStateKey(shell::resultState(shellState(), shownRun())));
}

QString PhoneModulePageModel::resultStateWord() const {
    if (!content_) return {};
    return text(shell::resultStateWord(shell::resultState(shellState(), shownRun())));
}

void PhoneModulePageModel::setPage(int page) {
    // Three pages, 0 to 2. A call with 5 becomes 2, and when page 2 is already shown the next line
    // returns without a notice.
    page = std::clamp(page, 0, 2);
    if (page == pageIndex_) return;
    pageIndex_ = page;
    notices_.emitChanged();
}

QStringList PhoneModulePageModel::views() const {
    QStringList out;
    for (const auto& v : page_.views) out.append(text(v));
    return out;
}

// An invalid value while nothing is computed. The "fraction" key is left out when the core cannot
// tell how far it is, so QML must check for it before drawing a bar.
QVariant PhoneModulePageModel::progress() const {
    if (!content_ || !content_->isComputing()) return {};
    QVariantMap out{{QStringLiteral("title"), text(page_.computingTitle)},
                    {QStringLiteral("caption"), text(page_.computingPhase)}};
    if (page_.computingFraction) out.insert(QStringLiteral("fraction"), *page_.computingFraction);
    return out;
}

QStringList PhoneModulePageModel::notices() const {
    QStringList out;
    for (const auto& n : shell::shownNotices(page_.notices)) out.append(text(n));
    return out;
}

bool PhoneModulePageModel::hasResult() const {
    return content_ && content_->setup().hasResult();
}

QString PhoneModulePageModel::saveTitle() const {
    // The save controls stay unfilled without a core, so the button needs this default title.
    return text(save_.saveTitle.empty() ? "Save Run" : save_.saveTitle);
}

QVariantList PhoneModulePageModel::settings() const {
    QVariantList out;
    for (const auto& row : page_.settings) {
        QVariantList options;
        for (const auto& [value, title] : row.options)
            options.append(
                QVariantMap{{QStringLiteral("value"), text(value)}, {QStringLiteral("title"), text(title)}});
        // Any kind other than segment is sent as a menu, so a new kind of row would appear as a
        // menu until it is named here.
        out.append(
            QVariantMap{{QStringLiteral("kind"), row.kind == nevo::compact::ModuleSettingRow::Kind::segment
                                                     ? QStringLiteral("segment")
                                                     : QStringLiteral("menu")},
                        {QStringLiteral("title"), text(row.title)},
                        {QStringLiteral("identifier"), text(row.shownIdentifier())},
                        {QStringLiteral("options"), options},
                        {QStringLiteral("selection"), text(row.selection)},
                        {QStringLiteral("chosenTitle"), text(row.chosenTitle())}});
    }
    return out;
}

QVariantList PhoneModulePageModel::channels() const {
    QVariantList out;
    if (!content_) return out;
    const auto& selection = content_->setup().selectedChannelIndexes();
    // The channel list, the count text and selectAllChannels() all start from this same call, so
    // they agree on which channels can be chosen.
    for (const auto* channel : shell::offeredChannels(route_.context.recording, page_.availableChannels))
        out.append(QVariantMap{{QStringLiteral("index"), static_cast<int>(channel->index)},
                               {QStringLiteral("label"), text(channel->label)},
                               {QStringLiteral("isSelected"), selection.contains(channel->index)},
                               {QStringLiteral("isBad"), false}});
    return out;
}

QString PhoneModulePageModel::channelCountText() const {
    if (!content_) return {};
    return text(shell::channelCountText(
        content_->setup().selectedChannelIndexes().size(),
        shell::offeredChannels(route_.context.recording, page_.availableChannels).size()));
}

QString PhoneModulePageModel::extraFigures() const {
    return text(page_.extraFigures);
}
QString PhoneModulePageModel::extraParameters() const {
    return text(page_.extraParameters);
}

QVariantList PhoneModulePageModel::menu() const {
    QVariantList out;
    if (!content_) return out;
    // The shown run is worked out once and used for both flags, so the menu cannot offer entries
    // for one run while judging another.
    const auto shown = shownRun();
    shell::MenuState state;
    state.hasShownRun = shown.has_value();
    state.hasHistory = page_.hasHistory;
    state.hasHandoff = page_.hasHandoff;
    state.isShowingSavedRun = shell::isShowingSavedRun(shellState(), shown);
    state.hasResult = content_->setup().hasResult();
    state.isDirty = content_->isDirty();
    state.safetyNotices = page_.safetyNotices;
    for (const auto& entry : shell::moreMenu(state)) {
        QStringList items;
        for (const auto& item : entry.items) items.append(text(item));
        out.append(QVariantMap{{QStringLiteral("key"), text(entry.key)},
                               {QStringLiteral("title"), text(entry.title)},
                               {QStringLiteral("icon"), text(entry.icon)},
                               {QStringLiteral("identifier"), text(entry.identifier)},
                               {QStringLiteral("isEnabled"), entry.isEnabled},
                               {QStringLiteral("section"), entry.section},
                               {QStringLiteral("items"), items}});
    }
    return out;
}

QStringList PhoneModulePageModel::safetyNotices() const {
    QStringList out;
    for (const auto& n : shell::distinctNotices(page_.safetyNotices)) out.append(text(n));
    return out;
}

// runExport() builds these rows again with the same arguments and finds the tapped one by its
// action, so the two calls must stay alike.
QVariantList PhoneModulePageModel::exportRows() const {
    QVariantList out;
    for (const auto& row : shell::exportRows(!page_.figures.empty(), !page_.tables.empty(), page_.files))
        out.append(QVariantMap{{QStringLiteral("section"), text(row.section)},
                               {QStringLiteral("icon"), text(row.icon)},
                               {QStringLiteral("title"), text(row.title)},
                               {QStringLiteral("line"), row.line ? text(*row.line) : QString()},
                               {QStringLiteral("isEnabled"), row.isEnabled},
                               {QStringLiteral("identifier"), text(row.identifier)},
                               {QStringLiteral("action"), text(row.action)}});
    return out;
}

void PhoneModulePageModel::setSheet(const QString& sheet) {
    static const QStringList sheets{QStringLiteral("export"), QStringLiteral("change"),
                                    QStringLiteral("viewer")};
    // An unknown name counts as no sheet: "foo" becomes an empty string and closes whatever is
    // open.
    const QString value = sheets.contains(sheet) ? sheet : QString();
    if (value == sheet_) return;
    sheet_ = value;
    // The start belongs to one opening of the viewer. Left in place, it would carry an old
    // position into a later opening.
    if (sheet_ != QLatin1String("viewer")) viewerStart_.reset();
    notices_.emitChanged();
}

void PhoneModulePageModel::setShowsHistory(bool shows) {
    if (shows == showsHistory_) return;
    showsHistory_ = shows;
    notices_.emitChanged();
}

void PhoneModulePageModel::setShowsHandoff(bool shows) {
    if (shows == showsHandoff_) return;
    showsHandoff_ = shows;
    notices_.emitChanged();
}

QString PhoneModulePageModel::renameInitial() const {
    const auto shown = shownRun();
    return shown ? text(shown->title) : QString();
}

// Empty while no deletion waits for an answer; the quoted title comes from the copy of the run
// that runMenu() took.
QString PhoneModulePageModel::deleteTitle() const {
    return deleting_ ? QStringLiteral("Delete “") + text(deleting_->title) + QStringLiteral("”?") : QString();
}

QString PhoneModulePageModel::deleteMessage() const {
    return QStringLiteral(
        "The saved run and its results are removed from this device. The recording and its other runs stay.");
}

// Before there is a core, the start comes from the stretch the page was launched with.
double PhoneModulePageModel::rangeStart() const {
    return content_ ? content_->setup().analysisRange().start : route_.context.visibleStart;
}

QString PhoneModulePageModel::shownRunId() const {
    const auto shown = shownRun();
    return shown ? nevo::qt::idText(shown->id) : QString();
}

// ---- actions ----

void PhoneModulePageModel::appear() {
    if (content_) content_->setup().appear();
}

void PhoneModulePageModel::disappear() {
    if (content_) content_->setup().disappear();
}

// Refreshes by itself, so the new view shows even if the core sends no report for the change.
void PhoneModulePageModel::selectView(int index) {
    if (content_) content_->selectView(index);
    refresh();
}

void PhoneModulePageModel::setSetting(const QString& identifier, const QString& value) {
    if (!content_) return;
    content_->setSetting(identifier.toStdString(), value.toStdString());
    refresh();
}

// Unlike the setters above, this does not refresh. It relies on the core's report through the
// callback given in the constructor, as the other channel calls and cancelCompute() do.
void PhoneModulePageModel::toggleChannel(int index) {
    if (content_) content_->setup().toggleChannel(index);
}

void PhoneModulePageModel::selectAllChannels() {
    if (!content_) return;
    std::set<std::int64_t> all;
    for (const auto* channel : shell::offeredChannels(route_.context.recording, page_.availableChannels))
        all.insert(channel->index);
    content_->setChannels(std::move(all));
}

void PhoneModulePageModel::selectNoChannels() {
    if (content_) content_->setChannels({});
}

void PhoneModulePageModel::cancelCompute() {
    if (content_) content_->setup().cancelCompute();
}

void PhoneModulePageModel::save() {
    // canSave was worked out by the last refresh, so a tap that arrives after saving was ruled out
    // does nothing.
    if (!content_ || !save_.canSave) return;
    const auto stored = content_->save();
    const auto time = content_->resultTime();
    if (stored && time && app_) {
        for (const auto& run : app_->analysisRuns()) {
            const auto at = shell::snapshotTime(run);
            // The new record is recognised by its snapshot time and module together, as another
            // module's run could carry the same time. The first match is taken as the run saved
            // here and reaches shellState() through savedHereID_.
            if (at && *at == *time && ap::researchAnalysisModule(run.analysisModule) == route_.module) {
                savedHereID_ = run.id;
                break;
            }
        }
    }
    refresh();
}

// Checks the conditions again instead of relying on the menu as drawn, since the state may have
// changed before the tap. An entry that no longer applies changes nothing, though the notice is
// still sent.
void PhoneModulePageModel::runMenu(const QString& key) {
    if (!content_) return;
    const auto shown = shownRun();
    if (key == QLatin1String("rename") && shown) {
        // Only the target is noted here. rename() or closeRename() ends it, just as
        // confirmDelete() or closeDelete() ends a deletion.
        renaming_ = shown->id;
    } else if (key == QLatin1String("duplicate") && shown && app_) {
        app_->duplicateAnalysisRun(shown->id);
    } else if (key == QLatin1String("delete") && shown) {
        // A copy of the whole run is kept, so the question still has its title if the app's list
        // changes meanwhile.
        deleting_ = shown;
    } else if (key == QLatin1String("viewer")) {
        sheet_ = QStringLiteral("viewer");
        viewerStart_.reset();
    } else if (key == QLatin1String("change")) {
        sheet_ = QStringLiteral("change");
    } else if (key == QLatin1String("history") && content_->setup().hasResult()) {
        showsHistory_ = true;
    } else if (key == QLatin1String("handoff") && content_->setup().hasResult() && !content_->isDirty()) {
        showsHandoff_ = true;
    }
    notices_.emitChanged();
}

void PhoneModulePageModel::runExport(const QString& action) {
    if (!content_) return;
    const std::string key = action.toStdString();
    std::optional<shell::ExportRow> row;
    for (const auto& r : shell::exportRows(!page_.figures.empty(), !page_.tables.empty(), page_.files))
        if (r.action == key) row = r;
    // An unknown or disabled action stops here, before the sheet is closed, so the sheet stays
    // open.
    if (!row || !row->isEnabled) return;
    sheet_.clear();
    notices_.emitChanged();
    // The row's section picks the way: figures are written by the figure page, data by the core,
    // and any other section prints.
    if (row->section == "figures")
        exportFigure(key);
    else if (row->section == "data")
        makeFile(key);
    else
        figurePage_->print();
}

void PhoneModulePageModel::exportFigure(const std::string& kindText) {
    const auto kind = charts::figure_page::kindNamed(kindText);
    // A name that is no figure kind ends quietly, with no error shown.
    if (!kind) return;
    const std::string title(ap::moduleTitle(route_.module));
    const std::string stem = shell::figureFileStem(route_.context.recording, title);
    charts::PhoneFigurePageContent page = filePage();
    page.tables.clear();  // a figure file holds the figures; printing adds the tables
    // Drawn and written off the GUI thread; kept and shared once it is there.
    figurePage_->writePage(
        *kind, std::move(page), stem, folderRoot_,
        [this, title, kindText](const std::filesystem::path& file, const std::string& error) {
            if (!error.empty()) return fail(error);
            keepFigureFile(file, shell::figureExportTitle(title, kindText));
        });
}

// Registers a finished figure file with the app and shares it. lastFile_ is set first, so it names
// the written file even when the app cannot store the record.
void PhoneModulePageModel::keepFigureFile(const std::filesystem::path& file, const std::string& exportTitle) {
    lastFile_ = QString::fromStdString(file.string());
    nevo::LocalExportRecord record;
    record.id = nevo::Uuid::random();
    record.recordingId = route_.context.recording.id;
    record.title = exportTitle;
    record.exportType = exportTitle;
    record.localPath = file.string();
    record.createdAt = clock_();
    if (!app_ || !app_->saveExportRecord(record)) return fail(std::string(shell::kFigureExportFailed));
    const nevo::LocalExportRecord* stored = nullptr;
    // The record is read back by its id and the app is asked for its URL, so the saved copy is
    // shared rather than the path just written. A record that cannot be found fails like one that
    // was not stored.
    for (const auto& r : app_->exportRecords())
        if (r.id == record.id) stored = &r;
    const auto url = stored ? app_->savedExportURL(*stored) : std::nullopt;
    if (!url) return fail(std::string(shell::kFigureExportFailed));
    // A stored file clears the error of an earlier export, so a stale message does not stay beside
    // a success.
    exportError_.clear();
    notices_.emitChanged();
    share(*url, exportTitle);
}

void PhoneModulePageModel::makeFile(const std::string& key) {
    AwaitedExport request;
    request.request = ++requests_;
    // An artifact from an earlier export may still be on offer. Its id is noted so that it is not
    // mistaken for the new one.
    if (const auto artifact = content_->exportArtifact()) request.before = artifact->id;
    // Set before the export starts, with `started` still unset. Reports sent from inside
    // exportResult() reach refresh(), which leaves such a request alone, so awaited_ still holds a
    // value below.
    awaited_ = request;
    notices_.emitChanged();
    content_->setup().exportResult(key);
    if (content_->setup().isExporting()) {
        // From here on refresh() finishes the request, once the core no longer exports.
        awaited_->started = true;
        return;
    }
    // Ended at once, or never started: shared when it offered a new copy, else forgotten.
    const auto artifact = content_->exportArtifact();
    awaited_.reset();
    // With artifact A noted before, finding A again means nothing new was made and nothing is
    // shared; finding B, or any artifact when there was none before, shares it.
    if (artifact && (!request.before || artifact->id != *request.before))
        share(artifact->url, artifact->title);
    refresh();
}

void PhoneModulePageModel::share(const std::filesystem::path& file, const std::string& title) {
    // The signal goes out only after shareDelay_, when the references passed in may be gone, so
    // the path and title are copied into the callback.
    const QString path = QString::fromStdString(file.string());
    const QString name = text(title);
    QPointer<PhoneModulePageModel> self(this);
    QTimer::singleShot(shareDelay_, this, [self, path, name] {
        if (self) emit self->shareRequested(path, name);
    });
}

// Reports in two places: the page's own error text, which stays until a figure file is kept, and
// the app's message. It works without an app too.
void PhoneModulePageModel::fail(const std::string& message) {
    exportError_ = text(message);
    if (app_) app_->showError(message);
    notices_.emitChanged();
}

void PhoneModulePageModel::rename(const QString& title) {
    if (renaming_ && app_) app_->renameAnalysisRun(*renaming_, title.toStdString());
    // The pending rename ends whether or not there was an app to carry it out.
    renaming_.reset();
    refresh();
}

void PhoneModulePageModel::closeRename() {
    renaming_.reset();
    notices_.emitChanged();
}

void PhoneModulePageModel::confirmDelete() {
    if (!deleting_ || !app_) return;
    // The id is copied out first because the reset destroys the run that holds it. Clearing before
    // the app deletes means that a refresh set off by the deletion no longer finds an open
    // question.
    const nevo::Uuid id = deleting_->id;
    deleting_.reset();
    const bool removed = app_->deleteAnalysisRun(id);
    notices_.emitChanged();
    // The page closes only when the run is really gone; after a failed deletion it stays.
    if (removed) emit dismissRequested();
}

void PhoneModulePageModel::closeDelete() {
    deleting_.reset();
    notices_.emitChanged();
}

// Takes over the choices of the change sheet. The channels replace the former selection, so an
// empty list leaves none chosen, and repeated indexes merge in the set.
void PhoneModulePageModel::applyRange(double start, double duration, const QVariantList& channels,
                                      const QString& source) {
    if (!content_) return;
    sheet_.clear();
    std::set<std::int64_t> chosen;
    for (const QVariant& c : channels) chosen.insert(c.toLongLong());
    auto& setup = content_->setup();
    // An empty source name stands for the recording's "raw" data.
    setup.setDataSourceID(source.isEmpty() ? std::string("raw") : source.toStdString());
    content_->setChannels(std::move(chosen));
    // The custom preset is set before its duration and start, so both values are given to a window
    // that is already custom.
    setup.setWindowPreset(nevo::AnalysisWindowPreset::custom);
    setup.setCustomDuration(duration);
    setup.setCustomStart(start);
    refresh();
}

// The provenance to show with its saving time. A shown saved run gives both; a result that is not
// a saved run gives its provenance with no time; with neither there is nothing to show.
std::optional<std::pair<nevo::AnalysisProvenance, std::optional<nevo::Timestamp>>>
PhoneModulePageModel::history() const {
    if (!content_) return std::nullopt;
    const auto shown = shownRun();
    if (shown && shell::isShowingSavedRun(shellState(), shown))
        return std::pair{shown->provenance, std::optional<nevo::Timestamp>(shown->savedAt)};
    if (auto provenance = content_->setup().resultProvenance())
        return std::pair{std::move(*provenance), std::optional<nevo::Timestamp>()};
    return std::nullopt;
}

void PhoneModulePageModel::openViewerAt(double seconds) {
    if (!content_) return;
    // Times before the recording's start are raised to zero, so -1.5 opens at 0. The upper end is
    // not limited here.
    viewerStart_ = std::max(seconds, 0.0);
    sheet_ = QStringLiteral("viewer");
    notices_.emitChanged();
}

std::optional<nevo::workspace::ResearchHandoffPageInputs> PhoneModulePageModel::handoffInputs() const {
    if (!content_ || !page_.hasHandoff) return std::nullopt;
    return content_->setup().handoffLink().pageInputs();
}

// Makes the sheet's model, starting from the core's present range and source. Null without a core
// or home model, so the caller must test it. The parent given owns it, or this page when there is
// none.
PhoneStartAnalysisModel* PhoneModulePageModel::makeChangeSheet(QObject* parent) {
    if (!content_ || !home_) return nullptr;
    const auto& setup = content_->setup();
    const auto range = setup.analysisRange();
    auto* launcher = new PhoneStartAnalysisModel(
        home_, route_.context.recording, parent ? parent : this, nullptr,
        shell::changeSheetOpener(route_.context.recording, route_.module, range.start, range.duration,
                                 setup.selectedDataSourceID()));
    // Under another parent the launcher can outlive this page, so its callback checks the pointer
    // first.
    QPointer<PhoneModulePageModel> self(this);
    // The launcher's module is not used: the page re-runs its own.
    launcher->onLaunch(
        [self](nevo::analysispages::ResearchAnalysisModule, nevo::AnalysisLaunchContext context) {
            if (!self) return;
            QVariantList channels;
            for (const auto index : context.initialChannelIndexes)
                channels.append(static_cast<qlonglong>(index));
            self->applyRange(context.visibleStart, context.visibleDuration, channels,
                             QString::fromStdString(context.initialDataSourceID));
        });
    return launcher;
}

#include "moc_PhoneModulePageModel.cpp"
