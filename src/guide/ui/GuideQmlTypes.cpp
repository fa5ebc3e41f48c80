#include "guide/ui/GuideQmlTypes.h"

#include <QtQml/qqml.h>

#include "guide/ui/UserGuideNavigationModel.h"
#include "guide/ui/figures/UserGuideFigureFrame.h"
#include "guide/ui/figures/UserGuideFigureShield.h"
#include "guide/ui/figures/UserGuideElectrodeColourPictureModel.h"
#include "guide/ui/figures/UserGuidePlaceElectrodesPictureModel.h"
#include "guide/ui/figures/UserGuideWindowsPictureModel.h"

void registerGuideQmlTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterType<UserGuideNavigationModel>("Nevoscan.Guide", 1, 0, "UserGuideNavigationModel");
    qmlRegisterType<UserGuideFigureFrame>("Nevoscan.Guide", 1, 0, "UserGuideFigureFrame");
    qmlRegisterType<UserGuideFigureShield>("Nevoscan.Guide", 1, 0, "UserGuideFigureShield");
    registerUserGuidePlaceElectrodesPictureModel();
    registerUserGuideElectrodeColourPictureModel();
    registerUserGuideWindowsPictureModel();
}
