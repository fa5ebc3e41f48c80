/*
 * Registers the kit's rules singleton and its record list type with QML, once per process however
 * often it is called.
 */
#include "kit/ui/KitListQmlTypes.h"

#include <QCoreApplication>
#include <QtQml/qqml.h>

#include "kit/ui/RecordList.h"
#include "kit/ui/KitQmlTypes.h"
#include "kit/ui/KitRules.h"

void registerKitListTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterSingletonType<KitRules>(kitQmlUri, 1, 0, "KitRules", [](QQmlEngine*, QJSEngine*) -> QObject* {
        auto* rules = new KitRules;
        // The version is read when an engine first needs the singleton, so the application must
        // have set it by then.
        rules->setRunningVersion(QCoreApplication::applicationVersion());
        return rules;
    });
    qmlRegisterUncreatableType<RecordListModel>(kitQmlUri, 1, 0, "RecordListModel",
                                                QStringLiteral("View-models hand out their lists"));
}

// RecordList.h has no source file of its own: its meta-object code is compiled here.
#include "moc_RecordList.cpp"
