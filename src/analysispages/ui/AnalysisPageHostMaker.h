/*
 * Keeps the host context and passes each request on to the page factories, without tracking the
 * pages it made. QML pages are created with the caller's `owner`, core pages are shared through
 * the returned pointer, and either can be null, so callers must check.
 */
#pragma once

// The window's maker of analysis module pages over the application model's view for them.

#include "analysispages/ui/AnalysisPageHosts.h"
#include "workspace/ui/AnalysisPageMaker.h"

class AnalysisPageHostMaker final : public AnalysisPageMaker {
public:
    explicit AnalysisPageHostMaker(AnalysisPageHostContext host) : host_(std::move(host)) {}
    bool hasPage(nevo::ResearchAnalysisKind module) const override;
    QObject* makePage(nevo::ResearchAnalysisKind module, nevo::AnalysisLaunchContext context, QObject* owner,
                      PageOpener openPage = {}, RecordingOpener openRecording = {}) override;
    std::shared_ptr<nevo::analysispages::AnalysisModuleSetup> makeCorePage(
        nevo::ResearchAnalysisKind module, nevo::AnalysisLaunchContext context,
        std::optional<nevo::AnalysisRunRecord> savedRun, std::function<void()> onChange) override;
    QObject* makeInspectorPage(nevo::ResearchAnalysisKind module, QObject* viewer, QObject* owner,
                               PageOpener openPage = {}) override;

private:
    // Not altered after construction; openers given for one page go into a copy and don't reach
    // the next.
    AnalysisPageHostContext host_;
};
