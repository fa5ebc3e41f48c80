#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Errors.h"
#include "base/Uuid.h"
#include "model/edf/RecordingTimeline.h"

namespace nevo {

// The failure of reading or importing a recording file; what() is the sentence for the user.
class ImportError : public UserFacingError {
public:
    enum class Code {
        unsupportedFile,
        invalidHeader,
        corruptHeader,
        signalReadFailed,
        invalidEDFTimekeeping
    };

    explicit ImportError(Code code);
    Code code() const { return code_; }
    static std::string sentence(Code code);

    bool operator==(const ImportError& other) const { return code_ == other.code_; }

private:
    Code code_;
};

// One signal of an EDF/BDF file. Equality covers every field (the id included).
struct EDFChannel {
    Uuid id;                 // new each time the header is read
    std::int64_t index = 0;  // signal number in the file, from 0
    std::string label;       // cleaned display label
    std::string physicalDimension;
    double physicalMin = 0;
    double physicalMax = 0;
    std::int64_t digitalMin = 0;
    std::int64_t digitalMax = 0;
    std::int64_t samplesPerDataRecord = 0;
    double sampleRate = 0;  // Hz: samplesPerDataRecord / durationOfDataRecord
    std::optional<std::string> prefiltering;
    bool isAnnotationChannel = false;
    std::optional<std::int64_t> bytesPerSample;  // 3 for BDF, absent for EDF (2 implied)
    std::optional<bool> isTriggerStatusChannel;  // true for the BDF Status signal, else absent

    // "256 Hz" for a whole-number rate, else "%.2f Hz".
    std::string sampleRateLabel() const;
    // Physical limits finite and different, digitalMin < digitalMax, both inside the sample range
    // of the file's sample width.
    bool hasValidCalibration() const;

    bool operator==(const EDFChannel&) const = default;
};

// The parsed header of an EDF, EDF+, BDF or BDF+ file (not stored; rebuilt from the file).
struct EDFHeader {
    std::string version;
    std::string patientIdentification;
    std::string recordingIdentification;
    std::string startDate;
    std::string startTime;
    std::int64_t headerBytes = 0;
    std::string reserved;
    std::int64_t numberOfDataRecords = 0;
    double durationOfDataRecord = 0;
    std::int64_t numberOfSignals = 0;
    std::vector<EDFChannel> channels;
    std::vector<std::int64_t> channelRecordOffsets;
    std::int64_t bytesPerDataRecord = 0;
    double firstRecordOnsetSeconds = 0;
    std::int64_t bytesPerSample = 2;
    std::optional<std::vector<RecordedSegment>> discontinuousSegments;
    std::optional<std::vector<double>> recordOnsetsSeconds;   // as read from the file (not relative)
    std::optional<std::vector<std::int64_t>> skippedRecords;  // absent when empty

    // EDF+D/BDF+D, or EDF+C/BDF+C with an annotation signal.
    bool hasPlusTimekeeping() const;
    // The channels that are not annotation signals, in file order.
    std::vector<EDFChannel> signalChannels() const;
    // Throws ScientificSignalError (crossesRecordingGap) when [start, end] is not inside one
    // recorded segment of a discontinuous file; continuous files always pass.
    void requireContinuousRange(double start, double end) const;

    // Compares the layout only: version, headerBytes, record count and duration, signal count,
    // channels, record offsets and record size. Identification texts and time-keeping take no part.
    bool operator==(const EDFHeader& other) const;
};

// The annotation-signal test of a raw label: contains "EDF Annotations" or "BDF Annotations",
// in any letter case.
bool isAnnotationLabel(std::string_view rawLabel);

}  // namespace nevo

template <>
struct std::hash<nevo::EDFChannel> {
    std::size_t operator()(const nevo::EDFChannel& c) const noexcept;
};
