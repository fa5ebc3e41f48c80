/*
 * Serves the Analysis tab and its recording picker from one shared application model. The tab
 * holds a current recording, looked up from the recordings and the id chosen last, and its card,
 * continue rows, module launches and start sheet all depend on it. A change in the application or
 * a choice in the picker looks that recording up again and emits changed. Launching a module hands
 * a route to the keep callback, and the text it returns is what the page is opened with. The
 * picker keeps its own search text and open groups and reports a choice by signal only.
 */
#include "compact/ui/analysis/PhoneAnalysisTabModel.h"

#include "compact/analysis/PhoneAnalysisHome.h"
#include "compact/ui/analysis/PhoneStartAnalysisModel.h"
#include "compact/ui/common/PhoneActivityRows.h"
#include "kit/ui/QtConversions.h"

namespace nc = nevo::compact;
using nevo::qt::text;

PhoneAnalysisTabModel::PhoneAnalysisTabModel(std::shared_ptr<nc::PhoneHomeAppModel> app, KeepRoute keep,
                                             QObject* parent)
    : QObject(parent),
      app_(std::move(app)),
      keep_(std::move(keep)),
      clock_([] { return nevo::Timestamp::now(); }) {
    subscription_ = app_->subscribe([this](nc::PhoneHomeChange change) {
        if (change == nc::PhoneHomeChange::recordings || change == nc::PhoneHomeChange::patients ||
            change == nc::PhoneHomeChange::workspaceRecords)
            refresh();
    });
    // Looked up directly and not through refresh(), since nothing can be connected to the signals
    // during construction.
    current_ = nc::phoneAnalysisCurrentRecording(app_->recordings(), chosenID_);
}

PhoneAnalysisTabModel::~PhoneAnalysisTabModel() = default;

void PhoneAnalysisTabModel::setClock(Clock clock, nevo::kit::PhoneCalendar calendar) {
    clock_ = std::move(clock);
    calendar_ = std::move(calendar);
    // The continue rows take their time texts from the clock and calendar, so they have to be read
    // again.
    emit changed();
}

void PhoneAnalysisTabModel::refresh() {
    current_ = nc::phoneAnalysisCurrentRecording(app_->recordings(), chosenID_);
    // The start sheet needs a current recording, so it closes when the lookup finds none. The
    // picker and the guide don't depend on one and stay as they are.
    if (!current_ && showsStart_) {
        showsStart_ = false;
        emit presentationsChanged();
    }
    emit changed();
}

QString PhoneAnalysisTabModel::recordingId() const {
    return current_ ? nevo::qt::idText(current_->id) : QString();
}

QString PhoneAnalysisTabModel::cardName() const {
    return current_ ? text(nc::phoneRecordingName(*current_)) : QString();
}

QString PhoneAnalysisTabModel::cardLine() const {
    return current_ ? text(nc::phoneAnalysisRecordingCard(*current_, app_->patients()).line) : QString();
}

QString PhoneAnalysisTabModel::cardAccessibleName() const {
    return current_ ? text(nc::phoneAnalysisRecordingCard(*current_, app_->patients()).accessibilityLabel)
                    : QString();
}

QVariantList PhoneAnalysisTabModel::continueRows() const {
    QVariantList out;
    if (!current_) return out;
    // The clock is read on each call, so the time texts are as of the moment the rows are read,
    // not of the last change.
    for (const auto& row : nc::phoneContinueRows(app_->analysisRuns(), *current_, clock_(), calendar_)) {
        const PhoneActivityRow line =
            activityLineRow(row.entry, text(row.timeText), "ContinueAnalysisRun-", row.isFirst, row.isLast);
        out.append(QVariantMap{{"runId", text(row.entry.id)},
                               {"title", line.title},
                               {"detail", line.detail},
                               {"timeText", line.timeText},
                               {"tintDark", line.tintDark},
                               {"tintLight", line.tintLight},
                               {"isFirst", line.isFirst},
                               {"isLast", line.isLast},
                               {"identifier", text(row.identifier)},
                               {"accessibleLabel", line.accessibleLabel}});
    }
    return out;
}

QVariantList PhoneAnalysisTabModel::categories() const {
    QVariantList out;
    for (const auto& category : nc::phoneAnalysisCatalogue()) {
        QVariantList modules;
        for (const auto& row : category.modules)
            modules.append(QVariantMap{
                {"title", text(row.title)}, {"icon", text(row.icon)}, {"identifier", text(row.identifier)}});
        out.append(QVariantMap{{"title", text(category.title)},
                               {"description", text(category.description)},
                               {"identifier", text(category.identifier)},
                               {"modules", modules}});
    }
    return out;
}

void PhoneAnalysisTabModel::setShowsPicker(bool on) {
    if (on == showsPicker_) return;
    showsPicker_ = on;
    emit presentationsChanged();
}

void PhoneAnalysisTabModel::setShowsStart(bool on) {
    // A request to open without a current recording turns into false here. If the sheet is already
    // closed, the next line then returns and no signal goes out.
    on = on && current_.has_value();
    if (on == showsStart_) return;
    showsStart_ = on;
    emit presentationsChanged();
}

void PhoneAnalysisTabModel::setShowsGuide(bool on) {
    if (on == showsGuide_) return;
    showsGuide_ = on;
    emit presentationsChanged();
}

QString PhoneAnalysisTabModel::openModule(const QString& title) {
    // An empty result means nothing was kept: there is no current recording, no keep callback, or
    // the title names no module.
    if (!current_ || !keep_) return {};
    const auto module =
        nevo::enums::parse<nevo::analysispages::ResearchAnalysisModule>(nevo::qt::stdText(title));
    if (!module) return {};
    return keep_(nc::phoneModuleRoute(*module, *current_));
}

