#pragma once

// What the compact Workspace tab's view-models read and change: the application's research
// records through the Workspace sections' two views of it, the user's settings (the hidden
// bad-channel decisions), the clock and calendar the dates are written in, the executor of
// background work, the shares of stored exports, the preprocessing report writer, and the
// window's analysis routes.

#include <QString>
#include <functional>
#include <memory>

#include "base/Executor.h"
#include "base/Settings.h"
#include "base/Timestamp.h"
#include "compact/analysis/PhoneAnalysisRoute.h"
#include "compact/sheets/PhoneExportShares.h"
#include "compact/workspace/PhoneAnalysisHistory.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "workspacepages/WorkspaceAssetsAppModel.h"
#include "workspacepages/WorkspacePagesAppModel.h"

struct PhoneWorkspaceSources {
    std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> assets;
    std::shared_ptr<nevo::workspacepages::WorkspacePagesAppModel> pages;
    std::shared_ptr<nevo::Settings> settings;  // may be empty: nothing hidden
    std::shared_ptr<nevo::Executor> executor;
    nevo::compact::PhoneShareServices shares;
    std::function<nevo::ResearchExportArtifact(const nevo::Recording&, const nevo::PreprocessingRun&)>
        writeReport;
    std::function<QString(nevo::compact::PhoneAnalysisRoute)> keepRoute;
    std::function<nevo::Timestamp()> clock;
    nevo::compact::PhoneHistoryCalendar calendar;

    nevo::Timestamp now() const { return clock ? clock() : nevo::Timestamp::now(); }
    // The user's calendar: the system zone, locale and first day of the week.
    static nevo::compact::PhoneHistoryCalendar userCalendar();
};
