#include "signal/SignalDataReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "model/RecordingTimeline.h"
#include "signal/ScientificSignalError.h"
#include "signal/VoltageUnits.h"

namespace nevo {

static_assert(std::endian::native == std::endian::little, "sample decoding assumes a little-endian host");

namespace {

// Whole record runs are read in pieces of about this size into a buffer that each thread keeps
// for its next reads, so that paging through a recording does not map fresh memory every time.
constexpr std::int64_t kRunBufferBytes = 1 << 20;
// Records up to this size are always read whole, whatever share of them is needed.
constexpr std::int64_t kSmallRecordBytes = 64 << 10;

class FileHandle {
public:
    explicit FileHandle(const std::filesystem::path& path) {
        do {
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "open " + path.string());
    }
    ~FileHandle() { ::close(fd_); }  // an error while closing a read-only handle changes nothing
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
    std::int64_t readAt(unsigned char* into, std::int64_t size, std::int64_t offset) const {
        std::int64_t done = 0;
        while (done < size) {
            const ssize_t got =
                ::pread(fd_, into + done, static_cast<std::size_t>(size - done), offset + done);
            if (got < 0) {
                if (errno == EINTR) continue;
                throw std::system_error(errno, std::generic_category(), "read");
            }
            if (got == 0) break;
            done += got;
        }
        return done;
    }

private:
    int fd_ = -1;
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
    const double* table = nullptr;  // physical value of every 16-bit digital value, when made
    SignalTrace trace;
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

// Decodes `count` samples into `out`. The fixed-size inner blocks let the compiler keep the
// arithmetic in vector registers.
template <std::int32_t (*Digital)(const unsigned char*, std::int64_t)>
inline void decodeBlock(const unsigned char* bytes, std::int64_t count, double* out, const Calibration& c) {
    constexpr std::int64_t kLanes = 8;
    const double pmin = c.physicalMin, range = c.physicalRange, dmin = c.digitalMin, span = c.digitalRange;
    std::int64_t i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        double d[kLanes];
        for (std::int64_t j = 0; j < kLanes; ++j) d[j] = static_cast<double>(Digital(bytes, i + j));
        for (std::int64_t j = 0; j < kLanes; ++j) out[i + j] = pmin + range * (d[j] - dmin) / span;
    }
    for (; i < count; ++i) out[i] = pmin + range * (static_cast<double>(Digital(bytes, i)) - dmin) / span;
}

void decode16(const unsigned char* bytes, std::int64_t count, double* out, const Calibration& c) {
    decodeBlock<digital16>(bytes, count, out, c);
}

void decode24(const unsigned char* bytes, std::int64_t count, double* out, const Calibration& c) {
    decodeBlock<digital24>(bytes, count, out, c);
}

Calibration calibrationOf(const EDFChannel& ch) {
    return {ch.physicalMin, ch.physicalMax - ch.physicalMin, static_cast<double>(ch.digitalMin),
            static_cast<double>(ch.digitalMax - ch.digitalMin)};
}

// The physical value of each of the 65536 16-bit digital values under one calibration, computed
// with the same formula: decoding through it gives the same numbers without a division per
// sample. Each thread keeps the last few tables, so paging through a recording whose channels
// share a calibration builds them once.
class CalibrationTables {
public:
    static constexpr std::size_t kKept = 4;
    static constexpr std::int64_t kValues = 65536;

    // Starts a read: tables handed out during it stay valid until the next one begins.
    void beginRead() { ++generation_; }

    // The table for `c`, made when `make` and a slot not in use by this read is free.
    const double* find(const Calibration& c, bool make) {
        for (Entry& e : entries_)
            if (e.calibration == c) {
                e.generation = generation_;
                return e.values.data();
            }
        if (!make) return nullptr;
        Entry* slot = nullptr;
        if (entries_.size() < kKept) {
            slot = &entries_.emplace_back();
        } else {
            for (Entry& e : entries_)
                if (e.generation != generation_ && (!slot || e.generation < slot->generation)) slot = &e;
            if (!slot) return nullptr;
        }
        slot->calibration = c;
        slot->generation = generation_;
        slot->values.resize(kValues);
        for (std::int64_t d = -32768; d < 32768; ++d)
            slot->values[static_cast<std::size_t>(d + 32768)] =
                c.physicalMin + c.physicalRange * (static_cast<double>(d) - c.digitalMin) / c.digitalRange;
        return slot->values.data();
    }

