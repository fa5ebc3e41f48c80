/*
 * Drives the export of one time segment of a recording, from the user's choices to stored export
 * records. Range, channel, rate and source run choices are kept as plain state, and texts, plan
 * and permission to export are derived from them again on each call, so view() shows the present
 * choices. Nothing can be planned until loadHeader() has delivered the file header. startExport()
 * copies the choices, writes the files in the background and passes the result to saveArtifacts(),
 * which stores one artifact after another until finish() closes the run. Callbacks that can
 * outlive the panel test lifetime_ before touching it.
 */
#include "exportpanels/SegmentExportPanel.h"

#include <algorithm>
#include <cmath>

#include "export/EDFWriteFormat.h"
#include "export/PreprocessingChangeSummary.h"
#include "model/edf/RecordingTimeline.h"

namespace nevo::exportpanels {

namespace {

// Keeps the order and any duplicates of the given indexes, and drops those that name no channel of
// the recording or one that cannot be exported.
std::vector<std::int64_t> keptExportable(const Recording& recording, const std::vector<std::int64_t>& given) {
    std::set<std::int64_t> exportable;
    for (const EDFChannel& c : recording.channels)
        if (isExportableChannel(c)) exportable.insert(c.index);
    std::vector<std::int64_t> kept;
    for (const std::int64_t i : given)
        if (exportable.contains(i)) kept.push_back(i);
    return kept;
}

std::string unitText(const EDFChannel& channel) {
    std::string unit = channel.physicalDimension;
    const auto first = unit.find_first_not_of(" \t\r\n");
    // A dimension that is empty or only white space has no first character to keep, and the substr
    // below would be given npos, so it ends here.
    if (first == std::string::npos) return "no unit";
    // For " uV " the first kept position is 1 and the last is 2, so the length is 2 - 1 + 1 = 2
    // and "uV" remains.
    unit = unit.substr(first, unit.find_last_not_of(" \t\r\n") - first + 1);
    return unit;
}

// A channel whose trigger flag is not set at all counts as an ordinary signal channel.
bool isTrigger(const EDFChannel& channel) {
    return channel.isTriggerStatusChannel.value_or(false);
}

}  // namespace

std::string_view rawValue(PhoneSegmentChannelChoice choice) {
    switch (choice) {
        case PhoneSegmentChannelChoice::all:
            return "All";
        case PhoneSegmentChannelChoice::viewer:
            return "Viewer Rows";
        case PhoneSegmentChannelChoice::choose:
            return "Choose";
    }
    // Reached only by a value that is none of the enumerators; the text is then empty.
    return {};
}

// Trigger channels pass this test. The constructor and exportableChannels() both filter with it,
// so the starting choice and the offered list follow the same rule.
bool isExportableChannel(const EDFChannel& channel) {
    return !channel.isAnnotationChannel && channel.hasValidCalibration();
}

// A null run means the raw recording was exported. That pointer decides the format name, the
// sentence about the signal and whether clipped samples are called "cleaned" or "filtered". A
// continuous raw EDF plan starts with "Saved locally: EDF+C, ", and a discontinuous one from a run
// with "Saved locally: BDF+D, ".
std::string segmentSavedSummary(const EDFSegmentPlan& plan, const PreprocessingRun* run,
                                std::int64_t clippedSamples) {
    std::string text = "Saved locally: ";
    if (run)
        text += std::string("BDF+") + (plan.isDiscontinuous ? "D" : "C");
    else
        text += std::string(plan.isBDF ? "BDF" : "EDF") + (plan.isDiscontinuous ? "+D" : "+C");
    text += ", " + formatTimeWithMilliseconds(plan.startSeconds) + " to " +
            formatTimeWithMilliseconds(plan.endSeconds) + ".";
    if (run) text += run->icaRemoval ? " Cleaned with ICA." : " The saved run's signal.";
    // One low-passed channel is enough for the downsampling sentence, even when the other channels
    // keep their rate.
    const bool lowered = std::any_of(plan.channels.begin(), plan.channels.end(), [](const auto& c) {
        return c.method.kind == EDFSegmentPlan::Method::Kind::lowPass;
    });
    if (lowered)
        text += " Downsampled to " + compactDecimal(plan.targetSampleRate.value_or(0)) +
                " Hz: new digital values.";
    if (clippedSamples >= 1)
        text += " " + std::to_string(clippedSamples) + " " + (run ? "cleaned" : "filtered") +
                " samples were outside the channel's range and were set to its limit.";
    return text;
}

// Members are initialised in the order the class declares them, so viewerChannelIndexes must stay
// declared before recording_: its initialiser still reads the recording that the later one moves
// away. Without a viewer start there are no viewer rows, even when channels were given.
SegmentExportPanel::SegmentExportPanel(ExportPanelContext context, Recording recording,
                                       const std::vector<std::int64_t>& channels,
                                       std::optional<double> vStart, std::optional<double> vEnd,
                                       std::optional<Uuid> sourceRunID, double start, double end)
    : viewerStart(vStart),
      viewerEnd(vEnd),
      viewerChannelIndexes(vStart ? keptExportable(recording, channels) : std::vector<std::int64_t>{}),
      context_(std::move(context)),
      recording_(std::move(recording)),
      sourceRunID_(sourceRunID) {
    // With a duration of 600, a start of -5 becomes 0 and an end of 700 becomes 600. An end before
    // the start is raised to the start. The start itself is not limited to the duration, so a
    // start of 700 leaves the end at 600 and the range empty.
    startSeconds = start >= 0 ? start : 0;
    // The start as kept (a start that is not a number counts as 0); an end that is not a number
    // leaves the range empty.
    endSeconds = std::min(std::max(startSeconds, end), recording_.durationSeconds);
    const std::vector<std::int64_t> kept = keptExportable(recording_, channels);
    if (!kept.empty()) {
        // The set is filled directly and not through channelsChanged(). The given channels win
        // when at least one can be exported; otherwise the recording's own selected signal
        // channels are taken.
        channelIndexes_.insert(kept.begin(), kept.end());
    } else {
        const auto selected = recording_.selectedSignalChannelIndexes();
        channelIndexes_.insert(selected.begin(), selected.end());
    }
    phoneChannelChoice = viewerStart ? PhoneSegmentChannelChoice::viewer : PhoneSegmentChannelChoice::all;
}

// ---- lifecycle and operations ----

void SegmentExportPanel::appear() {
    loadHeader();
    matchChannelsToSource();
}

// Does nothing once the header is there or while a read is under way, so repeated appear() calls
// start one read. After a failure neither holds, and the next call tries again.
void SegmentExportPanel::loadHeader() {
    if (header || headerTask_) return;
    std::function<EDFHeader()> read;
    // Preparing the read can fail before any task exists. The message is kept and headerTask_
    // stays empty, which leaves the way open for another attempt.
    try {
        read = context_.model->headerRead(recording_);
    } catch (const std::exception& e) {
        headerError = e.what();
        return;
    }
    auto task = std::make_shared<BackgroundTask>();
    // Stored before the start, because the callback resets headerTask_. If the outcome arrived
    // during start(), storing the task afterwards would leave a finished one behind and block
    // later reads. The local pointer keeps the task alive through that reset.
    headerTask_ = task;
    task->start<EDFHeader>(
        context_.executor, lifetime_, [read = std::move(read)](const CancellationToken&) { return read(); },
        [this](TaskOutcome<EDFHeader> outcome) {
            headerTask_.reset();
            if (outcome.result) {
                header = std::move(*outcome.result);
                // An earlier failure has to be cleared here, since summaryCard() looks at
                // headerError before it looks at the header.
                headerError.reset();
                // A lower rate chosen before the header was read may not be offered for it.
                validateTargetRate();
            } else {
                headerError = errorText(outcome.error);
            }
            if (context_.onChange) context_.onChange();
        });
}

// Choosing a run narrows the channels to what it offers. Going back to the raw recording does not
// widen them again, because matchChannelsToSource() returns early without a run.
void SegmentExportPanel::setSourceRun(std::optional<Uuid> id) {
    sourceRunID_ = id;
    matchChannelsToSource();
}

// The common way for selection changes after construction. The lower rates on offer depend on the
// chosen channels, so a changed set must be followed by a check of the target rate; an equal set
// changes neither.
void SegmentExportPanel::channelsChanged(std::set<std::int64_t> channels) {
    if (channels == channelIndexes_) return;
    channelIndexes_ = std::move(channels);
    validateTargetRate();
}

void SegmentExportPanel::toggleChannel(std::int64_t index) {
    // A left-out bad channel is shown among the chips but cannot be switched on, so the tap is
    // ignored.
    if (leftOutBadChannelIndexes().contains(index)) return;
    std::set<std::int64_t> channels = channelIndexes_;
    // erase() returns 0 when the index was not in the set, and only then is it inserted.
    if (!channels.erase(index)) channels.insert(index);
    channelsChanged(std::move(channels));
}

void SegmentExportPanel::selectAllChannels() {
    const auto bad = leftOutBadChannelIndexes();
    std::set<std::int64_t> channels;
    for (const EDFChannel& c : exportableChannels())
        if (!bad.contains(c.index)) channels.insert(c.index);
    channelsChanged(std::move(channels));
}

// The viewer rows were filtered against the recording alone, at construction. The source run may
// offer fewer channels, so they are matched here with the present list, and the result can be
// empty.
void SegmentExportPanel::selectViewerRows() {
    const auto bad = leftOutBadChannelIndexes();
    std::set<std::int64_t> listed;
    for (const EDFChannel& c : exportableChannels()) listed.insert(c.index);
    std::set<std::int64_t> channels;
    for (const std::int64_t i : viewerChannelIndexes)
        if (listed.contains(i) && !bad.contains(i)) channels.insert(i);
    channelsChanged(std::move(channels));
}

void SegmentExportPanel::clearChannels() {
    channelsChanged({});
}

void SegmentExportPanel::setChannels(std::set<std::int64_t> channels) {
    channelsChanged(std::move(channels));
}

// Both ends are copied unchanged, so the exact comparison in canUseViewerWindow() turns false
// afterwards. A window with only one end known is not used.
void SegmentExportPanel::useViewerWindow() {
    if (!viewerStart || !viewerEnd) return;
    startSeconds = *viewerStart;
    endSeconds = *viewerEnd;
}

void SegmentExportPanel::useWholeRecording() {
    startSeconds = 0;
    endSeconds = recording_.durationSeconds;
}

// A target rate of 0 stands for the original rates. A chosen rate that is no longer offered falls
// back to 0, and the small tolerance absorbs rounding in the computed options. Without a header or
// without channels there are no options, so clearing the channels also drops the chosen rate.
void SegmentExportPanel::validateTargetRate() {
    if (!(targetRate > 0)) return;
    const auto options = rateOptions();
    if (std::none_of(options.begin(), options.end(),
                     [&](double r) { return std::abs(r - targetRate) <= 1e-6; }))
        targetRate = 0;
}

// With a run output of {0, 1, 2}, a selection of {1, 2, 5} becomes {1, 2}. A selection of {5} has
// nothing in common with it and becomes the whole output {0, 1, 2}.
void SegmentExportPanel::matchChannelsToSource() {
    const auto run = sourceRun();
    if (!run) return;
    std::set<std::int64_t> output;
    if (run->inputContract)
        output.insert(run->inputContract->outputChannelIndexes.begin(),
                      run->inputContract->outputChannelIndexes.end());
    std::set<std::int64_t> kept;
    // set_intersection needs both ranges sorted, which std::set guarantees.
    std::set_intersection(channelIndexes_.begin(), channelIndexes_.end(), output.begin(), output.end(),
                          std::inserter(kept, kept.end()));
    // An empty selection also ends here, since its intersection is empty too. A user who cleared
    // the channels does not get the run's output selected.
    if (kept == channelIndexes_) return;
    channelsChanged(kept.empty() ? output : kept);
}

// ---- derived values ----

std::vector<PreprocessingRun> SegmentExportPanel::sourceRuns() const {
    std::vector<PreprocessingRun> runs;
    if (!context_.model) return runs;
    // Runs without an input contract are not offered, because their output channels would be
    // unknown. A chosen run of that kind therefore counts as unavailable.
    for (auto& run : context_.model->preprocessingRuns(recording_.id))
        if (run.inputContract) runs.push_back(std::move(run));
    return runs;
}

// Looks the run up in the model on each call instead of keeping a copy. A run that has gone from
// the model is then reported by isSourceRunUnavailable(), while sourceRunID_ keeps the choice.
std::optional<PreprocessingRun> SegmentExportPanel::sourceRun() const {
    if (!sourceRunID_) return std::nullopt;
    for (auto& run : sourceRuns())
        if (run.id == *sourceRunID_) return std::move(run);
    return std::nullopt;
}

bool SegmentExportPanel::isSourceRunUnavailable() const {
    return sourceRunID_ && !sourceRun();
}

// With channels 3 and 7 marked bad and confirmed by the user, and 7 interpolated, only 3 is left
// out. Unconfirmed marks have no effect, and without a run the set is empty.
std::set<std::int64_t> SegmentExportPanel::leftOutBadChannelIndexes() const {
    std::set<std::int64_t> out;
    const auto run = sourceRun();
    if (!run) return out;
    std::set<std::int64_t> interpolated;
    if (run->inputContract && run->inputContract->interpolatedChannelIndexes)
        interpolated.insert(run->inputContract->interpolatedChannelIndexes->begin(),
                            run->inputContract->interpolatedChannelIndexes->end());
    for (const BadChannelMark& mark : run->badChannels)
        if (mark.confirmedByUser && !interpolated.contains(mark.channelIndex)) out.insert(mark.channelIndex);
    return out;
}

// For a run, the left-out bad channels are listed beside its output channels so that the panel can
// show them as left out. Being listed does not make them selectable: toggleChannel() and the two
// bulk selections skip them. The order is that of the recording.
std::vector<EDFChannel> SegmentExportPanel::exportableChannels() const {
    const auto run = sourceRun();
    std::set<std::int64_t> listed;
    if (run) {
        if (run->inputContract)
            listed.insert(run->inputContract->outputChannelIndexes.begin(),
                          run->inputContract->outputChannelIndexes.end());
        const auto bad = leftOutBadChannelIndexes();
        listed.insert(bad.begin(), bad.end());
    }
    std::vector<EDFChannel> out;
    for (const EDFChannel& c : recording_.channels)
        if (isExportableChannel(c) && (!run || listed.contains(c.index))) out.push_back(c);
    return out;
}

std::optional<std::string> SegmentExportPanel::badChannelNote() const {
    const auto bad = leftOutBadChannelIndexes();
    std::vector<std::string> labels;
    // Labels come from the recording's channels, so a mark whose index matches no channel adds
    // nothing, and the note may be absent although the set is not empty.
    for (const EDFChannel& c : recording_.channels)
        if (bad.contains(c.index)) labels.push_back(c.label);
    if (labels.empty()) return std::nullopt;
    const std::string head = labels.size() == 1 ? labels.front() + " is a bad channel"
                                                : joinedAsPhrase(labels) + " are bad channels";
    return head + ": left out (interpolation is off).";
}

std::string SegmentExportPanel::sourceLabel(const PreprocessingRun* run) {
    return run ? std::string(texts::runSourcePrefix) + run->name : std::string(texts::rawSource);
}

std::string SegmentExportPanel::sourceLabel() const {
    if (const auto run = sourceRun()) return sourceLabel(&*run);
    // A run that can no longer be found still reads as a run, under a placeholder name, so the
    // label does not suggest that the raw recording is the source.
    if (sourceRunID_) return std::string(texts::runSourcePrefix) + std::string(texts::missingRunName);
    return sourceLabel(nullptr);
}

EDFSegmentRequest SegmentExportPanel::segmentRequest() const {
    EDFSegmentRequest request;
    request.startSeconds = startSeconds;
    request.endSeconds = endSeconds;
    // Copied from a set, so the indexes are ascending and free of duplicates.
    request.channelIndexes.assign(channelIndexes_.begin(), channelIndexes_.end());
    // The rate stays unset for the original rates, so the 0 used inside the panel does not reach
    // the plan.
    if (targetRate > 0) request.targetSampleRate = targetRate;
    return request;
}

std::vector<double> SegmentExportPanel::rateOptions() const {
    if (!header || channelIndexes_.empty()) return {};
    return EDFSegmentPlan::availableTargetRates(
        *header, std::vector<std::int64_t>(channelIndexes_.begin(), channelIndexes_.end()));
}

// No value means the header has not been read yet. Otherwise the outcome holds either a plan or
// the message of the exception that refused the request. It is built again on each call, so it
// fits the present range, channels and rate.
std::optional<SegmentPlanOutcome> SegmentExportPanel::segmentPlan() const {
    if (!header) return std::nullopt;
    SegmentPlanOutcome outcome;
    try {
        outcome.plan = EDFSegmentPlan::make(segmentRequest(), *header);
    } catch (const std::exception& e) {
        outcome.error = e.what();
    }
    return outcome;
}

std::string SegmentExportPanel::rateNote() const {
    if (targetRate > 0) {
        if (const auto outcome = segmentPlan(); outcome && outcome->plan && outcome->plan->filter) {
            std::int64_t factor = 0;
            // Channels can be reduced by different factors; with 2 and 4 the note explains 4, the
            // strongest reduction. A factor still at 0 means no channel is low-passed, and one of
            // the general notes below is used.
            for (const auto& c : outcome->plan->channels)
                if (c.method.kind == EDFSegmentPlan::Method::Kind::lowPass)
                    factor = std::max(factor, c.method.factor);
            if (factor > 0) return downsamplingExplanation(factor, outcome->plan->filter->targetSampleRate);
        }
    }
    if (header && !channelIndexes_.empty() && rateOptions().empty())
        return std::string(texts::noLowerRateNote);
    return std::string(texts::originalRateNote);
}

// The recording is fetched from the model again, so notes added while the panel is open are
// included; the panel's own copy serves when the model has none.
std::vector<ReviewAnnotation> SegmentExportPanel::sortedAnnotations() const {
    const Recording current =
        context_.model ? context_.model->currentRecording(recording_.id).value_or(recording_) : recording_;
    std::vector<ReviewAnnotation> all = current.fileReviewAnnotations();
    for (auto& note : current.localNoteAnnotations()) all.push_back(std::move(note));
    // Rows are ordered by onset and then by text. The sort is stable, so an annotation from the
    // file stays before a local note with the same onset and text.
    std::stable_sort(all.begin(), all.end(), [](const ReviewAnnotation& a, const ReviewAnnotation& b) {
        if (a.onsetSeconds != b.onsetSeconds) return a.onsetSeconds < b.onsetSeconds;
        return a.text < b.text;
    });
    return all;
}

std::vector<std::string> SegmentExportPanel::summaryLines() const {
    const auto outcome = segmentPlan();
    if (!outcome || !outcome->plan || isSourceRunUnavailable()) return {};
    const EDFSegmentPlan& plan = *outcome->plan;
    const auto rows = plan.segmentAnnotations(sortedAnnotations());
    // With annotations switched off the count is 0, while the cut annotations are still counted
    // over the segment's rows. The summary is told of the switch separately.
    const auto count = static_cast<std::int64_t>(includeAnnotations ? rows.size() : 0);
    const auto cut = static_cast<std::int64_t>(
        std::count_if(rows.begin(), rows.end(), [](const EDFSegmentAnnotation& a) { return a.isCut; }));
    if (const auto run = sourceRun())
        return plan.cleanedSummaryLines(*run, count, !includeAnnotations, cut,
                                        plan.cleanedBlockSeconds(*run));
    return plan.summaryLines(count, !includeAnnotations, cut);
}

// The order of the tests matters. segmentPlan() has a value only with a header, so the last line
// may dereference it only after the header test above it.
SegmentSummaryCard SegmentExportPanel::summaryCard() const {
    if (headerError) return SegmentSummaryCard::headerError;
    if (!header) return SegmentSummaryCard::readingHeader;
    if (isSourceRunUnavailable()) return SegmentSummaryCard::runUnavailable;
    return segmentPlan()->plan ? SegmentSummaryCard::lines : SegmentSummaryCard::planError;
}

// While the header is unread there is no refusal, although canExport() is false: waiting is not
// shown as an error.
std::optional<std::string> SegmentExportPanel::refusal() const {
    if (isSourceRunUnavailable()) return std::string(texts::missingPreprocessingRun);
    if (const auto outcome = segmentPlan(); outcome && outcome->error) return outcome->error;
    return std::nullopt;
}

bool SegmentExportPanel::canExport() const {
    if (isExporting || isSourceRunUnavailable()) return false;
    const auto outcome = segmentPlan();
    return outcome && outcome->plan;
}

bool SegmentExportPanel::canUseViewerWindow() const {
    return viewerStart && viewerEnd && (*viewerStart != startSeconds || *viewerEnd != endSeconds);
}

// Exact comparison works because useWholeRecording() assigns these same two values.
bool SegmentExportPanel::isWholeRecording() const {
    return startSeconds == 0 && endSeconds == recording_.durationSeconds;
}

std::string SegmentExportPanel::lengthText() const {
    if (endSeconds > startSeconds) return formatGapDuration(endSeconds - startSeconds);
    return std::string(texts::chooseEndAfterStart);
}

// A chip shows only what differs among the listed channels. With two sample rates and the single
// unit "uV" it shows the channel's rate, and sharedChannelFacts() states the unit once for all.
// Trigger channels count for the rates but not for the units, so their dimension does not make the
// units look mixed.
std::optional<std::string> SegmentExportPanel::channelFacts(const EDFChannel& channel) const {
    if (isTrigger(channel)) return "Status, triggers";
    const auto listed = exportableChannels();
    std::set<std::string> rates, units;
    for (const EDFChannel& c : listed) {
        rates.insert(c.sampleRateLabel());
        if (!isTrigger(c)) units.insert(unitText(c));
    }
    std::vector<std::string> facts;
    if (rates.size() > 1) facts.push_back(channel.sampleRateLabel());
    if (units.size() > 1) facts.push_back(unitText(channel));
    if (facts.empty()) return std::nullopt;
    std::string text = facts.front();
    for (std::size_t i = 1; i < facts.size(); ++i) text += "  " + facts[i];
    return text;
}

// The rate is named only when the chosen channels share one. Mixed rates, and an empty selection,
// give "Original rates".
std::string SegmentExportPanel::originalRateTitle() const {
    std::set<double> rates;
    for (const EDFChannel& c : recording_.channels)
        if (channelIndexes_.contains(c.index)) rates.insert(c.sampleRate);
    if (rates.size() == 1) return "Original (" + compactDecimal(*rates.begin()) + " Hz)";
    return "Original rates";
}

std::string SegmentExportPanel::rateValueText() const {
    if (targetRate > 0) return compactDecimal(targetRate) + " Hz";
    return originalRateTitle();
}

std::vector<SegmentRateChoice> SegmentExportPanel::rateChoices() const {
    // The first choice carries 0, the value that targetRate uses for the original rates.
    std::vector<SegmentRateChoice> choices{{originalRateTitle(), 0}};
    for (const double r : rateOptions()) choices.push_back({compactDecimal(r) + " Hz", r});
    return choices;
}

// The counterpart of channelFacts(): a rate or unit is stated here when the listed channels have
// exactly one of it, and on the chips when they have several.
std::optional<std::string> SegmentExportPanel::sharedChannelFacts() const {
    const auto listed = exportableChannels();
    std::set<std::string> rates, units;
    for (const EDFChannel& c : listed) {
        rates.insert(c.sampleRateLabel());
        if (!isTrigger(c)) units.insert(unitText(c));
    }
    std::vector<std::string> kept;
    if (rates.size() == 1) kept.push_back(*rates.begin());
    if (units.size() == 1) kept.push_back(*units.begin());
    if (kept.empty()) return std::nullopt;
    return "Every channel: " + kept.front() + (kept.size() > 1 ? ", " + kept[1] : "") + ".";
}

std::string SegmentExportPanel::channelInformationText() const {
    const auto facts = sharedChannelFacts();
    return facts ? *facts + " " + std::string(texts::channelInformationTail)
                 : std::string(texts::channelInformationTail);
}

// The total includes left-out bad channels, so with 19 listed and one of them left out, selecting
// all reads "18 of 19".
std::string SegmentExportPanel::channelCountText() const {
    return std::to_string(channelIndexes_.size()) + " of " + std::to_string(exportableChannels().size());
}

std::string SegmentExportPanel::useViewerWindowTitle() const {
    return "Use Viewer Window (" + formatTimeWithMilliseconds(viewerStart.value_or(0)) + " to " +
           formatTimeWithMilliseconds(viewerEnd.value_or(0)) + ")";
}

std::string SegmentExportPanel::wholeRecordingTitle() const {
    return "Whole Recording (" + formatTimeWithMilliseconds(recording_.durationSeconds) + ")";
}

std::string_view SegmentExportPanel::outputFormatName() const {
    // The run's id decides and not the run itself, so the name stays "BDF+" while a chosen run is
    // missing.
    return sourceRunID_ || isBDF(recording_.format) ? "BDF+" : "EDF+";
}

std::string SegmentExportPanel::exportButtonTitle() const {
    if (isExporting) return "Writing Segment…";
    return outputFormatName() == "BDF+" ? "Export BDF+" : "Export Segment";
}

std::string SegmentExportPanel::introductionNote() const {
    return "Save part of this recording as a de-identified " + std::string(outputFormatName()) +
           " file to send to a collaborator: a time range, the channels you choose and, if you like, a lower "
           "sample rate. The original file never changes.";
}

// Gathers what the panel shows in one value. Titles for the viewer window and the whole recording
// are set only while using them would change the range.
SegmentExportView SegmentExportPanel::view() const {
    SegmentExportView v;
    const auto runs = sourceRuns();
    v.showsDataSection = !runs.empty();
    v.sourceChoices.emplace_back(std::nullopt, std::string(texts::rawSource));
    for (const auto& run : runs) v.sourceChoices.emplace_back(run.id, sourceLabel(&run));
    v.sourceLabel = sourceLabel();
    v.isSourceRunUnavailable = isSourceRunUnavailable();
    if (v.isSourceRunUnavailable) v.runCaution = std::string(texts::unavailableRunCaution);
    if (const auto run = sourceRun()) {
        v.runTag = run->icaRemoval ? "Cleaned" : "Processed";
        v.runChangeSummary = preprocessingChangeSummary(*run);
    }
    v.introductionNote = introductionNote();
    v.lengthText = lengthText();
    if (canUseViewerWindow()) v.useViewerWindowTitle = useViewerWindowTitle();
    if (!isWholeRecording()) v.wholeRecordingTitle = wholeRecordingTitle();
    v.rateValueText = rateValueText();
    v.rateChoices = rateChoices();
    v.rateNote = rateNote();
    v.channelCountText = channelCountText();
    v.channelInformationText = channelInformationText();
    v.showsViewerRows = !viewerChannelIndexes.empty();
    const auto bad = leftOutBadChannelIndexes();
    for (const EDFChannel& c : exportableChannels())
        v.chips.push_back({c.index, c.label, channelFacts(c), channelIndexes_.contains(c.index),
                           bad.contains(c.index), "SegmentExportChannel-" + std::to_string(c.index)});
    v.channelListScrolls = v.chips.size() >= 25;
    v.showsNoChannelWarning = channelIndexes_.empty();
    v.badChannelNote = badChannelNote();
    v.summaryCard = summaryCard();
    const auto plan = segmentPlan();
    switch (v.summaryCard) {
        case SegmentSummaryCard::headerError:
            v.summaryCardText = headerError.value_or("");
            break;
        case SegmentSummaryCard::readingHeader:
            v.summaryCardText = std::string(texts::readingHeader);
            break;
        case SegmentSummaryCard::runUnavailable:
            v.summaryCardText = std::string(texts::missingPreprocessingRun);
            break;
        case SegmentSummaryCard::planError:
            // The outcome can be dereferenced here, because summaryCard() returns planError only
            // when the header is present and segmentPlan() therefore has a value.
            v.summaryCardText = plan->error.value_or("");
            break;
        case SegmentSummaryCard::lines:
            v.summaryLines = summaryLines();
            break;
    }
    v.refusal = refusal();
    v.canExport = canExport();
    v.eventsTSVEnabled = includeAnnotations;
    v.exportButtonTitle = exportButtonTitle();
    return v;
}

// ---- the export run ----

void SegmentExportPanel::startExport() {
    if (isSourceRunUnavailable()) return;
    const auto outcome = segmentPlan();
    if (!outcome || !outcome->plan) return;
    SegmentExportInput input;
    // The work gets copies of the recording, request and run, so later changes in the panel do not
    // reach an export under way.
    input.recording = context_.model->currentRecording(recording_.id).value_or(recording_);
    input.request = segmentRequest();
    input.run = sourceRun();
    input.includeAnnotations = includeAnnotations;
    input.writesEventsTSV = includeAnnotations && includeEventsTSV;
    isExporting = true;
    savedExports.clear();
    status = std::string(texts::writingSegment);
    const std::shared_ptr<ExportService> service = exportService();
    // The run is registered before the file is looked up, so that a failing lookup can be closed
    // through finish() like other failures.
    const ExportRunID id = service->begin(ExportRunKind::segment, status);
    runID_ = id;
    try {
        input.storedFile = context_.model->recordingFile(input.recording);
    } catch (const std::exception& e) {
        return finish(std::string(e.what()));
    }
    const Uuid recordingId = input.recording.id;
    // Taken before input is moved into the work below, because the completion callback needs the
    // run and the recording's id as well.
    std::optional<PreprocessingRun> run = input.run;
    ExportWork work = [writers = context_.writers ? context_.writers : researchExportWriters(),
                       input = std::move(input)](const CancellationToken& cancel) -> std::any {
        cancel.throwIfCancelled();
        EDFSegmentExportResult result = writers->segment(input, cancel);
        // The writer may return a complete result although a cancel came in meanwhile. Its files
        // are removed here, and the exception reports the run as cancelled.
        if (cancel.isCancelled()) {
            removeExportFiles(exportFiles(result));
            throw CancelledError();
        }
        return result;
    };
    const std::weak_ptr<char> alive = lifetime_;
    // The service is held until the outcome arrives: a result must be removed even when the panel
    // (and with it a service of its own) is gone by then.
    service->runInBackground(
        id, std::move(work),
        [this, alive, service, id, run = std::move(run), recordingId](TaskOutcome<std::any> end) mutable {
            std::optional<EDFSegmentExportResult> result;
            if (end.result) result = std::any_cast<EDFSegmentExportResult>(std::move(*end.result));
            // A cancel can also arrive between the end of the work and this callback, so the
            // outcome alone is not enough: the service's token and the panel's life are tested
            // too.
            const bool stopped = end.cancelled || service->token(id).isCancelled() || !alive.lock();
            if (result && stopped) {
                removeExportFiles(exportFiles(*result));
                result.reset();
            }
            // From here on, members may be used only if the panel still exists. If it is gone, the
            // run is closed through the captured service without touching this.
            if (!alive.lock()) {
                service->finish(
                    id, [](ExportRunState& state) { state.status = std::string(texts::segmentCancelled); });
                return;
            }
            if (!result)
                return finish(stopped || isCancellation(end.error) ? std::string(texts::segmentCancelled)
                                                                   : errorText(end.error));
            saveArtifacts(std::move(*result), std::move(run), recordingId, 0, {});
        });
}

// Stores result.artifacts[next] and calls itself with next + 1 from the callback. With two
// artifacts it runs for 0 and 1, and the call with 2 reports success. Records are therefore saved
// in order, and a failure keeps the earlier ones in savedExports.
void SegmentExportPanel::saveArtifacts(EDFSegmentExportResult result, std::optional<PreprocessingRun> run,
                                       Uuid recordingId, std::size_t next,
                                       std::vector<LocalExportRecord> saved) {
    if (next == result.artifacts.size()) {
        savedExports = saved;
        std::string summary = segmentSavedSummary(result.plan, run ? &*run : nullptr, result.clippedSamples);
        if (context_.usesWorkspacePanels) return finish(std::move(summary));
        // Set before sharing is prepared: the records are already stored, so a failed or cancelled
        // share changes only the status text.
        phoneSucceeded = true;
        if (!prepareShares) return finish(std::move(summary));
        const std::weak_ptr<char> alive = lifetime_;
        prepareShares(saved, runToken(),
                      [this, alive, summary](std::optional<std::string> failure, bool cancelled) {
                          if (!alive.lock()) return;
                          if (cancelled) return finish(std::string(texts::sharingCancelled));
                          finish(failure ? *failure : summary);
                      });
        return;
    }
    // Copied, because result is moved into the callback below.
    const ResearchExportArtifact artifact = result.artifacts[next];
    const LocalExportRecord record = exportRecordFor(artifact, recordingId, context_.now());
    const std::weak_ptr<char> alive = lifetime_;
    const auto model = context_.model;
    const auto executor = context_.executor;
    model->saveExportRecordInBackground(
        record, runToken(),
        [this, alive, model, executor, id = record.id, result = std::move(result), run = std::move(run),
         recordingId, next, saved = std::move(saved)](bool ok) mutable {
            // Success needs both the reported save and a record that can be read back from the
            // model.
            const auto stored = ok ? model->exportRecord(id) : std::nullopt;
            // Committed, the file was copied into the store; the rest is of no use without the panel
            // or after a failed save. A segment can be large: its removal runs off the main thread.
            std::vector<std::filesystem::path> spent{result.artifacts[next].url};
            if (!stored || !alive.lock()) {
                for (std::size_t i = next + 1; i < result.artifacts.size(); ++i)
                    spent.push_back(result.artifacts[i].url);
            }
            executor->runInBackground([spent = std::move(spent)] { removeExportFiles(spent); });
            if (!alive.lock()) return;
            if (!stored) {
                savedExports = saved;
                // A cancel before the first record was stored reads as a plain cancellation; after
                // it, the text says that the segment was already saved.
                if (runToken().isCancelled())
                    return finish(std::string(saved.empty() ? texts::segmentCancelled
                                                            : texts::cancelledAfterSegmentSaved));
                return finish(model->activeError().value_or(std::string(texts::notSaved)));
            }
            saved.push_back(*stored);
            saveArtifacts(std::move(result), std::move(run), recordingId, next + 1, std::move(saved));
        });
}

// Without a text the present status stays. isExporting is cleared and the service informed before
// onChange is called, so a listener that reads view() sees the finished state.
void SegmentExportPanel::finish(std::optional<std::string> text) {
    if (text) status = std::move(text);
    isExporting = false;
    if (service_ && runID_)
        service_->finish(runID_, [this](ExportRunState& state) { state.status = status; });
    if (context_.onChange) context_.onChange();
}

// Before a run has been started this is a default token, so callers need no test of their own.
CancellationToken SegmentExportPanel::runToken() const {
    return service_ && runID_ ? service_->token(runID_) : CancellationToken();
}

// Created at the first export and kept for later ones. disappear() and cancelExport() use service_
// directly, so they do not create a service just to close or cancel nothing.
const std::shared_ptr<ExportService>& SegmentExportPanel::exportService() {
    if (!service_) service_ = ExportService::make(context_.executor);
    return service_;
}

void SegmentExportPanel::disappear() {
    if (service_ && runID_) service_->panelClosed(runID_);
}

// Tells the service about the closing even when the owner destroys the panel without calling
// disappear().
SegmentExportPanel::~SegmentExportPanel() {
    disappear();
}

// Only asks for the cancel. isExporting stays true until the outcome reaches finish(), which
// replaces this interim status with the final one.
void SegmentExportPanel::cancelExport() {
    status = std::string(texts::cancelling);
    if (service_ && runID_) service_->cancel(runID_);
}

}  // namespace nevo::exportpanels
