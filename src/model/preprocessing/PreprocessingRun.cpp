/*
 * Gives a run its copy, move and comparison functions and decides whether it carries legacy
 * content. The functions are defaulted here because the type of icaRemoval is only declared in the
 * header; its full definition has to be included above them.
 */
#include "model/preprocessing/PreprocessingRun.h"

#include <algorithm>

#include "model/preprocessing/PreprocessingRunSource.h"
#include "model/quality/ChannelReviews.h"

namespace nevo {

PreprocessingRun::PreprocessingRun() = default;
PreprocessingRun::PreprocessingRun(const PreprocessingRun&) = default;
PreprocessingRun::PreprocessingRun(PreprocessingRun&&) noexcept = default;
PreprocessingRun& PreprocessingRun::operator=(const PreprocessingRun&) = default;
PreprocessingRun& PreprocessingRun::operator=(PreprocessingRun&&) noexcept = default;
PreprocessingRun::~PreprocessingRun() = default;
bool PreprocessingRun::operator==(const PreprocessingRun&) const = default;

std::optional<std::string> PreprocessingRun::legacyAuditNote() const {
    // One match is enough: a single suggestion without a detectorVersion marks the run. A missing
    // input contract and icaRemoval play no part.
    const bool legacy = std::any_of(steps.begin(), steps.end(), isLegacyPreprocessingStep) ||
                        std::any_of(suggestedBadChannels.begin(), suggestedBadChannels.end(),
                                    [](const SuggestedBadChannel& s) { return !s.detectorVersion; }) ||
                        asrResult || icaResult || provenance.asrSummary || provenance.icaSummary;
    if (!legacy) return std::nullopt;
    return std::string(kLegacyPreprocessingAuditNote);
}

}  // namespace nevo
