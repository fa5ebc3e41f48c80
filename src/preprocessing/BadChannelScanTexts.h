#pragma once

// The short texts in which bad-channel measurements and their limits are shown.

#include <string>
#include <string_view>

#include "model/quality/BadChannelScan.h"

namespace nevo {

// A compact number: no decimals from 100, one from 10 (or for whole numbers, with ".0" dropped),
// up to two below 1 with trailing zeros dropped, and one from 1 to 10.
std::string shortNumberText(double value);

// "Flat", "Amplitude unusual", ...
std::string_view criterionTitle(BadChannelCriterion criterion);
// The limit as shown next to a value: "5 s", "z ±5", "z 5", "1%".
std::string limitText(BadChannelCriterion criterion, double limit);

// The measured value in its unit: "12 s", "z -6.2", "40% of windows", "with C4, 1.5% of the usual distance".
std::string valueText(const BadChannelMeasurement& measurement);
// The criterion's title; for a bridged channel "Bridged with " and the partner.
std::string title(const BadChannelMeasurement& measurement);
// As valueText, but "distance 1.5%" for a bridged channel.
std::string compactValueText(const BadChannelMeasurement& measurement);
// "Flat: 12 s (limit 5 s)".
std::string summaryLine(const BadChannelMeasurement& measurement);

}  // namespace nevo
