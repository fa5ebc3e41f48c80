#include "viewer/ui/AnnotationQmlTypes.h"

#include <QQmlEngine>

#include "viewer/ui/AnnotationActionsModel.h"
#include "viewer/ui/AnnotationEditorModel.h"
#include "viewer/ui/AnnotationListModel.h"
#include "viewer/ui/ViewerQmlTypes.h"

void registerViewerAnnotationQmlTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterType<AnnotationActionsModel>(viewerQmlUri, 1, 0, "AnnotationActionsModel");
    qmlRegisterType<AnnotationListModel>(viewerQmlUri, 1, 0, "AnnotationListModel");
    qmlRegisterUncreatableType<AnnotationEditorModel>(viewerQmlUri, 1, 0, "AnnotationEditorModel",
                                                      "Each screen's actions model owns its editor");
}
