/*
 * Turns the viewer's display records into text and numbers, and moves the ruler and caliper states
 * in and out of the settings store. Stored values pass through storedBool and storedDouble, which
 * accept a truth value, an integer, a real number or a text, and then through clampedToUnit, so
 * both load functions yield coordinates in 0 ... 1 whatever was stored. sampleIndex takes a
 * caliper line from a fraction of the window to a time and then to a sample, with clampedPosition
 * doing the rounding and the bounds.
 */
#include "model/viewer/ViewerRecords.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/Numbers.h"
#include "base/Settings.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

namespace {

// printf's "%.<precision>g" without the process locale.
std::string generalText(double value, int precision) {
    // The callers ask for 2 or 4 significant digits, at most eleven characters as in -1.234e+308.
    // The error code is not looked at, so a larger precision must still fit here.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    // std::to_chars writes no terminating zero; the length comes from result.ptr.
    return std::string(buffer, result.ptr);
}

// Changes A to Z only, so the bytes of multi-byte UTF-8 characters stay as they are and the locale
// has no say.
std::string lowercasedAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A stored value read as a truth value the way the platform's settings store reads one: a
// number is true when it is not zero, a text when it says true or yes or is a non-zero number.
std::optional<bool> storedBool(const Settings& settings, const std::string& key) {
    const auto value = settings.value(key);
    // Absent is kept apart from false so that the caller can apply its own default.
    if (!value) return std::nullopt;
    if (const bool* b = std::get_if<bool>(&*value)) return *b;
    if (const long long* i = std::get_if<long long>(&*value)) return *i != 0;
    if (const double* d = std::get_if<double>(&*value)) return *d != 0;
    // The tests above leave text as the remaining kind; std::get throws std::bad_variant_access
    // for any other, so a new kind needs its own test first.
    const std::string text = lowercasedAscii(std::get<std::string>(*value));
    if (text == "true" || text == "yes") return true;
    if (const auto number = numbers::parseDouble(text)) return *number != 0;
    // Unrecognised text is false, not absent, so the caller's default does not replace it.
    return false;
}

// A stored value read as a number; a missing key or a value that is no number reads as 0.
double storedDouble(const Settings& settings, const std::string& key) {
    const auto value = settings.value(key);
    if (!value) return 0;
    if (const double* d = std::get_if<double>(&*value)) return *d;
    if (const long long* i = std::get_if<long long>(&*value)) return static_cast<double>(*i);
    if (const bool* b = std::get_if<bool>(&*value)) return *b ? 1 : 0;
    return numbers::parseDouble(std::get<std::string>(*value)).value_or(0);
}

// Into 0 ... 1. A NaN (which no comparison catches) reads as 0, so a damaged setting can never
// place the ruler nowhere.
double clampedToUnit(double value) {
    // Infinities go to the nearer end: minus infinity gives 0, plus infinity 1.
    if (std::isnan(value) || value <= 0) return 0;
    if (value > 1) return 1;
    return value;
}

// round(value) as a position clamped to 0 ... count - 1; absent when not finite.
std::optional<std::size_t> clampedPosition(double value, std::size_t count) {
    // Halves round away from zero. With count 5, 2.5 gives 3, 7.2 gives 4 and -3 gives 0.
    const double rounded = std::round(value);
    // An empty range must leave here, because count - 1 below would wrap around to the largest
    // std::size_t.
    if (!std::isfinite(rounded) || count == 0) return std::nullopt;
    if (rounded <= 0) return 0;
    // Both ends are settled as doubles before the cast, since converting a double outside the
    // range of std::size_t is undefined.
    const double last = static_cast<double>(count - 1);
    if (rounded >= last) return count - 1;
    return static_cast<std::size_t>(rounded);
}

}  // namespace

// ---- per-row overrides --------------------------------------------------------------------

