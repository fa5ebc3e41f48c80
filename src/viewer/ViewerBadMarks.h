#pragma once

// The viewer's bad-channel marks, derived on demand from a recording's bad-channel review: one
// mark per channel with the lines that explain it. Nothing of them is stored.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nevo {

struct RecordingBadChannelReview;

struct ViewerBadChannelMark {
    enum class Kind {
        bad,        // the user marked the channel bad
        suggested,  // the check suggests it and no decision was taken
    };
    Kind kind = Kind::bad;
    // The channel and verdict, the reasons, then what follows from the mark.
    std::vector<std::string> lines;

    bool operator==(const ViewerBadChannelMark&) const = default;
};

// Marks by channel index for the channels `labels` names (channel index to label). Channels
// marked bad come first, so a channel both marked and suggested gets only the bad mark.
std::map<std::int64_t, ViewerBadChannelMark> badChannelMarksByChannel(
    const std::optional<RecordingBadChannelReview>& review,
    const std::map<std::int64_t, std::string>& labels);

// The labels of the marks of one kind, by ascending channel index; indexes without a label are
// left out.
std::vector<std::string> badChannelMarkList(const std::map<std::int64_t, ViewerBadChannelMark>& marks,
                                            ViewerBadChannelMark::Kind kind,
                                            const std::map<std::int64_t, std::string>& labels);

}  // namespace nevo
