#pragma once

// What a tab showing a saved preprocessing run says about it: the inspector's "Shown here"
// facts (the removed components, what became of the confirmed bad channels) and the toolbar
// chip's text and spoken label.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/preprocessing/PreprocessingRun.h"
#include "model/quality/ICADecomposition.h"

namespace nevo {

// "No ICA" without a removal, else the removed indexes ascending as "IC03 eye", joined as a
// phrase (an index beyond the scores has no label word).
std::string removedComponentsText(const PreprocessingRun& run);
// The same for the removed indexes (any order) of a decomposition; empty when none is removed.
std::string removedComponentsText(const ICADecomposition& decomposition, std::vector<std::int64_t> removed);
// "None marked" without confirmed marks, else "T4 left out, Fp2 and F8 rebuilt".
std::string badChannelsText(const PreprocessingRun& run);

// The inspector's facts for a run.
struct CleanedRunFacts {
    std::string data;  // "Saved Preprocessing Run | <name>"
    std::string removed;
    std::string badChannels;
    bool operator==(const CleanedRunFacts&) const = default;
};
CleanedRunFacts cleanedRunFacts(const PreprocessingRun& run);

// "Preprocessed", "ICA cleaned | 3 removed", or "ICA | 3" when tight.
std::string cleanedChipText(std::optional<std::int64_t> removedCount, bool isTight);
// "Preprocessed signal", or "ICA cleaned, 3 components removed".
std::string cleanedChipSpokenText(std::optional<std::int64_t> removedCount);

}  // namespace nevo
