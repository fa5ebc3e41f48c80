#pragma once

// The two tab-separated sidecars of a Research Handoff: metadata/channels.tsv (one row per
// exported channel with its identity, units, rate and status) and metadata/events.tsv (the
// annotations and local notes that intersect the exported samples, clipped to them).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "export/engine/ResearchExportEngine.h"
#include "model/recording/Recording.h"
#include "model/research/ExportWindowContext.h"
#include "model/trace/SignalTrace.h"

namespace nevo::ResearchExportEngine {

// One event row on the window's sample grid, the numbers as they are written.
struct HandoffEventRow {
    double onset = 0;
    double duration = 0;
    double windowOnset = 0;
    double sampleLatency = 0;
    double originalOnset = 0;
    double originalDuration = 0;

    bool operator==(const HandoffEventRow&) const = default;
};

// Whether the loaders accept an event at `windowOnset` lasting `duration` in a window of
// `sampleCount` samples at `rate`: the same expressions the generated scripts evaluate.
bool loaderAcceptsEvent(double windowOnset, double duration, std::int64_t sampleCount, double rate);

// The row of an event at `onset` lasting `duration` (absent or negative: a point) in the window
// that starts at `start` with `sampleCount` samples at `rate`; nothing when the event does not
// intersect the half-open window or the loaders would refuse the row.
std::optional<HandoffEventRow> handoffEventRow(double onset, std::optional<double> duration, double start,
                                               std::int64_t sampleCount, double rate);

// The channel sidecar's text (no final line feed).
std::string handoffChannelsTSV(const Recording& recording, const std::vector<SignalTrace>& traces,
                               const std::map<std::int64_t, ChannelStatus>& statuses);
// The events sidecar's text: file annotations, then local notes. Throws
// ResearchHandoffBundleError::missingSignalWindow for a window without traces.
std::string handoffEventsTSV(const Recording& recording, const ExportWindowContext& window);

// The two files, written atomically. Throw files::FileError (and the events writer the
// missing-window error above).
void writeChannelsTSV(const Recording& recording, const std::vector<SignalTrace>& traces,
                      const std::map<std::int64_t, ChannelStatus>& statuses,
                      const std::filesystem::path& target);
void writeEventsTSV(const Recording& recording, const ExportWindowContext& window,
                    const std::filesystem::path& target);

}  // namespace nevo::ResearchExportEngine
