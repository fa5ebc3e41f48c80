/*
 * Answers page requests from one stored host context. The QML page makers put the caller's openers
 * into a copy of it, while makeCorePage() fills a plain core context that has no openers, only a
 * change callback.
 */
#include "analysispages/ui/AnalysisPageHostMaker.h"

#include "analysispages/AnalysisModuleCores.h"
#include "viewer/ui/ViewerModel.h"

namespace ap = nevo::analysispages;

bool AnalysisPageHostMaker::hasPage(nevo::ResearchAnalysisKind module) const {
    return host_.model && hasAnalysisPage(module);
}

QObject* AnalysisPageHostMaker::makePage(nevo::ResearchAnalysisKind module,
                                         nevo::AnalysisLaunchContext context, QObject* owner,
                                         PageOpener openPage, RecordingOpener openRecording) {
    AnalysisPageHostContext host = host_;
    // Replaces the opener even when the caller passed none, so one stored in host_ is not a
    // fallback.
    host.openPage = std::move(openPage);
    host.openRecording = std::move(openRecording);
    return makeAnalysisPageModel(module, std::move(context), host, owner);
}

QObject* AnalysisPageHostMaker::makeInspectorPage(nevo::ResearchAnalysisKind module, QObject* viewer,
                                                  QObject* owner, PageOpener openPage) {
    // The cast gives null for a null viewer or another type of object, and the result is then null
    // too.
    auto* screen = qobject_cast<ViewerModel*>(viewer);
    AnalysisPageHostContext host = host_;
    host.openPage = std::move(openPage);
    return screen ? makeInspectorAnalysisPageModel(module, *screen, host, owner) : nullptr;
}

std::shared_ptr<ap::AnalysisModuleSetup> AnalysisPageHostMaker::makeCorePage(
    nevo::ResearchAnalysisKind module, nevo::AnalysisLaunchContext context,
    std::optional<nevo::AnalysisRunRecord> savedRun, std::function<void()> onChange) {
    if (!host_.model || !host_.executor) return nullptr;
    ap::AnalysisPageContext host;
    host.model = host_.model;
    host.executor = host_.executor;
    // The opposite of pageHost(), which turns the workspace panels on for the QML pages.
    host.usesWorkspacePanels = false;
    host.onChange = std::move(onChange);
    return ap::makeModuleCore(module, std::move(context), std::move(savedRun), std::move(host));
}
