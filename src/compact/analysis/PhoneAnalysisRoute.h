#pragma once

// A request to show one analysis module page in the compact layout: the module and the launch
// context it opens with, under an id of its own. Every route made is new, so two launches of the
// same module and context are two pages; routes compare and hash by their id alone.

#include <functional>

#include "analysispages/AnalysisCatalogue.h"
#include "base/Uuid.h"
#include "model/research/AnalysisLaunchContext.h"

namespace nevo::compact {

struct PhoneAnalysisRoute {
    Uuid id = Uuid::random();
    analysispages::ResearchAnalysisModule module = analysispages::ResearchAnalysisModule::powerSpectrum;
    AnalysisLaunchContext context;

    bool operator==(const PhoneAnalysisRoute& other) const { return id == other.id; }
};

}  // namespace nevo::compact

template <>
struct std::hash<nevo::compact::PhoneAnalysisRoute> {
    std::size_t operator()(const nevo::compact::PhoneAnalysisRoute& route) const noexcept {
        return std::hash<nevo::Uuid>{}(route.id);
    }
};
