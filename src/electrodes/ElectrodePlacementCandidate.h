#pragma once

// The ways offered to place a recording's electrodes, each already matched against its electrode
// channels: the layout placed before, the standard positions of its names, the built-in caps and
// the saved layouts; the one to select first; and the stored layout a chosen one becomes.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "electrodes/BuiltInElectrodeLayout.h"
#include "model/edf/EDFHeader.h"
#include "model/recording/ElectrodeLayoutRecord.h"
#include "model/recording/Recording.h"

namespace nevo {

// The labels of a recording's electrode channels, in channel order (duplicates kept).
std::vector<std::string> electrodeChannelLabels(const std::vector<EDFChannel>& channels);

struct ElectrodePlacementCandidate {
    struct BuiltIn {
        BuiltInElectrodeLayout cap;
        bool operator==(const BuiltIn&) const = default;
    };
    struct Saved {
        Uuid id;
        bool operator==(const Saved&) const = default;
    };
    struct Names {
        bool operator==(const Names&) const = default;
    };
    struct Current {
        bool operator==(const Current&) const = default;
    };
    struct Imported {
        bool operator==(const Imported&) const = default;
    };
    using Source = std::variant<BuiltIn, Saved, Names, Current, Imported>;

    struct Match {
        std::vector<RecordingElectrodeLayout::Position> positions;
        std::vector<std::string> placedLabels;
        std::vector<std::string> unplacedLabels;
        bool operator==(const Match&) const = default;
    };

    std::string id;
    Source source;
    std::string title;
    std::optional<std::string> fileName;
    std::optional<std::string> fileFormat;
    std::vector<RecordingElectrodeLayout::Position> positions;  // relabelled with the channel labels
    std::vector<std::string> placedLabels;
    std::vector<std::string> unplacedLabels;
    std::vector<std::string> notes;
    bool needsReview = false;
    bool mirrored = false;
    bool axesTurned = false;

    bool operator==(const ElectrodePlacementCandidate&) const = default;

    // Each label finds the first position whose canonical label, else whose canonical name,
    // equals the label's canonical form; the new position carries the label and the found
    // position's point and name.
    static Match matchLabels(const std::vector<RecordingElectrodeLayout::Position>& positions,
                             const std::vector<std::string>& labels);
    static std::vector<ElectrodePlacementCandidate> candidates(const Recording& recording,
                                                               const std::vector<SavedElectrodeLayout>& saved,
                                                               const ElectrodeResourceBundle& bundle);
    static std::optional<ElectrodePlacementCandidate> best(
        const std::vector<ElectrodePlacementCandidate>& list);

    // "12 of 32 channels", "1 of 1 channel".
    std::string placedCountText() const;
    // None for the names candidate (the recording then keeps no stored layout).
    std::optional<RecordingElectrodeLayout> recordingLayout(Timestamp confirmedAt) const;
};

}  // namespace nevo
