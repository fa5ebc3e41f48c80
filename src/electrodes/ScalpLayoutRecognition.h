#pragma once

// Every channel label given a point on the flat head picture or set aside with a reason: from the
// standard 10-20 / 10-10 table, or, when the recording has a confirmed electrode placement, from
// that placement's directions projected onto the picture (scaled by 1.25, so its ear-level ring
// lies at radius 1.25 while the standard table's lies at 1).

#include <optional>
#include <string>
#include <vector>

#include "model/analysis/ScalpTopographyRecords.h"
#include "model/recording/ElectrodeLayoutRecord.h"

namespace nevo {

// Never fails.
ScalpLayoutRecognitionResult recognizeScalpLayout(const std::vector<std::string>& channels,
                                                  const std::optional<RecordingElectrodeLayout>& layout);

}  // namespace nevo
