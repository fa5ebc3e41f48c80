/*
 * Derives the contents of the Workspace home from the application's records. The constructor
 * subscribes to the record store and fills the page once; after that a record change or a call
 * from the page runs refresh(), which rebuilds the tiles, the More rows and the Continue rows
 * together and then emits one changed(). The rows and targets_ are filled in the same loop, so a
 * row's position is also the index of the page it opens. The remaining queries read the store at
 * the time of the call and keep nothing.
 */
#include "compact/ui/workspace/PhoneWorkspaceHomeModel.h"

#include <algorithm>

#include "compact/analysis/CompactAnalysisUtilities.h"
#include "compact/workspace/PhoneWorkspaceData.h"
#include "compact/workspace/PhoneWorkspaceRecords.h"
#include "kit/ui/QtConversions.h"

namespace nc = nevo::compact;

namespace {

// The count is turned into text here, so 0 shows as "0" and not as an empty value.
QVariantMap tile(const QString& title, const QString& icon, qsizetype count, const QString& identifier,
                 const QString& page) {
    return {{"title", title},
            {"icon", icon},
            {"count", QString::number(count)},
            {"identifier", identifier},
            {"page", page}};
}

// The value is already text, so a row without a count, such as Batch Handoff, can pass an empty
// string.
QVariantMap moreRow(const QString& title, const QString& icon, const QString& value,
                    const QString& identifier, const QString& page) {
    return {{"title", title}, {"icon", icon}, {"value", value}, {"identifier", identifier}, {"page", page}};
}

}  // namespace

PhoneWorkspaceHomeModel::PhoneWorkspaceHomeModel(PhoneWorkspaceSources sources, QObject* parent)
    : QObject(parent), sources_(std::move(sources)), continueRows_(makeActivityRowList(this)) {
    // The callback captures this, which holds because the subscription is a member and goes with
    // the model. The direct refresh() below fills the page without waiting for a first change.
    if (sources_.assets) subscription_ = sources_.assets->subscribe([this] { refresh(); });
    refresh();
}

