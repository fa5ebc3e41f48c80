#pragma once

#include <QObject>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QStringList>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "settings/feedback/Feedback.h"
#include "kit/AppAppearance.h"
#include "base/Executor.h"
#include "base/Settings.h"

class AppModelObject;
class FeedbackFormModel;
class FeedbackService;
class RootViewModel;
class SettingsPageModel;
class CompactWindowModel;
class WebsiteUpdater;
class WorkspaceWindowModel;

// The application object: owns the one application model of the process, the QML engine and
// the main window. The model is made when the window is first loaded, and with it the whole
// launch sequence (journals, workspace, Inbox, CSV folder, import recovery, library, subjects)
// runs before the first frame.
class EEG_NevoscanApp : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The Documents folder; absent: QStandardPaths::AppDataLocation.
        std::optional<std::filesystem::path> documents;
        // The user's settings; absent: the application's settings file.
        std::shared_ptr<nevo::Settings> settings;
        // Absent: the Qt event loop and its thread pool.
        std::shared_ptr<nevo::Executor> executor;
        // The launch arguments the welcome rule reads; absent: the process's own.
        std::optional<QStringList> arguments;
        // The update plug-in's loader; absent: the process's one, over the installed plug-in.
        WebsiteUpdater* updater = nullptr;
        // Which feedback addresses count (tests admit the loopback address).
        nevo::feedback::EndpointPolicy feedbackPolicy = nevo::feedback::EndpointPolicy::httpsOnly;
    };

    explicit EEG_NevoscanApp(QObject* parent = nullptr);
    EEG_NevoscanApp(Options options, QObject* parent = nullptr);
    ~EEG_NevoscanApp() override;

    // Starts compiling the root window's QML (its imports, plug-ins and types) on the engine's
    // loader thread, so that it goes on while the main thread waits for the splash's frame and
    // makes the models; load() then creates the window from it (and starts it itself when it
    // was not started before).
    void startCompiling();
    // Loads the root window; false when it could not be created.
    bool load();
    QQmlApplicationEngine& engine() { return engine_; }
    // The model and the window's root view model (null before load).
    AppModelObject* appModel() const { return appModel_.get(); }
    RootViewModel* rootModel() const { return rootModel_.get(); }
    SettingsPageModel* settingsPage() const { return settingsPage_.get(); }
    const std::shared_ptr<nevo::Settings>& settings() const { return options_.settings; }

    static QUrl rootUrl();
    static constexpr const char* windowTitle = "EEG Nevoscan";

    // The accent mapping of every launch: the stored "appAccentColor" (blue when absent or
    // unknown) decides the system accent index written under "AppleAccentColor".
    static void mapStoredAccent(nevo::Settings& settings);

private:
    // A window's workspace model with its context over the application model, and its compact
    // layout's model over the same context.
    WorkspaceWindowModel* makeWindowModel();
    CompactWindowModel* makeCompactModel(WorkspaceWindowModel& window);
    // The Settings page's view-model with the feedback form and the update plug-in it drives.
    void makeSettingsPage();
    // The process's palette in the chosen appearance, so that windows the application does not
    // draw itself (the update plug-in's) turn dark or light with it; the platform's for system.
    static void applyApplicationPalette(nevo::app::AppAppearance appearance);

    Options options_;
    std::unique_ptr<AppModelObject> appModel_;
    std::unique_ptr<RootViewModel> rootModel_;
    std::unique_ptr<FeedbackService> feedback_;
    std::unique_ptr<FeedbackFormModel> feedbackForm_;
    std::unique_ptr<SettingsPageModel> settingsPage_;
    // Declared last: the QML that binds to the models goes first.
    QQmlApplicationEngine engine_;
    // The root window's components while they compile ahead of load().
    std::vector<std::unique_ptr<QQmlComponent>> compiling_;
};
