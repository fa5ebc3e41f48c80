#pragma once

// The summary rows above an overview's channel rows, decided from the analysed channels' labels
// alone: one row per electrode shaft, hemisphere rows for scalp positions, or one average of
// every channel; and the words and definition that describe the choice.

#include <cstdint>
#include <string>
#include <vector>

#include "model/analysis/RecordingOverviewRecords.h"

namespace nevo {

// The channel grouping an overview summarises: its kind and its groups (id, name and member
// positions in the label list), in the grouping's order.
struct RecordingOverviewGrouping {
    enum class Kind { hemisphere, shaft, none };
    struct Group {
        std::string id;
        std::string name;
        std::vector<std::int64_t> members;

        bool operator==(const Group&) const = default;
    };
    Kind kind = Kind::none;
    std::vector<Group> groups;

    bool operator==(const RecordingOverviewGrouping&) const = default;

    // The channel grouping by label (hemispheres from 10-20 / 10-10 positions, else shafts,
    // else none).
    static RecordingOverviewGrouping of(const std::vector<std::string>& labels);
};

struct RecordingOverviewSummarySpec {
    std::string id;
    std::string label;
    RecordingOverviewRowKind kind = RecordingOverviewRowKind::group;
    std::vector<std::int64_t> members;  // positions in the analysed channel list

    bool operator==(const RecordingOverviewSummarySpec&) const = default;

    struct Result {
        RecordingOverviewGrouping::Kind kind = RecordingOverviewGrouping::Kind::none;
        std::vector<RecordingOverviewSummarySpec> specs;
    };
    // From the grouping of the labels (RecordingOverviewGrouping::of).
    static Result specs(const std::vector<std::string>& labels);
    static Result specs(const std::vector<std::string>& labels, const RecordingOverviewGrouping& grouping);
};

// "1 contact", "3 contacts".
std::string countPhrase(std::int64_t count, const std::string& noun);
// Every listed label contains "-" (true for no members).
bool allLabelsContainHyphen(const std::vector<std::int64_t>& members, const std::vector<std::string>& labels);
// "hemisphere", "shaft", "none".
std::string recordingOverviewGroupingWord(RecordingOverviewGrouping::Kind kind);
// The definition of the summary rows for a grouping and the number of analysed channels.
std::string recordingOverviewSummaryRowsDefinition(RecordingOverviewGrouping::Kind kind,
                                                   std::int64_t analysedChannels);

}  // namespace nevo
