// The page itself: its free rules, its engines, its making, the values every stage derives from
// its state, progress records, and keeping the channel and ICA reviews on the recording. The
// stages are files of their own: the load and previews (PrepareSignalLoad.cpp), the scans and
// channel decisions (PrepareSignalScans.cpp), ICA (PrepareSignalICA.cpp), the saved run and its
// exports (PrepareSignalRun.cpp).

#include "prepare/PrepareSignalPage.h"

#include <algorithm>
#include <cmath>

#include "analysis/AnalysisDataSources.h"
#include "base/Text.h"
#include "electrodes/ElectrodeLabels.h"
#include "model/trace/VoltageUnits.h"
#include "preprocessing/RecordingScans.h"
#include "signal/SignalDataReader.h"
#include "prepare/PrepareSignalParts.h"

namespace nevo::prepare {

using detail::kFallbackChannels;

// ---- free rules -------------------------------------------------------------------------------

double initialWindowDuration(double recordingSeconds) {
    // Negated so that NaN gives 1 as well. A 0.4 s recording gives 1, a 12 s one gives 12 and a
    // 600 s one gives 30.
    if (!(recordingSeconds > 1)) return 1;
    return std::min(recordingSeconds, 30.0);
}

// Decides whether a channel can be scaled to microvolts and shown as signal. The page's fallback
// selection and the channels it loads both go through this rule.
bool isPrepareSignalChannel(const EDFChannel& c) {
    if (c.isAnnotationChannel) return false;
    // Equal physical limits leave no range to scale with. Limits in descending order are accepted,
    // unlike the digital ones below.
    if (!std::isfinite(c.physicalMin) || !std::isfinite(c.physicalMax) || c.physicalMin == c.physicalMax)
        return false;
    if (!(c.digitalMin < c.digitalMax)) return false;
    // Three bytes per sample means 24-bit storage. An unset size is treated as 16-bit, with limits
    // of -32768 and 32767.
    const bool wide = c.bytesPerSample && *c.bytesPerSample == 3;
    const std::int64_t lower = wide ? -8388608 : -32768;
    const std::int64_t upper = wide ? 8388607 : 32767;
    // The maximum needs no test against the lower limit: it is already above a minimum that has
    // passed that test.
    if (c.digitalMin < lower || c.digitalMin > upper || c.digitalMax > upper) return false;
    if (c.isTriggerStatusChannel.value_or(false)) return false;
    // loadWindow converts its traces to microvolts, so a unit without a known scale cannot be
    // used.
    return microvoltScale(c.physicalDimension).has_value();
}

double recordingSpan(const EDFHeader& header) {
    // EDF allows -1 for an unknown record count; that and zero both give an empty span.
    if (header.numberOfDataRecords < 1) return 0;
    if (header.discontinuousSegments && !header.discontinuousSegments->empty()) {
        // The span runs to the end of the last segment, gaps included. Segments of 10 s at 0 and
        // 20 s at 50 give 70, not 30. This relies on the list being in time order.
        const auto& last = header.discontinuousSegments->back();
        return last.startSeconds + last.durationSeconds;
    }
    return static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;
}

std::map<std::int64_t, std::string> nonBlankNotes(const std::map<std::int64_t, std::string>& notes) {
    std::map<std::int64_t, std::string> out;
    // Trimming serves only the test; a note that is kept goes out with its own spaces.
    for (const auto& [index, note] : notes)
        if (!text::trimmedSpacesAndTabs(note).empty()) out.emplace(index, note);
    return out;
}

// ---- engines ----------------------------------------------------------------------------------

PrepareSignalEngines PrepareSignalEngines::standard() {
    // Fills each engine with a callable that forwards to the real reader, scan or decomposition.
    // The page calls through these members, so a context can supply others with the same
    // signatures.
    PrepareSignalEngines e;
    e.readWindow = [](const std::filesystem::path& file, const EDFHeader& header,
                      const std::vector<std::int64_t>& channels, double start, double duration,
                      const CancellationToken& cancel) {
        // A reader is made for each call, so two loads share no reader object.
        return SignalDataReader(file, header).read(channels, start, duration, cancel);
    };
    e.scanBadChannels = [](const std::filesystem::path& file, const EDFHeader& header,
                           const ScanChannelChoice& choice, const std::function<void(double)>& progress,
                           double start, double duration, const CancellationToken& cancel) {
        // The namespace is needed here and in the next scan: inside this member function the bare
        // name would find the engine member instead of the free function.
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
    // The page must be owned by a shared pointer, because loadWindow hands weak_from_this to its
    // task.
    return std::shared_ptr<PrepareSignalPage>(
        new PrepareSignalPage(std::move(recording), std::move(context)));
}

PrepareSignalPage::PrepareSignalPage(Recording recording, PrepareSignalContext context)
    : context_(std::move(context)) {
    // Guarantees an executor for every later task. The model gets no such default, and the context
    // has to bring it.
    if (!context_.executor) context_.executor = std::make_shared<SynchronousExecutor>();
    // Stored before anything else is derived, since the window length and signalChannels below
    // read it from the state.
    state_.recording = std::move(recording);
    state_.windowDuration = initialWindowDuration(state_.recording.durationSeconds);

    std::vector<std::int64_t> chosen =
        analyzableChannelIndexes(state_.recording.selectedSignalChannelIndexes(), state_.recording);
    // The recording's own selection comes first; the first usable channels step in only when none
    // of it can be analyzed.
    if (chosen.empty())
        for (const auto& c : signalChannels()) {
            if (chosen.size() == kFallbackChannels) break;
            chosen.push_back(c.index);
        }
    std::vector<std::int64_t> scalp;
    for (const auto index : chosen)
        if (isScalpOrUnlistedChannel(index)) scalp.push_back(index);
    // Non-scalp channels are left out as long as a scalp or unlisted one remains. If all the
    // chosen channels are non-scalp, they are all kept, so this step cannot empty the selection.
    const auto& kept = scalp.empty() ? chosen : scalp;
    state_.selectedChannelIndexes = std::set<std::int64_t>(kept.begin(), kept.end());
}

PrepareSignalPage::~PrepareSignalPage() {
    // Tasks still running are asked to stop when the page goes away.
    cancelTasksOnLeave();
}

Timestamp PrepareSignalPage::now() const {
    return context_.clock ? context_.clock() : Timestamp::now();
}

void PrepareSignalPage::changed() const {
    // The callback runs at once, inside the caller, so callers have to finish their state changes
    // before announcing them.
    if (context_.onChange) context_.onChange();
}

std::optional<Recording> PrepareSignalPage::currentRecording() const {
    // Hands out a copy. An edit to it reaches the library only through updateRecording, as
    // keepReviews does.
    if (const Recording* stored = context_.model->recording(state_.recording.id)) return *stored;
    return std::nullopt;
}

// ---- derived values ---------------------------------------------------------------------------

std::vector<EDFChannel> PrepareSignalPage::signalChannels() const {
    std::vector<EDFChannel> out;
    for (const auto& c : state_.recording.channels)
        if (isPrepareSignalChannel(c)) out.push_back(c);
    return out;
}

std::optional<RecordingElectrodeLayout> PrepareSignalPage::electrodeLayout() const {
    // The library's copy holds the layout placed since the page opened; without one the page's
    // own copy is used.
    if (const auto current = currentRecording(); current && current->electrodeLayout)
        return current->electrodeLayout;
    return state_.recording.electrodeLayout;
}

std::set<std::string> PrepareSignalPage::markedBadLabels() const {
    std::map<std::int64_t, std::string> labels;
    for (const auto& c : state_.recording.channels) labels.emplace(c.index, c.label);
    std::set<std::string> out;
    // Marked indexes the recording does not list are skipped, and two marked channels with the
    // same label give one entry.
    for (const auto index : state_.confirmedBadChannelIndexes)
        if (const auto found = labels.find(index); found != labels.end()) out.insert(found->second);
    return out;
}

bool PrepareSignalPage::isNotMarkedBad(std::int64_t index) const {
    return !state_.confirmedBadChannelIndexes.contains(index);
}

bool PrepareSignalPage::isScalpOrUnlistedChannel(std::int64_t index) const {
    for (const auto& c : state_.recording.channels)
        if (c.index == index) return !isNonScalpLabel(c.label);
    // An index the recording does not list counts as scalp, so the constructor's filter does not
    // remove it.
    return true;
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
    // Rule for progress records: indeterminate means that no fraction is known. The functions that
    // change a record's fraction or phase set this flag again to match.
    p.isIndeterminate = !fraction.has_value();
    p.isCancelable = true;
    p.startedAt = now();
    p.warningCount = 0;
    return p;
}

void PrepareSignalPage::refreshElapsed(AnalysisOperationProgress& p) const {
    const double elapsed = static_cast<double>(now().unixSeconds() - p.startedAt.unixSeconds());
    // A clock set back during the work would give a negative time; it shows as 0 instead.
    p.elapsedSeconds = elapsed > 0 ? elapsed : 0;
}

void PrepareSignalPage::showFraction(std::optional<AnalysisOperationProgress>& progress, double fraction) {
    // A report that comes after the work has ended finds no record and must not create one.
    if (!progress) return;
    AnalysisOperationProgress p = *progress;
    p.fractionCompleted = fraction;
    p.isIndeterminate = false;
    refreshElapsed(p);
    progress = p;
    changed();
}

void PrepareSignalPage::stopping(std::optional<AnalysisOperationProgress>& progress,
                                 std::string_view message) const {
    // Unlike showFraction this does not announce the change, which leaves the caller free to alter
    // more state before calling changed().
    if (!progress) return;
    AnalysisOperationProgress p = *progress;
    p.phase = "Stopping";
    p.message = std::string(message);
    p.isIndeterminate = !p.fractionCompleted.has_value();
    refreshElapsed(p);
    progress = p;
}

// ---- task ends and the file -------------------------------------------------------------------

std::string detail::endText(bool hasResult, const std::exception_ptr& error, std::string_view stopText) {
    // Meant for ends whose result is not used: one that came too late counts as a stop, just like
    // a cancellation error. Other errors give their own text.
    if (hasResult || isCancellation(error)) return std::string(stopText);
    return errorText(error);
}

bool PrepareSignalPage::locateFile(EDFHeader& header, std::filesystem::path& file,
                                   std::optional<std::string>& error) {
    // Turns a thrown error into a message. Both outputs may be used only after true: if the second
    // lookup throws, the header is already filled but the file is not.
    try {
        header = context_.model->header(state_.recording);
        file = context_.model->recordingFile(state_.recording);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// ---- on screen --------------------------------------------------------------------------------

RecordingBadChannelReview PrepareSignalPage::badChannelReviewSnapshot() const {
    RecordingBadChannelReview r;
    r.scan = state_.badChannelScan;
    r.sensitivity = state_.badChannelSensitivity;
    // The indexes come out of a set in ascending order, so two snapshots compare equal whatever
    // order the channels were marked in.
    r.markedBad.assign(state_.confirmedBadChannelIndexes.begin(), state_.confirmedBadChannelIndexes.end());
    r.kept.assign(state_.keptSuggestionIndexes.begin(), state_.keptSuggestionIndexes.end());
    // Blank notes are left out, so typing only spaces does not count as a change to the review.
    r.notes = nonBlankNotes(state_.badChannelNotes);
    r.interpolates = state_.interpolatesBadChannels;
    return r;
}

RecordingICAReview PrepareSignalPage::icaReviewSnapshot() const {
    RecordingICAReview r;
    r.stretchScan = state_.badStretchScan;
    r.decomposition = state_.icaDecomposition;
    // The removed list exists only together with a decomposition. An unset list means there is
    // none, while an empty list means nothing was removed from it.
    if (state_.icaDecomposition)
        r.removed = std::vector<std::int64_t>(state_.icaRemoved.begin(), state_.icaRemoved.end());
    return r;
}

void PrepareSignalPage::restoreReviews() {
    // Runs once per page; a second restore would overwrite what the user has changed since.
    if (state_.hasRestoredBadChannelReview) return;
    // What the page showed before the restore: a restore that changes it is written back once.
    keptBadChannelSnapshot_ = badChannelReviewSnapshot();
    keptICASnapshot_ = icaReviewSnapshot();
    // Has to be set before keepReviews at the end, which returns early while it is false.
    state_.hasRestoredBadChannelReview = true;
    restoreICAReview();
    if (const auto current = currentRecording(); current && current->badChannelReview) {
        const auto& review = *current->badChannelReview;
        // Only version 1 is shown. Another version leaves the page without a scan, while
        // keptWithUnusable keeps the stored one on the recording.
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
    // The snapshots taken at the top make restored values count as changed here; keepReview then
    // compares them with the stored review and writes only if they really differ.
    keepReviews();
}

namespace {
bool isEmptyReview(const RecordingICAReview& r) {
    // Unread parts count as content, so a review that holds nothing else is not removed.
    return !r.stretchScan && !r.decomposition && !r.unreadStretchScan && !r.unreadDecomposition;
}

// A stored part this page cannot use (another version, or kept unread by the document reader)
// stays on the recording while the page holds nothing of its own in its place: writing a review
// back never drops what a newer version stored.
RecordingBadChannelReview keptWithUnusable(RecordingBadChannelReview snapshot,
                                           const std::optional<RecordingBadChannelReview>& stored) {
    // A scan made on this page takes the place of whatever was stored, unread parts included.
    if (!stored || snapshot.scan) return snapshot;
    if (stored->scan && stored->scan->version != 1) snapshot.scan = stored->scan;
    snapshot.unreadScan = stored->unreadScan;
    return snapshot;
}

RecordingICAReview keptWithUnusable(RecordingICAReview snapshot,
                                    const std::optional<RecordingICAReview>& stored) {
    if (!stored) return snapshot;
    // The two parts are handled separately: a new stretch scan on the page does not cost the
    // recording a stored decomposition it cannot use, and the other way round.
    if (!snapshot.stretchScan) {
        if (stored->stretchScan && stored->stretchScan->version != 1)
            snapshot.stretchScan = stored->stretchScan;
        snapshot.unreadStretchScan = stored->unreadStretchScan;
    }
    if (!snapshot.decomposition) {
        const auto& d = stored->decomposition;
        // A version 1 decomposition is kept back as well if its shape is not valid.
        if (d && (d->version != 1 || !d->hasValidShape())) {
            snapshot.decomposition = d;
            // The removed components belong to this decomposition, so the two have to travel
            // together.
            snapshot.removed = stored->removed;
        }
        snapshot.unreadDecomposition = stored->unreadDecomposition;
    }
    return snapshot;
}

// Writes `snapshot` as the recording's review unless it equals the stored one, or nothing is
// stored and there is nothing to keep; an empty review is removed.
template <class Review, class IsEmpty>
bool keepReview(OptionalBox<Review>& field, const Review& pageSnapshot, Timestamp now, IsEmpty isEmpty) {
    std::optional<Review> stored = field;
    // Page snapshots carry no date, so the stored one is cleared before comparing; otherwise a
    // dated review would differ each time and be written again.
    if (stored) stored->updatedAt.reset();
    // Merged before the tests below, so that a page without a scan of its own is not taken for an
    // empty review while the recording holds one it cannot use.
    const Review snapshot = keptWithUnusable(pageSnapshot, stored);
    if (stored && *stored == snapshot) return false;
    if (!stored && isEmpty(snapshot)) return false;
    // Something is stored at this point, because the empty case without a stored review has
    // already returned. Clearing the field removes it.
    if (isEmpty(snapshot)) {
        field.reset();
    } else {
        Review dated = snapshot;
        dated.updatedAt = now;
        field = dated;
    }
    // True tells the caller that the field in its copy changed and that the copy still has to be
    // stored.
    return true;
}
}  // namespace

void PrepareSignalPage::keepReviews() {
    // Before the restore the page's review is still blank, and writing it would erase the stored
    // one.
    if (!state_.hasRestoredBadChannelReview) return;
    const auto badSnapshot = badChannelReviewSnapshot();
    const auto icaSnapshot = icaReviewSnapshot();
    // Compared with the snapshot of the last call, so a call without changes does not look up or
    // write the recording.
    const bool badChanged = !keptBadChannelSnapshot_ || !(*keptBadChannelSnapshot_ == badSnapshot);
    const bool icaChanged = !keptICASnapshot_ || !(*keptICASnapshot_ == icaSnapshot);
    // Remembered before the writes, so a nested call during a write would find nothing new to
    // keep.
    keptBadChannelSnapshot_ = badSnapshot;
    keptICASnapshot_ = icaSnapshot;

    if (badChanged)
        if (auto copy = currentRecording())
            if (keepReview(copy->badChannelReview, badSnapshot, now(),
                           [](const RecordingBadChannelReview& r) { return r.isEmpty(); }))
                (void)context_.model->updateRecording(*copy);
    // The recording is fetched again instead of reusing the copy above, so this write starts from
    // the library's state after the first one and does not undo it.
    if (icaChanged)
        if (auto copy = currentRecording())
            if (keepReview(copy->icaReview, icaSnapshot, now(), isEmptyReview))
                (void)context_.model->updateRecording(*copy);
}

void PrepareSignalPage::cancelTasksOnLeave() {
    // The load, both scans and the decomposition each have their own handle, and any of them may
    // be empty. Cancelling only asks them to stop; nothing here waits for them.
    for (const auto& task :
         {state_.loadingTask, state_.badChannelScanTask, state_.badStretchScanTask, state_.icaTask})
        if (task) task->cancel();
    stopProgressTicker();
}

}  // namespace nevo::prepare
