#include "guide/ui/GuideQmlTypes.h"

#include <QtQml/qqml.h>

#include "guide/ui/UserGuideNavigationModel.h"

void registerGuideQmlTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterType<UserGuideNavigationModel>("Nevoscan.Guide", 1, 0, "UserGuideNavigationModel");
}
