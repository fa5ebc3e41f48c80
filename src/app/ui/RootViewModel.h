#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <memory>
#include <optional>
#include <QtQml/qqmlregistration.h>

#include "settings/ui/SettingsPageModel.h"
#include "settings/ui/WebsiteUpdater.h"
#include "base/Settings.h"

class AppModelObject;
class CompactWindowModel;
class WorkspaceWindowModel;

// The state of a window's root view: whether the first-run welcome covers the window, the look
// the window shows, the welcome's two endings, the Settings page's view-model and the update
// check the root starts and the menu asks for.
class RootViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each window's root view model is made with the window")
    Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")
    Q_MOC_INCLUDE("compact/ui/CompactWindowModel.h")
    Q_PROPERTY(bool showsWelcome READ showsWelcome NOTIFY showsWelcomeChanged)
    // The wide workspace layout while the window is at least 900 x 600 points, the compact layout
    // otherwise (the window tells its size through setWindowSize).
    Q_PROPERTY(bool usesWorkspaceLayout READ usesWorkspaceLayout NOTIFY usesWorkspaceLayoutChanged)
    Q_PROPERTY(QVariantList welcomePages READ welcomePages CONSTANT)
    // The compact welcome's four pages, in the desktop's wording.
    Q_PROPERTY(QVariantList compactWelcomePages READ compactWelcomePages CONSTANT)
    Q_PROPERTY(QString appVersionTitle READ appVersionTitle CONSTANT)
    // The version line of the launch pictures.
    Q_PROPERTY(QString launchVersionText READ launchVersionText CONSTANT)
    // The appearance in effect: dark for "dark", and for "system" when the system's palette is dark.
    Q_PROPERTY(bool dark READ dark NOTIFY lookChanged)
    // The colour of the accent in effect, resolved for the appearance (the system's highlight
    // colour for "system"), which the window's content is tinted with.
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY lookChanged)
    // False for the system accent: the content keeps the platform's own accent.
    Q_PROPERTY(bool hasAccentTint READ hasAccentTint NOTIFY lookChanged)
    // The control style in effect, "solid" or "glass": glass only when chosen, in the wide layout
    // (Reduce Transparency is never on here).
    Q_PROPERTY(QString controlStyle READ controlStyle NOTIFY lookChanged)
    // The window's workspace model, which the application makes with the window and the shell
    // reads; the root view model owns it once set.
    Q_PROPERTY(WorkspaceWindowModel* workspaceModel READ workspaceModel NOTIFY workspaceModelChanged)
    // The window's compact layout model, made beside the workspace model over the same context.
    Q_PROPERTY(CompactWindowModel* compactModel READ compactModel NOTIFY workspaceModelChanged)
    // The Settings page's view-model (null until the application sets it).
    Q_PROPERTY(SettingsPageModel* settingsPage READ settingsPage NOTIFY workspaceModelChanged)

public:
    // Pause before the importer opens after "finish and import" (milliseconds).
    static constexpr int importDelayMs = 350;

    RootViewModel(AppModelObject* model, std::shared_ptr<nevo::Settings> settings, QStringList arguments,
                  QObject* parent = nullptr);
    ~RootViewModel() override;

    bool showsWelcome() const { return showsWelcome_; }
    bool usesWorkspaceLayout() const { return usesWorkspaceLayout_; }
    // The window's size in points: decides the layout.
    Q_INVOKABLE void setWindowSize(double width, double height);
    QVariantList welcomePages() const;
    QVariantList compactWelcomePages() const;
    QString appVersionTitle() const;
    QString launchVersionText() const;
    // The version line of the launch pictures, before any window exists.
    static QString launchVersionLine();
    bool dark() const;
    QColor accentColor() const;
    bool hasAccentTint() const;
    QString controlStyle() const;
    WorkspaceWindowModel* workspaceModel() const;
    void setWorkspaceModel(WorkspaceWindowModel* model);
    CompactWindowModel* compactModel() const;
    void setCompactModel(CompactWindowModel* model);
    SettingsPageModel* settingsPage() const { return settingsPage_; }
    // The Settings page's view-model and the updater `appeared` starts; both outlive this model.
    void setSettings(SettingsPageModel* page, WebsiteUpdater* updater);
    // "Check for Updates…": asks the plug-in for a check; nothing without one.
    Q_INVOKABLE void checkForUpdates();

    // Whether a file of the application's QML (a qrc: URL) is built in.
    Q_INVOKABLE bool hasResource(const QUrl& url) const;
    // The root view came on screen: the welcome check, the fallback import handler and the
    // update plug-in's start (done once).
    Q_INVOKABLE void appeared();
    // The welcome's endings: both record that it was seen and hide it; the second then opens the
    // importer after a short pause.
    Q_INVOKABLE void finishWelcome();
    Q_INVOKABLE void finishWelcomeAndImport();
    // The window's frame as the last run left it (what the platform keeps for a window on the
    // Mac); an empty rectangle before the first run ended. The width and height are at least the
    // window's minimum, 320 x 568.
    Q_INVOKABLE QRect storedWindowFrame() const;
    // The first frame of the window on a screen of that size (points, from the screen's corner),
    // asked for once per installation: an empty rectangle on every later call and launch.
    Q_INVOKABLE QRect firstWindowFrame(double screenWidth, double screenHeight);
    // `frame` (points on the desktop) made to fit the free area of the screen it lies on (the
    // primary screen when it lies on none): never larger than the area, at least 320 x 568.
    Q_INVOKABLE QRect fittedWindowFrame(const QRectF& frame) const;
    Q_INVOKABLE void rememberWindowFrame(int x, int y, int width, int height);
    // The sheets' dismissal: the naming sheet discards the staged copy, the CSV sheet its session.
    Q_INVOKABLE void dismissNamingSheet();
    Q_INVOKABLE void dismissCSVSheet();

signals:
    void showsWelcomeChanged();
    void usesWorkspaceLayoutChanged();
    void lookChanged();
    void workspaceModelChanged();

private:
    std::optional<QColor> accentTint() const;
    void setShowsWelcome(bool shows);

    QPointer<AppModelObject> model_;
    std::shared_ptr<nevo::Settings> settings_;
    QStringList arguments_;
    bool showsWelcome_ = false;
    // A first launch is wide (the least first size is the wide layout's least size).
    bool usesWorkspaceLayout_ = true;
    QPointer<WorkspaceWindowModel> workspaceModel_;
    QPointer<CompactWindowModel> compactModel_;
    QPointer<SettingsPageModel> settingsPage_;
    QPointer<WebsiteUpdater> updater_;
};
