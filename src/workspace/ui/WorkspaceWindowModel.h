#pragma once

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>

#include "workspace/WorkspaceLibrary.h"
#include "workspace/WorkspaceModel.h"
#include "workspace/WorkspaceTabLimitNoteTimer.h"
#include "workspace/ui/WorkspaceWindowContext.h"

namespace nevo::exportpanels {
class ExportService;
}  // namespace nevo::exportpanels

class CSVImportPanelModel;
class IntakeController;
class LibraryPageController;
class NameRecordingPanelModel;
class RecordingColumnController;
class WorkspaceCommandRouter;
class WorkspaceSidebarModel;
class WorkspaceTabBarModel;
class WorkspaceWindowModel;
namespace list_rows {
template <class Model>
class ModelNotices;
}
namespace nevo::exportpanels {
class ExportService;
}

// The page tabs in opening order, for the page hosts that stay built while hidden.
class WorkspacePageTabListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        TabKeyRole = Qt::UserRole + 1,
        TabIdRole,
        PageKeyRole,  // the request's key
        KindRole,     // "module", "researchHandoff", "batchHandoff", "preprocess"
        ModuleRole,   // the module's title for a module page, else empty
        ShortTitleRole,
        TitleRole,
        SystemImageRole,
        IdentifierKeyRole,
        IdentifierRole,  // "WorkspacePageTab-" and the kind's identifier key
        RecordingIdRole,
        AnchorRecordingIdRole,
        RecordingNameRole,  // the display name of the page's recording, empty for none
        IsShownRole,
    };

    explicit WorkspacePageTabListModel(WorkspaceWindowModel& window);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void refresh();

signals:
    void countChanged();

private:
    friend class list_rows::ModelNotices<WorkspacePageTabListModel>;
    WorkspaceWindowModel& window_;
    std::vector<nevo::Uuid> rows_;
};

