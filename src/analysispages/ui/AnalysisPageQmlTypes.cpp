#include "analysispages/ui/AnalysisPageQmlTypes.h"

#include <QtQml/qqml.h>

#include "analysis/ui/AnalysisQmlTypes.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/ChartItem.h"
#include "analysispages/ui/TimeDomainPageModel.h"
#include "analysispages/ui/TimelinePageModel.h"

void registerAnalysisPageQmlTypes() {
    qmlRegisterType<ChartItem>(analysisQmlUri, 1, 0, "ChartItem");
    qmlRegisterUncreatableType<AnalysisFrameModel>(analysisQmlUri, 1, 0, "AnalysisFrameModel",
                                                   QStringLiteral("made by its page's view-model"));
    qmlRegisterUncreatableType<TimeDomainPageModel>(analysisQmlUri, 1, 0, "TimeDomainPageModel",
                                                    QStringLiteral("made by the window model"));
    qmlRegisterUncreatableType<TimelinePageModel>(analysisQmlUri, 1, 0, "TimelinePageModel",
                                                  QStringLiteral("made by the window model"));
}
