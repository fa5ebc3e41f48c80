/*
 * Pins the summary rows and the wording that go with a recording overview. Channel labels, with or
 * without a given grouping, become row specs that hold a label, a kind and the positions of their
 * members. The text functions turn a recording, a montage or a computed plan into sentences. Most
 * strings are compared whole, so a change of plural, order or wording shows here. Recordings start
 * from the shared minimal fixture and get their channels replaced.
 */
#include <gtest/gtest.h>

#include "analysis/overview/RecordingOverviewSummary.h"
#include "analysis/overview/RecordingOverviewTexts.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

using Kind = RecordingOverviewGrouping::Kind;

// The last part of each group holds positions in the label list. They pass into the spec
// unchanged, and the count in the label comes from them: {3, 4} gives "B, 2 contacts".
TEST(RecordingOverviewSummary, SpecsOfEachGrouping) {
    const std::vector<std::string> contacts{"A1", "A2", "A3", "B1", "B2"};
    const auto shafts = RecordingOverviewSummarySpec::specs(
        contacts, {Kind::shaft, {{"shaft-A", "A", {0, 1, 2}}, {"shaft-B", "B", {3, 4}}}});
    EXPECT_EQ(shafts.kind, Kind::shaft);
    ASSERT_EQ(shafts.specs.size(), 2U);
    EXPECT_EQ(shafts.specs[0], (RecordingOverviewSummarySpec{
                                   "shaft-A", "A, 3 contacts", RecordingOverviewRowKind::group, {0, 1, 2}}));
    EXPECT_EQ(shafts.specs[1].label, "B, 2 contacts");

    // The noun depends on the members of the group, not on the whole list. A1-A2 and A2-A3 both
    // have a hyphen, so {0, 1} counts bipolar pairs; once the plain A3 joins, the same shaft
    // counts 3 contacts.
    const std::vector<std::string> pairs{"A1-A2", "A2-A3", "A3"};
    EXPECT_EQ(
        RecordingOverviewSummarySpec::specs(pairs, {Kind::shaft, {{"shaft-A", "A", {0, 1}}}}).specs[0].label,
        "A, 2 bipolar pairs");
    EXPECT_EQ(RecordingOverviewSummarySpec::specs(pairs, {Kind::shaft, {{"shaft-A", "A", {0, 1, 2}}}})
                  .specs[0]
                  .label,
              "A, 3 contacts");
    EXPECT_EQ(
        RecordingOverviewSummarySpec::specs(pairs, {Kind::shaft, {{"shaft-B", "B", {2}}}}).specs[0].label,
        "B, 1 contact");

    const auto sides =
        RecordingOverviewSummarySpec::specs({"Fp1", "Fp2", "Fz"}, {Kind::hemisphere,
                                                                   {{"left", "Left hemisphere", {0}},
                                                                    {"right", "Right hemisphere", {1}},
                                                                    {"midline", "Midline", {2}}}});
    ASSERT_EQ(sides.specs.size(), 3U);
    EXPECT_EQ(sides.specs[0].label, "Left hemisphere, 1 channel");
    EXPECT_EQ(sides.specs[2].label, "Midline, 1 channel");

    // Without a grouping, two channels share one average row over all positions. A single channel
    // gets none, since its average would repeat its own row.
    const auto two = RecordingOverviewSummarySpec::specs({"X", "Y"}, {});
    ASSERT_EQ(two.specs.size(), 1U);
    EXPECT_EQ(two.specs[0],
              (RecordingOverviewSummarySpec{
                  "average", "Average of 2 channels", RecordingOverviewRowKind::average, {0, 1}}));
    EXPECT_TRUE(RecordingOverviewSummarySpec::specs({"X"}, {}).specs.empty());
    // A shaft grouping without groups gives no rowSpec but keeps its kind.
    const auto noGroups = RecordingOverviewSummarySpec::specs({"X", "Y"}, {Kind::shaft, {}});
    EXPECT_EQ(noGroups.kind, Kind::shaft);
    EXPECT_TRUE(noGroups.specs.empty());
}

