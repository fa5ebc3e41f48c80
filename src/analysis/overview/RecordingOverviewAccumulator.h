#pragma once

// The sums behind a Recording Overview: every window of the plan becomes a one-sided power
// spectral density in µV²/Hz (its own mean removed, a symmetric Hann taper) added to the running
// sum of the column holding the window's centre, separately for every analysed channel; the
// finished sums become the completed RecordingOverviewAnalysis.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "spectral/SpectrumCore.h"
#include "analysis/overview/RecordingOverviewPlan.h"
#include "base/Cancellation.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/RecordingOverviewRecords.h"
#include "model/recording/Recording.h"
#include "model/trace/MontageRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

// The FFT set-up, window and scratch buffers of one computation, reused from window to window.
class RecordingOverviewPeriodogram {
public:
    // None when n is below 4 or not a power of two, or a bin lies outside 0 ... n / 2.
    static std::unique_ptr<RecordingOverviewPeriodogram> make(std::int64_t windowSamples,
                                                              std::int64_t lowestBin, std::int64_t highestBin,
                                                              double sampleRate);

    std::int64_t windowSamples() const { return n_; }
    std::int64_t binCount() const { return highest_ - lowest_ + 1; }
    // Adds scale × power of the plan's bins of one window (n samples) into `sums` (binCount()).
    void add(std::span<const double> window, std::span<double> sums) {
        summer_.addBins(window, lowest_, sums);
    }

private:
    RecordingOverviewPeriodogram(std::int64_t n, std::int64_t lowest, std::int64_t highest, double rate);
    std::int64_t n_;
    std::int64_t lowest_;
    std::int64_t highest_;
    WelchSegmentSummer summer_;
};

// The p-th percentile of an ascending list by linear interpolation between the two nearest
// ranks (NumPy's default); none for an empty list.
std::optional<double> sortedPercentile(std::span<const float> ascending, double percent);

class RecordingOverviewAccumulator {
public:
    // `traces`: the analysed channels in row order (their samples are not kept). Throws
    // ScientificSignalError::invalidGrid "no FFT for n-sample windows".
    RecordingOverviewAccumulator(RecordingOverviewPlan plan, const std::vector<SignalTrace>& traces);

    // Adds the windows [firstWindow, endWindow) of `piece` from the traces of one chunk (the
    // accumulator's channels in its order, every trace starting `chunkOffset` samples after the
    // piece's first sample). A window that a trace does not hold whole is skipped for that trace
    // but still counted. Cancellation stops between traces and throws before any count changes.
    // The traces (and, for few traces, runs of whole columns of each) are summed side by side on
    // the shared helper threads: each sum still adds its windows in order, as one thread would.
    void accumulate(const std::vector<SignalTrace>& chunk, const RecordingOverviewPlan::Piece& piece,
                    std::int64_t firstWindow, std::int64_t endWindow, std::int64_t chunkOffset,
                    const CancellationToken& cancel = {});

    // The completed result. `selectedTraces` give selectedChannelLabels; `warnings` come first.
    RecordingOverviewAnalysis makeAnalysis(const Recording& recording,
                                           const std::vector<SignalTrace>& selectedTraces,
                                           const std::optional<MontagePreset>& montage,
                                           const AnalysisDataSourceSnapshot& dataSource,
                                           const std::vector<std::string>& warnings,
                                           std::int64_t chunkCount) const;

    const RecordingOverviewPlan& plan() const { return plan_; }
    const std::vector<SignalTrace>& traces() const { return traces_; }
    // (t × C + c) × F + k.
    const std::vector<double>& sums() const { return sums_; }
    const std::vector<std::int64_t>& windowCounts() const { return windowCounts_; }
    std::int64_t completedWindows() const { return completedWindows_; }

private:
    RecordingOverviewPlan plan_;
    std::vector<SignalTrace> traces_;
    std::vector<double> sums_;
    std::vector<std::int64_t> windowCounts_;
    std::int64_t completedWindows_ = 0;
    std::unique_ptr<RecordingOverviewPeriodogram> periodogram_;
    // One for each helper thread after the first (which uses periodogram_), made when first used.
    std::vector<std::unique_ptr<RecordingOverviewPeriodogram>> helperPeriodograms_;
};

}  // namespace nevo
