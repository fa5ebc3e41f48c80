/*
 * Checks which channel labels get a scalp position, first by name alone and then from a
 * recording's own electrode layout. Each test passes labels and an optional layout to
 * recognizeScalpLayout and reads positions, rejected labels and warnings from the one result. With
 * a layout its placements decide, so a plain scalp name such as Pz is still rejected when the
 * layout lacks it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "electrodes/ScalpLayoutRecognition.h"

namespace nevo {
namespace {

TEST(ScalpLayoutRecognitionTest, FromTheStandardTable) {
    EXPECT_EQ(recognizeScalpLayout({}, std::nullopt).normalizationRuleSummary.size(), 5u);
    EXPECT_TRUE(recognizeScalpLayout({}, std::nullopt).warnings.empty());

    const auto r = recognizeScalpLayout({"EEG Fp1-REF", "ECG", "Fp1-F7", "ECG"}, std::nullopt);
    ASSERT_EQ(r.recognizedPositions.size(), 1u);
    EXPECT_EQ(r.recognizedPositions[0].label, "EEG Fp1-REF");
    EXPECT_EQ(r.recognizedPositions[0].system, "10-20");
    EXPECT_NEAR(r.recognizedPositions[0].x, -0.35, 0.02);
    EXPECT_NEAR(r.recognizedPositions[0].y, 0.95, 0.02);
    EXPECT_EQ(r.unknownLabels, (std::vector<std::string>{"ECG", "ECG"}));
    EXPECT_EQ(r.ambiguousLabels, std::vector<std::string>{"Fp1-F7"});
    // The unknown labels come first and the ambiguous ones after them, so Fp1-F7 is last although
    // it stood before the second ECG. Repeated labels are kept.
    EXPECT_EQ(r.skippedLabels, (std::vector<std::string>{"ECG", "ECG", "Fp1-F7"}));
    ASSERT_EQ(r.warnings.size(), 3u);  // the general sentence, ECG once, then Fp1-F7
    EXPECT_EQ(r.warnings[0],
              "Some channel labels were not recognized as unambiguous 10-20 / 10-10 scalp positions "
              "and were skipped for topography.");
    EXPECT_NE(r.warnings[1].find("ECG"), std::string::npos);
    EXPECT_NE(r.warnings[2].find("Fp1-F7"), std::string::npos);

    const std::vector<std::string> many = {"Fp1", "Fp2", "F7", "F3", "Fz", "F4", "F8", "T3", "C3", "Cz"};
    // Ten labels go in, and the examples stop after the first eight, in input order.
    EXPECT_EQ(recognizeScalpLayout(many, std::nullopt).recognizedLabelExamples,
              std::vector<std::string>(many.begin(), many.begin() + 8));
}

TEST(ScalpLayoutRecognitionTest, FromAPlacedLayout) {
    RecordingElectrodeLayout layout;
    layout.positions = {
        {"Cz", 0, 0, 3, std::nullopt}, {"T8", 2, 0, 0, std::nullopt}, {"EOG L", 0, 1, 0, std::nullopt}};
    const auto r = recognizeScalpLayout({"Cz", "T8", "EOG L", "Pz"}, layout);
    ASSERT_EQ(r.recognizedPositions.size(), 2u);
    EXPECT_EQ(r.recognizedPositions[0], (ScalpElectrodePosition{"Cz", 0, 0, "placed", true}));
    // The stored length 2 does not carry over: x becomes 1.25, just as Cz at height 3 still lands
    // on 0, 0.
    EXPECT_NEAR(r.recognizedPositions[1].x, 1.25, 1e-12);
    EXPECT_NEAR(r.recognizedPositions[1].y, 0, 1e-12);
    EXPECT_EQ(r.unknownLabels, (std::vector<std::string>{"EOG L", "Pz"}));
    EXPECT_TRUE(r.ambiguousLabels.empty());
    EXPECT_EQ(r.warnings,
              std::vector<std::string>{"Some channels are not in the recording's electrode placement "
                                       "and were skipped for topography."});
    EXPECT_TRUE(recognizeScalpLayout({"Cz", "T8"}, layout).warnings.empty());
}

}  // namespace
}  // namespace nevo