std::string ViewerRowDisplay::gainText(double g) {
    // Whole gains print without decimals, whole inverses as a fraction (0.25 has inverse 4, giving
    // "×1/4"), the rest with two significant digits. Zero and negative gains also take that last
    // path.
    if (g >= 1 && std::isfinite(g) && std::floor(g) == g) return "×" + numbers::fixed(g, 0);
    if (g > 0 && g < 1) {
        const double inverse = 1 / g;
        // The inverse of a tiny gain can overflow, and infinity equals its own floor, so the
        // finite test is what keeps it out of the fraction form.
        if (std::isfinite(inverse) && std::floor(inverse) == inverse)
            return "×1/" + numbers::fixed(inverse, 0);
    }
    return "×" + generalText(g, 2);
}

std::optional<std::string> ViewerRowDisplay::summaryLabel(bool inverted, double gainFactor) {
    std::string label;
    // The comparison is exact: a gain however slightly off 1 gets its text.
    if (gainFactor != 1) label = gainText(gainFactor);
    if (inverted) label += label.empty() ? "inverted" : " | inverted";
    if (label.empty()) return std::nullopt;
    return label;
}

// ---- drawings -----------------------------------------------------------------------------

// ---- amplitude scale and polarity ---------------------------------------------------------

double microvolts(WaveformAmplitudeScale scale) {
    switch (scale) {
        case WaveformAmplitudeScale::microvolts50:
            return 50;
        case WaveformAmplitudeScale::microvolts100:
            return 100;
        case WaveformAmplitudeScale::microvolts200:
            return 200;
        case WaveformAmplitudeScale::microvolts250:
            return 250;
        case WaveformAmplitudeScale::microvolts500:
            return 500;
        case WaveformAmplitudeScale::millivolts1:
            return 1000;
        case WaveformAmplitudeScale::millivolts5:
            return 5000;
        case WaveformAmplitudeScale::millivolts10:
            return 10000;
    }
    // Reached only by a value that is no enumerator. It agrees with the fallback of label(), so
    // number and text still match.
    return 100;
}

std::string_view label(WaveformAmplitudeScale scale) {
    switch (scale) {
        case WaveformAmplitudeScale::microvolts50:
            return "50 uV";
        case WaveformAmplitudeScale::microvolts100:
            return "100 uV";
        case WaveformAmplitudeScale::microvolts200:
            return "200 uV";
        case WaveformAmplitudeScale::microvolts250:
            return "250 uV";
        case WaveformAmplitudeScale::microvolts500:
            return "500 uV";
        case WaveformAmplitudeScale::millivolts1:
            return "1 mV";
        case WaveformAmplitudeScale::millivolts5:
            return "5 mV";
        case WaveformAmplitudeScale::millivolts10:
            return "10 mV";
    }
    return "100 uV";
}

std::string displayLabel(WaveformAmplitudeScale scale) {
    std::string text(label(scale));
    // The leading blank is part of the match. The mV labels do not contain it and come back
    // unchanged.
    const auto at = text.find(" uV");
    if (at != std::string::npos) text.replace(at, 3, " µV");
    return text;
}

// ---- reference ruler and caliper ----------------------------------------------------------

WaveformReferenceRulerState WaveformReferenceRulerState::load(bool defaultVisible, const Settings& settings) {
    namespace keys = viewerSettingsKeys;
    WaveformReferenceRulerState state;
    // Visibility and position are read independently: a stored position counts even when no
    // visibility is stored, unlike in the caliper's load.
    state.isVisible = storedBool(settings, keys::referenceRulerVisible).value_or(defaultVisible);
    state.normalizedPosition.x = clampedToUnit(storedDouble(settings, keys::referenceRulerNormalizedX));
    state.normalizedPosition.y = clampedToUnit(storedDouble(settings, keys::referenceRulerNormalizedY));
    return state;
}

void WaveformReferenceRulerState::save(Settings& settings) const {
    namespace keys = viewerSettingsKeys;
    settings.setValue(keys::referenceRulerVisible, isVisible);
    settings.setValue(keys::referenceRulerNormalizedX, normalizedPosition.x);
    settings.setValue(keys::referenceRulerNormalizedY, normalizedPosition.y);
}

