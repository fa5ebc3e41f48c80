#include "signal/SignalDataReader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "base/FramePool.h"
#include "base/Files.h"
#include "model/edf/RecordingTimeline.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"
#include "signal/SampleDecoding.h"

namespace nevo {

namespace {

// Whole record runs are read in chunks of about this size into a buffer that each thread keeps
// for its next reads, so that paging through a recording does not map fresh memory every time:
// the first size on the calling thread alone, the second when shared out among the frame pool's
// threads.
constexpr std::int64_t kRunBufferBytes = 1 << 20;
constexpr std::int64_t kChunkBytes = 4 << 20;
// A shared read hands each thread at least this many bytes of a chunk to read.
constexpr std::int64_t kPieceBytes = 256 << 10;
// Records up to this size are always read whole, whatever share of them is needed.
constexpr std::int64_t kSmallRecordBytes = 64 << 10;
// Reads of whole record runs needing at least this many bytes are shared out among the frame
// pool's threads; smaller ones stay on the calling thread.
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

using sampledecoding::Calibration;
using sampledecoding::SampleFormat;

// One channel's part of the read.
struct ChannelPlan {
    const EDFChannel* channel = nullptr;
    std::int64_t samplesPerRecord = 0;  // K
    std::int64_t bytesPerSample = 2;
    SampleFormat format = SampleFormat::int16LittleEndian;
    std::int64_t blockOffset = 0;  // of the channel's block inside a data record
    std::int64_t first = 0;        // first sample position in the channel numbering
    std::int64_t end = 0;          // one past the last
    std::int64_t p0 = 0;           // positions relative to the segment's first sample
    std::int64_t p1 = 0;
    std::int64_t firstRecord = 0;  // record offsets (from the segment's first record) needed
    std::int64_t lastRecord = 0;
    Calibration calibration{};
    sampledecoding::AppendFunction append = nullptr;  // the fastest exact one for the calibration
    SignalTrace trace;
};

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

// Appends decoded samples to a trace whose storage was reserved for all of them.
void appendSamples(ChannelPlan& plan, const unsigned char* bytes, std::int64_t count) {
    plan.append(bytes, static_cast<std::size_t>(count), plan.trace.samples, plan.calibration);
}

const EDFChannel* findChannel(const EDFHeader& header, std::int64_t index) {
    if (index >= 0 && index < static_cast<std::int64_t>(header.channels.size()) &&
        header.channels[static_cast<std::size_t>(index)].index == index)
        return &header.channels[static_cast<std::size_t>(index)];
    for (const EDFChannel& ch : header.channels)
        if (ch.index == index) return &ch;
    return nullptr;
}

// The kernel copies a file's cached pages much slower (over three times, measured on AMD Zen 3)
// into a buffer that lies a few bytes (1 to 31) past the same place in its page than into one at
// any other place; where that happens depends on where the allocator put the buffer. Reads go to
// the same place in a page as in the file, so source and destination always line up.
constexpr std::int64_t kPageBytes = 4096;

// The calling thread's read buffer, room for `bytes` at whichever place in a page the file offset
// of the read asks. A buffer far above the usual chunk size (one huge data record) is not kept
// after the read.
class ReadBuffer {
public:
    explicit ReadBuffer(std::int64_t bytes) {
        const auto size = static_cast<std::size_t>(bytes + 2 * kPageBytes);
        std::vector<unsigned char>& kept = threadBuffer();
        unsigned char* base = nullptr;
        if (bytes <= 2 * kChunkBytes) {
            if (kept.size() < size) kept.resize(size);
            base = kept.data();
        } else {
            own_.reset(new unsigned char[size]);
            base = own_.get();
        }
        const auto misalignment = reinterpret_cast<std::uintptr_t>(base) % kPageBytes;
        page_ = base + (misalignment == 0 ? 0 : kPageBytes - static_cast<std::int64_t>(misalignment));
    }

