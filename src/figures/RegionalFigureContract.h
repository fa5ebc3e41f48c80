#pragma once

// The figure rules of the channel group band power comparison, shared by the exported figure
// page, its band panels and the module's page: the value-axis range of one band, the displayed
// mean and error of a summary, which channel values are drawn as dots of which bar, and the
// figure settings saved beside an exported figure.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/JsonFwd.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/analysis/RegionalBandPowerRecords.h"

namespace nevo::RegionalFigureContract {

inline constexpr std::string_view kSettingsVersion = "regional-figure/2";
inline constexpr std::string_view kIntervalText =
    "SEM across channels; descriptive, not subject-level inference";
inline constexpr std::string_view kZeroPolicyText =
    "Valid zero shown on linear axes; zero and nonpositive interval limits omitted on logarithmic axes, "
    "never "
    "clamped.";

// The figure settings of an exported figure. Decoding requires all six keys; unknown keys are
// ignored.
struct Settings {
    std::string version{kSettingsVersion};
    std::string displayMode;  // "Absolute" or "Relative"
    bool logScale = false;
    std::vector<PowerSpectrumFrequencyBand> bands;  // each once, in order of first selection
    std::string interval{kIntervalText};
    std::string zeroPolicy{kZeroPolicyText};

    bool operator==(const Settings&) const = default;
};

void toJson(json::Json& out, const Settings& value);
void fromJson(const json::Json& in, Settings& value);

// The value axis of one band panel: in display units, or in decades (log10) when logarithmic.
struct ValueRange {
    double lower = 0;
    double upper = 0;
    bool logarithmic = false;

    bool operator==(const ValueRange&) const = default;
};

// `meanAbsolutePower`, or `meanRelativePower` in percent.
double displayedMean(const RegionalBandPowerSummary& summary, PowerSpectrumDisplayMode mode);
// `semAbsolutePower`, or `semRelativePower` in percent.
double displayedSEM(const RegionalBandPowerSummary& summary, PowerSpectrumDisplayMode mode);
// The validity of the mode (absolute, or relative) is present and "valid".
bool isChannelValueValid(const RegionalBandPowerChannelValue& value, PowerSpectrumDisplayMode mode);
// A summary whose bars a figure draws: validity valid, at least one valid channel and, in
// relative mode, relative validity valid.
bool isSummaryUsable(const RegionalBandPowerSummary& summary, PowerSpectrumDisplayMode mode);

// The group and window keys: the identifier's text, else "legacy-" and the name or label.
std::string groupKey(const std::optional<Uuid>& regionID, const std::string& regionName);
std::string windowKey(const std::optional<Uuid>& windowID, const std::string& windowLabel);
// Same band, group key and window key.
bool channelValueBelongsToSummary(const RegionalBandPowerChannelValue& value,
                                  const RegionalBandPowerSummary& summary);

// The range over the usable summaries' mean and mean ± SEM and the valid channel values of the
// band (finite only; above 0 only on a logarithmic axis), padded by 8 %; a linear axis always
// holds zero. None when no value is left.
std::optional<ValueRange> valueRange(const RegionalBandPowerAnalysis& analysis,
                                     PowerSpectrumFrequencyBand band, PowerSpectrumDisplayMode mode,
                                     bool logScale);

}  // namespace nevo::RegionalFigureContract