WaveformCaliperState WaveformCaliperState::load(const Settings& settings) {
    namespace keys = viewerSettingsKeys;
    WaveformCaliperState state;  // hidden at 0.4 and 0.6
    // storedDouble reads a missing key as 0, so it cannot tell whether a line was ever saved. The
    // visibility key decides that, and without it the default lines stand.
    const auto visible = storedBool(settings, keys::caliperVisible);
    if (!visible) return state;
    const auto line = [&](const char* key) {
        const double v = storedDouble(settings, key);
        // The finite test comes first because clampedToUnit would send a NaN to 0 and plus
        // infinity to 1. A stored 1.7 gives 1, a stored NaN 0.5.
        return std::isfinite(v) ? clampedToUnit(v) : 0.5;
    };
    state.isVisible = *visible;
    state.normalizedA = line(keys::caliperNormalizedA);
    state.normalizedB = line(keys::caliperNormalizedB);
    return state;
}

void WaveformCaliperState::save(Settings& settings) const {
    namespace keys = viewerSettingsKeys;
    settings.setValue(keys::caliperVisible, isVisible);
    settings.setValue(keys::caliperNormalizedA, normalizedA);
    settings.setValue(keys::caliperNormalizedB, normalizedB);
}

std::optional<std::size_t> WaveformCaliperMeasurement::sampleIndex(double p, double windowStart,
                                                                   double windowDuration, bool usePieces,
                                                                   const SignalTrace& trace) {
    double target = 0;
    // Tested first, since a NaN fails both comparisons below and would reach the multiplication.
    // Finite values outside 0 ... 1 stop at the window's edges.
    if (!std::isfinite(p))
        target = windowStart + windowDuration / 2;
    else if (p <= 0)
        target = windowStart;
    else if (p > 1)
        target = windowStart + windowDuration;
    else
        target = windowStart + p * windowDuration;

    // Here the samples count as one unbroken grid. With a window from 10 s lasting 4 s, p = 0.25
    // aims at 11 s; at 250 Hz from 0 s that is position 2750, or 1999 if the trace has only 2000
    // samples.
    if (!usePieces)
        return clampedPosition((target - trace.startTime) * trace.sampleRate, trace.samples.size());

    std::optional<std::size_t> best;
    double bestDistance = 0;
    // Each piece offers its own nearest sample. At 100 Hz, let one piece of 1000 samples start at
    // 0 s and the next at 20 s: for 14 s the first offers 9.99 s (4.01 s away), the second 20 s (6
    // s away), so sample 999 wins.
    for (const SignalTracePieceSpan& piece : trace.pieceSpans()) {
        if (piece.end <= piece.begin) continue;
        const auto offset =
            clampedPosition((target - piece.startTime) * trace.sampleRate, piece.end - piece.begin);
        if (!offset) continue;
        const double time = piece.startTime + static_cast<double>(*offset) / trace.sampleRate;
        const double distance = std::abs(time - target);
        // Strictly closer only: on a tie the earlier piece keeps the line.
        if (!best || distance < bestDistance) {
            // The offset counts from the piece's first sample; adding begin makes it an index into
            // the whole trace.
            best = piece.begin + *offset;
            bestDistance = distance;
        }
    }
    return best;
}

std::string WaveformCaliperMeasurement::intervalLabel() const {
    // The unit is chosen before rounding; exactly 1 prints as "1.000 s".
    if (intervalSeconds < 1) return numbers::fixed(intervalSeconds * 1000, 1) + " ms";
    return numbers::fixed(intervalSeconds, 3) + " s";
}

std::string WaveformCaliperMeasurement::frequencyLabel() const {
    if (!frequencyHz) return "—";
    if (*frequencyHz < 10) return numbers::fixed(*frequencyHz, 2) + " Hz";
    return numbers::fixed(*frequencyHz, 1) + " Hz";
}

std::string WaveformCaliperMeasurement::valueLabel(double value) const {
    if (isCalibratedVoltage) return numbers::fixed(value, 1) + " " + unit;
    // Other units can have any magnitude, so significant digits are used instead of fixed
    // decimals; 123456 becomes "1.235e+05".
    return generalText(value, 4) + " " + unit;
}

}  // namespace nevo
