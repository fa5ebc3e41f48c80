// Research Handoff runs on real threads: a panel closed while its writer works, or a cancel while it
// works, never reaches a freed panel, and leaves either one record or nothing on disk and no record.
#include <gtest/gtest.h>

#include "exportpanels/ExportPanelsFakes.h"
#include "exportpanels/ResearchHandoffPanel.h"
#include "support/TestExecutors.h"

namespace nevo::exportpanels {
namespace {

namespace fs = std::filesystem;

// The remainder of i by 3 picks the case, eight rounds each: 0 closes the panel during the run, 1
// cancels and then closes it, 2 keeps it open to the end.
TEST(HandoffRunConcurrencyTest, ClosedAndCancelledPanelsOnAPool) {
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        auto executor = std::make_shared<testing::PoolExecutor>(3);
        {
            const Recording recording = testing::handoffRecording();
            testing::FakeExportApp app;
            auto engine = std::make_shared<testing::FakeHandoffEngine>();
            auto service = ExportService::make(executor);
            workspace::ResearchHandoffPageInputs page;
            page.recording = recording;
            // Declared after app, service and engine, so a panel that is still open at the end of
            // the scope is destroyed before them.
            auto panel = std::make_unique<ResearchHandoffPanel>(
                app, service, engine, ResearchHandoffPanelInputs{},
                workspace::researchHandoffPageStart({recording}, page));
            panel->appear();
            panel->setCustomRange(0, 10);
            panel->generate();
            // Copied out now because the panel, and its state with it, may be gone two steps
            // later.
            const ExportRunID id = *panel->state().generationRun;
            const bool cancels = i % 3 == 1;
            if (cancels) panel->cancelGeneration();
            if (i % 3 != 2) panel.reset();
            executor->runMainUntil([&] { return !service->isRunning(id); });

            const ExportRunState* run = service->run(id);
            ASSERT_TRUE(run);
            if (cancels) {
                EXPECT_EQ(run->status, "Generation cancelled. No incomplete Research Handoff was recorded.");
                EXPECT_TRUE(app.records.empty());
                EXPECT_FALSE(fs::exists(engine->folder.path() / "research-handoff-1"));
            } else {
                EXPECT_EQ(run->status, "Generated locally from Custom Segment, 0.00-10.00 s.");
                // Holds for closed panels too: closing one does not cancel its run, which still
                // leaves its single record.
                EXPECT_EQ(app.records.size(), 1u);
            }
            if (panel) {
                EXPECT_EQ(panel->state().status, run->status);
            }
        }
        // Comes after the inner scope, so the panel, service and engine handles are gone before
        // the pool is released.
        testing::PoolExecutor::release(executor);
    }
}

}  // namespace
}  // namespace nevo::exportpanels
