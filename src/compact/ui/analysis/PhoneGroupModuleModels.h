#pragma once

// The module models of the compact channel-group, band power timeline and Recording Overview
// pages (the windows and the groups editor, the preset card, the map's taps and the annotations
// switch), made by the module page's model over the page core it made. Each has an invokable
// `pageChanged()` that the page's model calls after every change of the core.

#include <QObject>
#include <memory>

#include "analysispages/AnalysisCatalogue.h"
#include "analysispages/AnalysisModulePage.h"

// The module's model, owned by `parent`; null for another module or core.
QObject* makeGroupModuleModel(nevo::analysispages::ResearchAnalysisModule module,
                              const std::shared_ptr<nevo::analysispages::AnalysisModuleSetup>& core,
                              QObject* parent);
