#include "signal/SignalDataReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include "base/FramePool.h"
#include "base/Files.h"
#include "model/edf/RecordingTimeline.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"

namespace nevo {

static_assert(std::endian::native == std::endian::little, "sample decoding assumes a little-endian host");

namespace {

// Whole record runs are read in pieces of about this size into a buffer that each thread keeps
// for its next reads, so that paging through a recording does not map fresh memory every time.
constexpr std::int64_t kRunBufferBytes = 1 << 20;
// Records up to this size are always read whole, whatever share of them is needed.
constexpr std::int64_t kSmallRecordBytes = 64 << 10;
// Reads of whole record runs needing at least this many bytes are shared out among the frame
// pool's threads, a stretch of records each; smaller ones stay on the calling thread.
constexpr std::int64_t kParallelReadBytes = 256 << 10;

// The base file with this reader's errors: std::system_error with the failed call's errno.
class FileHandle {
public:
    explicit FileHandle(const std::filesystem::path& path) : file_(open(path)) {}

    // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
    std::int64_t readAt(unsigned char* into, std::int64_t size, std::int64_t offset) const {
        try {
            return static_cast<std::int64_t>(
                file_.readAt(offset, std::span<unsigned char>(into, static_cast<std::size_t>(size))));
        } catch (const files::FileError& e) {
            throw std::system_error(e.errorNumber(), std::generic_category(), "read");
        }
    }

private:
    static files::ReadOnlyFile open(const std::filesystem::path& path) {
        try {
            return files::ReadOnlyFile(path);
        } catch (const files::FileError& e) {
            throw std::system_error(e.errorNumber(), std::generic_category(), "open " + path.string());
        }
    }

    files::ReadOnlyFile file_;
};

// physicalMin + (physicalMax - physicalMin) * (d - digitalMin) / (digitalMax - digitalMin), in
// that order, for every sample of a block.
struct Calibration {
    double physicalMin;
    double physicalRange;
    double digitalMin;
    double digitalRange;

