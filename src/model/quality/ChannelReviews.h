#pragma once

// What signal preparation keeps about bad channels and independent components: the component
// removal of a saved run, and the recording's own editable reviews between runs. The marks and
// suggestions of a run are in BadChannelMarks.h.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/quality/BadChannelMarks.h"
#include "model/quality/BadChannelScan.h"
#include "model/quality/BadStretchScan.h"
#include "model/quality/ICADecomposition.h"

namespace nevo {

// The components a saved run removes. `version` is carried as read.
struct PreprocessingICARemoval {
    std::int64_t version = 1;
    ICADecomposition decomposition;
    std::vector<std::int64_t> removed;

    // "Extended Infomax, 19 components of 19 channels; removed IC00 Eye, IC03 Muscle."
    std::string summaryText() const;

    bool operator==(const PreprocessingICARemoval&) const = default;
};

// The recording's current bad-channel review.
struct RecordingBadChannelReview {
    std::optional<BadChannelScanSummary> scan;
    BadChannelSensitivity sensitivity = BadChannelSensitivity::standard;
    std::vector<std::int64_t> markedBad;
    std::vector<std::int64_t> kept;
    std::map<std::int64_t, std::string> notes;  // per channel index
    bool interpolates = false;
    std::optional<Timestamp> updatedAt;

    // A stored scan this program can't use (a summary version it doesn't know): kept exactly as
    // read and written back under "scan" while `scan` is absent, so a save never drops it.
    std::optional<json::Opaque> unreadScan;
    // Nothing worth keeping: no scan, no marks, no notes, no rebuilding, standard sensitivity.
    bool isEmpty() const;
    // Stores a new scan in place of whatever scan was kept before.
    void setScan(std::optional<BadChannelScanSummary> newScan);

    bool operator==(const RecordingBadChannelReview&) const = default;
};

// The recording's current ICA review.
struct RecordingICAReview {
    std::optional<BadStretchScanSummary> stretchScan;
    std::optional<Timestamp> updatedAt;
    std::optional<ICADecomposition> decomposition;
    std::optional<std::vector<std::int64_t>> removed;

    // Stored parts this program can't use (a version it doesn't know, or lists whose sizes break
    // their invariants) are absent above and kept here exactly as read; they are written back
    // under their keys while the field itself is absent.
    std::optional<json::Opaque> unreadStretchScan;
    std::optional<json::Opaque> unreadDecomposition;

    void setStretchScan(std::optional<BadStretchScanSummary> scan);
    void setDecomposition(std::optional<ICADecomposition> value);

    bool operator==(const RecordingICAReview&) const = default;
};

void toJson(json::Json& out, const PreprocessingICARemoval& value);
void fromJson(const json::Json& in, PreprocessingICARemoval& value);
void toJson(json::Json& out, const RecordingBadChannelReview& value);
void fromJson(const json::Json& in, RecordingBadChannelReview& value);
void toJson(json::Json& out, const RecordingICAReview& value);
void fromJson(const json::Json& in, RecordingICAReview& value);

}  // namespace nevo
