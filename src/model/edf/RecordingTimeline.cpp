/*
 * Works out where a recording has data and where it has gaps, and words both for the user.
 * Segments are the main input: neighbouring ones are compared to find gaps in time and jumps in
 * record numbers, and the text functions turn those findings into sentences with clockText and
 * formatGapDuration. Gap and containment tests use timeTolerance, so rounding noise does not pass
 * for a gap. Finding gaps relies on segments in time order, and no state is kept between calls.
 */
#include "model/edf/RecordingTimeline.h"

namespace {

std::size_t mix(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::size_t hashDouble(double v) {
    return std::hash<double>{}(v);
}

}  // namespace

std::size_t std::hash<nevo::RecordedSegment>::operator()(const nevo::RecordedSegment& s) const noexcept {
    std::size_t h = std::hash<std::int64_t>{}(s.firstRecord);
    h = mix(h, std::hash<std::int64_t>{}(s.recordCount));
    h = mix(h, hashDouble(s.startSeconds));
    return mix(h, hashDouble(s.durationSeconds));
}

std::size_t std::hash<nevo::RecordingGap>::operator()(const nevo::RecordingGap& g) const noexcept {
    return mix(hashDouble(g.startSeconds), hashDouble(g.durationSeconds));
}

std::size_t std::hash<nevo::RecordingJunction>::operator()(const nevo::RecordingJunction& j) const noexcept {
    return mix(hashDouble(j.timeSeconds), std::hash<std::int64_t>{}(j.skippedRecords));
}

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "model/common/ModelTexts.h"

namespace nevo {

// The tolerance is 16 steps of double precision at the largest magnitude, but at least 1e-9. The
// step size takes over from 524288 on: frexp gives exponent 20, the step is 2^-33 and the result
// 2^-29, about 1.9e-9.
double timeTolerance(const std::vector<double>& values) {
    double m = 0;
    bool nan = false;
    for (double v : values) {
        if (std::isnan(v)) nan = true;
        m = std::max(m, std::fabs(v));
    }
    // std::max keeps m when v is NaN, hence the separate flag. Zero, subnormal and infinite
    // magnitudes also get the fixed 1e-9.
    if (nan || std::fpclassify(m) != FP_NORMAL) return 1e-9;
    int exponent = 0;
    std::frexp(m, &exponent);
    const double ulp = std::ldexp(1.0, exponent - 1 - 52);
    return std::max(16 * ulp, 1e-9);
}

// x counts only time with data, and each span is a start and a duration. With spans (0, 10) and
// (20, 5), x = 12 leaves 2 after the first span and gives 22, while x = 10 gives the end of the
// first span, not the start of the second.
std::optional<double> timelineTime(double x, const std::vector<TimeSpan>& spans) {
    if (!(x >= 0)) return std::nullopt;
    for (const auto& [start, duration] : spans) {
        // The tolerance can admit an x slightly past the span, so min holds the result at the
        // span's end.
        if (x <= duration + timeTolerance({std::fabs(duration)})) return start + std::min(duration, x);
        x -= duration;
    }
    return std::nullopt;
}

std::vector<RecordingGap> recordingGaps(const std::vector<RecordedSegment>& segments) {
    std::vector<RecordingGap> out;
    for (std::size_t i = 1; i < segments.size(); ++i) {
        const double end = segments[i - 1].startSeconds + segments[i - 1].durationSeconds;
        const double next = segments[i].startSeconds;
        // An overlap makes the difference negative, and rounding noise stays within the tolerance;
        // neither counts as a gap. Segments 0 to 10 and 20 to 30 give a gap at 10 lasting 10.
        if (next - end > timeTolerance({std::fabs(end), std::fabs(next)})) out.push_back({end, next - end});
    }
    return out;
}

// Both comparisons are strict, so a range that only touches a gap's edge does not count: 0 to 10
// misses a gap that starts at 10.
std::vector<RecordingGap> gaps(const std::vector<RecordingGap>& all, double start, double end) {
    std::vector<RecordingGap> out;
    for (const auto& g : all)
        if (g.startSeconds < end && start < g.startSeconds + g.durationSeconds) out.push_back(g);
    return out;
}

std::string formatGapDuration(double seconds) {
    if (!(std::isfinite(seconds) && seconds > 0)) return "0 s";
    if (seconds < 10) {
        // Zeros are stripped only down to the point, so 9.9996 goes from "10.000" to "10." to "10"
        // and keeps the zero of the ten.
        std::string t = numbers::fixed(seconds, 3);
        while (!t.empty() && t.back() == '0') t.pop_back();
        if (!t.empty() && t.back() == '.') t.pop_back();
        return t + " s";
    }
    const double rounded = std::round(seconds);
    if (rounded >= 9.2e18) return numbers::fixed(rounded / 3600, 0) + " h";
    const auto n = static_cast<std::int64_t>(rounded);
    if (n < 60) return numbers::integer(n) + " s";
    if (n < 3600) {
        const std::int64_t m = n / 60;
        const std::int64_t s = n % 60;
        return s == 0 ? numbers::integer(m) + " min"
                      : numbers::integer(m) + " min " + numbers::integer(s) + " s";
    }
    const std::int64_t h = n / 3600;
    const std::int64_t r = n % 3600;
    // Seconds are dropped from an hour on: 3659 gives "1 h", and 3725 leaves 125, so "1 h 2 min".
    if (r < 60) return numbers::integer(h) + " h";
    return numbers::integer(h) + " h " + numbers::integer(r / 60) + " min";
}

std::vector<RecordingJunction> recordingJunctions(const std::vector<RecordedSegment>& segments) {
    std::vector<RecordingJunction> out;
    for (std::size_t i = 1; i < segments.size(); ++i) {
        const auto& prev = segments[i - 1];
        // A segment starting at record 0 with 100 records makes 100 the expected next; if the next
        // segment starts at 103, three records were skipped, even where time shows no gap.
        const std::int64_t expected = prev.firstRecord + prev.recordCount;
        if (prev.recordCount > 0 && segments[i].firstRecord - expected > 0)
            out.push_back({prev.startSeconds + prev.durationSeconds, segments[i].firstRecord - expected});
    }
    return out;
}

std::string segmentListText(const std::vector<RecordedSegment>& segments, std::size_t limit) {
    std::string out;
    const std::size_t shown = std::min(limit, segments.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& s = segments[i];
        const double start = std::max(std::round(s.startSeconds), 0.0);
        const double end = std::max(std::round(s.startSeconds + s.durationSeconds), 0.0);
        if (i > 0) out += ", ";
        out += clockText(start) + "-" + clockText(end);
    }
    if (segments.size() > limit)
        out += ", and " + numbers::integer(static_cast<std::int64_t>(segments.size() - limit)) + " more";
    return out;
}

std::string describeGapCrossing(const std::vector<RecordedSegment>& segments, double start, double end) {
    std::string what;
    // Gaps are looked for first, then record jumps that leave no gap in time, and a general phrase
    // stands in when neither is found.
    const auto hits = gaps(recordingGaps(segments), start, end);
    if (!hits.empty()) {
        const auto& g = hits[0];
        const std::string place = "at " + clockText(g.startSeconds);
        what = hits.size() == 1
                   ? "a gap " + place
                   : numbers::integer(static_cast<std::int64_t>(hits.size())) + " gaps, the first " + place;
        // The duration is that of the first gap, also when several are crossed.
        what += " (no data for " + formatGapDuration(g.durationSeconds) + ")";
    } else {
        for (const auto& j : recordingJunctions(segments)) {
            if (start < j.timeSeconds && j.timeSeconds < end) {
                what = "the place at " + clockText(j.timeSeconds) +
                       " where overlapping data records were left out, so the data jumps there";
                break;
            }
        }
        if (what.empty()) what = "a stretch without data";
    }
    return "This range crosses " + what +
           ". Filters, spectra and analyses stay inside one continuous segment of the recording and never "
           "across "
           "a gap. Choose a range inside one segment: " +
           segmentListText(segments, 4) + ".";
}

namespace {

bool holds(const RecordedSegment& s, double start, double end) {
    const double segEnd = s.startSeconds + s.durationSeconds;
    // The tolerance applies at both ends, so a range computed from the segment's own edges still
    // fits after rounding.
    const double t = timeTolerance({std::fabs(s.startSeconds), std::fabs(segEnd)});
    return start >= s.startSeconds - t && end <= segEnd + t;
}

}  // namespace

std::optional<RecordedSegment> containingSegment(const std::vector<RecordedSegment>& segments, double start,
                                                 double end) {
    for (const auto& s : segments)
        if (holds(s, start, end)) return s;
    return std::nullopt;
}

std::optional<std::string> gapSummary(const std::vector<RecordingGap>& all) {
    if (all.empty()) return std::nullopt;
    // Gaps of 30 s and 60 s add up to 90, so the text is "2 gaps, 1 min 30 s without data".
    double total = 0;
    for (const auto& g : all) total += g.durationSeconds;
    const std::string count = all.size() == 1
                                  ? std::string("1 gap")
                                  : numbers::integer(static_cast<std::int64_t>(all.size())) + " gaps";
    return count + ", " + formatGapDuration(total) + " without data";
}

std::string skippedRecordsNotice(std::int64_t count, const std::vector<RecordingJunction>& junctions) {
    const bool one = count == 1;
    const std::string subject =
        one ? std::string("1 data record starts") : numbers::integer(count) + " data records start";
    const char* pronoun = one ? "it" : "they";
    const char* verb = one ? "is" : "are";
    std::string places;
    // The count is in records and the junctions are places, so one place can stand for several
    // records. At most six are named: eight junctions give six times and "and 2 more".
    const std::size_t shown = std::min<std::size_t>(6, junctions.size());
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) places += ", ";
        places += clockText(std::round(junctions[i].timeSeconds));
    }
    if (junctions.size() > 6)
        places += ", and " + numbers::integer(static_cast<std::int64_t>(junctions.size() - 6)) + " more";
    if (!places.empty()) places = " (at " + places + ")";
    return subject + " before the previous one ends" + places + ". EDF+ does not allow that overlap, so " +
           pronoun + " " + verb +
           " not shown or analysed; every other record keeps its time from the file, and the copies keep "
           "every record.";
}

// These pairs hold a start and an end, whereas timelineTime reads the second value as a duration.
// A range from 5 to 25 over segments 0 to 10 and 20 to 30 gives (5, 10) and (20, 25); a NaN bound
// gives nothing.
std::vector<TimeSpan> segmentRanges(const std::vector<RecordedSegment>& segments, double start, double end) {
    std::vector<TimeSpan> out;
    if (!(start < end)) return out;
    for (const auto& s : segments) {
        const double lo = std::max(start, s.startSeconds);
        const double hi = std::min(s.startSeconds + s.durationSeconds, end);
        if (lo < hi) out.emplace_back(lo, hi);
    }
    return out;
}

std::string overlappingRecordsLabel(std::int64_t count) {
    return count == 1 ? std::string("1 overlapping record not shown")
                      : numbers::integer(count) + " overlapping records not shown";
}

}  // namespace nevo
