#pragma once

// The rows a montage draws from a loaded window, and the rule that keeps a stored montage in
// line with a recording's channels and the channel selection. Montages are a display matter:
// nothing here throws or changes its input; a montage that cannot be formed yields fewer rows
// or none. Only voltage traces are re-referenced; derived rows are in microvolts, while the
// original montage (and a referential one without reference) keeps the file's units.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/edf/EDFHeader.h"
#include "model/trace/MontageRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

// The rows of `preset` over `traces`. Callers load every channel the montage needs (the
// reference, both channels of each pair). Non-voltage traces keep their place among the rows,
// except under bipolar where they follow the derived rows.
std::vector<SignalTrace> applyMontage(const std::optional<MontagePreset>& preset,
                                      const std::vector<SignalTrace>& traces);

// Each trace minus the reference channel, labelled "<label>-<reference label>"; the reference's
// own row (all zeros) unless hidden. Empty when conversion or the grid check fails or the
// reference is not among the traces.
std::vector<SignalTrace> referentialMontage(const std::vector<SignalTrace>& traces,
                                            std::int64_t referenceChannelIndex, bool hideReference);

// One row per usable pair in ascending `order`: first minus second (the channel itself when
// both indexes are equal), labelled with the pair's output label and identified by its id.
// Pairs whose channels are missing or not on one grid are left out.
std::vector<SignalTrace> bipolarMontage(const std::vector<SignalTrace>& traces,
                                        const std::vector<BipolarPair>& pairs);

// The preset brought into line with the channels and the selection, with a new `updatedAt`;
// absent exactly when `preset` is absent. An empty channel list leaves the selection as given.
std::optional<MontagePreset> reconcileMontagePreset(const std::optional<MontagePreset>& preset,
                                                    const std::vector<std::int64_t>& selection,
                                                    const std::vector<EDFChannel>& channels);

}  // namespace nevo
