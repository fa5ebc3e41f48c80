// The annotations of a segment and the texts that describe a segment plan.
#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "export/AntiAliasingFilter.h"
#include "export/EDFSegmentPlan.h"
#include "export/EDFWriteFormat.h"
#include "model/edf/RecordingTimeline.h"

namespace nevo {
namespace {

std::string twoDigits(std::int64_t v) {
    return (v < 10 ? "0" : "") + numbers::integer(v);
}

std::string threeDigits(std::int64_t v) {
    return (v < 10 ? "00" : v < 100 ? "0" : "") + numbers::integer(v);
}

// Zero takes the plural form, as in "0 channels".
std::string countText(std::size_t n, const char* one, const char* many) {
    return n == 1 ? std::string("1 ") + one : numbers::integer(static_cast<std::int64_t>(n)) + " " + many;
}

}  // namespace

// Rounds once to whole milliseconds and takes every field from that integer, so a carry reaches
// the seconds and minutes: 59.9996 s gives 60000 ms and "01:00.000". NaN and infinity count as 0,
// like negative times.
std::string formatTimeWithMilliseconds(double seconds) {
    const double s = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    const auto ms = static_cast<std::int64_t>(std::round(s * 1000));
    const std::int64_t whole = ms / 1000;
    const std::int64_t minutes = (whole % 3600) / 60;
    const std::int64_t secs = whole % 60;
    // Tests the rounded value, so 3599.9996 s already takes the form with hours, "1:00:00.000".
    if (ms < 3600000) return twoDigits(minutes) + ":" + twoDigits(secs) + "." + threeDigits(ms % 1000);
    return numbers::integer(ms / 3600000) + ":" + twoDigits(minutes) + ":" + twoDigits(secs) + "." +
           threeDigits(ms % 1000);
}

std::string ordinalText(std::int64_t n) {
    // A C++ remainder takes the sign of n; adding the modulus brings both remainders back to zero
    // or above.
    const std::int64_t h = ((n % 100) + 100) % 100;
    const std::int64_t t = ((n % 10) + 10) % 10;
    // The test for 11 to 13 must come first: 111 ends in 1 but is "111th", while 21 is "21st".
    const char* suffix = (h >= 11 && h <= 13) ? "th" : t == 1 ? "st" : t == 2 ? "nd" : t == 3 ? "rd" : "th";
    return numbers::integer(n) + suffix;
}

// The source rate is not passed in but recovered as factor times r: factor 4 at 128 Hz describes a
// 512 Hz channel.
std::string downsamplingExplanation(std::int64_t factor, double r) {
    return "Downsampling writes new digital values. An anti-aliasing filter runs first (" +
           antiAliasingFilterDescription(r) + "), then every " + ordinalText(factor) +
           " sample is kept; each channel keeps its calibration. The filter never runs across a gap: next to "
           "one, and "
           "at the start and end of the recording, it mirrors the signal. The BioSemi Status channel keeps "
           "every " +
           ordinalText(factor) +
           " value without filtering. Each downsampled channel's prefiltering field says \xE2\x80\x9C" +
           segmentPrefilteringText(static_cast<double>(factor) * r, r) + "\xE2\x80\x9D.";
}

// Units step by 1000, not 1024, with no decimals for KB, one for MB and two from GB on.
std::string fileByteCountText(std::int64_t bytes) {
    if (bytes == 0) return "Zero KB";
    if (std::llabs(bytes) < 1000)
        return numbers::integer(bytes) + (std::llabs(bytes) == 1 ? " byte" : " bytes");
    static const char* units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(bytes) / 1000;
    std::size_t unit = 0;
    for (;;) {
        const int decimals = unit == 0 ? 0 : unit == 1 ? 1 : 2;
        const double scale = std::pow(10.0, decimals);
        const double rounded = std::round(value * scale) / scale;
        // Compares the rounded value, so that "1000 KB" never appears: 999600 bytes round to 1000
        // KB, move on to 0.9996 MB and come out as "1 MB".
        if (std::fabs(rounded) >= 1000 && unit + 1 < std::size(units)) {
            value /= 1000;
            ++unit;
            continue;
        }
        std::string text = numbers::fixed(rounded, decimals);
        // Zeros are stripped only after a decimal point; without this test "120" KB would shrink
        // to "12".
        if (text.find('.') != std::string::npos) {
            while (text.back() == '0') text.pop_back();
            if (text.back() == '.') text.pop_back();
        }
        return text + " " + units[unit];
    }
}

// Keeps what overlaps the copied time from S up to but not including E. With S = 10 and E = 20, an
// annotation at 8 lasting 4 s comes out at onset 0 with duration 2, marked as cut.
std::vector<EDFSegmentAnnotation> EDFSegmentPlan::segmentAnnotations(
    const std::vector<ReviewAnnotation>& annotations) const {
    const double S = startSeconds;
    const double E = endSeconds;
    std::vector<EDFSegmentAnnotation> out;
    for (const ReviewAnnotation& a : annotations) {
        const double t = a.onsetSeconds;
        // A missing, negative or NaN duration makes the annotation a point in time.
        const double d = a.durationSeconds && *a.durationSeconds >= 0 ? *a.durationSeconds : 0;
        if (!std::isfinite(t) || t >= E) continue;
        // An annotation with a duration that ends exactly at S is dropped, but a point exactly at
        // S is kept.
        if (d > 0 ? !(S < t + d) : !(S <= t)) continue;
        const double c = std::max(t, S);
        EDFSegmentAnnotation s;
        s.onsetSeconds = c - S;
        // Points get no duration in the copy, even where the source gave zero;
        // originalDurationSeconds still holds the source value.
        if (d > 0) s.durationSeconds = std::min(t + d, E) - c;
        s.text = a.text;
        s.kind = a.kind;
        s.isCut = t < S || (d > 0 && t + d > E);
        switch (a.origin) {
            case ReviewAnnotation::Origin::file:
                s.origin = "file";
                break;
            case ReviewAnnotation::Origin::fileEdited:
                s.origin = "edited";
                break;
            case ReviewAnnotation::Origin::added:
                s.origin = "added";
                break;
        }
        // An added annotation is "Local" whatever its file source says. For the others, a missing
        // file source counts as EDF+.
        if (a.origin == ReviewAnnotation::Origin::added) {
            s.source = "Local";
        } else {
            switch (a.fileSource.value_or(AnnotationSource::edfPlus)) {
                case AnnotationSource::edfPlus:
                    s.source = "EDF+";
                    break;
                case AnnotationSource::local:
                    s.source = "Local";
                    break;
                case AnnotationSource::bdfPlus:
                    s.source = "BDF+";
                    break;
                case AnnotationSource::statusTrigger:
                    s.source = "BDF Status";
                    break;
            }
        }
        s.originalOnsetSeconds = t;
        s.originalDurationSeconds = a.durationSeconds;
        out.push_back(std::move(s));
    }
    // Onsets that are not finite were dropped above, which keeps this ordering consistent. Entries
    // equal in onset and text stay in input order.
    std::stable_sort(out.begin(), out.end(),
                     [](const EDFSegmentAnnotation& x, const EDFSegmentAnnotation& y) {
                         if (x.onsetSeconds != y.onsetSeconds) return x.onsetSeconds < y.onsetSeconds;
                         return x.text < y.text;
                     });
    return out;
}

// Builds the lines in a fixed order from the stored plan. The annotation counts are passed in
// because the plan holds no annotations.
std::vector<std::string> EDFSegmentPlan::summaryLines(std::int64_t annotationCount, bool annotationsLeftOut,
                                                      std::int64_t cutAnnotationCount) const {
    const auto T = formatTimeWithMilliseconds;
    const auto D = formatGapDuration;
    const std::string N = countText(sourceRecords.size(), "data record", "data records");
    const std::string K = countText(channels.size(), "channel", "channels");
    const std::string F = isBDF ? "BDF" : "EDF";
    const std::string B = isBDF ? ", 24-bit" : "";
    const double S = startSeconds;
    const double E = endSeconds;
    std::vector<std::string> lines;

    if (!isDiscontinuous)
        lines.push_back("File: " + F + "+C" + B + ".");
    else
        lines.push_back("File: " + F + "+D" + B + ". " +
                        (gaps.size() == 1 ? std::string("1 gap keeps its length")
                                          : numbers::integer(static_cast<std::int64_t>(gaps.size())) +
                                                " gaps keep their lengths") +
                        "; every data record keeps its time.");
    // In a discontinuous copy E - S includes the gaps, so the amount of data is given separately:
    // 10 records of 1 s around a 5 s gap read as 15 s with 10 s of data.
    if (!isDiscontinuous)
        lines.push_back("Range: " + T(S) + " to " + T(E) + " of the recording, " + D(E - S) + " in " + N +
                        " of " + D(recordDuration) + ".");
    else
        lines.push_back("Range: " + T(S) + " to " + T(E) + " of the recording, " + D(E - S) + " with " +
                        D(recordDuration * static_cast<double>(sourceRecords.size())) + " of data in " + N +
                        " of " + D(recordDuration) + ".");

    // Mentions only the edges that were moved outwards by more than the time tolerance. A request
    // from 2.3 to 5.1 s on 1 s records becomes 2 to 6 and gets both clauses. An edge that moved
    // inwards, because the request began or ended in a gap, gets none.
    std::vector<std::string> clauses;
    if (requestedStartSeconds - S > timeTolerance({requestedStartSeconds, S}))
        clauses.push_back("starts at the beginning of the data record that holds " +
                          T(requestedStartSeconds));
    if (E - requestedEndSeconds > timeTolerance({E, requestedEndSeconds}))
        clauses.push_back("ends at the end of the record that holds " + T(requestedEndSeconds));
    if (!clauses.empty()) {
        std::string line = "Whole data records: the copy " + clauses[0];
        if (clauses.size() > 1) line += " and " + clauses[1];
        lines.push_back(line + ".");
    }
    if (leftOutOverlappingRecords == 1)
        lines.push_back("1 overlapping data record is left out, as in the Viewer.");
    else if (leftOutOverlappingRecords > 1)
        lines.push_back(numbers::integer(leftOutOverlappingRecords) +
                        " overlapping data records are left out, as in the Viewer.");

    // The single source rate when all channels share one.
    bool sharedRate = !channels.empty();
    // The guard is needed because front() on an empty list is undefined.
    const double rate = channels.empty() ? 0 : channels.front().sourceSampleRate;
    for (const Channel& c : channels) sharedRate = sharedRate && c.sourceSampleRate == rate;
    bool anyKeepEvery = false;
    std::int64_t largestLowPass = 1;
    for (const Channel& c : channels) {
        anyKeepEvery = anyKeepEvery || c.method.kind == Method::Kind::keepEvery;
        if (c.method.kind == Method::Kind::lowPass)
            largestLowPass = std::max(largestLowPass, c.method.factor);
    }
    // Exactly one of three wordings is used: filtered channels, only trigger channels reduced, or
    // nothing reduced. In a plan from make(), the filter is set whenever a channel is low-passed,
    // so the last wording can promise a byte for byte copy.
    if (filter) {
        lines.push_back("Channels: " + K + ", " +
                        (sharedRate ? compactDecimal(rate) + " Hz" : "their own rates") + " to " +
                        compactDecimal(filter->targetSampleRate) + " Hz.");
        lines.push_back("Downsampled: new digital values are written. Anti-aliasing filter first: " +
                        antiAliasingFilterDescription(filter->targetSampleRate) + "; then every " +
                        ordinalText(largestLowPass) + " sample is kept.");
        // Channels already at or below the target rate are listed by name, since the sentence
        // above does not hold for them.
        std::vector<std::string> copied;
        for (const Channel& c : channels)
            if (c.method.kind == Method::Kind::copy)
                copied.push_back(c.label + " (" + compactDecimal(c.sampleRate) + " Hz)");
        if (!copied.empty()) {
            std::string line = "Kept at their own rate, byte for byte: ";
            for (std::size_t i = 0; i < copied.size(); ++i) line += (i ? ", " : "") + copied[i];
            lines.push_back(line + ".");
        }
    } else if (anyKeepEvery) {
        // No filter is mentioned here because none runs; the loop below adds a line for each
        // reduced trigger channel.
        lines.push_back("Channels: " + K + ".");
    } else {
        lines.push_back("Channels: " + K + (sharedRate ? " at " + compactDecimal(rate) + " Hz" : "") +
                        ". Every sample is copied byte for byte" + (isBDF ? "; 24-bit stays 24-bit" : "") +
                        ".");
    }
    if (filter || anyKeepEvery)
        for (const Channel& c : channels)
            if (c.method.kind == Method::Kind::keepEvery)
                lines.push_back(c.label + ": every " + ordinalText(c.method.factor) +
                                " value is kept, not filtered, so trigger codes are never blended.");

    if (annotationsLeftOut) {
        // An EDF+ file needs its record times even without any annotations, so that part is
        // written regardless.
        lines.push_back("Annotations: left out; only the EDF+ time-keeping is written.");
    } else {
        std::string line = annotationCount == 1
                               ? std::string("Annotations: 1, with its time from the start of the copy")
                               : "Annotations: " + numbers::integer(annotationCount) +
                                     ", with times from the start of the copy";
        if (cutAnnotationCount == 1)
            line += "; 1 is cut at an edge";
        else if (cutAnnotationCount > 1)
            line += "; " + numbers::integer(cutAnnotationCount) + " are cut at an edge";
        lines.push_back(line + ".");
    }
    // Assumes 120 annotation bytes per record, so the size is only an estimate.
    lines.push_back("Size: about " + fileByteCountText(estimatedFileBytes(120)) + ".");
    return lines;
}

}  // namespace nevo
