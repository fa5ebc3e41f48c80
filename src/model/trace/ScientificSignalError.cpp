/*
 * Builds the refusals of signal science, one factory per case. Each factory composes the full user
 * sentence, passes it with the case code to the private constructor, and then stores the case's
 * values for the accessors and for equality. The sentence is composed before the arguments are
 * moved into the members, an order that must stay, because a moved-from string may no longer hold
 * its text.
 */
#include "model/trace/ScientificSignalError.h"

#include "base/Numbers.h"

namespace nevo {

ScientificSignalError ScientificSignalError::unsupportedUnit(std::string channel, std::string unit) {
    ScientificSignalError e(Code::unsupportedUnit,
                            "Channel " + channel + " has unknown or unsupported voltage unit '" + unit +
                                "'. Quantitative analysis and reference require calibrated voltage units; "
                                "inspect the EDF metadata.");
    e.channel_ = std::move(channel);
    e.unit_ = std::move(unit);
    return e;
}

ScientificSignalError ScientificSignalError::invalidCalibration(std::string channel) {
    ScientificSignalError e(Code::invalidCalibration,
                            "Channel " + channel +
                                " has no valid physical calibration (physical/digital min and max), like an "
                                "empty placeholder channel. It is never drawn, analysed or exported. No "
                                "voltage values were invented.");
    e.channel_ = std::move(channel);
    return e;
}

// The detail lands in mid-sentence, so it is given without a final full stop: "empty input or
// invalid sample rate" reads "Signal sample grid is invalid: empty input or invalid sample rate.
// No resampling or truncation was applied."
ScientificSignalError ScientificSignalError::invalidGrid(std::string detail) {
    ScientificSignalError e(Code::invalidGrid, "Signal sample grid is invalid: " + detail +
                                                   ". No resampling or truncation was applied.");
    e.detail_ = std::move(detail);
    return e;
}

ScientificSignalError ScientificSignalError::missingInput(std::string detail) {
    ScientificSignalError e(Code::missingInput, "Saved preprocessing input is unavailable: " + detail +
                                                    ". Select a complete recipe or create a new run.");
    e.detail_ = std::move(detail);
    return e;
}

ScientificSignalError ScientificSignalError::resourceLimit(std::int64_t requiredBytes,
                                                           std::int64_t limitBytes) {
    // Bytes per MiB. The integer divisions below drop the fraction, so 1572864 bytes are shown as
    // 1 MiB, which keeps "at least" true; the exact byte counts stay available in requiredBytes()
    // and limitBytes().
    constexpr std::int64_t mib = 1048576;
    ScientificSignalError e(Code::resourceLimit,
                            "This request needs at least " + numbers::integer(requiredBytes / mib) +
                                " MiB of working memory, above the " + numbers::integer(limitBytes / mib) +
                                " MiB analysis budget. Choose fewer channels or a shorter range. No samples "
                                "were truncated.");
    e.requiredBytes_ = requiredBytes;
    e.limitBytes_ = limitBytes;
    return e;
}

ScientificSignalError ScientificSignalError::noVoltageChannels(std::string detail) {
    // A hex escape takes in every hex digit that follows it. The V after \xB5 is not one, so the
    // micro sign ends where it should; a letter from A to F there would need a split literal.
    ScientificSignalError e(Code::noVoltageChannels,
                            "None of the selected channels is measured in V, mV or \xC2\xB5V: " + detail +
                                ". Select EEG channels and run the analysis again; the Viewer still shows "
                                "these channels as recorded.");
    e.detail_ = std::move(detail);
    return e;
}

ScientificSignalError ScientificSignalError::crossesRecordingGap(std::string message) {
    // The caller supplies the whole sentence here. It is copied into the constructor and only then
    // moved, so detail() holds the same text.
    ScientificSignalError e(Code::crossesRecordingGap, message);
    e.detail_ = std::move(message);
    return e;
}

// Has no values beyond its code, so any two of these errors compare equal.
ScientificSignalError ScientificSignalError::legacyRecipe() {
    return ScientificSignalError(
        Code::legacyRecipe,
        "This legacy run did not save its complete input/reference set. Its history "
        "is retained, but recomputation needs review. Open Preprocess Signal, review "
        "the inputs, and save a new run. Raw was not substituted.");
}

}  // namespace nevo
