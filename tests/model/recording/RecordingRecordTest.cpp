/*
 * Tests what a recording derives from its stored fields: labels, usable channels, notices, review
 * annotations, the path of its file and the overlays drawn in a time window. Tests start from the
 * minimal or full fixture, change a few fields and compare the result, so they rely on what those
 * fixtures contain. Equality between recordings is tested here too, as are the unit texts of a
 * channel list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "base/Files.h"
#include "model/recording/Recording.h"
#include "support/RecordingFixture.h"

using namespace nevo;
using nevo::testing::channel;
using nevo::testing::fullRecording;
using nevo::testing::minimalRecording;

TEST(RecordingDerived, FormatLabels) {
    struct Case {
        RecordingFormat format;
        std::optional<std::vector<RecordedSegment>> segments;
        const char* label;
    };
    // The second segment begins at 15 s although the first ends at 10 s, which leaves a gap of 5
    // s.
    const std::vector<RecordedSegment> two = {{0, 10, 0, 10}, {10, 10, 15, 10}};
    // The presence of a segment list decides, not its length: plain edf with an empty list is
    // labelled "EDF+D", without a list "EDF".
    const Case cases[] = {
        {RecordingFormat::bdfPlus, two, "BDF+D (24-bit)"},
        {RecordingFormat::edf, std::nullopt, "EDF"},
        {RecordingFormat::edf, std::vector<RecordedSegment>{}, "EDF+D"},
        {RecordingFormat::bdf, std::nullopt, "BDF (24-bit)"},
        {RecordingFormat::edfPlus, std::nullopt, "EDF+"},
        {RecordingFormat::edfPlus, two, "EDF+D"},
        {RecordingFormat::bdfPlus, std::nullopt, "BDF+ (24-bit)"},
    };
    for (const auto& c : cases) {
        Recording r = minimalRecording();
        r.format = c.format;
        r.recordedSegments = c.segments;
        EXPECT_EQ(r.formatLabel(), c.label);
    }
    EXPECT_TRUE(isBDF(RecordingFormat::bdf));
    EXPECT_TRUE(isBDF(RecordingFormat::bdfPlus));
    EXPECT_FALSE(isBDF(RecordingFormat::edfPlus));
}

TEST(RecordingDerived, SelectionKeepsUsableSignalChannelsInOrderWithRepeats) {
    Recording r = minimalRecording();
    EDFChannel annotations = channel(1, "EDF Annotations");
    annotations.isAnnotationChannel = true;
    EDFChannel flat = channel(2, "Cz");
    // Equal physical limits leave no range to scale samples into, so this channel has no valid
    // calibration.
    flat.physicalMax = flat.physicalMin;
    r.channels = {channel(0, "Fp1"), annotations, flat};
    r.selectedChannelIndexes = {2, 0, 1, 7, 0};

    // From {2, 0, 1, 7, 0}, 2 goes for its calibration, 1 is an annotation channel and 7 matches
    // no channel. Both zeros stay, so a channel selected twice is returned twice.
    EXPECT_EQ(r.selectedSignalChannelIndexes(), (std::vector<std::int64_t>{0, 0}));
    EXPECT_EQ(r.selectedSignalChannels(), (std::vector<EDFChannel>{r.channels[0], r.channels[0]}));
    EXPECT_EQ(r.invalidCalibrationChannels(), std::vector<EDFChannel>{flat});

    r.selectedChannelIndexes = {1};
    EXPECT_TRUE(r.selectedSignalChannelIndexes().empty());
    EXPECT_TRUE(r.selectedSignalChannels().empty());
}

TEST(RecordingDerived, TwentyFourBitLimitsAreUsableOnlyOnBDFChannels) {
    Recording r = minimalRecording();
    EDFChannel wide = channel(0, "Fp1");
    // The full signed 24-bit range, -2^23 to 2^23 - 1, far beyond what 16-bit samples can hold.
    wide.digitalMin = -8388608;
    wide.digitalMax = 8388607;
    wide.bytesPerSample = 3;
    r.channels = {wide};
    EXPECT_EQ(r.selectedSignalChannelIndexes(), std::vector<std::int64_t>{0});
    EXPECT_TRUE(r.invalidCalibrationChannels().empty());

    // Without a sample width the same limits no longer count as valid, so the channel moves from
    // the usable list to the invalid one.
    r.channels[0].bytesPerSample.reset();
    EXPECT_TRUE(r.selectedSignalChannelIndexes().empty());
    EXPECT_EQ(r.invalidCalibrationChannels().size(), 1u);
}

TEST(RecordingDerived, SkippedRecordsNote) {
    Recording r = minimalRecording();
    // An absent, zero or negative count gives no note.
    EXPECT_FALSE(r.skippedRecordsNote());
    r.skippedRecordCount = 0;
    EXPECT_FALSE(r.skippedRecordsNote());
    r.skippedRecordCount = -2;
    EXPECT_FALSE(r.skippedRecordsNote());

    r.skippedRecordCount = 3;
    EXPECT_EQ(r.skippedRecordsNote(), skippedRecordsNotice(3, {}));
    // With no junction known, the note must not mention a position.
    EXPECT_EQ(r.skippedRecordsNote()->find("(at"), std::string::npos);

    // An empty segment list counts as none: one segment over the whole duration.
    r.recordedSegments = std::vector<RecordedSegment>{};
    EXPECT_EQ(r.skippedRecordsNote(), skippedRecordsNotice(3, {}));

    // The first segment covers records 0 to 9 and the second starts at record 13, so records 10 to
    // 12 are missing. That gives one junction at 10 s with 3 skipped records.
    r.recordedSegments = std::vector<RecordedSegment>{{0, 10, 0, 10}, {13, 5, 10, 5}};
    EXPECT_EQ(r.skippedRecordsNote(), skippedRecordsNotice(3, {RecordingJunction{10, 3}}));
}

TEST(RecordingDerived, StatusEventsCountOnlyStatusTriggerAnnotations) {
    Recording r = minimalRecording();
    for (auto source :
         {AnnotationSource::statusTrigger, AnnotationSource::statusTrigger, AnnotationSource::bdfPlus}) {
        EDFAnnotation a;
        a.id = Uuid::random();
        a.source = source;
        r.annotations.push_back(a);
    }
    LocalNote n;
    n.id = Uuid::random();
    r.localNotes.push_back(n);
    // The bdfPlus annotation and the local note are left out of the count.
    EXPECT_EQ(r.statusEventCount(), 2);
}

TEST(RecordingDerived, AnnotationOperationsWorkOnTheRecordsOwnFields) {
    Recording r = fullRecording();
    const Uuid fileId = r.annotations[0].id;
    // The fixture holds one local note and one file annotation with an override, which become an
    // added and an edited entry.
    ASSERT_EQ(r.reviewAnnotations().size(), 2u);
    EXPECT_EQ(r.reviewAnnotations()[0].origin, ReviewAnnotation::Origin::added);
    EXPECT_EQ(r.reviewAnnotations()[1].origin, ReviewAnnotation::Origin::fileEdited);
    EXPECT_EQ(r.overridesByAnnotationID().count(fileId), 1u);

    r.deleteAnnotation(fileId, Timestamp::fromUnixSeconds(5));
    EXPECT_EQ(r.deletedFileAnnotations(), r.annotations);
    EXPECT_TRUE(r.fileReviewAnnotations().empty());
    r.restoreAnnotation(fileId);
    // Restoring gives the origin file, not fileEdited: the edit made before the deletion does not
    // come back.
    EXPECT_EQ(r.fileReviewAnnotations().at(0).origin, ReviewAnnotation::Origin::file);
    EXPECT_EQ(r.localNoteAnnotations().size(), 1u);
    // The file's own annotations were never touched.
    EXPECT_EQ(r.annotations, fullRecording().annotations);
}

TEST(RecordingStorage, StoredCopyResolvesOnlyInsideTheDocumentsFolder) {
    files::ScopedTempDirectory dir("recording");
    const auto documents = dir.path() / "Documents";
    std::filesystem::create_directories(documents / "Recordings");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // link to it is made.
    std::ofstream(dir.path() / "outside.edf") << "x";
    // The link's own path lies inside the folder, so a check of the path text alone would accept
    // it; the target has to be resolved.
    std::filesystem::create_symlink(dir.path() / "outside.edf", documents / "Recordings" / "link.edf");

    Recording r = minimalRecording();
    // No file was created at this path, so fileURL() answers for a stored copy that does not exist
    // yet.
    const auto inside = r.fileURL(documents);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->parent_path().filename(), "Recordings");

    // A "." component is refused as well, even though "Recordings/./x.edf" stays inside the
    // folder.
    for (const char* escaping : {"../outside.edf", "/etc/passwd", "Recordings/../../outside.edf",
                                 "Recordings/./x.edf", "", "Recordings/link.edf"}) {
        SCOPED_TRACE(escaping);
        r.sandboxRelativePath = escaping;
        EXPECT_FALSE(r.fileURL(documents));
    }
}

TEST(RecordingEquality, EveryFieldCountsAndNaNEqualsNothing) {
    const Recording a = fullRecording();
    Recording b = a;
    EXPECT_EQ(a, b);
    b.lastViewedSeconds = 43;
    EXPECT_NE(a, b);
    b = a;
    // NaN differs from itself, so even a plain copy of this record compares unequal.
    b.viewerAmplitude = std::nan("");
    Recording c = b;
    EXPECT_NE(b, c);
    b = a;
    // Zeros of either sign compare equal, since fields are compared by value and not by their
    // bytes.
    b.durationSeconds = -0.0;
    c = a;
    c.durationSeconds = 0.0;
    EXPECT_EQ(b, c);
}

TEST(AnnotationOverlays, WindowEdgesVisibilityAndOrder) {
    Recording r = minimalRecording();
    // Appends a file annotation and returns its id, from which the visible set is built.
    const auto add = [&](int n, double onset, std::optional<double> duration, std::string text) {
        EDFAnnotation a;
        a.id = nevo::testing::fixedId(n);
        a.onsetSeconds = onset;
        a.durationSeconds = duration;
        a.text = std::move(text);
        r.annotations.push_back(a);
        return a.id;
    };
    const Uuid atStart = add(10, 10, std::nullopt, "at start");
    const Uuid endsAtStart = add(11, 8, 2.0, "ends at start");
    const Uuid negative = add(12, 9, -1.0, "negative duration");
    const Uuid atEnd = add(13, 20, std::nullopt, "b at end");
    // Lies in the middle of the window but is left out of the visible set, so only that set can
    // keep it from being drawn.
    const Uuid hidden = add(14, 15, std::nullopt, "hidden");
    LocalNote n;
    n.id = nevo::testing::fixedId(15);
    n.onsetSeconds = 20;
    n.text = "a note at end";
    r.localNotes.push_back(n);
    const std::set<Uuid> visible = {atStart, endsAtStart, negative, atEnd, n.id};

    // A window of zero length shows nothing, even with an annotation exactly at 10 s. An empty
    // visible set means none, not all.
    EXPECT_TRUE(WaveformAnnotationOverlay::overlays(r, visible, 10, 0).empty());
    EXPECT_TRUE(WaveformAnnotationOverlay::overlays(r, {}, 10, 10).empty());

    // The window runs from 10 to 20 s with both edges included: 8 + 2 = 10 still touches the start
    // and an onset of 20 the end. The annotation at 9 s with duration -1 does not reach the
    // window.
    const auto overlays = WaveformAnnotationOverlay::overlays(r, visible, 10, 10);
    std::vector<std::string> texts;
    for (const auto& o : overlays) texts.push_back(o.text);
    // Sorted by onset. At 20 s the note comes before the annotation although it was added later.
    EXPECT_EQ(texts, (std::vector<std::string>{"ends at start", "at start", "a note at end", "b at end"}));
    EXPECT_TRUE(overlays[2].isAdded);
    // Neither entry was given a kind: an added note falls back to note, a file annotation to
    // event.
    EXPECT_EQ(overlays[2].kind, AnnotationKind::note);
    EXPECT_FALSE(overlays[3].isAdded);
    EXPECT_EQ(overlays[3].kind, AnnotationKind::event);
    (void)hidden;
}

TEST(ChannelUnitList, LabelsWithTrimmedUnits) {
    EDFChannel a = channel(0, " Fp1");
    a.physicalDimension = " uV\n";
    EDFChannel b = channel(1, "Status");
    b.physicalDimension = "   ";
    EDFChannel c = channel(2, "Cz");
    c.physicalDimension = "\xC2\xB5V\xC2\xA0";  // µV followed by a no-break space
    // Only the unit is trimmed, including the line break and the no-break space; the label keeps
    // its leading space. A unit of blanks alone reads "no unit".
    EXPECT_EQ(channelUnitList({a, b, c}), " Fp1 (uV), Status (no unit), Cz (\xC2\xB5V)");
    EXPECT_EQ(channelUnitList({}), "");
}