    // Where to read the bytes that start at `fileOffset`.
    unsigned char* at(std::int64_t fileOffset) const { return page_ + fileOffset % kPageBytes; }

private:
    static std::vector<unsigned char>& threadBuffer() {
        thread_local std::vector<unsigned char> buffer;
        return buffer;
    }
    std::unique_ptr<unsigned char[]> own_;
    unsigned char* page_ = nullptr;  // the first page boundary in the buffer
};

// Calls task(i) for every i in [0, count): in order on this thread without a pool, where the
// first failure ends the calls; on the pool's threads with one, where the failure of the lowest
// failing index is rethrown once all calls have returned, as calling them in order would report.
template <class Task>
void runTasks(FramePool* pool, std::size_t count, const Task& task) {
    if (!pool) {
        for (std::size_t i = 0; i < count; ++i) task(i);
        return;
    }
    std::mutex failureMutex;
    std::size_t failedIndex = count;
    std::exception_ptr failure;
    // Each call takes the first index left of those its worker prefers (w, w + workers, ...),
    // else the first left of all: from one read to the next a thread mostly writes the same
    // memory (the same piece of the read buffer, the same traces' storage when the caller reuses
    // it), still in its own cache, while no index waits for a thread that is held up.
    const std::size_t stride = pool->workers();
    std::unique_ptr<std::atomic<bool>[]> taken(new std::atomic<bool>[count]);
    for (std::size_t i = 0; i < count; ++i) taken[i].store(false, std::memory_order_relaxed);
    const auto claim = [&](unsigned worker) {
        for (std::size_t i = worker; i < count; i += stride)
            if (!taken[i].exchange(true, std::memory_order_relaxed)) return i;
        for (std::size_t i = 0;; ++i)
            if (!taken[i].exchange(true, std::memory_order_relaxed)) return i;
    };
    pool->run(count, [&](std::size_t, unsigned worker) {
        const std::size_t i = claim(worker);
        try {
            task(i);
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (i < failedIndex) {
                failedIndex = i;
                failure = std::current_exception();
            }
        }
    });
    if (failure) std::rethrow_exception(failure);
}

bool fitsSamplePositions(double x) {
    return std::isfinite(x) && std::fabs(x) < 9223372036854775808.0;
}

}  // namespace

bool SignalDataReader::decodesOnlyFiniteSamples(const EDFChannel& channel) {
    if (!channel.hasValidCalibration()) return false;
    const Calibration c = calibrationOf(channel);
    if (!std::isfinite(c.physicalMin) || !std::isfinite(c.physicalRange) || !std::isfinite(c.digitalMin) ||
        !std::isfinite(c.digitalRange))
        return false;
    // Each step of the decoding (a subtraction, a product and a quotient by a constant, a sum
    // with one) is monotone in the digital value and rounds monotonically, and a step that
    // overflows leaves the result infinite or NaN. So when the smallest and the largest digital
    // value of the format decode to finite values, every value between them does too.
    const bool wide = channel.bytesPerSample.value_or(2) == 3;
    const SampleFormat format = wide ? SampleFormat::int24LittleEndian : SampleFormat::int16LittleEndian;
    const unsigned char extremes16[] = {0x00, 0x80, 0xff, 0x7f};
    const unsigned char extremes24[] = {0x00, 0x00, 0x80, 0xff, 0xff, 0x7f};
    double decoded[2];
    sampledecoding::decoders()[format](wide ? extremes24 : extremes16, 2, decoded, c);
    return std::isfinite(decoded[0]) && std::isfinite(decoded[1]);
}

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
        plan.format = b == 3 ? SampleFormat::int24LittleEndian : SampleFormat::int16LittleEndian;
        // Channels mostly share one calibration: the choice is asked for when it changes.
        plan.append =
            !plans.empty() && plans.back().format == plan.format &&
                    std::memcmp(&plans.back().calibration, &plan.calibration, sizeof(Calibration)) == 0
                ? plans.back().append
                : sampledecoding::appender(plan.format, plan.calibration);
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

        for (ChannelPlan& p : plans) p.trace.samples.reserve(static_cast<std::size_t>(p.end - p.first));

