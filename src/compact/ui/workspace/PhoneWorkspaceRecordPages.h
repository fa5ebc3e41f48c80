#pragma once

// The compact Workspace tab's record pages as QML sees them: Research Handoffs (their checked
// state, verified shares, the stored asset for Save to Files), saved and excluded windows with
// the saved window editor, the three kinds of presets with new channel groups, bad-channel
// decisions (the hide list in the settings) and the projects with one project's page. Each reads
// the application's Workspace view (`WorkspaceAssetsAppModel`), rebuilds its rows once per change
// of it, and changes records only through it. Rows are plain maps in the page's order. GUI thread.

#include <QObject>
#include <QString>
#include <QUuid>
#include <QUrl>
#include <QVariant>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <QtQml/qqmlregistration.h>

#include "base/Cancellation.h"
#include "base/Executor.h"
#include "base/Settings.h"
#include "base/Subscription.h"
#include "compact/analysis/PhoneAnalysisRoute.h"
#include "compact/ui/analysis/PhoneChannelGroupsEditorModel.h"
#include "compact/ui/workspace/PhoneMapList.h"
#include "workspacepages/WorkspaceAssetsAppModel.h"

namespace nevo::workspacepages {
class AssetAvailabilityCache;
}
namespace nevo::compact {
class PhoneRecordShares;
}

// What the record pages are given by the window model.
struct PhoneRecordPageParts {
    std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> model;
    std::shared_ptr<nevo::Executor> executor;
    std::shared_ptr<nevo::Settings> settings;  // the hide list of decisions
    std::filesystem::path documents;           // where "ResearchExports" lies
    // Keeps an analysis route for the window and returns its id (the windows page's Analyze).
    std::function<QString(nevo::compact::PhoneAnalysisRoute)> keepRoute;
    std::function<nevo::Timestamp()> now = [] { return nevo::Timestamp::now(); };
};

// The check of stored handoffs one at a time: a record with an availability reason, or whose
// files the store does not find (asked off the GUI thread), needs a check without hashing; any
// other is hashed by the application. Outcomes are kept for the page's life; a cancelled check
// stores nothing.
class PhoneHandoffChecks {
public:
    explicit PhoneHandoffChecks(const PhoneRecordPageParts& parts);
    ~PhoneHandoffChecks();
    // Checks the records without an outcome, in order, replacing a pass under way.
    void check(std::vector<nevo::LocalExportRecord> records);
    void cancel();
    std::optional<bool> outcome(const nevo::Uuid& id) const;
    std::function<void()> changed;

private:
    void next();

