#pragma once

// The glance of a saved result: which picture a snapshot has (a spectrum's first four curves,
// the first channel's spectrogram, the first channel's alpha band trend), its header title and
// note, and the channels of the spectrum's legend.

#include <cstdint>
#include <string>
#include <vector>

#include "model/research/CompletedAnalysisSnapshot.h"

namespace nevo::workspacepages {

enum class GlanceKind { none, spectrum, spectrogram, timeline };

struct RunGlance {
    GlanceKind kind = GlanceKind::none;
    std::string title;  // "PSD Curve", "Spectrogram", "Alpha Band Power"
    std::string note;   // "saved result", "first 4 of 12 channels", "Fz, first of 19 channels"
    std::vector<std::size_t> channels;  // the channel results drawn, in stored order
    std::vector<std::string> legend;    // the spectrum's labels, one per drawn curve
    bool operator==(const RunGlance&) const = default;
};

// True for a spectrum, spectrogram or timeline with at least one channel result.
bool snapshotHasChannelResults(const CompletedAnalysisSnapshot& snapshot);
// The glance of a snapshot; kind none shows nothing.
RunGlance runGlance(const CompletedAnalysisSnapshot& snapshot);

}  // namespace nevo::workspacepages
