/*
 * Tests the rules behind the annotation editor: which buttons and notes show, when saving is
 * possible, and how steps change start and length. The stepping functions change the
 * AnnotationEditorRequest in place, so the tests set its fields again between steps. An
 * annotationID makes the request an edit, and its origin decides whether revert or a delete
 * confirmation applies. The wide layout's steps add a plain amount, while the compact ones land on
 * tenths of a second.
 */
#include "viewer/annotations/AnnotationEditor.h"

#include <gtest/gtest.h>

#include "support/RecordingFixture.h"
#include "viewer/ViewerScreen.h"

namespace nevo {
namespace {

using namespace annotation_editor;
using Origin = ReviewAnnotation::Origin;

AnnotationEditorRequest existing(std::optional<Origin> origin) {
    AnnotationEditorRequest r;
    r.annotationID = testing::fixedId(3);
    r.origin = origin;
    // Off the tenth grid, so plain adding (12.44) can be told from snapping (12.4).
    r.onset = 12.34;
    r.maxTime = 600;
    r.text = "Blink";
    return r;
}

TEST(AnnotationEditorRules, TitleNotesAndWhichControlsShow) {
    const auto fresh = newAtRedLine(5, 600);
    EXPECT_EQ(title(fresh), "Add Annotation");
    EXPECT_FALSE(showsDelete(fresh, true));
    EXPECT_FALSE(showsRevert(fresh, true));
    EXPECT_NE(originNote(fresh).find("on this computer. Do not type names"), std::string::npos);

    struct Case {
        std::optional<Origin> origin;
        bool revert, asks, compactAsks;
    };
    const Case cases[] = {
        {Origin::file, false, false, false},
        {Origin::fileEdited, true, false, false},
        {Origin::added, false, true, true},
        {std::nullopt, false, false, false},  // an id without an origin deletes at once
    };
    for (const Case& c : cases) {
        const auto q = existing(c.origin);
        EXPECT_EQ(title(q), "Edit Annotation");
        // A false second argument hides the button whatever the origin. Revert also needs a file
        // annotation that has been edited.
        EXPECT_TRUE(showsDelete(q, true));
        EXPECT_FALSE(showsDelete(q, false));
        EXPECT_EQ(showsRevert(q, true), c.revert);
        EXPECT_FALSE(showsRevert(q, false));
        EXPECT_EQ(deleteAsksFirst(q), c.asks);
        EXPECT_EQ(compactDeleteAsksFirst(q), c.compactAsks);
        EXPECT_TRUE(compactShowsFooter(q));
    }
    // rfind with position 0 can match just at the very start, so this checks a prefix.
    EXPECT_EQ(originNote(existing(Origin::file)).rfind("From the EDF+ file.", 0), 0u);
    EXPECT_FALSE(compactShowsFooter(fresh));
}

TEST(AnnotationEditorRules, SaveNeedsATextButHandsItOverAsTyped) {
    auto q = newAtRedLine(5, 600);
    for (const char* blank : {"", "   ", " \n\t "}) {
        q.text = blank;
        EXPECT_FALSE(canSave(q));
    }
    q.text = "  Blink ";
    EXPECT_TRUE(canSave(q));
    // canSave looks past the spaces but leaves the text as it is; the cleaning happens in
    // saveAnnotation.
    EXPECT_EQ(q.text, "  Blink ");
}

TEST(AnnotationEditorRules, WideSteppersAddAndTakeWithoutSnapping) {
    auto q = existing(Origin::added);
    increaseOnset(q);
    EXPECT_NEAR(q.onset, 12.44, 1e-9);
    EXPECT_EQ(viewerTimeText(q.onset), "00:12.4");
    q.onset = 12.34;
    decreaseOnset(q);
    EXPECT_NEAR(q.onset, 12.24, 1e-9);

    q.onset = 0;
    EXPECT_FALSE(canDecreaseOnset(q));
    decreaseOnset(q);
    EXPECT_EQ(q.onset, 0);
    q.onset = 600;
    EXPECT_FALSE(canIncreaseOnset(q));
    q.maxTime = -5;  // a negative limit gives the range 0 ... 0
    q.onset = 0;
    EXPECT_FALSE(canIncreaseOnset(q));
    EXPECT_FALSE(canDecreaseOnset(q));

    // Lengths run from 0.1 to 3600 s and the wide step is 0.5 s, so 0.1 becomes 0.6.
    q.duration = 0.1;
    EXPECT_FALSE(canDecreaseLength(q));
    increaseLength(q);
    EXPECT_NEAR(q.duration, 0.6, 1e-9);
    q.duration = 3600;
    EXPECT_FALSE(canIncreaseLength(q));
    increaseLength(q);
    EXPECT_EQ(q.duration, 3600);

    struct Red {
        double redLine, onset;
    };
    // The start moves to the red line, cut to 0 ... 600; 7.46 is kept and not rounded to a tenth.
    for (const Red c : {Red{-2, 0}, Red{700, 600}, Red{7.46, 7.46}}) {
        auto r = existing(Origin::file);
        r.redLineTime = c.redLine;
        useRedLine(r);
        EXPECT_EQ(r.onset, c.onset);
    }
    auto r = existing(Origin::file);
    r.redLineTime = 5;
    EXPECT_EQ(redLineLabel(r, true), "Red Line (00:05.0)");
    EXPECT_EQ(redLineLabel(r, false), "Move to the Red Line (00:05.0)");
    EXPECT_EQ(subtitle(r), "At 00:12.3");
    EXPECT_EQ(compactRedLineAccessibilityLabel(r), "Move to the Red Line, 00:05.0");
    EXPECT_EQ(compactCancelLabel(true), "Annotations");
    EXPECT_EQ(compactCancelLabel(false), "Cancel");
}

TEST(AnnotationEditorRules, CompactStepsSnapToTheTenthGrid) {
    auto q = existing(Origin::added);
    stepStart(q, 0.1);
    EXPECT_DOUBLE_EQ(q.onset, 12.4);
    q.onset = 12.34;
    stepStart(q, -0.1);
    EXPECT_DOUBLE_EQ(q.onset, 12.2);
    q.onset = 0;
    stepStart(q, -0.1);
    EXPECT_EQ(q.onset, 0);
    // The limit has to be applied after snapping, or the start would leave 599.95 for a whole
    // tenth.
    q.maxTime = 599.95;  // off the grid: "Later" stays there
    q.onset = 599.95;
    stepStart(q, 0.1);
    EXPECT_EQ(q.onset, 599.95);

    q.duration = 0.1;
    shortenDuration(q);
    EXPECT_DOUBLE_EQ(q.duration, 0.1);
    q.duration = 3600;
    lengthenDuration(q);
    EXPECT_EQ(q.duration, 3600);
    // The compact length step is 0.1 s, not the wide 0.5 s, and it snaps: 2.34 gives 2.4 instead
    // of 2.44.
    q.duration = 2.34;
    lengthenDuration(q);
    EXPECT_DOUBLE_EQ(q.duration, 2.4);
    q.hasDuration = false;
    lengthenDuration(q);
    EXPECT_FALSE(q.hasDuration);  // no step touches the switch

    const std::vector<std::string> recent = {"a", "b", "c", "d"};
    auto fresh = newAtRedLine(1, 10);
    EXPECT_EQ(compactRecentChips(fresh, recent), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(compactRecentChips(q, recent).empty());  // never for an existing annotation
}

TEST(AnnotationEditorRules, RangeRequests) {
    EXPECT_FALSE(newOverRange(5, 0, 600));
    EXPECT_FALSE(newOverRange(5, -1, 600));
    // The start is cut to 0, while the length stays 2.5 s and redLineTime keeps the uncut -3.
    const auto q = newOverRange(-3, 2.5, 600);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->onset, 0);
    EXPECT_TRUE(q->hasDuration);
    EXPECT_EQ(q->duration, 2.5);
    EXPECT_EQ(q->redLineTime, -3);
}

}  // namespace
}  // namespace nevo
