#pragma once

// The "cleaned" copy (EDFAnnotatedCopyWriter::writeCleanedCopy): a planned segment of a recording written as
// a 24-bit BDF+ file holding a saved preprocessing run's signal. The run is replayed block by block on the
// raw samples (with a margin on each side so its filters see real signal), cut to the block, low-pass
// filtered and decimated where the plan lowers the rate, and written in microvolts. The header and the first
// annotation say how the data were cleaned. Channels that are not voltages (a BDF Status channel,
// a pulse oximeter) are not part of any run: they keep their unit, calibration and codes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Cancellation.h"
#include "export/EDFAnnotatedCopyWriter.h"
#include "export/EDFSegmentPlan.h"
#include "model/edf/EDFHeader.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"

namespace nevo::EDFCleanedCopy {

// Input samples a block may hold over all input channels, margins included: the sample reader's
// working-memory limit (4,194,304 samples), so no block of a long copy is refused.
inline constexpr std::int64_t kBlockSampleBudget = 4194304;
// The block size the copy aims for before that limit.
inline constexpr double kBlockSampleTarget = 6000000;

// Records per block for this plan and run: the block target, held to the sample budget with the
// margins included; at least 1.
std::int64_t recordsPerBlock(const EDFSegmentPlan& plan, const PreprocessingRun& run);

}  // namespace nevo::EDFCleanedCopy
