#pragma once

// Warning sentences of analyses, exports and imports ("safety notices") made into a short list:
// sentences that differ only by their leading channel label are merged into one notice that
// names the channels, exact repeats are dropped, first-seen order is kept.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nevo::SafetyNoticeList {

struct Notice {
    std::string text;        // shown; a merged channel list is shortened after three channels
    std::string spokenText;  // every channel named
    std::vector<std::string> sources;
    bool operator==(const Notice&) const = default;
};

struct ChannelPrefix {
    std::string channel;
    std::string rest;
    bool operator==(const ChannelPrefix&) const = default;
};

std::vector<Notice> notices(const std::vector<std::string>& sentences);
bool isChannelLabel(std::string_view text);
std::optional<ChannelPrefix> channelPrefix(std::string_view sentence);
std::string channelListText(const std::vector<std::string>& labels, std::size_t limit);

}  // namespace nevo::SafetyNoticeList
