/*
 * Makes the export panels' C++ classes known to the QML engine under one module name and version.
 * Panel models are registered as creatable, so a QML file can declare one and set its inputs,
 * while the parts of the Batch Handoff wizard are registered by type only. The registration has to
 * run before a QML file that imports the module is loaded. The strings are the names QML uses, so
 * renaming a class here means changing those files too.
 */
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
    // The engine reports this text when QML tries to create a part itself. The steps, footer and
    // job parts take their page in the constructor, so QML could not make them; registering the
    // types still lets it read the properties of the parts a wizard hands out.
    const QString part = QStringLiteral("Each Batch Handoff wizard makes its own parts");
    qmlRegisterUncreatableType<BatchOutputPart>("Nevoscan.Export", 1, 0, "BatchOutputPart", part);
    qmlRegisterUncreatableType<BatchRecordingsPart>("Nevoscan.Export", 1, 0, "BatchRecordingsPart", part);
    qmlRegisterUncreatableType<BatchWindowsPart>("Nevoscan.Export", 1, 0, "BatchWindowsPart", part);
    qmlRegisterUncreatableType<BatchManualWindowsPart>("Nevoscan.Export", 1, 0, "BatchManualWindowsPart",
                                                       part);
    qmlRegisterUncreatableType<BatchSourcesPart>("Nevoscan.Export", 1, 0, "BatchSourcesPart", part);
    qmlRegisterUncreatableType<BatchCheckPart>("Nevoscan.Export", 1, 0, "BatchCheckPart", part);
    qmlRegisterUncreatableType<BatchStepsPart>("Nevoscan.Export", 1, 0, "BatchStepsPart", part);
    qmlRegisterUncreatableType<BatchFooterPart>("Nevoscan.Export", 1, 0, "BatchFooterPart", part);
    qmlRegisterUncreatableType<BatchJobPart>("Nevoscan.Export", 1, 0, "BatchJobPart", part);
    qmlRegisterType<AnalysisRecordingPickerModel>("Nevoscan.Export", 1, 0, "AnalysisRecordingPickerModel");
}
