/*
 * Checks the text of the metadata JSON, the annotation CSV and the annotation events TSV, and that
 * identifying names stay out of them. annotatedRecording supplies a Recording with an edit, a
 * deletion, notes and tied onsets, which several cases share. The text builders take the export
 * time as an argument or print none, so their output can be compared exactly. The file writers are
 * checked last, for title, file name, folder and leaked names.
 */
#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/json/Json.h"
#include "export/engine/RecordingExports.h"
#include "export/engine/ResearchExportEngine.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

namespace engine = ResearchExportEngine;
using testing::fixedId;

// A fixed export time for the builders, which print it as UTC with a Z suffix. The fixture also
// uses it as the time of its edits and notes.
const Timestamp kAt = *Timestamp::fromCivil(2026, 3, 4, 5, 6, 7);

EDFAnnotation fileAnnotation(int id, double onset, std::optional<double> duration, std::string text,
                             AnnotationSource source = AnnotationSource::edfPlus) {
    return {fixedId(id), onset, duration, std::move(text), source, std::nullopt};
}

// File annotations of every source, an edit, a deletion and two notes, with ties on onset.
Recording annotatedRecording() {
    Recording r = testing::minimalRecording();
    r.displayName = "Jane Doe, night 1";
    r.annotations = {fileAnnotation(10, 5, 2, "b, \"quoted\""), fileAnnotation(11, 5, std::nullopt, "a\ttab"),
                     fileAnnotation(12, 1, 0, "trigger 3", AnnotationSource::statusTrigger),
                     fileAnnotation(13, 2, std::nullopt, "edited later", AnnotationSource::bdfPlus),
                     fileAnnotation(14, 3, std::nullopt, "deleted")};
    // Overrides are matched to file annotations by id: 13 moves from 2 s to 2.5 s and gets a new
    // text and a kind, while 14 is marked deleted and must drop out of the tables.
    r.annotationOverrides = std::vector<AnnotationOverride>{
        {fixedId(13), false, 2.5, std::nullopt, "edited text", AnnotationKind::artifact, kAt},
        {fixedId(14), true, 3, std::nullopt, "deleted", std::nullopt, kAt}};
    LocalNote note;
    note.id = fixedId(20);
    // Ties with the two file annotations at 5 s, so onset alone cannot order the three.
    note.onsetSeconds = 5;
    note.text = "a note, mine";
    note.createdAt = kAt;
    LocalNote identifying = note;
    identifying.id = fixedId(21);
    identifying.onsetSeconds = 7.25;
    identifying.text = "Patient John Smith 12.03.1980";
    identifying.kind = AnnotationKind::stimulus;
    r.localNotes = {note, identifying};
    return r;
}

TEST(MetadataExport, KeysValuesAndNoDisplayName) {
    Recording r = annotatedRecording();
    r.channels.push_back(testing::channel(1, "EDF Annotations"));
    r.channels.back().isAnnotationChannel = true;
    r.channels.push_back(testing::channel(2, "O2"));
    // Equal digital limits leave a zero range to scale by, so this channel's label must be missing
    // from selectedChannelLabels, like that of the annotation channel.
    r.channels.back().digitalMin = r.channels.back().digitalMax;  // invalid calibration
    r.selectedChannelIndexes = {0, 1, 2};
    const json::Json doc = json::parse(engine::metadataJSONText(r, kAt));
    // The whole key list is compared, so adding or renaming a key in the export fails here until
    // the list is updated.
    std::vector<std::string> keys;
    for (const auto& [k, v] : doc.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "annotationCount", "anonymizationStatus", "anonymizedRecordingId", "channelCount",
                        "disclaimer", "displayName", "durationSeconds", "exportType", "exportedAt", "format",
                        "product", "relativeStartTimeOnly", "selectedChannelLabels"}));
    EXPECT_EQ(doc["displayName"], "QVR-AB000000");
    EXPECT_EQ(doc["exportType"], "Metadata JSON");
    EXPECT_EQ(doc["exportedAt"], "2026-03-04T05:06:07Z");
    EXPECT_EQ(doc["format"], "EDF");
    EXPECT_EQ(doc["anonymizationStatus"], "Anonymised");
    EXPECT_EQ(doc["selectedChannelLabels"], json::Json::array({"Fp1"}));
    EXPECT_EQ(engine::metadataJSONText(r, kAt).find("Jane"), std::string::npos);
    // Round trip; a missing key fails.
    EXPECT_EQ(json::decode<engine::MetadataExport>(doc), engine::MetadataExport::of(r, kAt));
    json::Json missing = doc;
    missing.erase("disclaimer");
    EXPECT_THROW(json::decode<engine::MetadataExport>(missing), json::DecodeError);

    r.anonymizedRecordingId = "";
    const json::Json blank = json::parse(engine::metadataJSONText(r, kAt));
    EXPECT_EQ(blank["displayName"], "Recording " + r.id.text());
    EXPECT_EQ(blank["anonymizedRecordingId"], "");
}

