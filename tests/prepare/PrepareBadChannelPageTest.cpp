// The bad-channel cards and maps built from a live page: its marking actions, the plan line of
// the loaded window, and the band maps computed once per new source.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/AppModelTestSupport.h"
#include "prepare/PrepareSignalAppModelAdapter.h"
#include "prepare/PrepareBadChannelCards.h"
#include "prepare/PrepareBandMaps.h"
#include "prepare/PrepareSignalPage.h"
#include "support/EdfTestFile.h"
#include "support/RecordingFixture.h"

namespace nevo::prepare {
namespace {

using nevo::testing::EdfTestFile;
using nevo::testing::EdfTestSignal;

// Positions in this list double as the channel indexes used by the tests, so 0 is Fp1 and 1 is
// Fp2. Reordering or resizing it breaks the expected labels and the "Loaded 10 channels" status.
const std::vector<std::string> kLabels = {"Fp1", "Fp2", "F3", "F4", "C3", "C4", "P3", "P4", "O1", "O2"};

// Each test gets its own library with one recording, written to disk before the model starts.
// SetUp() builds the signal file, the library entry that describes it and the model; page() then
// opens that recording.
class PrepareBadChannelPage : public app::testing::AppModelFolder {
protected:
    EdfTestFile file;
    std::unique_ptr<app::AppModel> model;

    void SetUp() override {
        // Eight records of 128 samples must agree with the durationSeconds of 8 set below, which
        // makes a record one second long.
        file.records = 8;
        for (std::size_t c = 0; c < kLabels.size(); ++c) {
            EdfTestSignal s;
            s.label = kLabels[c];
            s.unit = "uV";
            s.samplesPerRecord = 128;
            // Every channel gets its own frequency, from 4 Hz for Fp1 up to 13 Hz for O2, so no
            // two carry the same signal.
            const double f = 4.0 + static_cast<double>(c);
            // The frequency is captured by value because the function is stored in the signal and
            // used after this pass of the loop has ended.
            s.digital = [f](std::int64_t i) {
                return static_cast<std::int64_t>(
                    std::lround(300 * std::sin(2 * std::numbers::pi * f * static_cast<double>(i) / 128.0)));
            };
            file.channels.push_back(s);
        }
        Recording recording = store::testing::sampleRecording("marks");
        // The sample recording's own channels are replaced by those of the written file, so the
        // library entry and the file agree on indexes and labels.
        recording.channels = file.header().channels;
        recording.channelCount = static_cast<std::int64_t>(kLabels.size());
        recording.durationSeconds = 8;
        // Emptied before it is filled, so that the selection holds exactly the channels of this
        // file.
        recording.selectedChannelIndexes.clear();
        for (const auto& c : recording.channels) recording.selectedChannelIndexes.push_back(c.index);
        // The parent folder has to exist before the file is written, and both the file and the
        // library entry have to exist before launch() starts the model on them.
        std::filesystem::create_directories((docs / recording.sandboxRelativePath).parent_path());
        file.write(docs / recording.sandboxRelativePath);
        writeLibrary({recording});
        model = launch();
    }

