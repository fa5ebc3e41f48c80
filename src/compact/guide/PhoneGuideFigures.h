#pragma once

// The narrow guide's illustrated figures: the fifteen kinds (the shared kinds without the drawing)
// with their captions, design widths, numbered steps and the mark each step names, where a badge
// sits on its element, and the badge and highlight geometry of the figure card.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "guide/GuideTypes.h"
#include "guide/figures/UserGuideFigureKinds.h"

namespace nevo::compact {

enum class PhoneGuideFigureKind {
    badChannels,
    icaSteps,
    icaDetail,
    cleanFlow,
    cleanedSignal,
    placeElectrodes,
    electrodeColour,
    annotationMode,
    startAnalysis,
    exportSegment,
    handoffRange,
    handoffSource,
    batchSetup,
    batchCheck,
    windows,
};
NEVO_ENUM_TEXTS(PhoneGuideFigureKind, {PhoneGuideFigureKind::badChannels, "badChannels"},
                {PhoneGuideFigureKind::icaSteps, "icaSteps"}, {PhoneGuideFigureKind::icaDetail, "icaDetail"},
                {PhoneGuideFigureKind::cleanFlow, "cleanFlow"},
                {PhoneGuideFigureKind::cleanedSignal, "cleanedSignal"},
                {PhoneGuideFigureKind::placeElectrodes, "placeElectrodes"},
                {PhoneGuideFigureKind::electrodeColour, "electrodeColour"},
                {PhoneGuideFigureKind::annotationMode, "annotationMode"},
                {PhoneGuideFigureKind::startAnalysis, "startAnalysis"},
                {PhoneGuideFigureKind::exportSegment, "exportSegment"},
                {PhoneGuideFigureKind::handoffRange, "handoffRange"},
                {PhoneGuideFigureKind::handoffSource, "handoffSource"},
                {PhoneGuideFigureKind::batchSetup, "batchSetup"},
                {PhoneGuideFigureKind::batchCheck, "batchCheck"}, {PhoneGuideFigureKind::windows, "windows"});
std::span<const PhoneGuideFigureKind> phoneGuideFigureKinds();

// The compact kind of a shared kind (same name; the drawing has none), and back.
std::optional<PhoneGuideFigureKind> phoneFigureKind(guide::FigureKind shared);
guide::FigureKind sharedFigureKind(PhoneGuideFigureKind kind);

// Where a badge sits relative to its element.
enum class PhoneGuideMarkPlace { corner, above, left, inside, outside, number };

struct PhoneGuideFigureMark {
    guide::figures::UserGuideMarkID mark{};
    PhoneGuideMarkPlace place = PhoneGuideMarkPlace::corner;
};

struct PhoneGuideFigureInfo {
    double designWidth = 402;
    std::string_view caption;
    std::vector<std::string_view> steps;      // strong runs between double asterisks
    std::vector<PhoneGuideFigureMark> marks;  // one per step
};
const PhoneGuideFigureInfo& phoneGuideFigure(PhoneGuideFigureKind kind);

// The number shown for the step (and badge) at a position from 0: from 2 for the handoff source,
// whose section follows the range's step 1.
int phoneFigureStepNumber(PhoneGuideFigureKind kind, int index);

struct PhoneGuideRect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PhoneGuideRect&) const = default;
};
struct PhoneGuidePoint {
    double x = 0, y = 0;
    bool operator==(const PhoneGuidePoint&) const = default;
};

// The picture's scale in a card of the given width: never above 1, 1 until measured.
double phoneFigureScale(double available, double designWidth);

// A badge in picture units (it keeps 20 pt on screen at any scale).
struct PhoneGuideBadge {
    int number = 0;
    PhoneGuidePoint centre;
    double diameter = 20;
    double ring = 1.5;
    double fontSize = 12;
    bool isLit = false;
    PhoneGuideRect highlight;  // only drawn while lit
    double highlightRadius = 8;
    double highlightLine = 2.5;
};
PhoneGuideBadge phoneGuideBadge(int number, const PhoneGuideRect& element, PhoneGuideMarkPlace place,
                                bool isLit, double scale);

// The badges of a picture from the elements it reported, by mark; a mark without an element
// draws nothing and the others keep their numbers. `lit` is a step position from 1.
struct PhoneGuideReportedMark {
    guide::figures::UserGuideMarkID mark{};
    PhoneGuideRect rect;
};
// With the picture's size given, a badge that would stand partly beyond the picture's edge (which
// the card clips) is moved just inside it; its highlight stays on the element.
std::vector<PhoneGuideBadge> phoneGuideBadges(PhoneGuideFigureKind kind,
                                              const std::vector<PhoneGuideReportedMark>& reported,
                                              std::optional<int> lit, double scale,
                                              std::optional<PhoneGuidePoint> pictureSize = std::nullopt);

}  // namespace nevo::compact
