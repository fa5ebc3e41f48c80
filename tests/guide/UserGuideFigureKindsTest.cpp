// The figures' kind table, the mark resolver and the badge geometry of the frame.

#include <gtest/gtest.h>

#include <set>

#include "guide/figures/UserGuideFigureKinds.h"

using namespace nevo;
using namespace nevo::guide;
using namespace nevo::guide::figures;

namespace {

MarkNode target(UserGuideMarkID mark, FigureRect bounds, std::vector<MarkNode> children = {},
                UserGuideMarkPlacement placement = UserGuideMarkPlacement::corner, bool active = true) {
    MarkNode node;
    node.mark = mark;
    node.bounds = bounds;
    node.placement = placement;
    node.active = active;
    node.children = std::move(children);
    return node;
}
MarkNode group(std::vector<MarkNode> children) {
    MarkNode node;
    node.children = std::move(children);
    return node;
}

}  // namespace

TEST(UserGuideFigureKinds, TableGivesEveryKindItsWidthPictureMarksAndCaption) {
    struct Row {
        FigureKind kind;
        double width;
        const char* picture;
        int marks;
    };
    const Row rows[] = {
        {FigureKind::badChannels, 660, "UserGuideBadChannelsPicture", 6},
        {FigureKind::icaSteps, 660, "UserGuideICAStepsPicture", 6},
        {FigureKind::icaDetail, 600, "UserGuideICADetailPicture", 6},
        {FigureKind::cleanFlow, 660, "UserGuideCleanFlowPicture", 8},
        {FigureKind::cleanedSignal, 660, "UserGuideCleanedSignalPicture", 5},
        {FigureKind::placeElectrodes, 660, "UserGuidePlaceElectrodesPicture", 5},
        {FigureKind::exportSegment, 660, "UserGuideExportSegmentPicture", 3},
        {FigureKind::handoffRange, 660, "UserGuideResearchHandoffPicture", 3},
        {FigureKind::handoffSource, 660, "UserGuideResearchHandoffPicture", 3},
        {FigureKind::batchSetup, 660, "UserGuideBatchSetupPicture", 4},
        {FigureKind::batchCheck, 660, "UserGuideBatchCheckPicture", 3},
        {FigureKind::startAnalysis, 660, "UserGuideStartAnalysisPicture", 4},
        {FigureKind::electrodeColour, 660, "UserGuideElectrodeColourPicture", 5},
        {FigureKind::annotationMode, 660, "UserGuideAnnotationModePicture", 4},
        {FigureKind::windows, 660, "UserGuideWindowsPicture", 4},
        {FigureKind::drawing, 840, "UserGuideDrawingPicture", 4},
    };
    ASSERT_EQ(std::size(rows), enums::allCases<FigureKind>().size());
    std::set<UserGuideMarkID> listed;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(toRaw(row.kind)));
        const FigureKindInfo& info = figureKindInfo(row.kind);
        EXPECT_EQ(info.kind, row.kind);
        EXPECT_EQ(info.designWidth, row.width);
        EXPECT_EQ(info.pictureView, row.picture);
        EXPECT_EQ(static_cast<int>(info.marks.size()), row.marks);
        EXPECT_EQ(figureMarkCount(row.kind), row.marks);
        EXPECT_TRUE(info.caption.starts_with("Picture of ") && info.caption.ends_with(", with sample data."));
        listed.insert(info.marks.begin(), info.marks.end());
    }
    // Every target is some kind's mark, and the raw values are the case names.
    EXPECT_EQ(listed.size(), 67u);
    EXPECT_EQ(enums::allCases<UserGuideMarkID>().size(), 67u);
    EXPECT_EQ(toRaw(UserGuideMarkID::addToExcluded), "addToExcluded");
    EXPECT_EQ(toRaw(UserGuideMarkID::drawDone), "drawDone");
    EXPECT_EQ(figureKindInfo(FigureKind::badChannels).caption,
              "Picture of the Bad Channels step of Preprocess Signal, with sample data.");
    EXPECT_EQ(figureKindInfo(FigureKind::cleanedSignal).caption,
              "Picture of a saved run with ICA: its card, its tab with Show Original, and the tab's "
              "inspector, with sample data.");
    // One identifier, two numbers.
    EXPECT_EQ(figureMarkNumber(FigureKind::badChannels, UserGuideMarkID::suggest), 1);
    EXPECT_EQ(figureMarkNumber(FigureKind::cleanFlow, UserGuideMarkID::suggest), 2);
    EXPECT_EQ(figureMarkNumber(FigureKind::cleanFlow, UserGuideMarkID::useRun), 8);
    EXPECT_EQ(figureMarkNumber(FigureKind::icaDetail, UserGuideMarkID::suggest), std::nullopt);
    EXPECT_EQ(figureKindInfo(FigureKind::icaSteps).opening, FigureOpening::removalStart);
    EXPECT_EQ(figureKindInfo(FigureKind::cleanedSignal).opening, FigureOpening::showsOriginal);
    EXPECT_EQ(figureKindInfo(FigureKind::handoffSource).opening, FigureOpening::customSegment);
    EXPECT_EQ(figureKindInfo(FigureKind::drawing).opening, FigureOpening::none);
}

