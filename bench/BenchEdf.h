/*
 * Builds the whole header as one string and then streams the data records after it, so the order
 * and width of the appended fields are the file format itself. The layout drives both halves: the
 * header's counts and the sample loop read the same channels, rate, records and bdf values, and a
 * parser finds the samples only while they agree.
 */
#pragma once

// The generated recording the benchmarks read: plain EDF (or BDF), 1 s records, microvolt channels
// of Gaussian noise from a fixed seed, written once under a temporary name and renamed into place.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace nevo::bench {

struct BenchEdfLayout {
    int channels = 64;
    int rate = 512;
    int records = 600;  // of 1 s
    unsigned seed = 42;
    bool bdf = false;         // 24-bit samples
    int distinctRecords = 0;  // when set, the records repeat with this period (quicker to make)
};

// Pads with spaces or cuts to exactly width bytes, since header fields are found by offset alone;
// a longer value loses its tail silently.
inline std::string edfField(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

inline void generateBenchEdf(const std::filesystem::path& path, const BenchEdfLayout& layout) {
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path partial = path.string() + ".partial";
    std::ofstream out(partial, std::ios::binary);
    // The 0xFF byte is a literal of its own because the hex escape would otherwise take in the B
    // that follows.
    std::string h = (layout.bdf ? std::string("\xFF") + "BIOSEMI" : edfField("0", 8)) +
                    edfField("X X X X", 80) + edfField("Startdate X X X X", 80) + "01.01.20" + "00.00.00";
    h += edfField(std::to_string(256 * (layout.channels + 1)), 8) + edfField(layout.bdf ? "24BIT" : "", 44) +
         edfField(std::to_string(layout.records), 8);
    h += edfField("1", 8) + edfField(std::to_string(layout.channels), 4);
    // Channel fields are stored field by field: one value for all channels, then the next field.
    const auto each = [&](const std::string& value, std::size_t width) {
        for (int c = 0; c < layout.channels; ++c) h += edfField(value, width);
    };
    for (int c = 0; c < layout.channels; ++c) h += edfField("EEG " + std::to_string(c + 1), 16);
    each("AgAgCl electrode", 80);
    each("uV", 8);
    each(layout.bdf ? "-262144" : "-3276.8", 8);
    each(layout.bdf ? "262143" : "3276.7", 8);
    each(layout.bdf ? "-8388608" : "-32768", 8);
    each(layout.bdf ? "8388607" : "32767", 8);
    each("HP:0.1Hz LP:100Hz", 80);
    each(std::to_string(layout.rate), 8);
    each("", 32);
    out.write(h.data(), static_cast<std::streamsize>(h.size()));
    std::mt19937 rng(layout.seed);
    std::normal_distribution<double> noise(0, 400);
    const std::size_t samples = static_cast<std::size_t>(layout.channels) * layout.rate;
    const std::size_t width = layout.bdf ? 3 : 2;
    // With 600 records and a period of 97, 97 are made and kept, and record 100 repeats kept[3].
    // Without repetition nothing is kept, so memory holds one record.
    const int made =
        layout.distinctRecords > 0 ? std::min(layout.distinctRecords, layout.records) : layout.records;
    std::vector<std::string> kept;
    std::string record(samples * width, '\0');
    for (int k = 0; k < layout.records; ++k) {
        if (k < made) {
            for (std::size_t i = 0; i < samples; ++i) {
                const auto v = static_cast<std::int32_t>(std::clamp(noise(rng) * (layout.bdf ? 256 : 1),
                                                                    layout.bdf ? -8388608.0 : -32768.0,
                                                                    layout.bdf ? 8388607.0 : 32767.0));
                // Low byte first, in two's complement: -2 becomes FE FF, or FE FF FF in 24 bits.
                for (std::size_t b = 0; b < width; ++b)
                    record[i * width + b] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * b));
            }
            if (made < layout.records) kept.push_back(record);
        }
        const std::string& bytes = made < layout.records ? kept[static_cast<std::size_t>(k % made)] : record;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Closing flushes the buffered tail before the file takes its final name.
    out.close();
    std::filesystem::rename(partial, path);
}

}  // namespace nevo::bench
