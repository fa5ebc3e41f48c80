#include "guide/ui/GuideQmlTypes.h"

#include <QtQml/qqml.h>

#include "guide/ui/UserGuideNavigationModel.h"
#include "guide/ui/figures/UserGuideCleanedSignalPictureModel.h"
#include "guide/ui/figures/UserGuideElectrodeColourPictureModel.h"
#include "guide/ui/figures/UserGuideFigureFrame.h"
#include "guide/ui/figures/UserGuideFigureShield.h"
#include "guide/ui/figures/UserGuideICADetailPictureModel.h"
#include "guide/ui/figures/UserGuidePlaceElectrodesPictureModel.h"
#include "guide/ui/figures/UserGuideWindowsPictureModel.h"

void registerGuideQmlTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterType<UserGuideNavigationModel>("Nevoscan.Guide", 1, 0, "UserGuideNavigationModel");
    qmlRegisterType<UserGuideFigureFrame>("Nevoscan.Guide", 1, 0, "UserGuideFigureFrame");
    qmlRegisterType<UserGuideFigureShield>("Nevoscan.Guide", 1, 0, "UserGuideFigureShield");
    // The guide figures' picture models.
    qmlRegisterType<UserGuideCleanedSignalPictureModel>("Nevoscan.Guide", 1, 0,
                                                        "UserGuideCleanedSignalPictureModel");
    qmlRegisterType<UserGuideICADetailPictureModel>("Nevoscan.Guide", 1, 0, "UserGuideICADetailPictureModel");
    registerUserGuidePlaceElectrodesPictureModel();
    registerUserGuideElectrodeColourPictureModel();
    registerUserGuideWindowsPictureModel();
}
