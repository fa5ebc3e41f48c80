/*
 * Decides which display filters are in force and describes them as text. The labels and the
 * summary `kind` are built on the same few predicates, which weigh the explicit switches against
 * `kind`. An edit runs in a fixed order: makeFlagsExplicit writes down what `kind` implied, the
 * one field is changed, then normalizeKind brings the summary back in line. Changing a switch
 * first would end legacy mode and lose a notch known only from `kind`.
 */
#include "model/trace/FilterSettings.h"

#include <cmath>

#include "base/Numbers.h"
#include "model/common/ModelTexts.h"

namespace nevo {

namespace {

// Q is rounded to a whole number: 35 adds " (Q 35)". The default of 30 is left out unless
// `alwaysShowQ` is set.
std::string notchPart(double hz, double q, bool alwaysShowQ) {
    std::string text = "Notch " + hertzText(hz);
    if (alwaysShowQ || q != 30) text += " (Q " + numbers::fixed(q, 0) + ")";
    return text;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

}  // namespace

std::optional<double> targetRateHz(DownsampleOption option) {
    switch (option) {
        case DownsampleOption::native:
            return std::nullopt;
        case DownsampleOption::hz512:
            return 512.0;
        case DownsampleOption::hz256:
            return 256.0;
        case DownsampleOption::hz128:
            return 128.0;
        case DownsampleOption::hz64:
            return 64.0;
        case DownsampleOption::hz32:
            return 32.0;
        case DownsampleOption::hz10:
            return 10.0;
    }
    // Reached only by a value outside the enum; it counts as no downsampling.
    return std::nullopt;
}

// A present switch wins even when false: band-pass with highPassEnabled false has no high-pass.
// The two switches fall back separately, so with only one present `kind` still decides the other.
bool FilterSettings::isHighPassOn() const {
    if (highPassEnabled) return *highPassEnabled;
    return kind == PreviewFilterKind::highPass || kind == PreviewFilterKind::bandPass;
}

bool FilterSettings::isLowPassOn() const {
    if (lowPassEnabled) return *lowPassEnabled;
    return kind == PreviewFilterKind::lowPass || kind == PreviewFilterKind::bandPass;
}

// Each mode ignores the other's source. In legacy mode a stored notchHz has no effect; in explicit
// mode a `kind` of notch60 without notchHz gives no notch.
std::optional<double> FilterSettings::effectiveNotchHz() const {
    if (!isLegacyMode()) return notchHz;
    if (kind == PreviewFilterKind::notch50) return 50.0;
    if (kind == PreviewFilterKind::notch60) return 60.0;
    return std::nullopt;
}

double FilterSettings::effectiveNotchQ() const {
    return notchQ.value_or(30.0);
}

bool FilterSettings::isRaw() const {
    return !isHighPassOn() && !isLowPassOn() && !effectiveNotchHz();
}

bool FilterSettings::isPassthrough() const {
    return isRaw() && downsample == DownsampleOption::native;
}

// Pass filters take precedence in the summary: a high-pass with a 50 Hz notch becomes highPass,
// and the notch is then recorded only in notchHz.
void FilterSettings::normalizeKind() {
    const bool high = isHighPassOn();
    const bool low = isLowPassOn();
    if (high && low) {
        kind = PreviewFilterKind::bandPass;
    } else if (high) {
        kind = PreviewFilterKind::highPass;
    } else if (low) {
        kind = PreviewFilterKind::lowPass;
    } else if (isLegacyMode()) {
        // Here `kind` is the only record of a legacy notch, so it must be kept.
        if (kind != PreviewFilterKind::notch50 && kind != PreviewFilterKind::notch60)
            kind = PreviewFilterKind::off;
    } else if (!notchHz) {
        kind = PreviewFilterKind::off;
    } else {
        // The summary knows two notch values: exactly 60 gives notch60, any other frequency, such
        // as 55, gives notch50. The real frequency stays in notchHz.
        kind = *notchHz == 60 ? PreviewFilterKind::notch60 : PreviewFilterKind::notch50;
    }
}

void FilterSettings::makeFlagsExplicit() {
    if (!isLegacyMode()) return;
    // All three are read before any is written. Setting highPassEnabled first would end legacy
    // mode, and effectiveNotchHz would then ignore `kind`. A `kind` of notch50 becomes false,
    // false and 50.
    const bool high = isHighPassOn();
    const bool low = isLowPassOn();
    const std::optional<double> notch = effectiveNotchHz();
    highPassEnabled = high;
    lowPassEnabled = low;
    notchHz = notch;
}

void FilterSettings::setHighPassEnabled(bool on) {
    makeFlagsExplicit();
    highPassEnabled = on;
    normalizeKind();
}

void FilterSettings::setLowPassEnabled(bool on) {
    makeFlagsExplicit();
    lowPassEnabled = on;
    normalizeKind();
}

void FilterSettings::setNotchHz(std::optional<double> hz) {
    makeFlagsExplicit();
    notchHz = hz;
    normalizeKind();
}

void FilterSettings::setNotchQ(std::optional<double> q) {
    makeFlagsExplicit();
    notchQ = q;
    normalizeKind();
}

// Without a cut-off the result stays in legacy mode. With 1.0 it becomes explicit: high-pass on at
// 1 Hz, low-pass off, no notch, `kind` highPass.
FilterSettings FilterSettings::opening(std::optional<double> cutoffHz) {
    FilterSettings settings = defaults;
    if (!cutoffHz) return settings;
    settings.highPassHz = *cutoffHz;
    settings.makeFlagsExplicit();
    settings.highPassEnabled = true;
    settings.normalizeKind();
    return settings;
}

std::string FilterSettings::shortLabel() const {
    std::vector<std::string> parts;
    const bool high = isHighPassOn();
    const bool low = isLowPassOn();
    if (high)
        parts.emplace_back(low ? "Band-pass" : "High-pass");
    else if (low)
        parts.emplace_back("Low-pass");
    if (const auto notch = effectiveNotchHz()) parts.push_back(notchPart(*notch, effectiveNotchQ(), false));
    return parts.empty() ? "Raw" : joined(parts, " + ");
}

std::string FilterSettings::compactLabel() const {
    std::vector<std::string> parts;
    if (isHighPassOn()) parts.push_back("HP " + numbers::fixed(highPassHz, 2) + " Hz");
    if (isLowPassOn()) parts.push_back("LP " + hertzText(lowPassHz));
    if (const auto notch = effectiveNotchHz()) parts.push_back(notchPart(*notch, effectiveNotchQ(), false));
    return parts.empty() ? "Raw" : joined(parts, " | ");
}

std::string FilterSettings::provenanceDescription() const {
    const std::string d = "downsample: " + std::string(toRaw(downsample));
    const bool high = isHighPassOn();
    const bool low = isLowPassOn();
    const std::optional<double> notch = effectiveNotchHz();
    const std::string h = numbers::fixed(highPassHz, 2);
    const std::string l = numbers::fixed(lowPassHz, 1);

    std::string pass;
    if (high && low)
        pass = "Band-pass " + h + "-" + l + " Hz";
    else if (high)
        pass = "High-pass " + h + " Hz";
    else if (low)
        pass = "Low-pass " + l + " Hz";

    if (!notch) return "Filter: " + (pass.empty() ? std::string("Raw") : pass) + "; " + d;
    // Only a lone 50 or 60 Hz notch with Q 30 or no Q takes this short form. Otherwise Q is
    // written out even at its default, as in "Filter: High-pass 0.50 Hz + Notch 50 Hz (Q 30);
    // downsample: None".
    if (pass.empty() && (*notch == 50 || *notch == 60) && (!notchQ || *notchQ == 30))
        return "Filter: Notch " + numbers::fixed(*notch, 0) + " Hz; " + d;

    std::vector<std::string> parts;
    if (!pass.empty()) parts.push_back(pass);
    parts.push_back(notchPart(*notch, effectiveNotchQ(), true));
    return "Filter: " + joined(parts, " + ") + "; " + d;
}

}  // namespace nevo
