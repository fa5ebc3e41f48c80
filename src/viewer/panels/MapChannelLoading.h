#pragma once

// The electrode map's own window: every readable signal channel of the recording, raw and in
// the original montage, over the window on screen. A window across EDF+D gaps is read piece by
// piece; a window wholly in a gap answers sample-less traces that keep each channel's identity.
// Never throws: every failure gives an empty list.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Cancellation.h"
#include "model/edf/EDFHeader.h"
#include "model/recording/Recording.h"
#include "model/trace/SignalTrace.h"

namespace nevo::panels {

// Reads the channels over (start, duration) through the viewer's window loader, without
// montage, with the viewer's display filter; throws on failure.
using MapWindowLoader = std::function<std::vector<SignalTrace>(const std::vector<std::int64_t>& channels,
                                                               double start, double duration)>;
// The recording's parsed header; throws when it or the stored file can't be had.
using MapHeaderSource = std::function<EDFHeader()>;

std::vector<SignalTrace> loadMapChannels(const Recording& recording, bool cleanedRunActive,
                                         const MapHeaderSource& header, const MapWindowLoader& loader,
                                         double start, double duration, const CancellationToken& cancel = {});

}  // namespace nevo::panels
