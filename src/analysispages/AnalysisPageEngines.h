#pragma once

// What the analysis module pages' computes share, without Qt: the window loader every page's
// engines hold, the balanced Welch spectrum and its streamed form two pages compute with, what a
// window compute reads (copied on the main thread when it starts) and the body of a compute that
// loads the window whole and, for Raw too large to hold, streams it instead. A module writes only
// what it computes of the loaded traces and of the stream.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/AnalysisSignalLoader.h"
#include "analysis/PowerSpectrumStreaming.h"
#include "analysispages/AnalysisPageCycle.h"
#include "base/Cancellation.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/edf/EDFHeader.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/SignalTrace.h"

namespace nevo::analysispages {

// Loads one window of a recording (AnalysisSignalLoader::loadWindow's parameters up to its token).
using AnalysisWindowLoader = std::function<AnalysisSignalLoader::LoadedWindow(
    const Recording&, const std::filesystem::path&, const EDFHeader&, const std::vector<std::int64_t>&,
    double start, double duration, const std::optional<MontagePreset>&, const FilterSettings&,
    const AnalysisDataSourceSnapshot&, const PreprocessingRun*, const CancellationToken&)>;
AnalysisWindowLoader standardWindowLoader();

// The balanced Welch spectrum of loaded traces.
using BalancedSpectrum = std::function<PowerSpectrumAnalysis(
    const Recording&, const std::vector<SignalTrace>&, const std::optional<MontagePreset>&,
    const FilterSettings&, PowerSpectrumOverlapOption, const AnalysisDataSourceSnapshot&, double start,
    double duration, const CancellationToken&)>;
BalancedSpectrum standardBalancedSpectrum();
// The balanced Welch spectrum of a raw window streamed chunk by chunk within a memory budget; none
// when it cannot stream.
using BalancedSpectrumStream = std::function<std::optional<PowerSpectrumStreaming::Result>(
    const Recording&, const std::filesystem::path&, const EDFHeader&, const std::vector<std::int64_t>&,
    const std::set<std::int64_t>&, double start, double duration, const std::optional<MontagePreset>&,
    const FilterSettings&, PowerSpectrumOverlapOption, std::int64_t budgetBytes, const CancellationToken&)>;
BalancedSpectrumStream standardBalancedSpectrumStream();

// Everything a window compute reads, copied on the main thread when it starts.
struct AnalysisWindowInputs {
    Recording recording;
    std::filesystem::path file;
    EDFHeader header;
    AnalysisDataSourceSnapshot dataSource;
    std::optional<PreprocessingRun> preprocessingRun;
    std::set<std::int64_t> selectedChannelIndexes;
    std::vector<std::int64_t> readChannelIndexes;  // the selection widened for the montage
    double start = 0;
    double duration = 0;
    std::optional<std::string> rangeMessage;
    FilterSettings filterSettings;  // the launch context's
};

// The range's message, if any, then `warnings`.
std::vector<std::string> withRangeMessage(const std::optional<std::string>& message,
                                          const std::vector<std::string>& warnings);

// A loaded window with only the selected channels' traces (every trace when none of them is
// selected: the partners a montage reads are dropped, a processed run's outputs kept).
struct SelectedWindow {
    std::vector<SignalTrace> traces;
    AnalysisDataSourceSnapshot dataSource;
    FilterSettings effectiveFilterSettings;
    std::vector<std::string> warnings;
    bool samplesChecked = false;  // the loader's LoadedWindow::samplesChecked
};
// Loads the window of `in`: for Raw its read channels, from a saved run only the selected ones
// (the run provides its own outputs).
SelectedWindow loadSelectedWindow(const AnalysisWindowInputs& in, const AnalysisWindowLoader& load,
                                  const CancellationToken& cancel);

// What a compute prepares on the background side for the main thread to take (the figures of its
// result, say): written by the running compute, read by the page.
template <class T>
struct PreparedSlot {
    std::mutex mutex;
    std::optional<T> value;

    void put(T prepared) {
        const std::lock_guard lock(mutex);
        value = std::move(prepared);
    }
    // A copy of what was prepared, when `matches` it; else none.
    template <class Matches>
    std::optional<T> taken(Matches matches) {
        const std::lock_guard lock(mutex);
        if (!value || !matches(*value)) return std::nullopt;
        return value;
    }
};

// What a stream returns: its analysis and the warnings of its first chunk.
template <class Result>
struct StreamedAnalysis {
    Result analysis;
    std::vector<std::string> warnings;
};

// The body of a window compute on the background side: the window loaded and analysed; when that
// meets the loader's memory limit on Raw and `mayStream`, the stream's result instead (none: the
// limit stands). A streamed result applies no filter, so its recipe records the default settings.
// Throws the loader's, the stream's and the engines' errors and CancelledError.
template <class Result>
CompletedCompute<Result> computeLoadedOrStreamed(
    const AnalysisWindowInputs& in, const AnalysisWindowLoader& load, bool mayStream,
    const std::function<Result(SelectedWindow&)>& analyse,
    const std::function<std::optional<StreamedAnalysis<Result>>()>& stream, const CancellationToken& cancel) {
    std::exception_ptr tooLarge;
    try {
        SelectedWindow window = loadSelectedWindow(in, load, cancel);
        Result analysis = analyse(window);
        cancel.throwIfCancelled();
        return {std::move(analysis),
                {kCompletedAnalysisRecipeSchemaVersion, in.recording, in.preprocessingRun,
                 window.effectiveFilterSettings},
                withRangeMessage(in.rangeMessage, window.warnings)};
    } catch (const ScientificSignalError& e) {
        if (e.code() != ScientificSignalError::Code::resourceLimit || in.preprocessingRun || !mayStream)
            throw;
        tooLarge = std::current_exception();
    }
    cancel.throwIfCancelled();
    auto streamed = stream();
    if (!streamed) std::rethrow_exception(tooLarge);
    cancel.throwIfCancelled();
    return {std::move(streamed->analysis),
            {kCompletedAnalysisRecipeSchemaVersion, in.recording, std::nullopt, FilterSettings::defaults},
            withRangeMessage(in.rangeMessage, streamed->warnings)};
}

}  // namespace nevo::analysispages
