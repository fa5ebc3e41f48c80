#pragma once

// The export panels' C++ types for QML, under Nevoscan.Export 1.0 after registerExportQmlTypes():
//
// RecordingFilesPanelModel — the Recording Files panel's state and runs.
// ExportSaveAs — the proposal and the copy behind every panel's "Save As…".

void registerExportQmlTypes();