    std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> model_;
    std::shared_ptr<nevo::workspacepages::AssetAvailabilityCache> presence_;
    std::vector<nevo::LocalExportRecord> queue_;
    std::size_t position_ = 0;
    std::optional<nevo::CancellationSource> run_;
    std::unordered_map<nevo::Uuid, bool> outcomes_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class PhoneHandoffsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by CompactWindowModel")
    Q_PROPERTY(QString recordingId READ recordingId WRITE setRecordingId NOTIFY changed)
    Q_PROPERTY(QString highlightedId READ highlightedId WRITE setHighlightedId NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // {id, title, line, state, stateColour ("green", "orange" or ""), chips}, or empty.
    Q_PROPERTY(QVariantMap latest READ latest NOTIFY changed)
    Q_PROPERTY(bool hasLatest READ hasLatest NOTIFY changed)
    Q_PROPERTY(QString latestId READ latestId NOTIFY changed)
    // Roles rowId, title, line, stateText, stateColour; newest first.
    Q_PROPERTY(RecordListModel* rows READ rowList CONSTANT)
    Q_PROPERTY(bool sharing READ sharing NOTIFY changed)

public:
    explicit PhoneHandoffsPageModel(PhoneRecordPageParts parts, QObject* parent = nullptr);
    ~PhoneHandoffsPageModel() override;

    QString recordingId() const;
    void setRecordingId(const QString& id);
    QString highlightedId() const;
    void setHighlightedId(const QString& id);
    QString subtitle() const { return subtitle_; }
    QVariantMap latest() const { return latest_; }
    bool hasLatest() const { return hasLatest_; }
    QString latestId() const { return latest_.value(QStringLiteral("id")).toString(); }
    // The rows as maps {id, title, line, state, stateColour}.
    QVariantList rows() const { return rows_; }
    RecordListModel* rowList() const { return rowList_.model(); }
    bool sharing() const { return shares_ != nullptr; }

    Q_INVOKABLE QString deletionTitle(const QString& id) const;
    Q_INVOKABLE bool deleteHandoff(const QString& id);
    // Verifies the record and copies it for a share: `shareReady(url, title)` with the copy, or
    // nothing when it does not verify (the application says why).
    Q_INVOKABLE void share(const QString& id);
    // The share closed: its copy goes.
    Q_INVOKABLE void shareClosed();
    // The stored asset itself, for Save to Files; empty when it lies outside the store.
    Q_INVOKABLE QUrl storedAsset(const QString& id) const;
    Q_INVOKABLE bool hasStoredAsset(const QString& id) const;
    // Stops the checks (the page goes).
    Q_INVOKABLE void stopChecks();

signals:
    void changed();
    void shareReady(const QUrl& url, const QString& title);

private:
    void rebuild();
    const nevo::LocalExportRecord* record(const QString& id) const;

    PhoneRecordPageParts parts_;
    nevo::Subscription subscription_;
    PhoneHandoffChecks checks_;
    std::optional<nevo::Uuid> recording_, highlighted_;
    std::vector<nevo::LocalExportRecord> listed_;
    std::vector<nevo::Uuid> checkedIds_;
    QString subtitle_;
    QVariantMap latest_;
    bool hasLatest_ = false;
    QVariantList rows_;
    PhoneMapList rowList_;
    std::shared_ptr<nevo::compact::PhoneRecordShares> shares_;
    std::vector<std::filesystem::path> shareFolders_;
};

class PhoneWindowsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by CompactWindowModel")
    Q_PROPERTY(bool excluded READ excluded WRITE setExcluded NOTIFY changed)
    Q_PROPERTY(QString recordingFilter READ recordingFilter WRITE setRecordingFilter NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // {value ("" for All), title, count}.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    // Roles rowId, title, count (of rows shown), shown and rows (roles rowId, title, line, saved,
    // start, duration, shown): every window the recording filter keeps, those the search leaves
    // out not shown.
    Q_PROPERTY(RecordListModel* sections READ sectionList CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QString emptyIcon READ emptyIcon NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyLine READ emptyLine NOTIFY changed)

public:
    explicit PhoneWindowsPageModel(PhoneRecordPageParts parts, QObject* parent = nullptr);

    bool excluded() const { return excluded_; }
    // The Saved/Excluded switch: it also drops the recording filter.
    void setExcluded(bool excluded);
    QString recordingFilter() const;
    void setRecordingFilter(const QString& id);
    QString query() const { return query_; }
    void setQuery(const QString& query);
    QVariantList chips() const { return chips_; }
    // The sections as maps {id, title, count, rows: [{id, title, line, saved, start, duration}]}.
    QVariantList sections() const { return sections_; }
    RecordListModel* sectionList() const { return sectionList_.model(); }
    bool isEmpty() const { return isEmpty_; }
    QString emptyIcon() const { return emptyText_.value(QStringLiteral("icon")).toString(); }
    QString emptyTitle() const { return emptyText_.value(QStringLiteral("title")).toString(); }
    QString emptyLine() const { return emptyText_.value(QStringLiteral("line")).toString(); }

    // The menu of a row: a saved window still stored (Analyze, Export Segment…, Edit…, Rename),
    // else Open in Viewer.
    Q_INVOKABLE bool isStoredSavedWindow(const QString& id) const;
    Q_INVOKABLE QString recordingOf(const QString& id) const;
    Q_INVOKABLE double startOf(const QString& id) const;
    Q_INVOKABLE QString labelOf(const QString& id) const;
    Q_INVOKABLE QString deletionTitle(const QString& id) const;
    Q_INVOKABLE QString deletionMessage() const;
    Q_INVOKABLE bool deleteWindow(const QString& id);
    Q_INVOKABLE bool rename(const QString& id, const QString& label);
    // The route of a power spectrum of the saved window (empty when its recording is gone).
    Q_INVOKABLE QString analyze(const QString& id);

signals:
    void changed();

private:
    void rebuild();

    PhoneRecordPageParts parts_;
    nevo::Subscription subscription_;
    bool excluded_ = false;
    std::optional<nevo::Uuid> filter_;
    QString query_;
    QVariantList chips_, sections_;
    PhoneMapSections sectionList_;
    bool isEmpty_ = true;
    QVariantMap emptyText_;
};

// The saved window editor: a working copy of one window, checked in order, stored at once.
class PhoneWindowEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by CompactWindowModel")
    Q_PROPERTY(bool found READ found CONSTANT)
    Q_PROPERTY(QString recordingName READ recordingName CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString nameWarning READ nameWarning NOTIFY changed)
    Q_PROPERTY(double start READ start NOTIFY changed)
    Q_PROPERTY(double end READ end NOTIFY changed)
    Q_PROPERTY(QString startText READ startText NOTIFY changed)
    Q_PROPERTY(QString endText READ endText NOTIFY changed)
    Q_PROPERTY(QString lengthText READ lengthText NOTIFY changed)
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY changed)
    // {index, label, on}.
    Q_PROPERTY(QVariantList channels READ channels NOTIFY changed)
    // The failed save's reason first, else the first check that fails; empty when none.
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(QString timeMessage READ timeMessage CONSTANT)

