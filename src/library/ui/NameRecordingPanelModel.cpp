/*
 * Keeps the name, note and subject typed for the pending draft and presents the application
 * model's state beside them. Model notices lead to modelChanged(), which starts the typed values
 * afresh for another draft, refills the subject and fact lists and emits changed(). The title,
 * warnings and queue state are worked out on each read, so changed() is what makes QML read them
 * again.
 */
#include "library/ui/NameRecordingPanelModel.h"

#include "kit/ui/QtConversions.h"
#include "library/NameRecordingPanel.h"

namespace np = nevo::library::name_panel;
using nevo::qt::text;

NameRecordingPanelModel::NameRecordingPanelModel(std::shared_ptr<nevo::library::IntakeAppModel> app,
                                                 QObject* parent)
    : QObject(parent),
      app_(std::move(app)),
      subjects_(new RecordList<SubjectChoice>(
          {{"subjectId", [](const SubjectChoice& c) { return QVariant(c.id); }},
           {"name", [](const SubjectChoice& c) { return QVariant(c.name); }}},
          [](const SubjectChoice& c) { return c.id.toString(); }, this)),
      facts_(FactList::make(this)) {
    // The callback captures this, so it must not run once the panel is gone.
    appSubscription_ = app_->subscribe([this](nevo::library::IntakeChange what) {
        if (what != nevo::library::IntakeChange::csvState) modelChanged();
    });
    // Takes in a draft that was already pending when the panel was made.
    modelChanged();
}

void NameRecordingPanelModel::modelChanged() {
    const auto& draft = app_->pendingDraft();
    const QUuid id = draft ? nevo::qt::quuid(draft->id) : QUuid();
    // A notice about the same draft keeps what was typed. The end of a draft makes the id null,
    // which clears the fields too.
    if (id != draftId_) {
        // Another draft is another panel: it starts empty.
        draftId_ = id;
        name_.clear();
        note_.clear();
        patientId_ = QUuid();
    }
    std::vector<SubjectChoice> subjects;
    for (const auto& p : np::subjectChoices(app_->patients()))
        subjects.push_back({nevo::qt::quuid(p.id), text(p.name)});
    subjects_->setRows(subjects);
    facts_->setRows(draft ? FactList::rows(np::fileFacts(draft->recording)) : std::vector<FactRow>());
    // Sent last, so handlers find the new lists and fields in place, and sent without comparing,
    // since computed properties may have changed.
    emit changed();
}

QString NameRecordingPanelModel::title() const {
    return text(np::title(app_->importBatchTotal(), app_->importBatchPosition()));
}

void NameRecordingPanelModel::setName(const QString& name) {
    // Stops a two-way binding from going round: writing back the same text emits nothing.
    if (name_ == name) return;
    name_ = name;
    emit changed();
}

void NameRecordingPanelModel::setNote(const QString& note) {
    if (note_ == note) return;
    note_ = note;
    emit changed();
}

void NameRecordingPanelModel::setPatientId(const QUuid& id) {
    if (patientId_ == id) return;
    patientId_ = id;
    emit changed();
}

QString NameRecordingPanelModel::subjectText() const {
    return text(np::subjectText(nevo::qt::uuid(patientId_), app_->patients()));
}

bool NameRecordingPanelModel::canSave() const {
    return np::canSave(name_.toStdString());
}

bool NameRecordingPanelModel::showsNameWarning() const {
    return np::showsNameWarning(name_.toStdString());
}

bool NameRecordingPanelModel::showsNoteWarning() const {
    return np::showsNoteWarning(note_.toStdString());
}

bool NameRecordingPanelModel::hasQueue() const {
    return app_->importQueueLength() > 0;
}

QString NameRecordingPanelModel::skippedRecordsNote() const {
    const auto& draft = app_->pendingDraft();
    return draft ? text(draft->recording.skippedRecordsNote()) : QString();
}

void NameRecordingPanelModel::appeared() {
    // The typed name goes in as well, and an empty result leaves it as it stands.
    const auto name = np::defaultName(name_.toStdString(), app_->importBatchTotal(), app_->recordingCount());
    if (name) setName(text(*name));
}

bool NameRecordingPanelModel::save(bool openAfterSave) {
    // Checked here too, so a blank name is refused even if the caller did not look at canSave
    // first.
    if (!canSave()) return false;
    return app_->savePendingRecording(name_.toStdString(), note_.toStdString(), openAfterSave,
                                      nevo::qt::uuid(patientId_));
}

void NameRecordingPanelModel::skipFile() {
    // Differs from cancelAll() only in the flag passed to cancelImport.
    app_->cancelImport(false);
}

void NameRecordingPanelModel::cancelAll() {
    app_->cancelImport(true);
}

void NameRecordingPanelModel::newSubject() {
    // When no subject comes back, the earlier choice stays.
    if (const auto id = app_->createPatient()) setPatientId(nevo::qt::quuid(*id));
}

#include "moc_NameRecordingPanelModel.cpp"
