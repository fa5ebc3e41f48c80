#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Number, time and unit texts shared by pages, figures and exports, so that one quantity reads
// the same everywhere. Every number is written with "." as decimal point and no grouping,
// whatever the process locale; rounding is to nearest with halves away from zero.
namespace nevo {

// "60 Hz" for a whole frequency, else "%.1f Hz" ("0.5 Hz", "nan Hz").
std::string hertzText(double hertz);
// "59:59" below an hour, else "01:00:00" (hours not limited to two digits); negative gives 00:00.
std::string clockText(double seconds);
// "59.999 s", "1 min", "1.0 h"; "Unavailable" for negative or non-finite seconds.
std::string durationSummaryText(double seconds);
// The viewer's time scale bar: "12.5 ms", "200 ms", "1 s", "1.5 s"; "0 ms" for negative or non-finite.
std::string durationText(double seconds);
// "%.3f" below 0.1, "%.1f" below 1 or for a fraction, else the integer.
std::string compactNumberText(double value);
// The integer when within 0.001 of one, else "%.1f".
std::string integerOrOneDecimalText(double value);
// "unit: " + the unit as given, or "blank unit" when it is only white space.
std::string unitDescription(std::string_view unit);
// The result line of the channel panel's prefix filter: "2 channels start with “F”."
std::string channelPrefixMatchText(std::int64_t count, std::string_view prefix);
// "uV" for the microvolt unit words (µV, μV, uV., microvolts, ...), else absent.
std::optional<std::string> normalizedMicrovoltUnit(std::string_view unit);

// The caption under a chart.
struct ChartAxisSummary {
    std::string xTitle;
    std::string xUnit;
    std::string yTitle;
    std::string yUnit;
    std::optional<std::string> legend;
    std::vector<std::string> additionalLines;
    std::string accessibilityPrefix;

    // The caption lines: the axes, the legend when not blank, then the non-blank extra lines.
    std::vector<std::string> summaryLines() const;

    bool operator==(const ChartAxisSummary&) const = default;
};

}  // namespace nevo
