#pragma once

// The wide toolbar's texts without Qt: the paging segments, the automatic-paging speeds, and the
// labels of the montage, channels and filter buttons at each density.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nevo {

struct FilterSettings;
struct MontagePreset;
struct Recording;

// How much room the toolbar has: full shows a caption word, medium a symbol instead, tight the
// value only (montage, filter and export as a bare symbol).
enum class ViewerToolbarDensity { full, medium, tight };

// One segment of a joined segment row.
struct ViewerToolbarSegment {
    std::string_view symbol;
    std::string_view help;
    std::string_view accessibilityLabel;
    std::string_view identifier;
    bool isOn = false;
    bool showsDivider = false;

    bool operator==(const ViewerToolbarSegment&) const = default;
};

// Previous page, automatic paging, next page.
std::array<ViewerToolbarSegment, 3> viewerPagingSegments(bool isAutoPaging);

struct ViewerAutoPageChoice {
    double seconds = 0;
    std::string label;  // "5 s"

    bool operator==(const ViewerAutoPageChoice&) const = default;
};

// 1, 2, 3, 5 and 10 seconds.
std::array<ViewerAutoPageChoice, 5> viewerAutoPageChoices();

// A picking label of the toolbar, or a bare symbol in a control frame.
struct ViewerToolbarLabel {
    std::string_view systemImage;
    std::string value;                  // empty for a bare symbol
    std::optional<std::string> detail;  // "of 32"
    bool isBareSymbol = false;
    bool isOn = false;                   // the bare symbol drawn on
    std::optional<double> maximumWidth;  // points

    bool operator==(const ViewerToolbarLabel&) const = default;
};

// The preset's name trimmed, "As recorded" without a preset or a blank name.
std::string viewerMontageName(const std::optional<MontagePreset>& preset);
ViewerToolbarLabel viewerMontageLabel(const std::optional<MontagePreset>& preset,
                                      ViewerToolbarDensity density);

// Rows shown of channels that can be drawn: the displayed rows under a row filter, else the
// selected signal channels; of every channel that is no annotation signal and whose calibration
// is usable.
struct ViewerChannelCounts {
    std::int64_t shown = 0;
    std::int64_t drawable = 0;

    bool operator==(const ViewerChannelCounts&) const = default;
};

ViewerChannelCounts viewerChannelCounts(const Recording& recording, bool hasRowFilter,
                                        std::int64_t displayedRows);
ViewerToolbarLabel viewerChannelsLabel(ViewerChannelCounts counts, ViewerToolbarDensity density);
// "12 of 32 shown".
std::string viewerChannelsAccessibilityValue(ViewerChannelCounts counts);

// "No filter" for raw settings, else the settings' compact label.
std::string viewerFilterText(const FilterSettings& settings);
ViewerToolbarLabel viewerFilterLabel(const FilterSettings& settings, ViewerToolbarDensity density);

}  // namespace nevo
