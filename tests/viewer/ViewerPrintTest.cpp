/*
 * Checks how a print of the current view gets its job name, file name and PDF. The display name is
 * trimmed into the job name, which is then made fit to be a file name. The last test runs the
 * whole path on disk and reads the file back, so it covers both name steps together with the page
 * layout.
 */
#include "viewer/ViewerPrint.h"

#include <gtest/gtest.h>

#include "base/Files.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

TEST(ViewerPrintTest, JobNameTrimsTheDisplayName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Night 1", "EEG Nevoscan | Night 1"},
        {"   ", "EEG Nevoscan"},
        {"", "EEG Nevoscan"},
        {"  Ward / bed 3 \n", "EEG Nevoscan | Ward / bed 3"},
        {"\u00A0Schlaf\u2003", "EEG Nevoscan | Schlaf"},  // Unicode spaces too
    };
    for (const auto& [name, job] : cases) EXPECT_EQ(printJobName(name), job) << name;
}

// A name from the user never leaves the print folder or breaks a character when cut.
TEST(ViewerPrintTest, FileNamesHoldNoSeparatorAndKeepWholeCharacters) {
    EXPECT_EQ(printFileName("EEG Nevoscan | ../a/b\\c\td"), "EEG Nevoscan | ..-a-b-c-d.pdf");
    // The prefix is 15 bytes, so 104 more put the first two-byte é at bytes 119 and 120. A cut
    // after 120 bytes would split it; the expected name drops it whole and keeps 119 bytes before
    // the extension.
    const std::string longName = "EEG Nevoscan | " + std::string(104, 'x') + "\u00E9\u00E9";  // é at 119-120
    const std::string cut = printFileName(longName);
    EXPECT_EQ(cut, "EEG Nevoscan | " + std::string(104, 'x') + ".pdf");
}

TEST(ViewerPrintTest, WritesTheCurrentViewAsOnePdfPage) {
    files::ScopedTempDirectory dir("print");
    Recording r = testing::minimalRecording();
    r.displayName = " Night/1 ";
    r.anonymizedRecordingId = "QVR-7";
    ExportWindowContext c;
    c.startTime = 10;
    c.duration = 10;
    SignalTrace t{};
    t.label = "Fp1";
    t.sampleRate = 100;
    t.startTime = 10;
    t.unit = std::string("uV");
    // 1000 samples at 100 Hz last 10 s and start at 10 s, so the trace fills the window exactly.
    t.samples.assign(1000, 0.0);
    t.samples[250] = 400;
    c.traces = {t, t};
    c.traces[1].channelIndex = 1;

    // The figure's title takes the anonymized ID, while the file name below comes from the display
    // name.
    EXPECT_EQ(currentViewFigure(r, c).title, "QVR-7 | 00:10\u201300:20");
    const auto path = writeCurrentViewPrint(r, c, dir.path() / "Print");
    EXPECT_EQ(path, dir.path() / "Print" / "EEG Nevoscan | Night-1.pdf");
    const auto pdf = files::readWholeFile(path);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->substr(0, 5), "%PDF-");
    // Two 72-point rows and the brand line: 66 + 144 + 34 + 40 + 26 points.
    EXPECT_NE(pdf->find("/MediaBox [ 0 0 1200 310 ]"), std::string::npos);
    EXPECT_NE(pdf->find("/Count 1"), std::string::npos);
}

}  // namespace
}  // namespace nevo
