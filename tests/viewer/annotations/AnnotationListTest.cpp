/*
 * Tests how annotations are picked, ordered, searched and worded for the list, and how list
 * entries turn into editor requests. listedAnnotations joins the file's annotations, with their
 * overrides applied, and the local notes, then narrows them by a time limit, a filter and a query.
 * Deleted file annotations take a separate path through visibleDeletedAnnotations, which knows
 * just the time limit. The remaining tests cover the delete confirmation and the swipe distance
 * that deletes a row.
 */
#include "viewer/annotations/AnnotationList.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "support/RecordingFixture.h"

namespace nevo {
namespace {

using testing::fixedId;
using namespace annotation_list;

EDFAnnotation fileAnnotation(int id, double onset, std::string text, std::optional<double> duration = {}) {
    EDFAnnotation a;
    a.id = fixedId(id);
    a.onsetSeconds = onset;
    a.durationSeconds = duration;
    a.text = std::move(text);
    return a;
}

LocalNote note(int id, double onset, std::string text, AnnotationKind kind = AnnotationKind::note) {
    LocalNote n;
    n.id = fixedId(id);
    n.onsetSeconds = onset;
    n.text = std::move(text);
    n.kind = kind;
    return n;
}

Recording recording() {
    Recording r = testing::minimalRecording();
    r.durationSeconds = 7200;
    // The onsets aim at boundaries: 3599.9 is just short of an hour, 3600 is exactly on it, and
    // 9000 lies past the 7200 s duration.
    r.annotations = {fileAnnotation(1, 65.2, "Photic TAG"), fileAnnotation(2, 10, "b-file"),
                     fileAnnotation(3, 3540, "Late"),       fileAnnotation(4, 3599.9, "Later"),
                     fileAnnotation(5, 3600, "Hour"),       fileAnnotation(6, 9000, "Past the end")};
    // Two notes share the onset 10 with b-file, so their order rests on the text; 64.6 rounds up
    // to 65 s for the clock search.
    r.localNotes = {note(20, 10, "a-note"), note(21, 10, "B-note"), note(22, 64.6, "Blink")};
    // The override repeats the onset and text and adds a length and a kind. The entry counts as
    // edited, yet its place in the order stays the same.
    AnnotationOverride edit;
    edit.annotationID = fixedId(2);
    edit.onsetSeconds = 10;
    edit.durationSeconds = 2;
    edit.text = "b-file";
    edit.kind = AnnotationKind::artifact;
    r.annotationOverrides = std::vector<AnnotationOverride>{edit};
    return r;
}

std::vector<std::string> texts(const std::vector<ReviewAnnotation>& list) {
    std::vector<std::string> out;
    for (const auto& a : list) out.push_back(a.text);
    return out;
}

TEST(AnnotationListing, SortsByOnsetThenTextAndStopsAtThePreviewEnd) {
    const Recording r = recording();
    // Capitals sort before small letters, so at 10 s B-note comes before a-note, then b-file. The
    // entry at 9000 is past the limit and left out.
    EXPECT_EQ(texts(listedAnnotations(r, 7200, AnnotationListFilter::all, "")),
              (std::vector<std::string>{"B-note", "a-note", "b-file", "Blink", "Photic TAG", "Late", "Later",
                                        "Hour"}));
    EXPECT_EQ(texts(listedAnnotations(r, 7200, AnnotationListFilter::fromFile, "")),
              (std::vector<std::string>{"b-file", "Photic TAG", "Late", "Later", "Hour"}));
    EXPECT_EQ(texts(listedAnnotations(r, 7200, AnnotationListFilter::added, " \n")),
              (std::vector<std::string>{"B-note", "a-note", "Blink"}));
    EXPECT_EQ(listedAnnotations(r, 10, AnnotationListFilter::all, "").size(), 3u);  // at the end counts
    // The limit is the argument, not the recording's own 7200 s: the entry at 9000 shows with 9000
    // and is gone with 8999.
    EXPECT_TRUE(listedAnnotations(r, 9000, AnnotationListFilter::all, "past").size() == 1);
    EXPECT_TRUE(listedAnnotations(r, 8999, AnnotationListFilter::all, "past").empty());
}

TEST(AnnotationListing, SearchesTextThenClockViewerAndSpanTimes) {
    const Recording r = recording();
    const auto search = [&](std::string query) {
        return texts(listedAnnotations(r, 7200, AnnotationListFilter::all, query));
    };
    // The query is trimmed, ignores case and may match a part of the text or of a time.
    EXPECT_EQ(search("tag"), (std::vector<std::string>{"Photic TAG"}));
    EXPECT_EQ(search("01:05"),
              (std::vector<std::string>{"Blink", "Photic TAG"}));  // 64.6 and 65.2 show 01:05
    // The viewer time carries tenths, so 64.6 reads 01:04.6 there and does not match, though its
    // rounded clock time is 01:05.
    EXPECT_EQ(search("1:05.2"), (std::vector<std::string>{"Photic TAG"}));
    // Minutes are cut, not rounded: 3599.9 / 60 is about 59.998 and still counts as 59 min.
    EXPECT_EQ(search("59 min"), (std::vector<std::string>{"Late", "Later"}));  // 3540 up to, not with, 3600
    EXPECT_EQ(search("1.0 H"), (std::vector<std::string>{"Hour"}));
    EXPECT_TRUE(search("2.0 s").empty());  // the length is not searched
    EXPECT_EQ(search("  b-FILE  "), (std::vector<std::string>{"b-file"}));
}

TEST(AnnotationListing, SummaryCountAndEmptyTexts) {
    ReviewAnnotation a;
    a.onsetSeconds = 12.5;
    a.durationSeconds = 2;
    a.kind = AnnotationKind::artifact;
    a.origin = ReviewAnnotation::Origin::fileEdited;
    EXPECT_EQ(summaryText(a), "00:12.5 | 2.0 s | Artifact | Edited");
    a.onsetSeconds = 65;
    a.durationSeconds = 0;  // no length for 0
    a.kind = AnnotationKind::note;
    a.origin = ReviewAnnotation::Origin::added;
    EXPECT_EQ(summaryText(a), "01:05.0 | Note | Added here");
    EXPECT_EQ(lengthText(12.34), "12.3 s");
    // A sheet row's facts: no length without a positive duration.
    for (const auto& [duration, length] : std::vector<std::pair<std::optional<double>, std::string>>{
             {std::nullopt, ""}, {0.0, ""}, {-1.0, ""}, {12.34, "12.3 s"}}) {
        a.durationSeconds = duration;
        EXPECT_EQ(rowFacts(a), (AnnotationRowFacts{"01:05.0", length, "Note", "Added here"}));
    }

    EXPECT_EQ(countText(1), "1 annotation");
    EXPECT_EQ(countText(0), "0 annotations");
    EXPECT_EQ(countText(10000), "10000 annotations");
    // The second argument picks between wording for clicking and wording for tapping. The text for
    // file annotations is the same either way.
    EXPECT_EQ(
        emptyText(AnnotationListFilter::all, true),
        "No annotations in the visible range. Press the tag button, then click the traces where one goes.");
    EXPECT_EQ(emptyText(AnnotationListFilter::added, false),
              "No annotations added here yet. Long-press the EEG or tap + to add one.");
    EXPECT_EQ(emptyText(AnnotationListFilter::fromFile, true),
              emptyText(AnnotationListFilter::fromFile, false));
    EXPECT_EQ(overlaySymbol(true), "eye.fill");
    EXPECT_EQ(overlaySymbol(false), "eye.slash");
    a.text = "Blink";
    EXPECT_EQ(rowIdentifier(a), "AnnotationRow-Blink");
}

TEST(AnnotationListing, RequestsForTheEditor) {
    struct Case {
        double redLine, onset;
    };
    for (const Case c : {Case{-2, 0}, Case{30, 30}, Case{900, 600}}) {
        const auto q = addAtRedLineRequest(600, c.redLine);
        EXPECT_EQ(q.onset, c.onset);
        EXPECT_FALSE(q.annotationID);
        EXPECT_FALSE(q.hasDuration);
        EXPECT_EQ(q.duration, 1);
        // The onset is cut to 0 ... 600, but redLineTime keeps the uncut value.
        EXPECT_EQ(q.redLineTime, c.redLine);
        EXPECT_EQ(q.maxTime, 600);
    }
    EXPECT_NE(addAtRedLineRequest(600, 1).id, addAtRedLineRequest(600, 1).id);

    struct Edit {
        std::optional<double> duration;
        bool hasDuration;
        double length;
    };
    // A missing length starts at 1 s, while a stored one is raised to at least 0.1 s. The switch
    // is on just for positive lengths, so 0 gives 0.1 with the switch off.
    for (const Edit e :
         {Edit{std::nullopt, false, 1}, Edit{0, false, 0.1}, Edit{0.05, true, 0.1}, Edit{3, true, 3}}) {
        ReviewAnnotation a;
        a.id = fixedId(5);
        a.onsetSeconds = 700;  // past the end: the limit keeps it
        a.durationSeconds = e.duration;
        a.origin = ReviewAnnotation::Origin::fileEdited;
        const auto q = editRequest(a, 600, 40);
        EXPECT_EQ(q.hasDuration, e.hasDuration);
        EXPECT_EQ(q.duration, e.length);
        // The limit is the larger of 600 and the onset. With 600 the editor's range would leave
        // out the annotation's own place at 700.
        EXPECT_EQ(q.maxTime, 700);
        EXPECT_EQ(q.annotationID, fixedId(5));
        EXPECT_EQ(q.origin, ReviewAnnotation::Origin::fileEdited);
    }
    ReviewAnnotation a;
    for (auto origin : {ReviewAnnotation::Origin::file, ReviewAnnotation::Origin::fileEdited}) {
        a.origin = origin;
        EXPECT_FALSE(deleteNeedsConfirmation(a));
    }
    // A deleted note cannot be brought back by restoreAnnotation, unlike a file annotation, and it
    // is the origin that asks first.
    a.origin = ReviewAnnotation::Origin::added;
    EXPECT_TRUE(deleteNeedsConfirmation(a));
}

TEST(AnnotationListing, OnlyAFullSwipeDeletes) {
    struct Case {
        bool isOpen;
        double translation;
        bool deletes;
    };
    // The reach is 126 points from the closed place, 42 more from the open one (84 points in).
    for (const Case& c : std::vector<Case>{{false, -125.5, false},
                                           {false, -126, true},
                                           {false, -400, true},
                                           {false, 30, false},
                                           {true, -41.5, false},
                                           {true, -42, true},
                                           {true, 0, false},
                                           {false, -std::numeric_limits<double>::infinity(), false},
                                           {false, std::numeric_limits<double>::quiet_NaN(), false}}) {
        // An open row already sits 84 points in, so 41.5 more makes 125.5 and falls short, while
        // 42 makes 126. Minus infinity lies beyond the reach but is refused, as is NaN.
        EXPECT_EQ(swipeDeletes(c.isOpen, c.translation), c.deletes) << c.isOpen << " " << c.translation;
    }
}

TEST(AnnotationListing, DeletedSectionIgnoresFilterAndSearchButNotThePreviewEnd) {
    Recording r = recording();
    r.deleteAnnotation(fixedId(3), Timestamp::fromUnixSeconds(0));
    r.deleteAnnotation(fixedId(6), Timestamp::fromUnixSeconds(0));
    // Both entries are marked deleted, but the one at 9000 is past 7200, so one is left. A limit
    // of 100 hides the one at 3540 too.
    const auto deleted = visibleDeletedAnnotations(r, 7200);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].text, "Late");
    EXPECT_TRUE(visibleDeletedAnnotations(r, 100).empty());
    EXPECT_TRUE(listedAnnotations(r, 7200, AnnotationListFilter::added, "nothing matches").empty());

    EXPECT_EQ(placesText(1), "1 place");
    EXPECT_EQ(placesText(3), "3 places");
    EXPECT_EQ(strokesText(1), "1 stroke");
    EXPECT_EQ(strokesText(2), "2 strokes");
}

}  // namespace
}  // namespace nevo