    bool operator==(const Calibration&) const = default;
};

// One channel's part of the read.
struct ChannelPlan {
    const EDFChannel* channel = nullptr;
    std::int64_t samplesPerRecord = 0;  // K
    std::int64_t bytesPerSample = 2;
    std::int64_t blockOffset = 0;  // of the channel's block inside a data record
    std::int64_t first = 0;        // first sample position in the channel numbering
    std::int64_t end = 0;          // one past the last
    std::int64_t p0 = 0;           // positions relative to the segment's first sample
    std::int64_t p1 = 0;
    std::int64_t firstRecord = 0;  // record offsets (from the segment's first record) needed
    std::int64_t lastRecord = 0;
    Calibration calibration{};
    SignalTrace trace;
};

// Digital value i of a block of 16-bit or 24-bit little-endian two's-complement samples.
inline std::int32_t digital16(const unsigned char* bytes, std::int64_t i) {
    std::int16_t d;
    std::memcpy(&d, bytes + 2 * i, 2);
    return d;
}

inline std::int32_t digital24(const unsigned char* bytes, std::int64_t i) {
    const unsigned char* p = bytes + 3 * i;
    const std::uint32_t raw = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                              static_cast<std::uint32_t>(p[2]) << 16;
    return static_cast<std::int32_t>(raw << 8) >> 8;  // sign extension
}

// The per-sample loops are written for the compiler's vectoriser; GCC runs it on them with its
// full cost model (the default for -O2 only takes loops it needs no remainder handling for). On
// x86-64 an AVX2 version is also built and chosen at load time where the processor has it: the
// same operations in the same order (no fused multiply-add), so the same values.
// Sanitizer builds take the plain version: their runtime is not ready yet when the loader runs
// the version chooser.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__) && \
    !defined(__SANITIZE_ADDRESS__)
#define NEVO_VECTORIZE \
    __attribute__((target_clones("avx2", "default"), optimize("tree-vectorize", "vect-cost-model=dynamic")))
#elif defined(__GNUC__) && !defined(__clang__)
#define NEVO_VECTORIZE __attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#else
#define NEVO_VECTORIZE
#endif

NEVO_VECTORIZE void decode16(const unsigned char* bytes, std::int64_t count, double* out,
                             const Calibration& c) {
    const double pmin = c.physicalMin, range = c.physicalRange, dmin = c.digitalMin, span = c.digitalRange;
    for (std::int64_t i = 0; i < count; ++i)
        out[i] = pmin + range * (static_cast<double>(digital16(bytes, i)) - dmin) / span;
}

NEVO_VECTORIZE void decode24(const unsigned char* bytes, std::int64_t count, double* out,
                             const Calibration& c) {
    const double pmin = c.physicalMin, range = c.physicalRange, dmin = c.digitalMin, span = c.digitalRange;
    for (std::int64_t i = 0; i < count; ++i)
        out[i] = pmin + range * (static_cast<double>(digital24(bytes, i)) - dmin) / span;
}

Calibration calibrationOf(const EDFChannel& ch) {
    return {ch.physicalMin, ch.physicalMax - ch.physicalMin, static_cast<double>(ch.digitalMin),
            static_cast<double>(ch.digitalMax - ch.digitalMin)};
}

// The samples of record `k` (a record offset from the segment's first record) that the channel
// needs: [from, to) inside the record.
std::pair<std::int64_t, std::int64_t> recordPart(const ChannelPlan& plan, std::int64_t k) {
    const std::int64_t K = plan.samplesPerRecord;
    return {std::max(plan.p0, k * K) - k * K, std::min((k + 1) * K, plan.p1) - k * K};
}

// Decodes the needed part of record `k` from `bytes` (its first needed sample, with `available`
// bytes read from there on).
void decodeRecordPart(ChannelPlan& plan, std::int64_t k, const unsigned char* bytes, std::int64_t available) {
    const auto [from, to] = recordPart(plan, k);
    if ((to - from) * plan.bytesPerSample > available) throw ImportError(ImportError::Code::signalReadFailed);
    std::vector<double>& samples = plan.trace.samples;
    // Sized when the channel's first part is decoded, so the fresh storage is still in the cache
    // when the decoded values overwrite it.
    if (samples.empty()) samples.resize(static_cast<std::size_t>(plan.end - plan.first));
    double* out = samples.data() + (k * plan.samplesPerRecord + from - plan.p0);
    if (plan.bytesPerSample == 3)
        decode24(bytes, to - from, out, plan.calibration);
    else
        decode16(bytes, to - from, out, plan.calibration);
}

const EDFChannel* findChannel(const EDFHeader& header, std::int64_t index) {
    if (index >= 0 && index < static_cast<std::int64_t>(header.channels.size()) &&
        header.channels[static_cast<std::size_t>(index)].index == index)
        return &header.channels[static_cast<std::size_t>(index)];
    for (const EDFChannel& ch : header.channels)
        if (ch.index == index) return &ch;
    return nullptr;
}

// The calling thread's read buffer, grown to at least `bytes`. A buffer far above the usual run
// size (one huge data record) is not kept after the read.
class ReadBuffer {
public:
    explicit ReadBuffer(std::int64_t bytes) {
        std::vector<unsigned char>& kept = threadBuffer();
        if (bytes <= 2 * kRunBufferBytes) {
            if (static_cast<std::int64_t>(kept.size()) < bytes) kept.resize(static_cast<std::size_t>(bytes));
            data_ = kept.data();
        } else {
            own_.reset(new unsigned char[static_cast<std::size_t>(bytes)]);
            data_ = own_.get();
        }
    }
    unsigned char* data() const { return data_; }

private:
    static std::vector<unsigned char>& threadBuffer() {
        thread_local std::vector<unsigned char> buffer;
        return buffer;
    }
    std::unique_ptr<unsigned char[]> own_;
    unsigned char* data_ = nullptr;
};

bool fitsSamplePositions(double x) {
    return std::isfinite(x) && std::fabs(x) < 9223372036854775808.0;
}

}  // namespace

SignalDataReader::SignalDataReader(std::filesystem::path fileURL, EDFHeader header)
    : fileURL_(std::move(fileURL)), header_(std::move(header)) {}

std::vector<SignalTrace> SignalDataReader::read(const std::vector<std::int64_t>& channels, double start,
                                                double duration, const CancellationToken& cancel) const {
    if (!std::isfinite(start) || !std::isfinite(duration) || duration < 0)
        throw ScientificSignalError::invalidGrid("non-finite or negative request");

    const bool segmented = header_.discontinuousSegments && !header_.discontinuousSegments->empty();
    double recordingEnd = 0;
    if (header_.numberOfDataRecords >= 1) {
        if (segmented) {
            const RecordedSegment& last = header_.discontinuousSegments->back();
            recordingEnd = last.startSeconds + last.durationSeconds;
        } else {
            recordingEnd = static_cast<double>(header_.numberOfDataRecords) * header_.durationOfDataRecord;
        }
    }
    const double s = std::max(start, 0.0);
    const double e = std::min(start + duration, recordingEnd);
    if (!(s < e)) return {};

    std::int64_t firstRecord = 0;
    std::int64_t recordCount = header_.numberOfDataRecords;
    std::optional<double> segmentStart;
    if (header_.discontinuousSegments) {
        const auto& segments = *header_.discontinuousSegments;
        const std::optional<RecordedSegment> segment = containingSegment(segments, s, e);
        if (!segment) throw ScientificSignalError::crossesRecordingGap(describeGapCrossing(segments, s, e));
        firstRecord = segment->firstRecord;
        recordCount = segment->recordCount;
        segmentStart = segment->startSeconds;
    }

    const FileHandle file(fileURL_);

    std::vector<std::int64_t> wanted = channels;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    if (wanted.empty()) return {};

    // Channels are checked in order; a channel that fails ends the read, but only after the
    // channels before it were read, so a file that ends early is reported as it would be when
    // reading one channel after the other.
    std::vector<ChannelPlan> plans;
    plans.reserve(wanted.size());
    std::optional<ScientificSignalError> refusal;
    for (const std::int64_t c : wanted) {
        cancel.throwIfCancelled();
        const EDFChannel* ch = findChannel(header_, c);
        if (!ch || ch->isAnnotationChannel || ch->samplesPerDataRecord < 1) {
            refusal = ScientificSignalError::missingInput("channel index " + std::to_string(c));
            break;
        }
        if (!ch->hasValidCalibration()) {
            refusal = ScientificSignalError::invalidCalibration(ch->label);
            break;
        }
        const std::int64_t K = ch->samplesPerDataRecord;
        const double r = ch->sampleRate;
        const std::int64_t b = ch->bytesPerSample.value_or(2);
        if (!std::isfinite(e) || !std::isfinite(r) || !(r > 0) || !fitsSamplePositions(s * r) ||
            !fitsSamplePositions(e * r)) {
            refusal = ScientificSignalError::invalidGrid("invalid requested range");
            break;
        }
        const std::int64_t u = segmentStart ? static_cast<std::int64_t>(std::round(*segmentStart * r)) : 0;
        const std::int64_t limit = u + K * recordCount;
        const std::int64_t a = std::min(std::max<std::int64_t>(sampleCount(s, r), 0), limit);
        const std::int64_t first = std::max(u, a);
        const std::int64_t end = std::min(std::max(sampleCount(e, r), a), limit);
        if (end <= first) continue;  // no sample position of this channel lies in the window

        ChannelPlan plan;
        plan.channel = ch;
        plan.calibration = calibrationOf(*ch);
        plan.samplesPerRecord = K;
        plan.bytesPerSample = b;
        plan.blockOffset =
            header_.channelRecordOffsets.at(static_cast<std::size_t>(ch - header_.channels.data()));
        plan.first = first;
        plan.end = end;
        plan.p0 = first - u;
        plan.p1 = end - u;
        plan.firstRecord = plan.p0 / K;
        plan.lastRecord = (plan.p1 - 1) / K;
        SignalTrace& t = plan.trace;
        t.channelIndex = static_cast<int>(c);
        t.label = ch->label;
        t.sampleRate = r;
        t.startTime = static_cast<double>(first) / r;
        t.unit = ch->physicalDimension;
        t.originalUnit = ch->physicalDimension;
        t.firstSampleIndex = first;
        t.requestedStartTime = start;
        t.requestedEndTime = start + duration;
        t.edfTimeOriginSeconds = header_.firstRecordOnsetSeconds;
        plans.push_back(std::move(plan));
    }

    if (!plans.empty()) {
        std::int64_t lo = plans.front().firstRecord, hi = plans.front().lastRecord;
        std::int64_t spanLo = plans.front().blockOffset, spanHi = 0, neededPerRecord = 0;
        for (const ChannelPlan& p : plans) {
            lo = std::min(lo, p.firstRecord);
            hi = std::max(hi, p.lastRecord);
            spanLo = std::min(spanLo, p.blockOffset);
            spanHi = std::max(spanHi, p.blockOffset + p.samplesPerRecord * p.bytesPerSample);
            neededPerRecord += p.samplesPerRecord * p.bytesPerSample;
        }
        const std::int64_t recordBytes = header_.bytesPerDataRecord;
        const auto recordStart = [&](std::int64_t k) {
            return header_.headerBytes + (firstRecord + k) * recordBytes;
        };

        if (recordBytes <= kSmallRecordBytes || recordBytes <= 4 * neededPerRecord) {
            // Most of every record is needed: read runs of whole records, from the first needed
            // byte of the run's first record to the last needed byte of its last record.
            std::int64_t perRun = std::max<std::int64_t>(1, kRunBufferBytes / recordBytes);
            const std::int64_t records = hi - lo + 1;
            FramePool& pool = FramePool::shared();
            const bool parallel =
                pool.workers() > 1 && records > 1 && records * neededPerRecord >= kParallelReadBytes;
            // Four stretches a thread at least, so a descheduled helper holds up little.
            if (parallel)
                perRun = std::clamp<std::int64_t>((records + 4 * pool.workers() - 1) / (4 * pool.workers()),
                                                  1, perRun);
            const std::int64_t bufferBytes =
                (std::min(perRun, records) - 1) * recordBytes + (spanHi - spanLo);
            // Reads and decodes the records k0 ... k1 into the traces (sized already).
            const auto runOf = [&](std::int64_t k0, std::int64_t k1) {
                const ReadBuffer buffer(bufferBytes);
                const std::int64_t want = (k1 - k0) * recordBytes + (spanHi - spanLo);
                const std::int64_t got = file.readAt(buffer.data(), want, recordStart(k0) + spanLo);
                for (std::int64_t k = k0; k <= k1; ++k) cancel.throwIfCancelled();
                // Channel by channel through the run, so each trace is written in one stream.
                for (ChannelPlan& p : plans) {
                    for (std::int64_t k = std::max(k0, p.firstRecord); k <= std::min(k1, p.lastRecord); ++k) {
                        const std::int64_t at = (k - k0) * recordBytes - spanLo + p.blockOffset +
                                                recordPart(p, k).first * p.bytesPerSample;
                        decodeRecordPart(p, k, buffer.data() + at, got - at);
                    }
                }
            };
            if (!parallel) {
                for (std::int64_t k0 = lo; k0 <= hi; k0 += perRun) runOf(k0, std::min(hi, k0 + perRun - 1));
            } else {
                // The traces are sized first (each by its own thread, so their pages are mapped in
                // parallel too); then every stretch writes only its own part of each trace. The
                // failure of the earliest failing stretch is the one reported, as reading the
                // stretches in order would.
                pool.run(plans.size(), [&](std::size_t i, unsigned) {
                    plans[i].trace.samples.resize(static_cast<std::size_t>(plans[i].end - plans[i].first));
                });
                const auto runs = static_cast<std::size_t>((records + perRun - 1) / perRun);
                std::mutex failureMutex;
                std::size_t failedRun = runs;
                std::exception_ptr failure;
                pool.run(runs, [&](std::size_t run, unsigned) {
                    if (cancel.isCancelled()) return;  // thrown below
                    const std::int64_t k0 = lo + static_cast<std::int64_t>(run) * perRun;
                    try {
                        runOf(k0, std::min(hi, k0 + perRun - 1));
                    } catch (...) {
                        const std::lock_guard lock(failureMutex);
                        if (run < failedRun) {
                            failedRun = run;
                            failure = std::current_exception();
                        }
                    }
                });
                if (failure) std::rethrow_exception(failure);
                cancel.throwIfCancelled();
            }
        } else {
            // A few channels of large records: read only each channel's needed bytes.
            std::int64_t largestBlock = 0;
            for (const ChannelPlan& p : plans)
                largestBlock = std::max(largestBlock, p.samplesPerRecord * p.bytesPerSample);
            const ReadBuffer buffer(largestBlock);
            for (std::int64_t k = lo; k <= hi; ++k) {
                cancel.throwIfCancelled();
                for (ChannelPlan& p : plans) {
                    if (k < p.firstRecord || k > p.lastRecord) continue;
                    const auto [from, to] = recordPart(p, k);
                    const std::int64_t got =
                        file.readAt(buffer.data(), (to - from) * p.bytesPerSample,
                                    recordStart(k) + p.blockOffset + from * p.bytesPerSample);
                    decodeRecordPart(p, k, buffer.data(), got);
                }
            }
        }
    }
    if (refusal) throw *refusal;

    std::vector<SignalTrace> traces;
    traces.reserve(plans.size());
    for (ChannelPlan& p : plans) traces.push_back(std::move(p.trace));
    return traces;
}

}  // namespace nevo
