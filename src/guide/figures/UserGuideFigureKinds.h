#pragma once

// The guide's live figures: for each figure kind its caption, design width, picture and ordered
// list of numbered marks; the mark targets; the resolver that turns the targets a picture
// registers into the badges the frame draws; and the scale and badge geometry of the frame.
//
// A picture is laid out at its kind's design width and scaled down (never up) to the width the
// guide's column offers. A badge keeps its size on screen whatever the scale: every length of a
// badge is given in the card's own (unscaled) points, already divided by the scale.

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "guide/GuideTypes.h"

namespace nevo::guide::figures {

// The targets a figure's marks point at; the raw value is the case name.
enum class UserGuideMarkID {
    suggest,
    suggestions,
    decide,
    markChannel,
    interpolate,
    save,
    findStretches,
    addToExcluded,
    runICA,
    viewSwitch,
    tick,
    apply,
    map,
    reasons,
    spectrum,
    timeCourse,
    beforeAfter,
    remove,
    openPreprocess,
    filters,
    useRun,
    cleanedTab,
    showOriginal,
    shownHere,
    exportRun,
    placeAs,
    layoutList,
    importFile,
    adjust,
    placeButton,
    segmentFromViewer,
    segmentFromFiles,
    segmentRange,
    handoffOpen,
    handoffRange,
    handoffChecks,
    handoffSource,
    handoffSummary,
    handoffAddOns,
    batchExport,
    batchRecordings,
    batchWindows,
    batchSegments,
    batchCheck,
    batchGenerate,
    batchResult,
    analysisRange,
    analysisSource,
    analysisModule,
    analyzeButton,
    inspectorElectrodes,
    colourMenu,
    scalpSwitch,
    colourHead,
    colourKey,
    annotateButton,
    annotateBubble,
    annotateStretch,
    annotateNotice,
    saveWindowForm,
    savedWindowRow,
    unavailableWindow,
    excludedWindows,
    drawButton,
    drawnStroke,
    drawStrip,
    drawDone,
};
#define NEVO_MARK(name) \
    { UserGuideMarkID::name, #name }
NEVO_ENUM_TEXTS(UserGuideMarkID, NEVO_MARK(suggest), NEVO_MARK(suggestions), NEVO_MARK(decide),
                NEVO_MARK(markChannel), NEVO_MARK(interpolate), NEVO_MARK(save), NEVO_MARK(findStretches),
                NEVO_MARK(addToExcluded), NEVO_MARK(runICA), NEVO_MARK(viewSwitch), NEVO_MARK(tick),
                NEVO_MARK(apply), NEVO_MARK(map), NEVO_MARK(reasons), NEVO_MARK(spectrum),
                NEVO_MARK(timeCourse), NEVO_MARK(beforeAfter), NEVO_MARK(remove), NEVO_MARK(openPreprocess),
                NEVO_MARK(filters), NEVO_MARK(useRun), NEVO_MARK(cleanedTab), NEVO_MARK(showOriginal),
                NEVO_MARK(shownHere), NEVO_MARK(exportRun), NEVO_MARK(placeAs), NEVO_MARK(layoutList),
                NEVO_MARK(importFile), NEVO_MARK(adjust), NEVO_MARK(placeButton),
                NEVO_MARK(segmentFromViewer), NEVO_MARK(segmentFromFiles), NEVO_MARK(segmentRange),
                NEVO_MARK(handoffOpen), NEVO_MARK(handoffRange), NEVO_MARK(handoffChecks),
                NEVO_MARK(handoffSource), NEVO_MARK(handoffSummary), NEVO_MARK(handoffAddOns),
                NEVO_MARK(batchExport), NEVO_MARK(batchRecordings), NEVO_MARK(batchWindows),
                NEVO_MARK(batchSegments), NEVO_MARK(batchCheck), NEVO_MARK(batchGenerate),
                NEVO_MARK(batchResult), NEVO_MARK(analysisRange), NEVO_MARK(analysisSource),
                NEVO_MARK(analysisModule), NEVO_MARK(analyzeButton), NEVO_MARK(inspectorElectrodes),
                NEVO_MARK(colourMenu), NEVO_MARK(scalpSwitch), NEVO_MARK(colourHead), NEVO_MARK(colourKey),
                NEVO_MARK(annotateButton), NEVO_MARK(annotateBubble), NEVO_MARK(annotateStretch),
                NEVO_MARK(annotateNotice), NEVO_MARK(saveWindowForm), NEVO_MARK(savedWindowRow),
                NEVO_MARK(unavailableWindow), NEVO_MARK(excludedWindows), NEVO_MARK(drawButton),
                NEVO_MARK(drawnStroke), NEVO_MARK(drawStrip), NEVO_MARK(drawDone));
#undef NEVO_MARK

// Where a badge sits: on the target's top-left corner, or to its left near its top.
enum class UserGuideMarkPlacement { corner, beside };
NEVO_ENUM_TEXTS(UserGuideMarkPlacement, {UserGuideMarkPlacement::corner, "corner"},
                {UserGuideMarkPlacement::beside, "beside"});

// The state a kind's picture opens with, handed in by the frame.
enum class FigureOpening {
    none,
    removalStart,   // removed, selected and showsGrid from the sample data's removal start
    showsOriginal,  // showsOriginal true
    customSegment,  // kind "customSegment"
};

struct FigureKindInfo {
    FigureKind kind;
    std::string_view caption;                // the figure's accessible name, verbatim
    double designWidth;                      // points, before scaling
    std::string_view pictureView;            // the picture's view (its QML file's base name)
    std::span<const UserGuideMarkID> marks;  // numbered 1, 2, ... in this order
    FigureOpening opening;
};

const FigureKindInfo& figureKindInfo(FigureKind kind);
inline std::span<const UserGuideMarkID> figureMarks(FigureKind kind) {
    return figureKindInfo(kind).marks;
}
// The number of `mark` in the kind's list (from 1); none when the list does not hold it.
std::optional<int> figureMarkNumber(FigureKind kind, UserGuideMarkID mark);

// A rectangle in the card's own coordinates.
struct FigureRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const FigureRect&) const = default;
};