    static CalibrationTables& forThisThread() {
        thread_local CalibrationTables tables;
        return tables;
    }

private:
    struct Entry {
        Calibration calibration{};
        std::vector<double> values;
        std::uint64_t generation = 0;
    };
    std::vector<Entry> entries_;  // never more than kKept, so never reallocated after reserve
    std::uint64_t generation_ = 0;

public:
    CalibrationTables() { entries_.reserve(kKept); }
};

void decodeTable16(const unsigned char* bytes, std::int64_t count, double* out, const double* table) {
    for (std::int64_t i = 0; i < count; ++i) out[i] = table[digital16(bytes, i) + 32768];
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
    // Records come in order, so the part is appended; it is decoded through a small buffer that
    // stays in the cache, and the trace's storage (reserved at its final size) is written once.
    std::vector<double>& samples = plan.trace.samples;
    const Calibration c = calibrationOf(*plan.channel);
    constexpr std::int64_t kChunk = 1024;
    double chunk[kChunk];
    for (std::int64_t done = 0; done < to - from; done += kChunk) {
        const std::int64_t n = std::min(kChunk, to - from - done);
        if (plan.bytesPerSample == 3)
            decode24(bytes + done * 3, n, chunk, c);
        else if (plan.table)
            decodeTable16(bytes + done * 2, n, chunk, plan.table);
        else
            decode16(bytes + done * 2, n, chunk, c);
        samples.insert(samples.end(), chunk, chunk + n);
    }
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
        t.samples.reserve(static_cast<std::size_t>(end - first));
        t.unit = ch->physicalDimension;
        t.originalUnit = ch->physicalDimension;
        t.firstSampleIndex = first;
        t.requestedStartTime = start;
        t.requestedEndTime = start + duration;
        t.edfTimeOriginSeconds = header_.firstRecordOnsetSeconds;
        plans.push_back(std::move(plan));
    }

    // 16-bit channels that share a calibration decode through a table when they hold enough
    // samples to repay it (or a table for it is already at hand).
    CalibrationTables& tables = CalibrationTables::forThisThread();
    tables.beginRead();
    for (std::size_t i = 0; i < plans.size(); ++i) {
        ChannelPlan& p = plans[i];
        if (p.bytesPerSample != 2) continue;
        const Calibration c = calibrationOf(*p.channel);
        std::int64_t sharing = 0;
        for (const ChannelPlan& q : plans)
            if (q.bytesPerSample == 2 && calibrationOf(*q.channel) == c) sharing += q.end - q.first;
        p.table = tables.find(c, sharing >= CalibrationTables::kValues);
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
            const std::int64_t perRun = std::max<std::int64_t>(1, kRunBufferBytes / recordBytes);
            const std::int64_t bufferBytes =
                (std::min(perRun, hi - lo + 1) - 1) * recordBytes + (spanHi - spanLo);
            const ReadBuffer buffer(bufferBytes);
            for (std::int64_t k0 = lo; k0 <= hi; k0 += perRun) {
                const std::int64_t k1 = std::min(hi, k0 + perRun - 1);
                const std::int64_t want = (k1 - k0) * recordBytes + (spanHi - spanLo);
                const std::int64_t got = file.readAt(buffer.data(), want, recordStart(k0) + spanLo);
                for (std::int64_t k = k0; k <= k1; ++k) {
                    cancel.throwIfCancelled();
                    const std::int64_t base = (k - k0) * recordBytes - spanLo;
                    for (ChannelPlan& p : plans) {
                        if (k < p.firstRecord || k > p.lastRecord) continue;
                        const std::int64_t at =
                            base + p.blockOffset + recordPart(p, k).first * p.bytesPerSample;
                        decodeRecordPart(p, k, buffer.data() + at, got - at);
                    }
                }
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
    for (const ChannelPlan& p : plans)
        if (static_cast<std::int64_t>(p.trace.samples.size()) != p.end - p.first)
            throw ImportError(ImportError::Code::signalReadFailed);

    std::vector<SignalTrace> traces;
    traces.reserve(plans.size());
    for (ChannelPlan& p : plans) traces.push_back(std::move(p.trace));
    return traces;
}

}  // namespace nevo
