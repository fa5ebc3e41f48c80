// The Prepare Signal page's load of a window and its previews of detrend, filters and re-reference.

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "electrodes/ScalpLayoutRecognition.h"
#include "model/trace/VoltageUnits.h"
#include "preprocessing/ChannelRebuild.h"
#include "preprocessing/PreviewChain.h"
#include "preprocessing/PreviewComparison.h"
#include "prepare/PrepareSignalPage.h"
#include "prepare/PrepareSignalParts.h"
#include "prepare/PreprocessingRunTexts.h"

namespace nevo::prepare {

using detail::endText;
using detail::kFallbackChannels;
using detail::sameTask;

// ---- what the previews start from -------------------------------------------------------------

ChannelRebuildPlan PrepareSignalPage::channelRebuildPlan() const {
    std::vector<std::pair<std::int64_t, std::string>> pairs;
    for (const auto& t : state_.rawTraces) pairs.emplace_back(t.channelIndex, t.label);
    // The layout stays in a local because the planner receives a pointer into it. The channels
    // offered are those of the loaded traces, not the recording's whole channel list.
    const auto layout = electrodeLayout();
    return planChannelRebuild(pairs, state_.confirmedBadChannelIndexes, layout ? &*layout : nullptr);
}

// Turns the requested start and duration into a window that begins inside the recording. In a 100
// s recording, start 95 with duration 30 gives {95, 5}, and start 120 is pulled back to 99 and
// gives {99, 1}. Works on the state's values without changing them.
std::pair<double, double> PrepareSignalPage::previewWindow() const {
    // A negative start becomes 0, and so does NaN, because its comparison is false.
    double start = state_.windowStart >= 0 ? state_.windowStart : 0;
    // A start at or past the end reads the last second instead of nothing.
    const double length = state_.recording.durationSeconds;
    if (start >= length) start = length - 1 > 0 ? length - 1 : 0;
    const double restRaw = state_.recording.durationSeconds - start;
    const double rest = restRaw >= 1 ? restRaw : 1;  // NaN becomes 1
    // Both terms of the minimum are at least 1, so the returned duration is at least one second. A
    // NaN duration also ends up as 1.
    const double wanted = state_.windowDuration >= 1 ? state_.windowDuration : 1;
    return {start, std::min(rest, wanted)};
}

SharedTraces PrepareSignalPage::afterTracesForDisplay() const {
    // The preview's traces are returned as they stand. The filter on marked channels below applies
    // only while no preview exists.
    if (state_.preview) return state_.preview->afterTraces;
    std::vector<SignalTrace> out;
    for (const auto& t : state_.rawTraces)
        if (isNotMarkedBad(t.channelIndex)) out.push_back(t);
    return out;
}

// Chooses what a preview stage works on, starting from the raw traces each time. Marked channels
// are either rebuilt from the others, with notes about it, or simply left out.
PreviewInput PrepareSignalPage::previewInputTraces() const {
    if (state_.interpolatesBadChannels) {
        const auto plan = channelRebuildPlan();
        // With nothing to rebuild, for instance when no loaded channel is marked, control falls
        // through to the plain path that drops the marked channels.
        if (!plan.rebuildable.empty()) {
            const auto layout = electrodeLayout();
            auto rebuilt = interpolateBadChannels(state_.rawTraces, state_.confirmedBadChannelIndexes,
                                                  plan.rebuildable, layout ? &*layout : nullptr);
            PreviewInput out;
            // Collects the rebuilt indexes from the returned traces rather than from the plan, so
            // the set names only channels that are really in the output. previewReference passes
            // this set on to the re-reference step.
            for (const auto& t : rebuilt.traces)
                if (std::find(plan.rebuildable.begin(), plan.rebuildable.end(), t.channelIndex) !=
                    plan.rebuildable.end())
                    out.rebuilt.insert(t.channelIndex);
            // The traces are moved only now, because the loop above still had to read their
            // indexes.
            out.traces = std::move(rebuilt.traces);
            out.notes = std::move(rebuilt.notes);
            return out;
        }
    }
    // On this path the rebuilt set and the notes stay empty.
    PreviewInput out;
    for (const auto& t : state_.rawTraces)
        if (isNotMarkedBad(t.channelIndex)) out.traces.push_back(t);
    return out;
}

DriftDetrendSettings PrepareSignalPage::detrendSettings() const {
    DriftDetrendSettings s;
    s.method = state_.detrendMethod;
    // The order and the median window are fixed here for every method; the page state supplies
    // only the method and the two filters.
    s.polynomialOrder = 2;
    s.movingMedianWindowSeconds = 5;
    // The cutoff is handed over only while the filter is on, so a number left in the state by a
    // switched-off filter has no effect.
    if (state_.highPassEnabled) s.highPassCutoffHz = state_.highPassCutoff;
    for (const auto& t : state_.rawTraces) s.appliedChannelLabels.push_back(t.label);
    s.notchHz = state_.notchHz;
    if (state_.notchHz) s.notchQ = 30;
    return s;
}

// ---- loading ----------------------------------------------------------------------------------

namespace {
// What the background side hands back in one piece, so that the completion callback replaces the
// window, its recognition and its comparison together.
struct LoadedWindow {
    SharedTraces traces;  // microvolts, made on the background side and shared from then on
    ScalpLayoutRecognitionResult recognition;
    PreprocessingComparisonSummary comparison;
};
}  // namespace

// Prepares everything that depends on page state first, then reads and converts in a background
// task and stores the result in the completion callback. A call made while a load is running does
// nothing.
void PrepareSignalPage::loadWindow() {
    if (state_.isLoading) return;
    // Set before any exit below. Each way out from here has to reach finishLoading, or this flag
    // would stay set and refuse every later load.
    state_.isLoading = true;
    if (state_.loadingTask) state_.loadingTask->cancel();
    state_.loadingProgress =
        newProgress(AnalysisOperationKind::loadPreview, "Reading EDF window",
                    "Loading the selected local EDF window without changing raw samples.", std::nullopt);
    if (state_.loadingProgressTicker) state_.loadingProgressTicker->cancel();
    state_.loadingProgressTicker = std::make_shared<BackgroundTask>();
    // Kept in a local as well as in the state, since the completion callback needs its own handle
    // for finishLoading to compare with the current one.
    const auto task = std::make_shared<BackgroundTask>();
    state_.loadingTask = task;
    state_.status.reset();
    changed();

    EDFHeader header;
    std::filesystem::path file;
    std::optional<std::string> error;
    // A file that cannot be located ends the load through finishLoading too, which clears the
    // flag, the ticker and the progress record set above.
    if (!locateFile(header, file, error)) {
        if (error) state_.status = *error;
        finishLoading(task);
        return;
    }
    const auto layout = electrodeLayout();
    std::vector<std::int64_t> chosen;
    const auto channels = signalChannels();
    // Walking the usable channels and testing the selection drops any selected index that is not a
    // usable signal channel. If that leaves nothing, the first usable channels are taken, up to
    // the fallback count.
    for (const auto& c : channels)
        if (state_.selectedChannelIndexes.contains(c.index)) chosen.push_back(c.index);
    if (chosen.empty())
        for (const auto& c : channels) {
            if (chosen.size() == kFallbackChannels) break;
            chosen.push_back(c.index);
        }
    // Puts the indexes in ascending order, whatever order the recording lists its channels in.
    std::sort(chosen.begin(), chosen.end());
    const auto window = previewWindow();  // not a structured binding: the lambda below captures both
    const double start = window.first, duration = window.second;
    // The reader is copied out so that the background lambda needs nothing from the page.
    const auto read = context_.engines.readWindow;

    // The first lambda captures copies only and does not touch page state. The phase and
    // completion callbacks do use the page, and the weak pointer is passed along with them.
    task->start<LoadedWindow, int>(
        context_.executor, weak_from_this(),
        [read, file, header, chosen, start, duration, layout](const std::function<void(int)>& phase,
                                                              const CancellationToken& cancel) {
            const auto asRead = read(file, header, chosen, start, duration, cancel);
            // Checked before the phase report, so a cancelled read does not announce the next
            // phase.
            cancel.throwIfCancelled();
            phase(1);
            // The neutral comparison is made from the converted traces, so its two sides are in
            // the same unit as everything the page later shows (a mV or V file included).
            LoadedWindow out;
            out.traces = normalizeTracesToMicrovolts(asRead);
            cancel.throwIfCancelled();
            std::vector<std::string> labels;
            for (const auto& t : out.traces) labels.push_back(t.label);
            out.recognition = recognizeScalpLayout(labels, layout);
            // Neither a detrend method nor a high-pass or notch is set, so the comparison
            // describes an unprocessed window. Only the comparison is kept from the call.
            DriftDetrendSettings neutral;
            neutral.method = DetrendMethod::none;
            neutral.polynomialOrder = 1;
            neutral.movingMedianWindowSeconds = 5;
            neutral.appliedChannelLabels = labels;
            out.comparison = applyDetrendAndFilters(out.traces, neutral).comparison;
            cancel.throwIfCancelled();
            return out;
        },
        [this](const int&) {
            auto& progress = state_.loadingProgress;
            // The record is gone once finishLoading has run, and a late phase report must not
            // bring it back.
            if (!progress) return;
            AnalysisOperationProgress p = *progress;
            p.phase = "Preparing manual review context";
            p.message = "Recognizing channel labels and building a neutral before/after preview.";
            p.isIndeterminate = !p.fractionCompleted.has_value();
            refreshElapsed(p);
            progress = p;
            changed();
        },
        [this, task, start, duration](TaskOutcome<LoadedWindow> outcome) {
            auto& s = state_;
            auto& result = outcome.result;
            // A result that arrives after a cancel is dropped, and the window shown before stays
            // in place.
            if (result && !outcome.cancelled) {
                // The window and both sides of its neutral preview share the traces the
                // background side read: nothing of the samples is copied here.
                ++s.traceRevision;
                s.rawTraces = result->traces;
                // Stores the window that was actually requested from the reader; the start and
                // duration in the state may have been edited since.
                s.loadedWindow = std::make_pair(start, duration);
                s.scalpLayout = result->recognition;
                PreparePreview preview;
                preview.beforeTraces = result->traces;
                preview.afterTraces = result->traces;
                preview.comparison = std::move(result->comparison);
                s.preview = std::move(preview);
                const auto n = result->traces.size();
                s.status = PrepareSignalStatus("Loaded " + numbers::integer(static_cast<std::int64_t>(n)) +
                                                   " channel" + (n == 1 ? "" : "s") +
                                                   " for manual/basic preparation.",
                                               PrepareStatusKind::loadConfirmation);
            } else {
                // A result present in this branch means the load was cancelled after it had
                // finished, and endText then gives the cancel text instead of an error.
                s.status = endText(result.has_value(), outcome.error, texts::previewCanceled);
            }
            finishLoading(task);
        });
}

void PrepareSignalPage::finishLoading(const TaskHandle& task) {
    // A load replaced by a newer one leaves the newer one's state alone.
    if (state_.loadingTask && !sameTask(state_.loadingTask, task)) return;
    // Reached by the current task, or when no task is registered any more. Listeners are told
    // last, when all the loading fields are already cleared.
    state_.isLoading = false;
    stopProgressTicker();
    state_.loadingProgress.reset();
    state_.loadingTask.reset();
    changed();
}

void PrepareSignalPage::cancelPreview() {
    // This only asks the task to stop. The loading flag stays set until the completion callback
    // reaches finishLoading, so a new load is refused until then.
    if (state_.loadingTask) state_.loadingTask->cancel();
    state_.status = std::string(texts::cancellingPreview);
    if (state_.loadingProgress) {
        AnalysisOperationProgress p = *state_.loadingProgress;
        p.phase = "Cancelling";
        p.message = "Waiting for local work to stop.";
        p.isIndeterminate = !p.fractionCompleted.has_value();
        refreshElapsed(p);
        state_.loadingProgress = p;
    }
    changed();
}

void PrepareSignalPage::tickLoadingProgress() {
    // A tick that arrives after the load has ended finds the ticker or the record reset and
    // changes nothing.
    if (!state_.loadingProgressTicker || !state_.loadingProgress) return;
    AnalysisOperationProgress p = *state_.loadingProgress;
    refreshElapsed(p);
    p.isIndeterminate = !p.fractionCompleted.has_value();
    state_.loadingProgress = p;
    changed();
}

void PrepareSignalPage::stopProgressTicker() {
    // The handle is dropped after the cancel, so a second call does nothing.
    if (state_.loadingProgressTicker) state_.loadingProgressTicker->cancel();
    state_.loadingProgressTicker.reset();
}

// ---- previews ---------------------------------------------------------------------------------

bool PrepareSignalPage::highPassCutoffIsUsable() const {
    if (!state_.highPassEnabled) return true;
    const double cutoff = state_.highPassCutoff;
    // Written as a negated comparison so that NaN is refused along with zero and negative cutoffs;
    // the second test refuses infinity.
    if (!(cutoff > 0) || !std::isfinite(cutoff)) return false;
    // The cutoff must lie below half the sample rate of every loaded trace, so the slowest channel
    // decides. With traces at 500 and 250 Hz, 124 passes and 125 is refused.
    for (const auto& t : state_.rawTraces)
        if (!(cutoff < t.sampleRate / 2)) return false;
    return true;
}

// Returns true when the caller has to stop. The status has then been set and announced, so the
// caller leaves without touching the current preview.
bool PrepareSignalPage::refusesHighPassCutoff() {
    if (highPassCutoffIsUsable()) return false;
    state_.status = std::string(texts::highPassCutoffOutOfRange);
    changed();
    return true;
}

void PrepareSignalPage::previewDetrendHighPass() {
    if (refusesHighPassCutoff()) return;
    // Starts from the raw traces, not from the preview on screen, so repeated previews do not pile
    // one filter on another.
    const auto input = previewInputTraces();
    const auto processed = applyDetrendAndFilters(input.traces, detrendSettings());
    PreprocessingPreviewResult stage = processed;
    // Notes about rebuilt channels go before the processing warnings, in the order the steps ran.
    stage.warnings = input.notes;
    stage.warnings.insert(stage.warnings.end(), processed.warnings.begin(), processed.warnings.end());
    // The stage ran on input that can lack marked channels or hold rebuilt ones, so the loaded raw
    // traces are passed in here as its new base.
    auto preview = rebasedOnRaw(stage, state_.rawTraces);
    preview.warnings = stage.warnings;
    state_.preview = std::move(preview);
    ++state_.traceRevision;
    state_.status = std::string(texts::previewUpdated);
    changed();
}

// Runs rebuild, then detrend and filters, then re-reference, each on the output of the one before,
// and gathers their warnings in that order.
void PrepareSignalPage::previewReference() {
    if (refusesHighPassCutoff()) return;
    std::map<std::int64_t, std::string> loaded;
    for (const auto& t : state_.rawTraces) loaded.emplace(t.channelIndex, t.label);
    PreprocessingReferenceSettings settings;
    settings.method = state_.referenceMethod;
    settings.referenceChannelIndexes.assign(state_.referenceChannelIndexes.begin(),
                                            state_.referenceChannelIndexes.end());
    // A reference channel outside the loaded window keeps its index but adds no label. With
    // references 3 and 9 and only 3 loaded there are two indexes and one label, so the lists must
    // not be paired by position.
    for (const auto index : settings.referenceChannelIndexes)
        if (const auto found = loaded.find(index); found != loaded.end())
            settings.referenceChannelLabels.push_back(found->second);
    // These labels come from the recording's channel list, so a marked channel is named even when
    // it is not in the loaded window.
    const auto marked = markedBadLabels();
    settings.excludedChannelLabels.assign(marked.begin(), marked.end());
    settings.excludedChannelIndexes = std::vector<std::int64_t>(state_.confirmedBadChannelIndexes.begin(),
                                                                state_.confirmedBadChannelIndexes.end());
    settings.inputState = "Raw recording";
    settings.outputState = std::string(referenceMethodTitle(state_.referenceMethod));

    const auto input = previewInputTraces();
    std::vector<SignalTrace> traces = input.traces;
    std::vector<std::string> warnings = input.notes;
    // With no detrend, high-pass or notch active the stage is skipped and the input goes to the
    // re-reference unchanged.
    if (state_.detrendMethod != DetrendMethod::none || state_.highPassEnabled || state_.notchHz) {
        const auto processed = applyDetrendAndFilters(input.traces, detrendSettings());
        traces = processed.afterTraces;
        warnings.insert(warnings.end(), processed.warnings.begin(), processed.warnings.end());
    }
    const auto rereferenced = previewRereference(traces, settings, input.rebuilt);
    warnings.insert(warnings.end(), rereferenced.warnings.begin(), rereferenced.warnings.end());
    PreprocessingPreviewResult stage = rereferenced;
    stage.warnings = warnings;
    auto preview = rebasedOnRaw(stage, state_.rawTraces);
    preview.warnings = warnings;
    state_.preview = std::move(preview);
    ++state_.traceRevision;
    state_.status = std::string(texts::referencePreviewUpdated);
    changed();
}

}  // namespace nevo::prepare
