/*
 * Describes a small recording once and derives two views of it: header() gives the parsed form and
 * bytes() the file content. Both read the same channel list, record count and duration, so the
 * offsets and rates in the header fit the samples in the file. A test fills Fixture, calls write()
 * to get the file, and hands header() to the code it tests. Sample values come from a function of
 * the sample index, so a test can work out the expected value at a position without storing data.
 */
#pragma once

// Writes small EDF/BDF files byte by byte for the sample reader's tests, together with the
// header a parser gives for them (built by hand, so these tests do not depend on the parser).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Uuid.h"
#include "model/edf/EDFHeader.h"

namespace nevo::testing {

// The default ranges map one digital step to 0.1 of the unit: 6553.5 over 65535 steps. A BDF test
// that wants the 24-bit range has to set the digital limits itself.
struct FixtureChannel {
    std::string label = "EEG";
    std::string unit = "uV";
    double physicalMin = -3276.8;
    double physicalMax = 3276.7;
    std::int64_t digitalMin = -32768;
    std::int64_t digitalMax = 32767;
    std::int64_t samplesPerRecord = 4;
    bool annotation = false;
    // Digital value of sample i (counted over the whole file) of this channel.
    std::function<std::int64_t(std::int64_t)> digital = [](std::int64_t i) { return i; };
    // Raw bytes of record k instead of `digital` (annotation blocks), padded with zeros.
    std::function<std::string(std::int64_t)> rawRecord;
};

struct Fixture {
    bool bdf = false;
    std::string reserved;
    // Divides samplesPerRecord to give the sample rate in header(), so it must not be zero if the
    // rate is to be finite.
    double recordDuration = 1;
    std::int64_t records = 10;
    std::vector<FixtureChannel> channels;
    // Copied into the header and not used by bytes(). A test with gaps writes the matching onsets
    // itself through rawRecord.
    std::optional<std::vector<RecordedSegment>> segments;

    std::int64_t bytesPerSample() const { return bdf ? 3 : 2; }

    static std::string field(const std::string& text, std::size_t width) {
        std::string out = text.substr(0, width);
        out.resize(width, ' ');
        return out;
    }
    // Strips the trailing zeros of std::to_string so that values fit the 8-byte fields: -3276.8 is
    // printed as "-3276.800000" and becomes "-3276.8". For 10 the zeros after the point go, then
    // the point, and the loop ends there, so "10" keeps its own zero. More than six decimals are
    // lost.
    static std::string number(double v) {
        std::string s = std::to_string(v);
        while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
            const bool dot = s.back() == '.';
            s.pop_back();
            if (dot) break;
        }
        return s;
    }

    // Channel ids are random on each call, so two headers of one fixture differ in them. Keep a
    // single result when ids have to match.
    EDFHeader header() const {
        EDFHeader h;
        // The header holds text, so the file's byte 0xFF appears here as its UTF-8 form C3 BF. The
        // literal is split because a hex escape would otherwise take the B of BIOSEMI as a further
        // digit.
        h.version = bdf ? std::string(
                              "\xC3\xBF"
                              "BIOSEMI")
                        : "0";
        const auto ns = static_cast<std::int64_t>(channels.size());
        h.headerBytes = 256 * (ns + 1);
        h.reserved = reserved;
        h.numberOfDataRecords = records;
        h.durationOfDataRecord = recordDuration;
        h.numberOfSignals = ns;
        h.bytesPerSample = bytesPerSample();
        // Counts bytes, not samples, from the start of a data record. Two EDF channels of 4
        // samples get offsets 0 and 8, and the final value 16 is the record size.
        std::int64_t offset = 0;
        for (std::int64_t i = 0; i < ns; ++i) {
            const FixtureChannel& c = channels[static_cast<std::size_t>(i)];
            EDFChannel ch;
            ch.id = Uuid::random();
            ch.index = i;
            ch.label = c.label;
            ch.physicalDimension = c.unit;
            ch.physicalMin = c.physicalMin;
            ch.physicalMax = c.physicalMax;
            ch.digitalMin = c.digitalMin;
            ch.digitalMax = c.digitalMax;
            ch.samplesPerDataRecord = c.samplesPerRecord;
            ch.sampleRate = static_cast<double>(c.samplesPerRecord) / recordDuration;
            ch.isAnnotationChannel = c.annotation;
            if (bdf) ch.bytesPerSample = 3;
            h.channels.push_back(ch);
            h.channelRecordOffsets.push_back(offset);
            offset += c.samplesPerRecord * bytesPerSample();
        }
        h.bytesPerDataRecord = offset;
        h.discontinuousSegments = segments;
        return h;
    }