TEST(RecordingOverviewSummary, LabelsAreGroupedByHemisphereOrShaft) {
    // This form finds the groups from the labels alone. Fp1 and C3 have odd numbers and go left,
    // Fp2 and C4 go right, Fz is midline. Members need not be neighbours: the left row holds
    // positions 0 and 3.
    const auto scalp = RecordingOverviewSummarySpec::specs({"Fp1", "Fp2", "Fz", "C3", "C4"});
    EXPECT_EQ(scalp.kind, Kind::hemisphere);
    ASSERT_EQ(scalp.specs.size(), 3U);
    EXPECT_EQ(scalp.specs[0],
              (RecordingOverviewSummarySpec{
                  "left", "Left hemisphere, 2 channels", RecordingOverviewRowKind::group, {0, 3}}));
    EXPECT_EQ(scalp.specs[2].label, "Midline, 1 channel");
    const auto depth = RecordingOverviewSummarySpec::specs({"LA1", "LA2", "LA3", "LH1", "LH2", "EKG1-EKG2"});
    EXPECT_EQ(depth.kind, Kind::shaft);
    ASSERT_EQ(depth.specs.size(), 2U);
    EXPECT_EQ(depth.specs[0].id, "shaft-LA");
    EXPECT_EQ(depth.specs[0].label, "LA, 3 contacts");
}

TEST(RecordingOverviewSummary, WordsAndDefinitions) {
    EXPECT_EQ(countPhrase(1, "contact"), "1 contact");
    EXPECT_EQ(countPhrase(0, "contact"), "0 contacts");
    EXPECT_EQ(recordingOverviewGroupingWord(Kind::hemisphere), "hemisphere");
    EXPECT_EQ(recordingOverviewGroupingWord(Kind::none), "none");
    EXPECT_EQ(recordingOverviewSummaryRowsDefinition(Kind::none, 1), "One channel: its own row");
    EXPECT_EQ(recordingOverviewSummaryRowsDefinition(Kind::shaft, 1).rfind("One row per electrode shaft", 0),
              0U);
    // With no labels and no positions nothing breaks the rule, so the answer is true; code that
    // needs at least one pair has to test for that itself.
    EXPECT_TRUE(allLabelsContainHyphen({}, {}));
}

// Without calibration physicalMax equals physicalMin at -100, so the physical range is zero and no
// scale from digital to physical values can be derived.
EDFChannel channel(std::int64_t index, std::string label, std::string unit, bool calibrated = true) {
    EDFChannel c;
    c.index = index;
    c.label = std::move(label);
    c.physicalDimension = std::move(unit);
    c.physicalMin = -100;
    c.physicalMax = calibrated ? 100 : -100;
    c.digitalMin = -32768;
    c.digitalMax = 32767;
    c.samplesPerDataRecord = 256;
    c.sampleRate = 256;
    return c;
}

TEST(RecordingOverviewTexts, LeftOutChannels) {
    Recording r = testing::minimalRecording();
    r.channels = {channel(0, "Cz", "uV"), channel(1, "Pleth", "%"), channel(2, "Resp", "")};
    for (int i = 0; i < 8; ++i) r.channels.push_back(channel(3 + i, "E" + std::to_string(i), "uV", false));
    EDFChannel status = channel(11, "Status", "Boolean", false);
    // The flag outranks the other reasons: this channel has neither a voltage unit nor a
    // calibration, yet it is listed once, under the trigger line.
    status.isTriggerStatusChannel = true;
    r.channels.push_back(status);
    EXPECT_EQ(
        recordingOverviewLeftOutChannels(r),
        (std::vector<std::string>{"No voltage unit: Pleth (%), Resp (no unit)",
                                  "Empty placeholders (no calibration): E0, E1, E2, E3, E4, E5, and 2 more",
                                  "BioSemi Status (trigger codes, read as events): Status"}));
    r.channels = {channel(0, "Cz", "uV"), channel(1, "E", "uV", false)};
    EXPECT_EQ(recordingOverviewLeftOutChannels(r),
              (std::vector<std::string>{"Empty placeholder (no calibration): E"}));
}