// The workspace of one window as QML sees it: the core WorkspaceModel's state as properties,
// its operations as invokable methods, the page tabs as a list model. Tabs are named by their
// keys ("home", "recording:<UUID>", "selection:<UUID>", "compare:<UUID>", "page:<UUID>"), ids by
// upper-case UUID texts; an unknown key or id does nothing.
//
// The application makes each window model with the window's context (WorkspaceWindowContext)
// and the window model makes the view-models of its shell and pages: QML asks with
// `window.makeLibraryPage(item)` and the like, and the view-model made is a child of the asking
// item (it lives as long as that item, at most as long as the window model), built with just its
// part of the context. The library follows the context's library: tabs of recordings that left
// it close, titles follow, a recording the application asks to present is highlighted. GUI
// thread only.
class WorkspaceWindowModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("library/ui/CSVImportPanelModel.h")
    Q_MOC_INCLUDE("library/ui/IntakeController.h")
    Q_MOC_INCLUDE("library/ui/LibraryPageController.h")
    Q_MOC_INCLUDE("library/ui/NameRecordingPanelModel.h")
    Q_MOC_INCLUDE("library/ui/RecordingColumnController.h")
    Q_MOC_INCLUDE("workspace/ui/WorkspaceCommandRouter.h")
    Q_MOC_INCLUDE("workspace/ui/WorkspaceSidebarModel.h")
    Q_MOC_INCLUDE("workspace/ui/WorkspaceTabBarModel.h")
    Q_PROPERTY(WorkspacePageTabListModel* pageTabs READ pageTabs CONSTANT)
    Q_PROPERTY(QString selectedTabKey READ selectedTabKey NOTIFY selectedTabChanged)
    Q_PROPERTY(QString selectedTabKind READ selectedTabKind NOTIFY selectedTabChanged)
    Q_PROPERTY(int tabCount READ tabCount NOTIFY tabsChanged)
    Q_PROPERTY(int openRecordingCount READ openRecordingCount NOTIFY tabsChanged)
    Q_PROPERTY(QStringList openRecordingIds READ openRecordingIds NOTIFY tabsChanged)

    Q_PROPERTY(QString homeSection READ homeSection WRITE setHomeSection NOTIFY homeSectionChanged)
    // Per section raw value, how often it was chosen again while showing (missing: 0).
    Q_PROPERTY(QVariantMap homeSectionReturns READ homeSectionReturns NOTIFY homeSectionReturnsChanged)
    // The section page last opened for one recording: {section, page, recordingId, serial}, empty
    // once the sidebar picks a section plainly.
    Q_PROPERTY(QVariantMap homeSectionScope READ homeSectionScope NOTIFY homeSectionScopeChanged)
    Q_PROPERTY(bool isFileDropTargeted READ isFileDropTargeted WRITE setFileDropTargeted NOTIFY
                   isFileDropTargetedChanged)
    Q_PROPERTY(QString selectedRecordingId READ selectedRecordingId WRITE setSelectedRecordingId NOTIFY
                   selectedRecordingIdChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(
        QString librarySortColumn READ librarySortColumn WRITE setLibrarySortColumn NOTIFY librarySortChanged)
    Q_PROPERTY(bool librarySortAscending READ librarySortAscending WRITE setLibrarySortAscending NOTIFY
                   librarySortChanged)
    Q_PROPERTY(bool libraryStarredOnly READ libraryStarredOnly WRITE setLibraryStarredOnly NOTIFY
                   libraryStarredOnlyChanged)
    Q_PROPERTY(QString draggedRecordingId READ draggedRecordingId WRITE setDraggedRecordingId)
    Q_PROPERTY(int newPatientRequest READ newPatientRequest NOTIFY newPatientRequestChanged)
    Q_PROPERTY(bool isShowingShortcuts READ isShowingShortcuts WRITE setShowingShortcuts NOTIFY
                   isShowingShortcutsChanged)
    Q_PROPERTY(
        bool isSidebarVisible READ isSidebarVisible WRITE setSidebarVisible NOTIFY isSidebarVisibleChanged)
    Q_PROPERTY(bool isInspectorVisible READ isInspectorVisible WRITE setInspectorVisible NOTIFY
                   isInspectorVisibleChanged)
    Q_PROPERTY(bool isImporterPresented READ isImporterPresented WRITE setImporterPresented NOTIFY
                   isImporterPresentedChanged)

    // The last refusal by a tab limit: its id (a new one per refusal) and sentence.
    Q_PROPERTY(bool hasTabLimitNotice READ hasTabLimitNotice NOTIFY tabLimitNoticeChanged)
    Q_PROPERTY(QString tabLimitNoticeId READ tabLimitNoticeId NOTIFY tabLimitNoticeChanged)
    Q_PROPERTY(QString tabLimitMessage READ tabLimitMessage NOTIFY tabLimitNoticeChanged)
    Q_PROPERTY(QString lastAnnouncement READ lastAnnouncement NOTIFY announced)
    // The library awaits recovery: imports wait.
    Q_PROPERTY(bool libraryRecoveryRequired READ libraryRecoveryRequired NOTIFY libraryRecoveryChanged)
    Q_PROPERTY(bool usesGlassControls READ usesGlassControls NOTIFY controlStyleChanged)
    // The commands of the viewer in front (its `ViewerCommands`), which the menu bar reaches: the
    // viewer of the selected tab, in a comparison its active pane; null when none.
    Q_PROPERTY(QObject* menuViewer READ menuViewer NOTIFY menuViewerChanged)

public:
    // The note's 7-s wait runs on the event loop unless a timer is given (tests drive it).
    explicit WorkspaceWindowModel(WorkspaceWindowContext context = {},
                                  std::unique_ptr<nevo::workspace::WorkspaceOneShotTimer> timer = nullptr,
                                  QObject* parent = nullptr);
    // A window with only a library (no pages but the shell's).
    WorkspaceWindowModel(std::shared_ptr<nevo::workspace::WorkspaceLibrary> library,
                         std::unique_ptr<nevo::workspace::WorkspaceOneShotTimer> timer,
                         QObject* parent = nullptr);
    ~WorkspaceWindowModel() override;

    nevo::workspace::WorkspaceModel& core() { return model_; }
    const nevo::workspace::WorkspaceModel& core() const { return model_; }
    const WorkspaceWindowContext& context() const { return context_; }
    nevo::workspace::WorkspaceLibrary& library() const { return *context_.library; }
    const std::vector<nevo::Recording>& recordings() const;
    // Opens a page from a request built in C++ (the analysis pages build theirs from a launch
    // context).
    void openPage(const nevo::workspace::WorkspacePageRequest& request);
    // The window's export runs, which every export panel of the window starts and watches by id
    // (the context's service; one made once over the executor when a context has none): a run
    // goes on after the panel that started it closes, and ends with the window at the latest.
    std::shared_ptr<nevo::exportpanels::ExportService> exportService();
    // The page tab behind a tab key; null for another kind of tab or a closed page.
    const nevo::workspace::WorkspacePageTab* pageTab(const QString& tabKey) const;

    WorkspacePageTabListModel* pageTabs() { return pageTabs_; }
    QString selectedTabKey() const;
    QString selectedTabKind() const;
    int tabCount() const;
    int openRecordingCount() const;
    QStringList openRecordingIds() const;
    QString homeSection() const;
    void setHomeSection(const QString& raw);
    QVariantMap homeSectionReturns() const;
    QVariantMap homeSectionScope() const;
    bool isFileDropTargeted() const { return model_.isFileDropTargeted(); }
    void setFileDropTargeted(bool value) { model_.setFileDropTargeted(value); }
    QString selectedRecordingId() const;
    void setSelectedRecordingId(const QString& id);
    QString searchText() const;
    void setSearchText(const QString& text);
    QString librarySortColumn() const;
    void setLibrarySortColumn(const QString& raw);
    bool librarySortAscending() const { return model_.librarySort().ascending; }
    void setLibrarySortAscending(bool value);
    bool libraryStarredOnly() const { return model_.libraryStarredOnly(); }
    void setLibraryStarredOnly(bool value) { model_.setLibraryStarredOnly(value); }
    QString draggedRecordingId() const;
    void setDraggedRecordingId(const QString& id);
    int newPatientRequest() const { return model_.newPatientRequest(); }
    bool isShowingShortcuts() const { return model_.isShowingShortcuts(); }
    void setShowingShortcuts(bool value) { model_.setShowingShortcuts(value); }
    bool isSidebarVisible() const { return model_.isSidebarVisible(); }
    void setSidebarVisible(bool value) { model_.setSidebarVisible(value); }
    bool isInspectorVisible() const { return model_.isInspectorVisible(); }
    void setInspectorVisible(bool value) { model_.setInspectorVisible(value); }
    bool isImporterPresented() const { return model_.isImporterPresented(); }
    void setImporterPresented(bool value) { model_.setImporterPresented(value); }
    bool hasTabLimitNotice() const { return model_.tabLimitNotice().has_value(); }
    QString tabLimitNoticeId() const;
    QString tabLimitMessage() const;
    QString lastAnnouncement() const { return lastAnnouncement_; }
    bool libraryRecoveryRequired() const { return context_.library->libraryRecoveryRequired(); }
    bool usesGlassControls() const { return context_.library->usesGlassControls(); }

    // ---- the view-models of the shell and the pages, each a child of `owner` ----
    // Null when the window's context lacks what the view-model needs.
    Q_INVOKABLE WorkspaceCommandRouter* makeCommandRouter(QObject* owner);
    Q_INVOKABLE WorkspaceSidebarModel* makeSidebar(QObject* owner);
    Q_INVOKABLE WorkspaceTabBarModel* makeTabBar(QObject* owner);
    Q_INVOKABLE LibraryPageController* makeLibraryPage(QObject* owner);
    Q_INVOKABLE RecordingColumnController* makeRecordingColumn(QObject* owner);
    Q_INVOKABLE IntakeController* makeIntake(QObject* owner);
    Q_INVOKABLE NameRecordingPanelModel* makeNamingPanel(QObject* owner);
    Q_INVOKABLE CSVImportPanelModel* makeCSVImportPanel(QObject* owner);
    // The view-model of the analysis module page in the page tab `tabKey`, or of the module
    // (its title) pushed on a viewer's inspector; null for a module without its page yet.
    Q_INVOKABLE QObject* makeAnalysisPage(QObject* owner, const QString& tabKey);
    Q_INVOKABLE QObject* makeInspectorAnalysisPage(QObject* owner, QObject* viewer, const QString& module);
    // The Prepare Signal page of a "preprocess" page tab, or of a recording (a viewer's sheet);
    // null when the window has no maker or the recording is not in the library.
    Q_INVOKABLE QObject* makePreparePage(QObject* owner, const QString& tabKey);
    Q_INVOKABLE QObject* makeRecordingPreparePage(QObject* owner, const QUuid& recordingId);
    // Whether the module (its title) has a page of its own.
    Q_INVOKABLE bool hasAnalysisPage(const QString& module) const;

    // ---- opening and selecting ----
    // startTime: seconds, or undefined for none. False when the recording-tab limit refused.
    Q_INVOKABLE bool openRecordingTab(const QString& recordingId, const QVariant& startTime = {});
    Q_INVOKABLE void selectTab(const QString& tabKey);
    // The tab at a position of the visible order (Home at 0); outside it nothing.
    Q_INVOKABLE void selectTabAt(int index);
    Q_INVOKABLE void selectAdjacentTab(bool forward);
    Q_INVOKABLE void openBatchHandoffPage();
    // Opens a page from its key alone, for the pages whose key names everything they start
    // from: "batch", "preprocess|<recording id>" and "handoff|<recording id>" (the whole
    // recording, live), and a frozen handoff's eight-part key (its range and channels, the
    // library's record of the recording). False for any other key or a recording the library
    // does not hold.
    Q_INVOKABLE bool openPageKey(const QString& key);
    Q_INVOKABLE void openPreprocessPage(const QString& recordingId, const QString& anchorRecordingId = {});
    Q_INVOKABLE void openResearchHandoffPage(const QString& recordingId,
                                             const QString& anchorRecordingId = {});
    // The new tab's id, or empty when none opened. sourceSessionKey names the session that seeds
    // the new tab (a recording's id for a recording tab); empty for none.
    Q_INVOKABLE QString openSelectionTab(const QString& recordingId, const QStringList& traceIds,
                                         const QVariantList& channelIndexes,
                                         const QString& sourceSessionKey = {});
    Q_INVOKABLE QString openComparisonTab(const QString& leftRecordingId, const QString& rightRecordingId,
                                          const QString& sourceSessionKey = {});
    Q_INVOKABLE void replaceComparisonSide(const QString& comparisonId, bool right,
                                           const QString& recordingId);

    // ---- closing ----
    Q_INVOKABLE void closeSelectedTab();
    // Closes the tab through the operation of its kind (a pinned tab too).
    Q_INVOKABLE void closeTab(const QString& tabKey);

    // ---- order ----
    Q_INVOKABLE bool isPinned(const QString& tabKey) const;
    Q_INVOKABLE void pinTab(const QString& tabKey);
    Q_INVOKABLE void unpinTab(const QString& tabKey);
    Q_INVOKABLE void togglePin(const QString& tabKey);
    Q_INVOKABLE void moveTabTo(const QString& tabKey, int position);
    Q_INVOKABLE void moveTabBy(const QString& tabKey, int offset);
    Q_INVOKABLE bool canMoveTab(const QString& tabKey, int offset) const;

    // ---- home, library and notice ----
    Q_INVOKABLE void showHomeSection(const QString& raw);
    Q_INVOKABLE int homeSectionReturnCount(const QString& raw) const;
    Q_INVOKABLE void requestNewPatient() { model_.requestNewPatient(); }
    Q_INVOKABLE void dismissTabLimitNotice() { model_.dismissTabLimitNotice(); }
    // The application asks to present a recording: highlighted in the Library on the Home tab,
    // not opened in a tab.
    Q_INVOKABLE void presentRecording(const QString& recordingId);

    // The library's recordings changed: tabs of recordings that left it close, titles follow.
    void libraryChanged();
    // Whether this window's wide layout answers the application's request to present a recording
    // (not while the window shows the compact layout; a request left waiting is answered when it
    // comes back).
    void setPresentsRecordings(bool presents);

    QObject* menuViewer() const { return menuViewer_.data(); }
    // A viewer comes to the front (`front`) or leaves it; leaving clears only its own place.
    Q_INVOKABLE void publishMenuViewer(QObject* commands, bool front);

signals:
    void selectedTabChanged();
    void tabsChanged();
    void homeSectionChanged();
    void homeSectionReturnsChanged();
    void homeSectionScopeChanged();
    void isFileDropTargetedChanged();
    void selectedRecordingIdChanged();
    void searchTextChanged();
    void librarySortChanged();
    void libraryStarredOnlyChanged();
    void newPatientRequestChanged();
    void isShowingShortcutsChanged();
    void isSidebarVisibleChanged();
    void isInspectorVisibleChanged();
    void isImporterPresentedChanged();
    void tabLimitNoticeChanged();
    // A spoken accessibility announcement (the refusal of a tab limit).
    void announced(const QString& text);
    // "WorkspaceClosePanels": every open workspace panel and sheet closes (opening a page posts it).
    void closePanelsPosted();
    // The library's recordings were read again (names may have changed with the same list).
    void libraryRecordingsChanged();
    void libraryRecoveryChanged();
    void controlStyleChanged();
    void menuViewerChanged();

private:
    void changed(nevo::workspace::WorkspacePublished what);
    void libraryPublished(nevo::workspace::WorkspaceLibraryChange what);
    void presentRequestedRecording();
    std::optional<nevo::workspace::WorkspaceTab> tab(const QString& key) const;
    // How an analysis page this window made opens another page in it.
    AnalysisPageMaker::PageOpener pageOpener();
    PreparePageMaker::CleanedRunOpener cleanedRunOpener();
    // `made`, a child of `owner`, kept by C++ and gone with this window model at the latest.
    template <class T>
    T* adopt(T* made);

    WorkspaceWindowContext context_;
    nevo::workspace::WorkspaceModel model_;
    bool presentsRecordings_ = true;
    std::unique_ptr<nevo::workspace::WorkspaceTabLimitNoteTimer> noteTimer_;
    WorkspacePageTabListModel* pageTabs_ = nullptr;
    QString lastAnnouncement_;
    QPointer<QObject> menuViewer_;
    std::vector<nevo::Uuid> libraryIds_;
    nevo::Subscription librarySubscription_;
};
