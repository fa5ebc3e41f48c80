/*
 * Registers the annotation models with the QML engine under the viewer's URI, letting QML create
 * only the list model itself.
 */
#include "viewer/ui/AnnotationQmlTypes.h"

#include <QtQml/qqml.h>

#include "viewer/ui/AnnotationActionsModel.h"
#include "viewer/ui/AnnotationEditorModel.h"
#include "viewer/ui/AnnotationListModel.h"
#include "viewer/ui/ViewerQmlTypes.h"

// The static flag makes repeated calls harmless, so more than one start-up path may call this.
void registerViewerAnnotationQmlTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterUncreatableType<AnnotationActionsModel>(viewerQmlUri, 1, 0, "AnnotationActionsModel",
                                                       "Each viewer screen makes its own annotation actions");
    qmlRegisterType<AnnotationListModel>(viewerQmlUri, 1, 0, "AnnotationListModel");
    qmlRegisterUncreatableType<AnnotationEditorModel>(viewerQmlUri, 1, 0, "AnnotationEditorModel",
                                                      "Each screen's actions model owns its editor");
}