TEST(RecordingOverviewTexts, ReferenceText) {
    Recording r = testing::minimalRecording();
    r.channels = {channel(0, "Cz", "uV"), channel(4, "A1", "uV")};
    MontagePreset m;
    EXPECT_EQ(recordingOverviewReferenceText(r, std::nullopt), "Original / no reference transform");
    EXPECT_EQ(recordingOverviewReferenceText(r, m), "Original / no reference transform");
    m.mode = MontageMode::referential;
    // The reference is found by its index field, not by position: A1 sits at position 1 but has
    // index 4. Index 9 belongs to no channel and gives a fixed text.
    m.referenceChannelIndex = 4;
    EXPECT_EQ(recordingOverviewReferenceText(r, m), "Referential: A1");
    m.referenceChannelIndex = 9;
    EXPECT_EQ(recordingOverviewReferenceText(r, m), "Referential: unknown reference");
    m.mode = MontageMode::averageReference;
    EXPECT_EQ(recordingOverviewReferenceText(r, m), "Average reference");
    m.mode = MontageMode::bipolar;
    m.bipolarPairs.resize(18);
    EXPECT_EQ(recordingOverviewReferenceText(r, m), "Bipolar montage: 18 pair(s)");
}

TEST(RecordingOverviewTexts, Warnings) {
    Recording r = testing::minimalRecording();
    r.durationSeconds = 100;
    // A junction strictly inside the range (at 40 s, 3 records left out) and one at its start.
    r.recordedSegments = std::vector<RecordedSegment>{{0, 10, 0, 10}, {12, 30, 10, 30}, {45, 60, 40, 60}};
    // The value limit sets the columns: 130 rows times 512 frequencies are 66,560 values per
    // column, and 3,000,000 / 66,560 gives 45 whole columns, which is 2 s each over the 90 s
    // range. The requested 300 Hz lies above half of 512 Hz, so the Nyquist limit applies too.
    RecordingOverviewPlan plan = RecordingOverviewPlan::make({{0, 300, 1}, {2560, 25600, 100}}, 130, 1200,
                                                             3'000'000, 512, 10, 90, 0.5, 300);
    ASSERT_TRUE(plan.nyquistLimited);
    ASSERT_TRUE(plan.columnsLimitedByValues);
    const auto w = recordingOverviewWarnings(r, plan, {{20, 12.5}, {50, 7.5}}, 130, {"Cz", "Pz"});
    ASSERT_EQ(w.size(), 7U);
    EXPECT_EQ(
        w[0],
        "This range has 2 gaps (20 s without data). Their columns are blank and marked No data; nothing is "
        "interpolated and no window crosses a gap.");
    // The segment from record 12 holds 30 records and so ends before record 42; the next begins at
    // 45, hence 3. The 2 records dropped at 10 s are not counted, because that junction is the
    // start of the range.
    EXPECT_EQ(
        w[1],
        "3 overlapping data records are left out of this range (EDF+D / BDF+D); no window reaches across the "
        "place where the data jumps.");
    // The stretch of 300 samples lasts about 0.6 s at 512 Hz, less than the 1024 samples of a 2 s
    // window.
    EXPECT_EQ(w[2], "1 stretch of recorded data is shorter than one 2 s window and stays blank.");
    EXPECT_EQ(w[3], "The highest frequency is limited to 256 Hz, half the sample rate.");
    EXPECT_EQ(w[4],
              "130 rows of 512 frequencies allow at most 45 time columns (one result holds up to 3,000,000 "
              "values), so each column covers 2 s. Narrow the band or select fewer channels for finer time "
              "steps.");
    EXPECT_EQ(w[5],
              "Cz: no power between 0.5 and 256 Hz (a flat signal); it is drawn at the bottom of the colour "
              "scale.");
}

}  // namespace
}  // namespace nevo
