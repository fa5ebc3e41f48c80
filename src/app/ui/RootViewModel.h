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

#include "base/Settings.h"

class AppModelObject;
class WorkspaceWindowModel;

// The state of a window's root view: whether the first-run welcome covers the window, the
// generation that rebuilds the workspace shell after an accent change, the look the window
// shows, and the welcome's two endings.
class RootViewModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")
    Q_PROPERTY(bool showsWelcome READ showsWelcome NOTIFY showsWelcomeChanged)
    Q_PROPERTY(int accentGeneration READ accentGeneration NOTIFY accentGenerationChanged)
    // The wide layout is shown at every width for now.
    Q_PROPERTY(bool usesWorkspaceLayout READ usesWorkspaceLayout CONSTANT)
    Q_PROPERTY(QVariantList welcomePages READ welcomePages CONSTANT)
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

public:
    // Pause before the importer opens after "finish and import", and before the second rebuild
    // after an accent change (milliseconds).
    static constexpr int importDelayMs = 350;
    static constexpr int accentSettleMs = 1300;

    RootViewModel(AppModelObject* model, std::shared_ptr<nevo::Settings> settings, QStringList arguments,
                  QObject* parent = nullptr);
    ~RootViewModel() override;

    bool showsWelcome() const { return showsWelcome_; }
    int accentGeneration() const { return accentGeneration_; }
    bool usesWorkspaceLayout() const { return true; }
    QVariantList welcomePages() const;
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

    // Whether a file of the application's QML (a qrc: URL) is built in.
    Q_INVOKABLE bool hasResource(const QUrl& url) const;
    // The root view came on screen: the welcome check and the fallback import handler.
    Q_INVOKABLE void appeared();
    // The welcome's endings: both record that it was seen and hide it; the second then opens the
    // importer after a short pause.
    Q_INVOKABLE void finishWelcome();
    Q_INVOKABLE void finishWelcomeAndImport();
    // The window's frame as the last run left it (what the platform keeps for a window on the
    // Mac); an empty rectangle before the first run ended. The width and height are at least the
    // window's minimum, 900 x 600.
    Q_INVOKABLE QRect storedWindowFrame() const;
    // The first frame of the window on a screen of that size (points, from the screen's corner),
    // asked for once per installation: an empty rectangle on every later call and launch.
    Q_INVOKABLE QRect firstWindowFrame(double screenWidth, double screenHeight);
    Q_INVOKABLE void rememberWindowFrame(int x, int y, int width, int height);
    // The sheets' dismissal: the naming sheet discards the staged copy, the CSV sheet its session.
    Q_INVOKABLE void dismissNamingSheet();
    Q_INVOKABLE void dismissCSVSheet();

signals:
    void showsWelcomeChanged();
    void accentGenerationChanged();
    void lookChanged();
    void workspaceModelChanged();

private:
    std::optional<QColor> accentTint() const;
    void setShowsWelcome(bool shows);
    void bumpAccentGeneration();

    QPointer<AppModelObject> model_;
    std::shared_ptr<nevo::Settings> settings_;
    QStringList arguments_;
    bool showsWelcome_ = false;
    int accentGeneration_ = 0;
    QPointer<WorkspaceWindowModel> workspaceModel_;
};
