#pragma once

#include <cstdint>
#include <string>

#include "base/Errors.h"

namespace nevo {

// The one error of signal science: a computation refused because the data do not allow it.
// what() is the complete sentence for the user. Two errors are equal when they are the same case
// with equal values.
class ScientificSignalError : public UserFacingError {
public:
    enum class Code {
        unsupportedUnit,
        invalidCalibration,
        invalidGrid,
        missingInput,
        resourceLimit,
        noVoltageChannels,
        crossesRecordingGap,
        legacyRecipe,
    };

    static ScientificSignalError unsupportedUnit(std::string channel, std::string unit);
    static ScientificSignalError invalidCalibration(std::string channel);
    static ScientificSignalError invalidGrid(std::string detail);
    static ScientificSignalError missingInput(std::string detail);
    static ScientificSignalError resourceLimit(std::int64_t requiredBytes, std::int64_t limitBytes);
    static ScientificSignalError noVoltageChannels(std::string detail);
    static ScientificSignalError crossesRecordingGap(std::string message);
    static ScientificSignalError legacyRecipe();

    Code code() const { return code_; }
    // The case's values; those the case does not have are empty or 0.
    const std::string& channel() const { return channel_; }
    const std::string& unit() const { return unit_; }
    // The detail of invalidGrid, missingInput and noVoltageChannels; the message of crossesRecordingGap.
    const std::string& detail() const { return detail_; }
    std::int64_t requiredBytes() const { return requiredBytes_; }
    std::int64_t limitBytes() const { return limitBytes_; }

    bool operator==(const ScientificSignalError& other) const {
        return code_ == other.code_ && channel_ == other.channel_ && unit_ == other.unit_ &&
               detail_ == other.detail_ && requiredBytes_ == other.requiredBytes_ &&
               limitBytes_ == other.limitBytes_;
    }

private:
    ScientificSignalError(Code code, std::string sentence) : UserFacingError(sentence), code_(code) {}
    Code code_;
    std::string channel_;
    std::string unit_;
    std::string detail_;
    std::int64_t requiredBytes_ = 0;
    std::int64_t limitBytes_ = 0;
};

}  // namespace nevo
