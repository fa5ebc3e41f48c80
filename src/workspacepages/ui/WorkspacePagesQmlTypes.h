#pragma once

// The Analysis and Workspace sections' C++ types for QML, under Nevoscan.WorkspacePages 1.0 after
// registerWorkspacePagesQmlTypes(): AnalysisSectionModel, PreprocessingRunsModel, WorkspaceOverviewModel,
// WorkspaceAssetPageModel, WindowEditorModel, VerifiedShareModel.

void registerWorkspacePagesQmlTypes();
