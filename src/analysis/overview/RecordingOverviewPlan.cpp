/*
 * Turns a rate, a frequency band, a time range and stretches of recorded data into the fixed
 * numbers of a time-frequency grid. make first derives the window length from the rate, then the
 * kept bins from the band, then the column limit from rows times bins, and last the column length
 * and window starts. Each step divides by results of the earlier ones, so the checks between them
 * also keep those divisors above zero. frequencies, windowCount and windowColumns read the
 * finished plan and change nothing. Refusals leave as RecordingOverviewError, built by the named
 * factories at the top.
 */
#include "analysis/overview/RecordingOverviewPlan.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

namespace nevo {

// The sentence goes to the base class and the payload stays here; operator== compares code and
// sentence, so a differing payload alone does not make two errors unequal.
RecordingOverviewError::RecordingOverviewError(Code code, std::string payload, const std::string& sentence)
    : UserFacingError(sentence), code_(code), payload_(std::move(payload)) {}

RecordingOverviewError RecordingOverviewError::mixedSampleRates(std::string rates) {
    // The sentence is finished before rates is moved from. Braced arguments are evaluated left to
    // right, so reading rates after the move in the return would give a moved-from string.
    const std::string sentence =
        "Recording Overview needs channels with one sample rate. The selected channels use " + rates +
        "; select channels with one rate.";
    return {Code::mixedSampleRates, std::move(rates), sentence};
}
RecordingOverviewError RecordingOverviewError::invalidBand(std::string text) {
    // Payload and sentence are the same text here; the copy is taken first because text is moved
    // into the payload. tooShort and tooManyValues do likewise.
    const std::string sentence = text;
    return {Code::invalidBand, std::move(text), sentence};
}
RecordingOverviewError RecordingOverviewError::tooShort(std::string text) {
    const std::string sentence = text;
    return {Code::tooShort, std::move(text), sentence};
}
RecordingOverviewError RecordingOverviewError::tooManyValues(std::string text) {
    const std::string sentence = text;
    return {Code::tooManyValues, std::move(text), sentence};
}
RecordingOverviewError RecordingOverviewError::noChannels() {
    return {Code::noChannels, "", "Select at least one channel measured in V, mV or µV."};
}

// Doubles from 64 until the target is reached. 250 Hz gives 500, so 512 samples; 20 Hz gives 40,
// raised to 64; 10000 Hz gives 20000, held at 16384, itself a power of two, so the loop cannot
// pass the upper limit.
std::int64_t RecordingOverviewPlan::windowSamplesForSampleRate(double rate) {
    if (!std::isfinite(rate) || rate <= 0) return 0;
    // std::round rounds halves away from zero; the clamp keeps the cast in range.
    const double target = std::clamp(std::round(2 * rate), 64.0, 16384.0);
    std::int64_t w = 64;
    while (static_cast<double>(w) < target) w <<= 1;
    return w;
}

// Traced at 256 Hz, 20 rows, 0.5 to 30 Hz and 3600 s with the caps 1200 and 3,000,000: 512-sample
// windows, bins 1 to 60, 1200 values per column, 1200 columns of 3 s.
RecordingOverviewPlan RecordingOverviewPlan::make(const std::vector<RecordingOverviewStretch>& stretches,
                                                  std::int64_t rowCount, std::int64_t columnCap,
                                                  std::int64_t valueLimit, double rate, double startTime,
                                                  double duration, double low, double high) {
    // Runs before the window length is asked for, so w is at least 64 below and not the 0 returned
    // for an unusable rate.
    if (!std::isfinite(rate) || rate < 2)
        throw RecordingOverviewError::tooShort("The sample rate is too low for a spectrum.");
    const std::int64_t w = windowSamplesForSampleRate(rate);
    if (!std::isfinite(low) || !std::isfinite(high) || low < 0 || !(low < high))
        throw RecordingOverviewError::invalidBand(
            "Choose a frequency band with the lowest frequency 0 Hz or more and the highest above it.");
    const double nyquist = rate * 0.5;
    if (!(low < nyquist))
        throw RecordingOverviewError::invalidBand("The lowest frequency must be below " +
                                                  compactDecimalText(nyquist) + " Hz, half the sample rate.");
    const double binsPerHz = static_cast<double>(w) / rate;
    // Rounds inward, so no kept bin lies outside the band. The 1e-9 keeps a bin sitting exactly on
    // a band edge when the product lands a hair beside the whole number.
    const auto lowest = static_cast<std::int64_t>(std::ceil(low * binsPerHz - 1e-9));
    const double top = std::min(nyquist, high);
    const auto highest = std::min(w / 2, static_cast<std::int64_t>(std::floor(top * binsPerHz + 1e-9)));
    // A narrow band can fall between two bins: at 256 Hz with 512 samples, 10.1 to 10.4 Hz gives
    // lowest 21 and highest 20.
    if (highest < lowest)
        throw RecordingOverviewError::invalidBand(
            "No frequency step lies between " + compactDecimalText(low) + " and " + compactDecimalText(top) +
            " Hz; the steps are " + compactDecimalText(rate / static_cast<double>(w)) +
            " Hz apart. Widen the band.");

    const std::int64_t bins = highest - lowest + 1;
    // At least one row, and at least one bin after the check above, so the division below has a
    // positive divisor.
    const std::int64_t rows = std::max<std::int64_t>(rowCount, 1);
    const std::int64_t valuesPerColumn = rows * bins;
    // Whole columns only: 200 rows of 1000 bins leave 3,000,000 / 200,000 = 15 columns, under the
    // minimum of 24, and are refused.
    const std::int64_t columnsByValues = valueLimit / valuesPerColumn;
    const std::int64_t maximumColumns = std::min(columnsByValues, columnCap);
    if (maximumColumns < kRecordingOverviewMinimumColumns)
        throw RecordingOverviewError::tooManyValues(
            numbers::integer(rows) + " rows of " + numbers::integer(bins) + " frequencies leave fewer than " +
            numbers::integer(kRecordingOverviewMinimumColumns) +
            " time columns. Narrow the frequency band or select fewer channels.");

    if (!std::isfinite(startTime) || !std::isfinite(duration) || !(duration > 0))
        throw RecordingOverviewError::tooShort("Choose an Analysis Range longer than 0 seconds.");

    const std::int64_t hop = w / 2;
    const double hopSeconds = static_cast<double>(hop) / rate;
    // Stretches the columns until the range fits the cap. With hops of 1 s and 1200 columns, 3600
    // s needs 3 windows per column; 600 s would need only 1 and gets 2, because two half-window
    // hops make a column at least one window long.
    const auto windowsPerFullColumn = std::max<std::int64_t>(
        2, static_cast<std::int64_t>(
               std::ceil(duration / (hopSeconds * static_cast<double>(maximumColumns)) - 1e-9)));
    const double columnSeconds = static_cast<double>(hop * windowsPerFullColumn) / rate;
    const auto columnsNeeded =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(duration / columnSeconds - 1e-9)));

    RecordingOverviewPlan plan;
    plan.sampleRate = rate;
    plan.startTime = startTime;
    plan.duration = duration;
    plan.windowSamples = w;
    plan.hopSamples = hop;
    plan.lowestBin = lowest;
    plan.highestBin = highest;
    plan.columnSeconds = columnSeconds;
    // The min still matters: where the 1e-9 tolerance rounded windowsPerFullColumn down,
    // columnsNeeded can come out one above the cap.
    plan.columnCount = std::min(maximumColumns, columnsNeeded);
    plan.windowsPerFullColumn = windowsPerFullColumn;
    plan.maximumColumns = maximumColumns;
    plan.nyquistLimited = nyquist < high;
    plan.columnsLimitedByValues = columnsByValues < columnCap;
    plan.requestedLowFrequencyHz = low;
    plan.requestedHighFrequencyHz = high;

    bool anyWindow = false;
    for (const auto& s : stretches) {
        Piece piece{s.firstSample, s.sampleCount, s.endTime, {}};
        // Only windows that fit whole are kept. A stretch of 1000 samples with w = 512 and hop =
        // 256 gets starts 0 and 256; start 512 would end at 1024.
        for (std::int64_t start = 0; start + w <= s.sampleCount; start += hop)
            piece.windowStarts.push_back(start);
        anyWindow = anyWindow || !piece.windowStarts.empty();
        // A stretch too short for a window is still stored, with no starts, since
        // recordingOverviewWarnings counts such pieces.
        plan.pieces.push_back(std::move(piece));
    }
    if (!anyWindow)
        throw RecordingOverviewError::tooShort("The range holds less recorded data than one " +
                                               compactDecimalText(static_cast<double>(w) / rate) + " s" +
                                               " window. Choose a longer range.");
    return plan;
}

