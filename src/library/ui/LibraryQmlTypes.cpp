/*
 * Registers both library controllers under libraryQmlUri 1.0 so QML can name their types but not
 * create them; a static flag makes repeat calls return at once.
 */
#include "library/ui/LibraryQmlTypes.h"

#include <QtQml/qqml.h>

#include "library/ui/LibraryPageController.h"
#include "library/ui/RecordingColumnController.h"

void registerLibraryQmlTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // QML reports this text when a document tries to instantiate either type.
    const QString made = QStringLiteral("The window model makes it (makeLibraryPage, makeRecordingColumn)");
    qmlRegisterUncreatableType<LibraryPageController>(libraryQmlUri, 1, 0, "LibraryPageController", made);
    qmlRegisterUncreatableType<RecordingColumnController>(libraryQmlUri, 1, 0, "RecordingColumnController",
                                                          made);
}
