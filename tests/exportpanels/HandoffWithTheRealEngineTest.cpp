/*
 * Runs a Research Handoff from a generated BDF file to the written folder, to show how a Status
 * channel is treated along the way. The fixture writes the file, parses its header back and gives
 * both to the fake model, so the panel works with channels as the parser classified them. Opening
 * a panel stores one saved window in the model and selects it. The executor is synchronous, so the
 * outcome can be read as soon as generate() returns.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ExportPanelsFakes.h"
#include "exportpanels/ResearchHandoffPanel.h"
#include "signal/EDFParser.h"
#include "support/EdfTestFile.h"

namespace nevo::exportpanels {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A BDF of two EEG channels and its Status channel, 20 s at 64 Hz, through the real loader and
// writer; only the application model is a fake.
struct BdfHandoff {
    BdfHandoff() {
        testing::EdfTestFile f;
        f.bdf = true;
        f.records = 20;
        for (const char* label : {"Fp1", "Fp2", "Status"}) {
            testing::EdfTestSignal s;
            s.label = label;
            // The unit matters later: the refusal for a Status-only window prints it as "Status
            // (Boolean)".
            s.unit = std::string(label) == "Status" ? "Boolean" : "uV";
            // Together with the 24-bit digital range below, this scales one count to about 1/32 of
            // the unit.
            s.physicalMin = -262144;
            s.physicalMax = 262143;
            s.digitalMin = -8388608;
            s.digitalMax = 8388607;
            s.samplesPerRecord = 64;
            // Keeps counts between -1000 and 999: i = 54 gives 998, and i = 55 wraps to -965. For
            // the EEG channels that is roughly -31 to 31 uV.
            s.digital = [](std::int64_t i) { return (i * 37) % 2000 - 1000; };
            f.channels.push_back(s);
        }
        file = dir.path() / "rec.bdf";
        f.write(file);
        app.storedHeader = EDFParser::parseHeader(file);
        app.storedFile = file;
        recording = testing::minimalRecording();
        recording.format = RecordingFormat::bdf;
        recording.durationSeconds = 20;
        recording.channels = app.storedHeader->channels;
        recording.channelCount = 3;
        // Index 2 is the Status channel, selected on purpose so that the test can see it being
        // left out.
        recording.selectedChannelIndexes = {0, 1, 2};
    }

    std::unique_ptr<ResearchHandoffPanel> open(std::vector<std::int64_t> windowChannels) {
        SavedResearchWindow window;
        window.id = Uuid::random();
        window.recordingId = recording.id;
        window.label = "Eyes closed";
        window.start = 2;
        window.duration = 6;
        window.channelIndexes = std::move(windowChannels);
        // Replaces the windows of an earlier open(), so finish with one panel before opening the
        // next.
        app.windows = {window};
        workspace::ResearchHandoffPageInputs page;
        page.recording = recording;
        auto panel = std::make_unique<ResearchHandoffPanel>(
            app, service, standardHandoffEngine(), ResearchHandoffPanelInputs{},
            workspace::researchHandoffPageStart({recording}, page));
        panel->appear();
        panel->setScopeKind(ResearchScopeKind::savedWindow);
        panel->setSavedWindow(window.id);
        return panel;
    }

    // Declared first and therefore destroyed last, after the service and the model that use files
    // in it.
    files::ScopedTempDirectory dir{"handoff-bdf"};
    fs::path file;
    Recording recording;
    testing::FakeExportApp app;
    std::shared_ptr<ExportService> service = ExportService::make(std::make_shared<SynchronousExecutor>());
};

TEST(HandoffWithTheRealEngineTest, StatusChannelIsLeftOutOrRefusedByName) {
    BdfHandoff h;
    ASSERT_TRUE(h.recording.channels[2].isTriggerStatusChannel.value_or(false));
    // Not offered, and never brought in from the recording's selection.
    EXPECT_EQ(h.open({0, 1})->eligibleChannelIndexes(), (std::vector<std::int64_t>{0, 1}));

    // A saved window that holds the Status channel: handed off without it, and the handoff says so.
    auto panel = h.open({0, 1, 2});
    panel->generate();
    // The window starts at 2 s and lasts 6 s, hence 2.00-8.00. It holds three channels, but the
    // summary below counts the two that were handed off.
    ASSERT_EQ(panel->state().status, "Generated locally from Saved Window, 2.00-8.00 s.");
    EXPECT_EQ(panel->state().generatedScopeSummary, "Saved Window | 2.00-8.00 s | 2 channels");
    ASSERT_EQ(h.app.records.size(), 1u);
    const fs::path folder = h.app.records[0].localPath;
    EXPECT_NE(read(folder / "warnings.txt").find("Not analyzed: Status"), std::string::npos);
    EXPECT_EQ(read(folder / "metadata" / "channels.tsv").find("Status"), std::string::npos);
    EXPECT_GT(panel->state().generatedFileCount, 5);

    // Only the Status channel: refused with the sentence that names it, nothing recorded.
    auto statusOnly = h.open({2});
    statusOnly->generate();
    EXPECT_EQ(statusOnly->state().status,
              "None of the selected channels is measured in V, mV or \u00b5V: Status (Boolean). Select EEG "
              "channels "
              "and run the analysis again; the Viewer still shows these channels as recorded.");
    // The one record is from the first handoff; the refused one added none.
    EXPECT_EQ(h.app.records.size(), 1u);
}

}  // namespace
}  // namespace nevo::exportpanels
