#pragma once

// Decoding blocks of stored EDF and BDF samples into physical values. The formats store every
// sample as a little-endian two's-complement integer: 16 bits in EDF, 24 bits in BDF. Each value
// is physicalMin + physicalRange * (d - digitalMin) / digitalRange, computed in that order in
// double precision; every decoder set gives the same bits for every sample.

#include <cstddef>
#include <span>
#include <vector>

namespace nevo::sampledecoding {

enum class SampleFormat {
    int16LittleEndian,  // EDF
    int24LittleEndian,  // BDF
};

// Bytes one stored sample takes.
constexpr std::size_t bytesPerSample(SampleFormat format) {
    return format == SampleFormat::int24LittleEndian ? 3 : 2;
}

struct Calibration {
    double physicalMin = 0;
    double physicalRange = 1;
    double digitalMin = 0;
    double digitalRange = 1;

    bool operator==(const Calibration&) const = default;
};

// Decodes `count` samples from `bytes` (any alignment) into `out`.
using DecodeFunction = void (*)(const unsigned char* bytes, std::size_t count, double* out,
                                const Calibration&);

// Appends `count` samples decoded from `bytes` to `out`, whose capacity should already hold them.
// The new elements are written once, with their values: a vector grown by resizing is zero-filled
// first, and that pass costs about as much as decoding.
using AppendFunction = void (*)(const unsigned char* bytes, std::size_t count, std::vector<double>& out,
                                const Calibration&);

// One set of decoders built for one kind of processor.
struct DecoderSet {
    const char* name;
    DecodeFunction int16LittleEndian;
    DecodeFunction int24LittleEndian;
    AppendFunction appendInt16LittleEndian;
    AppendFunction appendInt24LittleEndian;

    DecodeFunction operator[](SampleFormat format) const {
        return format == SampleFormat::int24LittleEndian ? int24LittleEndian : int16LittleEndian;
    }
    AppendFunction append(SampleFormat format) const {
        return format == SampleFormat::int24LittleEndian ? appendInt24LittleEndian : appendInt16LittleEndian;
    }
};

// One sample at a time, as the definition above reads: the reference the other sets match.
const DecoderSet& scalarDecoders();

// Every set this processor can run, the portable one first and the fastest last.
std::span<const DecoderSet> availableDecoders();

// The set reads use: the fastest this processor can run, chosen once.
const DecoderSet& decoders();

inline void decode(SampleFormat format, const unsigned char* bytes, std::size_t count, double* out,
                   const Calibration& calibration) {
    decoders()[format](bytes, count, out, calibration);
}

inline void appendDecoded(SampleFormat format, const unsigned char* bytes, std::size_t count,
                          std::vector<double>& out, const Calibration& calibration) {
    decoders().append(format)(bytes, count, out, calibration);
}

}  // namespace nevo::sampledecoding
