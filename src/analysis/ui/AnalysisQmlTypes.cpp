/*
 * Registers the strip view with QML under the shared module URI, version 1.0.
 */
#include "analysis/ui/AnalysisQmlTypes.h"

#include <QtQml/qqml.h>

#include "analysis/ui/RecordingActivityStripView.h"

void registerAnalysisQmlTypes() {
    qmlRegisterType<RecordingActivityStripView>(analysisQmlUri, 1, 0, "RecordingActivityStripView");
}