// One view of a picture, in an ordered tree: its own registration (if any) and its children in
// view order. The resolver reads registrations only; the Qt side builds the tree from its items.
struct MarkNode {
    std::optional<UserGuideMarkID> mark;
    UserGuideMarkPlacement placement = UserGuideMarkPlacement::corner;
    bool active = true;
    FigureRect bounds;
    std::vector<MarkNode> children;
};

struct MarkSpot {
    FigureRect bounds;
    UserGuideMarkPlacement placement = UserGuideMarkPlacement::corner;
    bool operator==(const MarkSpot&) const = default;
};

// The registered targets under `root`: among siblings the first in view order wins an
// identifier; a view's own active registration replaces one registered deeper inside it. An
// inactive registration leaves the value as its children gave it.
std::map<UserGuideMarkID, MarkSpot> resolveMarks(const MarkNode& root);

// One badge the frame draws.
struct FigureBadge {
    int number = 0;  // position in the kind's list, from 1
    UserGuideMarkID mark = UserGuideMarkID::suggest;
    MarkSpot spot;
    bool isLit = false;
    bool isDimmed = false;
};

// The badges of a kind, in list order: one for each listed identifier that was registered (an
// unregistered one leaves a gap in the numbers; registered identifiers outside the list draw
// nothing). With `highlighted` given, that number is lit and every other badge dimmed; a number
// no badge carries (0, past the list, unregistered) lights nothing and dims them all.
std::vector<FigureBadge> figureBadges(FigureKind kind, const std::map<UserGuideMarkID, MarkSpot>& spots,
                                      std::optional<int> highlighted);

inline constexpr double kDimmedBadgeOpacity = 0.45;
inline constexpr double kHaloFillOpacity = 0.08;
inline constexpr double kBadgeScreenDiameter = 20;

// The scale of a figure offered `available` points for a picture `designWidth` wide: 1 before a
// width is known (0 or less), otherwise available / designWidth, never above 1.
double figureScale(double available, double designWidth);
// The figure's height on screen: the scaled card, at least 1 point.
double figureHeight(double scale, double contentHeight);

// A badge in card points (centre, lengths already divided by the scale, with scales of 0.1 or
// less taken as 0.1).
struct BadgeGeometry {
    double centreX = 0;
    double centreY = 0;
    double diameter = 0;   // 20 on screen
    double fontSize = 0;   // 11 on screen
    double ringWidth = 0;  // the ring in the card's colour, 2 on screen
    FigureRect halo;       // the lit badge's halo round the target, 5 on screen wider each side
    double haloRadius = 0;
    double haloStroke = 0;
};
BadgeGeometry badgeGeometry(const FigureRect& target, UserGuideMarkPlacement placement, double scale);

}  // namespace nevo::guide::figures
