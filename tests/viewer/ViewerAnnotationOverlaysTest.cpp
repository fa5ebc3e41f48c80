#include "viewer/ViewerAnnotationOverlays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "support/RecordingFixture.h"

namespace nevo {
namespace {

EDFAnnotation fileAnnotation(int n, double onset, std::optional<double> duration = std::nullopt) {
    EDFAnnotation a;
    a.id = testing::fixedId(10 + n);
    a.onsetSeconds = onset;
    a.durationSeconds = duration;
    a.text = "A" + std::to_string(n);
    return a;
}

// File annotations out of onset order (one 40 s long, one with a negative length, two at the same
// onset), a deleted one, one moved by an edit, and a note the user added.
Recording annotated() {
    Recording r = testing::minimalRecording();
    r.annotations = {fileAnnotation(0, 30),      fileAnnotation(1, 5, 40.0), fileAnnotation(2, 12, -3.0),
                     fileAnnotation(3, 12, 0.5), fileAnnotation(4, 12),      fileAnnotation(5, 70),
                     fileAnnotation(6, 20),      fileAnnotation(7, 55, 1.0)};
    AnnotationOverride deleted;
    deleted.annotationID = testing::fixedId(16);
    deleted.isDeleted = true;
    deleted.onsetSeconds = 20;
    AnnotationOverride moved;
    moved.annotationID = testing::fixedId(17);
    moved.onsetSeconds = 2;
    moved.durationSeconds = 9;
    moved.text = "moved";
    moved.kind = AnnotationKind::artifact;
    r.annotationOverrides = std::vector<AnnotationOverride>{deleted, moved};
    LocalNote note;
    note.id = testing::fixedId(30);
    note.onsetSeconds = 44;
    note.text = "added";
    r.localNotes = {note};
    return r;
}

std::set<Uuid> everyId(const Recording& r) {
    std::set<Uuid> ids;
    for (const auto& a : r.reviewAnnotations()) ids.insert(a.id);
    return ids;
}

// Paging with one kept cache gives what the whole-list walk gives, window by window, including
// the windows whose ends touch an annotation exactly and windows of no length.
TEST(ViewerAnnotationOverlaysTest, PagesGiveWhatTheWholeListGives) {
    const Recording r = annotated();
    std::set<Uuid> visible = everyId(r);
    visible.erase(testing::fixedId(13));
    ViewerAnnotationOverlays cache;
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<double, double>> windows = {
        {0, 10}, {10, 10}, {20, 10}, {30, 10}, {40, 10},  {50, 10},   {60, 10}, {70, 10},           {45, 5},
        {11, 1}, {12, 0},  {-5, 7},  {56, 14}, {45, 0.5}, {-inf, 20}, {0, inf}, {std::nan(""), 10}, {80, 10},
        {0, -1}};
    for (const auto& [start, duration] : windows)
        EXPECT_EQ(cache.overlays(r, visible, start, duration),
                  WaveformAnnotationOverlay::overlays(r, visible, start, duration))
            << start << " + " << duration;
    EXPECT_TRUE(cache.overlays(r, {}, 0, 100).empty());
    // The long annotation from 5 s reaches into the 40-s page; the moved one left 55 s.
    const auto page = cache.overlays(r, visible, 40, 10);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].text, "A1");
    EXPECT_EQ(page[1].text, "added");
    EXPECT_TRUE(page[1].isAdded);
}

// An edit, a deletion, a new note or new file annotations between two pages show on the next
// page: the kept list follows the recording.
TEST(ViewerAnnotationOverlaysTest, AChangedRecordingIsReadAgain) {
    Recording r = annotated();
    ViewerAnnotationOverlays cache;
    std::set<Uuid> visible = everyId(r);
    ASSERT_EQ(cache.overlays(r, visible, 60, 10).size(), 1u);

    const auto edits = std::vector<std::function<void(Recording&)>>{
        [](Recording& x) { x.localNotes[0].onsetSeconds = 65; },
        [](Recording& x) {
            x.deleteAnnotation(testing::fixedId(15), Timestamp::fromUnixSeconds(1'735'700'000));
        },
        [](Recording& x) { x.annotations.push_back(fileAnnotation(9, 61)); },
        [](Recording& x) {
            AnnotationOverride edit;
            edit.annotationID = testing::fixedId(10);
            edit.onsetSeconds = 62;
            edit.text = "later";
            x.setAnnotationOverride(edit);
        },
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        edits[i](r);
        visible = everyId(r);
        EXPECT_EQ(cache.overlays(r, visible, 60, 10), WaveformAnnotationOverlay::overlays(r, visible, 60, 10))
            << "edit " << i;
    }
    EXPECT_EQ(cache.overlays(r, visible, 60, 10).size(), 3u);  // the note, A9 and the edited A0
}

}  // namespace
}  // namespace nevo
