#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <filesystem>
#include <memory>
#include <QtQml/qqmlregistration.h>

#include "app/AppModel.h"

// The application model as QML sees it: the one nevo::app::AppModel of the process, its
// published state as properties and its operations as invokable methods. Every change the model
// publishes is passed on as the matching property's change signal, so bindings follow the model.
// Lists are handed out as variant lists of maps (ids as upper-case UUID texts).
//
// GUI thread only, like the model itself.
class AppModelObject : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model is made by the application")
    Q_PROPERTY(QString documentsFolder READ documentsFolder CONSTANT)

    Q_PROPERTY(QVariantList recordings READ recordings NOTIFY recordingsChanged)
    Q_PROPERTY(int recordingCount READ recordingCount NOTIFY recordingsChanged)
    Q_PROPERTY(QVariantList patients READ patients NOTIFY patientsChanged)
    Q_PROPERTY(QString selectedRecordingId READ selectedRecordingId NOTIFY selectedRecordingChanged)
    Q_PROPERTY(QString activeError READ activeError WRITE setActiveError NOTIFY activeErrorChanged)
    Q_PROPERTY(bool hasActiveError READ hasActiveError NOTIFY activeErrorChanged)

    Q_PROPERTY(bool workspaceRecoveryRequired READ workspaceRecoveryRequired NOTIFY recoveryChanged)
    Q_PROPERTY(bool libraryRecoveryRequired READ libraryRecoveryRequired NOTIFY recoveryChanged)
    Q_PROPERTY(bool importRecoveryRequired READ importRecoveryRequired NOTIFY recoveryChanged)
    Q_PROPERTY(bool patientsUnreadable READ patientsUnreadable NOTIFY patientsChanged)

    Q_PROPERTY(bool hasPendingDraft READ hasPendingDraft NOTIFY pendingDraftChanged)
    Q_PROPERTY(QString pendingDraftId READ pendingDraftId NOTIFY pendingDraftChanged)
    Q_PROPERTY(QString pendingDraftName READ pendingDraftName NOTIFY pendingDraftChanged)
    Q_PROPERTY(bool isImporting READ isImporting NOTIFY importStateChanged)
    Q_PROPERTY(QString importPhase READ importPhase NOTIFY importStateChanged)
    // The fraction between 0 and 1, or undefined while the step has none.
    Q_PROPERTY(QVariant importFraction READ importFraction NOTIFY importStateChanged)
    Q_PROPERTY(QString importFileName READ importFileName NOTIFY importStateChanged)
    Q_PROPERTY(int importQueueLength READ importQueueLength NOTIFY importStateChanged)
    Q_PROPERTY(int importBatchTotal READ importBatchTotal NOTIFY importStateChanged)
    Q_PROPERTY(int importBatchPosition READ importBatchPosition NOTIFY importStateChanged)
    Q_PROPERTY(QString recordingToPresent READ recordingToPresent WRITE setRecordingToPresent NOTIFY
                   recordingToPresentChanged)
    Q_PROPERTY(bool isPreparingSample READ isPreparingSample NOTIFY isPreparingSampleChanged)

    Q_PROPERTY(bool hasPendingCSVImport READ hasPendingCSVImport NOTIFY csvStateChanged)
    Q_PROPERTY(QString pendingCSVImportId READ pendingCSVImportId NOTIFY csvStateChanged)
    Q_PROPERTY(bool isConvertingCSV READ isConvertingCSV NOTIFY csvStateChanged)
    Q_PROPERTY(double csvConversionProgress READ csvConversionProgress NOTIFY csvStateChanged)
    Q_PROPERTY(QString csvConversionError READ csvConversionError NOTIFY csvStateChanged)

    // A counter: every increase asks the visible layout to open its file picker.
    Q_PROPERTY(int importPickerRequest READ importPickerRequest NOTIFY importPickerRequestChanged)

    // The appearance settings as their stored texts ("blue", "dark", "glass", ...); assigning an
    // unknown text does nothing.
    Q_PROPERTY(QString accent READ accent WRITE setAccent NOTIFY accentChanged)
    Q_PROPERTY(QString effectiveAccent READ effectiveAccent NOTIFY accentChanged)
    Q_PROPERTY(QString appearance READ appearance WRITE setAppearance NOTIFY appearanceChanged)
    Q_PROPERTY(QString controlStyle READ controlStyle WRITE setControlStyle NOTIFY controlStyleChanged)

