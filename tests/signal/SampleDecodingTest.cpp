#include "signal/SampleDecoding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace nevo::sampledecoding {
namespace {

// Digital values at the edges of each format, each also next to its neighbours in the stream,
// and values whose bytes a wrong byte order or sign extension would misread.
const std::vector<std::int32_t> kExtremes16{-32768, 32767, -1,  0,    1,      -32767,
                                            32766,  255,   256, -256, 0x1234, -0x1234};
const std::vector<std::int32_t> kExtremes24{-8388608, 8388607, -1,     0,     1,      -8388607, 8388606,
                                            32767,    32768,   -32768, 65535, 0x7F80, -65536,   0x123456};

std::vector<unsigned char> stored(SampleFormat format, const std::vector<std::int32_t>& digital) {
    std::vector<unsigned char> bytes;
    for (const std::int32_t d : digital) {
        const auto u = static_cast<std::uint32_t>(d);
        bytes.push_back(static_cast<unsigned char>(u));
        bytes.push_back(static_cast<unsigned char>(u >> 8));
        if (format == SampleFormat::int24LittleEndian) bytes.push_back(static_cast<unsigned char>(u >> 16));
    }
    return bytes;
}

// `count` digital values: the extremes in turn with random values of the format's range between.
std::vector<std::int32_t> stream(SampleFormat format, std::size_t count, unsigned seed) {
    const bool wide = format == SampleFormat::int24LittleEndian;
    const auto& extremes = wide ? kExtremes24 : kExtremes16;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::int32_t> any(wide ? -8388608 : -32768, wide ? 8388607 : 32767);
    std::vector<std::int32_t> d(count);
    for (std::size_t i = 0; i < count; ++i)
        d[i] = i % 3 == 2 ? any(rng) : extremes[(i / 3 * 2 + i % 3) % extremes.size()];
    return d;
}

const std::vector<Calibration> kCalibrations{
    {-3276.8, 6553.5, -32768, 65535},                     // the usual EDF microvolt channel
    {200, -400, -2000, 4000},                             // inverted polarity, values outside the range
    {-187.5, 498.75, -30000, 59000},                      // nothing exact
    {-262144, 524287, -8388608, 16777215},                // the usual BDF channel
    {0, 1e-310, 0, 3},                                    // subnormal results
    {-1e308, 1.7e308, -1, 2},                             // overflow to infinity
    {0.1, 0.3, 0.7, std::numeric_limits<double>::min()},  // a tiny digital range
};

std::string name(SampleFormat format) {
    return format == SampleFormat::int24LittleEndian ? "24-bit" : "16-bit";
}

TEST(SampleDecodingTest, TheReferenceComputesTheFormula) {
    for (const SampleFormat format : {SampleFormat::int16LittleEndian, SampleFormat::int24LittleEndian}) {
        const auto& digital = format == SampleFormat::int24LittleEndian ? kExtremes24 : kExtremes16;
        const std::vector<unsigned char> bytes = stored(format, digital);
        for (const Calibration& c : kCalibrations) {
            std::vector<double> out(digital.size());
            scalarDecoders()[format](bytes.data(), digital.size(), out.data(), c);
            for (std::size_t i = 0; i < digital.size(); ++i) {
                const double expected = c.physicalMin + c.physicalRange *
                                                            (static_cast<double>(digital[i]) - c.digitalMin) /
                                                            c.digitalRange;
                EXPECT_EQ(std::memcmp(&out[i], &expected, sizeof(double)), 0)
                    << name(format) << " " << digital[i];
            }
        }
    }
    // The stored bytes of the extremes, lowest byte first.
    EXPECT_EQ(stored(SampleFormat::int16LittleEndian, {-32768, 32767}),
              (std::vector<unsigned char>{0x00, 0x80, 0xFF, 0x7F}));
    EXPECT_EQ(stored(SampleFormat::int24LittleEndian, {-8388608, 8388607}),
              (std::vector<unsigned char>{0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F}));
}

// Every decoder set this processor runs gives the reference's bits for every format, at every
// length around the vector widths (the remainders included), from any byte alignment of the
// input and any double alignment of the output. Input and output are sized exactly, so a read
// or write past either end shows under the address sanitizer.
TEST(SampleDecodingTest, EverySetMatchesTheReferenceBitForBit) {
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 70; ++n) lengths.push_back(n);
    for (const std::size_t n : {127, 128, 129, 255, 256, 257, 1000, 1023, 1024, 1025, 4099})
        lengths.push_back(n);
    ASSERT_FALSE(availableDecoders().empty());
    EXPECT_STREQ(availableDecoders().front().name, "portable");
    EXPECT_STREQ(decoders().name, availableDecoders().back().name);
    for (const DecoderSet& set : availableDecoders()) {
        for (const SampleFormat format : {SampleFormat::int16LittleEndian, SampleFormat::int24LittleEndian}) {
            const std::size_t width = bytesPerSample(format);
            for (const std::size_t n : lengths) {
                const std::vector<std::int32_t> digital = stream(format, n, static_cast<unsigned>(n));
                const std::vector<unsigned char> samples = stored(format, digital);
                for (std::size_t shift = 0; shift < 8; ++shift) {
                    std::vector<unsigned char> bytes(shift + n * width);
                    std::copy(samples.begin(), samples.end(),
                              bytes.begin() + static_cast<std::ptrdiff_t>(shift));
                    const std::size_t outShift = shift % 4;
                    for (const Calibration& c : kCalibrations) {
                        std::vector<double> expected(n), out(outShift + n);
                        scalarDecoders()[format](bytes.data() + shift, n, expected.data(), c);
                        set[format](bytes.data() + shift, n, out.data() + outShift, c);
                        if (n > 0 &&
                            std::memcmp(out.data() + outShift, expected.data(), n * sizeof(double)) != 0) {
                            std::size_t i = 0;
                            while (std::memcmp(&out[outShift + i], &expected[i], sizeof(double)) == 0) ++i;
                            ADD_FAILURE()
                                << set.name << " " << name(format) << " length " << n << " shift " << shift
                                << " calibration " << c.physicalMin << ": sample " << i << " (digital "
                                << digital[i] << ") gives " << out[outShift + i] << ", not " << expected[i];
                        }
                    }
                }
            }
        }
    }
}

