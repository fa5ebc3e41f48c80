#pragma once

// Small EDF/BDF files written byte by byte for the tests, together with the header a parser
// gives for them (built by hand, so the tests that read samples or copy files do not depend on
// the parser). Every header field is written from a typed value, and each can be replaced by raw
// text (`texts`) so that the header reader's tests can also write broken headers; the file can
// hold fewer or more records than its header says, trailing bytes, or be cut short.

#include <algorithm>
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

// One fixed-width header field: cut to `width`, padded with spaces.
inline std::string edfField(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// The shortest text of a header number as the tests write it ("-3276.8", "0.5", "1").
inline std::string edfNumber(double v) {
    std::string s = std::to_string(v);
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
        const bool dot = s.back() == '.';
        s.pop_back();
        if (dot) break;
    }
    return s;
}

struct EdfTestSignal {
    std::string label = "EEG";
    std::string transducer;
    std::string unit = "uV";
    double physicalMin = -3276.8;
    double physicalMax = 3276.7;
    std::int64_t digitalMin = -32768;
    std::int64_t digitalMax = 32767;
    std::string prefiltering;
    std::int64_t samplesPerRecord = 4;
    bool annotation = false;
    // Digital value of sample i (counted over the whole file) of this signal.
    std::function<std::int64_t(std::int64_t)> digital = [](std::int64_t i) { return i; };
    // Raw bytes of record k instead of `digital` (annotation blocks), cut or padded with zeros
    // to the block.
    std::function<std::string(std::int64_t)> rawRecord;

    // Header texts written in place of the typed values above.
    struct Texts {
        std::optional<std::string> physicalMin, physicalMax, digitalMin, digitalMax, samples;
    } texts;
};

// Record k's time-keeping TAL: onsets[k] (or "+<k * duration>" past the list) and two 0x14.
inline std::function<std::string(std::int64_t)> timekeeping(std::vector<std::string> onsets = {},
                                                            double duration = 1) {
    return [onsets = std::move(onsets), duration](std::int64_t k) {
        const std::string onset = k < static_cast<std::int64_t>(onsets.size())
                                      ? onsets[static_cast<std::size_t>(k)]
                                      : "+" + edfNumber(static_cast<double>(k) * duration);
        return onset + "\x14\x14";
    };
}

// The "EDF Annotations" / "BDF Annotations" signal with time-keeping TALs.
inline EdfTestSignal annotationSignal(std::int64_t samples = 30, bool bdf = false,
                                      std::vector<std::string> onsets = {}, double duration = 1) {
    EdfTestSignal g;
    g.label = bdf ? "BDF Annotations" : "EDF Annotations";
    g.unit = "";
    g.physicalMin = -1;
    g.physicalMax = 1;
    g.digitalMin = bdf ? -8388608 : -32768;
    g.digitalMax = bdf ? 8388607 : 32767;
    g.samplesPerRecord = samples;
    g.annotation = true;
    g.rawRecord = timekeeping(std::move(onsets), duration);
    return g;
}

struct EdfTestFile {
    bool bdf = false;  // version bytes 0xFF "BIOSEMI", 3-byte samples
    std::string patient = "X X X X";
    std::string recording = "Startdate X X X X";
    std::string startDate = "01.01.20";
    std::string startTime = "00.00.00";
    std::string reserved;
    double recordDuration = 1;
    std::int64_t records = 10;
    std::vector<EdfTestSignal> channels;
    std::optional<std::vector<RecordedSegment>> segments;  // of the expected header

    // Header texts written in place of the typed values above.
    struct Texts {
        std::optional<std::string> version, headerBytes, numberOfDataRecords, duration, numberOfSignals;
    } texts;
    std::optional<std::int64_t> recordsWritten;  // data records in the file; default `records`
    std::int64_t extraBytes = 0;                 // zero bytes after the last record
    std::optional<std::size_t> truncateTo;       // cut the file to this many bytes

    std::int64_t bytesPerSample() const { return bdf ? 3 : 2; }

    // The header the parser gives for this file (without the random channel ids).
    EDFHeader header() const {
        EDFHeader h;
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
        std::int64_t offset = 0;
        for (std::int64_t i = 0; i < ns; ++i) {
            const EdfTestSignal& c = channels[static_cast<std::size_t>(i)];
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
        const std::size_t ns = channels.size();
        std::string out;
        if (texts.version) {
            out += edfField(*texts.version, 8);
        } else {
            out += bdf ? std::string(
                             "\xFF"
                             "BIOSEMI")
                       : edfField("0", 8);
        }
        out +=
            edfField(patient, 80) + edfField(recording, 80) + edfField(startDate, 8) + edfField(startTime, 8);
        out += edfField(texts.headerBytes.value_or(std::to_string(256 * (ns + 1))), 8);
        out += edfField(reserved, 44);
        out += edfField(texts.numberOfDataRecords.value_or(std::to_string(records)), 8);
        out += edfField(texts.duration.value_or(edfNumber(recordDuration)), 8);
        out += edfField(texts.numberOfSignals.value_or(std::to_string(ns)), 4);
        const auto each = [&](auto&& f, std::size_t width) {
            for (const EdfTestSignal& c : channels) out += edfField(f(c), width);
        };
        const auto text = [](const std::optional<std::string>& raw, std::string typed) {
            return raw.value_or(std::move(typed));
        };
        each([](const EdfTestSignal& c) { return c.label; }, 16);
        each([](const EdfTestSignal& c) { return c.transducer; }, 80);
        each([](const EdfTestSignal& c) { return c.unit; }, 8);
        each([&](const EdfTestSignal& c) { return text(c.texts.physicalMin, edfNumber(c.physicalMin)); }, 8);
        each([&](const EdfTestSignal& c) { return text(c.texts.physicalMax, edfNumber(c.physicalMax)); }, 8);
        each([&](const EdfTestSignal& c) { return text(c.texts.digitalMin, std::to_string(c.digitalMin)); },
             8);
        each([&](const EdfTestSignal& c) { return text(c.texts.digitalMax, std::to_string(c.digitalMax)); },
             8);
        each([](const EdfTestSignal& c) { return c.prefiltering; }, 80);
        each(
            [&](const EdfTestSignal& c) { return text(c.texts.samples, std::to_string(c.samplesPerRecord)); },
            8);
        each([](const EdfTestSignal&) { return std::string(); }, 32);
        const std::int64_t b = bytesPerSample();
        const std::int64_t written = recordsWritten.value_or(records);
        for (std::int64_t k = 0; k < written; ++k) {
            for (const EdfTestSignal& c : channels) {
                if (c.rawRecord) {
                    std::string block = c.rawRecord(k);
                    block.resize(static_cast<std::size_t>(c.samplesPerRecord * b), '\0');
                    out += block;
                    continue;
                }
                for (std::int64_t j = 0; j < c.samplesPerRecord; ++j) {
                    const auto v = static_cast<std::uint32_t>(c.digital(k * c.samplesPerRecord + j));
                    for (std::int64_t byte = 0; byte < b; ++byte)
                        out += static_cast<char>((v >> (8 * byte)) & 0xFF);
                }
            }
        }
        out += std::string(static_cast<std::size_t>(extraBytes), '\0');
        if (truncateTo) out.resize(std::min(out.size(), *truncateTo));
        return out;
    }

    // Writes the file, less its last `dropTrailingBytes` bytes.
    void write(const std::filesystem::path& path, std::int64_t dropTrailingBytes = 0) const {
        std::string data = bytes();
        data.resize(data.size() - static_cast<std::size_t>(dropTrailingBytes));
        std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
    }
};

}  // namespace nevo::testing
