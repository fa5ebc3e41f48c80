/*
 * Holds the table that describes each figure kind and turns the marks found in a picture into
 * numbered badges. The flow is: resolveMarks reduces the view tree to one spot per identifier,
 * figureBadges matches those spots with the kind's ordered list, and badgeGeometry places each
 * badge for the scale that figureScale gives. The position in a mark list is the badge number
 * everywhere, so lookups, badges and the mark count all read the same lists. The table is
 * constant, and the functions keep no state.
 */
#include "guide/figures/UserGuideFigureKinds.h"

#include <algorithm>
#include <cstddef>

namespace nevo::guide::figures {

namespace {

using M = UserGuideMarkID;

// Order is meaning in these lists: inserting or moving a mark renumbers those after it. The same
// identifier can have different numbers in different kinds; `suggest` is 1 here but 2 in the clean
// flow. The arrays have static lifetime because the table below keeps spans into them.
constexpr M kBadChannelsMarks[] = {M::suggest,     M::suggestions, M::decide,
                                   M::markChannel, M::interpolate, M::save};
constexpr M kIcaStepsMarks[] = {M::findStretches, M::addToExcluded, M::runICA,
                                M::viewSwitch,    M::tick,          M::apply};
constexpr M kIcaDetailMarks[] = {M::map, M::reasons, M::spectrum, M::timeCourse, M::beforeAfter, M::remove};
constexpr M kCleanFlowMarks[] = {M::openPreprocess, M::suggest,    M::filters, M::findStretches,
                                 M::runICA,         M::viewSwitch, M::apply,   M::useRun};
constexpr M kCleanedSignalMarks[] = {M::useRun, M::cleanedTab, M::showOriginal, M::shownHere, M::exportRun};
constexpr M kPlaceElectrodesMarks[] = {M::placeAs, M::layoutList, M::importFile, M::adjust, M::placeButton};
constexpr M kExportSegmentMarks[] = {M::segmentFromViewer, M::segmentFromFiles, M::segmentRange};
constexpr M kHandoffRangeMarks[] = {M::handoffOpen, M::handoffRange, M::handoffChecks};
// Shares its picture with the handoff range kind, but is numbered from 1 again, so a number has
// meaning only together with its kind.
constexpr M kHandoffSourceMarks[] = {M::handoffSource, M::handoffSummary, M::handoffAddOns};
constexpr M kBatchSetupMarks[] = {M::batchExport, M::batchRecordings, M::batchWindows, M::batchSegments};
constexpr M kBatchCheckMarks[] = {M::batchCheck, M::batchGenerate, M::batchResult};
constexpr M kStartAnalysisMarks[] = {M::analysisRange, M::analysisSource, M::analysisModule,
                                     M::analyzeButton};
constexpr M kElectrodeColourMarks[] = {M::inspectorElectrodes, M::colourMenu, M::scalpSwitch, M::colourHead,
                                       M::colourKey};
constexpr M kAnnotationModeMarks[] = {M::annotateButton, M::annotateBubble, M::annotateStretch,
                                      M::annotateNotice};
constexpr M kWindowsMarks[] = {M::saveWindowForm, M::savedWindowRow, M::unavailableWindow,
                               M::excludedWindows};
constexpr M kDrawingMarks[] = {M::drawButton, M::drawnStroke, M::drawStrip, M::drawDone};

// Lookup compares the kind, so row order does not matter except that the first row is also the
// fallback of figureKindInfo.
constexpr FigureKindInfo kKinds[] = {
    {FigureKind::badChannels, "Picture of the Bad Channels step of Preprocess Signal, with sample data.", 660,
     "UserGuideBadChannelsPicture", kBadChannelsMarks, FigureOpening::none},
    {FigureKind::icaSteps,
     "Picture of the ICA step of Preprocess Signal and its components, with sample data.", 660,
     "UserGuideICAStepsPicture", kIcaStepsMarks, FigureOpening::removalStart},
    {FigureKind::icaDetail, "Picture of a component's detail, with sample data.", 600,
     "UserGuideICADetailPicture", kIcaDetailMarks, FigureOpening::none},
    {FigureKind::cleanFlow,
     "Picture of the whole cleaning flow of Preprocess Signal, from the bad channels to the saved run, with "
     "sample data.",
     660, "UserGuideCleanFlowPicture", kCleanFlowMarks, FigureOpening::removalStart},
    {FigureKind::cleanedSignal,
     "Picture of a saved run with ICA: its card, its tab with Show Original, and the tab's inspector, with "
     "sample data.",
     660, "UserGuideCleanedSignalPicture", kCleanedSignalMarks, FigureOpening::showsOriginal},
    {FigureKind::placeElectrodes,
     "Picture of placing a BioSemi cap: the Electrode Map's Place Electrodes card and the Place Electrodes "
     "panel, with sample data.",
     660, "UserGuidePlaceElectrodesPicture", kPlaceElectrodesMarks, FigureOpening::none},
    {FigureKind::exportSegment,
     "Picture of the two ways into Export Segment and its time range and channels, with sample data.", 660,
     "UserGuideExportSegmentPicture", kExportSegmentMarks, FigureOpening::none},
    {FigureKind::handoffRange,
     "Picture of the Research Handoff panel, numbered at its data range, with sample data.", 660,
     "UserGuideResearchHandoffPicture", kHandoffRangeMarks, FigureOpening::customSegment},
    {FigureKind::handoffSource,
     "Picture of the Research Handoff panel, numbered at its data source, summary and add-ons, with sample "
     "data.",
     660, "UserGuideResearchHandoffPicture", kHandoffSourceMarks, FigureOpening::customSegment},
    {FigureKind::batchSetup,
     "Picture of the first three steps of Batch Handoff: what to export, the recordings and the windows, "
     "with sample data.",
     660, "UserGuideBatchSetupPicture", kBatchSetupMarks, FigureOpening::none},
    {FigureKind::batchCheck,
     "Picture of the last step of Batch Handoff: the check, the button that generates and the result, with "
     "sample data.",
     660, "UserGuideBatchCheckPicture", kBatchCheckMarks, FigureOpening::none},
    {FigureKind::startAnalysis,
     "Picture of the Start Analysis panel: the range, the data source and channels, the modules and Analyze "
     "Selected Range, with sample data.",
     660, "UserGuideStartAnalysisPicture", kStartAnalysisMarks, FigureOpening::customSegment},
    {FigureKind::electrodeColour,
     "Picture of the Electrode Map coloured by alpha power, with its Colour and Scalp rows and its colour "
     "bar, with sample data.",
     660, "UserGuideElectrodeColourPicture", kElectrodeColourMarks, FigureOpening::none},
    {FigureKind::annotationMode,
     "Picture of annotation mode in the Viewer: the tag button, the notice, a stretch dragged across the "
     "traces and its bubble, with sample data.",
     660, "UserGuideAnnotationModePicture", kAnnotationModeMarks, FigureOpening::none},
    {FigureKind::windows,
     "Picture of saving a window, the recording's Saved Windows with one unavailable, and its Excluded "
     "Windows, with sample data.",
     660, "UserGuideWindowsPicture", kWindowsMarks, FigureOpening::none},
    {FigureKind::drawing,
     "Picture of drawing on the traces: the pencil button on, the strip of drawing tools under the toolbar, "
     "and a circle, an arrow and a highlight drawn over the traces, with sample data.",
     840, "UserGuideDrawingPicture", kDrawingMarks, FigureOpening::none},
};

// Stops the build when a kind is added without a row. It compares counts only, so each kind still
// has to appear exactly once.
static_assert(std::size(kKinds) == enums::allCases<FigureKind>().size());

// Walks the tree depth first. If a parent and its child both register `save`, the parent's bounds
// are kept; if two siblings do, the first one's are.
void resolveInto(const MarkNode& node, std::map<UserGuideMarkID, MarkSpot>& out) {
    // The children first, each adding only what an earlier sibling has not registered...
    for (const MarkNode& child : node.children) {
        // Each child resolves into its own map. Writing straight into `out` would let a later
        // child's own registration overwrite the one an earlier sibling made, since the assignment
        // at the end of this function replaces existing entries.
        std::map<UserGuideMarkID, MarkSpot> inner;
        resolveInto(child, inner);
        out.merge(inner);  // keeps the entries already present
    }
    // ...then the view's own registration over anything registered inside it.
    if (node.mark && node.active) out[*node.mark] = {node.bounds, node.placement};
}

}  // namespace

const FigureKindInfo& figureKindInfo(FigureKind kind) {
    // A linear search over a few rows. The returned reference points into the constant table, so
    // it stays valid for the whole run.
    for (const FigureKindInfo& info : kKinds)
        if (info.kind == kind) return info;
    // Reached only when no row has the kind, so callers get a usable row rather than a null to
    // test for.
    return kKinds[0];
}

std::optional<int> figureMarkNumber(FigureKind kind, UserGuideMarkID mark) {
    const auto marks = figureMarks(kind);
    const auto at = std::find(marks.begin(), marks.end(), mark);
    if (at == marks.end()) return std::nullopt;
    // Converts the index from 0 into the number from 1: `findStretches` is at index 3 of the clean
    // flow, so it is mark 4 there.
    return static_cast<int>(at - marks.begin()) + 1;
}

std::map<UserGuideMarkID, MarkSpot> resolveMarks(const MarkNode& root) {
    std::map<UserGuideMarkID, MarkSpot> out;
    resolveInto(root, out);
    return out;
}

std::vector<FigureBadge> figureBadges(FigureKind kind, const std::map<UserGuideMarkID, MarkSpot>& spots,
                                      std::optional<int> highlighted) {
    std::vector<FigureBadge> badges;
    const auto marks = figureMarks(kind);
    // Goes through the list rather than the map, because the map is sorted by enum value and would
    // give the badges in another order.
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const auto spot = spots.find(marks[i]);
        // The number comes from the list index, not from the badges made so far: if `decide` is
        // not registered, the Bad Channels badges are 1, 2, 4, 5 and 6.
        if (spot == spots.end()) continue;
        const int number = static_cast<int>(i) + 1;
        // Without a highlight both flags are false; with one, exactly one of them is true for each
        // badge.
        badges.push_back({number, marks[i], spot->second, highlighted && *highlighted == number,
                          highlighted && *highlighted != number});
    }
    return badges;
}

