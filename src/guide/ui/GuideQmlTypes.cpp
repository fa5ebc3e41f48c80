#include "guide/ui/GuideQmlTypes.h"

#include <QtQml/qqml.h>

#include "guide/ui/UserGuideNavigationModel.h"
#include "guide/ui/figures/UserGuideAnnotationModePictureModel.h"
#include "guide/ui/figures/UserGuideDrawingPictureModel.h"
#include "guide/ui/figures/UserGuideFigureFrame.h"
#include "guide/ui/figures/UserGuideFigureShield.h"
#include "guide/ui/figures/UserGuideCleanedSignalPictureModel.h"
#include "guide/ui/figures/UserGuideICADetailPictureModel.h"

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
    qmlRegisterType<UserGuideAnnotationModePictureModel>("Nevoscan.Guide", 1, 0,
                                                         "UserGuideAnnotationModePictureModel");
    qmlRegisterType<UserGuideDrawingPictureModel>("Nevoscan.Guide", 1, 0, "UserGuideDrawingPictureModel");
    qmlRegisterAnonymousType<UserGuideDrawingStripSettings>("Nevoscan.Guide", 1);
}
