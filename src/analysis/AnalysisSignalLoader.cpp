/*
 * Reads one window of a recording for an analysis and returns its traces in microvolts, with the
 * source they came from and any warnings. loadWindow picks one of two paths by the kind of source.
 * The raw path drops channels it cannot analyse, reads the rest under the montage and converts
 * them; the processed path reads the inputs frozen in a saved run, converts them, replays the run
 * and keeps the requested outputs. Both read through readWindow with a pass-through filter, so the
 * viewer's filter changes no sample and leads just to a note. Requests that cannot be met end in
 * an exception, not in a substitute.
 */
#include "analysis/AnalysisSignalLoader.h"

#include <algorithm>
#include <exception>
#include <set>

#include "analysis/AnalysisDataSources.h"
#include "base/FramePool.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"
#include "preprocessing/PreprocessingRunReplay.h"
#include "signal/InputContract.h"
#include "signal/SignalDataReader.h"

namespace nevo {

namespace {

// The switch has no default, so a compiler can warn when a new code lacks its sentence; the return
// after it covers a value outside the enumerators.
std::string resolutionSentence(AnalysisDataSourceResolutionError::Code code) {
    switch (code) {
        case AnalysisDataSourceResolutionError::Code::missingPreprocessingRun:
            return "The selected Saved Preprocessing Run is unavailable or no longer belongs to this "
                   "recording. "
                   "Choose an existing run; Original Raw Data was not substituted.";
    }
    return {};
}

// Below this many samples in all, one thread converts the traces faster than several share them.
constexpr std::size_t kParallelSamples = 1 << 16;

// normalizeTracesToMicrovolts, the traces shared out among the helper threads when they are many
// samples: the failure of the first failing trace is the one thrown, as converting them in order
// reports it. The samples of a trace whose `finite` entry is set are known to be finite.
std::vector<SignalTrace> inMicrovolts(std::vector<SignalTrace> traces, const std::vector<char>& finite) {
    // A trace with no entry in `finite` takes the checking conversion, so a short or empty vector
    // costs time but skips no check.
    const auto convert = [&](std::size_t i) {
        if (i < finite.size() && finite[i])
            normalizeFiniteTraceToMicrovolts(traces[i]);
        else
            normalizeTraceToMicrovolts(traces[i]);
    };
    std::size_t samples = 0;
    for (const SignalTrace& trace : traces) samples += trace.samples.size();
    // The limit is on the total: 64 traces of 1,000 samples (64,000) are converted here, 64 of
    // 1,024 (65,536) are shared out. A single trace stays on this thread at any length, since the
    // work is split by trace.
    if (traces.size() < 2 || samples < kParallelSamples) {
        for (std::size_t i = 0; i < traces.size(); ++i) convert(i);
        return traces;
    }
    // One slot per trace lets the threads record failures without a lock. Each exception is caught
    // inside the task, and the scan in index order afterwards picks the same failure whichever
    // thread finished first.
    std::vector<std::exception_ptr> failures(traces.size());
    FramePool::shared().run(traces.size(), [&](std::size_t i, unsigned) {
        try {
            convert(i);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    });
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    return traces;
}

// One trace with samples is enough; an empty list gives false.
bool holdsSamples(const std::vector<SignalTrace>& traces) {
    return std::any_of(traces.begin(), traces.end(), [](const SignalTrace& t) { return !t.samples.empty(); });
}

// An empty `source` selects the reader that decodes the file; a given one replaces it. `memory` is
// optional, and the processed path leaves it at its default.
std::vector<SignalTrace> readWindow(const std::filesystem::path& fileURL, const EDFHeader& header,
                                    const Uuid& recordingID, const std::vector<std::int64_t>& channels,
                                    double start, double duration,
                                    const std::optional<MontagePreset>& montage,
                                    const CancellationToken& cancel, const WaveformSampleSource& source,
                                    const AnalysisSignalLoader::WindowMemory& memory = {}) {
    // Outside the viewer's cache: analysis windows never displace its windows, and nothing is kept.
    const WaveformWindowCache reader(source ? source : signalDataReaderSource());
    WaveformWindowLoad load{recordingID, fileURL,  header,  channels,
                            start,       duration, montage, AnalysisSignalLoader::passThroughFilter()};
    load.memoryUse = memory.use;
    load.reservedBytes = memory.reservedBytes;
    return reader.readWindowOnce(load, cancel);
}

AnalysisSignalLoader::LoadedWindow loadRaw(const Recording& recording, const std::filesystem::path& fileURL,
                                           const EDFHeader& header,
                                           const std::vector<std::int64_t>& channelIndexes, double start,
                                           double duration, const std::optional<MontagePreset>& montage,
                                           const FilterSettings& viewerFilter,
                                           const CancellationToken& cancel,
                                           const WaveformSampleSource& source,
                                           const AnalysisSignalLoader::WindowMemory& memory) {
    const std::set<std::int64_t> requested(channelIndexes.begin(), channelIndexes.end());
    std::vector<EDFChannel> excluded;
    std::set<std::int64_t> analysable;
    // The file's header decides here, not the recording's channel list. A requested channel that
    // is unreadable or not in the header lands in neither list and is dropped without a warning,
    // while one with an unsuitable unit is remembered for the messages below.
    for (const auto& channel : header.channels) {
        if (!isReadableAnalysisChannel(channel) || requested.count(channel.index) == 0) continue;
        if (isUnitExcludedChannel(channel))
            excluded.push_back(channel);
        else
            analysable.insert(channel.index);
    }
    // Built from the caller's list and not from the set, so its order and repeats are kept.
    std::vector<std::int64_t> readList;
    for (std::int64_t index : channelIndexes)
        if (analysable.count(index) != 0) readList.push_back(index);

    // A reference that is not a voltage cannot be subtracted from microvolts. This has to come
    // before the read, because such a channel is already missing from readList. `excluded` holds
    // requested channels alone, so the caller must list the reference in channelIndexes, as
    // montageReadChannelIndexes does.
    if (montage && montage->mode == MontageMode::referential && montage->referenceChannelIndex) {
        for (const auto& channel : excluded)
            if (channel.index == *montage->referenceChannelIndex)
                throw ScientificSignalError::unsupportedUnit(channel.label, channel.physicalDimension);
    }
    // Fails with the units named when they are the reason nothing is left. If some channels
    // remain, the excluded ones become a warning instead. A request that matched no readable
    // channel passes this test and fails at the sample check below.
    if (readList.empty() && !excluded.empty())
        throw ScientificSignalError::noVoltageChannels(channelUnitList(excluded));

    std::vector<SignalTrace> traces;
    if (!readList.empty())
        traces = readWindow(fileURL, header, recording.id, readList, start, duration, montage, cancel, source,
                            memory);
    // The file's samples as the reader decodes them, untouched by a montage, are finite wherever
    // the channel's calibration gives no other value.
    std::vector<char> finite(traces.size(), 0);
    // Samples from a supplied source or formed by a montage carry no such promise, so their
    // entries stay 0 and the conversion checks them.
    if (!source && !(montage && montage->mode != MontageMode::original)) {
        for (std::size_t i = 0; i < traces.size(); ++i)
            for (const EDFChannel& channel : header.channels)
                if (channel.index == traces[i].channelIndex) {
                    // Traces are matched to the header by channel index, not by position, since
                    // the header also holds channels that were not read.
                    finite[i] = SignalDataReader::decodesOnlyFiniteSamples(channel) ? 1 : 0;
                    break;
                }
    }
    traces = inMicrovolts(std::move(traces), finite);
    // A window that yields no sample is a failure, never an empty result.
    if (!holdsSamples(traces))
        throw ScientificSignalError::missingInput(
            "no valid output samples; check montage references and sample grids");

    AnalysisSignalLoader::LoadedWindow out;
    out.traces = std::move(traces);
    out.dataSource = AnalysisDataSourceSnapshot::raw();
    // The viewer's filter was not applied to these samples, so the user is told when one is
    // active.
    if (!viewerFilter.isPassthrough()) out.warnings.emplace_back(AnalysisSignalLoader::kDisplayPreviewNote);
    if (!excluded.empty())
        out.warnings.push_back(
            "Not analyzed: " + channelUnitList(excluded) +
            ". Analyses use only channels measured in V, mV or \u00b5V; the Viewer still shows "
            "these channels as recorded.");
    out.effectiveFilterSettings = AnalysisSignalLoader::passThroughFilter();
    out.samplesChecked = true;  // inMicrovolts refuses a trace holding a sample that is not finite
    return out;
}

// A saved run replayed onto the raw samples of its frozen inputs; never Raw in its place.
AnalysisSignalLoader::LoadedWindow loadProcessed(
    const Recording& recording, const std::filesystem::path& fileURL, const EDFHeader& header,
    const std::vector<std::int64_t>& channelIndexes, double start, double duration,
    const FilterSettings& viewerFilter, const AnalysisDataSourceSnapshot& dataSource,
    const PreprocessingRun* run, const CancellationToken& cancel, const WaveformSampleSource& source) {
    using Code = AnalysisDataSourceResolutionError::Code;
    // The order of the tests matters: a null run or a snapshot without a run id must end the
    // expression before either is dereferenced. The id must match as well as the recording, so a
    // run passed with another run's snapshot is refused.
    if (!run || !dataSource.preprocessingRunId || *dataSource.preprocessingRunId != run->id ||
        run->recordingId != recording.id)
        throw AnalysisDataSourceResolutionError(Code::missingPreprocessingRun);
    const PreprocessingRun frozen = requireReplayableRun(*run, recording);
    // Without a contract there is no record of which channels the run read or produced, so it
    // cannot be replayed here.
    if (!frozen.inputContract) throw ScientificSignalError::legacyRecipe();
    const PreprocessingInputContract& contract = *frozen.inputContract;
    const auto& outputs = contract.outputChannelIndexes;
    // Checked before any samples are read: with outputs {0, 1, 3}, a request for {1, 2} fails at
    // 2.
    for (std::int64_t index : channelIndexes)
        if (std::find(outputs.begin(), outputs.end(), index) == outputs.end())
            throw ScientificSignalError::missingInput("an output was excluded from this frozen run");

    // The run's own recipe decides every reference: no montage, no display filter.
    std::vector<SignalTrace> inputs;
    // Reads the contract's inputs and not the requested channels, because a step such as a
    // reference can depend on channels nobody asked to see. One requested output therefore still
    // costs the whole input set.
    if (!contract.inputChannelIndexes.empty())
        inputs = readWindow(fileURL, header, recording.id, contract.inputChannelIndexes, start, duration,
                            std::nullopt, cancel, source);
    // The replay takes its inputs in microvolts, so the conversion must come first.
    inputs = normalizeTracesToMicrovolts(std::move(inputs));
    // Combining channels sample by sample requires that they share one time grid. Channels the
    // contract excludes are left out of this check but stay in `inputs` for the replay. Runs
    // without a reference step, or with keepCurrent, skip it.
    if (run->referenceSettings &&
        run->referenceSettings->method != PreprocessingReferenceMethod::keepCurrent) {
        const std::set<std::int64_t> excluded(contract.excludedChannelIndexes.begin(),
                                              contract.excludedChannelIndexes.end());
        std::vector<SignalTrace> kept;
        for (const auto& t : inputs)
            if (!excluded.count(t.channelIndex)) kept.push_back(t);
        requireCommonGrid(kept);
    }
    // The replay is given no cancellation token, so this is the last point at which a cancelled
    // load can stop before that work.
    cancel.throwIfCancelled();

    PreprocessingRunReplay::Result replayed = PreprocessingRunReplay::apply(*run, inputs, recording);
    const std::set<std::int64_t> requested(channelIndexes.begin(), channelIndexes.end());
    std::vector<SignalTrace> traces;
    std::set<std::int64_t> produced;
    // The replay may return more channels than were requested; the extra ones are dropped, and the
    // result follows the replay's order, not that of channelIndexes.
    for (auto& t : replayed.traces)
        if (requested.count(t.channelIndex)) {
            produced.insert(t.channelIndex);
            traces.push_back(std::move(t));
        }
    // Just requested indexes enter `produced`, so a difference means that an output is missing. An
    // empty request passes this and the next check and returns no traces, whereas the raw path
    // throws.
    if (produced != requested)
        throw ScientificSignalError::missingInput("processing did not produce the exact requested outputs");
    // Requested outputs that came back without a sample are a failure, never an empty result.
    if (!requested.empty() && !holdsSamples(traces))
        throw ScientificSignalError::missingInput(
            "no valid output samples; check montage references and sample grids");

    AnalysisSignalLoader::LoadedWindow out;
    out.traces = std::move(traces);
    out.dataSource = processedDataSource(*run);
    // Warnings keep a fixed order: those of the replay, then the infraslow caution, then the
    // display filter note.
    out.warnings = std::move(replayed.warnings);
    for (std::string& w : infraslowSourceWarnings(out.dataSource)) out.warnings.push_back(std::move(w));
    if (!viewerFilter.isPassthrough()) out.warnings.emplace_back(AnalysisSignalLoader::kDisplayPreviewNote);
    // samplesChecked is left at its default on this path: the conversion looked at the inputs, and
    // the replay has computed new samples since.
    out.effectiveFilterSettings = AnalysisSignalLoader::passThroughFilter();
    return out;
}

}  // namespace

AnalysisDataSourceResolutionError::AnalysisDataSourceResolutionError(Code code)
    : UserFacingError(resolutionSentence(code)), code_(code) {}

namespace AnalysisSignalLoader {

// Returns a reference to the shared defaults, which this loader uses as the settings that change
// nothing.
const FilterSettings& passThroughFilter() {
    return FilterSettings::defaults;
}

LoadedWindow loadWindow(const Recording& recording, const std::filesystem::path& fileURL,
                        const EDFHeader& header, const std::vector<std::int64_t>& channelIndexes,
                        double start, double duration, const std::optional<MontagePreset>& montage,
                        const FilterSettings& viewerFilter, const AnalysisDataSourceSnapshot& dataSource,
                        const PreprocessingRun* preprocessingRun, const CancellationToken& cancel,
                        const WaveformSampleSource& source, const WindowMemory& memory) {
    // The montage and `memory` are not handed on here, since the saved run fixes its own
    // references. In the other direction, the raw path ignores preprocessingRun, so a null pointer
    // is refused just for a processed source.
    if (dataSource.kind == AnalysisDataSourceKind::processed)
        return loadProcessed(recording, fileURL, header, channelIndexes, start, duration, viewerFilter,
                             dataSource, preprocessingRun, cancel, source);
    return loadRaw(recording, fileURL, header, channelIndexes, start, duration, montage, viewerFilter, cancel,
                   source, memory);
}

}  // namespace AnalysisSignalLoader

}  // namespace nevo
