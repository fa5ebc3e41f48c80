/*
 * Checks the texts, image, identifier and flags that workspaceTabFace derives for a tab from the
 * model and the library. One model is filled through its open calls, a table pairs each resulting
 * tab with what it should show, and one loop compares them. The order of the open calls matters,
 * because selection identifiers carry the tab's position and the page tabs are picked by index.
 */
#include "workspace/WorkspaceTabFaces.h"

#include <gtest/gtest.h>

namespace nevo::workspace {
namespace {

Recording named(const std::string& name) {
    Recording r;
    r.id = Uuid::random();
    r.displayName = name;
    return r;
}

TEST(WorkspaceTabFacesTest, EachKindOfTabShowsItsTextsAndIdentifier) {
    const auto a = named("Night 1"), b = named("Night 2");
    const std::vector<Recording> library{a, b};
    WorkspaceModel model;
    model.openRecordingTab(a.id);
    // This id is open in the model but absent from the library, so its tab has to fall back to
    // "Recording" for both title and identifier.
    const auto gone = Uuid::random();
    model.openRecordingTab(gone);
    const auto one = *model.openSelectionTab(a.id, {"channel-1"}, {1});
    const auto two = *model.openSelectionTab(a.id, {"channel-1", "channel-2"}, {1, 2});
    PreprocessingRun run;
    run.inputContract = PreprocessingInputContract{};
    // The contract must exist before its channel list is reached through the arrow. The run has
    // one output channel, yet its tab reads "| Preprocessed" instead of a channel count.
    run.inputContract->outputChannelIndexes = {0};
    const auto cleaned = *model.openCleanedRunTab(a.id, run);
    const auto compare = *model.openComparisonTab(a.id, b.id);
    model.openPage(WorkspacePageRequest::batchHandoff());
    model.openPage(WorkspacePageRequest::preprocess(b));
    // Page tabs are read back in the order they were opened: the batch page first, then the
    // preprocess page.
    const auto batch = model.pageTabs()[0].id, preprocess = model.pageTabs()[1].id;

    struct Row {
        WorkspaceTab tab;
        std::string title;
        std::optional<std::string> suffix;
        std::string image;
        std::optional<std::string> hover;
        std::string identifier;
    };
    // Recording tabs are identified by their title, selections and comparisons by a position
    // counted within their own kind, and pages by the kind of page. The cleaned run is therefore
    // Selection-2, while the comparison opened after it starts at Compare-0. The preprocess page
    // uses a shorter name in its title than in its hover text.
    const std::vector<Row> rows{
        {WorkspaceTab::home(), "Home", std::nullopt, "house", std::nullopt, "WorkspaceTab-Home"},
        {WorkspaceTab::recording(a.id), "Night 1", std::nullopt, "waveform.path.ecg", std::nullopt,
         "WorkspaceTab-Night 1"},
        {WorkspaceTab::recording(gone), "Recording", std::nullopt, "waveform.path.ecg", std::nullopt,
         "WorkspaceTab-Recording"},
        {WorkspaceTab::selection(one), "Night 1", "| 1 channel", "rectangle.stack",
         "Night 1 | 1 channel (temporary tab)", "WorkspaceTab-Selection-0"},
        {WorkspaceTab::selection(two), "Night 1", "| 2 channels", "rectangle.stack",
         "Night 1 | 2 channels (temporary tab)", "WorkspaceTab-Selection-1"},
        {WorkspaceTab::selection(cleaned), "Night 1", "| Preprocessed", "wand.and.stars",
         "Night 1 | Preprocessed (temporary tab)", "WorkspaceTab-Selection-2"},
        {WorkspaceTab::compare(compare), "Night 1", "| Night 2", "rectangle.split.2x1", "Night 1 | Night 2 (comparison)",
         "WorkspaceTab-Compare-0"},
        {WorkspaceTab::page(batch), "Batch Handoff", std::nullopt, "shippingbox", "Batch Handoff",
         "WorkspaceTab-Page-BatchHandoff"},
        {WorkspaceTab::page(preprocess), "Preprocess | Night 2", std::nullopt, "slider.horizontal.3",
         "Preprocess Signal | Night 2", "WorkspaceTab-Page-Preprocess"},
    };
    for (const auto& r : rows) {
        const auto face = workspaceTabFace(model, r.tab, library);
        // Stops the test when there is no face, since the lines below reach through it.
        ASSERT_TRUE(face) << r.identifier;
        EXPECT_EQ(face->title, r.title) << r.identifier;
        EXPECT_EQ(face->suffix, r.suffix) << r.identifier;
        EXPECT_EQ(face->systemImage, r.image) << r.identifier;
        EXPECT_EQ(face->hoverText, r.hover) << r.identifier;
        EXPECT_EQ(face->identifier, r.identifier);
        EXPECT_EQ(face->canClose, !r.tab.isHome());
        // The cleaned run is opened as a selection, so it counts as temporary too.
        EXPECT_EQ(face->isTemporary, r.tab.kind == WorkspaceTab::Case::selection) << r.identifier;
        EXPECT_EQ(face->suffixCanShrink, r.tab.kind == WorkspaceTab::Case::compare) << r.identifier;
        EXPECT_EQ(face->isWide, r.tab.kind == WorkspaceTab::Case::page) << r.identifier;
    }
    EXPECT_FALSE(workspaceTabFace(model, WorkspaceTab::selection(Uuid::random()), library));
    // Being in the library, in a comparison and on a page is not enough: b has no recording tab of
    // its own, so there is no face.
    EXPECT_FALSE(workspaceTabFace(model, WorkspaceTab::recording(b.id), library));  // not open
}

}  // namespace
}  // namespace nevo::workspace
