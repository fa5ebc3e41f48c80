#pragma once

// The failures of generating an export from what is loaded, each with its fixed sentence.

#include <string>

#include "base/Errors.h"

namespace nevo {

class ExportGenerationError : public UserFacingError {
public:
    enum class Code { missingWindowTraces, missingPreprocessingRun, noSelectedChannels };

    // "The selected data range contains no loaded traces."
    static ExportGenerationError missingWindowTraces() {
        return {Code::missingWindowTraces, "The selected data range contains no loaded traces."};
    }
    // "The exact preprocessing run is unavailable. Raw was not substituted."
    static ExportGenerationError missingPreprocessingRun() {
        return {Code::missingPreprocessingRun,
                "The exact preprocessing run is unavailable. Raw was not substituted."};
    }
    // "Select at least one channel before exporting."
    static ExportGenerationError noSelectedChannels() {
        return {Code::noSelectedChannels, "Select at least one channel before exporting."};
    }

    Code code() const { return code_; }

private:
    ExportGenerationError(Code code, const std::string& sentence) : UserFacingError(sentence), code_(code) {}
    Code code_;
};

}  // namespace nevo
