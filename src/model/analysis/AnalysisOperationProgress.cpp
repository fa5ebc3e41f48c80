#include "model/analysis/AnalysisOperationProgress.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

namespace nevo {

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
