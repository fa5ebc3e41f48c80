/*
 * Backs the page of one saved analysis run, held by its id and not by a copy of the record. Each
 * getter looks the run up again in the app model, and the run leads on to its recording, so
 * answers follow the current records and fall back to empty or "unavailable" text once the run is
 * gone. One background check, started in the constructor, sets the verified flag or the failure
 * text that choose the page and gate the saved result viewer. App changes, the check's outcome and
 * a new clock all go through one refresh, which rebuilds the fact rows and then signals the
 * change.
 */
#include "compact/ui/recording/PhoneSavedRunModel.h"

#include "analysispages/ui/SavedResultViewerModel.h"
#include "compact/home/PhoneHomeTexts.h"
#include "compact/recording/PhoneSavedRun.h"
#include "compact/ui/recording/PhoneProvenanceModel.h"
#include "kit/ui/QtConversions.h"

namespace nc = nevo::compact;
using nevo::qt::text;

PhoneSavedRunModel::PhoneSavedRunModel(std::shared_ptr<nc::PhoneHomeAppModel> app,
                                       std::shared_ptr<nevo::Executor> executor, nevo::Uuid runID,
                                       QObject* parent)
    : QObject(parent),
      app_(std::move(app)),
      executor_(std::move(executor)),
      runID_(runID),
      clock_([] { return nevo::Timestamp::now(); }),
      facts_(FactList::make(this)) {
    subscription_ = app_->subscribe([this](nc::PhoneHomeChange change) {
        // Recordings matter as well as runs, because the page choice, the warning line and
        // recomputing depend on whether the run's recording is still there.
        if (change == nc::PhoneHomeChange::workspaceRecords || change == nc::PhoneHomeChange::recordings)
            refresh();
    });
    // The check of the saved result, once, when the page is made.
    if (const nevo::AnalysisRunRecord* r = run(); r && r->completedSnapshot && executor_) {
        check_ = std::make_unique<nevo::workspacepages::SavedRunCheck>(executor_);
        // The check gets its own copy of the record, so it does not depend on the app's list
        // staying unchanged while it runs.
        check_->start(std::make_shared<const nevo::AnalysisRunRecord>(*r),
                      [this](const nevo::workspacepages::RunCheck& outcome) {
                          using S = nevo::workspacepages::RunCheckState;
                          // Nothing here clears this flag again, so a verified run stays verified
                          // for the life of the model.
                          if (outcome.state == S::verified) verified_ = true;
                          if (outcome.state == S::failed) failure_ = outcome.error.value_or("");
                          refresh();
                      });
    }
    refresh();
}

PhoneSavedRunModel::~PhoneSavedRunModel() {
    // The check's callback captures this model, so the check is cancelled before the members go.
    if (check_) check_->cancel();
}

void PhoneSavedRunModel::setClock(Clock clock, nevo::kit::PhoneCalendar calendar) {
    clock_ = std::move(clock);
    calendar_ = std::move(calendar);
    refresh();
}

// The pointer leads into the app's list: use it at once and don't keep it across a change to the
// records. Null when no run has the id.
const nevo::AnalysisRunRecord* PhoneSavedRunModel::run() const {
    for (const auto& r : app_->analysisRuns())
        if (r.id == runID_) return &r;
    return nullptr;
}

const nevo::Recording* PhoneSavedRunModel::recording() const {
    const nevo::AnalysisRunRecord* r = run();
    if (!r) return nullptr;
    for (const auto& rec : app_->recordings())
        if (rec.id == r->recordingId) return &rec;
    return nullptr;
}

void PhoneSavedRunModel::refresh() {
    const nevo::AnalysisRunRecord* r = run();
    // A run that has gone leaves an empty list, not the old rows.
    facts_->setRows(r ? FactList::rows(nc::run_summary::facts(*r)) : std::vector<FactRow>());
    emit changed();
}

QString PhoneSavedRunModel::runId() const {
    return nevo::qt::idText(runID_);
}

