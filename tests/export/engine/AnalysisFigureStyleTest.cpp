#include <gtest/gtest.h>

#include "export/engine/AnalysisFigureStyle.h"
#include "figures/FigureTestSupport.h"

namespace nevo::ResearchExportEngine {
namespace {

using figures::testing::RecordingSurface;

// The recording surface measures 5 points per byte at size 10, so "…" (three bytes) takes 15.
const figures::Font kFont{10};

TEST(FigureText, OneLineIsCutAtItsTailOnCharacterBoundaries) {
    struct Case {
        std::string text;
        double width;
        std::string expected;
    };
    const Case cases[] = {
        {"abcdef", 30, "abcdef"},             // fits exactly: unchanged
        {"abcdefgh", 30, "abc\xE2\x80\xA6"},  // the longest start that fits with "…"
        {"\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5", 30, "\xC2\xB5\xE2\x80\xA6"},  // never splits "µ"
        {"abcdefgh\xE2\x80\xA6", 30, "abc\xE2\x80\xA6"},  // a text ending in "…" gets one, not two
        {"abcdefgh", 10, "\xE2\x80\xA6"},                 // narrower than the ellipsis itself
    };
    RecordingSurface s;
    for (const Case& c : cases) EXPECT_EQ(truncatedToWidth(s, c.text, c.width, kFont), c.expected) << c.text;
}

TEST(FigureText, TextLineReadsLineBreaksAsSpacesAndDrawsNothingWhenEmpty) {
    RecordingSurface s;
    drawTextLine(s, "Group A\nleft\r", {10, 20, 200, 14}, kFont, LightColours::label);
    drawTextLine(s, "", {10, 40, 200, 14}, kFont, LightColours::label);
    ASSERT_EQ(s.texts.size(), 1u);
    EXPECT_EQ(s.texts[0].text, "Group A left ");
    EXPECT_EQ(s.texts[0].at.x, 10);
    EXPECT_EQ(s.texts[0].at.y, 20);
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
