#include "analysispages/ui/AnalysisPageHostMaker.h"

#include "viewer/ui/ViewerModel.h"

bool AnalysisPageHostMaker::hasPage(nevo::ResearchAnalysisKind module) const {
    return host_.model && hasAnalysisPage(module);
}

QObject* AnalysisPageHostMaker::makePage(nevo::ResearchAnalysisKind module,
                                         nevo::AnalysisLaunchContext context, QObject* owner,
                                         PageOpener openPage, RecordingOpener openRecording) {
    AnalysisPageHostContext host = host_;
    host.openPage = std::move(openPage);
    host.openRecording = std::move(openRecording);
    return makeAnalysisPageModel(module, std::move(context), host, owner);
}

QObject* AnalysisPageHostMaker::makeInspectorPage(nevo::ResearchAnalysisKind module, QObject* viewer,
                                                  QObject* owner, PageOpener openPage) {
    auto* screen = qobject_cast<ViewerModel*>(viewer);
    AnalysisPageHostContext host = host_;
    host.openPage = std::move(openPage);
    return screen ? makeInspectorAnalysisPageModel(module, *screen, host, owner) : nullptr;
}
