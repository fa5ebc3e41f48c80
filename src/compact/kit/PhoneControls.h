#pragma once

// Measures and spoken texts of the compact kit's controls that are more than a number in the
// view: the segmented control's sizes, the bottom bar's padding and fade, the step switch's
// steps, and what a few controls read to assistive technology.

#include <optional>
#include <string>
#include <string_view>

namespace nevo::compact {

enum class PhoneSegmentedSize { small, card };

struct PhoneSegmentedMeasures {
    double outerHeight = 0;
    double padding = 0;        // between track and segments, on every side
    double segmentHeight = 0;  // outer height minus twice the padding
    double trackRadius = 0;
    double thumbRadius = 0;
    double thumbShadowRadius = 0;
    double fontSize = 0;
    double tapPadding = 0;  // above and below each segment: (44 - segment height) / 2, or 0
};
PhoneSegmentedMeasures phoneSegmentedMeasures(PhoneSegmentedSize size, std::optional<double> heightOverride);

// The bottom bar: its padding above the buttons (8 with a note, else 12 in a sheet and 14 on a
// page) and, without a note, where its upward fade reaches the solid ground (0.3 of its height in
// a sheet, 0.32 on a page).
double phoneBottomBarTopPadding(bool hasNote, bool inSheet);
double phoneBottomBarFadeStop(bool inSheet);
inline constexpr double phoneBottomBarNoteFade = 18;

// A step of the step switch: the current step wins over a finished one.
enum class PhoneStepLook { current, finished, upcoming };
PhoneStepLook phoneStepLook(bool isCurrent, bool isFinished);
std::string_view phoneStepSpokenValue(PhoneStepLook look);  // "Current step", "Done", ""

// A foldable group's header: "Open" or "Closed".
std::string_view phoneGroupSpokenValue(bool isOpen);
// The info mark: "About " and the title, or "About".
std::string phoneInfoMarkLabel(std::optional<std::string_view> title);
// The number box: read as its spoken words when given, else its text; its value is empty with
// spoken words, else the text and the unit after one space.
std::string phoneNumberBoxLabel(std::string_view text, std::optional<std::string_view> spoken);
std::string phoneNumberBoxValue(std::string_view text, std::optional<std::string_view> unit,
                                std::optional<std::string_view> spoken);
// An identifier given by the caller, or the stem followed by the title ("PhoneChip-" + title).
std::string phoneIdentifier(std::optional<std::string_view> given, std::string_view stem,
                            std::string_view title);

}  // namespace nevo::compact
