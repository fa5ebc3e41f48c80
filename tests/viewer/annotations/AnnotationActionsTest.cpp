/*
 * Tests the functions that save, edit, restore and delete annotations, toggle overlays and group
 * drawn strokes. The tests that save or delete start from one fixed recording, pass it with an
 * editor request or an id, and inspect the Recording that comes back. Added notes live in
 * localNotes, while changes to annotations read from the file go into annotationOverrides under
 * the file annotation's id, so the annotations list stays as read. Later steps often build on the
 * recording an earlier step returned, so their order matters.
 */
#include "viewer/annotations/AnnotationActions.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/RecordingFixture.h"

namespace nevo {
namespace {

using testing::fixedId;

const Timestamp t0 = Timestamp::fromUnixSeconds(1'760'000'000);
// A minute after t0, so a creation time can be told from a later edit or deletion.
const Timestamp t1 = t0.addingSeconds(60);

Recording recording() {
    Recording r = testing::minimalRecording();
    r.durationSeconds = 600;
    r.channels = {testing::channel(0, "Fp1"), testing::channel(1, "Fp2"),
                  testing::channel(2, "EDF Annotations")};
    r.channels[2].isAnnotationChannel = true;
    // The order differs from the channel order and the annotation signal sits in the middle. The
    // save test can then show that selection order is kept and index 2 is dropped: {1, 2, 0}
    // becomes {1, 0}.
    r.selectedChannelIndexes = {1, 2, 0};
    EDFAnnotation a;
    a.id = fixedId(10);
    a.onsetSeconds = 30;
    a.durationSeconds = 2;
    a.text = "Eyes open";
    r.annotations = {a};
    return r;
}

// No annotationID is set, so a request saves as a new note until a test fills in the id of a note
// or file annotation.
AnnotationEditorRequest request(std::string text, double onset = 5) {
    AnnotationEditorRequest q;
    q.id = fixedId(90);
    q.onset = onset;
    q.text = std::move(text);
    q.kind = AnnotationKind::artifact;
    q.maxTime = 600;
    return q;
}

TEST(AnnotationSave, ANewNoteIsCleanedClampedAndLinkedToTheSelectedChannels) {
    struct Case {
        std::string text;
        double onset, maxTime;
        bool hasDuration;
        double duration;
        std::string storedText;
        double storedOnset;
        std::optional<double> storedDuration;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Onsets are cut to 0 ... maxTime of the request, not to the recording's 600 s, and NaN falls
    // back to 0. The duration counts just when hasDuration is set, so the 3 in the first row is
    // dropped.
    const Case cases[] = {
        {"  spike   and\n wave ", 5, 600, false, 3, "spike and wave", 5, std::nullopt},
        {"Blink", -3, 600, true, -1, "Blink", 0, 0.0},  // a negative length is kept as 0, not as none
        {"Blink", 900, 600, true, 2, "Blink", 600, 2.0},
        {"Blink", 900, 750, false, 2, "Blink", 750, std::nullopt},  // the editor's larger limit holds
        {"Blink", nan, 600, false, 1, "Blink", 0, std::nullopt},
        {"Patient John Smith", 5, 600, false, 1, "Annotation", 5, std::nullopt},
    };
    for (const Case& c : cases) {
        auto q = request(c.text, c.onset);
        q.maxTime = c.maxTime;
        q.hasDuration = c.hasDuration;
        q.duration = c.duration;
        const auto saved = saveAnnotation(recording(), q, t0);
        ASSERT_TRUE(saved) << c.text;
        ASSERT_EQ(saved->recording.localNotes.size(), 1u);
        const LocalNote& n = saved->recording.localNotes[0];
        EXPECT_EQ(n.text, c.storedText);
        EXPECT_EQ(n.onsetSeconds, c.storedOnset) << c.onset;
        EXPECT_EQ(n.durationSeconds, c.storedDuration);
        EXPECT_EQ(n.id, saved->affectedID);
        EXPECT_EQ(n.kind, AnnotationKind::artifact);
        EXPECT_EQ(n.createdAt, t0);
        EXPECT_FALSE(n.updatedAt);
        EXPECT_EQ(n.linkedChannelIndexes,
                  (std::vector<std::int64_t>{1, 0}));  // selection order, no annotation signal
    }
    // Whitespace alone leaves no text after cleaning, so no result comes back and a caller must
    // check before using it.
    EXPECT_FALSE(saveAnnotation(recording(), request(" \n\t "), t0));
}

TEST(AnnotationSave, AnIdentifyingTextIsFlaggedBeforeSave) {
    EXPECT_TRUE(annotationTextLooksIdentifying("Patient John Smith"));
    EXPECT_TRUE(annotationTextLooksIdentifying("seen 12/03/2024"));
    EXPECT_FALSE(annotationTextLooksIdentifying("Eyes closed"));
    EXPECT_FALSE(annotationTextLooksIdentifying("   "));
    EXPECT_EQ(savedAnnotationText("seen 12/03/2024"), "Annotation");
    // The bytes are the UTF-8 curly quotes around the word. The literal is split because a hex
    // escape swallows all hex digits that follow, and the A of Annotation is one.
    EXPECT_NE(identifyingAnnotationWarning().find("\xE2\x80\x9C"
                                                  "Annotation\xE2\x80\x9D"),
              std::string::npos);
}

TEST(AnnotationSave, EditsUpdateNotesAndKeepOneOverridePerFileAnnotation) {
    Recording r = recording();
    auto added = saveAnnotation(r, request("First"), t0);
    ASSERT_TRUE(added);
    r = added->recording;
    const Uuid noteID = r.localNotes[0].id;

    // With a known note's id, saving rewrites that note in place: id and createdAt stay, the rest
    // comes from the request, and updatedAt takes the time of the edit.
    auto edit = request("Second", 7);
    edit.annotationID = noteID;
    edit.kind = AnnotationKind::event;
    const auto editedNote = saveAnnotation(r, edit, t1);
    ASSERT_TRUE(editedNote);
    const LocalNote& n = editedNote->recording.localNotes[0];
    EXPECT_EQ(n.id, noteID);
    EXPECT_EQ(n.text, "Second");
    EXPECT_EQ(n.onsetSeconds, 7);
    EXPECT_EQ(n.createdAt, t0);
    EXPECT_EQ(n.updatedAt, t1);
    EXPECT_EQ(n.kind, AnnotationKind::event);

    auto fileEdit = request("Eyes closed", 31);
    fileEdit.annotationID = fixedId(10);
    r = saveAnnotation(r, fileEdit, t0)->recording;
    // A second edit of the same file annotation replaces the first override, so the later text and
    // t1 remain.
    fileEdit.text = "Eyes shut";
    r = saveAnnotation(r, fileEdit, t1)->recording;
    ASSERT_TRUE(r.annotationOverrides);
    ASSERT_EQ(r.annotationOverrides->size(), 1u);
    EXPECT_EQ(r.annotationOverrides->front().text, "Eyes shut");
    EXPECT_EQ(r.annotationOverrides->front().editedAt, t1);
    EXPECT_EQ(r.annotations.front().text, "Eyes open");  // the file's own list never changes

    // A vanished id changes nothing but still names the id to show.
    auto gone = request("Gone");
    gone.annotationID = fixedId(77);
    const auto unchanged = saveAnnotation(r, gone, t1);
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->recording, r);
    EXPECT_EQ(unchanged->affectedID, fixedId(77));

    // Restoring the only override leaves the list absent.
    const Recording restored = restoreAnnotation(r, fixedId(10));
    EXPECT_FALSE(restored.annotationOverrides);
    EXPECT_EQ(restored.fileReviewAnnotations().front().origin, ReviewAnnotation::Origin::file);
}

TEST(AnnotationDelete, NotesGoAndFileAnnotationsAreHiddenWithTheirShownKind) {
    Recording r = recording();
    r = saveAnnotation(r, request("Mine"), t0)->recording;
    const Uuid noteID = r.localNotes[0].id;
    // A note has no copy in the file, so deleting takes it out of the list instead of marking it
    // deleted.
    Recording d = deleteAnnotation(r, noteID, t1);
    EXPECT_TRUE(d.localNotes.empty());
    EXPECT_EQ(restoreAnnotation(d, noteID), d);  // nothing to bring back

    // Unedited: no kind; edited: the edited kind.
    Recording plain = deleteAnnotation(r, fixedId(10), t1);
    ASSERT_TRUE(plain.annotationOverrides);
    EXPECT_TRUE(plain.annotationOverrides->front().isDeleted);
    EXPECT_FALSE(plain.annotationOverrides->front().kind);
    EXPECT_EQ(plain.deletedFileAnnotations().size(), 1u);

    auto edit = request("Eyes closed", 31);
    edit.annotationID = fixedId(10);
    edit.kind = AnnotationKind::stimulus;
    // The edit is saved first, so an override already exists when the deletion comes. The deletion
    // marks that one and keeps its text, onset and kind.
    Recording edited = deleteAnnotation(saveAnnotation(r, edit, t0)->recording, fixedId(10), t1);
    ASSERT_EQ(edited.annotationOverrides->size(), 1u);
    EXPECT_EQ(edited.annotationOverrides->front().kind, AnnotationKind::stimulus);
    EXPECT_EQ(edited.annotationOverrides->front().text, "Eyes closed");
    EXPECT_EQ(edited.annotationOverrides->front().onsetSeconds, 31);
}

TEST(AnnotationOverlay, ToggleAddsAndRemoves) {
    std::set<Uuid> visible;
    toggleAnnotationOverlay(visible, fixedId(1));
    EXPECT_EQ(visible, std::set<Uuid>{fixedId(1)});
    toggleAnnotationOverlay(visible, fixedId(1));
    EXPECT_TRUE(visible.empty());
}

TEST(AnnotationDrawingGroups, TheRecordingsStrokesOverTheWindowButAtLeastTenSeconds) {
    const auto stroke = [](std::vector<double> times) {
        TraceDrawingStroke s;
        for (double t : times) s.points.push_back({t, 0.5});
        return s;
    };
    // The earliest point counts; the empty stroke is left out; 12.5 s lies within 10 s of 2.5 s, 13 s
    // does not and starts the next group.
    const std::vector<TraceDrawingStroke> strokes = {stroke({14, 2.5}), stroke({}),   stroke({13}),
                                                     stroke({14.5}),    stroke({40}), stroke({12.5})};
    Recording r = recording();
    EXPECT_TRUE(annotationDrawingGroups(r, 30).empty());
    r.drawings = strokes;
    // A group reaches 10 s from its first stroke here, because 10 is more than the window of 4.
    // The sorted starts are 2.5, 12.5, 13, 14.5 and 40; 13 is close to 12.5 but 10.5 s after 2.5,
    // so it opens a new group. A window of 60 takes in all five.
    EXPECT_EQ(annotationDrawingGroups(r, 4), (std::vector<TraceDrawingGroup>{{2.5, 2}, {13, 2}, {40, 1}}));
    EXPECT_EQ(annotationDrawingGroups(r, 60), (std::vector<TraceDrawingGroup>{{2.5, 5}}));
}

}  // namespace
}  // namespace nevo
