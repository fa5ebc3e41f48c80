/*
 * Turns a saved run's settings back into processed traces. apply is the entry point and hands runs
 * with an ICA removal to applyWithICARemoval. Both start from prepare, which settles the bad
 * channels and the first warnings, and both end with referenceStep, told which channels were
 * rebuilt. They differ in order: the plain path rebuilds before filtering, while the ICA path
 * filters and cleans the good channels first and rebuilds afterwards. Warnings gather in the
 * Preparation along the way and lose their repeats on return.
 */
#include "preprocessing/PreprocessingRunReplay.h"

#include <algorithm>
#include <set>

#include "spectral/AnalysisSummaryTexts.h"
#include "preprocessing/ChannelRebuild.h"
#include "preprocessing/ICARemoval.h"
#include "preprocessing/PreviewChain.h"
#include "signal/InputContract.h"

namespace nevo::PreprocessingRunReplay {

namespace {

// What both replay paths need to know about a run before touching a trace. rebuild is a subset of
// bad, and its ascending order is what allows the binary searches below.
struct Preparation {
    std::vector<std::string> warnings;
    std::set<std::int64_t> bad;
    std::vector<std::int64_t> rebuild;  // bad channels to rebuild, ascending
};

// The input contract, when the run has one, decides the bad channels by itself and the marks are
// not consulted. Without it, marks confirmed by the user count as bad and nothing is rebuilt.
Preparation prepare(const PreprocessingRun& run) {
    Preparation p;
    p.warnings = run.warnings;
    if (run.inputContract) {
        p.bad.insert(run.inputContract->excludedChannelIndexes.begin(),
                     run.inputContract->excludedChannelIndexes.end());
        // A channel is rebuilt if it is both excluded and interpolated. With excluded 2, 5, 7 and
        // interpolated 5, 9, the list is just 5. Walking the sorted set p.bad gives the ascending
        // order.
        if (run.inputContract->interpolatedChannelIndexes) {
            const std::set<std::int64_t> interpolated(run.inputContract->interpolatedChannelIndexes->begin(),
                                                      run.inputContract->interpolatedChannelIndexes->end());
            for (std::int64_t c : p.bad)
                if (interpolated.count(c)) p.rebuild.push_back(c);
        }
    } else {
        for (const BadChannelMark& mark : run.badChannels)
            if (mark.confirmedByUser) p.bad.insert(mark.channelIndex);
    }
    return p;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

void driftStep(const PreprocessingRun& run, std::vector<SignalTrace>& traces,
               std::vector<std::string>& warnings) {
    if (!run.driftSettings) return;
    const DriftDetrendSettings& d = *run.driftSettings;
    // With no detrending, high-pass or notch set, the traces are left as they are and no warning
    // is added.
    if (d.method == DetrendMethod::none && !d.highPassCutoffHz && !d.notchHz) return;
    PreprocessingPreviewResult r = applyDetrendAndFilters(traces, d);
    traces = std::move(r.afterTraces);
    append(warnings, r.warnings);
}

// The rebuilt channels present in the traces.
std::set<std::int64_t> presentRebuilt(const Preparation& p, const std::vector<SignalTrace>& traces) {
    std::set<std::int64_t> k;
    for (const auto& t : traces)
        if (std::binary_search(p.rebuild.begin(), p.rebuild.end(), t.channelIndex)) k.insert(t.channelIndex);
    return k;
}

// Repeats the saved reference on the replayed traces. keptOut names rebuilt channels, which
// receive the reference without contributing to it. When the reference cannot be formed, the
// preview returns no traces, so traces becomes empty and the warning tells why.
void referenceStep(const PreprocessingRun& run, const std::set<std::int64_t>& keptOut,
                   std::vector<SignalTrace>& traces, std::vector<std::string>& warnings) {
    if (!run.referenceSettings || run.referenceSettings->method == PreprocessingReferenceMethod::keepCurrent)
        return;
    const PreprocessingReferenceSettings& saved = *run.referenceSettings;
    PreprocessingReferenceSettings s;
    s.method = saved.method;
    // The contract's reference indexes take precedence over those in the saved settings.
    s.referenceChannelIndexes =
        run.inputContract ? run.inputContract->referenceChannelIndexes : saved.referenceChannelIndexes;
    s.referenceChannelLabels = saved.referenceChannelLabels;
    s.inputState = saved.inputState;
    s.outputState = saved.outputState;
    // The list is present but empty on purpose: bad channels that were not rebuilt have already
    // been dropped, and a present list makes previewRereference skip matching exclusions by label.
    s.excludedChannelIndexes = std::vector<std::int64_t>{};
    PreprocessingPreviewResult r = previewRereference(traces, s, keptOut);
    traces = std::move(r.afterTraces);
    append(warnings, r.warnings);
}

// The pointer refers into recording, so it must not outlive it; null stands for a recording
// without a layout.
const RecordingElectrodeLayout* layoutOf(const Recording& recording) {
    return recording.electrodeLayout ? &*recording.electrodeLayout : nullptr;
}

}  // namespace

Result apply(const PreprocessingRun& run, const std::vector<SignalTrace>& rawTraces,
             const Recording& recording) {
    if (run.icaRemoval) return applyWithICARemoval(run, rawTraces, recording);
    Preparation p = prepare(run);
    std::vector<SignalTrace> traces;
    // Three cases: rebuild through interpolation, leave the bad channels out, or take the raw
    // traces whole. The later steps see the result alike.
    if (!p.rebuild.empty()) {
        ChannelRebuildResult rebuilt =
            interpolateBadChannels(rawTraces, p.bad, p.rebuild, layoutOf(recording));
        traces = std::move(rebuilt.traces);
        append(p.warnings, rebuilt.notes);
    } else if (!p.bad.empty()) {
        for (const auto& t : rawTraces)
            if (!p.bad.count(t.channelIndex)) traces.push_back(t);
    } else {
        traces = rawTraces;
    }
    // Asked of the traces after rebuilding, so a channel on the list that is absent from them is
    // not passed on.
    const std::set<std::int64_t> keptOut = presentRebuilt(p, traces);
    driftStep(run, traces, p.warnings);
    referenceStep(run, keptOut, traces, p.warnings);
    // Stored ASR and ICA results add a note and leave the traces untouched.
    if (run.asrResult) p.warnings.emplace_back(texts::asrHistory);
    if (run.icaResult) p.warnings.emplace_back(texts::icaHistory);
    return {std::move(traces), uniquedStrings(p.warnings)};
}

Result applyWithICARemoval(const PreprocessingRun& run, const std::vector<SignalTrace>& rawTraces,
                           const Recording& recording) {
    Preparation p = prepare(run);
    // Channels to rebuild are set aside raw, and other bad channels are dropped. Filtering and
    // component removal then work on the good channels alone, so a bad channel cannot affect the
    // cleaning.
    std::vector<SignalTrace> rebuiltBad;
    std::vector<SignalTrace> good;
    for (const auto& t : rawTraces) {
        if (std::binary_search(p.rebuild.begin(), p.rebuild.end(), t.channelIndex))
            rebuiltBad.push_back(t);
        else if (!p.bad.count(t.channelIndex))
            good.push_back(t);
    }
    driftStep(run, good, p.warnings);
    if (run.icaRemoval) {
        // good is passed by value, so if the removal cannot be applied the filtered traces are
        // still here and the replay goes on with a warning.
        if (auto cleaned = icaCleanedTraces(*run.icaRemoval, good)) {
            good = std::move(*cleaned);
            p.warnings.push_back("Components removed: " + run.icaRemoval->summaryText() +
                                 " The channels cleaned are in their average reference.");
        } else {
            p.warnings.emplace_back(texts::componentsNotRemoved);
        }
    }
    std::vector<SignalTrace> traces = std::move(good);
    if (!rebuiltBad.empty()) {
        // The set-aside traces rejoin after cleaning, at the end of the list, so that rebuilding
        // draws on cleaned neighbours.
        traces.insert(traces.end(), rebuiltBad.begin(), rebuiltBad.end());
        ChannelRebuildResult rebuilt = interpolateBadChannels(traces, p.bad, p.rebuild, layoutOf(recording));
        traces = std::move(rebuilt.traces);
        append(p.warnings, rebuilt.notes);
    }
    const std::set<std::int64_t> keptOut = presentRebuilt(p, traces);
    referenceStep(run, keptOut, traces, p.warnings);
    return {std::move(traces), uniquedStrings(p.warnings)};
}

double filterMarginSeconds(const PreprocessingRun& run) {
    if (!run.driftSettings) return 2;
    const DriftDetrendSettings& d = *run.driftSettings;
    double margin = 2;
    if (d.highPassCutoffHz && *d.highPassCutoffHz > 0) margin = std::max(margin, 3 / *d.highPassCutoffHz);
    if (d.method == DetrendMethod::movingMedian) margin = std::max(margin, d.movingMedianWindowSeconds);
    if (d.notchHz && *d.notchHz > 0) {
        // The default of 30 matches the one in detrendAndFilter; change them together, or the
        // margin no longer fits the filter that runs.
        const double q = d.notchQ.value_or(30);
        if (q > 0) margin = std::max(margin, 2 * q / *d.notchHz);
    }
    return std::min(margin, 60.0);
}

CleanedWindowSteps cleanedWindowSteps() {
    CleanedWindowSteps steps;
    steps.validatedForReplay = [](const PreprocessingRun& run, const Recording& recording) {
        return requireReplayableRun(run, recording);
    };
    steps.contextSeconds = filterMarginSeconds;
    // A viewer window receives the traces alone; the warnings of the replay are dropped here.
    steps.replay = [](const PreprocessingRun& run, const std::vector<SignalTrace>& traces,
                      const Recording& recording) { return apply(run, traces, recording).traces; };
    return steps;
}

}  // namespace nevo::PreprocessingRunReplay
