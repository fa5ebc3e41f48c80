#pragma once

// What colours the workspace electrode map: a band power, the amplitude, the mains interference or
// the bad-channel score of each channel, measured over the window on screen (the score over the
// whole recording), with the unit, caption and colour range the key under the head shows.
// Pure functions of their inputs; the page runs the measure off the main thread.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/EnumTable.h"
#include "electrodes/ScalpMapPicture.h"
#include "model/quality/BadChannelScan.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

class FramePool;

enum class ElectrodeColourChoice {
    regions,
    plain,
    delta,
    theta,
    alpha,
    beta,
    gamma,
    amplitude,
    lineNoise,
    badScore
};
NEVO_ENUM_TEXTS(ElectrodeColourChoice, {ElectrodeColourChoice::regions, "regions"},
                {ElectrodeColourChoice::plain, "plain"}, {ElectrodeColourChoice::delta, "delta"},
                {ElectrodeColourChoice::theta, "theta"}, {ElectrodeColourChoice::alpha, "alpha"},
                {ElectrodeColourChoice::beta, "beta"}, {ElectrodeColourChoice::gamma, "gamma"},
                {ElectrodeColourChoice::amplitude, "amplitude"},
                {ElectrodeColourChoice::lineNoise, "lineNoise"},
                {ElectrodeColourChoice::badScore, "badScore"});
inline constexpr auto kAllElectrodeColourChoices = enums::allCases<ElectrodeColourChoice>();

// The menu entry ("Alpha, 8 to 13 Hz", "Amplitude (RMS)") and the label of the chosen measure
// ("Alpha Share" with relative power, "Alpha Power" without).
std::string electrodeColourTitle(ElectrodeColourChoice choice);
std::string electrodeColourShortTitle(ElectrodeColourChoice choice, bool relative);
// A band's edges in hertz; none for the choices that are not bands.
std::optional<std::pair<double, double>> electrodeColourBandEdges(ElectrodeColourChoice choice);
bool isElectrodeColourMeasure(ElectrodeColourChoice choice);

struct ElectrodeColourMeasured {
    std::map<std::string, double> values;  // by channel label
    std::string unit;
    std::string caption;
    bool isLogarithmic = false;

    bool operator==(const ElectrodeColourMeasured&) const = default;
};

struct ElectrodeColourResult {
    std::map<std::string, double> values;
    std::string unit;
    std::string caption;
    std::optional<ScalpMapRange> range;  // absent when no value could be placed on a scale

    bool operator==(const ElectrodeColourResult&) const = default;

    // Nothing for nothing; the range is power() of the values when logarithmic, else linear().
    static std::optional<ElectrodeColourResult> from(const std::optional<ElectrodeColourMeasured>& measured);

    // One value per usable channel of the window (the bad score: per channel of the scan). Nothing
    // for regions and plain, or the bad score without a scan. The channels are split over `pool`
    // (the shared helper threads when none is given); the values do not depend on how.
    static std::optional<ElectrodeColourMeasured> measure(ElectrodeColourChoice choice, bool relative,
                                                          const std::vector<SignalTrace>& traces,
                                                          const std::optional<BadChannelScanSummary>& scan,
                                                          double windowStart, double windowDuration,
                                                          FramePool* pool = nullptr);
};

// The mains peak at f (the largest power within 1 Hz) over the side level (the upper median of
// the powers more than 2 and at most 6 Hz away); none without a peak, a side or a positive side.
std::optional<double> lineNoiseRatio(std::span<const std::pair<double, double>> points, double frequency);
// The larger of the ratios at 50 and 60 Hz that exist.
std::optional<double> lineNoiseScore(std::span<const std::pair<double, double>> points);

// The key's notice when a result has no range.
inline constexpr std::string_view kElectrodeColourNoValueText = "No channel of this window has a value.";

}  // namespace nevo
