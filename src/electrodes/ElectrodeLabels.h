#pragma once

// The two text rules every electrode caller relies on, and the naming systems a recording's labels
// can follow. `canonicalElectrodeLabel` is the one form in which a channel label is compared with
// site, cap and position-file names; `isNonScalpLabel` tells the channels that are not an
// electrode on the head (eye, heart, muscle, trigger, sensor channels, ear-to-ear pairs).

#include <string>
#include <string_view>

#include "base/EnumTable.h"

namespace nevo {

enum class ElectrodeNamingSystem { tenTwenty, tenTen, tenFive, biosemiABC, egi, depth, numbered, unknown };
NEVO_ENUM_TEXTS(ElectrodeNamingSystem, {ElectrodeNamingSystem::tenTwenty, "10-20"},
                {ElectrodeNamingSystem::tenTen, "10-10"}, {ElectrodeNamingSystem::tenFive, "10-5"},
                {ElectrodeNamingSystem::biosemiABC, "BioSemi ABC"},
                {ElectrodeNamingSystem::egi, "EGI HydroCel"},
                {ElectrodeNamingSystem::depth, "Depth electrodes"},
                {ElectrodeNamingSystem::numbered, "Channel numbers"},
                {ElectrodeNamingSystem::unknown, "Not recognised"});

// The systems whose names place the electrodes from the system's definition (10-20, 10-10, 10-5).
bool isStandardSystem(ElectrodeNamingSystem system);

// Upper-cased, trimmed, a leading "EEG" word and its separators dropped, the reference suffixes
// cut once each in a fixed order, spaces removed. May be empty.
std::string canonicalElectrodeLabel(std::string_view label);

// True when the label is not an electrode on the head.
bool isNonScalpLabel(std::string_view label);

}  // namespace nevo
