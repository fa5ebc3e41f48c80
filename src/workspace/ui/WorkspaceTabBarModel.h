#pragma once

// The tabs of the tab bar for QML (`WorkspaceTabBarModel`): one row per open tab besides Home, in
// the visible order, with what its button shows, and the tab operations by tab key. Rows are
// moved, inserted and removed as the order changes (never reset), so the cells keep their state
// and a drag under way survives. Also the recordings of the new-tab and comparison menus and
// what the content of a recording, selection or comparison tab names. (The page tabs the shell
// keeps built are the window model's `pageTabs` list.) Made by the window model (`makeTabBar`).

#include <QAbstractListModel>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "base/Subscription.h"
#include "kit/ui/RecordList.h"
#include "model/recording/Recording.h"

class WorkspaceWindowModel;

// A recording a menu offers.
struct RecordingChoice {
    QUuid id;
    QString displayName;
    bool operator==(const RecordingChoice&) const = default;
};

class WorkspaceTabBarModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window model makes it (makeCommandRouter, makeSidebar, makeTabBar)")
    Q_PROPERTY(int count READ count NOTIFY tabsChanged)
    Q_PROPERTY(int pinnedCount READ pinnedCount NOTIFY tabsChanged)
    Q_PROPERTY(int unpinnedCount READ unpinnedCount NOTIFY tabsChanged)
    Q_PROPERTY(QString selectedKey READ selectedKey NOTIFY tabsChanged)
    // The new-tab menu's recordings (roles `recordingId`, `displayName`).
    Q_PROPERTY(RecordListModel* unopenedRecordings READ unopenedRecordings CONSTANT)
    Q_PROPERTY(int revision READ revision NOTIFY tabsChanged)

public:
    enum Role {
        TabKeyRole = Qt::UserRole + 1,
        TitleRole,
        SuffixRole,
        HoverTextRole,
        SystemImageRole,
        IdentifierRole,
        IsPinnedRole,
        IsTemporaryRole,
        SuffixCanShrinkRole,
        IsWideRole,
        HasCloseRole,
        IsSelectedRole,
        KindRole,
        CanMoveLeftRole,
        CanMoveRightRole,
    };

    explicit WorkspaceTabBarModel(WorkspaceWindowModel& window, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    int pinnedCount() const;
    int unpinnedCount() const;
    QString selectedKey() const;
    RecordListModel* unopenedRecordings() { return &unopened_; }
    int revision() const { return revision_; }

    // Tab operations by key ("home", "recording:<id>", ...); a key that names no tab does nothing.
    Q_INVOKABLE void select(const QString& key);
    Q_INVOKABLE void close(const QString& key);
    Q_INVOKABLE void togglePin(const QString& key);
    Q_INVOKABLE void moveBy(const QString& key, int offset);
    Q_INVOKABLE void openRecording(const QUuid& recordingID);
    // Compares the recording of the recording tab `key` with `rightID` (itself when null).
    Q_INVOKABLE void compare(const QString& key, const QUuid& rightID);
    // [{id, displayName}] of the "Compare with…" menu of a recording tab, when it opens.
    Q_INVOKABLE QVariantList comparisonCandidates(const QString& key) const;
    // {available, title, subtitle, systemImage} of the content of a recording, selection or
    // comparison tab; `revision` only makes bindings follow changes.
    Q_INVOKABLE QVariantMap contentFor(const QString& key, int revision = 0) const;

signals:
    void tabsChanged();

private:
    friend class list_rows::ModelNotices<WorkspaceTabBarModel>;
    struct Row {
        QString key;
        QString title;
        QString suffix;
        QString hoverText;
        QString systemImage;
        QString identifier;
        QString kind;
        bool isPinned = false;
        bool isTemporary = false;
        bool suffixCanShrink = false;
        bool isWide = false;
        bool isSelected = false;
        bool canMoveLeft = false;
        bool canMoveRight = false;
        bool operator==(const Row&) const = default;
    };
    void refresh();
    std::vector<Row> computeRows() const;
    const std::vector<nevo::Recording>& recordings() const;

    WorkspaceWindowModel& window_;
    nevo::Subscription windowSubscription_;
    std::vector<Row> rows_;
    RecordList<RecordingChoice> unopened_;
    int revision_ = 0;
};
