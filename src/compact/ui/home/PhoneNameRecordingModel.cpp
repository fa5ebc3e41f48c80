/*
 * Presents the intake's pending draft to QML as a form with a name, a note and a subject. What the
 * user enters is held in `sheet_`, while the draft, the patients and the queue are read from the
 * intake whenever they are needed. Intake changes other than `csvState` run `refresh()`, which
 * matches `sheet_` to the draft and refills both lists. Edits stay in `sheet_` until `save()`
 * hands them to the intake, but `newSubject()` creates its patient at once.
 */
#include "compact/ui/home/PhoneNameRecordingModel.h"

#include "kit/ui/QtConversions.h"
#include "library/LibraryOrder.h"
#include "library/NameRecordingPanel.h"

namespace nc = nevo::compact;
using nevo::qt::text;

PhoneNameRecordingModel::PhoneNameRecordingModel(std::shared_ptr<nevo::library::IntakeAppModel> intake,
                                                 std::shared_ptr<nc::PhoneHomeAppModel> home, QObject* parent)
    : QObject(parent),
      intake_(std::move(intake)),
      home_(std::move(home)),
      subjects_(new RecordList<PhoneSubjectChoice>(
          {{"id", [](const PhoneSubjectChoice& c) { return QVariant(c.id); }},
           {"name", [](const PhoneSubjectChoice& c) { return QVariant(c.name); }},
           {"isChosen", [](const PhoneSubjectChoice& c) { return QVariant(c.isChosen); }}},
          [](const PhoneSubjectChoice& c) { return c.id; }, this)),
      facts_(FactList::make(this)) {
    intakeSubscription_ = intake_->subscribe([this](nevo::library::IntakeChange change) {
        if (change != nevo::library::IntakeChange::csvState) refresh();
    });
    // The file name is read from `home_` on each call and no list depends on it, so the signal is
    // enough here.
    homeSubscription_ = home_->subscribe([this](nc::PhoneHomeChange change) {
        if (change == nc::PhoneHomeChange::importState) emit changed();
    });
    // Picks up a draft that is already pending when the model is made.
    refresh();
}

// The draft's id decides whether typed text survives: a patient change during typing keeps the
// same id and so the sheet, while going from draft A to draft B starts a new one.
void PhoneNameRecordingModel::refresh() {
    const auto& draft = intake_->pendingDraft();
    if (!draft) {
        sheet_.reset();
    } else if (!sheet_ || sheet_->draftID() != draft->id) {
        sheet_.emplace(draft->id);  // another draft, another sheet
    }
    std::vector<PhoneSubjectChoice> choices;
    std::vector<nevo::store::LibraryPatient> patients = intake_->patients();
    nevo::library::sortPatients(patients);
    for (const auto& p : patients)
        choices.push_back({nevo::qt::idText(p.id), text(p.name), sheet_ && sheet_->subjectID() == p.id});
    subjects_->setRows(choices);
    facts_->setRows(draft ? FactList::rows(nc::naming::fileFacts(draft->recording)) : std::vector<FactRow>());
    emit changed();
}

QString PhoneNameRecordingModel::draftId() const {
    return sheet_ ? nevo::qt::idText(sheet_->draftID()) : QString();
}

QString PhoneNameRecordingModel::title() const {
    return text(nc::naming::title);
}

QString PhoneNameRecordingModel::subtitle() const {
    return text(nc::naming::subtitle(intake_->importBatchTotal(), intake_->importBatchPosition()));
}

bool PhoneNameRecordingModel::hasQueue() const {
    return intake_->importQueueLength() > 0;
}

QString PhoneNameRecordingModel::fileName() const {
    return text(home_->importFileName());
}

QString PhoneNameRecordingModel::name() const {
    return sheet_ ? text(sheet_->name()) : QString();
}

void PhoneNameRecordingModel::setName(const QString& value) {
    // An unchanged value emits nothing, so a text field bound both ways does not trigger itself
    // again.
    if (!sheet_ || value == name()) return;
    sheet_->setName(value.toStdString());
    emit changed();
}

QString PhoneNameRecordingModel::note() const {
    return sheet_ ? text(sheet_->note()) : QString();
}

void PhoneNameRecordingModel::setNote(const QString& value) {
    if (!sheet_ || value == note()) return;
    sheet_->setNote(value.toStdString());
    emit changed();
}

bool PhoneNameRecordingModel::showsNameWarning() const {
    return sheet_ && nc::naming::showsNameWarning(sheet_->name());
}

QString PhoneNameRecordingModel::nameWarning() const {
    return text(nevo::library::name_panel::nameWarning);
}

bool PhoneNameRecordingModel::canSave() const {
    return sheet_ && nc::naming::canSave(sheet_->name());
}

QString PhoneNameRecordingModel::subjectName() const {
    return sheet_ ? text(sheet_->subjectName(intake_->patients())) : QString();
}

// Tests the looked-up name, not the id, so it agrees with what `subjectName()` can show.
bool PhoneNameRecordingModel::hasSubject() const {
    return sheet_ && sheet_->subjectName(intake_->patients()).has_value();
}

QString PhoneNameRecordingModel::skippedRecordsNote() const {
    const auto& draft = intake_->pendingDraft();
    return draft ? text(draft->recording.skippedRecordsNote()) : QString();
}

void PhoneNameRecordingModel::appeared() {
    if (!sheet_) return;
    sheet_->appeared(home_->importFileName());
    emit changed();
}

void PhoneNameRecordingModel::chooseSubject(const QString& id) {
    if (!sheet_) return;
    sheet_->setSubjectID(nevo::qt::uuid(id));
    // The `isChosen` flags are computed in `refresh()`, so emitting `changed()` alone would leave
    // the old row marked.
    refresh();
}

void PhoneNameRecordingModel::newSubject() {
    if (!sheet_) return;
    // When no id comes back, the earlier choice stays.
    if (const auto id = intake_->createPatient()) sheet_->setSubjectID(*id);
    refresh();
}

void PhoneNameRecordingModel::save(bool open) {
    // Also covers a missing sheet, for which `canSave()` is false, so the dereference below has a
    // value.
    if (!canSave()) return;
    // Works on a copy because an intake change announced during the call runs `refresh()`, which
    // can reset or replace `sheet_` while the arguments are still in use.
    const nc::naming::Sheet typed = *sheet_;
    (void)intake_->savePendingRecording(typed.name(), typed.note(), open, typed.subjectID());
}

void PhoneNameRecordingModel::skipFile() {
    intake_->cancelImport(false);
}

void PhoneNameRecordingModel::cancelAll() {
    intake_->cancelImport(true);
}

#include "moc_PhoneNameRecordingModel.cpp"
