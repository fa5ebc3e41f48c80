#pragma once

// One line saying what a saved preprocessing run does to the signal ("ICA, IC00 and IC03 eye
// removed; T7 rebuilt; high-pass 0.5 Hz; linear detrend"), and the list-to-phrase rule it uses.
// Written into the first annotation of a cleaned copy and shown wherever a saved run is the data
// source; every caller shows the text unchanged.

#include <string>
#include <vector>

#include "model/preprocessing/PreprocessingRun.h"

namespace nevo {

// "", "a", "a and b", "a, b and c".
std::string joinedAsPhrase(const std::vector<std::string>& items);

// The items joined by "; ", or "No change to the signal".
std::string preprocessingChangeSummary(const PreprocessingRun& run);

}  // namespace nevo
