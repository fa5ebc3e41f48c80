/*
 * Registers the side panels' types with QML under the viewer's URI, version 1.0. Types that QML
 * may create itself go through qmlRegisterType. The two that a viewer screen hands out are
 * uncreatable: QML can name them and read their properties, and an attempt to create one reports
 * the given reason.
 */
#include "viewer/ui/ViewerPanelQmlTypes.h"

#include <QtQml/qqml.h>

#include "viewer/ui/ChannelsPanelModel.h"
#include "viewer/ui/FilterPanelModel.h"
#include "viewer/ui/LiveSpectrumModel.h"
#include "viewer/ui/MontagePanelModel.h"
#include "viewer/ui/RecordingDetailsModel.h"
#include "viewer/ui/ViewerInspectorModel.h"
#include "viewer/ui/ViewerSheetsModel.h"
#include "viewer/ui/ViewerQmlTypes.h"

void registerViewerPanelQmlTypes() {
    // A second call returns at once, so several callers may each ask for the registration.
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterType<FilterPanelModel>(viewerQmlUri, 1, 0, "FilterPanelModel");
    qmlRegisterType<ChannelsPanelModel>(viewerQmlUri, 1, 0, "ChannelsPanelModel");
    qmlRegisterType<MontagePanelModel>(viewerQmlUri, 1, 0, "MontagePanelModel");
    qmlRegisterType<RecordingDetailsModel>(viewerQmlUri, 1, 0, "RecordingDetailsModel");
    qmlRegisterType<LiveSpectrumModel>(viewerQmlUri, 1, 0, "LiveSpectrumModel");
    qmlRegisterType<LiveSpectrumPlotItem>(viewerQmlUri, 1, 0, "LiveSpectrumPlot");
    const QString part = QStringLiteral("Each viewer screen makes its own parts");
    qmlRegisterUncreatableType<ViewerInspectorModel>(viewerQmlUri, 1, 0, "ViewerInspectorModel", part);
    qmlRegisterUncreatableType<ViewerSheetsModel>(viewerQmlUri, 1, 0, "ViewerSheetsModel", part);
}
