#pragma once

// A module's page core by the module's kind, over a host: what the window's page maker hands the
// compact layout (its host with usesWorkspacePanels false) and what the tools open headless.

#include <memory>
#include <optional>

#include "analysispages/AnalysisModulePage.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/research/AnalysisLaunchContext.h"
#include "model/research/AnalysisRunRecord.h"

namespace nevo::analysispages {

// The page of the module with its standard engines (the Recording Overview's with no viewer
// actions of its own: it opens the viewer through the launch context or asks the page to).
std::shared_ptr<AnalysisModuleSetup> makeModuleCore(ResearchAnalysisKind module,
                                                    AnalysisLaunchContext context,
                                                    std::optional<AnalysisRunRecord> savedRun,
                                                    AnalysisPageContext host);

}  // namespace nevo::analysispages
