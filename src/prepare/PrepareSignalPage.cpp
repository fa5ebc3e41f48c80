#include "prepare/PrepareSignalPage.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "base/Errors.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "electrodes/ElectrodeLabels.h"
#include "electrodes/ScalpLayoutRecognition.h"
#include "electrodes/ScalpMapPicture.h"
#include "model/trace/VoltageUnits.h"
#include "preprocessing/BadChannelSuggestions.h"
#include "preprocessing/BadStretchAccumulator.h"
#include "preprocessing/ChannelRebuild.h"
#include "preprocessing/PreviewChain.h"
#include "preprocessing/RecordingScans.h"
#include "signal/SignalDataReader.h"
#include "prepare/PreprocessingRunTexts.h"

namespace nevo::prepare {

namespace {

constexpr std::int64_t kScanMinimum = 8;
constexpr std::size_t kFallbackChannels = 12;

// One waiting progress value: a newer one replaces it, so values never queue on the main thread.
template <class T>
class NewestValue {
public:
    // True when no value was waiting (the taker must be told).
    bool put(T value) {
        std::lock_guard lock(mutex_);
        const bool wasEmpty = !value_;
        value_ = std::move(value);
        return wasEmpty;
    }
    std::optional<T> take() {
        std::lock_guard lock(mutex_);
        std::optional<T> out = std::move(value_);
        value_.reset();
        return out;
    }

private:
    std::mutex mutex_;
    std::optional<T> value_;
};

std::string describe(std::exception_ptr error, std::string_view stopText, bool& stopped) {
    stopped = false;
    try {
        std::rethrow_exception(error);
    } catch (const CancelledError&) {
        stopped = true;
        return std::string(stopText);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error.";
    }
}

bool sameTask(const TaskHandle& a, const TaskHandle& b) {
    return a && a == b;
}

}  // namespace

// ---- free rules -------------------------------------------------------------------------------

double initialWindowDuration(double recordingSeconds) {
    if (!(recordingSeconds > 1)) return 1;
    return std::min(recordingSeconds, 30.0);
}

bool isPrepareSignalChannel(const EDFChannel& c) {
    if (c.isAnnotationChannel) return false;
    if (!std::isfinite(c.physicalMin) || !std::isfinite(c.physicalMax) || c.physicalMin == c.physicalMax)
        return false;
    if (!(c.digitalMin < c.digitalMax)) return false;
    const bool wide = c.bytesPerSample && *c.bytesPerSample == 3;
    const std::int64_t lower = wide ? -8388608 : -32768;
    const std::int64_t upper = wide ? 8388607 : 32767;
    if (c.digitalMin < lower || c.digitalMin > upper || c.digitalMax > upper) return false;
    if (c.isTriggerStatusChannel.value_or(false)) return false;
    return microvoltScale(c.physicalDimension).has_value();
}

double recordingSpan(const EDFHeader& header) {
    if (header.numberOfDataRecords < 1) return 0;
    if (header.discontinuousSegments && !header.discontinuousSegments->empty()) {
        const auto& last = header.discontinuousSegments->back();
        return last.startSeconds + last.durationSeconds;
    }
    return static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;
}

std::string badStretchWindowNote(double channelShare, BadChannelSensitivity sensitivity) {
    return "Found by Preprocess Signal: " +
           numbers::integer(static_cast<std::int64_t>(std::round(channelShare * 100))) +
           "% of the channels far louder than usual (" + std::string(sensitivityTitle(sensitivity)) + ").";
}

bool windowCovers(const ExcludedAnalysisWindow& w, double start, double duration) {
    return w.startTime <= start + 0.000001 && start + duration - 0.000001 <= w.startTime + w.duration;
}

std::map<std::int64_t, std::string> nonBlankNotes(const std::map<std::int64_t, std::string>& notes) {
    std::map<std::int64_t, std::string> out;
    for (const auto& [index, note] : notes)
        if (!text::trimmedSpacesAndTabs(note).empty()) out.emplace(index, note);
    return out;
}

// ---- engines ----------------------------------------------------------------------------------

PrepareSignalEngines PrepareSignalEngines::standard() {
    PrepareSignalEngines e;
    e.readWindow = [](const std::filesystem::path& file, const EDFHeader& header,
                      const std::vector<std::int64_t>& channels, double start, double duration,
                      const CancellationToken& cancel) {
        return SignalDataReader(file, header).read(channels, start, duration, cancel);
    };
    e.scanBadChannels = [](const std::filesystem::path& file, const EDFHeader& header,
                           const ScanChannelChoice& choice, const std::function<void(double)>& progress,
                           double start, double duration, const CancellationToken& cancel) {
        return nevo::scanBadChannels(file, header, choice.channelIndexes, choice.positions, choice.notes,
                                     progress, start, duration, cancel);
    };
    e.scanBadStretches = [](const std::filesystem::path& file, const EDFHeader& header,
                            const std::vector<std::int64_t>& channels,
                            const std::vector<std::int64_t>& leftOut,
                            const std::function<void(double)>& progress, double start, double duration,
                            const CancellationToken& cancel) {
        return nevo::scanBadStretches(file, header, channels, leftOut, progress, start, duration, cancel);
    };
    e.decompose = [](const ICAFitRequest& request, const ICAProgress& progress,
                     const CancellationToken& cancel) {
        return ICADecomposer::decompose(request, progress, cancel);
    };
    e.componentTraces = [](const ICADecomposition& d, const std::filesystem::path& file,
                           const EDFHeader& header, const CancellationToken& cancel) {
        return ICADecomposer::traces(d, file, header, cancel);
    };
    return e;
}

// ---- the page ---------------------------------------------------------------------------------

std::shared_ptr<PrepareSignalPage> PrepareSignalPage::make(Recording recording,
                                                           PrepareSignalContext context) {
    return std::shared_ptr<PrepareSignalPage>(
        new PrepareSignalPage(std::move(recording), std::move(context)));
}

PrepareSignalPage::PrepareSignalPage(Recording recording, PrepareSignalContext context)
    : context_(std::move(context)) {
    if (!context_.executor) context_.executor = std::make_shared<SynchronousExecutor>();
    state_.recording = std::move(recording);
    state_.windowDuration = initialWindowDuration(state_.recording.durationSeconds);

    std::vector<std::int64_t> chosen = workspace::analyzableChannelIndexes(
        state_.recording.selectedSignalChannelIndexes(), state_.recording);
    if (chosen.empty())
        for (const auto& c : signalChannels()) {
            if (chosen.size() == kFallbackChannels) break;
            chosen.push_back(c.index);
        }
    std::vector<std::int64_t> scalp;
    for (const auto index : chosen)
        if (isScalpOrUnlistedChannel(index)) scalp.push_back(index);
    const auto& kept = scalp.empty() ? chosen : scalp;
    state_.selectedChannelIndexes = std::set<std::int64_t>(kept.begin(), kept.end());
}

PrepareSignalPage::~PrepareSignalPage() {
    cancelTasksOnLeave();
}

Timestamp PrepareSignalPage::now() const {
    return context_.clock ? context_.clock() : Timestamp::now();
}

void PrepareSignalPage::changed() const {
    if (context_.onChange) context_.onChange();
}

std::optional<Recording> PrepareSignalPage::currentRecording() const {
    for (const auto& r : context_.model->recordings())
        if (r.id == state_.recording.id) return r;
    return std::nullopt;
}

// ---- derived values ---------------------------------------------------------------------------

std::vector<EDFChannel> PrepareSignalPage::signalChannels() const {
    std::vector<EDFChannel> out;
    for (const auto& c : state_.recording.channels)
        if (isPrepareSignalChannel(c)) out.push_back(c);
    return out;
}

std::vector<SuggestedBadChannel> PrepareSignalPage::suggestedBadChannels() const {
    if (!state_.badChannelScan) return {};
    auto list = suggestions(*state_.badChannelScan, state_.badChannelSensitivity);
    for (auto& s : list) s.userDecision = suggestionDecision(s.channelIndex);
    return list;
}

std::vector<BadStretch> PrepareSignalPage::badStretches() const {
    if (!state_.badStretchScan) return {};
    return nevo::badStretches(*state_.badStretchScan, state_.badChannelSensitivity);
}

std::optional<PreprocessingRun> PrepareSignalPage::savedRun() const {
    if (!state_.lastSavedRunID) return std::nullopt;
    for (const auto& run : context_.model->preprocessingRuns())
        if (run.id == *state_.lastSavedRunID) return run;
    return std::nullopt;
}

std::optional<PreprocessingICARemoval> PrepareSignalPage::icaRemoval() const {
    if (!state_.icaDecomposition || icaIsOutOfDate() || state_.icaRemoved.empty()) return std::nullopt;
    PreprocessingICARemoval removal;
    removal.version = 1;
    removal.decomposition = *state_.icaDecomposition;
    removal.removed.assign(state_.icaRemoved.begin(), state_.icaRemoved.end());
    return removal;
}

std::optional<RecordingElectrodeLayout> PrepareSignalPage::electrodeLayout() const {
    if (const auto current = currentRecording()) return current->electrodeLayout;
    return state_.recording.electrodeLayout;
}

ChannelRebuildPlan PrepareSignalPage::channelRebuildPlan() const {
    std::vector<std::pair<std::int64_t, std::string>> pairs;
    for (const auto& t : state_.rawTraces) pairs.emplace_back(t.channelIndex, t.label);
    const auto layout = electrodeLayout();
    return planChannelRebuild(pairs, state_.confirmedBadChannelIndexes, layout ? &*layout : nullptr);
}

std::set<std::string> PrepareSignalPage::markedBadLabels() const {
    std::map<std::int64_t, std::string> labels;
    for (const auto& c : state_.recording.channels) labels.emplace(c.index, c.label);
    std::set<std::string> out;
    for (const auto index : state_.confirmedBadChannelIndexes)
        if (const auto found = labels.find(index); found != labels.end()) out.insert(found->second);
    return out;
}

bool PrepareSignalPage::icaIsOutOfDate() const {
    if (!state_.icaDecomposition) return false;
    const auto layout = electrodeLayout();
    std::vector<std::int64_t> current;
    if (const auto choice = scanChannels(state_.recording.channels, layout ? &*layout : nullptr))
        for (const auto index : choice->channelIndexes)
            if (isNotMarkedBad(index)) current.push_back(index);
    if (current != state_.icaDecomposition->channelIndexes) return true;
    std::vector<std::vector<double>> ranges;
    for (const auto& [a, b] : icaExcludedRanges()) ranges.push_back({a, b});
    return ranges != state_.icaDecomposition->leftOutStretches;
}

std::pair<double, double> PrepareSignalPage::previewWindow() const {
    const double start = state_.windowStart >= 0 ? state_.windowStart : 0;
    const double restRaw = state_.recording.durationSeconds - start;
    const double rest = restRaw >= 1 ? restRaw : 1;  // NaN becomes 1
    const double wanted = state_.windowDuration >= 1 ? state_.windowDuration : 1;
    return {start, std::min(rest, wanted)};
}

std::vector<SignalTrace> PrepareSignalPage::afterTracesForDisplay() const {
    if (state_.preview) return state_.preview->afterTraces;
    std::vector<SignalTrace> out;
    for (const auto& t : state_.rawTraces)
        if (isNotMarkedBad(t.channelIndex)) out.push_back(t);
    return out;
}

bool PrepareSignalPage::isNotMarkedBad(std::int64_t index) const {
    return !state_.confirmedBadChannelIndexes.contains(index);
}

bool PrepareSignalPage::isScalpOrUnlistedChannel(std::int64_t index) const {
    for (const auto& c : state_.recording.channels)
        if (c.index == index) return !isNonScalpLabel(c.label);
    return true;
}

SuggestedBadChannelDecision PrepareSignalPage::suggestionDecision(std::int64_t index) const {
    if (state_.confirmedBadChannelIndexes.contains(index)) return SuggestedBadChannelDecision::confirmed;
    if (state_.keptSuggestionIndexes.contains(index)) return SuggestedBadChannelDecision::ignored;
    return SuggestedBadChannelDecision::pending;
}

PreviewInput PrepareSignalPage::previewInputTraces() const {
    if (state_.interpolatesBadChannels) {
        const auto plan = channelRebuildPlan();
        if (!plan.rebuildable.empty()) {
            const auto layout = electrodeLayout();
            auto rebuilt = interpolateBadChannels(state_.rawTraces, state_.confirmedBadChannelIndexes,
                                                  plan.rebuildable, layout ? &*layout : nullptr);
            PreviewInput out;
            for (const auto& t : rebuilt.traces)
                if (std::find(plan.rebuildable.begin(), plan.rebuildable.end(), t.channelIndex) !=
                    plan.rebuildable.end())
                    out.rebuilt.insert(t.channelIndex);
            out.traces = std::move(rebuilt.traces);
            out.notes = std::move(rebuilt.notes);
            return out;
        }
    }
    PreviewInput out;
    for (const auto& t : state_.rawTraces)
        if (isNotMarkedBad(t.channelIndex)) out.traces.push_back(t);
    return out;
}

std::vector<std::pair<double, double>> PrepareSignalPage::icaExcludedRanges() const {
    std::vector<std::pair<double, double>> out;
    for (const auto& s : badStretches()) out.emplace_back(s.start, s.start + s.duration);
    for (const auto& w : context_.model->excludedWindows(state_.recording.id))
        if (w.duration > 0) out.emplace_back(w.startTime, w.startTime + w.duration);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

DriftDetrendSettings PrepareSignalPage::detrendSettings() const {
    DriftDetrendSettings s;
    s.method = state_.detrendMethod;
    s.polynomialOrder = 2;
    s.movingMedianWindowSeconds = 5;
    if (state_.highPassEnabled) s.highPassCutoffHz = state_.highPassCutoff;
    for (const auto& t : state_.rawTraces) s.appliedChannelLabels.push_back(t.label);
    s.notchHz = state_.notchHz;
    if (state_.notchHz) s.notchQ = 30;
    return s;
}

// ---- progress ---------------------------------------------------------------------------------

AnalysisOperationProgress PrepareSignalPage::newProgress(AnalysisOperationKind kind, std::string phase,
                                                         std::string message,
                                                         std::optional<double> fraction) const {
    AnalysisOperationProgress p;
    p.id = Uuid::random();
    p.kind = kind;
    p.phase = std::move(phase);
    p.message = std::move(message);
    p.fractionCompleted = fraction;
    p.elapsedSeconds = 0;
    p.isIndeterminate = !fraction.has_value();
    p.isCancelable = true;
    p.startedAt = now();
    p.warningCount = 0;
    return p;
}

void PrepareSignalPage::refreshElapsed(AnalysisOperationProgress& p) const {
    const double elapsed = static_cast<double>(now().unixSeconds() - p.startedAt.unixSeconds());
    p.elapsedSeconds = elapsed > 0 ? elapsed : 0;
}

void PrepareSignalPage::stopping(std::optional<AnalysisOperationProgress>& progress,
                                 std::string_view message) const {
    if (!progress) return;
    AnalysisOperationProgress p = *progress;
    p.phase = "Stopping";
    p.message = std::string(message);
    p.isIndeterminate = !p.fractionCompleted.has_value();
    refreshElapsed(p);
    progress = p;
}

// ---- background tasks -------------------------------------------------------------------------

template <class Result, class Progress>
void PrepareSignalPage::startTask(
    const TaskHandle& task,
    std::function<Result(const std::function<void(Progress)>&, const CancellationToken&)> work,
    std::function<void(PrepareSignalPage&, const Progress&)> relay,
    std::function<void(PrepareSignalPage&, std::shared_ptr<Result>, std::exception_ptr)> done) {
    const std::weak_ptr<PrepareSignalPage> page = weak_from_this();
    const std::shared_ptr<Executor> executor = context_.executor;
    const auto newest = std::make_shared<NewestValue<Progress>>();
    const CancellationToken token = task->source.token();
    executor->runInBackground([page, executor, newest, token, work, relay, done] {
        const std::function<void(Progress)> progress = [page, executor, newest, relay](Progress value) {
            if (!newest->put(std::move(value))) return;  // the waiting job takes the newer value
            executor->postToMain([page, newest, relay] {
                const auto value = newest->take();
                const auto self = page.lock();
                if (value && self) relay(*self, *value);
            });
        };
        std::shared_ptr<Result> result;
        std::exception_ptr error;
        try {
            result = std::make_shared<Result>(work(progress, token));
        } catch (...) {
            error = std::current_exception();
        }
        executor->postToMain([page, done, result, error] {
            if (const auto self = page.lock()) done(*self, result, error);
        });
    });
}

bool PrepareSignalPage::locateFile(EDFHeader& header, std::filesystem::path& file,
                                   std::optional<std::string>& error) {
    try {
        header = context_.model->header(state_.recording);
        file = context_.model->services().recordingFileURLResolver->fileURL(state_.recording);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// ---- loading ----------------------------------------------------------------------------------

namespace {
struct LoadedWindow {
    std::vector<SignalTrace> traces;  // microvolts
    ScalpLayoutRecognitionResult recognition;
    PreprocessingComparisonSummary comparison;
};
}  // namespace

void PrepareSignalPage::loadWindow() {
    if (state_.isLoading) return;
    state_.isLoading = true;
    if (state_.loadingTask) state_.loadingTask->cancel();
    state_.loadingProgress =
        newProgress(AnalysisOperationKind::loadPreview, "Reading EDF window",
                    "Loading the selected local EDF window without changing raw samples.", std::nullopt);
    if (state_.loadingProgressTicker) state_.loadingProgressTicker->cancel();
    state_.loadingProgressTicker = std::make_shared<PrepareSignalTask>();
    const auto task = std::make_shared<PrepareSignalTask>();
    state_.loadingTask = task;
    state_.status.reset();
    changed();

    EDFHeader header;
    std::filesystem::path file;
    std::optional<std::string> error;
    if (!locateFile(header, file, error)) {
        state_.status = error;
        finishLoading(task);
        return;
    }
    const auto layout = electrodeLayout();
    std::vector<std::int64_t> chosen;
    const auto channels = signalChannels();
    for (const auto& c : channels)
        if (state_.selectedChannelIndexes.contains(c.index)) chosen.push_back(c.index);
    if (chosen.empty())
        for (const auto& c : channels) {
            if (chosen.size() == kFallbackChannels) break;
            chosen.push_back(c.index);
        }
    std::sort(chosen.begin(), chosen.end());
    const auto [start, duration] = previewWindow();
    const auto read = context_.engines.readWindow;

    startTask<LoadedWindow, int>(
        task,
        [read, file, header, chosen, start, duration, layout](const std::function<void(int)>& phase,
                                                              const CancellationToken& cancel) {
            const auto asRead = read(file, header, chosen, start, duration, cancel);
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
            DriftDetrendSettings neutral;
            neutral.method = DetrendMethod::none;
            neutral.polynomialOrder = 1;
            neutral.movingMedianWindowSeconds = 5;
            neutral.appliedChannelLabels = labels;
            out.comparison = applyDetrendAndFilters(out.traces, neutral).comparison;
            cancel.throwIfCancelled();
            return out;
        },
        [](PrepareSignalPage& page, const int&) {
            auto& progress = page.state_.loadingProgress;
            if (!progress) return;
            AnalysisOperationProgress p = *progress;
            p.phase = "Preparing manual review context";
            p.message = "Recognizing channel labels and building a neutral before/after preview.";
            p.isIndeterminate = !p.fractionCompleted.has_value();
            page.refreshElapsed(p);
            progress = p;
            page.changed();
        },
        [task](PrepareSignalPage& page, std::shared_ptr<LoadedWindow> result, std::exception_ptr error) {
            auto& s = page.state_;
            if (result && task->isCancelled()) error = std::make_exception_ptr(CancelledError());
            if (result && !error) {
                s.rawTraces = result->traces;
                s.scalpLayout = result->recognition;
                PreprocessingPreviewResult preview;
                preview.beforeTraces = result->traces;
                preview.afterTraces = result->traces;
                preview.comparison = result->comparison;
                s.preview = std::move(preview);
                const auto n = result->traces.size();
                s.status = "Loaded " + numbers::integer(static_cast<std::int64_t>(n)) + " channel" +
                           (n == 1 ? "" : "s") + " for manual/basic preparation.";
            } else {
                bool stopped = false;
                s.status = describe(error, texts::previewCanceled, stopped);
            }
            page.finishLoading(task);
        });
}

void PrepareSignalPage::finishLoading(const TaskHandle& task) {
    // A load replaced by a newer one leaves the newer one's state alone.
    if (state_.loadingTask && !sameTask(state_.loadingTask, task)) return;
    state_.isLoading = false;
    stopProgressTicker();
    state_.loadingProgress.reset();
    state_.loadingTask.reset();
    changed();
}

void PrepareSignalPage::cancelPreview() {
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
    if (!state_.loadingProgressTicker || !state_.loadingProgress) return;
    AnalysisOperationProgress p = *state_.loadingProgress;
    refreshElapsed(p);
    p.isIndeterminate = !p.fractionCompleted.has_value();
    state_.loadingProgress = p;
    changed();
}

void PrepareSignalPage::stopProgressTicker() {
    if (state_.loadingProgressTicker) state_.loadingProgressTicker->cancel();
    state_.loadingProgressTicker.reset();
}

// ---- the check --------------------------------------------------------------------------------

namespace {
template <class Result>
void complete(std::shared_ptr<Result> result, std::exception_ptr error, const TaskHandle& task,
              std::optional<Result>& field, std::optional<std::string>& message, std::string_view stopText) {
    if (result && task->isCancelled()) {
        message = std::string(stopText);
    } else if (result) {
        field = std::move(*result);
    } else {
        bool stopped = false;
        message = describe(error, stopText, stopped);
    }
}

void cleanUp(std::optional<AnalysisOperationProgress>& progress, TaskHandle& handle, const TaskHandle& task) {
    if (!sameTask(handle, task)) return;
    progress.reset();
    handle.reset();
}
}  // namespace

void PrepareSignalPage::suggestBadChannels() {
    if (state_.badChannelScanTask) return;
    const auto layout = electrodeLayout();
    const auto choice = scanChannels(state_.recording.channels, layout ? &*layout : nullptr);
    if (!choice) {
        state_.badChannelScanError = "Suggest Bad Channels needs at least " + numbers::integer(kScanMinimum) +
                                     " scalp channels of one sample rate; this recording has " +
                                     numbers::integer(usableScalpChannelCount(state_.recording.channels)) +
                                     ".";
        changed();
        return;
    }
    EDFHeader header;
    std::filesystem::path file;
    if (!locateFile(header, file, state_.badChannelScanError)) {
        changed();
        return;
    }
    state_.badChannelScanError.reset();
    state_.badChannelScanProgress =
        newProgress(AnalysisOperationKind::badChannelSuggestions,
                    "Checking " + numbers::integer(static_cast<std::int64_t>(choice->channelIndexes.size())) +
                        " channels",
                    "Reading the whole recording in 1 s windows. The recording is not changed.", 0.0);
    const auto task = std::make_shared<PrepareSignalTask>();
    state_.badChannelScanTask = task;
    changed();
    const auto scan = context_.engines.scanBadChannels;
    const double span = recordingSpan(header);
    const ScanChannelChoice chosen = *choice;
    startTask<BadChannelScanSummary, double>(
        task,
        [scan, file, header, chosen, span](const std::function<void(double)>& progress,
                                           const CancellationToken& cancel) {
            return scan(file, header, chosen, progress, 0, span, cancel);
        },
        [](PrepareSignalPage& page, const double& fraction) {
            auto& progress = page.state_.badChannelScanProgress;
            if (!progress) return;
            AnalysisOperationProgress p = *progress;
            p.fractionCompleted = fraction;
            p.isIndeterminate = false;
            page.refreshElapsed(p);
            progress = p;
            page.changed();
        },
        [task](PrepareSignalPage& page, std::shared_ptr<BadChannelScanSummary> result,
               std::exception_ptr error) {
            auto& s = page.state_;
            complete(result, error, task, s.badChannelScan, s.badChannelScanError, texts::checkStopped);
            cleanUp(s.badChannelScanProgress, s.badChannelScanTask, task);
            page.changed();
            page.keepReviews();
        });
}

void PrepareSignalPage::cancelBadChannelCheck() {
    if (state_.badChannelScanTask) state_.badChannelScanTask->cancel();
    stopping(state_.badChannelScanProgress, "Waiting for the check to stop.");
    changed();
}

void PrepareSignalPage::markAllSuggestedBad() {
    for (const auto& s : suggestedBadChannels())
        if (s.userDecision == SuggestedBadChannelDecision::pending)
            state_.confirmedBadChannelIndexes.insert(s.channelIndex);
    changed();
    keepReviews();
}

void PrepareSignalPage::markChannelBad(std::int64_t index) {
    state_.keptSuggestionIndexes.erase(index);
    state_.confirmedBadChannelIndexes.insert(index);
    changed();
    keepReviews();
}

void PrepareSignalPage::keepChannel(std::int64_t index) {
    state_.confirmedBadChannelIndexes.erase(index);
    state_.keptSuggestionIndexes.insert(index);
    changed();
    keepReviews();
}

void PrepareSignalPage::clearChannelDecision(std::int64_t index) {
    state_.confirmedBadChannelIndexes.erase(index);
    state_.keptSuggestionIndexes.erase(index);
    changed();
    keepReviews();
}

void PrepareSignalPage::setChannelSelected(std::int64_t index, bool selected) {
    if (selected)
        state_.selectedChannelIndexes.insert(index);
    else
        state_.selectedChannelIndexes.erase(index);
    changed();
}

void PrepareSignalPage::setChannelMarkedBad(std::int64_t index, bool bad) {
    if (bad)
        state_.confirmedBadChannelIndexes.insert(index);
    else
        state_.confirmedBadChannelIndexes.erase(index);
    changed();
    keepReviews();
}

void PrepareSignalPage::setReferenceChannel(std::int64_t index, bool reference) {
    if (reference)
        state_.referenceChannelIndexes.insert(index);
    else
        state_.referenceChannelIndexes.erase(index);
    changed();
}

std::string PrepareSignalPage::channelNote(std::int64_t index) const {
    const auto found = state_.badChannelNotes.find(index);
    return found == state_.badChannelNotes.end() ? std::string() : found->second;
}

void PrepareSignalPage::setSensitivity(BadChannelSensitivity sensitivity) {
    state_.badChannelSensitivity = sensitivity;
    changed();
    keepReviews();
}

void PrepareSignalPage::setInterpolatesBadChannels(bool interpolates) {
    state_.interpolatesBadChannels = interpolates;
    changed();
    keepReviews();
}

void PrepareSignalPage::setComponentRemoved(std::int64_t component, bool removed) {
    if (removed)
        state_.icaRemoved.insert(component);
    else
        state_.icaRemoved.erase(component);
    changed();
    keepReviews();
}

void PrepareSignalPage::setChannelNote(std::int64_t index, std::string note) {
    state_.badChannelNotes[index] = std::move(note);
    changed();
    keepReviews();
}

// ---- the search -------------------------------------------------------------------------------

void PrepareSignalPage::findBadStretches() {
    if (state_.badStretchScanTask || state_.icaTask) return;
    const auto layout = electrodeLayout();
    const auto choice = scanChannels(state_.recording.channels, layout ? &*layout : nullptr);
    if (!choice) {
        state_.badStretchScanError =
            "Finding bad stretches needs at least " + numbers::integer(kScanMinimum) +
            " scalp channels of one sample rate; this recording has " +
            numbers::integer(usableScalpChannelCount(state_.recording.channels)) + ".";
        changed();
        return;
    }
    std::vector<std::int64_t> good, leftOut;
    for (const auto index : choice->channelIndexes) (isNotMarkedBad(index) ? good : leftOut).push_back(index);
    if (static_cast<std::int64_t>(good.size()) < kScanMinimum) {
        state_.badStretchScanError = "Finding bad stretches needs at least " +
                                     numbers::integer(kScanMinimum) + " good scalp channels; " +
                                     numbers::integer(static_cast<std::int64_t>(good.size())) +
                                     " are left once the bad ones are out.";
        changed();
        return;
    }
    EDFHeader header;
    std::filesystem::path file;
    if (!locateFile(header, file, state_.badStretchScanError)) {
        changed();
        return;
    }
    state_.badStretchScanError.reset();
    state_.badStretchScanProgress =
        newProgress(AnalysisOperationKind::badStretches,
                    "Reading " + numbers::integer(static_cast<std::int64_t>(good.size())) + " channels",
                    "Looking at the whole recording in 1 s windows. The recording is not changed.", 0.0);
    const auto task = std::make_shared<PrepareSignalTask>();
    state_.badStretchScanTask = task;
    changed();
    const auto scan = context_.engines.scanBadStretches;
    const double span = recordingSpan(header);
    startTask<BadStretchScanSummary, double>(
        task,
        [scan, file, header, good, leftOut, span](const std::function<void(double)>& progress,
                                                  const CancellationToken& cancel) {
            return scan(file, header, good, leftOut, progress, 0, span, cancel);
        },
        [](PrepareSignalPage& page, const double& fraction) {
            auto& progress = page.state_.badStretchScanProgress;
            if (!progress) return;
            AnalysisOperationProgress p = *progress;
            p.fractionCompleted = fraction;
            p.isIndeterminate = false;
            page.refreshElapsed(p);
            progress = p;
            page.changed();
        },
        [task](PrepareSignalPage& page, std::shared_ptr<BadStretchScanSummary> result,
               std::exception_ptr error) {
            auto& s = page.state_;
            complete(result, error, task, s.badStretchScan, s.badStretchScanError, texts::searchStopped);
            cleanUp(s.badStretchScanProgress, s.badStretchScanTask, task);
            page.changed();
            page.keepReviews();
        });
}

void PrepareSignalPage::cancelBadStretchSearch() {
    if (state_.badStretchScanTask) state_.badStretchScanTask->cancel();
    stopping(state_.badStretchScanProgress, "Waiting for the search to stop.");
    changed();
}

bool PrepareSignalPage::isStretchExcluded(double start, double duration) const {
    for (const auto& w : context_.model->excludedWindows(state_.recording.id))
        if (windowCovers(w, start, duration)) return true;
    return false;
}

void PrepareSignalPage::addBadStretchesToExcludedWindows() {
    const Timestamp at = now();
    std::int64_t count = 0;
    for (const auto& stretch : badStretches()) {
        if (isStretchExcluded(stretch.start, stretch.duration)) continue;
        ExcludedAnalysisWindow w;
        w.id = Uuid::random();
        w.recordingId = state_.recording.id;
        w.title = "Bad stretch before ICA";
        w.note = badStretchWindowNote(stretch.channelShare, state_.badChannelSensitivity);
        w.startTime = stretch.start;
        w.duration = stretch.duration;
        w.createdAt = at;
        w.updatedAt = at;
        if (!context_.model->saveExcludedWindow(w)) {
            changed();
            return;
        }
        ++count;
    }
    state_.status = count == 1 ? std::string("1 bad stretch added to Excluded Windows.")
                               : numbers::integer(count) + " bad stretches added to Excluded Windows.";
    changed();
}

// ---- ICA --------------------------------------------------------------------------------------

namespace {
struct ICAProgressValue {
    double fraction = 0;
    std::string phase;
};
}  // namespace

void PrepareSignalPage::runICA() {
    if (state_.icaTask || state_.badStretchScanTask) return;
    const auto layout = electrodeLayout();
    const auto choice = scanChannels(state_.recording.channels, layout ? &*layout : nullptr);
    std::vector<std::int64_t> good, leftOut;
    if (choice)
        for (const auto index : choice->channelIndexes)
            (isNotMarkedBad(index) ? good : leftOut).push_back(index);
    if (static_cast<std::int64_t>(good.size()) < ICADecomposer::kMinimumChannels) {
        state_.icaError =
            ICADecomposer::Failure::tooFewChannels(static_cast<std::int64_t>(good.size())).what();
        changed();
        return;
    }
    EDFHeader header;
    std::filesystem::path file;
    if (!locateFile(header, file, state_.icaError)) {
        changed();
        return;
    }
    state_.icaError.reset();
    ICAFitRequest request;
    request.fileURL = file;
    request.header = header;
    request.channelIndexes = good;
    request.leftOut = leftOut;
    request.start = 0;
    request.duration = recordingSpan(header);
    request.excluded = icaExcludedRanges();
    request.seed = ICADecomposer::kPageSeed;

    state_.icaProgress =
        newProgress(AnalysisOperationKind::icaDecomposition,
                    "Reading " + numbers::integer(static_cast<std::int64_t>(good.size())) + " channels",
                    "Fitting Extended Infomax on a copy. The recording is not changed.", 0.0);
    const auto task = std::make_shared<PrepareSignalTask>();
    state_.icaTask = task;
    changed();
    const auto decompose = context_.engines.decompose;
    startTask<ICADecomposer::Result, ICAProgressValue>(
        task,
        [decompose, request](const std::function<void(ICAProgressValue)>& progress,
                             const CancellationToken& cancel) {
            return decompose(
                request,
                [&progress](std::string_view phase, double fraction) {
                    progress(ICAProgressValue{fraction, std::string(phase)});
                },
                cancel);
        },
        [](PrepareSignalPage& page, const ICAProgressValue& value) {
            auto& progress = page.state_.icaProgress;
            if (!progress) return;
            AnalysisOperationProgress p = *progress;
            p.fractionCompleted = value.fraction;
            p.isIndeterminate = false;
            p.phase = value.phase;
            page.refreshElapsed(p);
            progress = p;
            page.changed();
        },
        [task](PrepareSignalPage& page, std::shared_ptr<ICADecomposer::Result> result,
               std::exception_ptr error) {
            auto& s = page.state_;
            if (result && !task->isCancelled()) {
                s.icaDecomposition = result->decomposition;
                const auto artefacts = result->decomposition.artefactComponentIndexes();
                s.icaRemoved = std::set<std::int64_t>(artefacts.begin(), artefacts.end());
                s.icaSelected = 0;
                page.showICAResult(result->decomposition, result->traces);
            } else if (result) {
                s.icaError = std::string(texts::icaStopped);
            } else {
                bool stopped = false;
                s.icaError = describe(error, texts::icaStopped, stopped);
            }
            cleanUp(s.icaProgress, s.icaTask, task);
            page.changed();
            page.keepReviews();
        });
}

void PrepareSignalPage::cancelICA() {
    if (state_.icaTask) state_.icaTask->cancel();
    stopping(state_.icaProgress, "Waiting for ICA to stop.");
    changed();
}

void PrepareSignalPage::showICAResult(const ICADecomposition& decomposition,
                                      std::optional<ICAComponentTraces> traces) {
    state_.icaTraces = std::move(traces);
    state_.icaMapImages.clear();
    changed();
    renderComponentMaps(decomposition);
}

namespace {
struct ComponentMaps {
    std::map<std::int64_t, std::vector<std::optional<double>>> grids;
};

// The mixing weights of component i on the placed rows; none when a row is out of shape.
std::optional<std::vector<double>> componentValues(const ICADecomposition& d,
                                                   const std::vector<std::size_t>& rows, std::size_t i) {
    std::vector<double> values;
    for (const auto r : rows) {
        if (r >= d.mixing.size() || i >= d.mixing[r].size()) return std::nullopt;
        values.push_back(d.mixing[r][i]);
    }
    return values;
}
}  // namespace

void PrepareSignalPage::renderComponentMaps(const ICADecomposition& decomposition) {
    // A decomposition whose matrices break their shapes gets neither maps nor traces.
    if (!decomposition.hasValidMatrices()) return;
    const auto placed = scalpPositions(decomposition.channelLabels, electrodeLayout());
    std::map<std::string, std::size_t> rowOfLabel;
    for (std::size_t i = 0; i < decomposition.channelLabels.size(); ++i)
        rowOfLabel.emplace(decomposition.channelLabels[i], i);
    std::vector<ScalpSphericalLayout::Point> points;
    std::vector<std::size_t> rows;
    for (const auto& e : placed)
        if (const auto found = rowOfLabel.find(e.label); found != rowOfLabel.end()) {
            points.push_back(e.point);
            rows.push_back(found->second);
        }
    std::optional<EDFHeader> header;
    std::optional<std::filesystem::path> file;
    try {
        header = context_.model->header(state_.recording);
    } catch (const std::exception&) {
    }
    try {
        file = context_.model->services().recordingFileURLResolver->fileURL(state_.recording);
    } catch (const std::exception&) {
    }

    const auto task = std::make_shared<PrepareSignalTask>();  // nobody keeps or cancels it
    startTask<ComponentMaps, int>(
        task,
        [decomposition, points, rows](const std::function<void(int)>&, const CancellationToken&) {
            ComponentMaps out;
            for (std::size_t i = 0; i < decomposition.unmixing.size(); ++i) {
                const auto values = componentValues(decomposition, rows, i);
                if (!values) continue;
                const auto spline = ScalpSphericalLayout::fitSpline(points, *values);
                if (!spline) continue;
                out.grids.emplace(static_cast<std::int64_t>(i), ScalpSphericalLayout::interpolateGrid(
                                                                    scalpMapPictureSize, spline->positions,
                                                                    spline->weights, spline->constant));
            }
            return out;
        },
        [](PrepareSignalPage&, const int&) {},
        [decomposition, rows, header, file](PrepareSignalPage& page, std::shared_ptr<ComponentMaps> maps,
                                            std::exception_ptr) {
            auto& s = page.state_;
            if (!maps || !s.icaDecomposition || !(*s.icaDecomposition == decomposition)) return;
            std::map<std::int64_t, figures::Image> images;
            for (const auto& [i, grid] : maps->grids) {
                const auto values = componentValues(decomposition, rows, static_cast<std::size_t>(i));
                if (!values) continue;
                const auto range = ScalpMapRange::change(*values);
                if (!range) continue;
                if (auto image = ScalpMapPicture::render(grid, *range, ScalpMapColourScale::change))
                    images.emplace(i, std::move(*image));
            }
            s.icaMapImages = std::move(images);
            page.changed();
            if (s.icaTraces || !header || !file) return;
            const auto recover = page.context_.engines.componentTraces;
            const auto traceTask = std::make_shared<PrepareSignalTask>();
            page.startTask<ICAComponentTraces, int>(
                traceTask,
                [recover, decomposition, header, file](const std::function<void(int)>&,
                                                       const CancellationToken& cancel) {
                    return recover(decomposition, *file, *header, cancel);
                },
                [](PrepareSignalPage&, const int&) {},
                [decomposition](PrepareSignalPage& page, std::shared_ptr<ICAComponentTraces> traces,
                                std::exception_ptr) {
                    auto& st = page.state_;
                    if (!st.icaDecomposition || !(*st.icaDecomposition == decomposition)) return;
                    st.icaTraces = traces ? *traces : ICAComponentTraces{};
                    page.changed();
                });
        });
}

void PrepareSignalPage::restoreICAReview() {
    const auto current = currentRecording();
    if (!current || !current->icaReview) return;
    const auto& review = *current->icaReview;
    if (review.stretchScan && review.stretchScan->version == 1)
        state_.badStretchScan = review.stretchScan;
    else
        state_.badStretchScan.reset();
    if (!review.decomposition || review.decomposition->version != 1) return;
    // A stored decomposition out of its shapes is never shown (the review reader keeps it aside).
    if (!review.decomposition->hasValidShape()) return;
    state_.icaDecomposition = review.decomposition;
    if (review.removed) {
        state_.icaRemoved = std::set<std::int64_t>(review.removed->begin(), review.removed->end());
    } else {
        const auto artefacts = review.decomposition->artefactComponentIndexes();
        state_.icaRemoved = std::set<std::int64_t>(artefacts.begin(), artefacts.end());
    }
    showICAResult(*review.decomposition, std::nullopt);
}

// ---- on screen --------------------------------------------------------------------------------

RecordingBadChannelReview PrepareSignalPage::badChannelReviewSnapshot() const {
    RecordingBadChannelReview r;
    r.scan = state_.badChannelScan;
    r.sensitivity = state_.badChannelSensitivity;
    r.markedBad.assign(state_.confirmedBadChannelIndexes.begin(), state_.confirmedBadChannelIndexes.end());
    r.kept.assign(state_.keptSuggestionIndexes.begin(), state_.keptSuggestionIndexes.end());
    r.notes = nonBlankNotes(state_.badChannelNotes);
    r.interpolates = state_.interpolatesBadChannels;
    return r;
}

RecordingICAReview PrepareSignalPage::icaReviewSnapshot() const {
    RecordingICAReview r;
    r.stretchScan = state_.badStretchScan;
    r.decomposition = state_.icaDecomposition;
    if (state_.icaDecomposition)
        r.removed = std::vector<std::int64_t>(state_.icaRemoved.begin(), state_.icaRemoved.end());
    return r;
}

void PrepareSignalPage::restoreReviews() {
    if (state_.hasRestoredBadChannelReview) return;
    // What the page showed before the restore: a restore that changes it is written back once.
    keptBadChannelSnapshot_ = badChannelReviewSnapshot();
    keptICASnapshot_ = icaReviewSnapshot();
    state_.hasRestoredBadChannelReview = true;
    restoreICAReview();
    if (const auto current = currentRecording(); current && current->badChannelReview) {
        const auto& review = *current->badChannelReview;
        if (review.scan && review.scan->version == 1)
            state_.badChannelScan = review.scan;
        else
            state_.badChannelScan.reset();
        state_.badChannelSensitivity = review.sensitivity;
        state_.confirmedBadChannelIndexes =
            std::set<std::int64_t>(review.markedBad.begin(), review.markedBad.end());
        state_.keptSuggestionIndexes = std::set<std::int64_t>(review.kept.begin(), review.kept.end());
        state_.badChannelNotes = review.notes;
        state_.interpolatesBadChannels = review.interpolates;
    }
    changed();
    keepReviews();
}

namespace {
bool isEmptyReview(const RecordingICAReview& r) {
    return !r.stretchScan && !r.decomposition && !r.unreadStretchScan && !r.unreadDecomposition;
}

// A stored part this page cannot use (another version, or kept unread by the document reader)
// stays on the recording while the page holds nothing of its own in its place: writing a review
// back never drops what a newer version stored.
RecordingBadChannelReview keptWithUnusable(RecordingBadChannelReview snapshot,
                                           const std::optional<RecordingBadChannelReview>& stored) {
    if (!stored || snapshot.scan) return snapshot;
    if (stored->scan && stored->scan->version != 1) snapshot.scan = stored->scan;
    snapshot.unreadScan = stored->unreadScan;
    return snapshot;
}

RecordingICAReview keptWithUnusable(RecordingICAReview snapshot,
                                    const std::optional<RecordingICAReview>& stored) {
    if (!stored) return snapshot;
    if (!snapshot.stretchScan) {
        if (stored->stretchScan && stored->stretchScan->version != 1)
            snapshot.stretchScan = stored->stretchScan;
        snapshot.unreadStretchScan = stored->unreadStretchScan;
    }
    if (!snapshot.decomposition) {
        const auto& d = stored->decomposition;
        if (d && (d->version != 1 || !d->hasValidShape())) {
            snapshot.decomposition = d;
            snapshot.removed = stored->removed;
        }
        snapshot.unreadDecomposition = stored->unreadDecomposition;
    }
    return snapshot;
}

// Writes `snapshot` as the recording's review unless it equals the stored one, or nothing is
// stored and there is nothing to keep; an empty review is removed.
template <class Review, class IsEmpty>
bool keepReview(std::optional<Review>& field, const Review& pageSnapshot, Timestamp now, IsEmpty isEmpty) {
    std::optional<Review> stored = field;
    if (stored) stored->updatedAt.reset();
    const Review snapshot = keptWithUnusable(pageSnapshot, stored);
    if (stored && *stored == snapshot) return false;
    if (!stored && isEmpty(snapshot)) return false;
    if (isEmpty(snapshot)) {
        field.reset();
    } else {
        Review dated = snapshot;
        dated.updatedAt = now;
        field = dated;
    }
    return true;
}
}  // namespace

void PrepareSignalPage::keepReviews() {
    if (!state_.hasRestoredBadChannelReview) return;
    const auto badSnapshot = badChannelReviewSnapshot();
    const auto icaSnapshot = icaReviewSnapshot();
    const bool badChanged = !keptBadChannelSnapshot_ || !(*keptBadChannelSnapshot_ == badSnapshot);
    const bool icaChanged = !keptICASnapshot_ || !(*keptICASnapshot_ == icaSnapshot);
    keptBadChannelSnapshot_ = badSnapshot;
    keptICASnapshot_ = icaSnapshot;

    if (badChanged)
        if (auto copy = currentRecording())
            if (keepReview(copy->badChannelReview, badSnapshot, now(),
                           [](const RecordingBadChannelReview& r) { return r.isEmpty(); }))
                (void)context_.model->updateRecording(*copy);
    if (icaChanged)
        if (auto copy = currentRecording())
            if (keepReview(copy->icaReview, icaSnapshot, now(), isEmptyReview))
                (void)context_.model->updateRecording(*copy);
}

void PrepareSignalPage::cancelTasksOnLeave() {
    for (const auto& task :
         {state_.loadingTask, state_.badChannelScanTask, state_.badStretchScanTask, state_.icaTask})
        if (task) task->cancel();
    stopProgressTicker();
}

}  // namespace nevo::prepare
