/*
 * Makes the C++ types visible to QML before a document that names them is loaded.
 * registerAppQmlTypes puts the app folder's types into the module "Nevoscan.App" 1.0 in three
 * ways: names that QML may use but not create, two shared instances, and types that QML creates
 * itself. registerNevoscanQmlTypes runs it first and then the registration function of each other
 * folder, behind a flag that lets the work happen once in a process.
 */
#include "app/ui/QmlTypes.h"

#include <QtQml/qqml.h>

#include "analysis/ui/AnalysisQmlTypes.h"
#include "analysispages/ui/AnalysisPageQmlTypes.h"
#include "app/ui/AppCommandsModel.h"
#include "app/ui/AppEnvironment.h"
#include "app/ui/AppModelObject.h"
#include "app/ui/AppNotifications.h"
#include "app/ui/LaunchCurtainObject.h"
#include "app/ui/RootViewModel.h"
#include "app/ui/WelcomeCardModel.h"
#include "app/ui/WelcomePictureItems.h"
#include "compact/ui/CompactQmlTypes.h"
#include "settings/ui/CompactSettingsModel.h"
#include "settings/ui/LegalHubModel.h"
#include "electrodes/ui/ElectrodeMapCardModel.h"
#include "electrodes/ui/ElectrodePlacementPanelModel.h"
#include "electrodes/ui/WorkspaceElectrodeMapPageModel.h"
#include "exportpanels/ui/ExportQmlTypes.h"
#include "guide/ui/GuideQmlTypes.h"
#include "workspacepages/ui/WorkspacePagesQmlTypes.h"
#include "library/ui/IntakeQmlTypes.h"
#include "library/ui/LibraryQmlTypes.h"
#include "prepare/ui/PrepareQmlTypes.h"
#include "viewer/ui/ViewerQmlTypes.h"
#include "viewer/ui/ViewerPanelQmlTypes.h"
#include "kit/ui/KitListQmlTypes.h"
#include "kit/ui/KitQmlTypes.h"
#include "workspace/ui/ShellQmlTypes.h"
#include "workspace/ui/WorkspaceModelQmlTypes.h"

void registerAppQmlTypes() {
    // An uncreatable type can still be named in QML, for its enums or as the type of a property.
    // Trying to create one fails with the message given here.
    qmlRegisterUncreatableType<AppModelObject>(
        "Nevoscan.App", 1, 0, "AppModelObject",
        QStringLiteral("The application model is made by the application"));
    qmlRegisterUncreatableType<RootViewModel>(
        "Nevoscan.App", 1, 0, "RootViewModel",
        QStringLiteral("Each window's root view model is made with the window"));
    // Being uncreatable does not stop attached use: QML reaches the values through the type's name
    // on an item.
    qmlRegisterUncreatableType<AppEnvironment>("Nevoscan.App", 1, 0, "AppEnvironment",
                                               QStringLiteral("AppEnvironment is an attached type"));
    // The QML engine does not own an instance registered this way, so the object has to outlive
    // the engine and live on the engine's thread.
    qmlRegisterSingletonInstance("Nevoscan.App", 1, 0, "AppNotifications", &AppNotifications::instance());
    qmlRegisterSingletonInstance("Nevoscan.App", 1, 0, "LaunchCurtain", LaunchCurtainObject::instance());
    // QML makes these itself, a new object for each element, so they need a constructor that works
    // without arguments.
    qmlRegisterType<WelcomeCardModel>("Nevoscan.App", 1, 0, "WelcomeCardModel");
    qmlRegisterType<AppCommandsModel>("Nevoscan.App", 1, 0, "AppCommandsModel");
    qmlRegisterType<nevo::app::LegalHubModel>("Nevoscan.App", 1, 0, "LegalHubModel");
    qmlRegisterUncreatableType<SettingsPageModel>("Nevoscan.App", 1, 0, "SettingsPageModel",
                                                  QStringLiteral("made by the application"));
    qmlRegisterUncreatableType<CompactSettingsModel>("Nevoscan.App", 1, 0, "CompactSettingsModel",
                                                     QStringLiteral("made by the application"));
    qmlRegisterUncreatableType<WebsiteUpdater>("Nevoscan.App", 1, 0, "WebsiteUpdater",
                                               QStringLiteral("made by the application"));
    qmlRegisterType<WelcomeTracesItem>("Nevoscan.App", 1, 0, "WelcomeTracesItem");
    qmlRegisterType<WelcomeSpectrumItem>("Nevoscan.App", 1, 0, "WelcomeSpectrumItem");
}

void registerNevoscanQmlTypes() {
    // The flag is set before the calls below, so a second call returns at once, even one made
    // during registration. It is a plain bool without a lock: call this from one thread.
    static bool registered = false;
    if (registered) return;
    registered = true;
    registerAppQmlTypes();
    registerKitTypes();
    registerKitListTypes();
    registerWorkspaceModelTypes();
    registerShellTypes();
    registerViewerQmlTypes();
    registerAnalysisQmlTypes();
    registerAnalysisPageQmlTypes();
    registerPrepareQmlTypes();
    registerViewerPanelQmlTypes();
    registerElectrodeQmlTypes();
    registerElectrodeMapPageQmlTypes();
    registerElectrodePlacementQmlTypes();
    registerIntakeQmlTypes();
    registerLibraryQmlTypes();
    registerExportQmlTypes();
    registerWorkspacePagesQmlTypes();
    registerGuideQmlTypes();
    registerCompactQmlTypes();
}
