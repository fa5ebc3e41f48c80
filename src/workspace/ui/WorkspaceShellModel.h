#pragma once

// The window's workspace state as the shell's views read and change it (`WorkspaceShellModel`):
// the selected tab, the home section and its return counters, the panel flags, the search text,
// the drop highlight and the tab-limit notice, over one core nevo::workspace::WorkspaceModel. It
// also runs the notice's 7-s wait while the shell shows the note. Every change the core model
// publishes is passed on as `changed`, which the shell's other view-models follow.

#include <QObject>
#include <QString>
#include <memory>

namespace nevo::workspace {
class WorkspaceModel;
class WorkspaceTabLimitNoteTimer;
enum class WorkspacePublished;
}  // namespace nevo::workspace

class WorkspaceShellModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString selectedTabKey READ selectedTabKey NOTIFY changed)
    Q_PROPERTY(QString homeSection READ homeSection NOTIFY changed)
    Q_PROPERTY(int libraryReturns READ libraryReturns NOTIFY changed)
    Q_PROPERTY(int settingsReturns READ settingsReturns NOTIFY changed)
    Q_PROPERTY(int userGuideReturns READ userGuideReturns NOTIFY changed)
    Q_PROPERTY(bool isSidebarVisible READ isSidebarVisible WRITE setSidebarVisible NOTIFY changed)
    Q_PROPERTY(bool isInspectorVisible READ isInspectorVisible WRITE setInspectorVisible NOTIFY changed)
    Q_PROPERTY(bool isImporterPresented READ isImporterPresented WRITE setImporterPresented NOTIFY changed)
    Q_PROPERTY(bool isShowingShortcuts READ isShowingShortcuts WRITE setShowingShortcuts NOTIFY changed)
    Q_PROPERTY(bool isFileDropTargeted READ isFileDropTargeted WRITE setFileDropTargeted NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    // The notice's id as text, empty while there is none, and its message.
    Q_PROPERTY(QString tabLimitNoticeId READ tabLimitNoticeId NOTIFY changed)
    Q_PROPERTY(QString tabLimitMessage READ tabLimitMessage NOTIFY changed)

public:
    explicit WorkspaceShellModel(QObject* parent = nullptr);
    ~WorkspaceShellModel() override;

    // The core model this object shows; it must outlive the attachment (attach nullptr first).
    void attach(nevo::workspace::WorkspaceModel* model);
    nevo::workspace::WorkspaceModel* core() const { return model_; }
    // Call with every change the core model publishes.
    void published(nevo::workspace::WorkspacePublished what);

    QString selectedTabKey() const;
    QString homeSection() const;
    int libraryReturns() const;
    int settingsReturns() const;
    int userGuideReturns() const;
    bool isSidebarVisible() const;
    void setSidebarVisible(bool value);
    bool isInspectorVisible() const;
    void setInspectorVisible(bool value);
    bool isImporterPresented() const;
    void setImporterPresented(bool value);
    bool isShowingShortcuts() const;
    void setShowingShortcuts(bool value);
    bool isFileDropTargeted() const;
    void setFileDropTargeted(bool value);
    QString searchText() const;
    void setSearchText(const QString& text);
    QString tabLimitNoticeId() const;
    QString tabLimitMessage() const;

    // The sidebar's choice: choosing the section already shown raises its return counter.
    Q_INVOKABLE void showHomeSection(const QString& section);
    Q_INVOKABLE void dismissTabLimitNotice();

signals:
    void changed();

private:
    nevo::workspace::WorkspaceModel* model_ = nullptr;
    std::unique_ptr<nevo::workspace::WorkspaceTabLimitNoteTimer> noteTimer_;
};
