#include "viewer/ui/ViewerQmlTypes.h"

#include <QQmlEngine>

#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/WaveformRowsItem.h"

void registerViewerQmlTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterType<WaveformRowsItem>(viewerQmlUri, 1, 0, "WaveformRowsItem");
    qmlRegisterType<ViewerModel>(viewerQmlUri, 1, 0, "ViewerModel");
}
