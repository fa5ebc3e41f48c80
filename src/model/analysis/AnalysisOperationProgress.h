#pragma once

// Progress of one long-running task (a preview load, a scan, an ICA fit, an export), as the
// progress cards show it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/Json.h"

namespace nevo {

// The raw value is also the display name and the identifier.
enum class AnalysisOperationKind {
    loadPreview,
    badChannelSuggestions,
    badStretches,
    driftScoring,
    detrendHighPassPreview,
    rereferencePreview,
    asrPreview,
    icaDecomposition,
    icaReconstructionPreview,
    topomapComputation,
    psdBandPowerComputation,
    exportGeneration,
    analysisRecompute,
};
inline constexpr std::array<AnalysisOperationKind, 13> kAllAnalysisOperationKinds = {
    AnalysisOperationKind::loadPreview,
    AnalysisOperationKind::badChannelSuggestions,
    AnalysisOperationKind::badStretches,
    AnalysisOperationKind::driftScoring,
    AnalysisOperationKind::detrendHighPassPreview,
    AnalysisOperationKind::rereferencePreview,
    AnalysisOperationKind::asrPreview,
    AnalysisOperationKind::icaDecomposition,
    AnalysisOperationKind::icaReconstructionPreview,
    AnalysisOperationKind::topomapComputation,
    AnalysisOperationKind::psdBandPowerComputation,
    AnalysisOperationKind::exportGeneration,
    AnalysisOperationKind::analysisRecompute,
};
std::string_view toRaw(AnalysisOperationKind kind);
bool fromRaw(std::string_view raw, AnalysisOperationKind& kind);

struct AnalysisOperationProgress {
    Uuid id;
    AnalysisOperationKind kind = AnalysisOperationKind::loadPreview;
    std::string phase;
    std::string message;
    std::optional<double> fractionCompleted;  // 0...1; absent while unknown
    double elapsedSeconds = 0;
    bool isIndeterminate = false;
    bool isCancelable = false;
    Timestamp startedAt;
    std::int64_t warningCount = 0;

    // "13%": the fraction clamped to 0...1, as a whole percentage rounded half away from zero;
    // absent when the fraction is absent or not finite.
    std::optional<std::string> percentText() const;

    bool operator==(const AnalysisOperationProgress&) const = default;
};

void toJson(json::Json& out, const AnalysisOperationProgress& value);
void fromJson(const json::Json& in, AnalysisOperationProgress& value);

}  // namespace nevo
