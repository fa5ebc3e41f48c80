#pragma once

// The timing pass over a headband export: sample rows go in, in file order; `finish` puts them
// on a regular grid at the headband's nominal rate (runs and gaps), places markers and
// headband-off stretches on that grid and says how good the timestamps were.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "import/CSVImport.h"

namespace nevo::CSVImport {

enum class HeadbandState { on, off, unknown };

class MuseCollector {
public:
    // The timestamps give a steady rate that is neither 256 nor 220 Hz.
    class NotAMuseRate : public std::runtime_error {
    public:
        explicit NotAMuseRate(double r) : std::runtime_error("not a Muse rate"), rate(r) {}
        double rate;
    };

    // A row's time lies further from the export's first time than longestSpanSeconds.
    class TimeOutOfRange : public std::runtime_error {
    public:
        TimeOutOfRange() : std::runtime_error("time out of range") {}
    };
    // Longer than any recording lasts; within it the grid's arithmetic holds (lags as floats,
    // lost samples as 64-bit counts).
    static constexpr double longestSpanSeconds = 1e9;

    explicit MuseCollector(MuseLayout layout) : layout_(std::move(layout)) {}

    // Each of the three throws TimeOutOfRange, changing nothing, for a time (unwrapped) further
    // than longestSpanSeconds from the first time of the export.
    void addSample(int decimals, std::optional<double> wrapPeriod, HeadbandState headband,
                   std::string_view marker, double time);
    void addMissingRow(int decimals, std::optional<double> wrapPeriod, std::string_view marker, double time);
    void addOtherRow(int decimals, std::optional<double> wrapPeriod, std::string_view marker, double time);
    // A row without a usable time.
    void addRowWithoutTime() { ++otherRows_; }

    std::int64_t sampleCount() const {
        return static_cast<std::int64_t>(buffered_.size()) + static_cast<std::int64_t>(lags_.size());
    }
    const MuseLayout& layout() const { return layout_; }

    // Throws ImportError (notEnoughSamples, averagedRows) or NotAMuseRate. Called once: a
    // successful finish hands the per-sample lags over to the timing.
    MuseTiming finish();

private:
    double unwrapTime(double time, std::optional<double> wrapPeriod, int decimals);
    void settlePeriod();
    void addMarker(std::string_view marker, double t);

    struct RawMarker {
        std::int64_t index;
        double time;
        std::string text;
    };

    MuseLayout layout_;
    std::optional<double> firstTime_;
    std::optional<double> lastTime_;
    std::optional<double> firstAnyTime_;
    double wrapOffset_ = 0;
    std::optional<double> lastRawTime_;
    std::vector<double> buffered_;
    std::optional<double> period_;
    std::vector<float> lags_;
    std::int64_t steadySteps_ = 0;
    double steadySeconds_ = 0;
    std::int64_t otherRows_ = 0;
    std::int64_t missingRows_ = 0;
    std::int64_t pendingMissing_ = 0;
    std::map<std::int64_t, std::int64_t> knownMissing_;
    int fractionDigits_ = 0;
    std::vector<RawMarker> markers_;
    std::vector<std::pair<std::int64_t, bool>> headbandChanges_;
    std::optional<bool> lastHeadband_;
};

// Minimum of each block of 64 lags.
std::vector<float> blockMinima(const std::vector<float>& lags);
// Minimum lag over [begin, end); +infinity for an empty range.
double lagMinimum(const std::vector<float>& lags, const std::vector<float>& blocks, std::int64_t begin,
                  std::int64_t end);
// The last run whose first sample is at or before the sample.
const Run& runContaining(const std::vector<Run>& runs, std::int64_t sample);
// (sample index, lost samples) of every gap, in order.
std::vector<std::pair<std::int64_t, std::int64_t>> findGaps(
    const std::vector<float>& lags, const std::vector<float>& blocks,
    const std::map<std::int64_t, std::int64_t>& knownMissing, double rate, double threshold);
struct MarkerText {
    std::string text;
    bool isDetection = false;
    bool operator==(const MarkerText&) const = default;
};
MarkerText markerText(std::string_view cell);

}  // namespace nevo::CSVImport