void PhoneAnalysisTabModel::choose(const QUuid& recordingId) {
    // The id must be stored before refresh(), which looks the current recording up by it. The
    // picker closes in between, so presentationsChanged, if the picker was open, comes before
    // changed.
    chosenID_ = nevo::qt::uuid(recordingId);
    setShowsPicker(false);
    refresh();
}

PhoneAnalysisPickerModel* PhoneAnalysisTabModel::makePicker(QObject* parent) {
    // The picker is given the id of the recording on the card, not chosenID_, so the marked row
    // matches the card even when nothing has been chosen yet.
    auto* picker = new PhoneAnalysisPickerModel(app_, current_ ? std::optional(current_->id) : std::nullopt,
                                                parent ? parent : this);
    connect(picker, &PhoneAnalysisPickerModel::chosen, this, &PhoneAnalysisTabModel::choose);
    return picker;
}

PhoneStartAnalysisModel* PhoneAnalysisTabModel::makeStartAnalysis(QObject* parent) {
    if (!current_) return nullptr;
    auto* panel = new PhoneStartAnalysisModel(app_, *current_, parent ? parent : this);
    panel->setActivityStrip(strips_);
    panel->onLaunch([this](nevo::analysispages::ResearchAnalysisModule module,
                           nevo::AnalysisLaunchContext context) {
        // The sheet closes first, even without a keep callback; in that case no route is launched.
        // Each launch gets a fresh random route id, so launching the same module twice makes two
        // separate routes.
        setShowsStart(false);
        if (!keep_) return;
        emit routeLaunched(keep_(nc::PhoneAnalysisRoute{nevo::Uuid::random(), module, std::move(context)}));
    });
    return panel;
}

// ---- the picker ----

PhoneAnalysisPickerModel::PhoneAnalysisPickerModel(std::shared_ptr<nc::PhoneHomeAppModel> app,
                                                   std::optional<nevo::Uuid> chosenID, QObject* parent)
    : QObject(parent), app_(std::move(app)), chosenID_(chosenID) {
    subscription_ = app_->subscribe([this](nc::PhoneHomeChange change) {
        if (change == nc::PhoneHomeChange::recordings || change == nc::PhoneHomeChange::patients)
            emit changed();
    });
    // Sets up the initial open group, which needs app_ and chosenID_ already in place.
    appeared();
}

PhoneAnalysisPickerModel::~PhoneAnalysisPickerModel() = default;

void PhoneAnalysisPickerModel::setSearchText(const QString& text) {
    if (text == searchText_) return;
    searchText_ = text;
    emit changed();
}

bool PhoneAnalysisPickerModel::searching() const {
    // Tests the prepared query and not the raw text, so typed text that yields an empty query
    // doesn't count as a search.
    return !nc::phonePickerQuery(searchText_.toStdString()).empty();
}

QVariantList PhoneAnalysisPickerModel::rowsOf(const std::vector<nevo::Recording>& recordings) const {
    QVariantList out;
    for (std::size_t i = 0; i < recordings.size(); ++i) {
        const nevo::Recording& r = recordings[i];
        const QString name = text(nc::phoneRecordingName(r));
        out.append(QVariantMap{{"id", nevo::qt::quuid(r.id)},
                               {"name", name},
                               {"duration", text(nevo::kit::phoneClockText(r.durationSeconds))},
                               {"isChosen", chosenID_ && *chosenID_ == r.id},
                               {"identifier", "AnalysisRecording-" + name},
                               {"hasSeparator", i > 0}});
    }
    return out;
}

QVariantList PhoneAnalysisPickerModel::results() const {
    if (!searching()) return {};
    return rowsOf(
        nc::phonePickerResults(app_->recordings(), nc::phonePickerQuery(searchText_.toStdString())));
}

QString PhoneAnalysisPickerModel::resultCount() const {
    // Runs the search again on each read, and gives "0" while no search is on.
    return QString::number(results().size());
}

QVariantList PhoneAnalysisPickerModel::recent() const {
    return rowsOf(nc::phonePickerRecent(app_->recordings()));
}

QVariantList PhoneAnalysisPickerModel::groups() const {
    QVariantList out;
    for (const auto& group : nc::phonePickerGroups(app_->recordings(), app_->patients())) {
        // Rows are built for open groups only, while the count is always the full one: a closed
        // group of 12 recordings has count 12 and an empty row list.
        const bool open = openGroups_.contains(group.key);
        out.append(QVariantMap{{"key", text(group.key)},
                               {"title", text(group.title)},
                               {"count", static_cast<int>(group.recordings.size())},
                               {"isOpen", open},
                               {"rows", open ? rowsOf(group.recordings) : QVariantList()}});
    }
    return out;
}

// Starts the picker afresh: the search and any groups opened by hand are dropped, and at most one
// group is left open, the one found for the chosen recording.
void PhoneAnalysisPickerModel::appeared() {
    searchText_.clear();
    openGroups_.clear();
    if (const auto key = nc::phonePickerOpenGroup(app_->recordings(), chosenID_)) openGroups_.insert(*key);
    emit changed();
}

void PhoneAnalysisPickerModel::setGroupOpen(const QString& key, bool open) {
    const std::string k = key.toStdString();
    // A call that asks for the state the group already has emits nothing.
    if (open == openGroups_.contains(k)) return;
    if (open)
        openGroups_.insert(k);
    else
        openGroups_.erase(k);
    emit changed();
}

void PhoneAnalysisPickerModel::choose(const QUuid& recordingId) {
    // An id that doesn't convert is dropped here, so the tab's choose() isn't called and the
    // picker stays open.
    if (nevo::qt::uuid(recordingId)) emit chosen(recordingId);
}

#include "moc_PhoneAnalysisTabModel.cpp"