    // Builds a new page on each call. With the synchronous executor the tests can read the page's
    // state right after an action, with nothing to wait for.
    std::shared_ptr<PrepareSignalPage> page() {
        PrepareSignalContext c;
        c.model = std::make_shared<PrepareSignalAppModelAdapter>(*model);
        c.executor = std::make_shared<SynchronousExecutor>();
        return PrepareSignalPage::make(model->recordings().front(), c);
    }
};

TEST_F(PrepareBadChannelPage, MarkSelectedAlsoUnkeepsAndClearingKeepsKeptSuggestionsAndNotes) {
    const auto p = page();
    auto& s = p->state();
    // Channel 4 is both selected and kept, so marking has to take it out of the kept set. Channel
    // 6 is kept but not selected and has to stay.
    s.selectedChannelIndexes = {1, 4};
    s.keptSuggestionIndexes = {4, 6};
    p->markSelectedBad();
    EXPECT_EQ(s.confirmedBadChannelIndexes, (std::set<std::int64_t>{1, 4}));
    EXPECT_EQ(s.keptSuggestionIndexes, std::set<std::int64_t>{6});

    p->setChannelNote(1, "loose lead");
    p->markChannelBad(6);  // decided from the table
    // Clearing empties the marked set only. Channel 6 is gone from the kept set here because
    // marking it removed it; the second round keeps it again, clears, and finds it still there.
    p->clearBadMarkings();
    EXPECT_TRUE(s.confirmedBadChannelIndexes.empty());
    EXPECT_TRUE(s.keptSuggestionIndexes.empty());
    p->keepChannel(6);
    p->clearBadMarkings();
    EXPECT_EQ(s.keptSuggestionIndexes, std::set<std::int64_t>{6});

    // Marking the channel again shows its note again; an emptied note stays as an entry.
    p->setChannelMarkedBad(1, true);
    // The section is a snapshot of the page, so it is built again after each change that the
    // checks look at.
    auto section = manualBadChannelSection(BadChannelSectionInputs::of(*p, false));
    ASSERT_EQ(section.marking.rows.size(), 1u);
    EXPECT_EQ(section.marking.rows[0].label, "Fp2");
    EXPECT_EQ(section.marking.rows[0].note, "loose lead");
    EXPECT_EQ(section.headingCounts, "1 marked");
    p->setChannelNote(1, "");
    EXPECT_EQ(s.badChannelNotes.count(1), 1u);
    // With nothing selected there is nothing to mark, while channel 1 is still marked and so
    // leaves the clear action enabled.
    s.selectedChannelIndexes.clear();
    section = manualBadChannelSection(BadChannelSectionInputs::of(*p, false));
    EXPECT_FALSE(section.marking.markSelectedEnabled);
    EXPECT_TRUE(section.marking.clearEnabled);
}

TEST_F(PrepareBadChannelPage, TheMapsFollowTheTraceRevisionAndThePlanLineTheLoadedChannels) {
    const auto p = page();
    auto& s = p->state();
    s.windowDuration = 4;
    int computes = 0;
    // Counts the runs and then hands over to the real computation, so the test sees both how often
    // the card computes and what it gets.
    const auto card = PrepareBandMapsCard::make(std::make_shared<SynchronousExecutor>(), {},
                                                [&](const BandMapsSource& source) {
                                                    ++computes;
                                                    return bandMapPairs(source);
                                                });
    card->update(*p);
    // Before a window is loaded the source has no traces: the card still computes once and ends
    // with no pairs.
    EXPECT_TRUE(card->pairs().empty());
    EXPECT_EQ(computes, 1);

    p->loadWindow();
    ASSERT_EQ(s.rawTraces.size(), kLabels.size());
    EXPECT_EQ(s.status, "Loaded 10 channels for manual/basic preparation.");
    // The second update finds the same source, so one load raises the count from 1 to 2 and not to
    // 3.
    card->update(*p);
    card->update(*p);
    EXPECT_EQ(computes, 2);
    ASSERT_EQ(card->pairs().size(), 6u);
    EXPECT_EQ(card->shownPair()->band, PowerSpectrumFrequencyBand::alpha);

    // Marking a channel changes only the drawing while a preview stands.
    p->setChannelMarkedBad(0, true);
    card->update(*p);
    EXPECT_EQ(computes, 2);
    const auto maps = card->maps(p->markedBadLabels(), {}, p->electrodeLayout());
    EXPECT_EQ(maps->excluded, std::set<std::string>{"Fp1"});
    ASSERT_TRUE(card->shownPictures());
    EXPECT_EQ(card->shownPictures()->raw.excluded.size(), 1u);

    // The plan line of the loaded window, worked out only while interpolating.
    EXPECT_FALSE(manualBadChannelSection(BadChannelSectionInputs::of(*p, false)).interpolate.planLine);
    p->setInterpolatesBadChannels(true);
    EXPECT_EQ(manualBadChannelSection(BadChannelSectionInputs::of(*p, false)).interpolate.planLine,
              "Not rebuilt: Fp1, fewer than 3 good channels near it.");

    s.highPassEnabled = true;
    // A new preview changes the processed traces, which makes a new source and a third
    // computation, unlike the marking above.
    p->previewDetrendHighPass();
    card->update(*p);
    EXPECT_EQ(computes, 3);
    EXPECT_EQ(s.status, "Preview updated.");
}

}  // namespace
}  // namespace nevo::prepare
