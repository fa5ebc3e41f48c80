/*
 * Checks the JSON records written next to the analyses and handoffs: their keys, their fixed
 * texts, which values may be absent, and how they are read back. Records are built from fixture
 * analyses or left at their defaults, then encoded and inspected as JSON. Analysis records also
 * need a provenance and an export time. The last test shows that a number JSON cannot hold stops
 * the encoding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "export/engine/AnalysisExportFixtures.h"
#include "export/engine/JsonExportRecords.h"
#include "support/RecordContract.h"

namespace nevo::ResearchExportEngine {
namespace {

using testing::KeySet;
using testing::keysOf;

const Timestamp kAt = Timestamp::fromUnixSeconds(1'741'083'330);  // 2025-03-04T10:15:30Z

// Goes through the serialized text, so the keys compared are those that a reader of the written
// file would find.
KeySet keysWritten(const json::Json& record) {
    return keysOf(json::parse(json::serialize(record)));
}

TEST(JsonExportRecords, EveryRecordWritesItsKeys) {
    const Recording recording = testing::minimalRecording();
    const KeySet shared{
        "product",  "exportType", "exportedAt", "recordingDisplayName", "anonymizedRecordingId",
        "analysis", "provenance", "disclaimer"};
    // Adds to a copy, so `shared` stays usable for the records that have no extra key.
    auto with = [&](std::initializer_list<const char*> more) {
        KeySet k = shared;
        for (const char* key : more) k.insert(key);
        return k;
    };
    struct Case {
        const char* record;
        json::Json encoded;
        KeySet keys;
    };
    const AnalysisProvenance provenance = testing::provenanceFor(ResearchAnalysisKind::powerSpectrum);
    // The sets are compared as a whole, so a new key fails this test just as a missing one does.
    // The two parameter records are encoded with their defaults, which is why optional entries
    // such as the preprocessing run are not listed.
    const Case cases[] = {
        {"PowerSpectrumExport",
         json::encode(PowerSpectrumExport::of(recording, testing::psdAnalysis(), provenance, kAt)),
         with({"infraslowWarning"})},
        {"TimeDomainExport",
         json::encode(TimeDomainExport::of(recording, testing::timeDomainAnalysis(), provenance, kAt)),
         shared},
        {"ParametersExport",
         json::encode(ParametersExport{}),
         {"exportType", "createdAt", "windowStartSeconds", "windowDurationSeconds", "selectedChannels",
          "dataSource", "handoffOptions", "preprocessingSteps", "preprocessingWarnings"}},
        {"BatchParametersExport",
         json::encode(BatchParametersExport{}),
         {"exportType", "windowMode", "defaultWindowStartSeconds", "defaultWindowDurationSeconds",
          "sourceMode", "channelMode", "includePSD", "estimatedChildBundleCount", "comparabilityWarnings"}},
    };
    for (const Case& c : cases) EXPECT_EQ(keysWritten(c.encoded), c.keys) << c.record;
}

TEST(JsonExportRecords, AnalysisRecordsNameTheRecordingByItsAnalysisLabelNeverItsDisplayName) {
    Recording recording = testing::fullRecording();
    recording.displayName = "Jane Doe night 1";
    // The blanks around the id show that the label is trimmed before it is written.
    recording.anonymizedRecordingId = "  QVR-77  ";
    const json::Json psd = json::encode(PowerSpectrumExport::of(
        recording, testing::psdAnalysis(), testing::provenanceFor(ResearchAnalysisKind::powerSpectrum), kAt));
    EXPECT_EQ(psd["recordingDisplayName"], "QVR-77");
    // Searching the complete text makes sure that the display name does not slip in through
    // another field, for example the provenance.
    EXPECT_EQ(json::serialize(psd).find("Jane Doe"), std::string::npos);
}

TEST(JsonExportRecords, FixedTexts) {
    const Recording recording = testing::minimalRecording();
    // The provenance is of another kind than the record on purpose of nothing but the fixed texts:
    // exportType below still names the power spectrum, so it comes from the record type.
    const AnalysisProvenance provenance = testing::provenanceFor(ResearchAnalysisKind::timeFrequency);
    const json::Json psd =
        json::encode(PowerSpectrumExport::of(recording, testing::psdAnalysis(), provenance, kAt));
    EXPECT_EQ(psd["product"], "EEG Nevoscan");
    EXPECT_EQ(psd["exportType"], "Power Spectral Analysis JSON");
    EXPECT_EQ(psd["infraslowWarning"], "Infraslow power is valid only with true DC-coupled recordings.");
    EXPECT_EQ(psd["exportedAt"], "2025-03-04T10:15:30Z");
    const json::Json batch = json::encode(BatchParametersExport{});
    // ASSERT, because the next check reads the sixth entry and needs it to exist.
    ASSERT_EQ(batch["comparabilityWarnings"].size(), 6u);
    EXPECT_EQ(batch["comparabilityWarnings"][5],
              "Spectral slope remains exploratory numeric output, not biological interpretation.");
    EXPECT_EQ(batch["windowMode"], "Fixed window for all recordings");
}

TEST(JsonExportRecords, HandoffParametersLeaveOutAbsentRunAndSpectrumButKeepEmptyLists) {
    ParametersExport p;
    p.createdAt = kAt;
    // Values that were not set are left out entirely, not written as null, whereas a list without
    // entries is written as []. A reader can thus tell "no steps" from "no saved run".
    json::Json out = json::encode(p);
    EXPECT_FALSE(out.contains("powerSpectrumParameters"));
    EXPECT_FALSE(out.contains("preprocessingRunId"));
    EXPECT_FALSE(out.contains("preprocessingRunName"));
    EXPECT_EQ(out["preprocessingSteps"], json::Json::array());
    // Once set, the same three values appear: the id as its text, the name as it is and the
    // spectrum parameters as a nested object.
    p.preprocessingRunId = testing::fixedId(9);
    p.preprocessingRunName = "ASR run";
    p.powerSpectrumParameters = testing::psdAnalysis().parameters;
    out = json::encode(p);
    EXPECT_EQ(out["preprocessingRunId"], testing::fixedId(9).text());
    EXPECT_EQ(out["preprocessingRunName"], "ASR run");
    EXPECT_TRUE(out["powerSpectrumParameters"].is_object());
}

TEST(JsonExportRecords, AnalysisRecordsReadBackAndRequireEveryKey) {
    const PowerSpectrumExport psd =
        PowerSpectrumExport::of(testing::minimalRecording(), testing::psdAnalysis(),
                                testing::provenanceFor(ResearchAnalysisKind::powerSpectrum), kAt);
    testing::expectRoundTrip(psd);
    for (const char* key : {"infraslowWarning", "provenance", "exportedAt"}) {
        json::Json document = json::encode(psd);
        document.erase(key);
        // The decoding error has to point at the missing key, not merely occur, so that a damaged
        // file can be traced to its field.
        EXPECT_EQ(testing::failurePath<PowerSpectrumExport>(document), key);
    }
    const TimeDomainExport td =
        TimeDomainExport::of(testing::minimalRecording(), testing::timeDomainAnalysis(),
                             testing::provenanceFor(ResearchAnalysisKind::timeDomain), kAt);
    testing::expectRoundTrip(td);
}

TEST(JsonExportRecords, ANonFiniteNumberAnywhereFailsTheEncoding) {
    PowerSpectrumAnalysis analysis = testing::psdAnalysis();
    // A single NaN deep inside the second channel's spectrum is enough. JSON has no way to write
    // it, so the export fails as a whole instead of leaving out the value or putting null there.
    analysis.channelResults[1].powerSpectralDensity[2] = std::numeric_limits<double>::quiet_NaN();
    // The record is built outside EXPECT_THROW, so building it must accept the NaN and the error
    // has to come from the encoding.
    const PowerSpectrumExport record =
        PowerSpectrumExport::of(testing::minimalRecording(), analysis,
                                testing::provenanceFor(ResearchAnalysisKind::powerSpectrum), kAt);
    EXPECT_THROW((void)encodeExportRecord(record), json::EncodeError);
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
