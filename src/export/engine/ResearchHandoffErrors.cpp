/*
 * Builds the fixed messages of the handoff errors and samples the power colour scale into a list
 * of opaque colours. The named constructors pair a code with its sentence; callers tell failures
 * apart by code and rates, which are also what equality compares.
 */
#include "export/engine/ResearchHandoffErrors.h"

#include <cmath>

#include "electrodes/ScalpMapPicture.h"

namespace nevo {

// The rates text is used twice, inside the sentence and as the value of rates(). It should come
// without a final full stop, which is added here.
ResearchHandoffBundleError ResearchHandoffBundleError::incompatibleSampleRates(const std::string& rates) {
    return {Code::incompatibleSampleRates,
            "Research Handoff requires a common sample rate for loader scripts. Selected channels use "
            "incompatible rates: " +
                rates + ".",
            rates};
}

ResearchHandoffBundleError ResearchHandoffBundleError::missingSignalWindow() {
    return {Code::missingSignalWindow,
            "Select a research window with at least one signal channel before generating a Research Handoff.",
            {}};
}

ResearchHandoffBundleError ResearchHandoffBundleError::missingAnonymisedEDFSource() {
    return {
        Code::missingAnonymisedEDFSource,
        "The De-identified EDF Copy was requested, but the local de-identified source file is unavailable.",
        {}};
}

namespace ResearchExportEngine {

std::vector<figures::Colour> powerScaleColourRamp(double start, double end, double step) {
    std::vector<figures::Colour> out;
    auto add = [&](double value) {
        figures::Colour c = scalpMapColour(ScalpMapColourScale::power, value);
        c.alpha = 1;
        out.push_back(c);
    };
    // An infinite end would keep the loop below running, and so would a zero step, which is
    // handled next.
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step)) return out;
    if (step == 0) {
        if (start == end) add(start);
        return out;
    }
    // A stride through `end`: values before it in the step's direction, and `end` itself once.
    for (std::size_t i = 0;; ++i) {
        // Computing from the index with one rounding avoids the drift of repeated addition. From 0
        // to 1 by 0.1, step 10 gives exactly 1, so the ramp has eleven colours; from 0 to 1 by 0.4
        // it stops after 0.8, because 1.2 passes the end without meeting it.
        const double value = std::fma(static_cast<double>(i), step, start);
        const bool before = step > 0 ? value < end : value > end;
        if (before) {
            add(value);
            continue;
        }
        if (value == end) add(value);
        break;
    }
    return out;
}

}  // namespace ResearchExportEngine

}  // namespace nevo
