#pragma once

// The sidebar of the Home tab for QML (`WorkspaceSidebarModel`): the rows under "OPEN IN TABS"
// (roles `title` and `tabKey`), the Library row's count, and the sidebar's reaction to the home
// view's width (hidden below 1100 pt, shown from 1100 pt, only when the width class changes).

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <vector>

#include "workspace/WorkspaceShellRules.h"

class AppModelObject;
class WorkspaceWindowModel;

class WorkspaceSidebarModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(QObject* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
    Q_PROPERTY(QObject* appModel READ appModel WRITE setAppModel NOTIFY appModelChanged)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)
    // Plain decimal digits; empty for an empty library.
    Q_PROPERTY(QString libraryDetail READ libraryDetail NOTIFY rowsChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, TabKeyRole };

    explicit WorkspaceSidebarModel(QObject* parent = nullptr);

    QObject* workspace() const;
    void setWorkspace(QObject* workspace);
    QObject* appModel() const;
    void setAppModel(QObject* appModel);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    QString libraryDetail() const;

    // The home view's measured width; shows or hides the sidebar when it crosses 1100 pt.
    Q_INVOKABLE void measureWidth(double width);

signals:
    void workspaceChanged();
    void appModelChanged();
    void rowsChanged();

private slots:
    void refresh();

private:
    struct Row {
        QString title;
        QString key;
        bool operator==(const Row&) const = default;
    };
    void connectModels();
    std::vector<Row> computeRows() const;

    QPointer<WorkspaceWindowModel> workspace_;
    QPointer<AppModelObject> app_;
    QList<QMetaObject::Connection> connections_;
    std::vector<Row> rows_;
    nevo::workspace::SidebarWidthRule widthRule_;
};
