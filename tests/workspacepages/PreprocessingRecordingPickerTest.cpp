/*
 * Checks the three pieces that a recording picker is built from: the texts of its rows, the
 * columns that fit a given width, and the page request that a chosen recording turns into. The
 * functions are called directly on fixture recordings, and the tests share no state.
 */
#include "workspacepages/research/PreprocessingRecordingPicker.h"

#include <gtest/gtest.h>

#include "workspacepages/WorkspacePagesFixture.h"

namespace nevo::workspacepages {
namespace {

using nevo::testing::sectionRecording;

TEST(PreprocessingRecordingPicker, RowsInLibraryOrderWithTheirTexts) {
    // A title of spaces and a line break counts as blank, so the row falls back to the anonymised
    // id. 59.6 seconds become a full 60 and read 01:00; cutting off the fraction would give 00:59.
    Recording blank = sectionRecording(1, "  \n", 59.6, 0);
    // 3725 seconds are 1 h, 2 min and 5 s, so the duration text gains an hours field.
    Recording hour = sectionRecording(2, " Sleep B ", 3725, 0);
    hour.channelCount = 21;
    const auto rows = preprocessingPickerRows({blank, hour});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].title, "QVR-1");
    EXPECT_EQ(rows[0].duration, "01:00");
    EXPECT_EQ(rows[0].identifier, "PreprocessingRecording-" + blank.id.text());
    EXPECT_EQ(rows[1].title, "Sleep B");
    EXPECT_EQ(rows[1].anonymisedLine, "Anonymised ID: QVR-2");
    EXPECT_EQ(rows[1].anonymisedID, "QVR-2");
    EXPECT_EQ(rows[1].duration, "01:02:05");
    EXPECT_EQ(rows[1].channels, "21");
    EXPECT_TRUE(preprocessingPickerRows({}).empty());
}

// Channels goes first, then Duration, then Anonymised ID; Name stays.
TEST(PreprocessingRecordingPicker, ColumnsHideInTheirDropOrder) {
    const auto columns = preprocessingPickerColumns();
    const auto ids = [&](double width) {
        std::vector<std::string> out;
        for (const auto& c : kit::visibleColumns(columns, 0, width)) out.push_back(c.id);
        return out;
    };
    using V = std::vector<std::string>;
    // 514 is the exact width at which the four columns still fit; one less already costs Channels.
    EXPECT_EQ(ids(514), (V{"name", "anonymisedID", "duration", "channels"}));
    EXPECT_EQ(ids(513), (V{"name", "anonymisedID", "duration"}));
    EXPECT_EQ(ids(417), (V{"name", "anonymisedID"}));
    EXPECT_EQ(ids(321), (V{"name"}));
    EXPECT_EQ(ids(50), (V{"name"}));
}

// The same recording chosen twice asks for one page tab.
TEST(PreprocessingRecordingPicker, AChosenRowOpensItsPrepareSignalTab) {
    const Recording a = sectionRecording(1, "A", 60, 0);
    const Recording b = sectionRecording(2, "B", 60, 0);
    const auto request = preprocessingPickerRequest(a);
    EXPECT_EQ(request.key, "preprocess|" + a.id.text());
    EXPECT_EQ(request.recordingID, a.id);
    EXPECT_FALSE(request.anchorRecordingID);
    EXPECT_EQ(preprocessingPickerRequest(a).key, request.key);
    EXPECT_NE(preprocessingPickerRequest(b).key, request.key);
}

}  // namespace
}  // namespace nevo::workspacepages
