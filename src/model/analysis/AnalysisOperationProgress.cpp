#include "model/analysis/AnalysisOperationProgress.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

namespace nevo {

std::string_view toRaw(AnalysisOperationKind kind) {
    switch (kind) {
        case AnalysisOperationKind::loadPreview:
            return "Load preview";
        case AnalysisOperationKind::badChannelSuggestions:
            return "Bad channel suggestions";
        case AnalysisOperationKind::badStretches:
            return "Bad stretches before ICA";
        case AnalysisOperationKind::driftScoring:
            return "Drift scoring";
        case AnalysisOperationKind::detrendHighPassPreview:
            return "Detrend / high-pass preview";
        case AnalysisOperationKind::rereferencePreview:
            return "Re-reference preview";
        case AnalysisOperationKind::asrPreview:
            return "ASR preview";
        case AnalysisOperationKind::icaDecomposition:
            return "ICA decomposition";
        case AnalysisOperationKind::icaReconstructionPreview:
            return "ICA reconstruction preview";
        case AnalysisOperationKind::topomapComputation:
            return "Topomap computation";
        case AnalysisOperationKind::psdBandPowerComputation:
            return "PSD / band power computation";
        case AnalysisOperationKind::exportGeneration:
            return "Export generation";
        case AnalysisOperationKind::analysisRecompute:
            return "Analysis recompute";
    }
    return "Load preview";
}

bool fromRaw(std::string_view raw, AnalysisOperationKind& kind) {
    for (AnalysisOperationKind candidate : kAllAnalysisOperationKinds) {
        if (toRaw(candidate) == raw) {
            kind = candidate;
            return true;
        }
    }
    return false;
}

std::optional<std::string> AnalysisOperationProgress::percentText() const {
    // A non-finite fraction never reaches the integer conversion.
    if (!fractionCompleted || !std::isfinite(*fractionCompleted)) return std::nullopt;
    const double clamped = std::clamp(*fractionCompleted, 0.0, 1.0);
    const auto percent = static_cast<std::int64_t>(std::round(clamped * 100.0));
    return numbers::integer(percent) + "%";
}

void toJson(json::Json& out, const AnalysisOperationProgress& value) {
    out = json::ObjectWriter()
              .put("id", value.id)
              .put("kind", value.kind)
              .put("phase", value.phase)
              .put("message", value.message)
              .put("fractionCompleted", value.fractionCompleted)
              .put("elapsedSeconds", value.elapsedSeconds)
              .put("isIndeterminate", value.isIndeterminate)
              .put("isCancelable", value.isCancelable)
              .put("startedAt", value.startedAt)
              .put("warningCount", value.warningCount)
              .take();
}

void fromJson(const json::Json& in, AnalysisOperationProgress& value) {
    json::ObjectReader reader(in);
    reader.required("id", value.id);
    reader.required("kind", value.kind);
    reader.required("phase", value.phase);
    reader.required("message", value.message);
    reader.optional("fractionCompleted", value.fractionCompleted);
    reader.required("elapsedSeconds", value.elapsedSeconds);
    reader.required("isIndeterminate", value.isIndeterminate);
    reader.required("isCancelable", value.isCancelable);
    reader.required("startedAt", value.startedAt);
    reader.required("warningCount", value.warningCount);
}

}  // namespace nevo
