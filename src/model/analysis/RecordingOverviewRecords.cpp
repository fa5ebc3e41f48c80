/*
 * Answers questions about a finished overview without changing it: decibel values, row selections,
 * colour ranges and positions in the flat power grid. Grid size goes through one overflow-checked
 * product, which the completeness test compares with the number of values really held.
 */
#include "model/analysis/RecordingOverviewRecords.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace nevo {

// For example, 1 gives 0 dB and 100 gives 20 dB. The argument order matters: std::max returns its
// first argument unless that is less than the second, and a comparison with NaN is false.
double recordingOverviewDecibels(double linearPower) {
    // max() with the floor first turns a NaN into the floor.
    return 10.0 * std::log10(std::max(kRecordingOverviewPowerFloor, linearPower));
}

bool RecordingOverviewFloatGrid::operator==(const RecordingOverviewFloatGrid& other) const {
    // The empty test keeps memcmp from being given the null pointer an empty vector may return.
    return values.size() == other.values.size() &&
           (values.empty() ||
            std::memcmp(values.data(), other.values.data(), values.size() * sizeof(float)) == 0);
}

// Returns copies in stored order, whose positions are not grid rows: after two summary rows, the
// first element here is grid row 2.
std::vector<RecordingOverviewRow> RecordingOverviewAnalysis::channelRows() const {
    std::vector<RecordingOverviewRow> out;
    for (const auto& r : rows)
        if (!r.isSummary()) out.push_back(r);
    return out;
}

std::vector<RecordingOverviewRow> RecordingOverviewAnalysis::summaryRows() const {
    std::vector<RecordingOverviewRow> out;
    for (const auto& r : rows)
        if (r.isSummary()) out.push_back(r);
    return out;
}

std::int64_t RecordingOverviewAnalysis::filledColumnCount() const {
    return std::count_if(columns.begin(), columns.end(), [](const auto& c) { return c.windowCount > 0; });
}

std::optional<RecordingOverviewColourRange> RecordingOverviewAnalysis::colourRange(std::size_t row,
                                                                                   bool perRow) const {
    // With shared scaling the row index is not used at all.
    const std::optional<double> lower = perRow ? rows[row].lowerDB : sharedLowerDB;
    const std::optional<double> upper = perRow ? rows[row].upperDB : sharedUpperDB;
    if (!lower || !upper || !std::isfinite(*lower) || !std::isfinite(*upper)) return std::nullopt;
    if (*lower < *upper) return RecordingOverviewColourRange{*lower, *upper};
    // Keeps the span above zero for equal or reversed bounds: -20 and -20 give -20.5 to -19.5,
    // while 5 and 3 give 4.5 to 5.5.
    return RecordingOverviewColourRange{*lower - 0.5, *lower + 0.5};
}

std::optional<std::size_t> recordingOverviewGridSize(std::size_t rows, std::size_t columns,
                                                     std::size_t frequencies) {
    std::size_t cells = 0;
    std::size_t values = 0;
    // The first product is checked on its own, so an overflow there gives none even when
    // frequencies is 0.
    if (__builtin_mul_overflow(rows, columns, &cells) || __builtin_mul_overflow(cells, frequencies, &values))
        return std::nullopt;
    return values;
}

std::optional<std::size_t> RecordingOverviewAnalysis::expectedGridSize() const {
    return recordingOverviewGridSize(rows.size(), columns.size(), frequencies.size());
}

// An overview with no rows and an empty grid counts as complete, since both sizes are 0.
bool RecordingOverviewAnalysis::hasCompleteGrid() const {
    const std::optional<std::size_t> expected = expectedGridSize();
    return expected && *expected == power.values.size();
}

std::optional<std::size_t> RecordingOverviewAnalysis::cellIndex(std::size_t row, std::size_t column,
                                                                std::size_t frequency) const {
    if (row >= rows.size() || column >= columns.size() || frequency >= frequencies.size())
        return std::nullopt;
    // With 10 columns and 4 frequencies, row 1, column 2, frequency 3 is at (1 × 10 + 2) × 4 + 3 =
    // 51.
    const std::size_t i = (row * columns.size() + column) * frequencies.size() + frequency;
    // Indices that fit the rows, columns and frequencies can still lie past the end of a grid that
    // is too short.
    if (i >= power.values.size()) return std::nullopt;
    return i;
}

}  // namespace nevo