std::vector<double> RecordingOverviewPlan::frequencies() const {
    std::vector<double> f;
    for (std::int64_t b = lowestBin; b <= highestBin; ++b)
        f.push_back(sampleRate * static_cast<double>(b) / static_cast<double>(windowSamples));
    return f;
}

std::int64_t RecordingOverviewPlan::windowCount() const {
    std::int64_t n = 0;
    for (const auto& p : pieces) n += static_cast<std::int64_t>(p.windowStarts.size());
    return n;
}

// firstWindow and endWindow must lie within piece.windowStarts; they are not checked here.
std::vector<std::int64_t> RecordingOverviewPlan::windowColumns(const Piece& piece, std::int64_t firstWindow,
                                                               std::int64_t endWindow) const {
    std::vector<std::int64_t> columns;
    const std::int64_t last = std::max<std::int64_t>(columnCount - 1, 0);
    for (std::int64_t i = firstWindow; i < endWindow; ++i) {
        const std::int64_t centre =
            piece.firstSample + piece.windowStarts[static_cast<std::size_t>(i)] + windowSamples / 2;
        // At 256 Hz with 512-sample windows, a range from 10 s and 2 s columns, a window starting
        // at sample 2560 has its centre at 2816, or 11 s, and falls in column 0; the next, centred
        // at 12 s, falls in column 1.
        const double c = std::floor((static_cast<double>(centre) / sampleRate - startTime) / columnSeconds);
        // The clamp happens in double so a far-away centre never overflows the conversion.
        columns.push_back(static_cast<std::int64_t>(std::clamp(c, 0.0, static_cast<double>(last))));
    }
    return columns;
}

}  // namespace nevo