public:
    PhoneWindowEditorModel(PhoneRecordPageParts parts, const nevo::Uuid& window, QObject* parent = nullptr);

    bool found() const { return window_.has_value() && recording_.has_value(); }
    QString recordingName() const;
    QString name() const { return name_; }
    void setName(const QString& name);
    QString nameWarning() const;
    double start() const { return start_; }
    double end() const { return end_; }
    QString startText() const;
    QString endText() const;
    QString lengthText() const;
    QString channelCountText() const;
    QVariantList channels() const;
    QString problem() const;
    bool canSave() const;
    QString timeMessage() const;

    // A typed time for "start" or "end": ignored unless it reads as a time, clamped to the
    // recording; clears a failed save's reason.
    Q_INVOKABLE void setTime(const QString& which, const QString& typed);
    Q_INVOKABLE void chooseAll();
    Q_INVOKABLE void chooseNone();
    Q_INVOKABLE void toggle(int index);
    // True when stored (the sheet closes); else the reason shows.
    Q_INVOKABLE bool save();

signals:
    void changed();

private:
    std::optional<std::string> check() const;

    PhoneRecordPageParts parts_;
    std::optional<nevo::SavedResearchWindow> window_;
    std::optional<nevo::Recording> recording_;
    QString name_;
    double start_ = 0, end_ = 0;
    std::set<std::int64_t> chosen_;
    std::optional<QString> failed_;
};

class PhonePresetsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by CompactWindowModel")
    // 0 analysis parameters, 1 preprocessing, 2 channel groups.
    Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY changed)
    // Roles rowId, title, line, in stored order.
    Q_PROPERTY(RecordListModel* rows READ rowList CONSTANT)
    // The module pages' channel groups editor over the new groups; null while none is edited.
    Q_PROPERTY(PhoneChannelGroupsEditorModel* groupsEditor READ groupsEditor NOTIFY draftChanged)
    // The editor's Done left groups to be named ("Save as Preset" follows).
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY draftChanged)

public:
    explicit PhonePresetsPageModel(PhoneRecordPageParts parts, QObject* parent = nullptr);

    int kind() const { return kind_; }
    void setKind(int kind);
    // The rows as maps {id, title, line}.
    QVariantList rows() const { return rows_; }
    RecordListModel* rowList() const { return rowList_.model(); }
    PhoneChannelGroupsEditorModel* groupsEditor() const { return editor_; }
    bool hasDraft() const { return draft_.has_value(); }

    Q_INVOKABLE QString deletionTitle(const QString& id) const;
    Q_INVOKABLE QString deletionMessage() const;
    Q_INVOKABLE bool deletePreset(const QString& id);
    // The chooser's recording: the new groups open in the editor (false when it is gone).
    Q_INVOKABLE bool startNewGroups(const QUuid& recordingId);
    // The editor's Cancel or a drag down: nothing is kept.
    Q_INVOKABLE void cancelGroupsEditing();
    // The name prompt after Done is prefilled with the edited groups' name.
    Q_INVOKABLE QString draftName() const;
    // Saves the edited groups under the name as typed; they are gone either way.
    Q_INVOKABLE bool saveDraft(const QString& name);
    Q_INVOKABLE void discardDraft();

