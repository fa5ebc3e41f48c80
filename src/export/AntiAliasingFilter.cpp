/*
 * Designs a windowed-sinc low-pass for an integer decimation factor, applies it while decimating,
 * and words the notes that record it. antiAliasingTapCount fixes the length, antiAliasingTaps
 * fills that many coefficients, and decimateBlock takes them as an argument, so one set can serve
 * many blocks of the same factor. The design works in cycles per source sample and the texts in
 * hertz of the target rate, so a change of the 0.45 cut-off has to be made in both.
 */
#include "export/AntiAliasingFilter.h"

#include <cmath>

#include <unicode/unistr.h>

#include "base/Numbers.h"
#include "base/Text.h"
#include "export/EDFWriteFormat.h"

namespace nevo {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Kaiser's shape formula for stopbands deeper than 50 dB, here 81 dB, giving about 7.967. The tap
// count is designed for the same 81 dB, so the two change together.
constexpr double kBeta = 0.1102 * (81 - 8.7);

// Sums the power series of I0, getting each term from the last by the factor (x / 2k)².
double besselI0(double x) {
    const double half = x / 2;
    double sum = 1;
    double term = 1;
    for (int k = 1;; ++k) {
        const double q = half / k;
        term *= q * q;
        sum += term;
        // Negated so that a NaN term also ends the loop.
        if (!(term > 1e-17 * sum)) break;
    }
    return sum;
}

// The first `count` characters (scalars) of the text.
icu::UnicodeString prefixChars(const icu::UnicodeString& text, int32_t count) {
    if (count <= 0) return {};
    // Moves by code points, so a surrogate pair is not split, and stops at the end of a shorter
    // text.
    const int32_t end = text.moveIndex32(0, count);
    return icu::UnicodeString(text, 0, end);
}

}  // namespace

std::int64_t antiAliasingTapCount(std::int64_t factor) {
    const double m = static_cast<double>(factor < 2 ? 1 : factor);
    const double delta = 0.19999999999999996 / m * kPi;
    // Factor 1 gives ceil(51.88) = 52, made 53 below; factor 2 gives 103, already odd. An odd
    // count puts the filter's centre on a sample, which decimateBlock relies on.
    auto n = static_cast<std::int64_t>(std::ceil(31.969365426695838 / delta + 1));
    return n | 1;
}

std::vector<double> antiAliasingTaps(std::int64_t factor) {
    const double m = static_cast<double>(factor < 2 ? 1 : factor);
    const std::int64_t n = antiAliasingTapCount(factor);
    const double f = 0.9 / m;
    const double c = static_cast<double>(n - 1) * 0.5;
    const double i0Beta = besselI0(kBeta);
    std::vector<double> taps(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) - c;
        const double ft = f * t;
        const double s = ft == 0 ? 1 : std::sin(kPi * ft) / (kPi * ft);
        const double r = c == 0 ? 0 : t / c;
        // Rounding can bring 1 - r * r just below zero at the end taps, where the square root
        // would be NaN.
        const double w = besselI0(kBeta * std::sqrt(std::max(0.0, 1 - r * r))) / i0Beta;
        taps[static_cast<std::size_t>(i)] = f * s * w;
    }
    double sum = 0;
    for (const double v : taps) sum += v;
    for (double& v : taps) v /= sum;
    return taps;
}

std::string antiAliasingFilterDescription(double r) {
    // The literal is split after \x92 because a hex escape would otherwise take in the following
    // 6.
    return "linear-phase FIR low-pass (Kaiser window), \xE2\x88\x92"
           "6 dB at " +
           compactDecimal(0.45 * r) + " Hz, at least 80 dB down from " + compactDecimal(0.5 * r) +
           " Hz (the new Nyquist frequency), passband to " + compactDecimal(0.4 * r) + " Hz";
}

std::string segmentPrefilteringText(double source, double target) {
    return "LP:" + compactDecimal(0.45 * target) + "Hz FIR " + compactDecimal(source) + ">" +
           compactDecimal(target) + "Hz";
}

