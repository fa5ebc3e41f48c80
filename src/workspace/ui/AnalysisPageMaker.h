#pragma once

// How a window gets the analysis module pages' view-models without knowing their types: the
// analysis pages' Qt code makes them, and the application hands the window its maker with the
// rest of its context. Each call returns null for a module without a page of its own yet.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "model/research/AnalysisLaunchContext.h"
#include "model/research/AnalysisRunRecord.h"
#include "workspace/WorkspacePages.h"

namespace nevo::analysispages {
class AnalysisModuleSetup;
}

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
    // A module's page core for the compact layout (the host's usesWorkspacePanels false), opened on
    // the context or on a saved run of the module; `onChange` hears every change of its state.
    // The caller casts it to the module's page type. Null for a module without a core page here.
    virtual std::shared_ptr<nevo::analysispages::AnalysisModuleSetup> makeCorePage(
        nevo::ResearchAnalysisKind /*module*/, nevo::AnalysisLaunchContext /*context*/,
        std::optional<nevo::AnalysisRunRecord> /*savedRun*/, std::function<void()> /*onChange*/) {
        return nullptr;
    }
    virtual QObject* makeInspectorPage(nevo::ResearchAnalysisKind module, QObject* viewer, QObject* owner,
                                       PageOpener openPage = {}) = 0;
};
