// Writing a planned segment: whole source records, copied, thinned or low-pass filtered and
// decimated, with a fresh annotation signal.
#include <cmath>
#include <map>

#include "base/Files.h"
#include "export/AntiAliasingFilter.h"
#include "export/EDFSegmentPlan.h"
#include "export/EDFWriteFormat.h"
#include "export/RecordingSourceFile.h"

namespace nevo {
namespace {

// Samples are little-endian two's complement. Each byte passes through unsigned char first,
// because a plain char of 0x80 or more may be negative and its sign bits would overwrite the
// higher bytes.
double decodeSample(const char* p, int bytesPerSample) {
    const auto b0 = static_cast<std::uint32_t>(static_cast<unsigned char>(p[0]));
    const auto b1 = static_cast<std::uint32_t>(static_cast<unsigned char>(p[1]));
    if (bytesPerSample == 3) {
        const auto b2 = static_cast<std::uint32_t>(static_cast<unsigned char>(p[2]));
        std::int32_t v = static_cast<std::int32_t>(b0 | (b1 << 8) | (b2 << 16));
        // Sign extension from 24 to 32 bits: the bytes FF FF FF assemble to 16777215, and
        // subtracting 16777216 gives -1.
        if (v & 0x800000) v -= 0x1000000;
        return v;
    }
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b0 | (b1 << 8)));
}

}  // namespace

// The inverse of decodeSample, lowest byte first: -2 at two bytes becomes FE FF. Bits above the
// sample width are dropped without a check, so the caller must pass a value already inside the
// digital range.
void appendDigitalSample(std::int64_t value, int bytesPerSample, std::string& out) {
    const auto v = static_cast<std::uint64_t>(value);
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    if (bytesPerSample == 3) out.push_back(static_cast<char>((v >> 16) & 0xFF));
}