signals:
    void changed();
    void draftChanged();
    // The editor's Done: the page asks for the preset's name.
    void namingRequested(const QString& initial);

private:
    void rebuild();
    void closeEditor();
    void finishGroupsEditing(nevo::RegionPreset preset, bool save);

    PhoneRecordPageParts parts_;
    nevo::Subscription subscription_;
    int kind_ = 0;
    QVariantList rows_;
    PhoneMapList rowList_;
    PhoneChannelGroupsEditorModel* editor_ = nullptr;
    std::optional<nevo::RegionPreset> draft_;
};

class PhoneDecisionsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by CompactWindowModel")
    // Roles rowId (the name), title and rows (roles rowId, title, line, time), in code-point
    // order of the names.
    Q_PROPERTY(RecordListModel* sections READ sectionList CONSTANT)

public:
    explicit PhoneDecisionsPageModel(PhoneRecordPageParts parts, QObject* parent = nullptr);
    // The sections as maps {id, title, rows: [{id, title, line, time}]}.
    QVariantList sections() const { return sections_; }
    RecordListModel* sectionList() const { return sectionList_.model(); }
    // Takes the decision off the list (kept in the settings); its run is not changed.
    Q_INVOKABLE void hide(const QString& id);

signals:
    void changed();

private:
    void rebuild();

    PhoneRecordPageParts parts_;
    nevo::Subscription subscription_;
    std::set<std::string> hidden_;
    QVariantList sections_;
    PhoneMapSections sectionList_;
};

class PhoneProjectsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by CompactWindowModel")
    // The projects list: roles rowId, title, line.
    Q_PROPERTY(RecordListModel* rows READ rowList CONSTANT)
    // One project's page when `projectId` is set.
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    // Roles rowId, title, line (and time for runs and handoffs).
    Q_PROPERTY(RecordListModel* recordings READ recordingList CONSTANT)
    Q_PROPERTY(int runCount READ runCount NOTIFY changed)
    // At most five, newest first.
    Q_PROPERTY(RecordListModel* runs READ runList CONSTANT)
    // The line gains the check's word once known.
    Q_PROPERTY(RecordListModel* handoffs READ handoffList CONSTANT)

public:
    explicit PhoneProjectsPageModel(PhoneRecordPageParts parts, QObject* parent = nullptr);
    ~PhoneProjectsPageModel() override;

    QVariantList rows() const { return rows_; }
    QString projectId() const;
    void setProjectId(const QString& id);
    bool found() const { return found_; }
    QString name() const { return name_; }
    QString note() const { return note_; }
    QVariantList recordings() const { return recordings_; }
    int runCount() const { return runCount_; }
    QVariantList runs() const { return runs_; }
    QVariantList handoffs() const { return handoffs_; }
    RecordListModel* rowList() const { return rowList_.model(); }
    RecordListModel* recordingList() const { return recordingList_.model(); }
    RecordListModel* runList() const { return runList_.model(); }
    RecordListModel* handoffList() const { return handoffList_.model(); }

    Q_INVOKABLE QString deletionTitle(const QString& id) const;
    Q_INVOKABLE QString deletionMessage() const;
    // True only when the project was removed (the project page then goes back).
    Q_INVOKABLE bool deleteProject(const QString& id);
    Q_INVOKABLE void stopChecks() { checks_.cancel(); }

signals:
    void changed();

private:
    void rebuild();
    void publish();

    PhoneRecordPageParts parts_;
    nevo::Subscription subscription_;
    PhoneHandoffChecks checks_;
    std::optional<nevo::Uuid> project_;
    std::vector<nevo::Uuid> checkedIds_;
    QVariantList rows_;
    bool found_ = false;
    QString name_, note_;
    QVariantList recordings_, runs_, handoffs_;
    PhoneMapList rowList_, recordingList_, runList_, handoffList_;
    int runCount_ = 0;
};
