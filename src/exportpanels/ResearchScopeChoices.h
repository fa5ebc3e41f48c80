#pragma once

// The range-kind tiles and the channel chip grid of the wide range editor: tile titles, column
// counts and accessibility texts of the kind grid; the channel grid's summary, its "All" and
// "None" actions (which touch only the listed channels), chip toggling and identifiers, and when
// the chip area scrolls in a box of fixed height.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/edf/EDFHeader.h"
#include "model/research/ResearchScope.h"

namespace nevo::exportpanels {

// ---- kind tiles ----

// The kind's title, shortened to "Viewer Window" for the current viewer window.
std::string_view scopeKindTileTitle(ResearchScopeKind kind);

// Two columns for four or more kinds on a measured width above 0 and below 330 points, else one
// column per kind (at least one).
int scopeKindColumns(std::size_t kindCount, double measuredWidth);

inline constexpr double kKindTileSpacing = 6;
inline constexpr double kKindTileMinimumHeight = 52;
inline constexpr double kKindTileMinimumColumnWidth = 10;

// "ResearchScopeMode-" and the kind's title, spaces kept.
std::string scopeKindTileIdentifier(ResearchScopeKind kind);
inline constexpr std::string_view kScopePickerIdentifier = "ResearchScopePicker";
inline constexpr std::string_view kScopePickerLabel = "Range Type";
// The grid's accessibility value: the selected kind's title and " selected", offered or not.
std::string scopeKindGridValue(ResearchScopeKind selected);
std::string_view selectedValue(bool isSelected);  // "Selected" / "Not selected"

// ---- channel grid ----

inline constexpr std::string_view kChannelsHeading = "Channels";
inline constexpr std::string_view kAllButton = "All";
inline constexpr std::string_view kNoneButton = "None";
inline constexpr std::string_view kAllButtonLabel = "Select all channels";
inline constexpr std::string_view kNoneButtonLabel = "Select no channels";
inline constexpr std::string_view kChipAreaLabel = "Selected Channels";
inline constexpr int kChipGridMostInARow = 5;

// The grid's own indexes: the channels' indexes in order.
std::vector<std::int64_t> gridIndexes(const std::vector<EDFChannel>& channels);

// "2 of 3" when every selected index is a listed channel's, else "2 selected".
std::string channelGridSummary(const std::set<std::int64_t>& selection,
                               const std::vector<EDFChannel>& channels);
// The chip area's accessibility value: the count and " selected".
std::string channelGridAccessibilityValue(const std::set<std::int64_t>& selection);

// "All" adds every listed channel; "None" removes every listed channel (and leaves an empty
// selection as it is). Indexes of channels not listed stay either way.
void selectAllChannels(std::set<std::int64_t>& selection, const std::vector<EDFChannel>& channels);
void selectNoChannels(std::set<std::int64_t>& selection, const std::vector<EDFChannel>& channels);
void toggleChannel(std::set<std::int64_t>& selection, std::int64_t index);

// A chip's identifier: the prefix and the index in decimal.
std::string channelChipIdentifier(std::string_view prefix, std::int64_t index);

// How a chip area is shown: plain (it grows with its chips) up to a number of chips, from one
// more on in a scroll box of fixed height padded 8 points on each side.
struct ChipAreaRule {
    std::size_t mostPlainChips = 0;
    double scrollBoxHeight = 0;
};
// The range editor's channel grid: plain up to 40 chips, else a 224-point box.
inline constexpr ChipAreaRule kScopeChipArea{40, 224};
// The segment export's channel list: plain up to 24 chips, else a 252-point box.
inline constexpr ChipAreaRule kSegmentChipArea{24, 252};
inline constexpr double kChipAreaBoxPadding = 8;
inline constexpr double kChipAreaBoxCornerRadius = 9;
inline constexpr double kChipAreaWellOpacity = 0.35;

struct ChipAreaLayout {
    bool scrolls = false;
    std::optional<double> fixedHeight;  // the box's height while it scrolls

    bool operator==(const ChipAreaLayout&) const = default;
};
ChipAreaLayout chipAreaLayout(std::size_t chipCount, const ChipAreaRule& rule);

}  // namespace nevo::exportpanels
