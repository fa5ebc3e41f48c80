/*
 * Converts one progress record into the texts and flags of a card, and gives the opacity of
 * heading buttons. progressCardContent() draws on the two time helpers, and nothing is remembered
 * between calls.
 */
#include "prepare/PrepareProgressCard.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "model/common/ModelTexts.h"

namespace nevo::prepare {

std::string progressElapsedText(double seconds) {
    // Must come before the conversion to an integer, which is undefined for NaN and infinity.
    if (!std::isfinite(seconds) || seconds < 0) return {};
    // The fraction is dropped, so 59.9 still reads "59 s".
    if (seconds < 60) return numbers::integer(static_cast<std::int64_t>(seconds)) + " s";
    return clockText(seconds);
}

std::optional<std::string_view> progressReassurance(double seconds) {
    // The longer limit is tested first, since 15 seconds would also pass the test for 4. NaN fails
    // both and gives no line.
    if (seconds >= 15) return progressTexts::takesLonger;
    if (seconds >= 4) return progressTexts::stillWorking;
    return std::nullopt;
}

ProgressCardContent progressCardContent(const AnalysisOperationProgress& progress,
                                        const std::optional<std::string>& title,
                                        std::string cancelIdentifier) {
    ProgressCardContent out;
    out.title = title ? *title : "Running " + std::string(enums::toRaw(progress.kind));
    out.detail = progress.phase;
    if (const auto percent = progress.percentText()) out.detail += " | " + *percent;
    out.elapsed = progressElapsedText(progress.elapsedSeconds);
    const auto& fraction = progress.fractionCompleted;
    // An indeterminate operation shows the spinner even if it carries a fraction. A missing or
    // non-finite fraction does too, so the next line can read the value, and 1.2 is then drawn as
    // a full bar.
    out.showsSpinner = !fraction || !std::isfinite(*fraction) || progress.isIndeterminate;
    if (!out.showsSpinner) out.barFraction = std::clamp(*fraction, 0.0, 1.0);
    out.message = progress.message;
    if (const auto line = progressReassurance(progress.elapsedSeconds)) out.reassurance = std::string(*line);
    out.showsCancel = progress.isCancelable;
    out.cancelIdentifier = std::move(cancelIdentifier);
    return out;
}

double headingButtonOpacity(bool enabled) {
    return enabled ? 1.0 : 0.4;
}

}  // namespace nevo::prepare
