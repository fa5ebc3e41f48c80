// The Prepare Signal page's bad-channel check, the user's channel decisions, and the search for
// bad stretches with their hand-over to the excluded windows.

#include <cmath>

#include "base/Numbers.h"
#include "preprocessing/BadChannelSuggestions.h"
#include "preprocessing/BadStretchAccumulator.h"
#include "preprocessing/ScanChannelChoice.h"
#include "prepare/PrepareBadChannelDecisions.h"
#include "prepare/PrepareSignalPage.h"
#include "prepare/PrepareSignalParts.h"
#include "prepare/PreprocessingRunTexts.h"

namespace nevo::prepare {

namespace {
// The search for bad stretches tests its good channels against this number. In the bad-channel
// check it only appears in the message, since scanChannels decides there whether there are enough.
constexpr std::int64_t kScanMinimum = 8;
}  // namespace

using detail::cleanUp;
using detail::complete;

// Takes the share as a fraction from 0 to 1 and rounds it to a whole percentage: 0.256 becomes
// 26%.
std::string badStretchWindowNote(double channelShare, BadChannelSensitivity sensitivity) {
    return "Found by Preprocess Signal: " +
           numbers::integer(static_cast<std::int64_t>(std::round(channelShare * 100))) +
           "% of the channels far louder than usual (" + std::string(sensitivityTitle(sensitivity)) + ").";
}

// True when one window holds the whole stretch, with a microsecond of slack at each end for
// rounding in stored times. A window from 10 to 20 still covers a stretch starting at 9.9999995.
// Two adjoining windows that cover it only together do not count.
bool windowCovers(const ExcludedAnalysisWindow& w, double start, double duration) {
    return w.startTime <= start + 0.000001 && start + duration - 0.000001 <= w.startTime + w.duration;
}

// ---- derived values ---------------------------------------------------------------------------

std::vector<SuggestedBadChannel> PrepareSignalPage::suggestedBadChannels() const {
    // Worked out anew on each call from the stored scan, so a changed sensitivity or decision
    // shows at once without reading the recording again. The decisions are laid over the list from
    // the page's two sets.
    if (!state_.badChannelScan) return {};
    auto list = suggestions(*state_.badChannelScan, state_.badChannelSensitivity);
    for (auto& s : list) s.userDecision = suggestionDecision(s.channelIndex);
    return list;
}

std::vector<BadStretch> PrepareSignalPage::badStretches() const {
    if (!state_.badStretchScan) return {};
    // The qualifier is needed: inside the class the plain name would find this member function,
    // which takes no arguments.
    return nevo::badStretches(*state_.badStretchScan, state_.badChannelSensitivity);
}

// A confirmed mark wins if an index is in both sets. An index in neither is pending, and that goes
// for channels that were never suggested too.
SuggestedBadChannelDecision PrepareSignalPage::suggestionDecision(std::int64_t index) const {
    if (state_.confirmedBadChannelIndexes.contains(index)) return SuggestedBadChannelDecision::confirmed;
    if (state_.keptSuggestionIndexes.contains(index)) return SuggestedBadChannelDecision::ignored;
    return SuggestedBadChannelDecision::pending;
}

// ---- the check --------------------------------------------------------------------------------

void PrepareSignalPage::suggestBadChannels() {
    // One check at a time. The handle stays set until the ended task clears it, so a check that
    // was cancelled but is still running also blocks a new one.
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
    // An earlier error is cleared only once nothing stands in the way of the start; the refusals
    // above put their own text there.
    state_.badChannelScanError.reset();
    state_.badChannelScanProgress =
        newProgress(AnalysisOperationKind::badChannelSuggestions,
                    "Checking " + numbers::integer(static_cast<std::int64_t>(choice->channelIndexes.size())) +
                        " channels",
                    "Reading the whole recording in 1 s windows. The recording is not changed.", 0.0);
    const auto task = std::make_shared<BackgroundTask>();
    // Stored before the task starts, because cleanUp clears the progress and the handle only while
    // this is still the same task.
    state_.badChannelScanTask = task;
    changed();
    // The work gets copies of the engine function, the header, the path and the channel choice, so
    // it reads no page state while it runs. Only the progress and end callbacks use the page, and
    // weak_from_this() is handed over along with them.
    const auto scan = context_.engines.scanBadChannels;
    const double span = recordingSpan(header);
    const ScanChannelChoice chosen = *choice;
    task->start<BadChannelScanSummary, double>(
        context_.executor, weak_from_this(),
        [scan, file, header, chosen, span](const std::function<void(double)>& progress,
                                           const CancellationToken& cancel) {
            return scan(file, header, chosen, progress, 0, span, cancel);
        },
        [this](const double& fraction) { showFraction(state_.badChannelScanProgress, fraction); },
        [this, task](TaskOutcome<BadChannelScanSummary> outcome) {
            auto& s = state_;
            // A stopped or failed check only sets the error, so the result of an earlier check
            // stays in place. cleanUp follows before changed(), so the page is redrawn with the
            // task already gone.
            complete(outcome, s.badChannelScan, s.badChannelScanError, texts::checkStopped);
            cleanUp(s.badChannelScanProgress, s.badChannelScanTask, task);
            changed();
            keepReviews();
        });
}

// Cancelling is only a request. The handle and the progress record stay until the task's end
// callback runs, and the progress says meanwhile that the page is waiting.
void PrepareSignalPage::cancelBadChannelCheck() {
    if (state_.badChannelScanTask) state_.badChannelScanTask->cancel();
    stopping(state_.badChannelScanProgress, "Waiting for the check to stop.");
    changed();
}

// The one path for changes to the confirmed and kept channels. Both sets are moved out, changed
// together and moved back, then the page is told and the reviews are kept. While `change` runs,
// the two sets in the state are moved-from, so it must work on `sets` and not read them through
// the page.
template <class Change>
void PrepareSignalPage::decide(Change change) {
    BadChannelDecisionSets sets{std::move(state_.confirmedBadChannelIndexes),
                                std::move(state_.keptSuggestionIndexes)};
    change(sets);
    state_.confirmedBadChannelIndexes = std::move(sets.confirmed);
    state_.keptSuggestionIndexes = std::move(sets.kept);
    changed();
    keepReviews();
}

void PrepareSignalPage::markAllSuggestedBad() {
    // Has to be worked out before decide: the suggestions take their decisions from the two sets
    // that decide moves out of the state.
    const auto suggestions = suggestedBadChannels();
    decide([&](BadChannelDecisionSets& sets) { sets.markAllPending(suggestions); });
}

void PrepareSignalPage::markChannelBad(std::int64_t index) {
    decide([&](BadChannelDecisionSets& sets) { sets.markSuggestionBad(index); });
}

void PrepareSignalPage::keepChannel(std::int64_t index) {
    decide([&](BadChannelDecisionSets& sets) { sets.keepSuggestion(index); });
}

void PrepareSignalPage::clearChannelDecision(std::int64_t index) {
    decide([&](BadChannelDecisionSets& sets) { sets.undoDecision(index); });
}

void PrepareSignalPage::markSelectedBad() {
    // The selection is not among the sets that decide moves, so it can be read from the state
    // here.
    decide([&](BadChannelDecisionSets& sets) { sets.markSelected(state_.selectedChannelIndexes); });
}

void PrepareSignalPage::clearBadMarkings() {
    decide([](BadChannelDecisionSets& sets) { sets.clearMarkings(); });
}

// A selection is no decision yet: the page is told, but keepReviews is not called as it is for
// marks and notes.
void PrepareSignalPage::setChannelSelected(std::int64_t index, bool selected) {
    if (selected)
        state_.selectedChannelIndexes.insert(index);
    else
        state_.selectedChannelIndexes.erase(index);
    changed();
}

void PrepareSignalPage::setSelectedChannels(std::set<std::int64_t> indexes) {
    state_.selectedChannelIndexes = std::move(indexes);
    changed();
}

void PrepareSignalPage::setChannelMarkedBad(std::int64_t index, bool bad) {
    decide([&](BadChannelDecisionSets& sets) { sets.setMarked(index, bad); });
}

void PrepareSignalPage::setReferenceChannel(std::int64_t index, bool reference) {
    if (reference)
        state_.referenceChannelIndexes.insert(index);
    else
        state_.referenceChannelIndexes.erase(index);
    changed();
}

// Looks the note up without adding an entry, and a channel without one gives an empty string.
std::string PrepareSignalPage::channelNote(std::int64_t index) const {
    const auto found = state_.badChannelNotes.find(index);
    return found == state_.badChannelNotes.end() ? std::string() : found->second;
}

// Starts no new scan: suggestions and stretches are derived from the stored scans at the
// sensitivity set here. The user's decisions stay as they are.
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

// Replaces the earlier note. An emptied note stays as an empty entry, which channelNote returns
// just like a missing one.
void PrepareSignalPage::setChannelNote(std::int64_t index, std::string note) {
    state_.badChannelNotes[index] = std::move(note);
    changed();
    keepReviews();
}

// ---- the search -------------------------------------------------------------------------------

void PrepareSignalPage::findBadStretches() {
    // Besides a second search, a running ICA task also holds this one back.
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
    // Splits the chosen channels by the marks as they are now. Both lists go to the scan, so it is
    // told which channels were left out and not only which to read.
    for (const auto index : choice->channelIndexes) (isNotMarkedBad(index) ? good : leftOut).push_back(index);
    // The choice above does not take the bad marks into account, so the number is tested again: 10
    // channels with 3 marked bad leave 7, one short of the 8 needed.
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
    const auto task = std::make_shared<BackgroundTask>();
    // From here on a second call is turned away, until cleanUp has cleared the handle at the
    // task's end.
    state_.badStretchScanTask = task;
    changed();
    const auto scan = context_.engines.scanBadStretches;
    const double span = recordingSpan(header);
    task->start<BadStretchScanSummary, double>(
        context_.executor, weak_from_this(),
        [scan, file, header, good, leftOut, span](const std::function<void(double)>& progress,
                                                  const CancellationToken& cancel) {
            return scan(file, header, good, leftOut, progress, 0, span, cancel);
        },
        [this](const double& fraction) { showFraction(state_.badStretchScanProgress, fraction); },
        [this, task](TaskOutcome<BadStretchScanSummary> outcome) {
            auto& s = state_;
            // As with the check, a stop or a failure leaves an earlier search result standing and
            // only sets the error text.
            complete(outcome, s.badStretchScan, s.badStretchScanError, texts::searchStopped);
            cleanUp(s.badStretchScanProgress, s.badStretchScanTask, task);
            changed();
            keepReviews();
        });
}

// Asks the task to stop and returns at once; the end callback does the clearing. Without a running
// task there is nothing to cancel.
void PrepareSignalPage::cancelBadStretchSearch() {
    if (state_.badStretchScanTask) state_.badStretchScanTask->cancel();
    stopping(state_.badStretchScanProgress, "Waiting for the search to stop.");
    changed();
}

// Asks the model each time, so windows saved a moment ago count as well.
bool PrepareSignalPage::isStretchExcluded(double start, double duration) const {
    for (const auto& w : context_.model->excludedWindows(state_.recording.id))
        if (windowCovers(w, start, duration)) return true;
    return false;
}

void PrepareSignalPage::addBadStretchesToExcludedWindows() {
    // One time for the whole batch, so all windows added together carry the same creation and
    // update time.
    const Timestamp at = now();
    std::int64_t count = 0;
    for (const auto& stretch : badStretches()) {
        // Stretches that a window already covers are passed over, so using the action twice adds
        // no second set. They are not counted either: 3 stretches with 1 covered report 2.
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
        // The first window that cannot be saved ends the loop. Those saved before it stay in the
        // model, and the status text is left as it was.
        if (!context_.model->saveExcludedWindow(w)) {
            changed();
            return;
        }
        ++count;
    }
    // Only a count of 1 takes the singular. If every stretch was covered already, or none was
    // found, the text reports 0.
    state_.status = count == 1 ? std::string("1 bad stretch added to Excluded Windows.")
                               : numbers::integer(count) + " bad stretches added to Excluded Windows.";
    changed();
}

}  // namespace nevo::prepare
