/*
 * Carries the panel's content as plain values, ready to draw and, for single rows, to compare,
 * along with the fixed research notice.
 */
#pragma once

// The rows of the read-only recording details panel.

#include <optional>
#include <string>
#include <vector>

#include "model/recording/Recording.h"

namespace nevo::panels {

struct DetailRow {
    std::string label;
    std::string value;
    bool operator==(const DetailRow&) const = default;
};

struct RecordingDetails {
    std::vector<DetailRow> basicRows;
    std::optional<std::string> skippedRecordsNote;
    std::vector<DetailRow> anonymisationRows;
};

RecordingDetails recordingDetails(const Recording& recording);

// Adjacent literals join without a separator, so each piece must carry its own trailing space.
inline constexpr const char* kResearchBoundaryText =
    "This app is for research, education, and signal inspection only. It is not intended for clinical "
    "diagnosis, "
    "treatment decisions, patient monitoring, seizure detection, epileptiform discharge detection, emergency "
    "use, or "
    "any other medical decision-making.";

}  // namespace nevo::panels
