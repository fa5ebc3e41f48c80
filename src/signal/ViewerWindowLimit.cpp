/*
 * Works out how a refused viewer window could be made to fit its byte limit and words the
 * explanation for the user. The constructor collects the rates of the requested signal channels,
 * totals their samples and tests shorter lengths and smaller channel sets through one shared cost
 * check. The two message overloads only read the stored fields and differ in the locale that
 * groups the digits.
 */
#include "signal/ViewerWindowLimit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_set>

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include "base/Numbers.h"
#include "model/common/ModelTexts.h"

namespace nevo {

namespace {

// Has to equal bytesPerEstimatedSample in WaveformWindowCache.cpp; if the two drift apart, a
// length suggested here could be refused when it is loaded.
constexpr double bytesPerSample = 48;
// Must stay ascending: the constructor overwrites its answer with each length that fits, so the
// last one stored is the longest.
constexpr double candidateLengths[] = {5, 10, 15, 30, 60, 120, 300};

// Whether 48 bytes for each of sum(ceil(length x rate)) samples stay within the limit.
bool fits(const std::vector<double>& rates, std::size_t count, double length, std::int64_t limitBytes) {
    // Two channels at 256 Hz over 10 s are 5120 samples or 245760 bytes. A NaN rate makes the sum
    // NaN and the comparison false, so such a set does not fit.
    double samples = 0;
    for (std::size_t i = 0; i < count; ++i) samples += std::ceil(length * rates[i]);
    return static_cast<double>(limitBytes) >= bytesPerSample * samples;
}

std::int64_t saturatingInteger(double value) {
    // Written as a negation so that NaN gives 0 too.
    if (!(value >= 0)) return 0;
    // The cut lies just below 2^63, about 9.223e18, beyond which the cast would be undefined.
    if (value >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(value);
}

std::string mebibytes(std::int64_t bytes) {
    constexpr std::int64_t mib = 1048576;
    // Rounds up, so 1048577 bytes read as 2 MiB and a need slightly over the limit is not shown as
    // equal to a whole-MiB limit.
    const std::int64_t rounded = bytes >= 0 ? bytes / mib + (bytes % mib != 0 ? 1 : 0) : -(-bytes / mib);
    return numbers::integer(rounded) + " MiB";
}

std::string groupedInteger(std::int64_t value, const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status) || !format) return numbers::integer(value);
    icu::UnicodeString text;
    format->format(static_cast<int64_t>(value), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string composeMessage(const ViewerWindowLimit& limit, const icu::Locale& locale) {
    std::string samples =
        limit.sampleCount >= 1000000
            ? numbers::fixed(static_cast<double>(limit.sampleCount) / 1e6, 1) + " million samples"
            : groupedInteger(limit.sampleCount, locale) + " samples";
    std::string text = numbers::integer(limit.channelCount) + " channels for " +
                       durationSummaryText(limit.durationSeconds) + " are " + samples +
                       ", which need about " + mebibytes(limit.requiredBytes) +
                       " of working memory to read, filter and draw: more than the Viewer's " +
                       mebibytes(limit.limitBytes) + ".";
    std::string suggestions;
    if (limit.fittingDurationSeconds)
        suggestions = "show " + durationSummaryText(*limit.fittingDurationSeconds) + " at a time";
    if (limit.fittingChannelCount >= 1) {
        if (!suggestions.empty()) suggestions += ", or ";
        suggestions += "choose up to " + numbers::integer(limit.fittingChannelCount) +
                       " of these channels for " + durationSummaryText(limit.durationSeconds);
    }
    if (!suggestions.empty()) {
        // Both possible openings, "show" and "choose", start with a lowercase ASCII letter, which
        // this offset needs.
        suggestions[0] = static_cast<char>(suggestions[0] - 'a' + 'A');
        text += " " + suggestions + ".";
    }
    return text + " Nothing is shortened or thinned out to make it fit.";
}

}  // namespace

ViewerWindowLimit::ViewerWindowLimit(const EDFHeader& header, const std::vector<std::int64_t>& channelIndexes,
                                     std::int64_t requiredBytes, std::int64_t limitBytes,
                                     double durationSeconds)
    : durationSeconds(durationSeconds), requiredBytes(requiredBytes), limitBytes(limitBytes) {
    // As a set, a channel index requested twice is counted once.
    const std::unordered_set<std::int64_t> requested(channelIndexes.begin(), channelIndexes.end());
    std::vector<double> rates;
    for (const EDFChannel& channel : header.channels)
        if (requested.count(channel.index) && !channel.isAnnotationChannel)
            rates.push_back(channel.sampleRate);
    channelCount = static_cast<std::int64_t>(rates.size());

    double samples = 0;
    for (double rate : rates) samples += std::ceil(rate * durationSeconds);
    sampleCount = saturatingInteger(samples);

    for (double length : candidateLengths)
        if (fits(rates, rates.size(), length, limitBytes)) fittingDurationSeconds = length;

    // Fastest first; a rate that is not a number sorts last.
    const auto key = [](double rate) {
        // NaN compares false with everything, which would break the strict ordering std::sort
        // requires.
        return std::isnan(rate) ? -std::numeric_limits<double>::infinity() : rate;
    };
    std::sort(rates.begin(), rates.end(), [&](double a, double b) { return key(a) > key(b); });
    // Tries all channels first, then one fewer, down to none. Since the k fastest are the
    // costliest choice of k, any k of these channels fit when they do.
    for (std::size_t k = rates.size() + 1; k-- > 0;) {
        if (fits(rates, k, durationSeconds, limitBytes)) {
            fittingChannelCount = static_cast<std::int64_t>(k);
            break;
        }
    }
}

std::string ViewerWindowLimit::message() const {
    return composeMessage(*this, icu::Locale::getDefault());
}

std::string ViewerWindowLimit::message(std::string_view locale) const {
    return composeMessage(*this, icu::Locale(std::string(locale).c_str()));
}

}  // namespace nevo
