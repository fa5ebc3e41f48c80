/*
 * Puts into words what an overview leaves out or limits, and which reference its data went
 * through. recordingOverviewWarnings takes the finished plan, the gaps and the flat rows and
 * appends a sentence for each condition that holds, so an empty result means there is nothing to
 * report. recordingOverviewLeftOutChannels and recordingOverviewReferenceText look at the
 * recording and montage alone and need no plan. The functions only read their arguments and return
 * new strings.
 */
#include "analysis/overview/RecordingOverviewTexts.h"

#include "base/Numbers.h"
#include "model/trace/VoltageUnits.h"

namespace nevo {

namespace {

// A channel whose flag is not set counts as an ordinary channel.
bool isStatusChannel(const EDFChannel& c) {
    return c.isTriggerStatusChannel.value_or(false);
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

}  // namespace

// Adds up the durations as given, so gaps reaching beyond the range would overstate the missing
// time. An empty list would still produce a sentence; recordingOverviewWarnings therefore asks
// only when there are gaps.
std::string recordingOverviewGapWarning(const std::vector<RecordingGap>& gaps) {
    double total = 0;
    for (const auto& g : gaps) total += g.durationSeconds;
    const std::string count =
        gaps.size() == 1 ? "1 gap" : numbers::integer(std::int64_t(gaps.size())) + " gaps";
    return "This range has " + count + " (" + formatGapDuration(total) +
           " without data). Their columns are blank and marked No data; nothing is interpolated and no "
           "window "
           "crosses a gap.";
}

// The status test appears in all three searches, so a status channel is named in the last text and
// not also as lacking a unit or a calibration.
std::vector<std::string> recordingOverviewLeftOutChannels(const Recording& recording) {
    std::vector<std::string> out;
    std::vector<EDFChannel> noVoltage;
    // Only calibrated channels are judged by their unit, and annotation channels are passed over,
    // as they carry no signal to measure.
    for (const auto& c : recording.channels)
        if (!c.isAnnotationChannel && c.hasValidCalibration() && !isStatusChannel(c) &&
            !microvoltScale(c.physicalDimension))
            noVoltage.push_back(c);
    if (!noVoltage.empty()) out.push_back("No voltage unit: " + channelUnitList(noVoltage));

    std::vector<std::string> placeholders;
    for (const auto& c : recording.invalidCalibrationChannels())
        if (!isStatusChannel(c)) placeholders.push_back(c.label);
    if (!placeholders.empty()) {
        // Names at most six; the min keeps the end iterator inside a shorter list.
        std::vector<std::string> shown(
            placeholders.begin(),
            placeholders.begin() + std::min<std::ptrdiff_t>(6, std::ptrdiff_t(placeholders.size())));
        std::string text = std::string("Empty placeholder") + (placeholders.size() == 1 ? "" : "s") +
                           " (no calibration): " + joined(shown, ", ");
        // Six placeholders are listed in full; eight show the first six and then ", and 2 more".
        if (placeholders.size() >= 7)
            text += ", and " + numbers::integer(std::int64_t(placeholders.size()) - 6) + " more";
        out.push_back(std::move(text));
    }

    std::vector<std::string> status;
    for (const auto& c : recording.channels)
        if (isStatusChannel(c) && !c.isAnnotationChannel) status.push_back(c.label);
    if (!status.empty())
        out.push_back("BioSemi Status (trigger codes, read as events): " + joined(status, ", "));
    return out;
}

std::string recordingOverviewReferenceText(const Recording& recording,
                                           const std::optional<MontagePreset>& montage) {
    if (!montage) return "Original / no reference transform";
    switch (montage->mode) {
        case MontageMode::original:
            break;
        case MontageMode::referential: {
            std::string label = "unknown reference";
            // The reference is matched by the channel's own index field, not by its place in the
            // vector. Without an index, or with one that no channel has, the text stays "unknown
            // reference".
            if (montage->referenceChannelIndex)
                for (const auto& c : recording.channels)
                    if (c.index == *montage->referenceChannelIndex) {
                        label = c.label;
                        break;
                    }
            return "Referential: " + label;
        }
        case MontageMode::averageReference:
            return "Average reference";
        case MontageMode::bipolar:
            return "Bipolar montage: " + numbers::integer(std::int64_t(montage->bipolarPairs.size())) +
                   " pair(s)";
    }
    return "Original / no reference transform";
}

// rowCount should be the count the plan was made with, since the column-limit sentence sets it
// beside plan.maximumColumns, which was derived from it.
std::vector<std::string> recordingOverviewWarnings(const Recording& recording,
                                                   const RecordingOverviewPlan& plan,
                                                   const std::vector<RecordingGap>& clippedGaps,
                                                   std::int64_t rowCount,
                                                   const std::vector<std::string>& flatRowLabels) {
    std::vector<std::string> out;
    if (!clippedGaps.empty()) out.push_back(recordingOverviewGapWarning(clippedGaps));

    // Absent and empty segment lists are handled alike.
    std::vector<RecordedSegment> segments =
        recording.recordedSegments.value_or(std::vector<RecordedSegment>{});
    if (segments.empty()) {
        // One segment over the whole recording; its junctions are none.
        segments.push_back({0, 0, 0, recording.durationSeconds});
    }
    std::int64_t skipped = 0;
    const double end = plan.startTime + plan.duration;
    // Both comparisons are strict, so a jump exactly at either end of the range does not count.
    // For 10 to 20 s, a junction at 15 s with 2 skipped records adds 2, while one at 10 s adds
    // nothing.
    for (const auto& j : recordingJunctions(segments))
        if (plan.startTime < j.timeSeconds && j.timeSeconds < end) skipped += j.skippedRecords;
    if (skipped > 0)
        out.push_back((skipped == 1 ? std::string("1 overlapping data record is")
                                    : numbers::integer(skipped) + " overlapping data records are") +
                      " left out of this range (EDF+D / BDF+D); no window reaches across the place where the "
                      "data jumps.");

    // Relies on RecordingOverviewPlan::make keeping pieces without windows. At 256 Hz the window
    // is 512 samples, so a stretch of 300 samples is counted here.
    std::int64_t shortPieces = 0;
    for (const auto& p : plan.pieces)
        if (p.windowStarts.empty()) ++shortPieces;
    if (shortPieces > 0) {
        const bool one = shortPieces == 1;
        out.push_back((one ? std::string("1 stretch") : numbers::integer(shortPieces) + " stretches") +
                      " of recorded data " + (one ? "is" : "are") + " shorter than one " +
                      compactDecimalText(static_cast<double>(plan.windowSamples) / plan.sampleRate) + " s" +
                      " window and " + (one ? "stays" : "stay") + " blank.");
    }
    if (plan.nyquistLimited)
        out.push_back("The highest frequency is limited to " + compactDecimalText(plan.sampleRate * 0.5) +
                      " Hz, half the sample rate.");
    // The 3,000,000 is written into the sentence and not read from kRecordingOverviewValueLimit,
    // so both have to change together.
    if (plan.columnsLimitedByValues)
        out.push_back(numbers::integer(rowCount) + " rows of " + numbers::integer(plan.binCount()) +
                      " frequencies allow at most " + numbers::integer(plan.maximumColumns) +
                      " time columns (one result holds up to 3,000,000 values), so each column covers " +
                      compactDecimalText(plan.columnSeconds) + " s" +
                      ". Narrow the band or select fewer channels for finer time steps.");
    // The flat-row text names the lowest and highest bins kept, not the band requested: with bins
    // 0.5 Hz apart, a request of 0.5 to 30.2 Hz reads as 0.5 and 30. The empty checks are there
    // because front and back need at least one element.
    const auto frequencies = plan.frequencies();
    const double first = frequencies.empty() ? 0 : frequencies.front();
    const double last = frequencies.empty() ? 0 : frequencies.back();
    // One sentence per flat row, in the order the labels were passed.
    for (const auto& label : flatRowLabels)
        out.push_back(label + ": no power between " + compactDecimalText(first) + " and " +
                      compactDecimalText(last) +
                      " Hz (a flat signal); it is drawn at the bottom of the colour scale.");
    return out;
}

}  // namespace nevo
