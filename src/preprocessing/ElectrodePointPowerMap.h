#pragma once

// Band power at each recognised electrode's own point on the head, one map per band, for the raw
// and for the prepared signal and their difference. Nothing is interpolated between electrodes:
// each point is one channel's power. Channels without a place, sharing one with another channel
// or without a usable spectrum are left out and reported in the maps' lists and warnings.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/analysis/ScalpTopographyRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

// Six maps, infraslow to gamma. Never fails. The channels' spectra are shared out over the frame
// pool's threads, so it is not called from inside a frame-pool task.
std::vector<ScalpBandPowerTopomap> electrodePointMaps(const std::vector<SignalTrace>& traces,
                                                      const ScalpLayoutRecognitionResult& layout,
                                                      const std::string& dataSourceLabel,
                                                      const std::vector<std::string>& sourceNotes);

// The raw and the processed maps of each band paired with their difference. Without a layout the
// raw traces' labels are recognised against the standard names; processed traces take the label of
// the raw trace with their identity key and are dropped without one.
std::vector<ScalpBandPowerPairedTopomap> pairedElectrodePointMaps(
    const std::vector<SignalTrace>& rawTraces, const std::vector<SignalTrace>& processedTraces,
    const std::optional<ScalpLayoutRecognitionResult>& layout, const std::string& processedLabel);

// Traces (all with an electrode key) grouped by key, each list in input order.
std::map<std::string, std::vector<SignalTrace>> tracesByElectrodeKey(
    const std::vector<SignalTrace>& traces, bool usesPlacedLayout, const std::set<std::string>& knownLabels);
// The first position of each key.
std::map<std::string, ScalpElectrodePosition> positionsByElectrodeKey(
    const std::vector<std::pair<std::string, ScalpElectrodePosition>>& pairs);

}  // namespace nevo
