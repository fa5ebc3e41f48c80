/*
 * Turns a recording, its montage and its filter settings into short display texts. Numbers go
 * through two shared helpers that print whole values as integers and differ only in how they write
 * fractions. Continuity and gap texts both start from recordingSegments(), so the format line and
 * the Gaps fact are based on the same segments. The rest are chains of cases in which the first
 * match decides, so their order matters.
 */
#include "compact/home/PhoneRecordingTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "base/Numbers.h"
#include "signal/BipolarChains.h"

namespace nevo::compact {

namespace {

// printf's "%g" without the process locale.
std::string generalText(double value) {
    char buffer[64];
    // Six significant digits, as "%g" has by default: 0.1234567 gives "0.123457". Such a text is
    // far shorter than the 64 bytes, so the conversion's error code is not consulted.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, r.ptr);
}

std::optional<std::int64_t> wholeValue(double value) {
    // NaN and the infinities leave here. What passes both checks is exactly representable as a
    // 64-bit integer, which the cast needs, since an out-of-range cast is undefined. Negative zero
    // comes out as plain 0.
    if (!std::isfinite(value) || value != std::round(value)) return std::nullopt;
    // -2^63 is inside the range, 2^63 is not.
    if (value < -9223372036854775808.0 || value >= 9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// Changes only A to Z, whatever the locale, and leaves the bytes of other UTF-8 characters as they
// are.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string count(std::size_t n) {
    return numbers::integer(static_cast<std::int64_t>(n));
}

bool isCalibratedSignal(const EDFChannel& c) {
    return !c.isAnnotationChannel && c.hasValidCalibration();
}

}  // namespace

std::string plainNumberText(double value) {
    if (const auto whole = wholeValue(value)) return numbers::integer(*whole);
    return generalText(value);
}

std::string trimmedNumberText(double value) {
    if (const auto whole = wholeValue(value)) return numbers::integer(*whole);
    return numbers::fixed(value, 1);
}

std::vector<RecordedSegment> recordingSegments(const Recording& recording) {
    // A missing list and an empty one are treated alike; the single segment returned instead has
    // no neighbour to leave a gap to.
    if (recording.recordedSegments && !recording.recordedSegments->empty())
        return *recording.recordedSegments;
    return {RecordedSegment{0, 0, 0, recording.durationSeconds}};
}

std::string formatContinuityText(const Recording& recording) {
    // The two plain formats return before the segments are looked at, so their text never mentions
    // continuity or gaps.
    if (recording.format == RecordingFormat::edf) return "EDF";
    if (recording.format == RecordingFormat::bdf) return "BDF";
    const std::string base = isBDF(recording.format) ? "BDF+" : "EDF+";
    const auto gaps = recordingGaps(recordingSegments(recording));
    if (!gaps.empty()) return base + ", with gaps (" + count(gaps.size()) + ")";
    return base + ", continuous";
}

std::string phoneSampleRateText(const Recording& recording) {
    std::optional<double> lowest, highest;
    for (const auto& c : recording.channels) {
        // Written as a negated comparison so that NaN is skipped too; "sampleRate <= 0" would let
        // it into the minimum and maximum.
        if (!(c.sampleRate > 0)) continue;
        lowest = lowest ? std::min(*lowest, c.sampleRate) : c.sampleRate;
        highest = highest ? std::max(*highest, c.sampleRate) : c.sampleRate;
    }
    if (!lowest) return "Unknown";
    // Rates of 256 and 256 give "256 Hz"; 250.5 and 256 give "250.5 to 256 Hz".
    if (*lowest == *highest) return trimmedNumberText(*lowest) + " Hz";
    return trimmedNumberText(*lowest) + " to " + trimmedNumberText(*highest) + " Hz";
}

std::string importDateText(Timestamp date, const kit::PhoneCalendar& calendar) {
    return kit::phoneFormattedDate(date, "d MMM yyyy", "en_GB", calendar);
}

std::vector<PhoneFactGroup> factGroups(const Recording& recording,
                                       const std::optional<std::string>& subjectName,
                                       const kit::PhoneCalendar& calendar) {
    const auto gaps = gapSummary(recordingGaps(recordingSegments(recording)));
    PhoneFactGroup first{
        {"Subject", subjectName.value_or("None")},
        {"Duration", kit::phoneClockText(recording.durationSeconds)},
        {"Channels", numbers::integer(recording.channelCount)},
        {"Sample rate", phoneSampleRateText(recording)},
        {"Format", formatContinuityText(recording)},
        {"Gaps", gaps.value_or("None")},
    };
    const std::size_t a = recording.annotations.size();
    const std::size_t n = recording.localNotes.size();
    std::string annotations;
    // Added notes decide first, so the file's count is shown even when it is zero: no annotations
    // and two notes give "0 from the file, 2 added".
    if (n > 0)
        annotations = count(a) + " from the file, " + count(n) + " added";
    else if (a > 0)
        annotations = count(a) + " from the file";
    else
        annotations = "None";
    const std::int64_t triggers = recording.statusEventCount();
    PhoneFactGroup second{
        {"Annotations", annotations},
        {"Triggers", triggers >= 1 ? numbers::integer(triggers) + " events" : std::string("None")},
        {"Patient header", "Removed"},
        {"Identifiers", "De-identified on import"},
        {"Imported", importDateText(recording.importedAt, calendar)},
    };
    return {std::move(first), std::move(second)};
}

std::string montageSummary(const Recording& recording) {
    if (!recording.montagePreset) return "As recorded";
    const MontagePreset& preset = *recording.montagePreset;
    switch (preset.mode) {
        case MontageMode::original:
            return "As recorded";
        case MontageMode::referential:
            // The reference is matched against each channel's own index field, not its position in
            // the list. An unset or unmatched index falls through to the general text.
            if (preset.referenceChannelIndex)
                for (const auto& c : recording.channels)
                    if (c.index == *preset.referenceChannelIndex) return "Against " + c.label;
            return "Referential";
        case MontageMode::averageReference:
            return "Average reference";
        case MontageMode::bipolar: {
            // An empty name or the plain "Bipolar" says nothing specific, so those go on to the
            // channel check; any other name is shown as it is.
            if (!preset.name.empty() && preset.name != "Bipolar") return preset.name;
            std::vector<EDFChannel> calibrated;
            for (const auto& c : recording.channels)
                if (isCalibratedSignal(c)) calibrated.push_back(c);
            // Only calibrated signal channels are offered to the chain builder, so annotation
            // channels cannot produce a pair. One pair is enough for "Double banana".
            return standardBipolarChains(calibrated).pairs.empty() ? "Bipolar" : "Double banana";
        }
    }
    // Reached only by a mode value that the switch does not list.
    return "As recorded";
}

std::string filterSummaryText(const FilterSettings& filter) {
    const bool high = filter.isHighPassOn();
    const bool low = filter.isLowPassOn();
    if (high && low)
        return plainNumberText(filter.highPassHz) + " to " + plainNumberText(filter.lowPassHz) + " Hz";
    std::string text;
    // Both filters on has already returned, so at most one of these branches applies, and the text
    // stays empty when neither is on.
    if (high)
        text = "From " + plainNumberText(filter.highPassHz) + " Hz";
    else if (low)
        text = "Up to " + plainNumberText(filter.lowPassHz) + " Hz";
    std::optional<double> notch;
    // This tests the stored enabled flags, not the isHighPassOn() and isLowPassOn() results used
    // above. With both flags off, the notch comes from the filter kind and notchHz is not read;
    // with either flag set, notchHz decides and the kind is ignored.
    if (!filter.highPassEnabled && !filter.lowPassEnabled) {
        if (filter.kind == PreviewFilterKind::notch50) notch = 50;
        if (filter.kind == PreviewFilterKind::notch60) notch = 60;
    } else {
        notch = filter.notchHz;
    }
    if (!notch) return text.empty() ? std::string("Off") : text;
    if (text.empty()) return "Notch " + plainNumberText(*notch) + " Hz";
    return text + ", notch " + plainNumberText(*notch) + " Hz";
}

std::string exportActivityTitle(std::string_view exportType) {
    const std::string type = lowerAscii(exportType);
    // The order settles types that hold several words: "Annotated-Segment" counts as a segment,
    // and "annotated pdf" as an annotated copy. The search words must be lower case, because the
    // type was lowered first.
    if (type.find("segment") != std::string::npos) return "Segment exported";
    if (type.find("annotated") != std::string::npos) return "Annotated copy exported";
    for (const char* word : {"figure", "png", "pdf", "svg"})
        if (type.find(word) != std::string::npos) return "Figure exported";
    return "Exported";
}

}  // namespace nevo::compact