        if (recordBytes <= kSmallRecordBytes || recordBytes <= 4 * neededPerRecord) {
            // Most of every record is needed: read chunks of whole records, from the first needed
            // byte of the chunk's first record to the last needed byte of its last record, then
            // decode them channel by channel, so each trace is written in one stream. A large read
            // is shared out among the frame pool's threads twice a chunk: first the chunk's bytes
            // in a few large pieces, then its channels in groups of about equal size.
            const std::int64_t records = hi - lo + 1;
            FramePool& pool = FramePool::shared();
            const bool parallel = pool.workers() > 1 && records * neededPerRecord >= kParallelReadBytes;
            const std::int64_t perChunk =
                std::max<std::int64_t>(1, (parallel ? kChunkBytes : kRunBufferBytes) / recordBytes);
            const std::int64_t spanBytes = spanHi - spanLo;
            const ReadBuffer buffer((std::min(perChunk, records) - 1) * recordBytes + spanBytes);

            // Plans [groupStart[g], groupStart[g + 1]) make group g: one group a thread. Twice as
            // many smaller groups read a whole file in the page cache about 7 % slower on 8 CPUs,
            // quiet or with half of them busy elsewhere: the spare groups balanced less than
            // their extra turns cost.
            std::vector<std::size_t> groupStart{0};
            if (parallel) {
                const std::int64_t groups =
                    std::min<std::int64_t>(static_cast<std::int64_t>(plans.size()), pool.workers());
                std::int64_t sum = 0;
                for (std::size_t i = 0; i + 1 < plans.size(); ++i) {
                    sum += plans[i].samplesPerRecord * plans[i].bytesPerSample;
                    if (sum * groups >= neededPerRecord * static_cast<std::int64_t>(groupStart.size()))
                        groupStart.push_back(i + 1);
                }
            }
            groupStart.push_back(plans.size());
            const std::size_t groups = groupStart.size() - 1;

            for (std::int64_t k0 = lo; k0 <= hi; k0 += perChunk) {
                cancel.throwIfCancelled();
                const std::int64_t k1 = std::min(hi, k0 + perChunk - 1);
                const std::int64_t want = (k1 - k0) * recordBytes + spanBytes;
                const std::int64_t offset = recordStart(k0) + spanLo;

                // The bytes read are those up to the first piece that came back short (the end of
                // the file); the failure of the earliest failing piece is the one reported.
                const std::int64_t pieces =
                    parallel ? std::clamp<std::int64_t>(want / kPieceBytes, 1, pool.workers()) : 1;
                const std::int64_t pieceBytes = (want + pieces - 1) / pieces;
                unsigned char* const data = buffer.at(offset);
                std::vector<std::int64_t> got(static_cast<std::size_t>(pieces), 0);
                runTasks(parallel ? &pool : nullptr, got.size(), [&](std::size_t i) {
                    const std::int64_t from = static_cast<std::int64_t>(i) * pieceBytes;
                    const std::int64_t size = std::min(pieceBytes, want - from);
                    got[i] = size > 0 ? file.readAt(data + from, size, offset + from) : 0;
                });
                std::int64_t valid = 0;
                for (std::size_t i = 0; i < got.size(); ++i) {
                    valid += got[i];
                    if (got[i] < std::min(pieceBytes, want - static_cast<std::int64_t>(i) * pieceBytes))
                        break;
                }
                cancel.throwIfCancelled();

                // Where a channel's needed bytes of record k start in the buffer.
                const auto at = [&](const ChannelPlan& p, std::int64_t k) {
                    return (k - k0) * recordBytes - spanLo + p.blockOffset +
                           recordPart(p, k).first * p.bytesPerSample;
                };
                for (const ChannelPlan& p : plans) {
                    const std::int64_t last = std::min(k1, p.lastRecord);
                    if (last < std::max(k0, p.firstRecord)) continue;
                    const auto [from, to] = recordPart(p, last);
                    if (at(p, last) + (to - from) * p.bytesPerSample > valid)
                        throw ImportError(ImportError::Code::signalReadFailed);
                }
                runTasks(parallel ? &pool : nullptr, groups, [&](std::size_t g) {
                    for (std::size_t i = groupStart[g]; i < groupStart[g + 1]; ++i) {
                        if (cancel.isCancelled()) return;  // thrown below
                        ChannelPlan& p = plans[i];
                        for (std::int64_t k = std::max(k0, p.firstRecord); k <= std::min(k1, p.lastRecord);
                             ++k) {
                            const auto [from, to] = recordPart(p, k);
                            appendSamples(p, data + at(p, k), to - from);
                        }
                    }
                });
            }
            cancel.throwIfCancelled();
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
                    const std::int64_t size = (to - from) * p.bytesPerSample;
                    const std::int64_t offset = recordStart(k) + p.blockOffset + from * p.bytesPerSample;
                    unsigned char* const data = buffer.at(offset);
                    if (file.readAt(data, size, offset) < size)
                        throw ImportError(ImportError::Code::signalReadFailed);
                    appendSamples(p, data, to - from);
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