// Without a record store the method returns before touching any member, so the page keeps its
// empty lists and no signal goes out.
void PhoneWorkspaceHomeModel::refresh() {
    const auto* app = sources_.assets.get();
    if (!app) return;
    // The ids are read from the settings on every call, because a decision hidden on another page
    // does not count as a record change here. Without settings nothing is hidden.
    const std::set<std::string> hidden =
        sources_.settings ? nc::phoneHiddenDecisionIds(*sources_.settings) : std::set<std::string>{};
    const auto handoffs = nc::PhoneWorkspaceData::handoffs(app->exportRecords());
    const auto decisions = nc::phoneDecisions(app->recordings(), app->preprocessingRuns(), hidden);
    tiles_ = {
        tile("Analysis Runs", "chart.xyaxis.line", static_cast<qsizetype>(app->analysisRuns().size()),
             "WorkspaceTile-Analysis", "history"),
        tile("Preprocessing Runs", "slider.horizontal.3",
             static_cast<qsizetype>(app->preprocessingRuns().size()), "WorkspaceTile-Preprocessing",
             "preprocessing"),
        tile("Research Handoffs", "shippingbox", static_cast<qsizetype>(handoffs.size()),
             "WorkspaceTile-Handoffs", "handoffs"),
        tile("Saved Windows", "crop", static_cast<qsizetype>(app->savedWindows().size()),
             "WorkspaceTile-Windows", "windows"),
    };
    // One row stands for three kinds of preset: 4 parameter, 2 preprocessing and 1 region preset
    // show as 7.
    const auto presets =
        app->parameterPresets().size() + app->preprocessingPresets().size() + app->regionPresets().size();
    moreRows_ = {
        moreRow("Projects", "folder", QString::number(app->projects().size()), "WorkspaceProjects",
                "projects"),
        moreRow("Presets", "slider.horizontal.3", QString::number(presets), "WorkspacePresets", "presets"),
        moreRow("Excluded Windows", "nosign", QString::number(app->excludedWindows().size()),
                "WorkspaceExcludedWindows", "excludedWindows"),
        moreRow("Bad Channel Decisions", "smallcircle.filled.circle", QString::number(decisions.size()),
                "WorkspaceBadChannelDecisions", "decisions"),
        moreRow("Batch Handoff", "square.stack.3d.up", QString(), "WorkspaceBatchHandoff", "batch"),
    };

    const auto items = nc::PhoneWorkspaceData::continueItems({&app->recordings(), &app->analysisRuns(),
                                                              &app->preprocessingRuns(),
                                                              &app->exportRecords(), &app->savedWindows()});
    // The time is read once, so all the rows' date texts are measured against the same moment.
    const nevo::Timestamp now = sources_.now();
    std::vector<PhoneActivityRow> rows;
    // Must be cleared together with the rows: targets left over from the last pass would shift
    // every index that continueTarget() looks up.
    targets_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& entry = items[i];
        PhoneActivityRow row = activityLineRow(
            entry,
            QString::fromStdString(nc::phoneShortDateText(entry.date, now, sources_.calendar.calendar)),
            QStringLiteral("WorkspaceContinue-"), i == 0, i + 1 == items.size());
        // The position replaces the identifier set by activityLineRow(), so the first row is
        // "WorkspaceContinue-0" whichever record it shows.
        row.identifier = QStringLiteral("WorkspaceContinue-") + QString::number(i);
        rows.push_back(row);
        using K = nc::PhoneActivityEntry::Kind;
        QVariantMap target;
        switch (entry.kind) {
            case K::handoff:
                target = {{"page", "handoffs"}};
                break;
            case K::preprocessing:
                target = {{"page", "preprocessing"}};
                break;
            case K::analysis:
                // An analysis entry without a source id cannot name a run to open, so it leads to
                // the history list instead.
                target = entry.sourceID
                             ? QVariantMap{{"page", "run"}, {"id", nevo::qt::idText(*entry.sourceID)}}
                             : QVariantMap{{"page", "history"}};
                break;
            default:
                target = {{"page", "windows"}};
                break;
        }
        targets_.push_back(target);
    }
    // The rows go in before changed() is emitted, so whoever reacts to the signal reads rows,
    // tiles and targets of the same pass.
    continueRows_->setRows(rows);
    emit changed();
}

// Positions count from 0: with three targets, 2 is the last valid one, while 3 and -1 give an
// empty map.
QVariantMap PhoneWorkspaceHomeModel::continueTarget(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= targets_.size()) return {};
    return targets_[static_cast<std::size_t>(position)];
}

// An id that does not parse is answered like a run that is gone.
bool PhoneWorkspaceHomeModel::hasRun(const QString& id) const {
    const auto uuid = nevo::qt::uuid(id);
    if (!uuid || !sources_.assets) return false;
    const auto& runs = sources_.assets->analysisRuns();
    return std::any_of(runs.begin(), runs.end(),
                       [&](const nevo::AnalysisRunRecord& r) { return r.id == *uuid; });
}

// Of projects with an equal update time, max_element returns the first in the list.
QString PhoneWorkspaceHomeModel::newestProjectId() const {
    if (!sources_.assets || sources_.assets->projects().empty()) return {};
    const auto& projects = sources_.assets->projects();
    const auto newest = std::max_element(projects.begin(), projects.end(), [](const auto& a, const auto& b) {
        return a.updatedAt < b.updatedAt;
    });
    return nevo::qt::idText(newest->id);
}

// Works on a copy, because the sort reorders the vector it is given and the store's own order must
// stay.
QString PhoneWorkspaceHomeModel::newestRunId() const {
    if (!sources_.assets || sources_.assets->analysisRuns().empty()) return {};
    auto runs = sources_.assets->analysisRuns();
    nc::PhoneWorkspaceData::sortRunsNewestFirst(runs);
    return nevo::qt::idText(runs.front().id);
}

#include "moc_PhoneWorkspaceHomeModel.cpp"
