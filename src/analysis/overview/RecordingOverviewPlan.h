#pragma once

// The plan of one Recording Overview computation, fixed before any sample is read: window length
// and hop, the frequency bins kept, the time columns, and the continuous stretches of recorded
// data cut into windows, so that no window reaches across a gap or a left-out data record. The
// plan bounds the result (at most 3,000,000 grid values, at most 1200 columns) and raises every
// refusal about band, rate, range length and result size.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "figures/FigureAxes.h"  // compactDecimalText

namespace nevo {

inline constexpr std::int64_t kRecordingOverviewColumnCap = 1200;
inline constexpr std::int64_t kRecordingOverviewValueLimit = 3'000'000;
// The fewest columns a result may have.
inline constexpr std::int64_t kRecordingOverviewMinimumColumns = 24;

class RecordingOverviewError : public UserFacingError {
public:
    enum class Code { mixedSampleRates, invalidBand, tooShort, tooManyValues, noChannels };

    static RecordingOverviewError mixedSampleRates(std::string rates);
    static RecordingOverviewError invalidBand(std::string text);
    static RecordingOverviewError tooShort(std::string text);
    static RecordingOverviewError tooManyValues(std::string text);
    static RecordingOverviewError noChannels();

    Code code() const { return code_; }
    // The payload text (the rates for mixedSampleRates; empty for noChannels).
    const std::string& payload() const { return payload_; }
    bool operator==(const RecordingOverviewError& other) const {
        return code_ == other.code_ && sentence() == other.sentence();
    }

private:
    RecordingOverviewError(Code code, std::string payload, const std::string& sentence);
    Code code_;
    std::string payload_;
};

// One continuous stretch of recorded samples, in the order it was given: (first sample in the
// recording's sample numbering, sample count, end time).
struct RecordingOverviewStretch {
    std::int64_t firstSample = 0;
    std::int64_t sampleCount = 0;
    double endTime = 0;

    bool operator==(const RecordingOverviewStretch&) const = default;
};

struct RecordingOverviewPlan {
    struct Piece {
        std::int64_t firstSample = 0;
        std::int64_t sampleCount = 0;
        double endTime = 0;
        std::vector<std::int64_t> windowStarts;  // offsets from firstSample, ascending

        bool operator==(const Piece&) const = default;
    };

    double sampleRate = 0;
    double startTime = 0;
    double duration = 0;
    std::int64_t windowSamples = 0;  // a power of two, 64 ... 16384
    std::int64_t hopSamples = 0;     // windowSamples / 2
    std::int64_t lowestBin = 0;      // the kept bins, both ends included
    std::int64_t highestBin = 0;
    double columnSeconds = 0;
    std::int64_t columnCount = 0;
    std::int64_t windowsPerFullColumn = 0;
    std::int64_t maximumColumns = 0;
    std::vector<Piece> pieces;
    bool nyquistLimited = false;
    bool columnsLimitedByValues = false;
    double requestedLowFrequencyHz = 0;
    double requestedHighFrequencyHz = 0;

    bool operator==(const RecordingOverviewPlan&) const = default;

    // About two seconds of samples: round(2 × rate) clamped to 64 ... 16384, up to a power of
    // two; 0 for a rate that is not a positive finite number.
    static std::int64_t windowSamplesForSampleRate(double rate);

    // Throws RecordingOverviewError; checks run in the order rate, band, result size, range
    // length, data inside the range.
    static RecordingOverviewPlan make(const std::vector<RecordingOverviewStretch>& stretches,
                                      std::int64_t rowCount, std::int64_t columnCap, std::int64_t valueLimit,
                                      double sampleRate, double startTime, double duration, double lowHz,
                                      double highHz);

    std::int64_t binCount() const { return highestBin - lowestBin + 1; }
    // sampleRate × b / windowSamples for every kept bin b, lowest first.
    std::vector<double> frequencies() const;
    // Window starts over all pieces.
    std::int64_t windowCount() const;
    // The column of each window [first, end) of `piece`: the column holding the window's centre,
    // clamped to the columns.
    std::vector<std::int64_t> windowColumns(const Piece& piece, std::int64_t firstWindow,
                                            std::int64_t endWindow) const;
};

}  // namespace nevo
