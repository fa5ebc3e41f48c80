#pragma once

// The compact analysis history page: the kind chips, the search, the runs grouped by the day they
// were saved (one list of group headings and rows), and the page's rename, duplicate and delete
// (after a confirmation). Derived once per change of the runs, the kind filter or the query.

#include <QObject>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <optional>

#include "base/Subscription.h"
#include "compact/ui/workspace/PhoneWorkspaceSources.h"
#include "kit/ui/RecordList.h"

struct PhoneHistoryRow {
    QString key;   // "group-<title>" or the run's id
    QString kind;  // "group" or "run"
    QString title;
    QString line;
    QString time;
    QString runId;
    bool isFirst = false;
    bool isLast = false;  // the first run of its group
    QString identifier;   // "WorkspaceRun-<UUID>"
    bool operator==(const PhoneHistoryRow&) const = default;
};

class PhoneAnalysisHistoryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by CompactWindowModel")
    Q_PROPERTY(bool hasRuns READ hasRuns NOTIFY changed)
    // [{title (with the count), kind ("" for All), isOn, identifier}]
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(RecordListModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool hasMatches READ hasMatches NOTIFY changed)
    Q_PROPERTY(QString noMatchLine READ noMatchLine NOTIFY changed)
    // The kind filter by its title ("" for every kind).
    Q_PROPERTY(QString module READ module WRITE setModule NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(bool searching READ searching WRITE setSearching NOTIFY changed)
    // The run waiting for the delete confirmation ("" for none) and its title.
    Q_PROPERTY(QString deletingId READ deletingId NOTIFY changed)
    Q_PROPERTY(QString deletingTitle READ deletingTitle NOTIFY changed)

public:
    explicit PhoneAnalysisHistoryModel(PhoneWorkspaceSources sources, QObject* parent = nullptr);

    bool hasRuns() const { return hasRuns_; }
    QVariantList chips() const { return chips_; }
    RecordListModel* rows() const { return rows_; }
    bool hasMatches() const { return rows_->count() > 0; }
    QString noMatchLine() const;
    QString module() const;
    void setModule(const QString& module);
    QString query() const { return query_; }
    void setQuery(const QString& query);
    bool searching() const { return searching_; }
    // Closing the search clears the query.
    void setSearching(bool on);
    QString deletingId() const;
    QString deletingTitle() const;

    Q_INVOKABLE QString runTitle(const QString& id) const;
    Q_INVOKABLE void rename(const QString& id, const QString& text);
    Q_INVOKABLE void duplicate(const QString& id);
    Q_INVOKABLE void requestDelete(const QString& id);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();

signals:
    void changed();

private:
    void reload();

    PhoneWorkspaceSources sources_;
    RecordList<PhoneHistoryRow>* rows_;
    QVariantList chips_;
    bool hasRuns_ = false;
    std::optional<nevo::ResearchAnalysisKind> module_;
    QString query_;
    bool searching_ = false;
    std::optional<nevo::AnalysisRunRecord> deleting_;
    nevo::Subscription subscription_;
};
