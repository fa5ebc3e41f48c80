/*
 * Checks the JSON form of the handoff manifest, its checksum index and the bundle options, and
 * pins parts of a fixed disclaimer. Builders make a complete manifest and file entries; the tests
 * encode such values, erase one key at a time from a copy and expect decoding to fail. Where the
 * key list is taken from the encoded output, a new field joins the loop by itself, but the
 * expected sizes and literal JSON text have to be updated by hand.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/Sha256.h"
#include "base/json/Json.h"
#include "model/research/ResearchHandoffRecords.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;

using nevo::testing::roundTrip;

namespace {

// Returns the keys as a separate list, so callers can erase from a copy of the object while they
// loop. The input must be a JSON object, since array elements have no keys.
std::vector<std::string> keysOf(const Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

// The values are given by position, so they must follow the member order of the struct. Several
// neighbours are strings, and swapping those members there would still compile while putting
// values in the wrong fields.
ResearchHandoffFile file(std::string path, std::int64_t bytes) {
    return {
        std::move(path), "channel-sidecar", "text/tab-separated-values", std::string(64, 'a'), bytes, true,
        "Channel table."};
}

// The run id and run name stay unset, so the encoded manifest holds only required keys. The
// missing-key test relies on this, because erasing an optional key would not make decoding fail.
ResearchHandoffManifest manifest() {
    ResearchHandoffManifest m;
    m.createdAt = Timestamp::fromUnixSeconds(1738314300);
    m.appVersion = "1.0 (1)";
    m.recordingAnonymizedId = "SUBJ-001";
    m.recordingDisplayLabel = "Sleep study";
    m.recordingFormat = RecordingFormat::bdfPlus;
    m.windowStartSeconds = 12.5;
    m.windowDurationSeconds = 30;
    // Both channels have the label Fz, so a label cannot tell them apart. The order, rates, counts
    // and units below use the distinct keys channel-0 and channel-1.
    m.selectedChannels = {"Fz", "Fz"};
    m.channelOrder = {"channel-0", "channel-1"};
    m.channelSampleRatesHz = {{"channel-0", 256}, {"channel-1", 256}};
    m.sampleRateHz = 256;
    // 30 seconds at 256 Hz gives 7680 samples per channel.
    m.sampleCountPerChannel = {{"channel-0", 7680}, {"channel-1", 7680}};
    m.signalUnit = "µV";
    m.signalUnitsByChannel = {{"channel-0", "µV"}, {"channel-1", "µV"}};
    m.montageReferenceState = "Referential";
    m.filterDownsampleState = "No filter";
    m.annotationOverlayState = "2 annotations";
    m.analysisModules = {"Power Spectral Analysis"};
    // 3,000,000,000 is above 2,147,483,647, so a byte count squeezed through a signed 32-bit
    // integer would not come back unchanged.
    m.files = {file("data/signal.csv", 3'000'000'000LL), file("metadata/channels.tsv", 120)};
    return m;
}

}  // namespace

TEST(ResearchHandoffManifest, RoundTripsWithAndWithoutRun) {
    const auto raw = manifest();
    // manifest() does not set schemaVersion or product, so these two lines check the defaults of
    // the type.
    EXPECT_EQ(raw.schemaVersion, "2.0");
    EXPECT_EQ(raw.product, "EEG Nevoscan");
    const auto back = roundTrip(raw);
    EXPECT_EQ(back, raw);
    EXPECT_EQ(back.files[0].byteCount, 3'000'000'000LL);
    const Json j = json::encode(raw);
    // Unset run fields are left out of the object rather than written as null, and the count of 25
    // depends on that.
    EXPECT_FALSE(j.contains("preprocessingRunId"));
    EXPECT_FALSE(j.contains("preprocessingRunName"));
    EXPECT_EQ(j.size(), 25u);
    EXPECT_NE(json::serialize(j).find("\"files\""), std::string::npos);

    auto processed = raw;
    processed.preprocessingRunId = Uuid::parse("c0c0c0c0-1111-2222-3333-444444444444");
    processed.preprocessingRunName = "Cleaned";
    processed.preprocessingSteps = {"Notch 50 Hz"};
    const auto processedBack = roundTrip(processed);
    EXPECT_EQ(processedBack, processed);
    // The id was parsed from lower-case text and is written in upper case, so the case of the
    // source text is not kept.
    EXPECT_EQ(json::encode(processed)["preprocessingRunId"], "C0C0C0C0-1111-2222-3333-444444444444");
}

TEST(ResearchHandoffManifest, EveryRequiredKeyIsRefusedWhenMissing) {
    const Json full = json::encode(manifest());
    for (const auto& key : keysOf(full)) {
        Json j = full;
        j.erase(key);
        try {
            json::decode<ResearchHandoffManifest>(j);
            // Reached only when decoding did not throw. The message names the key that was wrongly
            // treated as optional.
            ADD_FAILURE() << key;
        } catch (const json::DecodeError& e) {
            // The error must point at the erased key itself, not just report that something
            // failed.
            EXPECT_EQ(e.pathText(), key);
        }
    }
    const Json entry = json::encode(file("a.tsv", 1));
    EXPECT_EQ(entry.size(), 7u);
    for (const auto& key : keysOf(entry)) {
        Json j = entry;
        j.erase(key);
        EXPECT_THROW(json::decode<ResearchHandoffFile>(j), json::DecodeError) << key;
    }
}

TEST(ResearchHandoffManifest, EqualityOrderOfListsAndMaps) {
    const auto m = manifest();
    auto files = m;
    std::swap(files.files[0], files.files[1]);
    EXPECT_NE(files, m);
    auto order = m;
    std::swap(order.channelOrder[0], order.channelOrder[1]);
    EXPECT_NE(order, m);
    auto maps = m;
    maps.channelSampleRatesHz.clear();
    // The same pairs go back in the opposite order, and equality must not notice. The map is
    // cleared first because emplace leaves an existing key untouched.
    maps.channelSampleRatesHz.emplace("channel-1", 256);
    maps.channelSampleRatesHz.emplace("channel-0", 256);
    EXPECT_EQ(maps, m);
}

TEST(ResearchHandoffChecksumIndex, RoundTripsAndRefusesMissingKeys) {
    ResearchHandoffChecksumIndex index;
    index.createdAt = Timestamp::fromUnixSeconds(1738314300);
    // 4,294,967,296 is 2 to the power 32, one more than an unsigned 32-bit integer can hold; cut
    // to 32 bits it would become 0.
    index.files = {{"metadata/manifest.json", Sha256::hex(std::string_view("abc")), 4'294'967'296LL}};
    EXPECT_EQ(index.algorithm, "SHA-256");
    EXPECT_EQ(index.note, "metadata/checksums.json excludes its own file hash to avoid a circular checksum.");
    EXPECT_EQ(roundTrip(index), index);
    // This is the well-known SHA-256 digest of "abc", so the line checks the hash as well as its
    // lower-case hex form.
    EXPECT_EQ(json::encode(index)["files"][0]["sha256"],
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // algorithm and note have default values, yet decoding must not fall back on them when the key
    // is missing.
    for (const char* key : {"createdAt", "algorithm", "note", "files"}) {
        Json j = json::encode(index);
        j.erase(key);
        EXPECT_THROW(json::decode<ResearchHandoffChecksumIndex>(j), json::DecodeError) << key;
    }
    for (const char* key : {"path", "sha256", "byteCount"}) {
        Json j = json::encode(index.files[0]);
        j.erase(key);
        EXPECT_THROW(json::decode<ResearchHandoffChecksumEntry>(j), json::DecodeError) << key;
    }
}

TEST(ResearchHandoffBundleOptions, NewValueAndEveryKeyRequired) {
    const ResearchHandoffBundleOptions options;
    // Pins the whole compact text, so a changed default, a renamed key or an added option shows up
    // here. Keys are in byte order, which puts includePSDAnalysis before
    // includePreprocessingReport because upper-case letters sort first.
    EXPECT_EQ(json::serialize(json::encode(options), json::Style::compact),
              R"({"additionalWarnings":[],"includeAnnotationsEvents":true,"includeAnonymisedEDFCopy":false,)"
              R"("includeEEGLABLoader":true,"includeMNELoader":true,"includePSDAnalysis":true,)"
              R"("includePreprocessingReport":true,"includeRequirements":true,"includeSignalCSV":true,)"
              R"("includeWaveformPNG":true})");
    ResearchHandoffBundleOptions chosen;
    chosen.includePSDAnalysis = false;
    chosen.includeAnonymisedEDFCopy = true;
    chosen.additionalWarnings = {"Short window."};
    EXPECT_EQ(roundTrip(chosen), chosen);
    EXPECT_NE(chosen, options);
    const Json full = json::encode(options);
    for (const auto& key : keysOf(full)) {
        Json j = full;
        j.erase(key);
        EXPECT_THROW(json::decode<ResearchHandoffBundleOptions>(j), json::DecodeError) << key;
    }
}

TEST(ResearchHandoffDisclaimer, FixedText) {
    const std::string_view text = kResearchHandoffDisclaimer;
    EXPECT_TRUE(
        text.starts_with("Research Handoff, Research Handoff Package, Ultimate Research Handoff Package,"));
    EXPECT_TRUE(text.ends_with("their own names and notes before external sharing."));
    EXPECT_NE(text.find("not medical advice, and not medical decision support. Where the app suggests"),
              std::string_view::npos);
    // manifest() does not set the disclaimer, so a new manifest must carry this text by default.
    EXPECT_EQ(manifest().nonClinicalDisclaimer, text);
}
