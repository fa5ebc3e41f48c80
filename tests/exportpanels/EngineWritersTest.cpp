// The panels over the research export engine's own writers: the quick figure's texts and file,
// and the files of Recording Files and Export Segment written from a small stored recording,
// saved under the engine's titles, with nothing left in the engines' temporary folder.

#include <gtest/gtest.h>

#include <fstream>

#include "export/engine/ResearchExportEngine.h"
#include "export/engine/ViewStateTexts.h"
#include "exportpanels/ExportPanelFakes.h"
#include "exportpanels/QuickExports.h"
#include "exportpanels/RecordingFilesPanel.h"
#include "exportpanels/SegmentExportPanel.h"
#include "support/EdfTestFile.h"
#include "support/RecordingFixture.h"

namespace nevo::exportpanels {
namespace {

using nevo::testing::FakeExportModel;
using nevo::testing::filesBelow;
using nevo::testing::freshFolder;

namespace fs = std::filesystem;

// One trace at 4 samples a second, all at 1.0, so a 10 s window holds 40 samples. The cast drops a
// fractional sample.
ExportWindowContext windowOf(double start, double duration) {
    ExportWindowContext window;
    window.startTime = start;
    window.duration = duration;
    SignalTrace t;
    t.label = "Fp1";
    t.unit = "uV";
    t.sampleRate = 4;
    t.startTime = start;
    t.samples = std::vector<double>(static_cast<std::size_t>(duration * 4), 1.0);
    window.traces = {t};
    return window;
}

// Times are rounded to whole seconds before the format is chosen: 3599.6 becomes 3600 and reads
// 01:00:00, and the end at 3609.6 reads 01:00:10. The window from 10 to 20 s stays under an hour
// and drops the hours.
TEST(QuickFigure, TitleAndFooterLines) {
    Recording recording = nevo::testing::minimalRecording();
    // An id of spaces alone counts as missing, so the title falls back to the recording's own id.
    recording.anonymizedRecordingId = "  ";
    EXPECT_EQ(quickFigureTitle(recording, windowOf(3599.6, 10)), "Recording " + recording.id.text() +
                                                                     " | 01:00:00\xE2\x80\x93"
                                                                     "01:00:10");
    // The spaces around a real id are trimmed before it goes into the title.
    recording.anonymizedRecordingId = " QVR-1 ";
    EXPECT_EQ(quickFigureTitle(recording, windowOf(10, 10)),
              "QVR-1 | 00:10\xE2\x80\x93"
              "00:20");

    // The expected text is built from the engine's own note, so this test checks how the footer
    // joins the parts and closes, not how the engine words them.
    const ExportWindowContext window = windowOf(0, 4);
    std::string expected;
    for (const auto& part : ResearchExportEngine::waveformFigureNote(recording, window))
        expected += part + " | ";
    // With an empty note the comparison below would pass on the closing sentence alone.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(quickFigureFooter(recording, window),
              expected + "EEG Nevoscan, for research and education, not a medical device");
}

TEST(QuickFigure, PdfFigureIsWrittenUnderItsKindAndTitle) {
    const Recording recording = nevo::testing::minimalRecording();
    const ResearchExportArtifact artifact =
        makeQuickExport(ViewerQuickExport::figurePDF, recording, windowOf(0, 4));
    EXPECT_EQ(artifact.title, "Waveform Figure PDF");
    EXPECT_NE(artifact.url.filename().string().find("-figure-"), std::string::npos);
    EXPECT_EQ(artifact.url.extension(), ".pdf");
    std::ifstream in(artifact.url, std::ios::binary);
    // The buffer starts as zero bytes, so a missing or too short file fails the comparison with
    // the PDF signature.
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    // Nothing else removes this file. The checks above are EXPECTs, which carry on after a
    // failure, so this line is still reached.
    fs::remove(artifact.url);
}

// Joins the fake model to a real BDF file for the engine's writers to read. The store folder is
// declared before the model because the model's constructor takes its path.
struct EngineFixture : ::testing::Test {
    fs::path store = freshFolder("engine-store");
    std::shared_ptr<FakeExportModel> model = std::make_shared<FakeExportModel>(store);
    std::shared_ptr<nevo::testing::QueuedExecutor> executor =
        std::make_shared<nevo::testing::QueuedExecutor>();
    nevo::testing::EdfTestFile file;
    Recording recording = nevo::testing::minimalRecording();

