#pragma once

// The built-in sample recording: a five-minute synthetic scalp EEG (19 channels of the 10-20
// system and one ECG channel, 256 Hz, with an EDF+ annotation signal marking each stage), written
// as an EDF+C file so that the normal import can take it in like any picked file. Everything comes
// from one fixed random seed, so the file is the same, byte for byte, on every run and machine.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nevo {

inline constexpr std::string_view kSampleRecordingFolderName = "SampleRecording";
inline constexpr std::string_view kSampleRecordingFileName = "EEG-Nevoscan-Sample-Scalp-EEG.edf";
inline constexpr std::uint64_t kSampleRecordingSeed = 0x5EEDEE62026;
inline constexpr std::size_t kSampleRecordingBytes = 3'116'032;

// The SplitMix64 generator the whole synthesis draws from, in one stream.
class SampleRandom {
public:
    explicit SampleRandom(std::uint64_t seed = kSampleRecordingSeed) : state_(seed) {}
    // One SplitMix64 step.
    std::uint64_t next();
    // The step's top 53 bits as a double in [0, 1).
    double uniform();

private:
    std::uint64_t state_;
};

// One standard normal value by Box-Muller from two uniform draws.
double sampleNormal(SampleRandom& random);

// The four weights of a channel: alpha and posterior weight (also its phase lag), blink, slow
// waves under hyperventilation, muscle.
struct SampleChannelProfile {
    double alpha = 0;
    double blink = 0;
    double slow = 0;
    double muscle = 0;
    bool operator==(const SampleChannelProfile&) const = default;
};
SampleChannelProfile sampleChannelProfile(std::string_view label);

// The 19 EEG labels in file order, then "ECG".
const std::array<std::string_view, 20>& sampleSignalLabels();

// 20 arrays of 76,800 digital values: the EEG channels in label order, then the ECG.
std::vector<std::vector<std::int16_t>> synthesizeSampleSignals();

// The 128 bytes of record r's annotation signal: its time-keeping entry and the annotations that
// start within that second, then zero bytes.
std::string sampleAnnotationRecord(std::int64_t record);

// The whole file: the 5632-byte header and the 300 data records (3,116,032 bytes).
std::string makeSampleEDFData();

// Writes the file atomically as SampleRecording/EEG-Nevoscan-Sample-Scalp-EEG.edf inside the
// temporary root (the private temporary folder when none is given), making the folders first and
// replacing an earlier copy, and returns its path. Throws files::FileError when a folder cannot be
// made or the file cannot be written.
std::filesystem::path writeSampleRecording(
    const std::optional<std::filesystem::path>& temporaryRoot = std::nullopt);

}  // namespace nevo
