/*
 * Turns a time range, a channel list and an optional lower rate into a plan of whole data records
 * to copy, using the header alone. The plan is built in a fixed order: the range is clamped and
 * checked, then the channels, then the rate, and only then are channels, runs, gaps and record
 * onsets filled in, each from the results before it. Bad input ends in an EDFSegmentError, so a
 * returned plan holds at least one channel and one record. The offered rates come from the same
 * function that checks a requested one, so the two agree.
 */
#include "export/EDFSegmentPlan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "base/Numbers.h"
#include "export/EDFWriteFormat.h"
#include "model/trace/VoltageUnits.h"

namespace nevo {
namespace {

// The tolerance is relative from 1 upwards and absolute below. A tiny value such as 1e-10
// therefore counts as whole (zero), so callers that need at least 1 must test that too. NaN and
// infinity give false.
bool isWhole(double v) {
    const double d = std::fabs(v - std::round(v));
    return std::fabs(v) >= 1 ? d <= 1e-9 * std::fabs(v) : d <= 1e-9;
}

// Matches the stored index, not the position in the list. The pointer refers into the header and
// is valid only as long as that is.
const EDFChannel* channelWithIndex(const EDFHeader& header, std::int64_t index) {
    for (const EDFChannel& ch : header.channels)
        if (ch.index == index) return &ch;
    return nullptr;
}

// The larger of 1e-6 s and 8 units in the last place of x (1e-6 s for zero, subnormal or non-finite x).
double gapTolerance(double x) {
    if (!std::isnormal(x)) return 1e-6;
    // The spacing of doubles outgrows the fixed 1e-6 s only from 2^30 s upwards, where one unit is
    // about 2.4e-7 s.
    const double ulp = std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x);
    return std::max(1e-6, 8 * ulp);
}

}  // namespace

EDFSegmentError::EDFSegmentError(Code code, const std::string& sentence, std::string text,
                                 std::int64_t record)
    : UserFacingError(sentence), code_(code), text_(std::move(text)), record_(record) {}

// For the codes without payload only: any code other than the two tested here gets the gap
// sentence.
EDFSegmentError::EDFSegmentError(Code code)
    : EDFSegmentError(
          code,
          code == Code::invalidRange ? "Choose an end time after the start time, inside the recording."
          : code == Code::noChannels ? "Select at least one channel to export."
                                     : "This range holds no recorded data: it lies inside a gap. Choose a "
                                       "range that overlaps a segment of the recording.",
          {}, 0) {}

EDFSegmentError EDFSegmentError::channelNotExportable(const std::string& name) {
    return EDFSegmentError(Code::channelNotExportable,
                           name + " cannot be exported: it is not a signal channel with a valid calibration.",
                           name, 0);
}

EDFSegmentError EDFSegmentError::sampleRateNotAvailable(const std::string& rateText) {
    return EDFSegmentError(
        Code::sampleRateNotAvailable,
        rateText +
            " is not available for these channels. A lower rate must divide the rate of every "
            "faster channel evenly and give whole samples per data record.",
        rateText, 0);
}

// The record number is zero-based in the payload and one-based in the sentence, so record 0 reads
// as "Data record 1".
EDFSegmentError EDFSegmentError::unreadableRecord(std::int64_t record) {
    return EDFSegmentError(
        Code::unreadableRecord,
        "Data record " + numbers::integer(record + 1) + " could not be read, so no segment was written.", {},
        record);
}

