#pragma once

// What one preview stage of signal preparation returns: the traces it was given, the traces it
// produced (possibly none), the before/after summary of the two and the stage's warnings.
// In memory only.

#include <string>
#include <vector>

#include "model/preprocessing/PreprocessingComparisonRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

struct PreprocessingPreviewResult {
    std::vector<SignalTrace> beforeTraces;
    std::vector<SignalTrace> afterTraces;
    PreprocessingComparisonSummary comparison;
    std::vector<std::string> warnings;

    bool operator==(const PreprocessingPreviewResult&) const = default;
};

}  // namespace nevo
