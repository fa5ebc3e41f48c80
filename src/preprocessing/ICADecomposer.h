#pragma once

// The whole ICA fit of one recording: the fit channels are read chunk by chunk over the kept
// stretches of a span, converted to microvolts, high-passed at 1 Hz and put on their common
// average; every F-th sample goes to the unmixer, the first two minutes at full rate to the
// component scores. The recording file is only read.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "base/Cancellation.h"
#include "base/Errors.h"
#include "model/edf/EDFHeader.h"
#include "model/quality/ICADecomposition.h"
#include "preprocessing/ExtendedInfomax.h"

namespace nevo {

struct ICAFitRequest {
    std::filesystem::path fileURL;
    EDFHeader header;
    std::vector<std::int64_t> channelIndexes;  // the good scalp channels to decompose
    std::vector<std::int64_t> leftOut;         // the channels left out as bad; only recorded
    double start = 0;
    double duration = 0;
    std::vector<std::pair<double, double>> excluded;  // closed ranges of seconds left out of the fit
    std::uint64_t seed = 0;
};

// The curves of the component detail: every component's course and, shorter, the fit channels.
struct ICAComponentTraces {
    double sampleRate = 0;
    double start = 0;  // recording time of the first sample
    std::vector<std::vector<float>> courses;
    std::vector<std::vector<float>> channels;

    bool operator==(const ICAComponentTraces&) const = default;
};

namespace ICADecomposer {

inline constexpr std::int64_t kMinimumChannels = 8;
// The most values (samples times channels) one fit holds; longer data is decimated to fit.
inline constexpr std::int64_t kMaxFitValues = 24'000'000;
// The seed the Prepare Signal page always passes.
inline constexpr std::uint64_t kPageSeed = 20261129;

class Failure : public UserFacingError {
public:
    enum class Code { tooFewChannels, tooLittleData };
    // "ICA needs at least 8 good scalp channels of one sample rate; 7 are left once the bad ones are out."
    static Failure tooFewChannels(std::int64_t found);
    // "Only 20 s are left once the bad stretches and excluded windows are out: too little for ICA."
    static Failure tooLittleData(double seconds);
    Code code() const { return code_; }
    std::int64_t channels() const { return channels_; }
    double seconds() const { return seconds_; }
    bool operator==(const Failure& other) const {
        return code_ == other.code_ && channels_ == other.channels_ && seconds_ == other.seconds_;
    }

private:
    Failure(Code code, const std::string& sentence, std::int64_t channels, double seconds)
        : UserFacingError(sentence), code_(code), channels_(channels), seconds_(seconds) {}
    Code code_;
    std::int64_t channels_ = 0;
    double seconds_ = 0;
};

// The running 1 Hz high-pass of one channel: the value subtracted from every input is the first
// input seen; runs filtered one after another give what one long run gives.
struct HighPass {
    std::array<double, 5> coefficients{};  // b0, b1, b2, a1, a2
    std::array<double, 4> history{};       // x[n-2], x[n-1], y[n-2], y[n-1]
    std::optional<double> offset;

    static HighPass atRate(double sampleRate);
    std::vector<double> filter(std::span<const double> values);
};

// The stretches of [start, start + duration] that a fit may use: inside one recorded segment,
// outside every excluded range, each at least 0.5 s long, in time order.
std::vector<std::pair<double, double>> keptStretches(const EDFHeader& header,
                                                     std::vector<std::pair<double, double>> excluded,
                                                     double start, double duration);

// The sampling step of the fit data for N samples of k channels.
std::int64_t decimation(std::int64_t samples, std::int64_t channels);

// The settings every fit passes to extended Infomax.
ExtendedInfomax::Settings fitSettings();

struct Result {
    ICADecomposition decomposition;
    ICAComponentTraces traces;
};

// Progress: "Reading" (0 to 0.25), "Fitting, pass N" (0.25 to 0.95), "Scoring" (0.97), "Done" (1).
// Throws Failure, ExtendedInfomax::Failure, the sample reader's errors and CancelledError.
Result decompose(const ICAFitRequest& request, const ICAProgress& progress = {},
                 const CancellationToken& cancel = {});

// The traces of a saved decomposition, from the first two minutes of kept data of the recording.
// Throws Failure::tooFewChannels when a channel of the decomposition is not in the header, the
// sample reader's errors and CancelledError.
ICAComponentTraces traces(const ICADecomposition& decomposition, const std::filesystem::path& fileURL,
                          const EDFHeader& header, const CancellationToken& cancel = {});

}  // namespace ICADecomposer

}  // namespace nevo
