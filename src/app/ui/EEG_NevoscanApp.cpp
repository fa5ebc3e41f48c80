#include "app/ui/EEG_NevoscanApp.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlContext>
#include <QQmlFileSelector>

#include "app/ui/AppModelObject.h"
#include "app/ui/AppNotifications.h"
#include "app/ui/AppSettings.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "app/ui/RootViewModel.h"
#include "app/ui/WindowContexts.h"
#include "base/Files.h"
#include "compact/analysis/PhoneFigureFiles.h"
#include "compact/analysis/PhoneModuleAppModelAdapter.h"
#include "compact/home/PhoneHomeAppModelAdapter.h"
#include "kit/ui/QmlModuleFiles.h"
#include "settings/ui/FeedbackFormModel.h"
#include "settings/ui/FeedbackService.h"
#include "compact/ui/CompactWindowModel.h"
#include "settings/ui/CompactSettingsModel.h"
#include "settings/ui/SettingsPageModel.h"
#include "settings/ui/WebsiteUpdater.h"
#include "kit/AppAppearance.h"
#include "kit/ui/KitPaletteObject.h"
#include "workspace/ui/WorkspaceWindowModel.h"

EEG_NevoscanApp::EEG_NevoscanApp(QObject* parent) : EEG_NevoscanApp(Options{}, parent) {}

EEG_NevoscanApp::EEG_NevoscanApp(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {
    if (!options_.settings) options_.settings = std::make_shared<AppSettings>();
    if (!options_.executor) options_.executor = std::make_shared<GuiThreadExecutor>();
    if (!options_.arguments) options_.arguments = QCoreApplication::arguments();
    mapStoredAccent(*options_.settings);
    // The application engine's file selector looks for a "+selector" variant of every URL it
    // resolves, with a file system query each time: for the symbols' inline data URLs that is a
    // stat of the whole encoded picture, hundreds of times as a screen is built. No QML file of
    // the application has variants, so the engine resolves URLs as they are. The engine makes
    // its selector when it is first asked for it (otherwise at its first load), so it is asked
    // here, then taken away.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    [[maybe_unused]] QQmlFileSelector* selector = QQmlFileSelector::get(&engine_);
    QT_WARNING_POP
    for (QQmlAbstractUrlInterceptor* interceptor : engine_.urlInterceptors())
        engine_.removeUrlInterceptor(interceptor);
}

EEG_NevoscanApp::~EEG_NevoscanApp() = default;

void EEG_NevoscanApp::startCompiling() {
    if (!compiling_.empty() || appModel_) return;
    // The root window, and the wide layout's shell its root view loads by its address (the
    // layout of a desktop's window; a compact window compiles its own when it loads).
    for (const QUrl& url : {rootUrl(), nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Workspace"),
                                                              QStringLiteral("shell/WorkspaceShell.qml"))})
        compiling_.push_back(std::make_unique<QQmlComponent>(&engine_, url, QQmlComponent::Asynchronous));
}

QUrl EEG_NevoscanApp::rootUrl() {
    return nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.App"), QStringLiteral("Main.qml"));
}

void EEG_NevoscanApp::mapStoredAccent(nevo::Settings& settings) {
    const std::string key(nevo::app::settings_keys::systemAccentIndex);
    if (const auto index = nevo::app::systemAccentIndex(nevo::app::readAccent(settings)))
        settings.setValue(key, static_cast<long long>(*index));
    else
        settings.remove(key);
}

WorkspaceWindowModel* EEG_NevoscanApp::makeWindowModel() {
    // The window's view-models read the one application model through the window's context.
    return new WorkspaceWindowModel(windowContextOver(appModel_->model(), options_.executor));
}

CompactWindowModel* EEG_NevoscanApp::makeCompactModel(WorkspaceWindowModel& window) {
    using Look = CompactSettingsModel::Look;
    AppModelObject* model = appModel_.get();
    CompactAppParts parts;
    parts.looks = {
        [model](Look look) { return look == Look::accent ? model->accent() : model->appearance(); },
        [model](Look look, const QString& raw) {
            if (look == Look::accent)
                model->setAccent(raw);
            else
                model->setAppearance(raw);
        }};
    parts.feedback = feedback_.get();
    parts.deviceTexts = FeedbackFormModel::currentDeviceTexts();
    parts.home = std::make_shared<nevo::compact::PhoneHomeAppModelAdapter>(model->model());
    parts.modules = std::make_shared<nevo::compact::PhoneModuleAppModelAdapter>(model->model());
    parts.settings = settings();
    parts.documents = model->model().services().documents;
    // The same context as the wide layout's: one library, one export service for the window.
    auto* compact = new CompactWindowModel(window.context(), std::move(parts));
    compact->setViewerWindow(&window);
    for (auto change : {&AppModelObject::accentChanged, &AppModelObject::appearanceChanged})
        connect(model, change, compact, &CompactWindowModel::lookDidChange);
    return compact;
}

