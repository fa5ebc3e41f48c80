/*
 * Makes the viewer's C++ types known to QML under viewerQmlUri, version 1.0. The screen's parts
 * are uncreatable, because a ViewerModel makes them and QML reaches them through it, while the
 * annotation types are added by their own function in the same pass. It has to run before QML that
 * imports the module is loaded.
 */
#include "viewer/ui/ViewerQmlTypes.h"

#include <QtQml/qqml.h>

#include "viewer/ui/AnnotationQmlTypes.h"
#include "viewer/ui/TraceDrawingCanvas.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerCommands.h"
#include "viewer/ui/ViewerCompareHeaderModel.h"
#include "viewer/ui/ViewerDisplayModel.h"
#include "viewer/ui/ViewerGoToPanelModel.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "viewer/ui/ViewerToolsModel.h"
#include "viewer/ui/WaveformRowsItem.h"

void registerViewerQmlTypes() {
    // Guards the whole list, so the app's registration and a test's own call can both run in one
    // process.
    static bool done = false;
    if (done) return;
    done = true;
    const QString part = QStringLiteral("Each viewer screen makes its own parts");
    qmlRegisterType<WaveformRowsItem>(viewerQmlUri, 1, 0, "WaveformRowsItem");
    qmlRegisterType<ViewerModel>(viewerQmlUri, 1, 0, "ViewerModel");
    qmlRegisterUncreatableType<ViewerPagingModel>(viewerQmlUri, 1, 0, "ViewerPagingModel", part);
    qmlRegisterUncreatableType<ViewerDisplayModel>(viewerQmlUri, 1, 0, "ViewerDisplayModel", part);
    qmlRegisterUncreatableType<ViewerToolsModel>(viewerQmlUri, 1, 0, "ViewerToolsModel", part);
    qmlRegisterUncreatableType<ViewerAnnotationsModel>(viewerQmlUri, 1, 0, "ViewerAnnotationsModel", part);
    qmlRegisterUncreatableType<ViewerCommands>(viewerQmlUri, 1, 0, "ViewerCommands", part);
    qmlRegisterUncreatableType<ViewerGoToPanelModel>(viewerQmlUri, 1, 0, "ViewerGoToPanelModel", part);
    qmlRegisterType<ViewerCompareHeaderModel>(viewerQmlUri, 1, 0, "ViewerCompareHeaderModel");
    registerViewerAnnotationQmlTypes();
    qmlRegisterType<TraceDrawingCanvas>(viewerQmlUri, 1, 0, "TraceDrawingCanvas");
}
