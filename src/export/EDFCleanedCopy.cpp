// Writing a copy of a saved preprocessing run's signal, and the texts that describe it.
#include "export/EDFCleanedCopy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "base/Files.h"
#include "base/Numbers.h"
#include "export/AntiAliasingFilter.h"
#include "export/EDFWriteFormat.h"
#include "export/PreprocessingChangeSummary.h"
#include "export/RecordingSourceFile.h"
#include "model/edf/RecordingTimeline.h"
#include "model/quality/ChannelReviews.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"
#include "preprocessing/PreprocessingRunReplay.h"
#include "signal/InputContract.h"
#include "signal/SignalDataReader.h"

namespace nevo {

namespace {

using Kind = EDFSegmentPlan::Method::Kind;

// The number of steps between the two limits below: 8388607 - (-8388608) = 16777215. All three
// must agree with the "-8388608" and "8388607" texts in the header, or samples would be scaled
// against limits the file does not state.
constexpr double kDigitalSpan = 16777215;
constexpr std::int64_t kDigitalMin = -8388608;
constexpr std::int64_t kDigitalMax = 8388607;
// The largest range whose limits "-9999999" and "9999999" fit the 8-character fields.
constexpr double kLargestRange = 9999999;

// The buffer may cut a very long number, but 63 characters still exceed the 8 that
// physicalLimitText accepts, so a cut text is never used as a limit.
std::string formatted(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Falls back to 1 when no channel has a positive rate, because the callers divide by the result.
double highestSourceRate(const EDFSegmentPlan& plan) {
    double rate = 0;
    for (const auto& c : plan.channels) rate = std::max(rate, c.sourceSampleRate);
    return rate > 0 ? rate : 1;
}

// Block sizes depend on what is read, and a run reads its contract's inputs even when fewer
// channels are exported. Without a contract the planned channels stand in for them.
std::int64_t inputCount(const EDFSegmentPlan& plan, const PreprocessingRun& run) {
    return run.inputContract ? static_cast<std::int64_t>(run.inputContract->inputChannelIndexes.size())
                             : static_cast<std::int64_t>(plan.channels.size());
}

// Length in taps of the longest filter among the low-pass channels, or 1 when no channel is
// low-passed.
std::int64_t longestFilter(const EDFSegmentPlan& plan) {
    std::int64_t longest = 1;
    for (const auto& c : plan.channels)
        if (c.method.kind == Kind::lowPass)
            longest = std::max(longest, antiAliasingTapCount(c.method.factor));
    return longest;
}

// Extra signal to read on each side of a block, so that the run's own filters and the
// anti-aliasing filter have real neighbours at the block edges. The larger need wins; for example,
// 401 taps at 1000 Hz ask for 0.401 s.
double marginSeconds(const EDFSegmentPlan& plan, const PreprocessingRun& run) {
    return std::max(PreprocessingRunReplay::filterMarginSeconds(run),
                    static_cast<double>(longestFilter(plan)) / highestSourceRate(plan));
}

// A unit that microvoltScale can convert makes a channel a voltage. This decides whether the
// channel is cleaned and rescaled or copied with its own unit and codes.
bool isVoltage(const EDFChannel& channel) {
    return microvoltScale(channel.physicalDimension).has_value();
}

// The header field `field` (widths in order) of source signal `index`.
constexpr std::size_t kFieldWidths[] = {16, 80, 8, 8, 8, 8, 8, 80, 8, 32};

// Signal fields are stored field by field: all labels, then all transducer texts, and so on. With
// 3 signals, field 2 of signal 1 starts at 256 + (16 + 80) * 3 + 8 = 552. The result is empty when
// the field would run past the header, so callers must check its size.
std::string_view sourceField(std::string_view headerBytes, std::int64_t signals, std::size_t field,
                             std::int64_t index) {
    std::size_t offset = 256;
    for (std::size_t f = 0; f < field; ++f) offset += kFieldWidths[f] * static_cast<std::size_t>(signals);
    offset += kFieldWidths[field] * static_cast<std::size_t>(index);
    if (offset + kFieldWidths[field] > headerBytes.size()) return {};
    return headerBytes.substr(offset, kFieldWidths[field]);
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The argument must fit a 64-bit integer,
// which is why sample levels are clamped before they come here.
std::int64_t roundedHalfAway(double x) {
    return static_cast<std::int64_t>(std::round(x));
}

struct OutputChannel {
    // Points into the caller's plan, so the plan's channel list must stay unchanged while this is
    // in use.
    const EDFSegmentPlan::Channel* plan = nullptr;
    EDFChannel source;
    bool voltage = true;
    double physicalMin = 0;  // the limits as written and read back
    double physicalMax = 0;
    // The limit texts are filled for voltage channels only; the others take their limit fields
    // straight from the source header.
    std::string minText;
    std::string maxText;
    std::string prefiltering;
};

}  // namespace

namespace EDFCleanedCopy {

// Takes the smaller of two counts: the one that reaches the sample target, and the one that keeps
// the block plus a margin on both sides within the sample budget. At 500 Hz with 20 inputs a
// second costs 10000 samples, so a target of one million would mean 100 records of 1 s. Both the
// writer and cleanedBlockSeconds use this, which keeps the description in step with the file.
std::int64_t recordsPerBlock(const EDFSegmentPlan& plan, const PreprocessingRun& run) {
    const double rate = highestSourceRate(plan);
    const double inputs = static_cast<double>(std::max<std::int64_t>(1, inputCount(plan, run)));
    const double rd = plan.recordDuration > 0 ? plan.recordDuration : 1;
    const double target = std::floor(kBlockSampleTarget / (rate * inputs) / rd);
    const double fitting = std::floor(
        (static_cast<double>(kBlockSampleBudget) / (rate * inputs) - 2 * marginSeconds(plan, run)) / rd);
    // Margins larger than the budget make the fitting count negative; a block still holds at least
    // one record, so the write loop advances.
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::min(target, fitting)));
}

}  // namespace EDFCleanedCopy

// Tries fewer decimals until the text fits: -3276.8 is 9 characters as "-3276.800", so "-3276.80"
// is returned. The sign counts, so 12345678 fits but -12345678 does not.
std::optional<std::string> EDFAnnotatedCopyWriter::physicalLimitText(double value) {
    for (const char* format : {"%.3f", "%.2f", "%.1f", "%.0f"}) {
        std::string text = formatted(format, value);
        if (text.size() <= 8) return text;
    }
    return std::nullopt;
}

std::string EDFAnnotatedCopyWriter::cleaningNote(const PreprocessingRun& run) {
    std::string note;
    if (run.driftSettings && run.driftSettings->notchHz)
        note = "N:" + compactDecimal(*run.driftSettings->notchHz) + "Hz ";
    if (!run.icaRemoval) return note + "Preprocessed in EEG Nevoscan";
    // Sorted in a copy, so the note lists components in ascending order while the run keeps its
    // own order.
    std::vector<std::int64_t> removed = run.icaRemoval->removed;
    std::sort(removed.begin(), removed.end());
    note += "ICA cleaned: ";
    for (std::size_t i = 0; i < removed.size(); ++i) note += (i ? " " : "") + icaComponentName(removed[i]);
    return note + " removed";
}

std::string EDFAnnotatedCopyWriter::cleaningAnnotationText(const PreprocessingRun& run) {
    return std::string("EEG Nevoscan: ") + (run.icaRemoval ? "Cleaned with ICA" : "Preprocessed") + " (" +
           preprocessingChangeSummary(run) + ")";
}

EDFAnnotatedCopyWriter::CleanedCopyResult EDFAnnotatedCopyWriter::writeCleanedCopy(
    const EDFSegmentPlan& plan, const Recording& recording, const PreprocessingRun& run,
    const std::filesystem::path& source, const EDFHeader& header, const std::vector<Entry>& annotations,
    const std::filesystem::path& destination, const CancellationToken& cancel) {
    if (plan.channels.empty() || plan.sourceRecords.empty())
        throw EDFSegmentError(EDFSegmentError::Code::noChannels);
    // The block size and the replay use this validated run. Its contract is required because the
    // input, output and excluded channel lists below are taken from it.
    const PreprocessingRun validated = requireReplayableRun(run, recording);
    if (!validated.inputContract) throw ScientificSignalError::legacyRecipe();
    const PreprocessingInputContract& contract = *validated.inputContract;
    const std::set<std::int64_t> outputs(contract.outputChannelIndexes.begin(),
                                         contract.outputChannelIndexes.end());

    std::vector<OutputChannel> out;
    for (const auto& c : plan.channels) {
        // Channels are matched by their index, not by their position in either list, since a plan
        // may hold only some of the source's channels.
        const auto found = std::find_if(header.channels.begin(), header.channels.end(),
                                        [&](const EDFChannel& ch) { return ch.index == c.index; });
        if (found == header.channels.end()) throw EDFSegmentError::channelNotExportable(c.label);
        OutputChannel o;
        o.plan = &c;
        o.source = *found;
        o.voltage = isVoltage(*found);
        // A voltage channel must come out of the run; any other channel is copied as recorded.
        if (o.voltage && !outputs.count(c.index)) throw EDFSegmentError::channelNotExportable(c.label);
        out.push_back(std::move(o));
    }
    // Planned before the destination is touched, so annotations that do not fit fail early. The 3
    // is the bytes per 24-bit sample, and an offset of 0 leaves the entries' onsets as given.
    const Layout annotationLayout =
        layout(annotations, plan.recordOnsets, 3, plan.isDiscontinuous, 0, plan.recordDuration);

    const RecordingSourceFile src(source);
    // A negative header size becomes an empty buffer instead of a huge allocation. An empty buffer
    // and a short read both end in the error below, so the later copying starts from a fully read
    // header.
    std::string headerBytes(static_cast<std::size_t>(std::max<std::int64_t>(0, header.headerBytes)), '\0');
    if (headerBytes.empty() || src.readAt(headerBytes.data(), headerBytes.size(), 0) < headerBytes.size())
        throw EDFSegmentError::unreadableRecord(0);

    const std::string note = cleaningNote(run);
    for (OutputChannel& o : out) {
        const std::string existing = existingPrefiltering(headerBytes, header, o.source.index);
        // The run does not change these channels, so they keep their prefiltering text without the
        // cleaning note.
        if (!o.voltage) {
            o.prefiltering = existing;
            continue;
        }
        const double scale = microvoltScale(o.source.physicalDimension).value_or(1);
        // Twice the larger source limit in microvolts, and at least 1, leaves headroom for cleaned
        // values outside the source's range. Limits of ±3.2768 mV give r = 6553.6, a step of about
        // 0.00078 uV over the 24-bit codes.
        double r = std::max(
            1.0, scale * std::max(std::fabs(o.source.physicalMin), std::fabs(o.source.physicalMax)) * 2);
        // An infinite range would print as a short word and pass the length test in
        // physicalLimitText, so it is replaced first.
        if (!std::isfinite(r)) r = kLargestRange;
        auto minText = physicalLimitText(-r);
        auto maxText = physicalLimitText(r);
        if (!minText || !maxText) {
            r = kLargestRange;  // values beyond it are clipped and counted, never mis-scaled
            minText = physicalLimitText(-r);
            maxText = physicalLimitText(r);
        }
        o.minText = *minText;
        o.maxText = *maxText;
        // Samples are scaled with the limits read back from the header texts, because a reader of
        // the copy sees only those. The two may be rounded differently: 6553.6123 becomes
        // "-6553.61" and "6553.612".
        o.physicalMin = numbers::parseDouble(o.minText).value_or(-r);
        o.physicalMax = numbers::parseDouble(o.maxText).value_or(r);
        o.prefiltering = combinedPrefiltering(existing, note);
    }

    // The header: the source's fixed fields, then field by field every output channel and the
    // annotation signal.
    const auto n = static_cast<std::int64_t>(out.size());
    std::string head;
    head.reserve(static_cast<std::size_t>(256 * (n + 2)));
    // The byte 0xFF followed by BIOSEMI is the 8-byte mark of a BDF file, which uses 24-bit
    // samples.
    head.push_back(static_cast<char>(0xFF));
    head += "BIOSEMI";
    // Patient, recording, start date and start time, copied byte for byte: 80 + 80 + 8 + 8 = 176
    // bytes.
    head += headerBytes.substr(8, 176);
    // The header takes 256 bytes for the fixed part and 256 for each signal: n channels and the
    // annotation signal, hence n + 2.
    head += paddedField(numbers::integer(256 * (n + 2)), 8);
    head += paddedField(plan.isDiscontinuous ? "BDF+D" : "BDF+C", 44);
    head += paddedField(numbers::integer(static_cast<std::int64_t>(plan.sourceRecords.size())), 8);
    // The record duration keeps its source text, so no rounding enters. With this and the signal
    // count, the fixed part comes to 8 + 176 + 8 + 44 + 8 + 8 + 4 = 256 bytes.
    head += headerBytes.substr(244, 8);
    head += paddedField(numbers::integer(n + 1), 4);
    const std::int64_t ns = header.numberOfSignals;
    // A field missing from the source header becomes blanks of the same width, since one short
    // field would shift everything after it.
    const auto copied = [&](std::size_t field, const OutputChannel& o) {
        std::string_view bytes = sourceField(headerBytes, ns, field, o.source.index);
        return bytes.size() == kFieldWidths[field] ? std::string(bytes)
                                                   : paddedField("", kFieldWidths[field]);
    };
    // The outer loop runs over fields and the inner one over channels, because the format stores
    // each field for all signals before the next field. The annotation signal closes each field,
    // just as its bytes close each data record.
    for (std::size_t field = 0; field < std::size(kFieldWidths); ++field) {
        const std::size_t w = kFieldWidths[field];
        for (const OutputChannel& o : out) {
            switch (field) {
                case 0:
                    head += copied(0, o);
                    break;
                case 1:
                    head += copied(1, o);
                    break;
                case 2:
                    head += o.voltage ? paddedField("uV", w) : copied(2, o);
                    break;
                case 3:
                    head += o.voltage ? paddedField(o.minText, w) : copied(3, o);
                    break;
                case 4:
                    head += o.voltage ? paddedField(o.maxText, w) : copied(4, o);
                    break;
                case 5:
                    head += o.voltage ? paddedField("-8388608", w) : copied(5, o);
                    break;
                case 6:
                    head += o.voltage ? paddedField("8388607", w) : copied(6, o);
                    break;
                case 7:
                    head += paddedField(asciiHeaderText(o.prefiltering), w);
                    break;
                case 8:
                    // The planned count, not the source's: a thinned or low-passed channel holds
                    // fewer samples per record.
                    head += paddedField(numbers::integer(o.plan->samplesPerRecord), w);
                    break;
                default:
                    head += paddedField("", w);
                    break;
            }
        }
        // The physical limits -1 and 1 differ so that a reader can compute a scale. The null entry
        // is never read, because field 8 takes the computed sample count; 120 bytes per record
        // give 40 samples of 3 bytes.
        static constexpr const char* annotationFields[] = {"BDF Annotations", "",        "", "-1",    "1",
                                                           "-8388608",        "8388607", "", nullptr, ""};
        head += field == 8 ? paddedField(numbers::integer(annotationLayout.capacityBytes / 3), w)
                           : paddedField(annotationFields[field], w);
    }

    // Filters are built once for each decimation factor and shared by the channels that use it.
    std::map<std::int64_t, std::vector<double>> taps;
    for (const auto& c : plan.channels)
        if (c.method.kind == Kind::lowPass && !taps.count(c.method.factor))
            taps[c.method.factor] = antiAliasingTaps(c.method.factor);
    const std::int64_t perBlock = EDFCleanedCopy::recordsPerBlock(plan, validated);
    const double margin = marginSeconds(plan, validated);
    const double rd = plan.recordDuration;

    // Without a segment list, all records form one segment that starts at time 0. A file with no
    // records leaves the list empty, and the lookup in the write loop then throws.
    std::vector<RecordedSegment> segments;
    if (header.discontinuousSegments)
        segments = *header.discontinuousSegments;
    else if (header.numberOfDataRecords > 0)
        segments.push_back(
            {0, header.numberOfDataRecords, 0, static_cast<double>(header.numberOfDataRecords) * rd});

    // The samples read: the run's inputs and the channels copied as recorded.
    std::vector<std::int64_t> readList = contract.inputChannelIndexes;
    for (const OutputChannel& o : out)
        if (!o.voltage) readList.push_back(o.source.index);
    const std::set<std::int64_t> excluded(contract.excludedChannelIndexes.begin(),
                                          contract.excludedChannelIndexes.end());
    // The check for a common sample grid is needed only when the run computes a new reference,
    // which combines samples across channels.
    const bool rereferences =
        run.referenceSettings && run.referenceSettings->method != PreprocessingReferenceMethod::keepCurrent;
    const SignalDataReader reader(source, header);

    std::int64_t clipped = 0;
    // Anything thrown inside, including a cancellation, leaves the destination as it was. The
    // buffers below are reused from block to block.
    files::writeAtomically(destination, [&](const std::function<void(std::string_view)>& put) {
        put(head);
        std::vector<std::vector<double>> values(out.size());
        std::vector<double> extended;
        std::string bytes;
        for (const EDFSegmentPlan::Run& planRun : plan.runs) {
            const auto segment = std::find_if(
                segments.begin(), segments.end(),
                [&](const RecordedSegment& s) { return s.firstRecord == planRun.segmentFirstRecord; });
            if (segment == segments.end()) throw EDFSegmentError(EDFSegmentError::Code::noRecordedData);
            // p indexes the plan's source records and the annotation layout alike. A block never
            // crosses into the next run, so its time can be computed from its first record. A run
            // of 250 records with 100 per block is written as 100, 100 and 50.
            for (std::int64_t p = planRun.recordsBegin; p < planRun.recordsEnd;) {
                cancel.throwIfCancelled();
                const std::int64_t count = std::min(planRun.recordsEnd - p, perBlock);
                const std::int64_t first = plan.sourceRecords[static_cast<std::size_t>(p)];
                // A segment that starts at 30 s with record 20 places record 25, with 1 s records,
                // at 35 s.
                const double blockStart =
                    segment->startSeconds + static_cast<double>(first - planRun.segmentFirstRecord) * rd;
                const double blockEnd = blockStart + static_cast<double>(count) * rd;
                // Margins may reach outside the exported range but stop at the segment's ends, so
                // samples from across a gap are never joined. A 10 s block at 35 s with a 2 s
                // margin reads 33 s to 47 s.
                const double readStart = std::max(segment->startSeconds, blockStart - margin);
                const double readEnd =
                    std::min(segment->startSeconds + static_cast<double>(segment->recordCount) * rd,
                             blockEnd + margin);
                std::vector<SignalTrace> read = reader.read(readList, readStart, readEnd - readStart, cancel);
                std::vector<SignalTrace> inputs;
                std::map<std::int64_t, SignalTrace> asRecorded;
                const std::set<std::int64_t> inputSet(contract.inputChannelIndexes.begin(),
                                                      contract.inputChannelIndexes.end());
                for (SignalTrace& t : read) {
                    // The copy into the inputs must come before the move on the next line. The
                    // moved trace keeps its recorded unit, which the source's physical limits need
                    // when its codes are computed; only the inputs are converted to microvolts.
                    if (inputSet.count(t.channelIndex)) inputs.push_back(t);
                    asRecorded.emplace(t.channelIndex, std::move(t));
                }
                inputs = normalizeTracesToMicrovolts(inputs);
                if (rereferences) {
                    std::vector<SignalTrace> kept;
                    for (const auto& t : inputs)
                        if (!excluded.count(t.channelIndex)) kept.push_back(t);
                    requireCommonGrid(kept);
                }
                cancel.throwIfCancelled();
                std::vector<SignalTrace> processed =
                    PreprocessingRunReplay::apply(validated, inputs, recording).traces;

                for (std::size_t k = 0; k < out.size(); ++k) {
                    const OutputChannel& o = out[k];
                    const EDFSegmentPlan::Channel& c = *o.plan;
                    const SignalTrace* trace = nullptr;
                    if (o.voltage) {
                        for (const auto& t : processed)
                            if (t.channelIndex == c.index) trace = &t;
                    } else if (const auto it = asRecorded.find(c.index); it != asRecorded.end()) {
                        trace = &it->second;
                    }
                    if (!trace) throw EDFSegmentError::channelNotExportable(c.label);
                    // Index of the block's first sample within the trace, which begins earlier by
                    // the margin: 256 Hz and 2 s give 512. Rounding absorbs small errors in the
                    // times.
                    const std::int64_t start =
                        roundedHalfAway(trace->sampleRate * (blockStart - trace->startTime));
                    const std::int64_t want = count * c.samplesPerRecord;
                    const auto samples = static_cast<std::int64_t>(trace->samples.size());
                    auto& v = values[k];
                    v.assign(static_cast<std::size_t>(want), 0);
                    // Channels copied as recorded are thinned, never filtered: their codes are kept.
                    const Kind kind =
                        !o.voltage && c.method.kind == Kind::lowPass ? Kind::keepEvery : c.method.kind;
                    const std::int64_t step =
                        kind == Kind::copy ? 1 : std::max<std::int64_t>(1, c.method.factor);
                    // The trace begins after the block does. Without this check the index would
                    // wrap to a huge value when cast.
                    if (start < 0) throw EDFSegmentError::unreadableRecord(first);
                    if (kind == Kind::lowPass) {
                        const auto filter = taps.find(c.method.factor);
                        if (filter == taps.end() || filter->second.empty() || samples == 0)
                            throw EDFSegmentError::unreadableRecord(first);
                        if (want > 0)
                            decimateBlock(trace->samples, static_cast<std::size_t>(start), c.method.factor,
                                          filter->second, v, extended);
                    } else {
                        // Checks the last sample to be taken. Starting at 512 with a step of 4 and
                        // 256 wanted, that is 512 + 4 * 255 = 1532, so the trace needs at least
                        // 1533 samples.
                        if (want > 0 && start + step * (want - 1) >= samples)
                            throw EDFSegmentError::unreadableRecord(first);
                        for (std::int64_t i = 0; i < want; ++i)
                            v[static_cast<std::size_t>(i)] =
                                trace->samples[static_cast<std::size_t>(start + i * step)];
                    }
                }

                bytes.clear();
                // Data records are written whole: every channel's samples in header order, then
                // the annotation bytes. The buffers hold the block channel by channel, so record j
                // of a channel starts at j * spr.
                for (std::int64_t j = 0; j < count; ++j) {
                    for (std::size_t k = 0; k < out.size(); ++k) {
                        const OutputChannel& o = out[k];
                        const std::int64_t spr = o.plan->samplesPerRecord;
                        for (std::int64_t s = 0; s < spr; ++s) {
                            const double x = values[k][static_cast<std::size_t>(j * spr + s)];
                            std::int64_t d = 0;
                            std::int64_t lo = kDigitalMin;
                            std::int64_t hi = kDigitalMax;
                            if (o.voltage) {
                                // Maps the lower physical limit to -8388608 and the upper to
                                // 8388607. The codes are not symmetric, so 0 uV within ±1000 gives
                                // 8388607.5 - 8388608 = -0.5, which rounds to code -1, half a step
                                // away.
                                const double level =
                                    (x - o.physicalMin) / (o.physicalMax - o.physicalMin) * kDigitalSpan +
                                    static_cast<double>(kDigitalMin);
                                // Casting a double beyond the integer range is undefined, so the
                                // level is clamped first. 1e12 is still far outside the digital
                                // limits, so such a sample is clipped and counted below. A value
                                // that is not finite becomes 0 and is not counted.
                                d = std::isfinite(level) ? roundedHalfAway(std::clamp(level, -1e12, 1e12))
                                                         : 0;
                            } else {
                                // Uses the source's own limits, reversing the conversion to
                                // physical values so the recorded codes come back, now stored in 3
                                // bytes. Equal physical limits give a level that is not finite,
                                // which becomes the lowest code.
                                lo = o.source.digitalMin;
                                hi = o.source.digitalMax;
                                const double level = (x - o.source.physicalMin) /
                                                         (o.source.physicalMax - o.source.physicalMin) *
                                                         static_cast<double>(hi - lo) +
                                                     static_cast<double>(lo);
                                d = std::isfinite(level) ? roundedHalfAway(std::clamp(level, -1e12, 1e12))
                                                         : lo;
                            }
                            // Counts single samples over all channels; the total is returned to
                            // the caller.
                            if (d < lo) {
                                d = lo;
                                ++clipped;
                            } else if (d > hi) {
                                d = hi;
                                ++clipped;
                            }
                            appendDigitalSample(d, 3, bytes);
                        }
                    }
                    bytes += annotationLayout.recordBytes[static_cast<std::size_t>(p + j)];
                }
                put(bytes);
                p += count;
            }
        }
    });
    // The block length is the nominal one; the last block of a run may be shorter.
    return {clipped, static_cast<double>(perBlock) * rd};
}

// ---- the description ----------------------------------------------------------------------------

std::optional<double> EDFSegmentPlan::cleanedBlockSeconds(const PreprocessingRun& run) const {
    // Only linear and polynomial detrends report a block length, because their fit depends on the
    // stretch of signal they are given. For other runs the summary leaves that line out.
    if (!run.driftSettings) return std::nullopt;
    const DetrendMethod m = run.driftSettings->method;
    if (m != DetrendMethod::linear && m != DetrendMethod::polynomial) return std::nullopt;
    return static_cast<double>(EDFCleanedCopy::recordsPerBlock(*this, run)) * recordDuration;
}

// Follows the layout the writer produces. Two channels of 256 samples, 100 records and 120
// annotation bytes give 256 * 4 + 100 * (120 + 3 * 512) = 166624 bytes.
std::int64_t EDFSegmentPlan::estimatedCleanedFileBytes(std::int64_t annotationBytesPerRecord) const {
    std::int64_t samples = 0;
    for (const auto& c : channels) samples += c.samplesPerRecord;
    return 256 * (static_cast<std::int64_t>(channels.size()) + 2) +
           static_cast<std::int64_t>(sourceRecords.size()) * (annotationBytesPerRecord + 3 * samples);
}

std::vector<std::string> EDFSegmentPlan::cleanedSummaryLines(const PreprocessingRun& run,
                                                             std::int64_t annotationCount,
                                                             bool onlyCleaningAnnotation,
                                                             std::int64_t cutAnnotationCount,
                                                             std::optional<double> blockSeconds) const {
    const auto count = [](std::int64_t n, const char* one, const char* many) {
        return n == 1 ? std::string("1 ") + one : numbers::integer(n) + " " + many;
    };
    std::vector<std::string> lines;
    lines.push_back(std::string("File: BDF+") + (isDiscontinuous ? "D" : "C") +
                    ", 24-bit (cleaned values need more than 16 bits).");
    lines.push_back(std::string("Data: ") + (run.icaRemoval ? "cleaned with ICA" : "the saved run's signal") +
                    "; the header and an annotation at the start say so.");
    lines.push_back("Range: " + formatTimeWithMilliseconds(startSeconds) + " to " +
                    formatTimeWithMilliseconds(endSeconds) + " of the recording, " +
                    formatGapDuration(endSeconds - startSeconds) + " in " +
                    count(static_cast<std::int64_t>(sourceRecords.size()), "data record", "data records") +
                    " of " + formatGapDuration(recordDuration) + ".");
    // Starts as false for an empty channel list, so front() is never called on it. The rate is
    // stated only when all channels have exactly the same one.
    bool sharedRate = !channels.empty();
    for (const auto& c : channels) sharedRate = sharedRate && c.sampleRate == channels.front().sampleRate;
    std::string line =
        "Channels: " + count(static_cast<std::int64_t>(channels.size()), "channel", "channels");
    if (sharedRate) line += " at " + compactDecimal(channels.front().sampleRate) + " Hz";
    line += ", in microvolts.";
    if (filter)
        line += " Anti-aliasing filter on the cleaned values first: " +
                antiAliasingFilterDescription(filter->targetSampleRate) + ".";
    lines.push_back(line);
    if (blockSeconds)
        lines.push_back("The run's detrend is fitted to each block of " + formatGapDuration(*blockSeconds) +
                        ", as to each analysis window.");
    // With this flag set, the annotation and cut counts are ignored.
    if (onlyCleaningAnnotation) {
        lines.emplace_back("Annotations: only the one that says how the data were cleaned.");
    } else {
        std::string a = annotationCount == 1
                            ? std::string("Annotations: 1, with its time from the start of the copy")
                            : "Annotations: " + numbers::integer(annotationCount) +
                                  ", with times from the start of the copy";
        if (cutAnnotationCount == 1)
            a += "; 1 is cut at an edge";
        else if (cutAnnotationCount > 1)
            a += "; " + numbers::integer(cutAnnotationCount) + " are cut at an edge";
        lines.push_back(a + ", after the one that says how the data were cleaned.");
    }
    // Assumes 120 annotation bytes per record instead of planning the real layout, so the size is
    // only approximate.
    lines.push_back("Size: about " + fileByteCountText(estimatedCleanedFileBytes(120)) + ".");
    return lines;
}

}  // namespace nevo
