/*
 * Publishes the guide's C++ classes to QML under the module Nevoscan.Guide 1.0, so that QML can
 * create the navigation model, the figure items and the picture models by name. One pass does all
 * of it, and a static flag makes later calls return at once. Three picture models are registered
 * by functions of their own, called from the same pass. The pass has to run before QML that
 * imports the module is loaded, because type names are resolved at that point.
 */
#include "guide/ui/GuideQmlTypes.h"

#include <QtQml/qqml.h>

#include "guide/ui/figures/UserGuideMark.h"
#include "guide/ui/UserGuideNavigationModel.h"
#include "guide/ui/figures/UserGuideCleanedSignalPictureModel.h"
#include "guide/ui/figures/UserGuideElectrodeColourPictureModel.h"
#include "guide/ui/figures/UserGuideAnnotationModePictureModel.h"
#include "guide/ui/figures/UserGuideDrawingPictureModel.h"
#include "guide/ui/figures/UserGuideFigureFrame.h"
#include "guide/ui/figures/UserGuideFigureShield.h"
#include "guide/ui/figures/UserGuideICADetailPictureModel.h"
#include "guide/ui/figures/UserGuideBadChannelsPictureModel.h"
#include "guide/ui/figures/UserGuideCleanFlowPictureModel.h"
#include "guide/ui/figures/UserGuideICAStepsPictureModel.h"
#include "guide/ui/figures/UserGuideResearchHandoffPictureModel.h"
#include "guide/ui/figures/UserGuideStartAnalysisPictureModel.h"
#include "guide/ui/figures/UserGuidePlaceElectrodesPictureModel.h"
#include "guide/ui/figures/UserGuideWindowsPictureModel.h"

void registerGuideQmlTypes() {
    // Set before the registrations start and never cleared, so a second call registers nothing
    // twice. It is a plain bool, so calls must come from one thread.
    static bool done = false;
    if (done) return;
    done = true;
    // The last string is the name QML files use. Changing it breaks them at load time, while the
    // C++ still compiles.
    qmlRegisterType<UserGuideNavigationModel>("Nevoscan.Guide", 1, 0, "UserGuideNavigationModel");
    // The attached type a view marks itself with as the target of a guide figure's mark.
    qmlRegisterUncreatableType<UserGuideMark>("Nevoscan.Guide", 1, 0, "UserGuideMark",
                                              QStringLiteral("UserGuideMark is an attached type"));
    qmlRegisterType<UserGuideFigureFrame>("Nevoscan.Guide", 1, 0, "UserGuideFigureFrame");
    qmlRegisterType<UserGuideFigureShield>("Nevoscan.Guide", 1, 0, "UserGuideFigureShield");
    // The guide figures' picture models.
    qmlRegisterType<UserGuideCleanedSignalPictureModel>("Nevoscan.Guide", 1, 0,
                                                        "UserGuideCleanedSignalPictureModel");
    qmlRegisterType<UserGuideICADetailPictureModel>("Nevoscan.Guide", 1, 0, "UserGuideICADetailPictureModel");
    qmlRegisterType<UserGuideBadChannelsPictureModel>("Nevoscan.Guide", 1, 0,
                                                      "UserGuideBadChannelsPictureModel");
    qmlRegisterType<UserGuideICAStepsPictureModel>("Nevoscan.Guide", 1, 0, "UserGuideICAStepsPictureModel");
    qmlRegisterType<UserGuideCleanFlowPictureModel>("Nevoscan.Guide", 1, 0, "UserGuideCleanFlowPictureModel");
    qmlRegisterType<UserGuideStartAnalysisPictureModel>("Nevoscan.Guide", 1, 0,
                                                        "UserGuideStartAnalysisPictureModel");
    qmlRegisterType<UserGuideResearchHandoffPictureModel>("Nevoscan.Guide", 1, 0,
                                                          "UserGuideResearchHandoffPictureModel");
    // These three are called without a module name or version, so changing the literals in this
    // function doesn't reach them by itself.
    registerUserGuidePlaceElectrodesPictureModel();
    registerUserGuideElectrodeColourPictureModel();
    registerUserGuideWindowsPictureModel();
    qmlRegisterType<UserGuideAnnotationModePictureModel>("Nevoscan.Guide", 1, 0,
                                                         "UserGuideAnnotationModePictureModel");
    qmlRegisterType<UserGuideDrawingPictureModel>("Nevoscan.Guide", 1, 0, "UserGuideDrawingPictureModel");
    // Registered without a name: QML can use the properties of such an object when C++ hands one
    // over, but can't create one itself.
    qmlRegisterAnonymousType<UserGuideDrawingStripSettings>("Nevoscan.Guide", 1);
}
