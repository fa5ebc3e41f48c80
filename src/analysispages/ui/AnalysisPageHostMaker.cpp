#include "analysispages/ui/AnalysisPageHostMaker.h"

#include "viewer/ui/ViewerModel.h"

bool AnalysisPageHostMaker::hasPage(nevo::ResearchAnalysisKind module) const {
    return host_.model && hasAnalysisPage(module);
}

QObject* AnalysisPageHostMaker::makePage(nevo::ResearchAnalysisKind module, nevo::AnalysisLaunchContext context,
                                         QObject* owner) {
    return makeAnalysisPageModel(module, std::move(context), host_, owner);
}

QObject* AnalysisPageHostMaker::makeInspectorPage(nevo::ResearchAnalysisKind module, QObject* viewer,
                                                  QObject* owner) {
    auto* screen = qobject_cast<ViewerModel*>(viewer);
    return screen ? makeInspectorAnalysisPageModel(module, *screen, host_, owner) : nullptr;
}