std::string existingPrefiltering(std::string_view headerBytes, const EDFHeader& header,
                                 std::int64_t signalIndex) {
    // The signal arrays before this field take 136 bytes per signal. With 2 signals, signal 1
    // starts at 256 + 272 + 80 = 608.
    const std::int64_t at = 256 + 136 * header.numberOfSignals + 80 * signalIndex;
    if (at < 0 || static_cast<std::size_t>(at) + 80 > headerBytes.size()) return {};
    icu::UnicodeString text;
    for (const char ch : headerBytes.substr(static_cast<std::size_t>(at), 80))
        if (ch != '\0') text.append(static_cast<UChar32>(static_cast<unsigned char>(ch)));
    return text::utf8(text::trimmedWhitespace(text));
}

std::string combinedPrefiltering(std::string_view existingText, std::string_view addedText) {
    const std::string existing = text::utf8(text::trimmedWhitespace(text::unicode(existingText)));
    if (existing.empty()) return std::string(addedText);
    const icu::UnicodeString added = text::unicode(addedText);
    const int32_t addedLength = added.countChar32();
    std::string out;
    // From 79 characters on, a space and one character of the existing text no longer fit, so the
    // note stands alone.
    if (addedLength >= 79) {
        prefixChars(added, 80).toUTF8String(out);
        return out;
    }
    // A 24-character note leaves 55 for the existing text and one for the space. Trimming again
    // drops a blank left at the cut.
    out = text::utf8(text::trimmedWhitespace(prefixChars(text::unicode(existing), 80 - addedLength - 1)));
    return out + " " + std::string(addedText);
}

void decimateBlock(std::span<const double> x, std::size_t o, std::int64_t factor,
                   const std::vector<double>& taps, std::span<double> out, std::vector<double>& extended) {
    if (out.empty() || x.empty() || taps.empty()) return;
    const auto L = static_cast<std::int64_t>(x.size());
    const auto N = static_cast<std::int64_t>(taps.size());
    const std::int64_t h = (N - 1) / 2;
    const std::int64_t M = factor < 1 ? 1 : factor;
    const auto n = static_cast<std::int64_t>(out.size());
    const std::int64_t length = N + (n - 1) * M;
    const std::int64_t first = static_cast<std::int64_t>(o) - h;
    extended.resize(static_cast<std::size_t>(length));
    // Mirroring repeats every 2L - 2 samples: with L = 5, index -2 becomes 6 and then 2, and index
    // 5 becomes 3. One sample would make the period zero, hence its own branch.
    const std::int64_t P = 2 * L - 2;
    for (std::int64_t q = 0; q < length; ++q) {
        std::int64_t i = first + q;
        if (i < 0 || i >= L) {
            if (L == 1) {
                i = 0;
            } else {
                i %= P;
                if (i < 0) i += P;
                if (i >= L) i = P - i;
            }
        }
        extended[static_cast<std::size_t>(q)] = x[static_cast<std::size_t>(i)];
    }
    // The taps are symmetric: fold each pair of samples before the multiply, and keep four
    // partial sums so the adds do not wait on each other.
    const double* t = taps.data();
    const std::int64_t half = N / 2;  // pairs (N is odd: the centre tap stands alone)
    for (std::int64_t k = 0; k < n; ++k) {
        const double* e = extended.data() + k * M;
        double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        std::int64_t p = 0;
        for (; p + 4 <= half; p += 4) {
            s0 += t[p] * (e[p] + e[N - 1 - p]);
            s1 += t[p + 1] * (e[p + 1] + e[N - 2 - p]);
            s2 += t[p + 2] * (e[p + 2] + e[N - 3 - p]);
            s3 += t[p + 3] * (e[p + 3] + e[N - 4 - p]);
        }
        // Takes the pairs left over from the groups of four: 103 taps make 51 pairs, 48 above and
        // 3 here.
        for (; p < half; ++p) s0 += t[p] * (e[p] + e[N - 1 - p]);
        if (N % 2 == 1) s1 += t[half] * e[half];
        out[static_cast<std::size_t>(k)] = (s0 + s1) + (s2 + s3);
    }
}

}  // namespace nevo
