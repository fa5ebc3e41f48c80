/*
 * Checks how provenanceDetail turns an AnalysisProvenance record into titled blocks of label and
 * value rows. Both tests start from the record built by sampleProvenance: the first converts it as
 * it is, the second clears its lists and fills in the two optional texts before converting.
 * Several blocks are compared as whole row lists, which fixes their order, wording and last-row
 * flags together. The width rule for two columns takes no record and is checked by number alone.
 */
#include <gtest/gtest.h>

#include "analysispages/ProvenanceDetail.h"

namespace nevo::analysispages {
namespace {

// Leaves validationSummaryHash and parameterPresetName unset, because the first test expects their
// fallback texts.
AnalysisProvenance sampleProvenance() {
    AnalysisProvenance p;
    p.appName = "EEG Nevoscan";
    p.appVersion = "1.2.0";
    p.recordingAnonymizedId = "QVR-00000007";
    p.analysisModule = ResearchAnalysisKind::timeDomain;
    p.selectedChannels = {"Fp1", "Fp2"};
    p.startTime = 12.5;
    p.duration = 4;
    p.sampleRateSummary = "256 Hz";
    p.algorithm = "Time-domain metrics";
    p.bandDefinitions = {"Alpha 8-13 Hz", "Beta 13-30 Hz"};
    p.infraslowWarning = "Infraslow bands need long windows.";
    ExcludedAnalysisWindow window;
    window.title = "Movement";
    // A start of 10 and a duration of 5.25 must read as "10.00-15.25 s": the row shows the end
    // time, not the length.
    window.startTime = 10;
    window.duration = 5.25;
    p.excludedWindows = {window};
    p.dspImplementationVersion = "dsp-3";
    return p;
}

// Every block's texts, as stored, with the seconds and ranges in two decimals and the
// fallbacks of an absent hash and preset.
TEST(ProvenanceDetail, BlocksReadTheRecord) {
    const AnalysisProvenance p = sampleProvenance();
    const ProvenanceDetail d = provenanceDetail(p);
    EXPECT_EQ(d.title, "Data & Processing History");
    EXPECT_EQ(d.subtitle, "Time-Domain Signal Metrics | QVR-00000007");
    EXPECT_EQ(d.summary.facts, (std::vector<ProvenanceFact>{{"App", "EEG Nevoscan 1.2.0", false},
                                                            {"Module", "Time-Domain Signal Metrics", false},
                                                            {"Anonymised ID", "QVR-00000007", true}}));
    // ASSERT stops the test here if the count is wrong, since the lines below index up to row 11.
    ASSERT_EQ(d.parameters.facts.size(), 12U);
    EXPECT_EQ(d.parameters.facts[0].value, "Fp1, Fp2");
    EXPECT_EQ(d.parameters.facts[1].value, "12.50 s");
    EXPECT_EQ(d.parameters.facts[2].value, "4.00 s");
    EXPECT_EQ(d.parameters.facts[11].label, "Resolution");
    EXPECT_TRUE(d.parameters.facts[11].isLast);
    EXPECT_FALSE(d.parameters.facts[10].isLast);
    ASSERT_EQ(d.bands.size(), 2U);
    EXPECT_TRUE(d.bands[1].isLast && !d.bands[0].isLast);
    EXPECT_EQ(d.infraslowWarning, "Infraslow bands need long windows.");
    ASSERT_EQ(d.excludedWindows.rows.size(), 1U);
    EXPECT_EQ(d.excludedWindows.rows[0].text, "Movement");
    EXPECT_EQ(d.excludedWindows.rows[0].detail, "10.00-15.25 s");
    // The row takes its id from the excluded window itself, so it can be matched back to the
    // record.
    EXPECT_EQ(d.excludedWindows.rows[0].id, p.excludedWindows[0].id.text());
    EXPECT_EQ(d.validation.facts, (std::vector<ProvenanceFact>{{"DSP", "dsp-3", false},
                                                               {"Validation hash", "Unavailable", false},
                                                               {"Preset", "None", true}}));
}

TEST(ProvenanceDetail, EmptyListsAndTheColumnWidth) {
    AnalysisProvenance p = sampleProvenance();
    p.selectedChannels.clear();
    p.bandDefinitions.clear();
    p.excludedWindows.clear();
    p.validationSummaryHash = "abc123";
    p.parameterPresetName = "Default Welch 50%";
    const ProvenanceDetail d = provenanceDetail(p);
    EXPECT_EQ(d.parameters.facts[0].label, "Channels");
    // A cleared channel list keeps its row with an empty value, so the rows after it do not move
    // up.
    EXPECT_EQ(d.parameters.facts[0].value, "");
    EXPECT_TRUE(d.bands.empty());
    EXPECT_EQ(d.infraslowWarning, "Infraslow bands need long windows.");  // the note stays
    // An empty window list gives one explanatory row, with an empty id and no detail, instead of
    // an empty block.
    EXPECT_EQ(d.excludedWindows.rows,
              (std::vector<ProvenanceTextRow>{
                  {"", "No manual excluded windows were applied.", std::nullopt, true, true}}));
    EXPECT_EQ(d.validation.facts[1].value, "abc123");
    EXPECT_EQ(d.validation.facts[2].value, "Default Welch 50%");
    // The limit includes 620 itself: 619 still gives one column.
    EXPECT_FALSE(provenanceUsesTwoColumns(619));
    EXPECT_TRUE(provenanceUsesTwoColumns(620));
    EXPECT_FALSE(provenanceUsesTwoColumns(0));  // before the first measurement
}

}  // namespace
}  // namespace nevo::analysispages