// Appending gives each set's decoded bits after what the vector held, whether or not its capacity
// was reserved, in several appends of uneven lengths (as a read appends record by record).
TEST(SampleDecodingTest, EverySetAppendsTheBitsItDecodes) {
    std::vector<const DecoderSet*> sets{&scalarDecoders()};
    for (const DecoderSet& set : availableDecoders()) sets.push_back(&set);
    for (const DecoderSet* set : sets) {
        for (const SampleFormat format : {SampleFormat::int16LittleEndian, SampleFormat::int24LittleEndian}) {
            const std::size_t width = bytesPerSample(format);
            const std::vector<std::int32_t> digital = stream(format, 4099, 11);
            const std::vector<unsigned char> bytes = stored(format, digital);
            for (const Calibration& c : kCalibrations) {
                std::vector<double> expected(digital.size());
                scalarDecoders()[format](bytes.data(), digital.size(), expected.data(), c);
                for (const bool reserved : {false, true}) {
                    std::vector<double> out{-7.5};
                    if (reserved) out.reserve(1 + digital.size());
                    std::size_t done = 0;
                    for (std::size_t step = 0; done < digital.size(); ++step) {
                        const std::size_t n =
                            std::min(digital.size() - done, std::size_t{1} + step * 37 % 701);
                        set->append(format)(bytes.data() + done * width, n, out, c);
                        done += n;
                    }
                    ASSERT_EQ(out.size(), 1 + digital.size()) << set->name;
                    EXPECT_EQ(out[0], -7.5) << set->name;
                    EXPECT_EQ(std::memcmp(out.data() + 1, expected.data(), expected.size() * sizeof(double)),
                              0)
                        << set->name << " " << name(format) << " calibration " << c.physicalMin
                        << (reserved ? " reserved" : " growing");
                }
            }
        }
    }
}

// The append chosen for a calibration gives the reference's bits for every value the format can
// store: all 65,536 16-bit values (where the division-free append differs by one rounding for a
// single value, the check must see it), the extremes and random values for 24 bits. The usual
// EDF calibrations take the division-free append where a set has one.
TEST(SampleDecodingTest, TheChosenAppendGivesTheReferenceBitsForEveryValue) {
    std::vector<Calibration> calibrations = kCalibrations;
    calibrations.push_back({-3276.8, 3276.7 - -3276.8, -32768, 65535});  // as a header's fields give it
    calibrations.push_back({-1, 2, -2048, 4095});                        // 12-bit converter
    calibrations.push_back({0, std::numeric_limits<double>::quiet_NaN(), 0, 1});
    calibrations.push_back({5, 0, 1, 0});              // zero over zero
    calibrations.push_back({-1e308, 1.7e308, -1, 3});  // overflow, with an inexact reciprocal
    std::vector<std::int32_t> every16(65536);
    for (std::int32_t i = 0; i < 65536; ++i) every16[static_cast<std::size_t>(i)] = i - 32768;
    for (const DecoderSet& set : availableDecoders()) {
        for (const SampleFormat format : {SampleFormat::int16LittleEndian, SampleFormat::int24LittleEndian}) {
            const std::vector<std::int32_t> digital =
                format == SampleFormat::int16LittleEndian ? every16 : stream(format, 20000, 3);
            const std::vector<unsigned char> bytes = stored(format, digital);
            for (const Calibration& c : calibrations) {
                std::vector<double> expected(digital.size());
                scalarDecoders()[format](bytes.data(), digital.size(), expected.data(), c);
                const AppendFunction append = appenderFor(set, format, c);
                ASSERT_NE(append, nullptr);
                std::vector<double> out;
                out.reserve(digital.size());
                for (std::size_t done = 0; done < digital.size(); done += 512)
                    append(bytes.data() + done * bytesPerSample(format),
                           std::min<std::size_t>(512, digital.size() - done), out, c);
                ASSERT_EQ(out.size(), expected.size());
                for (std::size_t i = 0; i < out.size(); ++i)
                    if (std::memcmp(&out[i], &expected[i], sizeof(double)) != 0) {
                        ADD_FAILURE()
                            << set.name << " " << name(format) << " calibration " << c.physicalMin << " "
                            << c.physicalRange << " " << c.digitalMin << " " << c.digitalRange << ": digital "
                            << digital[i] << " gives " << out[i] << ", not " << expected[i];
                        break;
                    }
                // Asked again, the kept answer.
                EXPECT_EQ(appenderFor(set, format, c), append) << set.name;
            }
        }
        // The usual calibration takes the division-free append where the set has one; where the
        // product's rounding differs for some value, the division stays.
        if (set.appendInt16ByReciprocal) {
            for (const Calibration& c : {calibrations[0], calibrations[7]})
                EXPECT_EQ(appenderFor(set, SampleFormat::int16LittleEndian, c), set.appendInt16ByReciprocal)
                    << set.name << " " << c.physicalMin;
            for (const Calibration& c : {kCalibrations[1], kCalibrations[2]})
                EXPECT_EQ(appenderFor(set, SampleFormat::int16LittleEndian, c), set.appendInt16LittleEndian)
                    << set.name << " " << c.physicalMin;
        }
    }
}

}  // namespace
}  // namespace nevo::sampledecoding
