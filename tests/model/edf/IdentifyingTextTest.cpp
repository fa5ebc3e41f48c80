/*
 * Checks the screening that keeps personal details out of displayed labels and texts. Channel
 * labels and display texts are tidied first, and a result that looks identifying is replaced by a
 * neutral one: a numbered channel name or the caller's fallback.
 */
#include <gtest/gtest.h>

#include "model/edf/IdentifyingText.h"

namespace nevo {
namespace {

TEST(IdentifyingText, ScreeningPatterns) {
    for (const char* t : {"", "Fp1-REF", "C3-A2", "bedside", "Room 12", "Ward7", "12345", "Eyes closed",
                          "john smith 12-Jan-1980", "1234567890123"})
        EXPECT_FALSE(looksIdentifying(t)) << t;
    // Compared with the accepted texts above, BED counts as a word but bedside does not, six
    // digits count even when spaced while five or thirteen do not, and a name beside a date needs
    // its capitals.
    for (const char* t : {"Patient 3", "BED", "DOB", "MRN:1234", "12/03/1985", "2024-01-15", "123456",
                          "12 34 56", "John Smith 12-Jan-1980"})
        EXPECT_TRUE(looksIdentifying(t)) << t;
}

TEST(IdentifyingText, ChannelLabels) {
    // The index counts from zero, so index 4 falls back to Channel 5. The EEG prefix goes only
    // when whitespace follows: EEG alone stays, but "EEG " leaves nothing and becomes Channel 1.
    // The explicit length 3 keeps the NUL byte inside the string, and it turns into a space.
    const std::vector<std::tuple<std::string, int, std::string>> cases = {{"EEG Fp1-REF", 0, "Fp1-REF"},
                                                                          {"EEG\tFp1", 0, "Fp1"},
                                                                          {"  C3   -  A2 ", 0, "C3 - A2"},
                                                                          {"Fp1.", 0, "Fp1"},
                                                                          {"EEG", 0, "EEG"},
                                                                          {"eeg Fp1", 0, "eeg Fp1"},
                                                                          {"", 0, "Channel 1"},
                                                                          {"...", 4, "Channel 5"},
                                                                          {"Patient", 2, "Channel 3"},
                                                                          {"EEG ", 0, "Channel 1"},
                                                                          {std::string("F\0z", 3), 0, "F z"},
                                                                          {"\xC3\xB6hr", 1, "\xC3\xB6hr"}};
    for (const auto& [raw, index, label] : cases) EXPECT_EQ(safeChannelLabel(raw, index), label) << raw;
}

TEST(IdentifyingText, DisplayTexts) {
    // Blank text gives an empty result, not the fallback, which is kept for identifying text.
    EXPECT_EQ(safeDisplayText("   ", "fallback"), "");
    EXPECT_EQ(safeDisplayText("  Eyes   closed ", "x"), "Eyes closed");
    EXPECT_EQ(safeDisplayText("John  Smith 12-Jan-1980", "Annotation"), "Annotation");
    EXPECT_EQ(collapsedWhitespace(" Patient\n\t3 "), "Patient 3");
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace nevo
