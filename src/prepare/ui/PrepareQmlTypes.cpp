/*
 * Makes the page's C++ types known to QML under one module, version 1.0. It has to run before QML
 * that uses these types is loaded.
 */
#include "prepare/ui/PrepareQmlTypes.h"

#include <QtQml/qqml.h>

#include "prepare/ui/IcaLinePlotItem.h"
#include "prepare/ui/PrepareSignalPageModel.h"

void registerPrepareQmlTypes() {
    // Uncreatable types can be named in QML, for instance as a property's type, but trying to
    // create one there fails with the given message.
    qmlRegisterUncreatableType<PrepareSignalPageModel>(
        "Nevoscan.Analysis", 1, 0, "PrepareSignalPageModel",
        QStringLiteral("The Prepare Signal page's view-model is made by its host"));
    // One message serves all the parts, since QML reaches them through the page.
    const QString part = QStringLiteral("Each Prepare Signal page makes its own parts");
    qmlRegisterUncreatableType<PrepareWindowPart>("Nevoscan.Analysis", 1, 0, "PrepareWindowPart", part);
    qmlRegisterUncreatableType<PrepareChannelsPart>("Nevoscan.Analysis", 1, 0, "PrepareChannelsPart", part);
    qmlRegisterUncreatableType<PrepareFiltersPart>("Nevoscan.Analysis", 1, 0, "PrepareFiltersPart", part);
    qmlRegisterUncreatableType<PrepareReferencePart>("Nevoscan.Analysis", 1, 0, "PrepareReferencePart", part);
    qmlRegisterUncreatableType<PrepareFiguresPart>("Nevoscan.Analysis", 1, 0, "PrepareFiguresPart", part);
    qmlRegisterUncreatableType<PrepareBadChannelsPart>("Nevoscan.Analysis", 1, 0, "PrepareBadChannelsPart",
                                                       part);
    qmlRegisterUncreatableType<PrepareReviewPart>("Nevoscan.Analysis", 1, 0, "PrepareReviewPart", part);
    qmlRegisterUncreatableType<PrepareICAPart>("Nevoscan.Analysis", 1, 0, "PrepareICAPart", part);
    qmlRegisterUncreatableType<PrepareActionsPart>("Nevoscan.Analysis", 1, 0, "PrepareActionsPart", part);
    // The plot is the one type QML may create itself, as it needs only a parent item.
    qmlRegisterType<IcaLinePlotItem>("Nevoscan.Analysis", 1, 0, "IcaLinePlotItem");
}
