#pragma once

// How a window gets the Prepare Signal page's view-model without knowing its type: the page's Qt
// code makes it, and the application hands the window its maker with the rest of its context.

#include <QObject>
#include <functional>

#include "base/Uuid.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "workspace/WorkspacePages.h"

class PreparePageMaker {
public:
    // Opens a page of the window the page is shown in (the Research Handoff, an analysis page).
    using PageOpener = std::function<void(const nevo::workspace::WorkspacePageRequest&)>;

    // Opens a saved run's cleaned signal in a tab of the window (the recording's id, the run).
    using CleanedRunOpener = std::function<void(const nevo::Uuid&, const nevo::PreprocessingRun&)>;

    virtual ~PreparePageMaker() = default;
    // The page of a recording of the library; null when the library has no such recording.
    virtual QObject* makePage(const nevo::Uuid& recording, QObject* owner, PageOpener openPage = {},
                              CleanedRunOpener openCleaned = {}) = 0;
};
