/*
 * Produces the texts that go into fixed-width EDF+ and BDF+ header fields. Numbers are formatted
 * with fixed decimals and stripped of trailing zeros; those bound for 8-character fields are also
 * parsed back, so a text is accepted only if it stands for exactly the same double. Physical
 * limits that fail this test are rounded until one passes. Free text is decoded as UTF-8 and
 * replaced scalar by scalar, and only afterwards cut and padded, so a multibyte character is never
 * split.
 */
#include "export/EDFWriteFormat.h"

#include <array>
#include <cmath>

#include "base/Numbers.h"

namespace nevo {
namespace {

// Call only on text with a decimal point: "100" would otherwise shrink to "1".
void stripTrailingZerosAndPoint(std::string& text) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
}

// Length of the well-formed UTF-8 scalar at text[i], or 0 when the byte there starts none.
std::size_t scalarLength(std::string_view text, std::size_t i, char32_t& scalar) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        scalar = b0;
        return 1;
    }
    std::size_t len = 0;
    // The smallest scalar that needs this length. It rejects overlong forms: E0 80 80 decodes to
    // 0, below 0x800.
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, scalar = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, scalar = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, scalar = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > text.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        scalar = (scalar << 6) | (b & 0x3F);
    }
    // Also rejects surrogates, which are not valid scalars in UTF-8.
    if (scalar < min || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) return 0;
    return len;
}

// keep must refuse scalars of 128 and above, because a kept scalar is written as one char. A
// two-byte "é" becomes one "_", while an invalid byte is replaced alone and decoding resumes at
// the next byte.
template <class Keep>
std::string headerSafe(std::string_view text, Keep keep) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t len = scalarLength(text, i, c);
        if (len == 0) {
            out.push_back('_');
            ++i;
            continue;
        }
        out.push_back(keep(c) ? static_cast<char>(c) : '_');
        i += len;
    }
    return out;
}

}  // namespace

std::string compactDecimal(double x) {
    std::string text = numbers::fixed(x, 6);
    if (text.find('.') != std::string::npos) stripTrailingZerosAndPoint(text);
    return text.empty() ? "0" : text;
}

std::optional<std::string> headerNumberText(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    for (int p = 7; p >= 0; --p) {
        std::string text = numbers::fixed(x, p);
        if (text.find('.') != std::string::npos) stripTrailingZerosAndPoint(text);
        if (text == "-0") text = "0";
        // Length is judged after stripping, so 0.5 passes at once. For 1/3, "0.333333" fits but
        // does not read back equal, and shorter texts fail too, giving none.
        if (text.size() > 8) continue;
        const auto back = numbers::parseDouble(text);
        if (back && *back == x) return text;
    }
    return std::nullopt;
}

std::optional<double> fittedPhysicalLimit(double x, bool roundingDown) {
    if (!std::isfinite(x)) return std::nullopt;
    if (headerNumberText(x)) return x;
    for (int d = 6; d >= 0; --d) {
        const double scale = std::pow(10.0, d);
        // Rounding outwards keeps the original limit inside the range. A minimum of -3.14159265
        // gives -3.141593 at 6 decimals, 9 characters and too long, then -3.1416 at 5.
        const double y = (roundingDown ? std::floor(x * scale) : std::ceil(x * scale)) / scale;
        if (const auto text = headerNumberText(y)) return numbers::parseDouble(*text);
    }
    return std::nullopt;
}

std::string printableHeaderText(std::string_view text) {
    return headerSafe(text, [](char32_t c) { return c >= 32 && c <= 127; });
}

std::string asciiHeaderText(std::string_view text) {
    return headerSafe(text, [](char32_t c) { return c < 128; });
}

std::string paddedField(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string_view annotationSignalLabel(EDFSampleFormat f) {
    return f == EDFSampleFormat::bdf24 ? "BDF Annotations" : "EDF Annotations";
}

std::string_view versionField(EDFSampleFormat f) {
    // The literal is split after \xFF because B is a hex digit and would be read as part of the
    // escape.
    return f == EDFSampleFormat::bdf24 ? std::string_view(
                                             "\xFF"
                                             "BIOSEMI",
                                             8)
                                       : std::string_view("0       ", 8);
}

std::string annotationSignalFieldText(std::size_t field, EDFSampleFormat format,
                                      std::int64_t samplesPerRecord) {
    switch (field) {
        case 0:
            return std::string(annotationSignalLabel(format));
        case 3:
            return "-1";
        case 4:
            return "1";
        case 5:
            return numbers::integer(digitalMinimum(format));
        case 6:
            return numbers::integer(digitalMaximum(format));
        case kSamplesPerRecordField:
            return numbers::integer(samplesPerRecord);
        default:
            return {};
    }
}

}  // namespace nevo
