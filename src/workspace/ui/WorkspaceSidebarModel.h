#pragma once

// The sidebar of the Home tab for QML (`WorkspaceSidebarModel`): the rows under "OPEN IN TABS"
// (roles `title` and `tabKey`, moved, inserted and removed as tabs change, never reset), the
// Library row's count, and the sidebar's reaction to the home view's width (hidden below
// 1100 pt, shown from 1100 pt, only when the width class changes). Made by the window model
// (`makeSidebar`).

#include <QAbstractListModel>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "base/Subscription.h"
#include "workspace/WorkspaceShellRules.h"

namespace list_rows {
template <class Model>
class ModelNotices;
}
class WorkspaceWindowModel;

class WorkspaceSidebarModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window model makes it (makeCommandRouter, makeSidebar, makeTabBar)")
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)
    // Plain decimal digits; empty for an empty library.
    Q_PROPERTY(QString libraryDetail READ libraryDetail NOTIFY rowsChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, TabKeyRole };

    explicit WorkspaceSidebarModel(WorkspaceWindowModel& window, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    QString libraryDetail() const;

    // The home view's measured width; shows or hides the sidebar when it crosses 1100 pt.
    Q_INVOKABLE void measureWidth(double width);

signals:
    void rowsChanged();

private:
    friend class list_rows::ModelNotices<WorkspaceSidebarModel>;
    struct Row {
        QString title;
        QString key;
        bool operator==(const Row&) const = default;
    };
    void refresh();
    std::vector<Row> computeRows() const;

    WorkspaceWindowModel& window_;
    nevo::Subscription windowSubscription_;
    std::vector<Row> rows_;
    nevo::workspace::SidebarWidthRule widthRule_;
};