// Tries the fastest rate divided by 2, 3, 4 and so on, and keeps the results every faster channel
// can reach by whole steps. With one 512 Hz channel and 1 s records this gives 256, 128, 64 and
// 32.
std::vector<double> EDFSegmentPlan::availableTargetRates(const EDFHeader& header,
                                                         const std::vector<std::int64_t>& channelIndexes) {
    const std::set<std::int64_t> wanted(channelIndexes.begin(), channelIndexes.end());
    std::vector<const EDFChannel*> chosen;
    // Channels that cannot be exported are passed over here, while make() throws for them.
    for (const EDFChannel& ch : header.channels)
        if (wanted.contains(ch.index) && !ch.isAnnotationChannel && ch.hasValidCalibration())
            chosen.push_back(&ch);
    if (chosen.empty()) return {};
    double fastest = chosen.front()->sampleRate;
    for (const EDFChannel* ch : chosen) fastest = std::max(fastest, ch->sampleRate);
    // An infinite or NaN rate would never fall below the limit that ends the loop.
    if (!std::isfinite(fastest) || !(fastest > 0)) return {};

    std::vector<double> out;
    for (std::int64_t k = 2;; ++k) {
        const double c = fastest / static_cast<double>(k);
        // Slightly under 32, so that a quotient of 32 with a small rounding error still passes.
        if (c < 31.999999999) break;
        if (!isWhole(c)) continue;
        const double perRecord = c * header.durationOfDataRecord;
        // With 0.5 s records, 33 Hz would need 16.5 samples and is refused. The second test
        // refuses a count near zero, which isWhole accepts.
        if (!isWhole(perRecord) || std::round(perRecord) < 1) continue;
        bool fits = true;
        for (const EDFChannel* ch : chosen) {
            // Channels at or below the candidate keep their own rate, so they set no condition.
            if (!(ch->sampleRate > c + 1e-9)) continue;
            // Each record must shrink to a whole number of samples. For 512 and 384 Hz channels,
            // 256 fails because 384 / 256 is 1.5, while 128 gives ratios of 4 and 3.
            const double ratio = ch->sampleRate / c;
            if (!isWhole(ratio) ||
                ch->samplesPerDataRecord % static_cast<std::int64_t>(std::round(ratio)) != 0) {
                fits = false;
                break;
            }
        }
        if (fits) out.push_back(std::round(c));
    }
    return out;
}

