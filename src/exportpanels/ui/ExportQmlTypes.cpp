#include "exportpanels/ui/ExportQmlTypes.h"

#include <QtQml/qqml.h>

#include "exportpanels/ui/CurrentViewExportPanelModel.h"
#include "exportpanels/ui/ExportSaveAs.h"
#include "exportpanels/ui/RecordingFilesPanelModel.h"
#include "exportpanels/ui/SegmentExportPanelModel.h"

void registerExportQmlTypes() {
    qmlRegisterType<CurrentViewExportPanelModel>("Nevoscan.Export", 1, 0, "CurrentViewExportPanelModel");
    qmlRegisterType<ExportSaveAs>("Nevoscan.Export", 1, 0, "ExportSaveAs");
    qmlRegisterType<RecordingFilesPanelModel>("Nevoscan.Export", 1, 0, "RecordingFilesPanelModel");
    qmlRegisterType<SegmentExportPanelModel>("Nevoscan.Export", 1, 0, "SegmentExportPanelModel");
}
