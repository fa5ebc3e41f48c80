/*
 * Parses the headers of real EDF and BDF files, builds a recording from each and compares it with
 * a table of expected values. fromHeader() lays the header's fields over the minimal fixture; the
 * test then checks the format label, the signal selection and the JSON round trip.
 */
#include <gtest/gtest.h>

#include "model/recording/Recording.h"
#include "support/RecordingFixture.h"
#include "support/SharedData.h"
#include "signal/EDFParser.h"
#include "base/json/Json.h"

using namespace nevo;

namespace {

// A record the way an import fills the header-derived fields from a real file.
Recording fromHeader(const EDFHeader& header) {
    Recording r = nevo::testing::minimalRecording();
    // Three bytes per sample marks a 24-bit file, and plus timekeeping picks the plus variant: 3
    // bytes without it gives bdf, labelled "BDF (24-bit)".
    const bool wide = header.bytesPerSample == 3;
    r.format = header.hasPlusTimekeeping() ? (wide ? RecordingFormat::bdfPlus : RecordingFormat::edfPlus)
                                           : (wide ? RecordingFormat::bdf : RecordingFormat::edf);
    r.channels = header.channels;
    r.channelCount = static_cast<std::int64_t>(header.signalChannels().size());
    // The fixture's own selection is dropped, then every channel is selected, annotation channels
    // included, so the test can show that the selection methods filter those out.
    r.selectedChannelIndexes.clear();
    for (const auto& c : header.channels) r.selectedChannelIndexes.push_back(c.index);
    r.recordedSegments = header.discontinuousSegments;
    return r;
}

}  // namespace

TEST(RecordingExternal, RealHeadersMakeRecordsThatRoundTripAndSelectOnlySignals) {
    NEVOSCAN_REQUIRE_EXTERNAL();
    struct Case {
        const char* file;
        const char* formatLabel;
        std::size_t signals;
    };
    const Case cases[] = {
        {"test_generator.edf", "EDF+", 11},        {"test_generator.bdf", "BDF+ (24-bit)", 5},
        {"Newtest17-256.bdf", "BDF (24-bit)", 17}, {"test_utf8.edf", "EDF+", 1},
        {"test_uneven_samp.edf", "EDF", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const EDFHeader header = EDFParser::parseHeader(nevo::testing::externalDir() / c.file);
        const Recording r = fromHeader(header);
        EXPECT_EQ(r.formatLabel(), c.formatLabel);
        EXPECT_EQ(r.selectedSignalChannelIndexes().size(), c.signals);
        EXPECT_TRUE(r.invalidCalibrationChannels().empty());
        for (const auto& channel : r.selectedSignalChannels()) EXPECT_FALSE(channel.isAnnotationChannel);

        const json::Json j = json::encode(r);
        // Goes through text rather than just the Json value, so number formatting and string
        // escaping are tested as well.
        EXPECT_EQ(json::decode<Recording>(json::parse(json::serialize(j))), r);
        for (const auto& channel : j["channels"]) {
            // Comparing both sides as booleans checks presence and absence at once: 24-bit files
            // must write the key, other files must leave it out.
            EXPECT_EQ(channel.contains("bytesPerSample"), header.bytesPerSample == 3);
            EXPECT_EQ(channel.contains("isTriggerStatusChannel"), channel["label"] == "Status");
        }
    }
}