EDFSegmentPlan EDFSegmentPlan::make(const EDFSegmentRequest& request, const EDFHeader& header) {
    using Error = EDFSegmentError;
    if (!std::isfinite(request.startSeconds) || !std::isfinite(request.endSeconds) ||
        header.numberOfDataRecords < 1)
        throw Error(Error::Code::invalidRange);
    const double D = header.durationOfDataRecord;
    double recordingEnd = D * static_cast<double>(header.numberOfDataRecords);
    if (header.discontinuousSegments && !header.discontinuousSegments->empty())
        recordingEnd = header.discontinuousSegments->back().startSeconds +
                       header.discontinuousSegments->back().durationSeconds;
    const double start = std::max(request.startSeconds, 0.0);
    const double end = std::min(request.endSeconds, recordingEnd);
    // Runs after clamping, so a range wholly before or after the recording also fails here. The
    // negated tests catch NaN, and D must be positive because it divides below.
    if (!(start < end) || !(D > 0)) throw Error(Error::Code::invalidRange);

    std::vector<std::int64_t> indexes = request.channelIndexes;
    // Output channels follow ascending index, whatever the order of the request, and a repeated
    // index is copied once.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    if (indexes.empty()) throw Error(Error::Code::noChannels);
    std::vector<const EDFChannel*> chosen;
    for (const std::int64_t i : indexes) {
        const EDFChannel* ch = channelWithIndex(header, i);
        if (!ch) throw Error::channelNotExportable("Channel " + numbers::integer(i + 1));
        if (ch->isAnnotationChannel || !ch->hasValidCalibration())
            throw Error::channelNotExportable(ch->label);
        chosen.push_back(ch);
    }

    std::optional<double> target;
    if (request.targetSampleRate) {
        double fastest = chosen.front()->sampleRate;
        for (const EDFChannel* ch : chosen) fastest = std::max(fastest, ch->sampleRate);
        const double t = *request.targetSampleRate;
        // A rate at or above the fastest channel leaves target empty, so every channel is copied
        // unchanged. NaN enters this branch and is refused, as it matches no offered rate.
        if (!(t >= fastest - 1e-9)) {
            bool offered = false;
            for (const double r : availableTargetRates(header, indexes))
                offered = offered || std::fabs(t - r) <= 1e-6;
            if (!offered) throw Error::sampleRateNotAvailable(compactDecimal(t) + " Hz");
            target = t;
        }
    }

    EDFSegmentPlan plan;
    plan.isBDF = header.bytesPerSample == 3;
    plan.recordDuration = D;
    plan.requestedStartSeconds = start;
    plan.requestedEndSeconds = end;
    for (const EDFChannel* ch : chosen) {
        Channel c;
        c.index = ch->index;
        c.label = ch->label;
        c.sourceSamplesPerRecord = ch->samplesPerDataRecord;
        c.sourceSampleRate = ch->sampleRate;
        // Only channels faster than the target are reduced. At a target of 128 Hz, a 512 Hz
        // channel with 512 samples per record gets factor 4 and 128 samples, while a 64 Hz channel
        // is copied. The division is exact because the offered rates were checked for it.
        if (target && *target + 1e-9 < ch->sampleRate) {
            const auto factor = static_cast<std::int64_t>(std::round(ch->sampleRate / *target));
            c.samplesPerRecord = ch->samplesPerDataRecord / factor;
            c.sampleRate = *target;
            // Trigger codes are picked, not filtered, since filtering would mix neighbouring codes
            // into values that never occurred. An unset flag counts as an ordinary signal.
            c.method = {
                ch->isTriggerStatusChannel.value_or(false) ? Method::Kind::keepEvery : Method::Kind::lowPass,
                factor};
        } else {
            c.samplesPerRecord = ch->samplesPerDataRecord;
            c.sampleRate = ch->sampleRate;
        }
        plan.channels.push_back(std::move(c));
    }

    std::vector<RecordedSegment> segments;
    // A list that is present but empty yields no spans and ends in noRecordedData.
    if (header.discontinuousSegments) {
        segments = *header.discontinuousSegments;
    } else {
        const auto skipped =
            static_cast<std::int64_t>(header.skippedRecords ? header.skippedRecords->size() : 0);
        segments.push_back({0, header.numberOfDataRecords, 0,
                            D * static_cast<double>(header.numberOfDataRecords - skipped)});
    }
    std::vector<std::pair<double, double>> spans;
    for (const RecordedSegment& seg : segments) {
        if (seg.recordCount < 1) continue;
        const double s = seg.startSeconds;
        // Limits the value before the cast, because converting a double outside the integer's
        // range is undefined. NaN becomes 0.
        const auto clampToSegment = [&](double v) {
            if (!(v > 0)) return std::int64_t{0};
            return v >= static_cast<double>(seg.recordCount) ? seg.recordCount : static_cast<std::int64_t>(v);
        };
        // Widens the range to whole records. With D = 1 and a segment at 0, 2.3 to 5.1 gives first
        // 2 and last 6, so records 2 to 5. The 1e-9 keeps a rounding error at a boundary from
        // adding a record.
        const std::int64_t first = clampToSegment(std::floor((start - s) / D + 1e-9));
        const std::int64_t last = clampToSegment(std::ceil((end - s) / D - 1e-9));
        if (!(first < last)) continue;
        Run run;
        run.recordsBegin = static_cast<std::int64_t>(plan.sourceRecords.size());
        for (std::int64_t r = first; r < last; ++r) plan.sourceRecords.push_back(seg.firstRecord + r);
        run.recordsEnd = static_cast<std::int64_t>(plan.sourceRecords.size());
        run.segmentFirstRecord = seg.firstRecord;
        run.segmentRecordCount = seg.recordCount;
        plan.runs.push_back(run);
        // One span per run, in the same order: the onsets below use one index for both.
        spans.emplace_back(s + D * static_cast<double>(first), s + D * static_cast<double>(last));
    }
    if (spans.empty()) throw Error(Error::Code::noRecordedData);
    // Taking the first and last span as the outer edges relies on the segments being in time
    // order.
    plan.startSeconds = spans.front().first;
    plan.endSeconds = spans.back().second;
    for (std::size_t i = 1; i < spans.size(); ++i) {
        const double previousEnd = spans[i - 1].second;
        const double d = spans[i].first - previousEnd;
        // Gap starts count from the start of the copy: spans 0 to 10 and 15 to 20 give a gap at 10
        // of 5 s. Segments that meet within the tolerance leave the copy continuous.
        if (d > gapTolerance(previousEnd)) plan.gaps.push_back({previousEnd - plan.startSeconds, d});
    }
    plan.isDiscontinuous = !plan.gaps.empty();

    // Onsets are looked up by source record number, so they are usable only with exactly one per
    // record.
    const bool onsetPerRecord =
        header.recordOnsetsSeconds &&
        static_cast<std::int64_t>(header.recordOnsetsSeconds->size()) == header.numberOfDataRecords;
    plan.recordOnsets.resize(plan.sourceRecords.size());
    if (!plan.isDiscontinuous) {
        for (std::size_t j = 0; j < plan.sourceRecords.size(); ++j)
            plan.recordOnsets[j] = static_cast<double>(j) * D;
    } else if (onsetPerRecord) {
        const auto& onsets = *header.recordOnsetsSeconds;
        const double first = onsets[static_cast<std::size_t>(plan.sourceRecords.front())];
        for (std::size_t j = 0; j < plan.sourceRecords.size(); ++j)
            plan.recordOnsets[j] = onsets[static_cast<std::size_t>(plan.sourceRecords[j])] - first;
    } else {
        // Without usable onsets, each record's time follows from its run's start and its position
        // in the run.
        for (std::size_t k = 0; k < plan.runs.size(); ++k)
            for (std::int64_t j = plan.runs[k].recordsBegin; j < plan.runs[k].recordsEnd; ++j)
                plan.recordOnsets[static_cast<std::size_t>(j)] =
                    spans[k].first + D * static_cast<double>(j - plan.runs[k].recordsBegin) -
                    plan.startSeconds;
    }

    if (header.skippedRecords && onsetPerRecord) {
        for (const std::int64_t r : *header.skippedRecords) {
            if (r < 0 || r >= header.numberOfDataRecords) continue;
            const double t =
                (*header.recordOnsetsSeconds)[static_cast<std::size_t>(r)] - header.firstRecordOnsetSeconds;
            if (plan.startSeconds - 1e-9 <= t && t < plan.endSeconds - 1e-9) ++plan.leftOutOverlappingRecords;
        }
    }

    if (target) {
        plan.targetSampleRate = target;
        // A plan that reduces only trigger channels has a target rate but no filter.
        for (const Channel& c : plan.channels)
            if (c.method.kind == Method::Kind::lowPass) plan.filter = EDFSegmentFilter{*target};
    }
    return plan;
}

