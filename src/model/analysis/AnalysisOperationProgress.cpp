/*
 * Turns a task's completed fraction into percentage text and converts whole progress records to
 * and from JSON. The text is worked out on demand from fractionCompleted and has no key of its
 * own, so a reloaded record gives the same text as its fraction.
 */
#include "model/analysis/AnalysisOperationProgress.h"

#include <algorithm>
#include <cmath>

#include "base/json/JsonFields.h"
#include "base/Numbers.h"

namespace nevo {

std::optional<std::string> AnalysisOperationProgress::percentText() const {
    // A non-finite fraction never reaches the integer conversion.
    if (!fractionCompleted || !std::isfinite(*fractionCompleted)) return std::nullopt;
    // Clamping absorbs overshoot: 1.2 ends as 100% and -0.1 as 0%. It cannot replace the finite
    // check above, because std::clamp does not bring NaN into range.
    const double clamped = std::clamp(*fractionCompleted, 0.0, 1.0);
    // Rounding comes before the cast, which alone would truncate: 0.125 becomes 12.5, then 13
    // rather than 12.
    const auto percent = static_cast<std::int64_t>(std::round(clamped * 100.0));
    return numbers::integer(percent) + "%";
}

namespace {
// Only fractionCompleted may be absent, for a task whose progress is unknown.
constexpr auto kAnalysisOperationProgressFields =
    json::fields(json::required("id", &AnalysisOperationProgress::id),
                 json::required("kind", &AnalysisOperationProgress::kind),
                 json::required("phase", &AnalysisOperationProgress::phase),
                 json::required("message", &AnalysisOperationProgress::message),
                 json::optional("fractionCompleted", &AnalysisOperationProgress::fractionCompleted),
                 json::required("elapsedSeconds", &AnalysisOperationProgress::elapsedSeconds),
                 json::required("isIndeterminate", &AnalysisOperationProgress::isIndeterminate),
                 json::required("isCancelable", &AnalysisOperationProgress::isCancelable),
                 json::required("startedAt", &AnalysisOperationProgress::startedAt),
                 json::required("warningCount", &AnalysisOperationProgress::warningCount));
}  // namespace

void toJson(json::Json& out, const AnalysisOperationProgress& value) {
    out = json::writeFields(value, kAnalysisOperationProgressFields);
}

void fromJson(const json::Json& in, AnalysisOperationProgress& value) {
    json::readFields(in, value, kAnalysisOperationProgressFields);
}

}  // namespace nevo