TEST(AnnotationTables, MergedOrderSourcesAndQuoting) {
    const Recording r = annotatedRecording();
    const std::string csv = engine::annotationCSVText(r, kAt);
    // Skips the comment block, whose opening lines are checked below, and keeps the text from the
    // column header on.
    const std::string body = csv.substr(csv.find("onset_seconds,"));
    // At 5 s the rows come out in text order, although the fixture lists the "b" event first. A
    // missing duration is an empty field. A comma or a quote forces quoting, with inner quotes
    // doubled, while a tab does not.
    EXPECT_EQ(body,
              "onset_seconds,duration_seconds,source,text,type,status\n"
              "1.000000,0.000000,BDF Status,trigger 3,Event,file\n"
              "2.500000,,BDF+,edited text,Artifact,edited\n"
              "5.000000,,EDF+,a\ttab,Event,file\n"  // a tab sorts before a space
              "5.000000,,Local,\"a note, mine\",Note,added\n"
              "5.000000,2.000000,EDF+,\"b, \"\"quoted\"\"\",Event,file\n"
              "7.250000,,Local,[redacted],Stimulus,added");
    EXPECT_EQ(csv.rfind("# EEG Nevoscan Annotation CSV\n# exported_at,2026-03-04T05:06:07Z\n", 0), 0u);

    // The same merged rows under other rules: a tab forces quoting and a comma does not, a missing
    // duration is n/a, and the source column holds file, edited or added. This text ends with a
    // newline; the CSV does not.
    EXPECT_EQ(engine::annotationEventsTSVText(r),
              "onset\tduration\ttrial_type\tvalue\tsource\n"
              "1.000000\t0.000000\tevent\ttrigger 3\tfile\n"
              "2.500000\tn/a\tartifact\tedited text\tedited\n"
              "5.000000\tn/a\tevent\t\"a\ttab\"\tfile\n"
              "5.000000\tn/a\tnote\ta note, mine\tadded\n"
              "5.000000\t2.000000\tevent\t\"b, \"\"quoted\"\"\"\tfile\n"
              "7.250000\tn/a\tstimulus\t[redacted]\tadded\n");
}

TEST(AnnotationTables, EmptyRecordingGivesHeadersOnly) {
    const Recording r = testing::minimalRecording();
    EXPECT_EQ(engine::annotationEventsTSVText(r), "onset\tduration\ttrial_type\tvalue\tsource\n");
    const std::string csv = engine::annotationCSVText(r, kAt);
    // The CSV has no newline at its end, so the text after the last newline is its final line;
    // finding the column header there shows that no row follows.
    EXPECT_EQ(csv.substr(csv.rfind('\n') + 1), "onset_seconds,duration_seconds,source,text,type,status");
}

TEST(RecordingExports, WritersNameTitleAndWriteTheirFiles) {
    const Recording r = annotatedRecording();
    struct Case {
        ResearchExportArtifact artifact;
        std::string title;
        std::string kindAndExtension;
    };
    const std::vector<Case> cases{
        {engine::exportMetadataJSON(r), "Metadata JSON", "metadata.json"},
        {engine::exportAnnotationCSV(r), "Annotation CSV", "annotations.csv"},
        {engine::exportAnnotationEventsTSV(r), "Annotations events.tsv", "events.tsv"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.artifact.title, c.title);
        const std::string name = c.artifact.url.filename().string();
        // Split at the first dot: "events.tsv" gives the kind "events" and the extension ".tsv".
        // What stands between them in the file name is not compared.
        const std::string kind = c.kindAndExtension.substr(0, c.kindAndExtension.find('.'));
        const std::string extension = c.kindAndExtension.substr(c.kindAndExtension.find('.'));
        EXPECT_EQ(name.rfind("QVR-AB000000-" + kind + "-", 0), 0u) << name;
        EXPECT_EQ(name.substr(name.size() - extension.size()), extension) << name;
        EXPECT_EQ(c.artifact.url.parent_path(), engine::temporaryDirectory());
        const auto bytes = files::readWholeFile(c.artifact.url);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->find("Jane"), std::string::npos);
        EXPECT_EQ(bytes->find("John"), std::string::npos);
        // The exports go to the engine's shared folder rather than a scoped directory, so the test
        // deletes them itself.
        std::filesystem::remove(c.artifact.url);
    }
}

}  // namespace
}  // namespace nevo
