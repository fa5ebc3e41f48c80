/*
 * Pins the full sentence of each error case and the rules for comparing two errors. The errors are
 * built through named factory functions, each taking the details that its sentence needs. The
 * sentences are compared whole, so a change of wording in the model has to be repeated here.
 */
#include <gtest/gtest.h>

#include "model/trace/ScientificSignalError.h"

namespace nevo {
namespace {

using E = ScientificSignalError;

TEST(ScientificSignalError, SentencesOfEveryCase) {
    // what() returns a C string, so the text is compared with STREQ; a plain EXPECT_EQ would
    // compare pointers.
    EXPECT_STREQ(
        E::unsupportedUnit("Fp1", "furlong").what(),
        "Channel Fp1 has unknown or unsupported voltage unit 'furlong'. Quantitative analysis and reference "
        "require calibrated voltage units; inspect the EDF metadata.");
    EXPECT_STREQ(
        E::invalidCalibration("Cz").what(),
        "Channel Cz has no valid physical calibration (physical/digital min and max), like an empty "
        "placeholder channel. It is never drawn, analysed or exported. No voltage values were invented.");
    EXPECT_STREQ(
        E::invalidGrid("empty input or invalid sample rate").what(),
        "Signal sample grid is invalid: empty input or invalid sample rate. No resampling or truncation was "
        "applied.");
    EXPECT_STREQ(
        E::missingInput("run 3").what(),
        "Saved preprocessing input is unavailable: run 3. Select a complete recipe or create a new run.");
    // Bytes are shown as whole MiB of 1048576 bytes: 3000000000 is about 2861.02 and prints as
    // 2861, and 2147483648 is exactly 2048. The first number also exceeds a signed 32-bit integer.
    EXPECT_STREQ(
        E::resourceLimit(3000000000, 2147483648).what(),
        "This request needs at least 2861 MiB of working memory, above the 2048 MiB analysis budget. Choose "
        "fewer channels or a shorter range. No samples were truncated.");
    EXPECT_STREQ(
        E::noVoltageChannels("Status").what(),
        "None of the selected channels is measured in V, mV or \u00B5V: Status. Select EEG channels and run "
        "the analysis again; the Viewer still shows these channels as recorded.");
    // This case adds no wording of its own; the caller's text is the whole message.
    EXPECT_STREQ(E::crossesRecordingGap("Exactly this.").what(), "Exactly this.");
    EXPECT_STREQ(
        E::legacyRecipe().what(),
        "This legacy run did not save its complete input/reference set. Its history is retained, but "
        "recomputation needs review. Open Preprocess Signal, review the inputs, and save a new run. Raw was "
        "not substituted.");
}

TEST(ScientificSignalError, EqualityIsCaseAndValues) {
    EXPECT_EQ(E::invalidGrid("a"), E::invalidGrid("a"));
    EXPECT_NE(E::invalidGrid("a"), E::invalidGrid("b"));
    // The same text under a different case is unequal, so the case itself takes part in the
    // comparison.
    EXPECT_NE(E::invalidGrid("a"), E::missingInput("a"));
    EXPECT_EQ(E::resourceLimit(1, 2), E::resourceLimit(1, 2));
    EXPECT_NE(E::resourceLimit(1, 2), E::resourceLimit(1, 3));
    EXPECT_EQ(E::resourceLimit(5, 7).requiredBytes(), 5);
    EXPECT_EQ(E::unsupportedUnit("Fp1", "x").unit(), "x");
}

}  // namespace
}  // namespace nevo