// Checks the plan against the header, builds the new header, then streams the records in batches.
// The result counts the low-pass samples that had to be clamped to the channel's digital range;
// copied and thinned samples are never counted.
std::int64_t EDFSegmentPlan::writeSegment(const std::filesystem::path& source, const EDFHeader& header,
                                          const std::vector<EDFAnnotatedCopyWriter::Entry>& annotations,
                                          const std::filesystem::path& destination,
                                          const CancellationToken& cancel) const {
    using Kind = Method::Kind;
    if (channels.empty()) throw EDFSegmentError(EDFSegmentError::Code::noChannels);
    if (sourceRecords.empty()) throw EDFSegmentError(EDFSegmentError::Code::noRecordedData);
    const int bps = header.bytesPerSample == 3 ? 3 : 2;
    // Laid out before anything else because the header and the output record size both need its
    // capacity, and recordBytes supplies the annotation bytes that close each output record.
    const auto plan =
        EDFAnnotatedCopyWriter::layout(annotations, recordOnsets, bps, isDiscontinuous, 0, recordDuration);

    const RecordingSourceFile src(source);
    // A zero or negative header size leaves this empty and is reported like a short read, as
    // record 0 being unreadable.
    std::string headerBytes(static_cast<std::size_t>(std::max<std::int64_t>(0, header.headerBytes)), '\0');
    if (headerBytes.empty() || src.readAt(headerBytes.data(), headerBytes.size(), 0) < headerBytes.size())
        throw EDFSegmentError::unreadableRecord(0);

    const auto recordSize = static_cast<std::size_t>(std::max<std::int64_t>(0, header.bytesPerDataRecord));
    // matched, offsets and later filtered are parallel to channels: entry k of each belongs to
    // plan channel k, so every pass of this loop must push to both or throw.
    std::vector<EDFChannel> matched;
    std::vector<std::size_t> offsets;  // of each plan channel within a source record
    std::map<std::int64_t, std::string> prefiltering;
    std::map<std::int64_t, std::int64_t> samplesPerRecord;
    for (const Channel& c : channels) {
        const EDFChannel* found = nullptr;
        for (const EDFChannel& ch : header.channels)
            if (ch.index == c.index) found = &ch;
        // A negative index turns into a huge unsigned value here, so the range check below rejects
        // it too.
        const auto index = static_cast<std::size_t>(c.index);
        if (!found || index >= header.channelRecordOffsets.size())
            throw EDFSegmentError::channelNotExportable("Channel " + std::to_string(c.index + 1));
        // The product test keeps thinning inside the source record: with factor 4 and 256 source
        // samples, at most 64 output samples per record pass. A copied channel is tested with 1 in
        // place of its factor, though the factor itself must still be at least 1.
        const auto offset = static_cast<std::size_t>(header.channelRecordOffsets[index]);
        // A plan that does not match the header's record layout cannot be read safely.
        if (c.sourceSamplesPerRecord != found->samplesPerDataRecord ||
            offset + static_cast<std::size_t>(found->samplesPerDataRecord * bps) > recordSize ||
            c.method.factor < 1 ||
            c.samplesPerRecord * (c.method.kind == Kind::copy ? 1 : c.method.factor) >
                found->samplesPerDataRecord)
            throw EDFSegmentError::channelNotExportable(found->label);
        matched.push_back(*found);
        offsets.push_back(offset);
        // Copied channels get no entry, since they write all their source samples and the count in
        // the source header still holds.
        if (c.method.kind != Kind::copy) samplesPerRecord[c.index] = c.samplesPerRecord;
        if (c.method.kind == Kind::lowPass && filter)
            prefiltering[c.index] =
                combinedPrefiltering(existingPrefiltering(headerBytes, header, c.index),
                                     segmentPrefilteringText(c.sourceSampleRate, filter->targetSampleRate));
    }
    // The annotation capacity is passed in samples, not bytes: 120 bytes are 60 samples at two
    // bytes each but 40 at three.
    const std::string headerOut = EDFAnnotatedCopyWriter::copyHeader(
        headerBytes, header, matched, plan.capacityBytes / bps,
        static_cast<std::int64_t>(sourceRecords.size()), isDiscontinuous, prefiltering, samplesPerRecord);

    // One filter per decimation factor, shared by the channels that use that factor.
    std::map<std::int64_t, std::vector<double>> taps;
    std::int64_t margin = 0;
    std::size_t outRecordSize = static_cast<std::size_t>(plan.capacityBytes);
    for (const Channel& c : channels) {
        outRecordSize += static_cast<std::size_t>(c.samplesPerRecord * bps);
        if (c.method.kind != Kind::lowPass) continue;
        auto& t = taps[c.method.factor];
        if (t.empty()) t = antiAliasingTaps(c.method.factor);
        // The filter reaches h samples to each side of its centre. The margin is that reach in
        // whole records, rounded up, and the largest over all low-pass channels: h = 300 with 256
        // samples per record gives (300 + 255) / 256 = 2 records.
        const auto h = static_cast<std::int64_t>((t.size() - 1) / 2);
        margin = std::max(
            margin, (h + c.sourceSamplesPerRecord - 1) / std::max<std::int64_t>(1, c.sourceSamplesPerRecord));
    }
    // Keeps a window, margins included, near 16777216 bytes. Records of 65536 bytes with a margin
    // of 2 give 256 - 4 = 252 records per batch; very large records still advance one at a time.
    const std::int64_t batchRecords = std::max<std::int64_t>(
        1, (16777216 / std::max<std::int64_t>(header.bytesPerDataRecord, 1)) - 2 * margin);

    std::int64_t clipped = 0;
    files::writeAtomically(destination, [&](const std::function<void(std::string_view)>& put) {
        put(headerOut);
        std::string window;
        std::string out;
        std::vector<double> block;
        std::vector<double> extended;
        std::vector<std::vector<std::int32_t>> filtered(channels.size());
        std::vector<double> values;
        for (const Run& run : runs) {
            const std::int64_t segmentLast = run.segmentFirstRecord + run.segmentRecordCount - 1;
            for (std::int64_t p = run.recordsBegin; p < run.recordsEnd;) {
                // Checked once per batch, so a cancellation takes effect between batches and
                // leaves by exception through writeAtomically.
                cancel.throwIfCancelled();
                const std::int64_t b = std::min(run.recordsEnd - p, batchRecords);
                // Only the batch's first source record is looked up; the others are taken as f +
                // j. The entries of sourceRecords within a run must therefore be consecutive.
                const std::int64_t f = sourceRecords[static_cast<std::size_t>(p)];
                // The margin may take in records outside the exported run, but not outside its
                // segment, so the filter does not mix samples from separate segments. With f = 10,
                // b = 5, margin 2 and a segment of 9 to 20, the window is records 9 to 16.
                const std::int64_t r0 = std::max(f - margin, run.segmentFirstRecord);
                const std::int64_t r1 = std::min(f + b - 1 + margin, segmentLast);
                const auto windowRecords = static_cast<std::size_t>(r1 - r0 + 1);
                window.resize(windowRecords * recordSize);
                // A zero record size makes the window empty, and a read of no bytes would pass the
                // length test, hence the second condition. The error names the window's first
                // record, wherever the read stopped.
                if (src.readAt(window.data(), window.size(),
                               header.headerBytes + r0 * header.bytesPerDataRecord) < window.size() ||
                    window.empty())
                    throw EDFSegmentError::unreadableRecord(r0);

                for (std::size_t k = 0; k < channels.size(); ++k) {
                    const Channel& c = channels[k];
                    if (c.method.kind != Kind::lowPass) continue;
                    const auto spr = static_cast<std::size_t>(c.sourceSamplesPerRecord);
                    // Gathers the channel's samples, interleaved by record in the file, into one
                    // continuous series, so filtering runs across record boundaries.
                    block.resize(windowRecords * spr);
                    for (std::size_t r = 0; r < windowRecords; ++r) {
                        const char* at = window.data() + r * recordSize + offsets[k];
                        for (std::size_t s = 0; s < spr; ++s)
                            block[r * spr + s] = decodeSample(at + s * bps, bps);
                    }
                    const std::size_t n = static_cast<std::size_t>(c.samplesPerRecord * b);
                    values.resize(n);
                    // The start position skips the leading margin: with f = 10 and r0 = 9 it is
                    // one record of samples. Margin samples only feed the filter; values receives
                    // just the samples of the b exported records.
                    decimateBlock(block, static_cast<std::size_t>(f - r0) * spr, c.method.factor,
                                  taps[c.method.factor], values, extended);
                    auto& digital = filtered[k];
                    digital.resize(n);
                    const EDFChannel& ch = matched[k];
                    for (std::size_t i = 0; i < n; ++i) {
                        // Rounding comes before the range test, so 32767.4 against a maximum of
                        // 32767 is kept and not counted as clipped. Comparing as double also keeps
                        // out-of-range values away from the integer cast.
                        const double v = std::round(values[i]);
                        if (v < static_cast<double>(ch.digitalMin)) {
                            digital[i] = static_cast<std::int32_t>(ch.digitalMin);
                            ++clipped;
                        } else if (v > static_cast<double>(ch.digitalMax)) {
                            digital[i] = static_cast<std::int32_t>(ch.digitalMax);
                            ++clipped;
                        } else {
                            digital[i] = static_cast<std::int32_t>(v);
                        }
                    }
                }

                out.clear();
                out.reserve(outRecordSize * static_cast<std::size_t>(b));
                // Each output record holds the channels in plan order and then the annotation
                // signal.
                for (std::int64_t j = 0; j < b; ++j) {
                    const char* record = window.data() + static_cast<std::size_t>(f + j - r0) * recordSize;
                    for (std::size_t k = 0; k < channels.size(); ++k) {
                        const Channel& c = channels[k];
                        const char* at = record + offsets[k];
                        switch (c.method.kind) {
                            case Kind::copy:
                                out.append(at, static_cast<std::size_t>(c.sourceSamplesPerRecord * bps));
                                break;
                            case Kind::keepEvery:
                                // Takes samples 0, factor, 2 × factor and so on as raw bytes,
                                // starting again at sample 0 in every record.
                                for (std::int64_t s = 0; s < c.samplesPerRecord; ++s)
                                    out.append(at + s * c.method.factor * bps, static_cast<std::size_t>(bps));
                                break;
                            case Kind::lowPass: {
                                // filtered[k] holds the whole batch back to back, so record j
                                // starts j × samplesPerRecord samples in.
                                const auto* d = filtered[k].data() + j * c.samplesPerRecord;
                                for (std::int64_t s = 0; s < c.samplesPerRecord; ++s)
                                    appendDigitalSample(d[s], bps, out);
                                break;
                            }
                        }
                    }
                    // Indexed by position in the output, not by source record number, to match the
                    // onsets given to layout.
                    out += plan.recordBytes[static_cast<std::size_t>(p + j)];
                }
                put(out);
                p += b;
            }
        }
    });
    return clipped;
}

}  // namespace nevo
