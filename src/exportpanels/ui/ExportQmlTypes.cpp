#include "exportpanels/ui/ExportQmlTypes.h"

#include <QtQml/qqml.h>

#include "exportpanels/ui/AnalysisRecordingPickerModel.h"
#include "exportpanels/ui/BatchHandoffViewModel.h"
#include "exportpanels/ui/CurrentViewExportPanelModel.h"
#include "exportpanels/ui/ExportSaveAs.h"
#include "exportpanels/ui/RecordingFilesPanelModel.h"
#include "exportpanels/ui/ResearchHandoffPanelModel.h"
#include "exportpanels/ui/ResearchScopeEditorModel.h"
#include "exportpanels/ui/SegmentExportPanelModel.h"
#include "exportpanels/ui/StartAnalysisPanelModel.h"

void registerExportQmlTypes() {
    qmlRegisterType<CurrentViewExportPanelModel>("Nevoscan.Export", 1, 0, "CurrentViewExportPanelModel");
    qmlRegisterType<ExportSaveAs>("Nevoscan.Export", 1, 0, "ExportSaveAs");
    qmlRegisterType<RecordingFilesPanelModel>("Nevoscan.Export", 1, 0, "RecordingFilesPanelModel");
    qmlRegisterType<SegmentExportPanelModel>("Nevoscan.Export", 1, 0, "SegmentExportPanelModel");
    qmlRegisterType<ResearchHandoffPanelModel>("Nevoscan.Export", 1, 0, "ResearchHandoffPanelModel");
    qmlRegisterType<ResearchScopeEditorModel>("Nevoscan.Export", 1, 0, "ResearchScopeEditorModel");
    qmlRegisterType<StartAnalysisPanelModel>("Nevoscan.Export", 1, 0, "StartAnalysisPanelModel");
    qmlRegisterType<BatchHandoffViewModel>("Nevoscan.Export", 1, 0, "BatchHandoffViewModel");
    qmlRegisterType<AnalysisRecordingPickerModel>("Nevoscan.Export", 1, 0, "AnalysisRecordingPickerModel");
}
