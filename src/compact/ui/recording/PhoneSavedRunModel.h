#pragma once

// A saved analysis run's compact page as QML sees it: which of the five pages it shows (the
// summary page of a legacy run or of a run whose recording is gone; the verified result; "Saved
// Result Not Verified" with the check's sentence; "Verifying the saved result."; or "Analysis Run
// Unavailable" once the run is gone), with the summary's texts, facts, Recompute and Delete Run.
// The saved result is checked against its seal in the background when the page is made; the
// check never changes the stored run. GUI thread only.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "base/Executor.h"
#include "base/Subscription.h"
#include "compact/analysis/PhoneAnalysisRoute.h"
#include "compact/home/PhoneHomeAppModel.h"
#include "kit/PhoneTimeTexts.h"
#include "kit/ui/FactList.h"
#include "workspacepages/analysis/SavedRunCheck.h"

class PhoneProvenanceModel;
class SavedResultViewerModel;
Q_MOC_INCLUDE("compact/ui/recording/PhoneProvenanceModel.h")
Q_MOC_INCLUDE("analysispages/ui/SavedResultViewerModel.h")

class PhoneSavedRunModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact window model")
    Q_PROPERTY(QString runId READ runId CONSTANT)
    // "summary", "savedResult", "notVerified", "verifying" or "unavailable".
    Q_PROPERTY(QString page READ page NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString savedText READ savedText NOTIFY changed)
    Q_PROPERTY(QString warningLine READ warningLine NOTIFY changed)
    // Roles `label`, `value`, `isLast`: Module, Range, Channels, Source, Recording.
    Q_PROPERTY(RecordListModel* facts READ facts CONSTANT)
    Q_PROPERTY(bool canRecompute READ canRecompute NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(QString moduleTitle READ moduleTitle NOTIFY changed)
    Q_PROPERTY(bool hasDelete READ hasDelete NOTIFY changed)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY changed)
    Q_PROPERTY(QString deleteMessage READ deleteMessage CONSTANT)

public:
    using Clock = std::function<nevo::Timestamp()>;

    PhoneSavedRunModel(std::shared_ptr<nevo::compact::PhoneHomeAppModel> app,
                       std::shared_ptr<nevo::Executor> executor, nevo::Uuid runID, QObject* parent = nullptr);
    ~PhoneSavedRunModel() override;

    void setClock(Clock clock, nevo::kit::PhoneCalendar calendar);
    // The route Recompute made; none before.
    const std::optional<nevo::compact::PhoneAnalysisRoute>& recomputeRoute() const { return recompute_; }

    QString runId() const;
    QString page() const;
    QString title() const;
    QString savedText() const;
    QString warningLine() const;
    RecordList<FactRow>* facts() const { return facts_; }
    bool canRecompute() const;
    QString failureText() const;
    QString moduleTitle() const;
    bool hasDelete() const { return deleting_; }
    QString deleteTitle() const;
    QString deleteMessage() const;

    // The verified result's rows in the compact layout, a child of `parent`.
    Q_INVOKABLE SavedResultViewerModel* makeSavedResult(QObject* parent);
    // The run's data and processing history, a child of `parent`.
    Q_INVOKABLE PhoneProvenanceModel* makeHistory(QObject* parent);
    // A new analysis on the run's range, source, channels and filter (`recomputed`).
    Q_INVOKABLE void recompute();
    Q_INVOKABLE void requestDelete();
    Q_INVOKABLE void closeDelete();
    // Removes the run; once saved the page asks to leave (`dismissRequested`).
    Q_INVOKABLE void confirmDelete();

signals:
    void changed();
    void recomputed();
    void dismissRequested();

private:
    const nevo::AnalysisRunRecord* run() const;
    const nevo::Recording* recording() const;
    void refresh();

    std::shared_ptr<nevo::compact::PhoneHomeAppModel> app_;
    std::shared_ptr<nevo::Executor> executor_;
    nevo::Uuid runID_;
    nevo::Subscription subscription_;
    Clock clock_;
    nevo::kit::PhoneCalendar calendar_;
    std::unique_ptr<nevo::workspacepages::SavedRunCheck> check_;
    bool verified_ = false;
    std::optional<std::string> failure_;
    bool deleting_ = false;
    std::optional<nevo::compact::PhoneAnalysisRoute> recompute_;
    RecordList<FactRow>* facts_;
};
