#include "prepare/ui/PrepareQmlTypes.h"

#include <QtQml/qqml.h>

#include "prepare/ui/IcaLinePlotItem.h"
#include "prepare/ui/PrepareSignalPageModel.h"

void registerPrepareQmlTypes() {
    qmlRegisterUncreatableType<PrepareSignalPageModel>(
        "Nevoscan.Analysis", 1, 0, "PrepareSignalPageModel",
        QStringLiteral("The Prepare Signal page's view-model is made by its host"));
    qmlRegisterType<IcaLinePlotItem>("Nevoscan.Analysis", 1, 0, "IcaLinePlotItem");
}
