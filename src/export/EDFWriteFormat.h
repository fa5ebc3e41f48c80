#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/EnumTable.h"

// The number and text rules shared by every EDF+/BDF+ file this system writes: header field
// texts, the short decimal texts of annotation onsets, and the physical-to-digital sample map.
namespace nevo {

// "%.6f" of x with trailing zeros and then a trailing point removed ("0" when nothing is left).
// The sign is kept as formatted, so a tiny negative number gives "-0".
std::string compactDecimal(double x);

// The shortest text of at most 8 characters (from 7 decimals down to none) that reads back exactly
// as x; none for a non-finite x or when no precision qualifies. -0 is written "0".
std::optional<std::string> headerNumberText(double x);

// x itself when it has a header text, else x rounded down (a minimum) or up (a maximum) to the most
// decimals (6 down to 0) whose text fits 8 characters, as that text reads back; none otherwise.
std::optional<double> fittedPhysicalLimit(double x, bool roundingDown);

// Header-safe texts, not yet cut or padded: `printable` keeps scalars 32 to 127, `ascii` keeps every
// scalar below 128; every other scalar becomes one "_". Invalid UTF-8 bytes count as one scalar each.
std::string printableHeaderText(std::string_view text);
std::string asciiHeaderText(std::string_view text);

// The text cut to `width` bytes and padded with spaces to exactly `width` (the text is ASCII).
std::string paddedField(std::string_view text, std::size_t width);

// The sample widths of the files written.
enum class EDFSampleFormat { edf16, bdf24 };
NEVO_ENUM_TEXTS(EDFSampleFormat, {EDFSampleFormat::edf16, "EDF+"}, {EDFSampleFormat::bdf24, "BDF+"});

inline int bytesPerSample(EDFSampleFormat f) {
    return f == EDFSampleFormat::bdf24 ? 3 : 2;
}
inline std::int32_t digitalMinimum(EDFSampleFormat f) {
    return f == EDFSampleFormat::bdf24 ? -8388608 : -32768;
}
inline std::int32_t digitalMaximum(EDFSampleFormat f) {
    return f == EDFSampleFormat::bdf24 ? 8388607 : 32767;
}
// "EDF Annotations" / "BDF Annotations".
std::string_view annotationSignalLabel(EDFSampleFormat f);
// The 8 bytes of the version field: "0" and 7 spaces, or 0xFF and "BIOSEMI".
std::string_view versionField(EDFSampleFormat f);

// Widths of the ten per-signal header fields in file order: label, transducer, physical dimension,
// physical minimum and maximum, digital minimum and maximum, prefiltering, samples per record,
// reserved.
inline constexpr std::array<std::size_t, 10> kSignalFieldWidths = {16, 80, 8, 8, 8, 8, 8, 80, 8, 32};
inline constexpr std::size_t kPrefilteringField = 7;
inline constexpr std::size_t kSamplesPerRecordField = 8;
inline constexpr std::size_t kReservedSignalField = 9;

// The annotation signal's value of per-signal field `field` (unpadded): its label, empty texts,
// physical range -1 to 1, the format's digital range and the samples per record.
std::string annotationSignalFieldText(std::size_t field, EDFSampleFormat format,
                                      std::int64_t samplesPerRecord);

// The linear map of a physical range onto a digital range: k × (x − physicalMin) + digitalMin,
// rounded half away from zero and clamped; a non-finite sample gives digitalMin.
class PhysicalToDigital {
public:
    PhysicalToDigital(double physicalMin, double physicalMax, std::int32_t digitalMin,
                      std::int32_t digitalMax)
        : k_((static_cast<double>(digitalMax) - digitalMin) / (physicalMax - physicalMin)),
          physicalMin_(physicalMin),
          digitalMin_(digitalMin),
          digitalMax_(digitalMax) {}

    std::int32_t operator()(double x) const {
        const double d = k_ * (x - physicalMin_) + digitalMin_;
        if (!(d == d) || !std::isfinite(x)) return digitalMin_;  // NaN from the map or a non-finite sample
        const double r = std::round(d);
        if (r <= digitalMin_) return digitalMin_;
        if (r >= digitalMax_) return digitalMax_;
        return static_cast<std::int32_t>(r);
    }

private:
    double k_;
    double physicalMin_;
    std::int32_t digitalMin_;
    std::int32_t digitalMax_;
};

}  // namespace nevo
