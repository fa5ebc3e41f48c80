#pragma once

// The window's commands (`WorkspaceCommandRouter`): the workspace actions that the menu bar and the
// keyboard reach in the frontmost window, which of the optional ones apply to the selected tab,
// the list of commands with their keys for the shortcuts sheet, and the shell's reactions to the
// application model (recordings that left the library, a recording to present, a request for the
// file importer) and its file intake.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

class AppModelObject;
class WorkspaceWindowModel;

class WorkspaceCommandRouter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
    Q_PROPERTY(QObject* appModel READ appModel WRITE setAppModel NOTIFY appModelChanged)
    Q_PROPERTY(bool canCloseTab READ canCloseTab NOTIFY availabilityChanged)
    Q_PROPERTY(bool canToggleSidebar READ canToggleSidebar NOTIFY availabilityChanged)
    Q_PROPERTY(bool canToggleInspector READ canToggleInspector NOTIFY availabilityChanged)
    Q_PROPERTY(bool canEndComparison READ canEndComparison NOTIFY availabilityChanged)
    Q_PROPERTY(int tabCount READ tabCount NOTIFY availabilityChanged)
    // [{title, keys}]: the commands in menu order with their shortcuts' native texts.
    Q_PROPERTY(QVariantList commandList READ commandList CONSTANT)

public:
    explicit WorkspaceCommandRouter(QObject* parent = nullptr);

    QObject* workspace() const;
    void setWorkspace(QObject* workspace);
    QObject* appModel() const;
    void setAppModel(QObject* appModel);

    bool canCloseTab() const;
    bool canToggleSidebar() const;
    bool canToggleInspector() const;
    bool canEndComparison() const;
    int tabCount() const;
    QVariantList commandList() const;

    Q_INVOKABLE void importFiles();
    Q_INVOKABLE void showHome();
    // Sets the section directly (not counted as a return to it), then shows Home.
    Q_INVOKABLE void showSection(const QString& section);
    // The tab at `index` of the visible order (Home at 0); an index outside it does nothing.
    Q_INVOKABLE void selectTab(int index);
    Q_INVOKABLE void nextTab();
    Q_INVOKABLE void previousTab();
    Q_INVOKABLE void closeTab();
    Q_INVOKABLE void toggleSidebar();
    Q_INVOKABLE void toggleInspector();
    Q_INVOKABLE void newPatient();
    Q_INVOKABLE void showShortcuts();
    Q_INVOKABLE void endComparison();

signals:
    void workspaceChanged();
    void appModelChanged();
    void availabilityChanged();

private:
    void connectModels();
    void recordingsChanged();
    void recordingToPresentChanged();

    QPointer<WorkspaceWindowModel> workspace_;
    QPointer<AppModelObject> app_;
    QStringList recordingIDs_;
    QList<QMetaObject::Connection> connections_;
};
