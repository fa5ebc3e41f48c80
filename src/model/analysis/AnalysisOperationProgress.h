#pragma once

// Progress of one long-running task (a preview load, a scan, an ICA fit, an export), as the
// progress cards show it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"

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
NEVO_ENUM_TEXTS(AnalysisOperationKind, {AnalysisOperationKind::loadPreview, "Load preview"},
                {AnalysisOperationKind::badChannelSuggestions, "Bad channel suggestions"},
                {AnalysisOperationKind::badStretches, "Bad stretches before ICA"},
                {AnalysisOperationKind::driftScoring, "Drift scoring"},
                {AnalysisOperationKind::detrendHighPassPreview, "Detrend / high-pass preview"},
                {AnalysisOperationKind::rereferencePreview, "Re-reference preview"},
                {AnalysisOperationKind::asrPreview, "ASR preview"},
                {AnalysisOperationKind::icaDecomposition, "ICA decomposition"},
                {AnalysisOperationKind::icaReconstructionPreview, "ICA reconstruction preview"},
                {AnalysisOperationKind::topomapComputation, "Topomap computation"},
                {AnalysisOperationKind::psdBandPowerComputation, "PSD / band power computation"},
                {AnalysisOperationKind::exportGeneration, "Export generation"},
                {AnalysisOperationKind::analysisRecompute, "Analysis recompute"});
inline constexpr auto kAllAnalysisOperationKinds = enums::allCases<AnalysisOperationKind>();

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