TEST(UserGuideFigureKinds, ResolverKeepsTheFirstSiblingAndTheOuterRegistration) {
    using M = UserGuideMarkID;
    const auto beside = UserGuideMarkPlacement::beside;
    const MarkNode root = group({
        // Outer over inner: the card's registration stands over its button's.
        target(M::suggest, {10, 10, 200, 80}, {target(M::suggest, {20, 20, 40, 20}, {}, beside)}),
        // A registration deep in an earlier sibling beats a later sibling's.
        group({group({target(M::decide, {5, 100, 10, 10})})}),
        target(M::decide, {300, 300, 10, 10}),
        // An inactive view leaves what its children registered; a later active sibling is second.
        target(M::save, {0, 0, 99, 99}, {target(M::save, {1, 2, 3, 4}, {}, beside)}, beside, false),
        target(M::save, {7, 7, 7, 7}),
        // A registered identifier outside the kind's list.
        target(M::drawDone, {1, 1, 1, 1}),
    });
    const auto spots = resolveMarks(root);
    ASSERT_EQ(spots.size(), 4u);
    EXPECT_EQ(spots.at(M::suggest), (MarkSpot{{10, 10, 200, 80}, UserGuideMarkPlacement::corner}));
    EXPECT_EQ(spots.at(M::decide).bounds, (FigureRect{5, 100, 10, 10}));
    EXPECT_EQ(spots.at(M::save), (MarkSpot{{1, 2, 3, 4}, beside}));

    // badChannels lists suggest, suggestions, decide, markChannel, interpolate, save: the
    // unregistered ones leave gaps and drawDone draws nothing.
    const auto numbers = [](const std::vector<FigureBadge>& badges) {
        std::vector<int> out;
        for (const auto& b : badges) out.push_back(b.number);
        return out;
    };
    const auto unlit = figureBadges(FigureKind::badChannels, spots, std::nullopt);
    EXPECT_EQ(numbers(unlit), (std::vector<int>{1, 3, 6}));
    for (const auto& b : unlit) EXPECT_FALSE(b.isLit || b.isDimmed);
    EXPECT_EQ(unlit[1].mark, M::decide);

    const auto lit = figureBadges(FigureKind::badChannels, spots, 3);
    EXPECT_TRUE(lit[1].isLit && !lit[1].isDimmed);
    EXPECT_TRUE(lit[0].isDimmed && lit[2].isDimmed && !lit[0].isLit && !lit[2].isLit);
    // 0, past the list, or a listed mark nobody registered: nothing lit, all dimmed.
    for (const int highlighted : {0, 7, -1, 2, 4}) {
        SCOPED_TRACE(highlighted);
        const auto badges = figureBadges(FigureKind::badChannels, spots, highlighted);
        ASSERT_EQ(badges.size(), 3u);
        for (const auto& b : badges) EXPECT_TRUE(b.isDimmed && !b.isLit);
    }
    // The same targets in another kind carry that kind's numbers.
    EXPECT_EQ(numbers(figureBadges(FigureKind::cleanFlow, spots, std::nullopt)), (std::vector<int>{2}));
    EXPECT_TRUE(figureBadges(FigureKind::windows, spots, 1).empty());
    EXPECT_TRUE(resolveMarks(MarkNode{}).empty());
}

