/*
 * Registers the intake types with the QML engine once per process; the panel models and the
 * controller can be named in QML but not created there, while IntakeReturnKey can be.
 */
#include "library/ui/IntakeQmlTypes.h"

#include <QtQml/qqml.h>

#include "library/ui/CSVImportPanelModel.h"
#include "library/ui/IntakeController.h"
#include "library/ui/IntakeReturnKey.h"
#include "library/ui/NameRecordingPanelModel.h"

void registerIntakeQmlTypes() {
    // The flag is a plain static without a lock, so calls must not overlap.
    static bool done = false;
    if (done) return;
    done = true;
    // QML reports this text when a document tries to create one of these types.
    const QString made =
        QStringLiteral("The window model makes it (makeIntake, makeNamingPanel, makeCSVImportPanel)");
    qmlRegisterUncreatableType<IntakeController>("Nevoscan.Library", 1, 0, "IntakeController", made);
    qmlRegisterType<IntakeReturnKey>("Nevoscan.Library", 1, 0, "IntakeReturnKey");
    qmlRegisterUncreatableType<NameRecordingPanelModel>("Nevoscan.Library", 1, 0, "NameRecordingPanelModel",
                                                        made);
    qmlRegisterUncreatableType<CSVImportPanelModel>("Nevoscan.Library", 1, 0, "CSVImportPanelModel", made);
}
