// The panels over the application model, its durable store and the engine's writers: the stored
// copy is offered and the temporary file goes; a workspace in need of recovery saves nothing.
#include <gtest/gtest.h>

#include "app/AppModelTestSupport.h"
#include "export/engine/ResearchExportEngine.h"
#include "exportpanels/ExportPanelAppModelAdapter.h"
#include "exportpanels/RecordingFilesPanel.h"
#include "exportpanels/SegmentExportPanel.h"
#include "support/EdfTestFile.h"

namespace nevo::exportpanels {
namespace {

using app::testing::AppModelFolder;

// Puts a library entry and its EDF file on disk, then leaves the launch to each test. The model is
// a pointer so that a test can change the files and launch again.
class AppModelExportPanelsTest : public AppModelFolder {
protected:
    std::unique_ptr<app::AppModel> model;
    Recording recording;

    void SetUp() override {
        AppModelFolder::SetUp();
        nevo::testing::EdfTestFile file;
        file.records = 12;
        file.channels.resize(2);
        file.channels[0].label = "Fp1";
        file.channels[1].label = "Cz";
        for (auto& c : file.channels) c.samplesPerRecord = 64;
        recording = store::testing::sampleRecording("Night");
        // Read from the file's header after its channels are set, so the library entry and the
        // stored file describe the same signals.
        recording.channels = file.header().channels;
        recording.channelCount = 2;
        recording.durationSeconds = 12;
        recording.selectedChannelIndexes = {0, 1};
        // The file must lie at the relative path named in the library entry, because that entry is
        // what the model has to find it by.
        std::filesystem::create_directories((docs / recording.sandboxRelativePath).parent_path());
        file.write(docs / recording.sandboxRelativePath);
        writeLibrary({recording});
    }

    ExportPanelContext context() {
        ExportPanelContext c;
        c.model = std::make_shared<ExportPanelAppModelAdapter>(*model);
        // Work runs inside the call that starts it, so the tests check the status right after
        // generate() or startExport() without pumping a queue.
        c.executor = std::make_shared<SynchronousExecutor>();
        return c;
    }
};

TEST_F(AppModelExportPanelsTest, RecordingFilesOffersTheStoredCopy) {
    model = launch();
    RecordingFilesPanel panel(context(), model->recordings().front());
    for (const RecordingFileExport kind :
         {RecordingFileExport::metadataJSON, RecordingFileExport::annotatedEDFCopy,
          RecordingFileExport::selectedChannelsCSV}) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        panel.generate(kind);
        ASSERT_EQ(panel.status, "Saved locally.") << model->activeError().value_or("");
        EXPECT_TRUE(std::filesystem::exists(panel.artifact->url));
        // The stored copy lies two levels down, in a folder of its own below ResearchExports,
        // which shows that the artifact no longer points at the temporary file.
        EXPECT_EQ(panel.artifact->url.parent_path().parent_path(), docs / "ResearchExports");
        // The newest record comes first in the list.
        EXPECT_EQ(model->exportRecords().front().id, panel.savedExport->id);
    }
    EXPECT_EQ(model->exportRecords().size(), 3u);
    // Looks for the recording's anonymised id in the remaining names, so files of other recordings
    // do not count.
    for (const auto& e : std::filesystem::directory_iterator(ResearchExportEngine::temporaryDirectory()))
        EXPECT_EQ(e.path().filename().string().find(recording.anonymizedRecordingId), std::string::npos)
            << e.path();
}

TEST_F(AppModelExportPanelsTest, SegmentSavesBothFilesAndAWorkspaceInRecoverySavesNothing) {
    model = launch();
    SegmentExportPanel panel(context(), model->recordings().front(), {0, 1}, std::nullopt, std::nullopt,
                             std::nullopt, 2, 6);
    panel.appear();
    // The header must have been read before the export starts; a failed read shows its reason
    // here.
    ASSERT_TRUE(panel.header) << panel.headerError.value_or("");
    panel.includeEventsTSV = true;
    panel.startExport();
    ASSERT_EQ(panel.savedExports.size(), 2u) << panel.status.value_or("");
    EXPECT_EQ(panel.status, "Saved locally: EDF+C, 00:02.000 to 00:06.000.");
    EXPECT_EQ(model->exportRecords().size(), 2u);

    // Text that cannot be parsed makes the next launch require recovery. The recordings still
    // load, so the panel can be built and the refusal comes at the save.
    store::testing::put(workspaceFile(), "{ not a workspace");
    model = launch();
    // Built with a new context, since the adapter of the first panel was made over the model just
    // replaced.
    SegmentExportPanel refused(context(), model->recordings().front(), {0}, std::nullopt, std::nullopt,
                               std::nullopt, 0, 4);
    refused.appear();
    refused.startExport();
    EXPECT_EQ(refused.status, "Recover the workspace before saving exports.");
    EXPECT_TRUE(refused.savedExports.empty());
    // The relaunched model lists no records at all, not even the two saved before.
    EXPECT_TRUE(model->exportRecords().empty());
}

}  // namespace
}  // namespace nevo::exportpanels
