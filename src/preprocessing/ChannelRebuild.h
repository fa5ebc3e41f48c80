#pragma once

// Rebuilding bad channels by spherical splines: each chosen bad channel becomes the fixed
// weighted sum of the good channels on its time grid whose places on the head are known, with
// weights from the spherical-spline surface (order 4, 50 Legendre terms, constant term) at its
// own place. Also the rule that places a channel label on the unit sphere.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/recording/ElectrodeLayoutRecord.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

using UnitPosition = std::array<double, 3>;

// With a layout: its direction for the label (none for an auxiliary channel's label); without
// one: the standard position of the recognised label, only when `allowStandardPositions`.
std::optional<UnitPosition> scalpUnitPosition(std::string_view label, const RecordingElectrodeLayout* layout,
                                              bool allowStandardPositions);

// One list of sources.size() weights per target, or none with fewer than three sources or when a
// system cannot be solved.
std::optional<std::vector<std::vector<double>>> splineWeights(const std::vector<UnitPosition>& sources,
                                                              const std::vector<UnitPosition>& targets);

struct ChannelRebuildResult {
    std::vector<SignalTrace> traces;
    std::vector<std::string> notes;
};

// Bad channels chosen for rebuilding are replaced by their rebuilt traces, other bad channels
// are left out; every other trace is kept. Never throws.
ChannelRebuildResult interpolateBadChannels(const std::vector<SignalTrace>& traces,
                                            const std::set<std::int64_t>& bad,
                                            const std::vector<std::int64_t>& rebuild,
                                            const RecordingElectrodeLayout* layout);

}  // namespace nevo
