/*
 * Checks how pairedPreviewPoints matches before and after preview points by channel ID and returns
 * panels to draw plus notes on what could not be paired. The flag selects the spectrum points when
 * true and the trace points when false. A channel yields either a panel or a note, and points
 * without an ID share one general note.
 */
#include <gtest/gtest.h>

#include "analysis/PreviewPairing.h"

using namespace nevo;
using namespace nevo::PreprocessingFigureContract;

namespace {

const std::string kPsdUnit = "uV\xC2\xB2/Hz";
// Begins with the bracket that closes the channel ID; the spectrum test puts "Fz [" and the ID in
// front.
const std::string kUnpaired = "]: unavailable pair; missing channel, units or matching increasing grid.";

TracePreviewPoint tracePoint(std::optional<std::string> id, std::string label, double t, double v,
                             std::optional<std::string> unit = "uV") {
    return {std::move(label), t, v, std::move(id), std::move(unit)};
}

PSDPreviewPoint psdPoint(std::optional<std::string> id, double f, double p,
                         std::optional<std::string> unit = kPsdUnit) {
    return {"Fz", f, p, std::move(id), std::move(unit), std::nullopt};
}

TEST(PreviewPairing, AbsentAndEmptySummaries) {
    EXPECT_EQ(pairedPreviewPoints(std::nullopt, true).second,
              std::vector<std::string>{"Load or preview preprocessing."});
    const auto [panels, notes] = pairedPreviewPoints(PreprocessingComparisonSummary{}, false);
    EXPECT_TRUE(panels.empty());
    EXPECT_EQ(notes, std::vector<std::string>{"No paired preview samples available."});
}

TEST(PreviewPairing, TracePanelAndItsRanges) {
    PreprocessingComparisonSummary s;
    s.beforeTracePreview = {tracePoint("ch-1", "Cz", 0, 10), tracePoint("ch-1", "Cz", 0.5, -40),
                            tracePoint("ch-1", "Cz", 1, 20)};
    s.afterTracePreview = {tracePoint("ch-1", "Cz after", 0, 5), tracePoint("ch-1", "Cz", 0.5, -30),
                           tracePoint("ch-1", "Cz", 1, 40)};
    const auto [panels, notes] = pairedPreviewPoints(s, false);
    EXPECT_TRUE(notes.empty());
    ASSERT_EQ(panels.size(), 1u);
    const Panel& p = panels[0];
    EXPECT_EQ(p.id, "ch-1");
    // Only the first after point carries this label, so the panel takes its label from there.
    EXPECT_EQ(p.label, "Cz after");
    EXPECT_EQ(p.unit, "uV");
    EXPECT_EQ(p.xLower, 0);
    EXPECT_EQ(p.xUpper, 1);
    // The range is symmetric about zero: the largest magnitude on either side is 40, and 5% of
    // headroom makes it 42.
    EXPECT_DOUBLE_EQ(p.yUpper, 42);
    EXPECT_DOUBLE_EQ(p.yLower, -42);
    EXPECT_EQ(p.after[2], (Point{1, 40}));
}

TEST(PreviewPairing, SpectrumPanelsAndUnpairedChannels) {
    PreprocessingComparisonSummary s;
    // ch-0 zero power: y range 0 to 1. ch-1 negative power, ch-2 wrong unit spelling, ch-3 unequal
    // grids, ch-4 decreasing grid, ch-5 only after points, ch-6 one point each.
    for (const double f : {1.0, 2.0, 3.0}) {
        s.beforePSD.push_back(psdPoint("ch-0", f, 0));
        s.afterPSD.push_back(psdPoint("ch-0", f, 0));
        s.beforePSD.push_back(psdPoint("ch-1", f, f == 2 ? -1 : 1));
        s.afterPSD.push_back(psdPoint("ch-1", f, 1));
        // Both sides use the micro sign, so they agree with each other and are refused only
        // because the spelling differs from kPsdUnit.
        s.beforePSD.push_back(psdPoint("ch-2", f, 1, "\xC2\xB5V\xC2\xB2/Hz"));
        s.afterPSD.push_back(psdPoint("ch-2", f, 1, "\xC2\xB5V\xC2\xB2/Hz"));
        s.beforePSD.push_back(psdPoint("ch-3", f, 1));
        s.afterPSD.push_back(psdPoint("ch-3", f == 3 ? 4 : f, 1));
        // Both sides run 1, 3, 2, so the grids match and only their order rules the channel out.
        s.beforePSD.push_back(psdPoint("ch-4", f == 2 ? 3 : f == 3 ? 2 : f, 1));
        s.afterPSD.push_back(psdPoint("ch-4", f == 2 ? 3 : f == 3 ? 2 : f, 1));
        s.afterPSD.push_back(psdPoint("ch-5", f, 1));
    }
    s.beforePSD.push_back(psdPoint("ch-6", 1, 1));
    s.afterPSD.push_back(psdPoint("ch-6", 1, 1));
    // A missing ID and an empty one are treated alike, and the two points together give a single
    // note.
    s.beforePSD.push_back(psdPoint(std::nullopt, 1, 1));
    s.afterPSD.push_back(psdPoint("", 1, 1));
    const auto [panels, notes] = pairedPreviewPoints(s, true);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].id, "ch-0");
    EXPECT_EQ(panels[0].yLower, 0);
    EXPECT_EQ(panels[0].yUpper, 1);
    std::vector<std::string> expected = {
        "Legacy points without channel IDs need review; they are not paired by name."};
    // Channels with before points come first, in the order they were first seen; ch-5 has only
    // after points and so follows ch-6.
    for (const char* id : {"ch-1", "ch-2", "ch-3", "ch-4", "ch-6", "ch-5"})
        expected.push_back("Fz [" + std::string(id) + kUnpaired);
    EXPECT_EQ(notes, expected);

    // A negative value is fine in a trace.
    PreprocessingComparisonSummary t;
    // Two increasing points per side are enough for a panel.
    t.beforeTracePreview = {tracePoint("a", "A", 0, -5), tracePoint("a", "A", 1, -6)};
    t.afterTracePreview = t.beforeTracePreview;
    EXPECT_EQ(pairedPreviewPoints(t, false).first.size(), 1u);
}

}  // namespace
