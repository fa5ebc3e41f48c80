#pragma once

// The live spectrum card's rules without drawing: which rows it analyses, the key of one
// computation, the summary line, the legend's peak text and the plotted series with their
// decibel range and plot geometry.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <filesystem>

#include "base/Cancellation.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/edf/EDFHeader.h"
#include "model/recording/Recording.h"

namespace nevo::panels {

inline constexpr std::size_t kLiveSpectrumMaxRows = 4;
inline constexpr double kLiveSpectrumSettleSeconds = 0.35;

// The first four entries, order kept.
std::vector<std::int64_t> plottedChannelIndexes(const std::vector<std::int64_t>& channelIndexes);

// Equal keys mean the same computation: the recording, the plotted rows, the window and the
// montage's identity and update time.
std::string liveSpectrumComputationKey(const Recording& recording,
                                       const std::vector<std::int64_t>& channelIndexes, double startTime,
                                       double duration);

// "00:10 to 00:20 | Welch 2 s | Original Raw Data | first 4 of 9 rows".
std::string liveSpectrumSummary(double startTime, double duration, const PowerSpectrumAnalysis* analysis,
                                std::size_t channelCount);

// "peak 10.0 Hz"; absent without a peak.
std::optional<std::string> liveSpectrumPeakText(const PowerSpectrumChannelResult& result);

struct SpectrumPoint {
    double hz = 0;
    double db = 0;
    bool operator==(const SpectrumPoint&) const = default;
};

struct LiveSpectrumSeries {
    std::vector<std::vector<SpectrumPoint>> series;  // one per result, possibly empty
    double lowDb = 0;
    double highDb = 1;
};
// Points between 1 and 45 Hz with a positive, finite power, in decibels; the range spans whole
// decibels and is at least 1 dB wide (0 to 1 without any point).
LiveSpectrumSeries liveSpectrumSeries(const std::vector<PowerSpectrumChannelResult>& results);

struct PlotRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};
PlotRect liveSpectrumPlotRect(double width, double height);
double liveSpectrumX(const PlotRect& rect, double hz);
double liveSpectrumY(const PlotRect& rect, double db, double lowDb, double highDb);

// One computation of the card, off the GUI thread: the raw window of the plotted rows and their
// montage partners, without display filter or downsampling, under the recording's montage; the
// partner channels read only for the montage are dropped before the Welch spectra (50 % overlap,
// balanced segments). Throws the loader's errors and CancelledError.
PowerSpectrumAnalysis computeLiveSpectrum(const Recording& recording, const std::filesystem::path& file,
                                          const EDFHeader& header,
                                          const std::vector<std::int64_t>& channelIndexes, double startTime,
                                          double duration, const CancellationToken& cancel = {});

// The card's text when a finished analysis has no channel result.
std::string liveSpectrumEmptyResultMessage(const PowerSpectrumAnalysis& analysis);

}  // namespace nevo::panels