    std::string bytes() const {
        const EDFHeader h = header();
        std::string out;
        // Here the raw byte 0xFF is written, unlike the UTF-8 text in header(). Either branch
        // fills exactly 8 bytes.
        out += bdf ? std::string(
                         "\xFF"
                         "BIOSEMI")
                   : field("0", 8);
        // Date and time are already 8 characters long, so they need no padding.
        out += field("X X X X", 80) + field("Startdate X X X X", 80) + "01.01.20" + "00.00.00";
        out += field(std::to_string(h.headerBytes), 8) + field(reserved, 44);
        out += field(std::to_string(records), 8) + field(number(recordDuration), 8);
        out += field(std::to_string(channels.size()), 4);
        // Writes one field for all channels before the next field starts, as the format demands.
        // The calls below must keep their order and widths, which add up to 256 bytes per channel.
        const auto each = [&](auto&& f, std::size_t width) {
            for (const FixtureChannel& c : channels) out += field(f(c), width);
        };
        each([](const FixtureChannel& c) { return c.label; }, 16);
        each([](const FixtureChannel&) { return std::string(); }, 80);
        each([](const FixtureChannel& c) { return c.unit; }, 8);
        each([](const FixtureChannel& c) { return number(c.physicalMin); }, 8);
        each([](const FixtureChannel& c) { return number(c.physicalMax); }, 8);
        each([](const FixtureChannel& c) { return std::to_string(c.digitalMin); }, 8);
        each([](const FixtureChannel& c) { return std::to_string(c.digitalMax); }, 8);
        each([](const FixtureChannel&) { return std::string(); }, 80);
        each([](const FixtureChannel& c) { return std::to_string(c.samplesPerRecord); }, 8);
        each([](const FixtureChannel&) { return std::string(); }, 32);
        const std::int64_t b = bytesPerSample();
        for (std::int64_t k = 0; k < records; ++k) {
            for (const FixtureChannel& c : channels) {
                // An empty std::function tests false, so channels without rawRecord go on to the
                // sample loop. The resize also cuts a block that is too long, which keeps the next
                // channel at its offset.
                if (c.rawRecord) {
                    std::string block = c.rawRecord(k);
                    block.resize(static_cast<std::size_t>(c.samplesPerRecord * b), '\0');
                    out += block;
                    continue;
                }
                for (std::int64_t j = 0; j < c.samplesPerRecord; ++j) {
                    // The sample index runs on across records: with 4 samples per record, record 2
                    // and j = 1 ask for sample 9. The cast keeps the two's complement bits and the
                    // loop writes the low bytes first, so -2 becomes FE FF in EDF and FE FF FF in
                    // BDF. Values outside the sample width lose their high bits.
                    const auto v = static_cast<std::uint32_t>(c.digital(k * c.samplesPerRecord + j));
                    for (std::int64_t byte = 0; byte < b; ++byte)
                        out += static_cast<char>((v >> (8 * byte)) & 0xFF);
                }
            }
        }
        return out;
    }

    // Dropping bytes leaves the header's record count as it was, which gives a file whose last
    // record is cut short. The count must not exceed the file size, since the subtraction is
    // unsigned.
    void write(const std::filesystem::path& path, std::int64_t dropTrailingBytes = 0) const {
        std::string data = bytes();
        data.resize(data.size() - static_cast<std::size_t>(dropTrailingBytes));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read right after the call.
        std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
    }
};

}  // namespace nevo::testing