QString PhoneSavedRunModel::page() const {
    const nevo::AnalysisRunRecord* r = run();
    if (!r) return "unavailable";
    switch (nc::savedRunPage(*r, recording() != nullptr, verified_, failure_)) {
        case nc::SavedRunPage::summary:
            return "summary";
        case nc::SavedRunPage::savedResult:
            return "savedResult";
        case nc::SavedRunPage::notVerified:
            return "notVerified";
        case nc::SavedRunPage::verifying:
            break;
    }
    return "verifying";
}

QString PhoneSavedRunModel::title() const {
    const nevo::AnalysisRunRecord* r = run();
    return r ? text(r->title) : text(nc::home_texts::analysisRunUnavailable);
}

QString PhoneSavedRunModel::savedText() const {
    const nevo::AnalysisRunRecord* r = run();
    return r ? text(nc::run_summary::savedText(r->savedAt, clock_(), calendar_)) : QString();
}

QString PhoneSavedRunModel::warningLine() const {
    return text(nc::run_summary::warningLine(recording() != nullptr));
}

bool PhoneSavedRunModel::canRecompute() const {
    return recording() != nullptr;
}

QString PhoneSavedRunModel::failureText() const {
    return text(failure_);
}

QString PhoneSavedRunModel::moduleTitle() const {
    const nevo::AnalysisRunRecord* r = run();
    return r ? text(toRaw(r->analysisModule)) : QString();
}

QString PhoneSavedRunModel::deleteTitle() const {
    const nevo::AnalysisRunRecord* r = run();
    return r ? text(nc::run_summary::deleteTitle(*r)) : QString();
}

QString PhoneSavedRunModel::deleteMessage() const {
    return text(nc::run_summary::deleteMessage);
}

// Gives null until the check has verified the run. Without a parent the viewer becomes a child of
// this model and lives as long as it does.
SavedResultViewerModel* PhoneSavedRunModel::makeSavedResult(QObject* parent) {
    const nevo::AnalysisRunRecord* r = run();
    if (!r || !verified_) return nullptr;
    auto* viewer = new SavedResultViewerModel(executor_, parent ? parent : this);
    viewer->setUsesWorkspacePanels(false);
    viewer->setRun(*r);
    return viewer;
}

PhoneProvenanceModel* PhoneSavedRunModel::makeHistory(QObject* parent) {
    const nevo::AnalysisRunRecord* r = run();
    if (!r) return nullptr;
    auto* history = new PhoneProvenanceModel(app_, r->provenance, r->savedAt, parent ? parent : this);
    history->setClock(clock_, calendar_);
    return history;
}

void PhoneSavedRunModel::recompute() {
    const nevo::AnalysisRunRecord* r = run();
    const nevo::Recording* rec = recording();
    if (!r || !rec) return;
    // The route is stored before the signal, so a handler can read it at once; its fresh random id
    // makes each recompute a separate route, even for the same run.
    recompute_ = nc::PhoneAnalysisRoute{nevo::Uuid::random(), nc::run_summary::recomputeModule(*r),
                                        nc::launchContextForSavedRun(*r, *rec)};
    emit recomputed();
}

void PhoneSavedRunModel::requestDelete() {
    // The confirmation opens only while the run still exists.
    deleting_ = run() != nullptr;
    emit changed();
}

void PhoneSavedRunModel::closeDelete() {
    deleting_ = false;
    emit changed();
}

void PhoneSavedRunModel::confirmDelete() {
    // Cleared before the deletion, so a refresh set off by it already finds the confirmation
    // closed.
    deleting_ = false;
    const nevo::Uuid id = runID_;
    const bool saved = app_->deleteAnalysisRun(id);
    emit changed();
    // A deletion that reports false closes the confirmation but keeps the page open.
    if (saved) emit dismissRequested();
}

#include "moc_PhoneSavedRunModel.cpp"
