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
    // A 16-bit append without the division, where the set has one: the quotient by the digital
    // range taken as the product by its reciprocal. That gives the formula's bits under some
    // calibrations (the usual 0.1 uV a step among them) but not all; appenderFor() checks.
    AppendFunction appendInt16ByReciprocal = nullptr;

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

// The fastest of `set`'s appends that gives the formula's bits for every value `format` can store
// under `calibration`. The division-free 16-bit append is compared with the set's decoder over
// all 65,536 values the first time a calibration is asked about (some tens of microseconds); the
// answer is kept for the rest of the process.
AppendFunction appenderFor(const DecoderSet& set, SampleFormat format, const Calibration& calibration);

inline AppendFunction appender(SampleFormat format, const Calibration& calibration) {
    return appenderFor(decoders(), format, calibration);
}

inline void decode(SampleFormat format, const unsigned char* bytes, std::size_t count, double* out,
                   const Calibration& calibration) {
    decoders()[format](bytes, count, out, calibration);
}

}  // namespace nevo::sampledecoding