public:
    // The model on the standard stores in `documents`.
    AppModelObject(const std::filesystem::path& documents, std::shared_ptr<nevo::Settings> settings,
                   std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr);
    // The model on the given services (tests inject their own stores).
    explicit AppModelObject(nevo::app::AppModelServices services, QObject* parent = nullptr);
    ~AppModelObject() override;

    // The application's Documents folder: QStandardPaths::AppDataLocation, made when missing.
    static std::filesystem::path standardDocumentsFolder();

    nevo::app::AppModel& model() { return *model_; }
    const nevo::app::AppModel& model() const { return *model_; }

    QString documentsFolder() const;
    QVariantList recordings() const;
    int recordingCount() const;
    QVariantList patients() const;
    QString selectedRecordingId() const;
    QString activeError() const;
    void setActiveError(const QString& message);
    bool hasActiveError() const;
    bool workspaceRecoveryRequired() const;
    bool libraryRecoveryRequired() const;
    bool importRecoveryRequired() const;
    bool patientsUnreadable() const;
    bool hasPendingDraft() const;
    QString pendingDraftId() const;
    QString pendingDraftName() const;
    bool isImporting() const;
    QString importPhase() const;
    QVariant importFraction() const;
    QString importFileName() const;
    int importQueueLength() const;
    int importBatchTotal() const;
    int importBatchPosition() const;
    QString recordingToPresent() const;
    void setRecordingToPresent(const QString& id);
    bool isPreparingSample() const;
    bool hasPendingCSVImport() const;
    QString pendingCSVImportId() const;
    bool isConvertingCSV() const;
    double csvConversionProgress() const;
    QString csvConversionError() const;
    int importPickerRequest() const { return importPickerRequest_; }
    QString accent() const;
    void setAccent(const QString& raw);
    QString effectiveAccent() const;
    QString appearance() const;
    void setAppearance(const QString& raw);
    QString controlStyle() const;
    void setControlStyle(const QString& raw);

    // One recording as a map (empty when the id names none).
    Q_INVOKABLE QVariantMap recording(const QString& id) const;
    Q_INVOKABLE void clearActiveError();
    Q_INVOKABLE void requestImportPicker();

    // Imports: local file URLs are queued, anything else is left out.
    Q_INVOKABLE void importRecordings(const QList<QUrl>& urls);
    Q_INVOKABLE void importFiles(const QStringList& paths);
    Q_INVOKABLE bool savePendingRecording(const QString& displayName, const QString& note,
                                          bool openAfterSave = false, const QString& subjectId = {});
    Q_INVOKABLE void cancelImport(bool dropQueued = false);
    Q_INVOKABLE void cancelCSVImport();
    Q_INVOKABLE void openSampleRecording();

    // Library edits; false when nothing was saved (the reason is in activeError).
    Q_INVOKABLE void selectRecording(const QString& id);
    Q_INVOKABLE void markRecordingOpened(const QString& id);
    Q_INVOKABLE bool setRecordingPinned(const QString& id, bool pinned);
    Q_INVOKABLE bool setRecordingStarred(const QString& id, bool starred);
    Q_INVOKABLE bool renameRecording(const QString& id, const QString& name);
    Q_INVOKABLE bool moveRecording(const QString& id, const QString& subjectId);
    // The deletion's error sentence, or an empty text when the recording was deleted.
    Q_INVOKABLE QString deleteRecording(const QString& id);
    // The new subject's id, or an empty text when it was not saved.
    Q_INVOKABLE QString createPatient(const QString& name = {});
    Q_INVOKABLE bool renamePatient(const QString& id, const QString& name);
    Q_INVOKABLE bool setPatientPinned(const QString& id, bool pinned);
    Q_INVOKABLE bool setPatientCollapsed(const QString& id, bool collapsed);
    Q_INVOKABLE bool deletePatient(const QString& id);

    // Saved-data recovery.
    Q_INVOKABLE void retryLoadingSavedData();
    Q_INVOKABLE void restorePreviousKnownGoodBackup();

signals:
    void recordingsChanged();
    void patientsChanged();
    void selectedRecordingChanged();
    void activeErrorChanged();
    void recoveryChanged();
    void pendingDraftChanged();
    void importStateChanged();
    void recordingToPresentChanged();
    void isPreparingSampleChanged();
    void csvStateChanged();
    void importPickerRequestChanged();
    void accentChanged();
    void appearanceChanged();
    void controlStyleChanged();
    // Any list of the research workspace document changed.
    void workspaceRecordsChanged();

private:
    void published(nevo::app::Published which);

    std::unique_ptr<nevo::app::AppModel> model_;
    int importPickerRequest_ = 0;
};
