/*
 * Builds a complete EDF or BDF file in memory from structs of header texts and puts it on disk. A
 * test fills EdfFields, edfBytes turns it into one string of header, data records and trailing
 * bytes, and writeFile stores that string. What the header claims and what is written are
 * independent: numberOfDataRecords, samples and headerBytes go out as given, while recordsWritten
 * and sampleCount decide how much data follows.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/Files.h"

// Hand-made EDF/BDF files for the header reader's tests: every field is given as its raw text,
// so a test can put any bytes into any field.
namespace nevo::testing {

struct EdfSignalFields {
    std::string label = "EEG Fp1";
    std::string physicalDimension = "uV";
    std::string physicalMin = "-3200";
    std::string physicalMax = "3200";
    std::string digitalMin = "-32768";
    std::string digitalMax = "32767";
    std::string prefiltering = "HP:0.1Hz LP:70Hz";
    std::string samples = "4";
    // Sizes the zero-filled block, while samples is just the header's claim; a consistent file
    // needs both changed. It must not be negative, because it is cast to an unsigned size.
    std::int64_t sampleCount = 4;  // samples actually written per record
};

struct EdfFields {
    std::string version = "0";
    bool bdf = false;  // version bytes 0xFF "BIOSEMI", 3-byte samples
    std::string patient = "X X X X";
    std::string recording = "Startdate X X X X";
    std::string reserved;
    std::optional<std::string> headerBytes;  // default 256 * (ns + 1)
    std::optional<std::string> numberOfSignals;
    std::string numberOfDataRecords = "2";
    std::string duration = "1";
    std::vector<EdfSignalFields> signals{EdfSignalFields{}};
    std::int64_t recordsWritten = 2;
    // Onset texts of the annotation signal's time-keeping TAL, one per written record; when
    // absent the block holds "+<k * duration>".
    std::vector<std::string> onsets;
    std::int64_t extraBytes = 0;            // after the last record
    std::optional<std::size_t> truncateTo;  // cut the file to this many bytes
};

// Cuts first and pads second, so the result is exactly width bytes and later fields keep their
// offsets: "uV" at width 8 gets six spaces, a nine-byte text loses its last byte.
inline std::string field(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

inline std::string edfBytes(const EdfFields& s) {
    const std::size_t ns = s.signals.size();
    std::string h;
    if (s.bdf) {
        // One byte and seven letters fill the 8-byte field, so version is ignored for BDF.
        h += '\xFF';
        h += "BIOSEMI";
    } else {
        h += field(s.version, 8);
    }
    h += field(s.patient, 80) + field(s.recording, 80) + field("01.02.03", 8) + field("04.05.06", 8);
    // The fixed fields take 256 bytes and so do the fields of one signal, hence 512 for one signal
    // and 768 for two.
    h += field(s.headerBytes.value_or(std::to_string(256 * (ns + 1))), 8);
    h += field(s.reserved, 44) + field(s.numberOfDataRecords, 8) + field(s.duration, 8);
    h += field(s.numberOfSignals.value_or(std::to_string(ns)), 4);
    // The format groups by field and not by signal, so each field needs its own loop over the
    // signals, in this order.
    for (const auto& g : s.signals) h += field(g.label, 16);
    for (std::size_t i = 0; i < ns; ++i) h += field("AgAgCl", 80);
    for (const auto& g : s.signals) h += field(g.physicalDimension, 8);
    for (const auto& g : s.signals) h += field(g.physicalMin, 8);
    for (const auto& g : s.signals) h += field(g.physicalMax, 8);
    for (const auto& g : s.signals) h += field(g.digitalMin, 8);
    for (const auto& g : s.signals) h += field(g.digitalMax, 8);
    for (const auto& g : s.signals) h += field(g.prefiltering, 80);
    for (const auto& g : s.signals) h += field(g.samples, 8);
    for (std::size_t i = 0; i < ns; ++i) h += field("", 32);
    const std::size_t width = s.bdf ? 3 : 2;
    for (std::int64_t k = 0; k < s.recordsWritten; ++k) {
        for (const auto& g : s.signals) {
            std::string block(static_cast<std::size_t>(g.sampleCount) * width, '\0');
            const bool annotation = g.label.find("Annotations") != std::string::npos;
            if (annotation) {
                // The fallback counts whole seconds: record 3 with duration "2" gets "+6".
                // std::stoll throws on a text that does not start with a number, so such a
                // duration beside an annotation signal needs onsets for the written records.
                std::string onset = k < static_cast<std::int64_t>(s.onsets.size())
                                        ? s.onsets[static_cast<std::size_t>(k)]
                                        : "+" + std::to_string(k * std::stoll(s.duration));
                std::string tal = onset + "\x14\x14";
                // Cut to the block so that the replace keeps the block's length; a longer text
                // would shift the signals after it.
                tal.resize(std::min(tal.size(), block.size()));
                block.replace(0, tal.size(), tal);
            }
            h += block;
        }
    }
    h += std::string(static_cast<std::size_t>(s.extraBytes), '\0');
    // Applied last, so it can cut into the records or the header. A size above the current length
    // appends zero bytes instead.
    if (s.truncateTo) h.resize(*s.truncateTo);
    return h;
}

inline std::filesystem::path writeFile(const std::filesystem::path& dir, const std::string& name,
                                       const std::string& bytes) {
    const auto path = dir / name;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The word "Annotations" in the label is what makes edfBytes write an onset here. The bdf flag
// picks the label and the 24-bit digital range; the 3-byte sample width comes from EdfFields::bdf,
// which the caller sets separately.
inline EdfSignalFields annotationSignal(std::int64_t samples = 30, bool bdf = false) {
    EdfSignalFields g;
    g.label = bdf ? "BDF Annotations" : "EDF Annotations";
    g.physicalDimension = "";
    g.physicalMin = "-1";
    g.physicalMax = "1";
    g.digitalMin = bdf ? "-8388608" : "-32768";
    g.digitalMax = bdf ? "8388607" : "32767";
    g.prefiltering = "";
    g.samples = std::to_string(samples);
    g.sampleCount = samples;
    return g;
}

}  // namespace nevo::testing
