#pragma once

// The three failures of a Research Handoff, each with its fixed sentence, and the colour ramp of
// the exported scalp topography's legend.

#include <string>
#include <vector>

#include "base/Errors.h"
#include "figures/Surface.h"

namespace nevo {

class ResearchHandoffBundleError : public UserFacingError {
public:
    enum class Code { incompatibleSampleRates, missingSignalWindow, missingAnonymisedEDFSource };

    // "Research Handoff requires a common sample rate for loader scripts. Selected channels use
    // incompatible rates: " + rates + "."
    static ResearchHandoffBundleError incompatibleSampleRates(const std::string& rates);
    // "Select a research window with at least one signal channel before generating a Research Handoff."
    static ResearchHandoffBundleError missingSignalWindow();
    // "The De-identified EDF Copy was requested, but the local de-identified source file is unavailable."
    static ResearchHandoffBundleError missingAnonymisedEDFSource();

    Code code() const { return code_; }
    // The associated text of incompatibleSampleRates, empty for the others.
    const std::string& rates() const { return rates_; }
    std::string errorDescription() const { return what(); }

    bool operator==(const ResearchHandoffBundleError& other) const {
        return code_ == other.code_ && rates_ == other.rates_;
    }

private:
    ResearchHandoffBundleError(Code code, const std::string& sentence, std::string rates)
        : UserFacingError(sentence), code_(code), rates_(std::move(rates)) {}
    Code code_;
    std::string rates_;
};

namespace ResearchExportEngine {

// The power palette of the scalp maps at start, start + step, ... while before `end` in the step's
// direction, `end` itself included once; opaque. A start past `end` (or a zero step) gives none,
// except start == end, which gives one colour.
std::vector<figures::Colour> powerScaleColourRamp(double start, double end, double step);

}  // namespace ResearchExportEngine

}  // namespace nevo
