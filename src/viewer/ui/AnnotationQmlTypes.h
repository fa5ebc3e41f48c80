#pragma once

// The annotation list, editor and quick-annotation view-models for QML, under the viewer's URI:
//
//     import Nevoscan.Viewer 1.0
//
// AnnotationActionsModel — one per viewer screen (save, delete, restore, overlays, the draft);
// AnnotationListModel — the list's rows and state over those actions;
// AnnotationEditorModel — the editor of one opening (the actions model owns the screen's one).
void registerViewerAnnotationQmlTypes();
