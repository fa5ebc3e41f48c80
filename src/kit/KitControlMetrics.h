#pragma once

// The sizes, fonts, paddings and opacities of the workspace kit's controls, from their flags and
// the control environment. The QML controls read these; nothing here draws.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nevo::kit {

inline constexpr double regularControlHeight = 28;
inline constexpr double compactControlHeight = 24;
inline constexpr double controlCornerRadius = 7;

// h: the environment's control height, or 28 when it sets none.
double controlHeight(std::optional<double> environmentHeight);

// System font weights on the 1...1000 scale.
enum class FontWeight { regular = 400, medium = 500, semibold = 600, bold = 700 };

struct Font {
    double size = 13;
    FontWeight weight = FontWeight::regular;
    bool operator==(const Font&) const = default;
};

// Where a chrome's text colour comes from.
enum class ChromeForeground { accentForeground, secondaryText, text };

struct ChromeFlags {
    bool isOn = false;
    bool isProminent = false;
    std::optional<double> horizontalPadding = std::nullopt;
    bool isButton = false;
    bool isQuiet = false;
    bool floats = false;
};

struct ChromeEnvironment {
    std::optional<double> controlHeight = std::nullopt;
    bool compact = false;
    bool inPanel = false;
};

// The control chrome of a label: font, colour, padding, height, corner radius and ground.
struct ChromeMetrics {
    Font font;
    ChromeForeground foreground = ChromeForeground::text;
    double horizontalPadding = 9;
    double height = regularControlHeight;
    double cornerRadius = controlCornerRadius;
    bool isFilled = false;
    double borderWidth = 1;  // 0 when filled
    bool operator==(const ChromeMetrics&) const = default;
};
ChromeMetrics controlChrome(const ChromeFlags& flags, const ChromeEnvironment& environment);

// Opacity of a workspace button: 0.45 disabled (pressed or not), 0.72 pressed, else 1.
double buttonOpacity(bool enabled, bool pressed);
// Opacity of a segment: 0.4 disabled, 0.6 pressed, else 1.
double segmentOpacity(bool enabled, bool pressed);
// Opacity of a bar icon button: 0.6 pressed, else 1.
double barIconOpacity(bool pressed);
// Opacity of a switch's track and knob: 1 enabled, 0.5 disabled.
double switchOpacity(bool enabled);
// A segment is at least h + 4 wide, or h - 2 when segments are tight.
double segmentMinimumWidth(double height, bool tight);
// A bar icon button is at least h + 2 wide.
double barIconMinimumWidth(double height);

// The switch: a 34 x 20 track with a 16 pt knob inset 2 pt; the knob's x inside the track.
inline constexpr double switchTrackWidth = 34;
inline constexpr double switchTrackHeight = 20;
inline constexpr double switchKnobSize = 16;
double switchKnobX(bool isOn);

// The panel text field: minimum height, font size and vertical padding.
struct PanelFieldMetrics {
    double minimumHeight = 30;
    double fontSize = 13;
    double verticalPadding = 0;
    bool alignsTop = false;
    bool operator==(const PanelFieldMetrics&) const = default;
};
PanelFieldMetrics panelField(bool isInRow, int maximumLines, std::optional<double> environmentHeight);

// A channel chip's tick box, label row and fonts, with or without a detail line.
struct ChannelChipMetrics {
    double tickSize;
    double spacing;
    Font label;
    double horizontalPadding;
    double height;
    bool operator==(const ChannelChipMetrics&) const = default;
};
ChannelChipMetrics channelChip(bool hasDetail);
inline constexpr Font channelChipDetailFont{10, FontWeight::medium};
double tickBoxCornerRadius(double size);
double tickBoxLineWidth(double size);

// Columns of a channel grid of measured width `width` (0 before the first measurement).
int channelGridColumns(double width, double minimumCellWidth, int mostInARow);

// Width of `text` drawn in the system font of that size and weight, in points.
using TextMeasurer = std::function<double(std::string_view text, const Font& font)>;
// The cell width a screen passes to the channel grid for these chips.
double channelGridColumnWidth(const std::vector<std::string>& labels, const std::vector<std::string>& details,
                              const TextMeasurer& measure);

// A list page is wide before it is measured (0) and from 700 pt on.
bool listPageIsWide(double width);

}  // namespace nevo::kit
