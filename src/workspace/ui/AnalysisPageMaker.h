#pragma once

// How a window gets the analysis module pages' view-models without knowing their types: the
// analysis pages' Qt code makes them, and the application hands the window its maker with the
// rest of its context. Each call returns null for a module without a page of its own yet.

#include <QObject>
#include <QString>
#include <functional>

#include "model/research/AnalysisLaunchContext.h"
#include "workspace/WorkspacePages.h"

class AnalysisPageMaker {
public:
    // Opens a page of the window the page is shown in (the Research Handoff a result seeds).
    using PageOpener = std::function<void(const nevo::workspace::WorkspacePageRequest&)>;
    // Opens (or selects) a recording's viewer tab at a time in seconds.
    using RecordingOpener = std::function<void(const nevo::Uuid&, double)>;

    virtual ~AnalysisPageMaker() = default;
    virtual bool hasPage(nevo::ResearchAnalysisKind module) const = 0;
    // A page tab's page over the context it was opened with.
    virtual QObject* makePage(nevo::ResearchAnalysisKind module, nevo::AnalysisLaunchContext context,
                              QObject* owner, PageOpener openPage = {},
                              RecordingOpener openRecording = {}) = 0;
    // The page pushed on a viewer screen's inspector; `viewer` is that screen's view-model.
    virtual QObject* makeInspectorPage(nevo::ResearchAnalysisKind module, QObject* viewer, QObject* owner,
                                       PageOpener openPage = {}) = 0;
};
