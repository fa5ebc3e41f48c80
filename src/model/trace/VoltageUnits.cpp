#include "model/trace/VoltageUnits.h"

#include <cmath>
#include <limits>
#include <string>

#include "model/trace/ScientificSignalError.h"

namespace nevo {

namespace {

std::string canonicalUnit(std::string_view unit) {
    const auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    std::size_t b = 0, e = unit.size();
    while (b < e && isBlank(unit[b])) ++b;
    while (e > b && isBlank(unit[e - 1])) --e;
    std::string out;
    out.reserve(e - b);
    for (std::size_t i = b; i < e; ++i) {
        const unsigned char c = static_cast<unsigned char>(unit[i]);
        // µ MICRO SIGN (C2 B5) and μ GREEK SMALL LETTER MU (CE BC) both stand for micro; the
        // upper-case Greek MU (CE 9C) lower-cases to μ.
        if (c == 0xC2 && i + 1 < e && static_cast<unsigned char>(unit[i + 1]) == 0xB5) {
            out += 'u';
            ++i;
        } else if (c == 0xCE && i + 1 < e &&
                   (static_cast<unsigned char>(unit[i + 1]) == 0xBC ||
                    static_cast<unsigned char>(unit[i + 1]) == 0x9C)) {
            out += 'u';
            ++i;
        } else if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

std::optional<double> microvoltScale(std::string_view unit) {
    const std::string u = canonicalUnit(unit);
    if (u == "v" || u == "volt" || u == "volts") return 1e6;
    if (u == "mv" || u == "millivolt" || u == "millivolts") return 1e3;
    if (u == "uv" || u == "microvolt" || u == "microvolts" || u == "uvolt" || u == "uvolts" || u == "microv")
        return 1.0;
    if (u == "nv" || u == "nanovolt" || u == "nanovolts") return 1e-3;
    return std::nullopt;
}

namespace {

// The pass below vectorised, with an AVX2 version chosen at load time on x86-64 (sanitizer builds
// take the plain one: their runtime is not ready when the loader runs the version chooser).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__) && \
    !defined(__SANITIZE_ADDRESS__)
#define NEVO_UNITS_VECTORIZE \
    __attribute__((target_clones("avx2", "default"), optimize("tree-vectorize", "vect-cost-model=dynamic")))
#elif defined(__GNUC__) && !defined(__clang__)
#define NEVO_UNITS_VECTORIZE __attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#else
#define NEVO_UNITS_VECTORIZE
#endif

// True when every sample is finite: one pass without an early exit, in four lanes the compiler
// can keep in vector registers (a finite value times 0 is ±0; an infinite one or NaN gives NaN).
NEVO_UNITS_VECTORIZE bool allFinite(const double* x, std::size_t n) {
    double lane[4] = {};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (std::size_t j = 0; j < 4; ++j) lane[j] += x[i + j] * 0.0;
    for (; i < n; ++i) lane[0] += x[i] * 0.0;
    return (lane[0] + lane[1]) + (lane[2] + lane[3]) == 0;
}

// Converts one trace in place; the checks of normalizeTracesToMicrovolts (the finiteness of the
// samples unless `knownFinite`).
void convertToMicrovolts(SignalTrace& trace, bool knownFinite = false) {
    const std::optional<double> factor = microvoltScale(trace.unit);
    if (!factor) throw ScientificSignalError::unsupportedUnit(trace.label, trace.unit);
    if (!knownFinite && !allFinite(trace.samples.data(), trace.samples.size()))
        throw ScientificSignalError::invalidGrid("non-finite sample in " + trace.label);
    if (*factor != 1.0) {
        for (double& v : trace.samples) {
            v *= *factor;
            if (!std::isfinite(v))
                throw ScientificSignalError::invalidGrid("voltage conversion overflow in " + trace.label);
        }
    }
    if (!trace.originalUnit) trace.originalUnit = trace.unit;
    if (!trace.unitScaleToMicrovolts) trace.unitScaleToMicrovolts = factor;
    trace.unit = "uV";
}

}  // namespace

std::vector<SignalTrace> normalizeTracesToMicrovolts(const std::vector<SignalTrace>& traces) {
    std::vector<SignalTrace> out;
    out.reserve(traces.size());
    for (const SignalTrace& trace : traces) {
        // The checks before the copy, so a refused trace is never copied.
        if (!microvoltScale(trace.unit))
            throw ScientificSignalError::unsupportedUnit(trace.label, trace.unit);
        SignalTrace converted = trace;
        convertToMicrovolts(converted);
        out.push_back(std::move(converted));
    }
    return out;
}

void normalizeTraceToMicrovolts(SignalTrace& trace) {
    convertToMicrovolts(trace);
}

void normalizeFiniteTraceToMicrovolts(SignalTrace& trace) {
    convertToMicrovolts(trace, true);
}

std::vector<SignalTrace> normalizeTracesToMicrovolts(std::vector<SignalTrace>&& traces) {
    std::vector<SignalTrace> out = std::move(traces);
    for (SignalTrace& trace : out) convertToMicrovolts(trace);
    return out;
}

void requireCommonGrid(const std::vector<SignalTrace>& traces) {
    if (traces.empty() || !std::isfinite(traces.front().sampleRate) || !(traces.front().sampleRate > 0))
        throw ScientificSignalError::invalidGrid("empty input or invalid sample rate");
    const SignalTrace& first = traces.front();
    for (const SignalTrace& trace : traces) {
        if (trace.sampleRate != first.sampleRate || trace.startTime != first.startTime ||
            trace.samples.size() != first.samples.size())
            throw ScientificSignalError::invalidGrid(trace.label +
                                                     " differs in rate, origin or length; mixed-rate "
                                                     "referencing is unsupported");
    }
}

std::int64_t sampleCount(double duration, double rate) {
    const double x = duration * rate;
    const double magnitude = std::fabs(x);
    // The spacing of doubles at x; for zero and subnormals, the spacing of subnormals.
    const double ulp = magnitude < std::numeric_limits<double>::min()
                           ? std::numeric_limits<double>::denorm_min()
                           : std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
    const double nearest = std::round(x);
    return static_cast<std::int64_t>(std::fabs(x - nearest) <= 4 * ulp ? nearest : std::ceil(x));
}

}  // namespace nevo
