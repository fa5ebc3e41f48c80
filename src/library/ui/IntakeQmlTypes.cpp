#include "library/ui/IntakeQmlTypes.h"

#include <QQmlEngine>

#include "library/ui/CSVImportPanelModel.h"
#include "library/ui/IntakeController.h"
#include "library/ui/IntakeReturnKey.h"
#include "library/ui/NameRecordingPanelModel.h"

void registerIntakeQmlTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterType<IntakeController>("Nevoscan.Library", 1, 0, "IntakeController");
    qmlRegisterType<IntakeReturnKey>("Nevoscan.Library", 1, 0, "IntakeReturnKey");
    qmlRegisterType<NameRecordingPanelModel>("Nevoscan.Library", 1, 0, "NameRecordingPanelModel");
    qmlRegisterType<CSVImportPanelModel>("Nevoscan.Library", 1, 0, "CSVImportPanelModel");
}
