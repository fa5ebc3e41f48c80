#include "exportpanels/ui/ExportQmlTypes.h"

#include <QtQml/qqml.h>

#include "exportpanels/ui/RecordingFilesPanelModel.h"

void registerExportQmlTypes() {
    qmlRegisterType<RecordingFilesPanelModel>("Nevoscan.Export", 1, 0, "RecordingFilesPanelModel");
}