    EngineFixture() {
        file.bdf = true;
        file.records = 20;
        file.channels.resize(2);
        for (auto& c : file.channels) {
            c.samplesPerRecord = 64;
            // The limits of a signed 24-bit sample, the three-byte size BDF uses.
            c.digitalMin = -8388608;
            c.digitalMax = 8388607;
        }
        file.channels[1].label = "Cz";
        // The fake model gives out this fixed name, so it ends in .edf although the content is
        // BDF. The temporary stream closes at the end of the statement, which puts the whole file
        // on disk before a panel reads it.
        std::ofstream(store / "stored.edf", std::ios::binary) << file.bytes();
        // Taken after the channels are edited, so the header agrees with the bytes just written.
        model->header = file.header();
        recording.format = RecordingFormat::bdf;
        recording.channels = model->header->channels;
        // Set by hand, so a change to the number of records has to be carried over here.
        recording.durationSeconds = 20;
        recording.selectedChannelIndexes = {0, 1};
    }
    ~EngineFixture() override { fs::remove_all(store); }

    ExportPanelContext context() {
        ExportPanelContext c;
        c.model = model;
        c.executor = executor;
        return c;
    }
    // A panel's queued work and saves wait until this runs them, so call it before checking a
    // result.
    void drive() { nevo::testing::drive(*executor, *model); }
    // The engines' temporary files this test's exports could have left.
    std::vector<std::string> leftInTemporaryFolder() const {
        std::vector<std::string> left;
        // The prefix keeps files of other origin in the shared temporary folder out of the result.
        // A missing folder gives an empty list.
        for (const auto& name : filesBelow(ResearchExportEngine::temporaryDirectory()))
            if (name.starts_with("QVR-AB000000")) left.push_back(name);
        return left;
    }
};

TEST_F(EngineFixture, RecordingFilesSavesTheEnginesFiles) {
    RecordingFilesPanel panel(context(), recording);
    struct Case {
        RecordingFileExport kind;
        bool removeAll;
        std::string title, kindWord;
    };
    // The two anonymised copies share a title and differ only in the kind word of the file name,
    // which is how the removal of annotation text shows. One panel runs all the cases, so each
    // result must replace the one before.
    for (const Case& c : std::vector<Case>{
             {RecordingFileExport::anonymisedEDFCopy, true, "De-identified BDF Copy",
              "deidentified-no-annotation-text"},
             {RecordingFileExport::anonymisedEDFCopy, false, "De-identified BDF Copy", "deidentified-copy"},
             {RecordingFileExport::selectedChannelsCSV, false, "Signal CSV", "selected-channels"},
             {RecordingFileExport::metadataJSON, false, "Metadata JSON", "metadata"}}) {
        SCOPED_TRACE(c.title);
        panel.removeAllAnnotationText = c.removeAll;
        panel.generate(c.kind);
        drive();
        // Stops the test on a failed save, since the lines below dereference the saved export and
        // the artifact.
        ASSERT_EQ(panel.status, "Saved locally.");
        EXPECT_EQ(panel.savedExport->title, c.title);
        EXPECT_EQ(panel.savedExport->exportType, c.title);
        EXPECT_NE(panel.artifact->url.filename().string().find("-" + c.kindWord + "-"), std::string::npos);
        EXPECT_TRUE(fs::exists(panel.artifact->url));
    }
    EXPECT_TRUE(leftInTemporaryFolder().empty());
}

TEST_F(EngineFixture, ExportSegmentSavesTheSegmentAndItsEvents) {
    // The last two arguments are the start and the end, not a duration: 2 and 6 give 00:02 to
    // 00:06 in the status below.
    SegmentExportPanel panel(context(), recording, {0, 1}, std::nullopt, std::nullopt, std::nullopt, 2, 6);
    panel.appear();
    // Lets the work started by appear() finish before canExport() is asked.
    drive();
    panel.includeEventsTSV = true;
    // A rate below the stored one, which adds the downsampling sentence to the status.
    panel.targetRate = 32;
    ASSERT_TRUE(panel.canExport()) << panel.refusal().value_or("");
    panel.startExport();
    drive();
    ASSERT_EQ(panel.savedExports.size(), 2u) << panel.status.value_or("");
    EXPECT_EQ(panel.savedExports[0].title, "BDF+ Segment");
    EXPECT_EQ(panel.savedExports[1].title, "Segment events.tsv");
    EXPECT_EQ(panel.status,
              "Saved locally: BDF+C, 00:02.000 to 00:06.000. Downsampled to 32 Hz: new digital values.");
    EXPECT_TRUE(leftInTemporaryFolder().empty());
}

}  // namespace
}  // namespace nevo::exportpanels
