/*
 * Parses real recordings from the external data directory and checks the header values derived
 * from them. The requirement macro stands first in each test, before any path is used.
 */
#include <gtest/gtest.h>

#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"
#include "support/SharedData.h"

namespace nevo {
namespace {

TEST(EDFParserExternal, BioSemiFileIsPlainBdfWithItsStatusTrigger) {
    NEVOSCAN_REQUIRE_EXTERNAL();
    const EDFHeader h = EDFParser::parseHeader(testing::externalDir() / "Newtest17-256.bdf");
    EXPECT_EQ(h.version,
              "\xC3\xBF"
              "BIOSEMI");
    EXPECT_EQ(h.reserved, "24BIT");
    // The reserved text "24BIT" carries no plus marker, so no time-keeping is expected although
    // the file is a BDF.
    EXPECT_FALSE(h.hasPlusTimekeeping());
    ASSERT_EQ(h.channels.size(), 17u);
    EXPECT_EQ(h.channels[16].label, "Status");
    EXPECT_EQ(h.channels[16].isTriggerStatusChannel, true);
    EXPECT_FALSE(h.channels[0].isTriggerStatusChannel);
    EXPECT_EQ(h.channels[0].sampleRateLabel(), "256 Hz");
}

TEST(EDFParserExternal, ContinuousPlusFilesKeepTheirFirstOnset) {
    NEVOSCAN_REQUIRE_EXTERNAL();
    const EDFHeader utf8 = EDFParser::parseHeader(testing::externalDir() / "test_utf8.edf");
    EXPECT_EQ(utf8.firstRecordOnsetSeconds, 0.3945312);
    EXPECT_TRUE(utf8.hasPlusTimekeeping());
    EXPECT_TRUE(utf8.channels[1].isAnnotationChannel);

    const EDFHeader uneven = EDFParser::parseHeader(testing::externalDir() / "test_uneven_samp.edf");
    // A fractional rate is shown with two decimals, whereas the whole rate above is shown as "256
    // Hz".
    EXPECT_EQ(uneven.channels[1].sampleRateLabel(), "12.80 Hz");
    EXPECT_EQ(uneven.channels[0].physicalDimension, "V");
}

}  // namespace
}  // namespace nevo