std::int64_t EDFSegmentPlan::estimatedFileBytes(std::int64_t annotationBytesPerRecord) const {
    std::int64_t perRecord = annotationBytesPerRecord;
    for (const Channel& c : channels) perRecord += c.samplesPerRecord * (isBDF ? 3 : 2);
    // One 256-byte header block for the file, one per channel and one for the annotation signal.
    // Two 16-bit channels of 256 samples, 120 annotation bytes and 10 records give 1024 + 10 *
    // 1144 = 12464 bytes.
    return 256 * (static_cast<std::int64_t>(channels.size()) + 2) +
           static_cast<std::int64_t>(sourceRecords.size()) * perRecord;
}

std::vector<std::int64_t> EDFSegmentRequest::sourceChannelIndexes(
    const std::vector<SignalTrace>& traces, const std::optional<MontagePreset>& montage) {
    std::map<std::string, const BipolarPair*> pairs;
    if (montage)
        for (const BipolarPair& p : montage->bipolarPairs) pairs.emplace(p.id.text(), &p);
    std::set<std::int64_t> out;
    for (const SignalTrace& t : traces) {
        if (t.derivedChannelID) {
            const auto it = pairs.find(*t.derivedChannelID);
            // A derived trace whose pair is not in the montage falls through to its own channel
            // index.
            if (it != pairs.end()) {
                out.insert(it->second->firstChannelIndex);
                out.insert(it->second->secondChannelIndex);
                continue;
            }
        }
        out.insert(t.channelIndex);
        if (montage && montage->mode == MontageMode::referential && montage->referenceChannelIndex &&
            microvoltScale(t.unit))
            out.insert(*montage->referenceChannelIndex);
    }
    return {out.begin(), out.end()};
}

}  // namespace nevo
