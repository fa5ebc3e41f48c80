/*
 * Registers the analysis pages' C++ classes with QML, the named ones under the URI analysisQmlUri
 * at version 1.0. Items that QML instantiates itself, such as the chart, plot and layout items,
 * are creatable; view-models that C++ hands to QML are uncreatable, so documents can use their
 * properties and signals but cannot make one. The single function builds no page and only fills
 * the type registry, so it has to run before QML that imports these names is loaded.
 */
#include "analysispages/ui/AnalysisPageQmlTypes.h"

#include <QtQml/qqml.h>

#include "analysis/ui/AnalysisQmlTypes.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/AnalysisLayoutItems.h"
#include "analysispages/ui/AnalysisLayoutRules.h"
#include "analysispages/ui/AnalysisModulePageModel.h"
#include "analysispages/ui/AnalysisTableModel.h"
#include "analysispages/ui/RegionalBandPowerComparisonPageModel.h"
#include "analysispages/ui/ChartItem.h"
#include "analysispages/ui/PowerSpectrumPageModel.h"
#include "analysispages/ui/ProvenanceDetailValue.h"
#include "analysispages/ui/PsdPlotItem.h"
#include "analysispages/ui/RecordingOverviewPageModel.h"
#include "analysispages/ui/SavedResultViewerModel.h"
#include "analysispages/ui/AperiodicSpectralSlopePageModel.h"
#include "analysispages/ui/SpectrogramPageModel.h"
#include "analysispages/ui/TimeDomainMetricsPageModel.h"
#include "analysispages/ui/BandPowerTimelinePageModel.h"

void registerAnalysisPageQmlTypes() {
    // QML default-constructs a creatable type, so its class has to keep a constructor that can be
    // called without arguments.
    qmlRegisterType<ChartItem>(analysisQmlUri, 1, 0, "ChartItem");
    // The rules hold no state: each engine gets its own object.
    qmlRegisterSingletonType<AnalysisLayoutRules>(
        analysisQmlUri, 1, 0, "AnalysisLayoutRules",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new AnalysisLayoutRules; });
    // The last argument is the message QML reports when a document tries to create the type.
    // Registering it all the same lets documents name the type, for example in a property
    // declaration.
    qmlRegisterUncreatableType<AnalysisTableModel>(analysisQmlUri, 1, 0, "AnalysisTableModel",
                                                   QStringLiteral("made by its page's view-model"));
    // With the base registered, a QML property typed AnalysisModulePageModel can hold any
    // view-model derived from it.
    qmlRegisterUncreatableType<AnalysisModulePageModel>(analysisQmlUri, 1, 0, "AnalysisModulePageModel",
                                                        QStringLiteral("the base of the pages' view-models"));
    // This value type gets no QML name here; it enters the meta-type system so that it can travel
    // inside a QVariant.
    qRegisterMetaType<ProvenanceDetailValue>();
    // The QML names of the two layout items differ from their C++ names. Changing either string
    // breaks the documents that use it, while the C++ still compiles.
    qmlRegisterType<AnalysisFlowItem>(analysisQmlUri, 1, 0, "AnalysisWorkspaceFlow");
    qmlRegisterType<AnalysisParameterColumnsItem>(analysisQmlUri, 1, 0, "AnalysisParameterColumns");
    qmlRegisterUncreatableType<AnalysisFrameModel>(analysisQmlUri, 1, 0, "AnalysisFrameModel",
                                                   QStringLiteral("made by its page's view-model"));
    qmlRegisterType<PsdPlotItem>(analysisQmlUri, 1, 0, "PsdPlotItem");
    qmlRegisterUncreatableType<PowerSpectrumPageModel>(analysisQmlUri, 1, 0, "PowerSpectrumPageModel",
                                                       QStringLiteral("made by the window model"));
    qmlRegisterUncreatableType<SpectrogramPageModel>(analysisQmlUri, 1, 0, "SpectrogramPageModel",
                                                     QStringLiteral("made by the window model"));
    qmlRegisterUncreatableType<TimeDomainMetricsPageModel>(analysisQmlUri, 1, 0, "TimeDomainMetricsPageModel",
                                                           QStringLiteral("made by the window model"));
    qmlRegisterUncreatableType<RecordingOverviewPageModel>(analysisQmlUri, 1, 0, "RecordingOverviewPageModel",
                                                           QStringLiteral("made by the window model"));
    qmlRegisterUncreatableType<AperiodicSpectralSlopePageModel>(
        analysisQmlUri, 1, 0, "AperiodicSpectralSlopePageModel", QStringLiteral("made by the window model"));
    qmlRegisterUncreatableType<RegionalBandPowerComparisonPageModel>(
        analysisQmlUri, 1, 0, "RegionalBandPowerComparisonPageModel",
        QStringLiteral("made by the window model"));
    qmlRegisterUncreatableType<SavedResultViewerModel>(
        analysisQmlUri, 1, 0, "SavedResultViewerModel",
        QStringLiteral("made by the view that shows a saved run"));
    qmlRegisterUncreatableType<SavedOverviewFigureModel>(analysisQmlUri, 1, 0, "SavedOverviewFigureModel",
                                                         QStringLiteral("made by the saved result viewer"));
    qmlRegisterUncreatableType<BandPowerTimelinePageModel>(analysisQmlUri, 1, 0, "BandPowerTimelinePageModel",
                                                           QStringLiteral("made by the window model"));
}
