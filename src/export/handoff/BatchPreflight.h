#pragma once

// Check Before Export: every planned window of a batch checked against its recording. The check
// only reports; it never changes, clamps or substitutes a window.

#include <vector>

#include "base/Timestamp.h"
#include "model/edf/EDFHeader.h"
#include "model/recording/Recording.h"
#include "model/research/BatchHandoffRecords.h"

namespace nevo::ResearchExportEngine {

// Not an annotation channel, sound calibration for its sample width, not a trigger or status
// channel, and a voltage unit.
bool isEligibleSignalChannel(const EDFChannel& channel);

// Skipped windows are neither checked nor counted; every other window counts once as ready,
// warning or blocked. Findings come window by window in input order, then at most one batch-wide
// warning when the recordings' first eligible channels differ in "%.9g" sample rate. Never fails.
BatchHandoffPreflightResult batchHandoffPreflight(const std::vector<Recording>& recordings,
                                                  const std::vector<BatchHandoffWindowDefinition>& windows,
                                                  Timestamp now = Timestamp::now());

}  // namespace nevo::ResearchExportEngine
