#pragma once

// What the stored batch jobs answer beyond their JSON form: how many items a job generated,
// which item stands for a batch window, and the concrete channel indexes of a batch window.

#include <cstdint>
#include <vector>

#include "model/recording/Recording.h"
#include "model/research/BatchHandoffJob.h"
#include "model/research/BatchHandoffRecords.h"

namespace nevo::store {

// The number of the job's items whose status is generated.
std::int64_t generatedItems(const BatchHandoffJob& job);

// Whether two items stand for the same child bundle: equal recording ids and equal window ids.
bool sameChildBundle(const BatchResearchHandoffItem& a, const BatchResearchHandoffItem& b);

// The channel indexes a batch window exports from its recording. The candidates are the
// recording's channels that are neither annotation channels nor badly calibrated. Stable
// indexes (the current form) must be non-empty, hold no index twice and each name exactly one
// candidate; they are returned in their stored order. A legacy window names channels by label:
// each label must match exactly one candidate (exact text), and no index may come twice; the
// indexes are returned in label order. Failures are IntegrityStorageError unavailable.
std::vector<std::int64_t> resolveBatchWindowChannelIndexes(const BatchHandoffWindowDefinition& window,
                                                           const Recording& recording);

}  // namespace nevo::store
