#include "viewer/ui/ViewerQmlTypes.h"

#include <QQmlEngine>

#include "viewer/ui/WaveformRowsItem.h"

void registerViewerQmlTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterType<WaveformRowsItem>(viewerQmlUri, 1, 0, "WaveformRowsItem");
}
