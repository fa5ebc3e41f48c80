/*
 * Builds the text of the two sidecars from a recording and its exported traces, and writes each to
 * a file. The channel table follows the order of the traces and adds what the recording and the
 * status map know of each channel. The event table takes its window from the first trace and
 * passes each annotation through the clipping function, which either returns a row in window and
 * recording time or drops the event. That function finishes with the acceptance test the loader
 * scripts also apply, so a row that would make a loader stop is left out here. The writers build
 * the complete text before they touch the target file.
 */
#include "export/handoff/HandoffSidecars.h"

#include <algorithm>
#include <cmath>

#include "export/engine/ExportTextTables.h"
#include "export/engine/ResearchHandoffErrors.h"
#include "export/engine/HandoffSignalContract.h"
#include "model/edf/IdentifyingText.h"

namespace nevo::ResearchExportEngine {

namespace {

// What an exported user text becomes when it looks identifying (the import's own marker).
constexpr std::string_view kRedactedText = "[redacted]";

// Matches the channel's own index field, not its place in the vector, since the two need not
// agree. The pointer refers into the recording, so it must not outlive it, and it is null when no
// channel carries the index; callers have to test it.
const EDFChannel* recordingChannel(const Recording& recording, std::int64_t index) {
    for (const EDFChannel& c : recording.channels)
        if (c.index == index) return &c;
    return nullptr;
}

// The origin is tested first, so an added annotation reads "Local" even if it also carries a file
// source. Only an annotation without a recorded source falls back to "EDF+".
std::string fileAnnotationSource(const ReviewAnnotation& a) {
    if (a.origin == ReviewAnnotation::Origin::added) return "Local";
    if (!a.fileSource) return "EDF+";
    return std::string(toRaw(*a.fileSource));
}

}  // namespace

// Mirrors the event assertion in scripts/load_eeglab.m, including its 1e-9 s tolerance at the end;
// change both together, or rows written here can stop a load. The onset must lie strictly before
// the end: with 500 samples at 250 Hz the length is 2 s, so a point at 2.0 is refused while an
// event at 1.5 lasting 0.5 passes.
bool loaderAcceptsEvent(double windowOnset, double duration, std::int64_t sampleCount, double rate) {
    const double length = static_cast<double>(sampleCount) / rate;
    return std::isfinite(windowOnset) && std::isfinite(duration) && 0 <= windowOnset &&
           windowOnset < length && duration >= 0 && windowOnset + duration <= length + 1e-9;
}

// Worked case: start 10, 500 samples at 250 Hz, so the end is 12. An event at 9.5 lasting 1
// becomes onset 10, duration 0.5, window onset 0, latency 1. One at 11.5 lasting 2 becomes
// duration 0.5, window onset 1.5, latency 376. Both keep their unclipped onset and duration in the
// original fields.
std::optional<HandoffEventRow> handoffEventRow(double onset, std::optional<double> duration, double start,
                                               std::int64_t sampleCount, double rate) {
    // A NaN duration fails the comparison too and so counts as a point; an infinite one gets
    // through and is refused by the finite test below.
    const double d = duration && *duration >= 0 ? *duration : 0.0;
    const double end = start + static_cast<double>(sampleCount) / rate;
    // An event with a length must reach past the start, so one that ends exactly there is dropped,
    // while a point exactly on the start is kept. A NaN onset fails these comparisons.
    const bool intersects = onset < end && (d > 0 ? start < onset + d : start <= onset);
    if (!intersects || !std::isfinite(onset) || !std::isfinite(d)) return std::nullopt;
    HandoffEventRow row;
    row.onset = std::max(start, onset);
    row.duration = std::max(0.0, std::min(onset + d, end) - row.onset);
    row.windowOnset = row.onset - start;
    // The window's end in the loaders' own arithmetic decides: a duration that reaches past it
    // by rounding is cut to it, and an onset that rounds onto it is a tail-boundary point.
    const double length = static_cast<double>(sampleCount) / rate;
    if (row.windowOnset + row.duration > length + 1e-9)
        row.duration = std::max(0.0, length - row.windowOnset);
    // Must come after the cut above, which repairs the duration but not an onset that has rounded
    // onto the end.
    if (!loaderAcceptsEvent(row.windowOnset, row.duration, sampleCount, rate)) return std::nullopt;
    // Loaders recompute the onset as start plus window onset and allow 1e-8 s of difference. With
    // a large start the subtraction can lose more than that, so the onset is then rebuilt from the
    // same sum. The negated test also catches NaN.
    if (!(std::fabs(row.onset - (start + row.windowOnset)) <= 1e-8)) row.onset = start + row.windowOnset;
    // Latency counts samples from one, as EEGLAB does, and may be fractional because the onset is
    // not rounded to a sample.
    row.sampleLatency = rate * row.windowOnset + 1;
    row.originalOnset = onset;
    row.originalDuration = d;
    return row;
}

std::string handoffChannelsTSV(const Recording& recording, const std::vector<SignalTrace>& traces,
                               const std::map<std::int64_t, ChannelStatus>& statuses) {
    std::vector<std::string> lines;
    // Loaders look columns up by these names, so renaming one breaks scripts/load_eeglab.m as
    // well.
    lines.push_back(
        tsvLine({"channel_id", "name", "original_index", "bundle_order", "type", "units", "original_units",
                 "sampling_frequency", "description", "status", "status_description"}));
    for (std::size_t i = 0; i < traces.size(); ++i) {
        const SignalTrace& t = traces[i];
        // May be null; the row then falls back to type EEG and the fixed description.
        const EDFChannel* channel = recordingChannel(recording, t.channelIndex);
        std::string status = "good";
        std::string statusDescription;
        // A derived channel never takes a status from the map, even if its index has an entry
        // there. A channel that is neither derived nor listed stays "good".
        if (t.derivedChannelID) {
            status = "n/a";
            statusDescription = "Derived channel";
        } else if (const auto s = statuses.find(t.channelIndex); s != statuses.end()) {
            status = s->second.status;
            statusDescription = s->second.description;
        }
        // Row order and bundle_order both come from the trace position, and the MATLAB loader
        // checks that they agree with the contract. It compares sampling_frequency by plain
        // equality, so the written rate must read back as the same number.
        lines.push_back(
            tsvLine({handoffChannelIdentity(t), t.label, std::to_string(t.channelIndex), std::to_string(i),
                     channel && channel->isAnnotationChannel ? "ANNOTATION" : "EEG", t.unit,
                     t.originalUnit ? *t.originalUnit : t.unit, g17(t.sampleRate),
                     channel && channel->prefiltering ? *channel->prefiltering : "Selected signal channel",
                     status, statusDescription}));
    }
    return joinedLines(lines, false);
}

std::string handoffEventsTSV(const Recording& recording, const ExportWindowContext& window) {
    // Has to precede front(), which is undefined on an empty vector.
    if (window.traces.empty()) throw ResearchHandoffBundleError::missingSignalWindow();
    // Start, rate and sample count of the first trace stand for the whole window; the MATLAB
    // loader refuses a folder whose channels differ in them.
    const SignalTrace& first = window.traces.front();
    const auto count = static_cast<std::int64_t>(first.samples.size());
    std::vector<std::string> lines;
    lines.push_back(
        tsvLine({"onset", "duration", "window_onset", "sample_latency", "original_onset", "original_duration",
                 "trial_type", "source", "description", "original_edf_onset"}));
    const auto append = [&](const ReviewAnnotation& a, bool localNote) {
        const std::optional<HandoffEventRow> row =
            handoffEventRow(a.onsetSeconds, a.durationSeconds, first.startTime, count, first.sampleRate);
        if (!row) return;
        // Left empty for local notes and for file annotations that carry no original EDF onset.
        const std::string originalEDF =
            !localNote && a.originalEDFOnsetSeconds ? g17(*a.originalEDFOnsetSeconds) : std::string();
        lines.push_back(
            tsvLine({g17(row->onset), g17(row->duration), g17(row->windowOnset), g17(row->sampleLatency),
                     g17(row->originalOnset), g17(row->originalDuration),
                     localNote ? "local_note" : "annotation", localNote ? "Local" : fileAnnotationSource(a),
                     safeDisplayText(a.text, kRedactedText), originalEDF}));
    };
    // Rows follow the order of the two lists and are not sorted by time, so a local note can stand
    // below a later file annotation.
    for (const ReviewAnnotation& a : recording.fileReviewAnnotations()) append(a, false);
    for (const ReviewAnnotation& a : recording.localNoteAnnotations()) append(a, true);
    return joinedLines(lines, false);
}

void writeChannelsTSV(const Recording& recording, const std::vector<SignalTrace>& traces,
                      const std::map<std::int64_t, ChannelStatus>& statuses,
                      const std::filesystem::path& target) {
    writeTextFile(target, handoffChannelsTSV(recording, traces, statuses));
}

void writeEventsTSV(const Recording& recording, const ExportWindowContext& window,
                    const std::filesystem::path& target) {
    // The text is built first, so the missing-window error is thrown before the target is written.
    writeTextFile(target, handoffEventsTSV(recording, window));
}

}  // namespace nevo::ResearchExportEngine
