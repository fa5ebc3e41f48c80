#pragma once

// How a window gets the Prepare Signal page's view-model without knowing its type: the page's Qt
// code makes it, and the application hands the window its maker with the rest of its context.

#include <QObject>
#include <functional>

#include "base/Uuid.h"
#include "workspace/WorkspacePages.h"

class PreparePageMaker {
public:
    // Opens a page of the window the page is shown in (the Research Handoff, an analysis page).
    using PageOpener = std::function<void(const nevo::workspace::WorkspacePageRequest&)>;

    virtual ~PreparePageMaker() = default;
    // The page of a recording of the library; null when the library has no such recording.
    virtual QObject* makePage(const nevo::Uuid& recording, QObject* owner, PageOpener openPage = {}) = 0;
};
