#include "viewer/ui/ViewerQmlTypes.h"

#include <QQmlEngine>

#include "viewer/ui/AnnotationQmlTypes.h"
#include "viewer/ui/ViewerCommands.h"
#include "viewer/ui/ViewerCompareHeaderModel.h"
#include "viewer/ui/ViewerGoToPanelModel.h"
#include "viewer/ui/TraceDrawingCanvas.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerToolsModel.h"
#include "viewer/ui/WaveformRowsItem.h"

void registerViewerQmlTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterType<WaveformRowsItem>(viewerQmlUri, 1, 0, "WaveformRowsItem");
    qmlRegisterType<ViewerModel>(viewerQmlUri, 1, 0, "ViewerModel");
    qmlRegisterType<ViewerCommands>(viewerQmlUri, 1, 0, "ViewerCommands");
    qmlRegisterType<ViewerGoToPanelModel>(viewerQmlUri, 1, 0, "ViewerGoToPanelModel");
    qmlRegisterType<ViewerCompareHeaderModel>(viewerQmlUri, 1, 0, "ViewerCompareHeaderModel");
    registerViewerAnnotationQmlTypes();
    qmlRegisterType<ViewerToolsModel>(viewerQmlUri, 1, 0, "ViewerToolsModel");
    qmlRegisterType<TraceDrawingCanvas>(viewerQmlUri, 1, 0, "TraceDrawingCanvas");
}
