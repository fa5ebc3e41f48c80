#pragma once

// The compact preprocessing runs page: the runs by recording (of one recording when given), the
// row to bring into view, what "Open Cleaned Signal" shows (the viewer for a recording still in the
// library, else the unavailable page), the analysis "Use in Analysis" pushes, the segment export
// of the cleaned signal, the report flow (written in the background, kept in the store, shared
// through a verified copy) with its status line, and rename, duplicate and delete.

#include <QObject>
#include <QVariantList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqml.h>
#include <memory>
#include <optional>

#include "base/BackgroundTask.h"
#include "base/Subscription.h"
#include "compact/ui/workspace/PhoneWorkspaceSources.h"
#include "kit/ui/RecordList.h"

struct PhonePreprocessingRow {
    QString key;   // "section-<recording>" or the run's id
    QString kind;  // "section" or "run"
    QString title;
    QString line;
    QString time;
    QString count;  // a section's number of runs
    QString runId;
    bool isFirst = false;
    bool isLast = false;
    QString identifier;  // "WorkspacePreprocessingRun-<UUID>"
    bool operator==(const PhonePreprocessingRow&) const = default;
};

class PhonePreprocessingRunsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by CompactWindowModel")
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(RecordListModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QString reportStatus READ reportStatus NOTIFY changed)
    // The row of the highlighted run (-1 when it is not listed).
    Q_PROPERTY(int highlightedRow READ highlightedRow NOTIFY changed)
    Q_PROPERTY(QString deletingId READ deletingId NOTIFY changed)
    Q_PROPERTY(QString deletingTitle READ deletingTitle NOTIFY changed)
    Q_PROPERTY(bool reportRunning READ reportRunning NOTIFY changed)

public:
    PhonePreprocessingRunsModel(PhoneWorkspaceSources sources, std::optional<nevo::Uuid> recordingID,
                                std::optional<nevo::Uuid> highlighted, QObject* parent = nullptr);
    ~PhonePreprocessingRunsModel() override;

    QString subtitle() const;
    RecordListModel* rows() const { return rows_; }
    bool isEmpty() const { return rows_->count() == 0; }
    QString reportStatus() const { return reportStatus_; }
    int highlightedRow() const;
    QString deletingId() const;
    QString deletingTitle() const;
    bool reportRunning() const { return static_cast<bool>(reportTask_); }

    Q_INVOKABLE QString runName(const QString& id) const;
    Q_INVOKABLE bool hasRun(const QString& id) const;
    // What the cleaned-signal cover shows: {available, recordingId, start (the last viewed time or
    // undefined), runId}; not available once the run or its recording is gone.
    Q_INVOKABLE QVariantMap cleanedSignal(const QString& id) const;
    // The kept route of the run's analysis; "" when the recording is gone.
    Q_INVOKABLE QString useInAnalysis(const QString& id);
    // The cleaned signal's segment export: {recordingId, runId, channels, start, end}; {} when the
    // recording is gone.
    Q_INVOKABLE QVariantMap cleanedExport(const QString& id) const;
    // Writes, keeps and shares the run's report (nothing when the recording is gone).
    Q_INVOKABLE void exportReport(const QString& id);
    // The share sheet of the report closed: its temporary copies go.
    Q_INVOKABLE void shareClosed();
    Q_INVOKABLE void rename(const QString& id, const QString& name);
    Q_INVOKABLE void duplicate(const QString& id);
    Q_INVOKABLE void requestDelete(const QString& id);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();

signals:
    void changed();
    // The report's stored copy is ready to share.
    void shareReady(const QUrl& url, const QString& title);

private:
    void reload();
    const nevo::PreprocessingRun* findRun(const QString& id) const;
    const nevo::Recording* recordingOf(const nevo::PreprocessingRun& run) const;

    PhoneWorkspaceSources sources_;
    std::optional<nevo::Uuid> recordingID_;
    std::optional<nevo::Uuid> highlighted_;
    RecordList<PhonePreprocessingRow>* rows_;
    QString reportStatus_;
    std::optional<nevo::PreprocessingRun> deleting_;
    std::unique_ptr<nevo::BackgroundTask> reportTask_;
    std::shared_ptr<nevo::compact::PhoneRecordShares> preparing_;
    std::vector<std::filesystem::path> shareFolders_;
    std::shared_ptr<int> life_ = std::make_shared<int>();
    nevo::Subscription subscription_;
};
