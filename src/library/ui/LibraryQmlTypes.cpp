#include "library/ui/LibraryQmlTypes.h"

#include <QQmlEngine>

#include "library/ui/LibraryPageController.h"
#include "library/ui/RecordingColumnController.h"

void registerLibraryQmlTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterType<LibraryPageController>(libraryQmlUri, 1, 0, "LibraryPageController");
    qmlRegisterType<RecordingColumnController>(libraryQmlUri, 1, 0, "RecordingColumnController");
}
