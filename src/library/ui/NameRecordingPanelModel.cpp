#include "library/ui/NameRecordingPanelModel.h"

#include <QVariantMap>

#include "app/ui/AppModelObject.h"
#include "library/NameRecordingPanel.h"
#include "kit/ui/QtConversions.h"

namespace np = nevo::library::name_panel;

using nevo::qt::text;

NameRecordingPanelModel::NameRecordingPanelModel(QObject* parent) : QObject(parent) {}

void NameRecordingPanelModel::setAppModel(AppModelObject* model) {
    if (appModel_ == model) return;
    if (appModel_) disconnect(appModel_, nullptr, this, nullptr);
    appModel_ = model;
    if (appModel_) {
        for (auto signal : {&AppModelObject::pendingDraftChanged, &AppModelObject::importStateChanged,
                            &AppModelObject::recordingsChanged, &AppModelObject::patientsChanged})
            connect(appModel_, signal, this, &NameRecordingPanelModel::modelChanged);
    }
    modelChanged();
    emit appModelChanged();
}

void NameRecordingPanelModel::modelChanged() {
    const QString id = appModel_ ? appModel_->pendingDraftId() : QString();
    if (id != draftId_) {
        // Another draft is another panel: it starts empty.
        draftId_ = id;
        name_.clear();
        note_.clear();
        patientId_.clear();
    }
    emit changed();
}

QString NameRecordingPanelModel::title() const {
    if (!appModel_) return text(np::title(0, 0));
    return text(np::title(appModel_->importBatchTotal(), appModel_->importBatchPosition()));
}

void NameRecordingPanelModel::setName(const QString& name) {
    if (name_ == name) return;
    name_ = name;
    emit changed();
}

void NameRecordingPanelModel::setNote(const QString& note) {
    if (note_ == note) return;
    note_ = note;
    emit changed();
}

void NameRecordingPanelModel::setPatientId(const QString& id) {
    if (patientId_ == id) return;
    patientId_ = id;
    emit changed();
}

QString NameRecordingPanelModel::subjectText() const {
    if (!appModel_) return text(np::noSubject);
    return text(np::subjectText(nevo::Uuid::parse(patientId_.toStdString()), appModel_->model().patients()));
}

QVariantList NameRecordingPanelModel::subjects() const {
    QVariantList list;
    if (!appModel_) return list;
    for (const auto& p : np::subjectChoices(appModel_->model().patients()))
        list.append(
            QVariantMap{{QStringLiteral("id"), nevo::qt::idText(p.id)}, {QStringLiteral("name"), text(p.name)}});
    return list;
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
    return appModel_ && appModel_->importQueueLength() > 0;
}

QVariantList NameRecordingPanelModel::facts() const {
    QVariantList list;
    if (!appModel_ || !appModel_->model().pendingDraft()) return list;
    const auto facts = np::fileFacts(appModel_->model().pendingDraft()->recording);
    for (std::size_t i = 0; i < facts.size(); ++i)
        list.append(QVariantMap{{QStringLiteral("label"), text(facts[i].label)},
                                {QStringLiteral("value"), text(facts[i].value)},
                                {QStringLiteral("isLast"), i + 1 == facts.size()}});
    return list;
}

QString NameRecordingPanelModel::skippedRecordsNote() const {
    if (!appModel_ || !appModel_->model().pendingDraft()) return {};
    const auto note = appModel_->model().pendingDraft()->recording.skippedRecordsNote();
    return note ? text(*note) : QString();
}

void NameRecordingPanelModel::appeared() {
    if (!appModel_) return;
    const auto name = np::defaultName(name_.toStdString(), appModel_->importBatchTotal(),
                                      appModel_->model().recordings().size());
    if (name) setName(text(*name));
}

bool NameRecordingPanelModel::save(bool openAfterSave) {
    if (!appModel_ || !canSave()) return false;
    return appModel_->savePendingRecording(name_, note_, openAfterSave, patientId_);
}

void NameRecordingPanelModel::skipFile() {
    if (appModel_) appModel_->cancelImport(false);
}

void NameRecordingPanelModel::cancelAll() {
    if (appModel_) appModel_->cancelImport(true);
}

void NameRecordingPanelModel::newSubject() {
    if (!appModel_) return;
    const QString id = appModel_->createPatient();
    if (!id.isEmpty()) setPatientId(id);
}