double figureScale(double available, double designWidth) {
    // Written as "not greater than" so that NaN also gives 1, and so that the division never sees
    // a zero width.
    if (!(available > 0) || !(designWidth > 0)) return 1;
    // A 660-point picture in a 330-point column gets 0.5; in a 900-point column it stays at 1.
    return std::min(available / designWidth, 1.0);
}

double figureHeight(double scale, double contentHeight) {
    return std::max(scale * contentHeight, 1.0);
}

BadgeGeometry badgeGeometry(const FigureRect& target, UserGuideMarkPlacement placement, double scale) {
    // k converts screen points to card points. At scale 0.5 it is 2, so the diameter is 40 in the
    // card and 20 once scaled. The floor of 0.1 limits k to 10; below that scale badges do shrink
    // on screen.
    const double k = 1 / std::max(scale, 0.1);
    const double r = 10 * k;
    BadgeGeometry g;
    if (placement == UserGuideMarkPlacement::corner) {
        // The centre lies 3 screen points outside the corner but at least one radius from the
        // card's left and top edges, so the badge is not cut off there. With target.x = 10 at
        // scale 0.5, 10 - 6 = 4 is raised to 20.
        g.centreX = std::max(target.x - 3 * k, r);
        g.centreY = std::max(target.y - 3 * k, r);
    } else {
        // 2 and 9 are card points, not screen points.
        g.centreX = std::max(target.x - 2 - r, r);
        // Targets less than 18 high get the badge at mid-height; taller ones get it 9 below their
        // top, level with a first line rather than the middle.
        g.centreY = target.y + std::min(target.height * 0.5, 9.0);
    }
    g.diameter = 20 * k;
    g.fontSize = 11 * k;
    g.ringWidth = 2 * k;
    // The origin moves out by 5 and the size grows by 10, which leaves the same margin on all
    // sides. Unlike the badge centre, the halo is not held inside the card.
    g.halo = {target.x - 5 * k, target.y - 5 * k, target.width + 10 * k, target.height + 10 * k};
    g.haloRadius = 8 * k;
    g.haloStroke = 2 * k;
    return g;
}

}  // namespace nevo::guide::figures

namespace nevo::guide {

// The guide's pages count a kind's marks from the figures' own table.
int figureMarkCount(FigureKind kind) {
    // GuideTypes.h declares this function without knowing the figures' header, which itself
    // includes GuideTypes.h; defining it here avoids a circular include. The clean flow gives 8.
    return static_cast<int>(figures::figureMarks(kind).size());
}

}  // namespace nevo::guide
