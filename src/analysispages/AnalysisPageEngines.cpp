/*
 * Supplies the ready-made engines behind the std::function types a page's compute holds, and the
 * window loading its body begins with. Each factory returns a lambda that captures nothing and
 * forwards to the analysis code, so another callable with the same signature can take its place. A
 * load picks the channels to read, runs the given loader, checks for cancellation and narrows the
 * traces to the selection. No state is kept here, and errors thrown by an engine pass through to
 * the caller.
 */
#include "analysispages/AnalysisPageEngines.h"

#include <utility>

#include "analysis/PowerSpectrumRunner.h"

namespace nevo::analysispages {

AnalysisWindowLoader standardWindowLoader() {
    return [](const Recording& recording, const std::filesystem::path& file, const EDFHeader& header,
              const std::vector<std::int64_t>& channels, double start, double duration,
              const std::optional<MontagePreset>& montage, const FilterSettings& filter,
              const AnalysisDataSourceSnapshot& source, const PreprocessingRun* run,
              const CancellationToken& cancel) {
        return AnalysisSignalLoader::loadWindow(recording, file, header, channels, start, duration, montage,
                                                filter, source, run, cancel);
    };
}

BalancedSpectrum standardBalancedSpectrum() {
    return [](const Recording& recording, const std::vector<SignalTrace>& traces,
              const std::optional<MontagePreset>& montage, const FilterSettings& filter,
              PowerSpectrumOverlapOption overlap, const AnalysisDataSourceSnapshot& source, double start,
              double duration, const CancellationToken& cancel) {
        // Welch and the balanced strategy are fixed here; of the spectrum's options the caller
        // chooses only the overlap.
        return PowerSpectrumRunner::compute(recording, traces, montage, filter, PowerSpectrumAlgorithm::welch,
                                            overlap, PowerSpectrumSegmentStrategy::balanced, source, start,
                                            duration, {}, cancel);
    };
}

BalancedSpectrumStream standardBalancedSpectrumStream() {
    return [](const Recording& recording, const std::filesystem::path& file, const EDFHeader& header,
              const std::vector<std::int64_t>& channels, const std::set<std::int64_t>& analysed, double start,
              double duration, const std::optional<MontagePreset>& montage, const FilterSettings& filter,
              PowerSpectrumOverlapOption overlap, std::int64_t budget, const CancellationToken& cancel) {
        // An empty result passes through unchanged; computeLoadedOrStreamed answers it by
        // rethrowing the memory limit error that led to streaming.
        return PowerSpectrumStreaming::compute(recording, file, header, channels, analysed, start, duration,
                                               montage, filter, overlap,
                                               PowerSpectrumSegmentStrategy::balanced, budget, cancel);
    };
}

std::vector<std::string> withRangeMessage(const std::optional<std::string>& message,
                                          const std::vector<std::string>& warnings) {
    // Duplicates are kept: message "A" with warnings "B", "A" gives "A", "B", "A".
    std::vector<std::string> out;
    if (message) out.push_back(*message);
    out.insert(out.end(), warnings.begin(), warnings.end());
    return out;
}

SelectedWindow loadSelectedWindow(const AnalysisWindowInputs& in, const AnalysisWindowLoader& load,
                                  const CancellationToken& cancel) {
    // Points into `in`, so it holds only while `in` lives; null tells the loader to read Raw.
    const PreprocessingRun* run = in.preprocessingRun ? &*in.preprocessingRun : nullptr;
    const std::vector<std::int64_t> channels =
        run ? std::vector<std::int64_t>(in.selectedChannelIndexes.begin(), in.selectedChannelIndexes.end())
            : in.readChannelIndexes;
    auto loaded = load(in.recording, in.file, in.header, channels, in.start, in.duration,
                       in.recording.montagePreset, in.filterSettings, in.dataSource, run, cancel);
    // A loader may return normally although cancellation came meanwhile, so the token is checked
    // before its result is used.
    cancel.throwIfCancelled();
    SelectedWindow window;
    // Only matching traces are moved out, which leaves `loaded.traces` whole when nothing matches.
    for (auto& trace : loaded.traces)
        if (in.selectedChannelIndexes.contains(trace.channelIndex)) window.traces.push_back(std::move(trace));
    // With 0 and 1 selected, loaded traces 0, 1, 2 become 0, 1; loaded traces 100, 101 match
    // nothing and are both kept.
    if (window.traces.empty()) window.traces = std::move(loaded.traces);
    window.dataSource = std::move(loaded.dataSource);
    window.effectiveFilterSettings = loaded.effectiveFilterSettings;
    window.warnings = std::move(loaded.warnings);
    window.samplesChecked = loaded.samplesChecked;
    return window;
}

}  // namespace nevo::analysispages
