/*
 * Turns preprocessing settings, scan results and review decisions into the sentences kept with a
 * run. The switch functions map one enumerator to one fixed title, and the longer texts are put
 * together from those titles, the number helpers and the measurement lines. No function here keeps
 * state, so each text depends on its arguments and, for the run name, also on ICU's defaults.
 */
#include "prepare/PreprocessingRunTexts.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

#include "base/Numbers.h"
#include "model/common/ModelTexts.h"
#include "preprocessing/BadChannelScanTexts.h"

namespace nevo::prepare {

std::string_view detrendMethodName(DetrendMethod method) {
    switch (method) {
        case DetrendMethod::none:
            return "None";
        case DetrendMethod::linear:
            return "Linear";
        case DetrendMethod::polynomial:
            return "Polynomial";
        case DetrendMethod::movingMedian:
            return "Robust moving median";
    }
    // Reached only by a value outside the enumerators; it then reads like the method that does
    // nothing.
    return "None";
}

std::string_view referenceMethodTitle(PreprocessingReferenceMethod method) {
    switch (method) {
        case PreprocessingReferenceMethod::keepCurrent:
            return "Keep current reference";
        case PreprocessingReferenceMethod::commonAverage:
            return "Common average reference";
        case PreprocessingReferenceMethod::selectedChannels:
            return "Selected reference channel(s)";
        case PreprocessingReferenceMethod::linkedMastoids:
            return "Linked mastoids / custom pair";
    }
    return "Keep current reference";
}

std::string_view sensitivityTitle(BadChannelSensitivity sensitivity) {
    switch (sensitivity) {
        case BadChannelSensitivity::lenient:
            return "Lenient";
        case BadChannelSensitivity::standard:
            return "Standard";
        case BadChannelSensitivity::strict:
            return "Strict";
    }
    return "Standard";
}

std::string_view decisionWord(SuggestedBadChannelDecision decision) {
    switch (decision) {
        case SuggestedBadChannelDecision::pending:
            return "not decided";
        case SuggestedBadChannelDecision::confirmed:
            return "marked bad";
        case SuggestedBadChannelDecision::ignored:
            return "kept";
    }
    return "not decided";
}

std::string defaultRunName(bool withICA, Timestamp date, const std::string& timeZone) {
    std::string out = withICA ? "Preparation with ICA " : "Basic preparation ";
    UErrorCode status = U_ZERO_ERROR;
    // A failed formatter leaves the name as its prefix alone, without a date.
    icu::SimpleDateFormat format(icu::UnicodeString("yyyy-MM-dd"), status);
    if (U_SUCCESS(status)) {
        // The formatter takes ownership of the zone, so it is not deleted here. An empty id keeps
        // ICU's default zone.
        if (!timeZone.empty())
            format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
        icu::UnicodeString text;
        // ICU counts milliseconds as a double, hence seconds times 1000.
        format.format(static_cast<UDate>(date.unixSeconds()) * 1000.0, text);
        // toUTF8String appends, which is what keeps the prefix in front of the date.
        text.toUTF8String(out);
    }
    return out;
}

std::string filterDescription(std::optional<double> highPassHz, std::optional<double> notchHz) {
    // The high-pass part is written even when absent, so no cutoff with a 50 Hz notch gives "No
    // high-pass; notch 50 Hz (Q 30, zero-phase)".
    std::string out = highPassHz ? "High-pass " + numbers::fixed(*highPassHz, 3) + " Hz" : "No high-pass";
    if (notchHz) out += "; notch " + hertzText(*notchHz) + " (Q " + numbers::fixed(30, 0) + ", zero-phase)";
    return out;
}

std::string suggestionReviewText(const SuggestedBadChannel& suggestion) {
    std::string out = suggestion.channelLabel + ": " + std::string(decisionWord(suggestion.userDecision));
    // A suggestion without measurements ends after the decision, as in "Fp1: kept".
    if (suggestion.measurements)
        for (const auto& measurement : *suggestion.measurements) out += "; " + summaryLine(measurement);
    return out;
}

std::string windowsText(const BadChannelScanSummary& scan) {
    return numbers::integer(scan.windowCount) + " windows of 1 s";
}

std::string notchSummary(double notchHz) {
    return "Notch " + hertzText(notchHz) + ", zero-phase";
}

}  // namespace nevo::prepare
