#pragma once

// Where the analysis module pages' view-models are made: for a page tab from its inputs, and
// for the inspector beside a viewer's traces from that viewer's window, rows and filter. Each
// returns null for a module whose page has not been built yet (its host shows a placeholder).

#include <QObject>
#include <functional>
#include <memory>

#include "analysispages/AnalysisPageAppModel.h"
#include "base/Executor.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/research/AnalysisLaunchContext.h"
#include "workspace/WorkspacePages.h"

class ViewerModel;

struct AnalysisPageHostContext {
    std::shared_ptr<nevo::analysispages::AnalysisPageAppModel> model;
    std::shared_ptr<nevo::Executor> executor;
    // Opens a page of the window (the Research Handoff a result seeds); may be absent.
    std::function<void(const nevo::workspace::WorkspacePageRequest&)> openPage = {};
    // Opens (or selects) a recording's viewer tab at a time; may be absent.
    std::function<void(const nevo::Uuid&, double)> openRecording = {};
};

// Whether a module has a page of its own.
bool hasAnalysisPage(nevo::ResearchAnalysisKind module);

QObject* makeAnalysisPageModel(nevo::ResearchAnalysisKind module, nevo::AnalysisLaunchContext context,
                               const AnalysisPageHostContext& host, QObject* owner);

// The page pushed on a viewer's inspector: the viewer's window and filter, the channels of its
// selected rows (every row on screen without a selection), the raw recording.
QObject* makeInspectorAnalysisPageModel(nevo::ResearchAnalysisKind module, ViewerModel& viewer,
                                        const AnalysisPageHostContext& host, QObject* owner);
