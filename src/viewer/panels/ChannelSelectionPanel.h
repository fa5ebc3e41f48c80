#pragma once

// The channel selection panel's working state: the selectable channels of one recording, the
// working selection, the search and the label prefix, the texts the panel shows, and the
// recording that Save writes. Nothing here is stored until Save.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/recording/Recording.h"

namespace nevo::panels {

class ChannelSelectionState {
public:
    explicit ChannelSelectionState(const Recording& recording);

    // The host's latest copy of the recording; the working selection is kept.
    void setRecording(const Recording& recording) { recording_ = recording; }
    const Recording& recording() const { return recording_; }

    std::set<std::int64_t> selected;
    std::string searchText;
    std::string prefixText;

    // Channels in file order that are not annotation channels and have a valid calibration.
    std::vector<EDFChannel> selectableChannels() const;
    bool isSearching() const;
    std::vector<EDFChannel> visibleChannels() const;
    std::vector<EDFChannel> placeholderChannels() const;
    std::vector<EDFChannel> prefixMatches() const;
    std::optional<std::string> sharedSampleRateLabel() const;
    std::optional<std::string> chipDetail(const EDFChannel& channel) const;
    std::string prefixFooterText() const;
    // "12 of 64 selected".
    std::string subtitle() const;
    // No channels match "<search as typed>".
    std::string noMatchText() const;
    // "Channel 5, empty" for the channel of index 4.
    static std::string placeholderDetail(const EDFChannel& channel);

    void selectAll();
    void selectNone();
    void selectFirstTwenty();
    void selectOnlyPrefix();
    void addPrefix();
    void toggleChannel(std::int64_t index);
    void resetSelection();

    // What Save hands to the model: `current` (the model's copy at the time of saving) with the
    // sorted selection and its montage preset brought into line with it; nothing else changes.
    Recording savedRecording(const Recording& current) const;

private:
    Recording recording_;
};

}  // namespace nevo::panels
