#pragma once

// The channel section of the Prepare Signal page: the recording's signal channels as chips that
// choose the channels of the next window load, and the chip menu that marks a loaded channel bad
// or removes a bad marking. Values and texts only; the page's state holds the choices.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kit/KitControlMetrics.h"
#include "model/analysis/ScalpTopographyRecords.h"
#include "model/edf/EDFHeader.h"

namespace nevo::prepare {

class PrepareSignalPage;

inline constexpr std::string_view kChannelListIdentifier = "PrepareSignalChannelList";
inline constexpr std::string_view kSelectAllChannelsIdentifier = "PrepareSignalSelectAllChannels";
inline constexpr std::string_view kClearAllChannelsIdentifier = "PrepareSignalClearAllChannels";
inline constexpr std::string_view kChannelCountIdentifier = "PrepareSignalChannelCount";
inline constexpr std::string_view kChannelChipPrefix = "PrepareSignalChannel-";
// From this many channels the grid scrolls inside a box of this height.
inline constexpr std::size_t kScrollingChannelCount = 31;
inline constexpr double kScrollingBoxHeight = 196;
inline constexpr int kChannelChipsInARow = 5;

// The one item of a chip's menu.
enum class ChannelMenuItem { markBad, removeBadMarking };
// "Mark as Bad Channel" / "Remove Bad Marking".
std::string_view channelMenuItemTitle(ChannelMenuItem item);
// Marking needs a loaded channel; a marked one can always be unmarked.
std::optional<ChannelMenuItem> channelMenuItem(bool isLoaded, bool isMarkedBad);

struct PrepareChannelChip {
    std::int64_t index = 0;  // the channel's index in the file
    std::string label;
    std::optional<std::string> detail;  // its rate, only when the rates are mixed
    bool isOn = false;
    bool isMarkedBad = false;  // the bad tone
    bool isLoaded = false;
    std::string identifier;
    std::optional<std::string> spokenValue;
    std::string help;
    std::optional<ChannelMenuItem> menuItem;
    bool operator==(const PrepareChannelChip&) const = default;
};

struct PrepareChannelList {
    bool mixedRates = false;
    std::size_t selectedCount = 0;
    std::size_t total = 0;
    std::string info;
    std::string countText;    // "3 of 12"
    std::string countSpoken;  // "3 of 12 channels selected"
    std::vector<PrepareChannelChip> chips;
    bool scrolls = false;
    // Without a listed channel: the note that says why, and no grid.
    std::optional<std::string> noChannelsNote;
    std::optional<std::string> nonVoltageNote;

    // The grid's minimum cell width from the chips' labels and details.
    double gridColumnWidth(const kit::TextMeasurer& measure) const;
    bool operator==(const PrepareChannelList&) const = default;
};

// Whether the channels' rates are not all equal.
bool hasMixedRates(const std::vector<EDFChannel>& channels);
// The heading's info text.
std::string channelListInfo(const std::vector<EDFChannel>& channels, bool mixedRates,
                            const std::optional<ScalpLayoutRecognitionResult>& recognition);

struct ChannelListInput {
    std::vector<EDFChannel> channels;  // the listed (signal) channels
    std::set<std::int64_t> loaded;
    std::set<std::int64_t> selected;
    std::set<std::int64_t> markedBad;
    std::optional<ScalpLayoutRecognitionResult> recognition;
    std::optional<std::string> noChannelsNote;
    std::optional<std::string> nonVoltageNote;
};
PrepareChannelList channelList(const ChannelListInput& input);
// The section of the page as it stands.
PrepareChannelList channelList(const PrepareSignalPage& page);

// ---- actions ----

// "All": every listed channel; "None": no channel. Neither reloads.
void selectAllChannels(PrepareSignalPage& page);
void clearChannelSelection(PrepareSignalPage& page);
// A chip press: the opposite of what the chip showed.
void toggleChannelChip(PrepareSignalPage& page, std::int64_t index, bool shownOn);
// The menu's item for that channel as it stands now; an item the chip does not offer (marking a
// channel that is not loaded) changes nothing. Returns whether it changed the markings.
bool chooseChannelMenuItem(PrepareSignalPage& page, std::int64_t index, ChannelMenuItem item);

}  // namespace nevo::prepare
