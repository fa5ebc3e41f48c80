#pragma once

// The tabs of the tab bar for QML (`WorkspaceTabBarModel`): one row per open tab besides Home, in
// the visible order, with what its button shows, and the tab operations by tab key. Rows are
// moved, inserted and removed as the order changes (never reset), so the cells keep their state
// and a drag under way survives. Also the recordings of the new-tab and comparison menus and
// what the content of a recording, selection or comparison tab names. (The page tabs the shell
// keeps built are the window model's `pageTabs` list.)

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "model/recording/Recording.h"

namespace list_rows {
template <class Model>
class ModelNotices;
}
class AppModelObject;
class WorkspaceWindowModel;

class WorkspaceTabBarModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(QObject* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
    Q_PROPERTY(QObject* appModel READ appModel WRITE setAppModel NOTIFY appModelChanged)
    Q_PROPERTY(int count READ count NOTIFY tabsChanged)
    Q_PROPERTY(int pinnedCount READ pinnedCount NOTIFY tabsChanged)
    Q_PROPERTY(int unpinnedCount READ unpinnedCount NOTIFY tabsChanged)
    Q_PROPERTY(QString selectedKey READ selectedKey NOTIFY tabsChanged)
    // [{id, displayName}] of the new-tab menu.
    Q_PROPERTY(QVariantList unopenedRecordings READ unopenedRecordings NOTIFY tabsChanged)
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

    explicit WorkspaceTabBarModel(QObject* parent = nullptr);

    QObject* workspace() const;
    void setWorkspace(QObject* workspace);
    QObject* appModel() const;
    void setAppModel(QObject* appModel);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    int pinnedCount() const;
    int unpinnedCount() const;
    QString selectedKey() const;
    QVariantList unopenedRecordings() const;
    int revision() const { return revision_; }

    // Tab operations by key ("home", "recording:<id>", ...); a key that names no tab does nothing.
    Q_INVOKABLE void select(const QString& key);
    Q_INVOKABLE void close(const QString& key);
    Q_INVOKABLE void togglePin(const QString& key);
    Q_INVOKABLE void moveBy(const QString& key, int offset);
    Q_INVOKABLE void openRecording(const QString& recordingID);
    // Compares the recording of the recording tab `key` with `rightID` (itself when empty).
    Q_INVOKABLE void compare(const QString& key, const QString& rightID);
    // [{id, displayName}] of the "Compare with…" menu of a recording tab.
    Q_INVOKABLE QVariantList comparisonCandidates(const QString& key) const;
    // {available, title, subtitle, systemImage} of the content of a recording, selection or
    // comparison tab; `revision` only makes bindings follow changes.
    Q_INVOKABLE QVariantMap contentFor(const QString& key, int revision = 0) const;

signals:
    void workspaceChanged();
    void appModelChanged();
    void tabsChanged();

private slots:
    void refresh();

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
    void connectModels();
    std::vector<Row> computeRows() const;
    // The application model's recordings, else those of the window's own library.
    const std::vector<nevo::Recording>& recordings() const;

    QPointer<WorkspaceWindowModel> workspace_;
    QPointer<AppModelObject> app_;
    QList<QMetaObject::Connection> connections_;
    std::vector<Row> rows_;
    int revision_ = 0;
};