TEST(UserGuideFigureKinds, ScaleIsOneUntilMeasuredAndNeverEnlarges) {
    struct Case {
        double available, width, scale;
    };
    for (const Case c : {Case{0, 660, 1}, Case{-20, 660, 1}, Case{330, 660, 0.5}, Case{660, 660, 1},
                         Case{1000, 660, 1}, Case{300, 600, 0.5}, Case{42, 840, 0.05}}) {
        SCOPED_TRACE(c.available);
        EXPECT_DOUBLE_EQ(figureScale(c.available, c.width), c.scale);
    }
    EXPECT_DOUBLE_EQ(figureHeight(1, 0), 1);  // before the card is measured
    EXPECT_DOUBLE_EQ(figureHeight(0.5, 420), 210);
    EXPECT_DOUBLE_EQ(figureHeight(0.001, 420), 1);
}

TEST(UserGuideFigureKinds, BadgesKeepTheirScreenSizeAndStayInsideTheCard) {
    const auto corner = UserGuideMarkPlacement::corner;
    const auto beside = UserGuideMarkPlacement::beside;
    struct Case {
        const char* what;
        FigureRect target;
        UserGuideMarkPlacement placement;
        double scale;
        double x, y, diameter;
    };
    const Case cases[] = {
        // At scale 1: 3 points up and left of the corner, 2 points left of a beside target.
        {"corner inside", {100, 50, 40, 20}, corner, 1, 97, 47, 20},
        {"beside inside", {100, 50, 40, 30}, beside, 1, 88, 59, 20},
        {"beside low target", {100, 50, 40, 8}, beside, 1, 88, 54, 20},
        // On the card's top-left corner the centre stays 10 screen points in from each edge.
        {"corner at the edge", {0, 0, 40, 20}, corner, 1, 10, 10, 20},
        {"corner at the edge, half", {0, 0, 40, 20}, corner, 0.5, 20, 20, 40},
        // Beside at the left edge: kept in horizontally, not moved vertically.
        {"beside at the edge", {0, 0, 40, 30}, beside, 1, 10, 9, 20},
        {"beside at the edge, half", {0, 0, 40, 30}, beside, 0.5, 20, 9, 40},
        // Half scale: every length doubles in card points; 2 and 9 stay card points.
        {"corner, half", {100, 50, 40, 20}, corner, 0.5, 94, 44, 40},
        {"beside, half", {100, 50, 40, 30}, beside, 0.5, 78, 59, 40},
        // At 0.1 or less the geometry is that of 0.1.
        {"corner, tiny", {300, 300, 40, 20}, corner, 0.05, 270, 270, 200},
        {"corner, 0.1", {300, 300, 40, 20}, corner, 0.1, 270, 270, 200},
        {"beside, zero", {300, 300, 40, 20}, beside, 0, 198, 309, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BadgeGeometry g = badgeGeometry(c.target, c.placement, c.scale);
        EXPECT_DOUBLE_EQ(g.centreX, c.x);
        EXPECT_DOUBLE_EQ(g.centreY, c.y);
        EXPECT_DOUBLE_EQ(g.diameter, c.diameter);
        const double k = c.diameter / 20;
        EXPECT_DOUBLE_EQ(g.fontSize, 11 * k);
        EXPECT_DOUBLE_EQ(g.ringWidth, 2 * k);
        EXPECT_DOUBLE_EQ(g.haloRadius, 8 * k);
        EXPECT_DOUBLE_EQ(g.haloStroke, 2 * k);
        // The halo: 10k wider and taller, on the target's centre.
        EXPECT_DOUBLE_EQ(g.halo.width, c.target.width + 10 * k);
        EXPECT_DOUBLE_EQ(g.halo.height, c.target.height + 10 * k);
        EXPECT_DOUBLE_EQ(g.halo.x + g.halo.width / 2, c.target.x + c.target.width / 2);
        EXPECT_DOUBLE_EQ(g.halo.y + g.halo.height / 2, c.target.y + c.target.height / 2);
    }
}
