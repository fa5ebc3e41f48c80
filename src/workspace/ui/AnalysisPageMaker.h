#pragma once

// How a window gets the analysis module pages' view-models without knowing their types: the
// analysis pages' Qt code makes them, and the application hands the window its maker with the
// rest of its context. Each call returns null for a module without a page of its own yet.

#include <QObject>
#include <QString>

#include "model/research/AnalysisLaunchContext.h"

class AnalysisPageMaker {
public:
    virtual ~AnalysisPageMaker() = default;
    virtual bool hasPage(nevo::ResearchAnalysisKind module) const = 0;
    // A page tab's page over the context it was opened with.
    virtual QObject* makePage(nevo::ResearchAnalysisKind module, nevo::AnalysisLaunchContext context,
                              QObject* owner) = 0;
    // The page pushed on a viewer screen's inspector; `viewer` is that screen's view-model.
    virtual QObject* makeInspectorPage(nevo::ResearchAnalysisKind module, QObject* viewer, QObject* owner) = 0;
};