void EEG_NevoscanApp::applyApplicationPalette(nevo::app::AppAppearance appearance) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    // The platform's own palette, as the process found it, and its accent.
    static const QPalette system = QGuiApplication::palette();
    if (appearance == nevo::app::AppAppearance::system) {
        if (QGuiApplication::palette() != system) QGuiApplication::setPalette(system);
        return;
    }
    const bool dark = appearance == nevo::app::AppAppearance::dark;
    QPalette palette = system;
    const auto set = [&palette](QPalette::ColorRole role, const char* colour) {
        palette.setColor(role, QColor(colour));
    };
    set(QPalette::Window, dark ? "#1e1e1e" : "#f5f5f7");
    set(QPalette::WindowText, dark ? "#f2f3f5" : "#1c1d21");
    set(QPalette::Base, dark ? "#2a2a2a" : "#ffffff");
    set(QPalette::AlternateBase, dark ? "#323232" : "#f4f5f8");
    set(QPalette::Text, dark ? "#f2f3f5" : "#1c1d21");
    set(QPalette::Button, dark ? "#3a3a3c" : "#ffffff");
    set(QPalette::ButtonText, dark ? "#f2f3f5" : "#1c1d21");
    set(QPalette::PlaceholderText, dark ? "#7b808c" : "#858a95");
    set(QPalette::Mid, dark ? "#48484a" : "#dcdfe6");
    set(QPalette::Light, dark ? "#3a3a3c" : "#ffffff");
    set(QPalette::Midlight, dark ? "#545458" : "#cacaca");
    set(QPalette::Dark, dark ? "#636366" : "#9f9f9f");
    set(QPalette::Shadow, dark ? "#000000" : "#767676");
    set(QPalette::ToolTipBase, dark ? "#3a3a3c" : "#ffffff");
    set(QPalette::ToolTipText, dark ? "#f2f3f5" : "#1c1d21");
    if (QGuiApplication::palette() != palette) QGuiApplication::setPalette(palette);
}

void EEG_NevoscanApp::makeSettingsPage() {
    using Look = SettingsPageModel::Look;
    WebsiteUpdater* updater = options_.updater ? options_.updater : &WebsiteUpdater::shared();
    feedback_ = std::make_unique<FeedbackService>(*options_.settings, options_.feedbackPolicy);
    feedbackForm_ =
        std::make_unique<FeedbackFormModel>(*feedback_, false, FeedbackFormModel::currentDeviceTexts());
    AppModelObject* model = appModel_.get();
    SettingsPageModel::LookAccess looks{[model](Look look) {
                                            switch (look) {
                                                case Look::accent:
                                                    return model->accent();
                                                case Look::appearance:
                                                    return model->appearance();
                                                case Look::controlStyle:
                                                    return model->controlStyle();
                                            }
                                            return QString();
                                        },
                                        [model](Look look, const QString& raw) {
                                            switch (look) {
                                                case Look::accent:
                                                    model->setAccent(raw);
                                                    break;
                                                case Look::appearance:
                                                    model->setAppearance(raw);
                                                    break;
                                                case Look::controlStyle:
                                                    model->setControlStyle(raw);
                                                    break;
                                            }
                                        }};
    settingsPage_ = std::make_unique<SettingsPageModel>(std::move(looks), updater, feedbackForm_.get());
    for (auto change : {&AppModelObject::accentChanged, &AppModelObject::appearanceChanged,
                        &AppModelObject::controlStyleChanged})
        connect(model, change, settingsPage_.get(), &SettingsPageModel::lookDidChange);
    rootModel_->setSettings(settingsPage_.get(), updater);
}

bool EEG_NevoscanApp::load() {
    if (!appModel_) {
        // The window's QML compiles on the loader thread while the models are made.
        startCompiling();
        const std::filesystem::path documents =
            options_.documents ? *options_.documents : AppModelObject::standardDocumentsFolder();
        appModel_ = std::make_unique<AppModelObject>(documents, options_.settings, options_.executor);
        // The compact layout's shared files of an earlier run (another running instance keeps its own).
        nevo::files::emptySharedTempFolder(nevo::compact::figure_files::kFolderName);
        // The workspace palette follows the look settings: read now and after every change.
        auto* palette = KitPaletteObject::instance();
        palette->applySettings(*options_.settings);
        const auto followLook = [palette, settings = options_.settings] {
            palette->applySettings(*settings);
            applyApplicationPalette(nevo::app::readAppearance(*settings));
        };
        applyApplicationPalette(nevo::app::readAppearance(*options_.settings));
        connect(appModel_.get(), &AppModelObject::appearanceChanged, palette, followLook);
        connect(appModel_.get(), &AppModelObject::accentChanged, palette, followLook);
        rootModel_ = std::make_unique<RootViewModel>(appModel_.get(), options_.settings, *options_.arguments);
        WorkspaceWindowModel* window = makeWindowModel();
        rootModel_->setWorkspaceModel(window);
        makeSettingsPage();
        CompactWindowModel* compact = makeCompactModel(*window);
        rootModel_->setCompactModel(compact);
        // The application's request for the file picker opens the picker of the layout on screen.
        connect(appModel_.get(), &AppModelObject::importPickerRequestChanged, window,
                [window, compact, root = rootModel_.get()] {
                    if (root->usesWorkspaceLayout())
                        window->setImporterPresented(true);
                    else
                        compact->requestImportPicker();
                });
        engine_.rootContext()->setContextProperty(QStringLiteral("appModel"), appModel_.get());
        engine_.rootContext()->setContextProperty(QStringLiteral("rootModel"), rootModel_.get());
        engine_.rootContext()->setContextProperty(QStringLiteral("appNotifications"),
                                                  &AppNotifications::instance());
    }
    // The engine's type cache holds what startCompiling() began: the load waits for the rest.
    engine_.load(rootUrl());
    compiling_.clear();
    return !engine_.rootObjects().isEmpty();
}

#include "moc_EEG_NevoscanApp.cpp"
