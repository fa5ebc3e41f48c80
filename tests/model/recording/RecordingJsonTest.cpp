/*
 * Pins down the stored JSON form of a recording: which keys are written, how nested records and
 * enums look, and which error a damaged document gives. The two key sets drive the record contract
 * checks, while the fixtures supply a recording with every optional field and one with none. Most
 * tests encode a fixture, inspect or alter the JSON, and decode it again. The last test covers the
 * exception to strict decoding, where unreadable review parts are tolerated and kept for the next
 * save.
 */
#include <gtest/gtest.h>

#include <set>

#include "preprocessing/BadChannelSuggestions.h"
#include "model/recording/Recording.h"
#include "support/RecordContract.h"
#include "support/RecordingFixture.h"

using namespace nevo;
using namespace nevo::json;
using nevo::testing::fullRecording;
using nevo::testing::keysOf;
using nevo::testing::minimalRecording;

namespace {

// Exactly the keys a minimal record writes. A new field added here makes documents that lack it
// unreadable, so a field that older documents don't hold belongs in kOptionalKeys.
const std::set<std::string> kRequiredKeys = {"id",
                                             "displayName",
                                             "researchNote",
                                             "anonymizedRecordingId",
                                             "sandboxRelativePath",
                                             "format",
                                             "durationSeconds",
                                             "channelCount",
                                             "annotationCount",
                                             "importedAt",
                                             "anonymizationStatus",
                                             "exactStartDateRetained",
                                             "relativeStartTimeOnly",
                                             "channels",
                                             "selectedChannelIndexes",
                                             "annotations",
                                             "localNotes"};

const std::set<std::string> kOptionalKeys = {"storageSchemaVersion",
                                             "originalFileNameHash",
                                             "previewDurationSeconds",
                                             "lastOpenedAt",
                                             "reviewedAt",
                                             "montagePreset",
                                             "annotationOverrides",
                                             "rowDisplay",
                                             "recordedSegments",
                                             "skippedRecordCount",
                                             "conversionNote",
                                             "viewerHighPassHz",
                                             "patientID",
                                             "isPinned",
                                             "isStarred",
                                             "drawings",
                                             "electrodeLayout",
                                             "badChannelReview",
                                             "icaReview",
                                             "lastViewedSeconds",
                                             "viewerFilter",
                                             "viewerWindowSeconds",
                                             "viewerAmplitude"};

}  // namespace

// The full record writes all forty keys, reads back equal and writes the same bytes again; each
// required key is refused when missing, null or of another type, each optional one may be
// missing or null.
TEST(RecordingJson, FullRecordKeepsTheRecordContract) {
    // 17 required and 23 optional keys. A key listed twice within a set collapses and lowers the
    // sum, so the count catches that as well as a forgotten entry.
    ASSERT_EQ(kRequiredKeys.size() + kOptionalKeys.size(), 40u);
    nevo::testing::expectRecordContract<Recording>(
        {.sample = fullRecording(), .required = kRequiredKeys, .optional = kOptionalKeys});
}

// The minimal record writes only the required keys, and so does the record read back from it.
TEST(RecordingJson, MinimalRecordKeepsTheRecordContract) {
    nevo::testing::expectRecordContract<Recording>(
        {.sample = minimalRecording(), .required = kRequiredKeys, .optional = {}});
}

TEST(RecordingJson, FullRecordWritesItsNestedFormsAsStored) {
    const Json j = encode(fullRecording());
    EXPECT_EQ(j["format"], "BDF+");
    EXPECT_EQ(j["anonymizationStatus"], "Anonymised");
    // Row settings are stored as an object keyed by row name, not as an array.
    EXPECT_EQ(j["rowDisplay"]["channel-0"]["gainFactor"], 2);
    EXPECT_EQ(keysOf(j["recordedSegments"][0]),
              (std::set<std::string>{"firstRecord", "recordCount", "startSeconds", "durationSeconds"}));
    EXPECT_EQ(j["annotations"][0]["source"], "BDF+");
    EXPECT_EQ(j["localNotes"][0]["kind"], "Artifact");
    // JSON object keys are text, so the note's number 2 is stored under "2".
    EXPECT_EQ(j["badChannelReview"]["notes"]["2"], "loose");
    // An empty list is written as an empty array and not left out, unlike an absent optional.
    EXPECT_EQ(j["icaReview"]["removed"], Json::array());
}

TEST(RecordingJson, NestedRecordsWriteOnlyTheirPresentOptionals) {
    const Recording full = fullRecording();
    const Json j = encode(full);
    EXPECT_EQ(keysOf(j["channels"][0]),
              (std::set<std::string>{"id", "index", "label", "physicalDimension", "physicalMin",
                                     "physicalMax", "digitalMin", "digitalMax", "samplesPerDataRecord",
                                     "sampleRate", "isAnnotationChannel"}));
    // The first channel writes 11 keys. This one adds three, among them the two checked next.
    EXPECT_EQ(keysOf(j["channels"][2]).size(), 14u);
    EXPECT_EQ(j["channels"][2]["bytesPerSample"], 3);
    EXPECT_EQ(j["channels"][2]["isTriggerStatusChannel"], true);
    EXPECT_EQ(keysOf(j["annotations"][0]),
              (std::set<std::string>{"id", "onsetSeconds", "durationSeconds", "text", "source",
                                     "originalEDFOnsetSeconds"}));
    // The full note has eight keys, against the five that a default note writes further down.
    EXPECT_EQ(keysOf(j["localNotes"][0]).size(), 8u);
    EXPECT_EQ(keysOf(j["annotationOverrides"][0]),
              (std::set<std::string>{"annotationID", "isDeleted", "onsetSeconds", "durationSeconds", "text",
                                     "kind", "editedAt"}));

    // Only id and text are set. The onset and source still appear because they are plain fields
    // with defaults, while the unset duration and original onset are left out.
    EDFAnnotation bare;
    bare.id = Uuid::random();
    bare.text = "x";
    EXPECT_EQ(keysOf(encode(bare)), (std::set<std::string>{"id", "onsetSeconds", "text", "source"}));
    LocalNote note;
    EXPECT_EQ(keysOf(encode(note)),
              (std::set<std::string>{"id", "onsetSeconds", "text", "linkedChannelIndexes", "createdAt"}));
    // isDeleted is written even at its default, so an override always states whether it deletes.
    AnnotationOverride o;
    EXPECT_EQ(keysOf(encode(o)),
              (std::set<std::string>{"annotationID", "isDeleted", "onsetSeconds", "text", "editedAt"}));
}

TEST(RecordingJson, NullOptionalsReadAsAbsentAndUnknownKeysAreDropped) {
    Json j = encode(minimalRecording());
    j["viewerAmplitude"] = nullptr;
    j["annotationOverrides"] = nullptr;
    j["futureField"] = "kept nowhere";
    const Recording r = decode<Recording>(j);
    EXPECT_FALSE(r.viewerAmplitude);
    EXPECT_FALSE(r.annotationOverrides);
    // Neither the nulls nor futureField come back: encoding the decoded record gives the required
    // keys alone.
    EXPECT_EQ(keysOf(encode(r)), kRequiredKeys);
    // storageSchemaVersion is carried as read, whatever it holds.
    j["storageSchemaVersion"] = 99;
    EXPECT_EQ(decode<Recording>(j).storageSchemaVersion, 99);
}

// Each case damages one place in a copy of the full record and expects the error to name that
// place and its kind. An erased key gives keyMissing, a JSON value of the wrong type gives
// typeMismatch, and a value of the right type with unusable content gives dataCorrupted. So
// channelCount as "1" is a mismatch, but a patientID of "not-a-uuid" is corrupted data.
TEST(RecordingJson, RawValuesAndNestedFailuresCarryTheirKeyPath) {
    const Json full = encode(fullRecording());
    struct Case {
        const char* name;
        std::function<void(Json&)> damage;
        const char* path;
        DecodeError::Kind kind;
    };
    using K = DecodeError::Kind;
    // Matching of raw values is exact: the enumerator's name, another letter case or a shortened
    // text is refused. Paths join keys with dots and put array positions in brackets, as in
    // channels[1].digitalMax.
    const std::vector<Case> cases = {
        {"case name instead of raw value", [](Json& j) { j["format"] = "edfPlus"; }, "format",
         K::dataCorrupted},
        {"raw value in another letter case", [](Json& j) { j["anonymizationStatus"] = "anonymised"; },
         "anonymizationStatus", K::dataCorrupted},
        {"unknown annotation source", [](Json& j) { j["annotations"][0]["source"] = "EDF"; },
         "annotations[0].source", K::dataCorrupted},
        {"unknown note kind", [](Json& j) { j["localNotes"][0]["kind"] = "note"; }, "localNotes[0].kind",
         K::dataCorrupted},
        {"channel without digital maximum", [](Json& j) { j["channels"][1].erase("digitalMax"); },
         "channels[1].digitalMax", K::keyMissing},
        {"segment without record count", [](Json& j) { j["recordedSegments"][1].erase("recordCount"); },
         "recordedSegments[1].recordCount", K::keyMissing},
        {"override without edit time", [](Json& j) { j["annotationOverrides"][0].erase("editedAt"); },
         "annotationOverrides[0].editedAt", K::keyMissing},
        {"bad identifier", [](Json& j) { j["patientID"] = "not-a-uuid"; }, "patientID", K::dataCorrupted},
        {"date with fraction", [](Json& j) { j["importedAt"] = "2025-01-01T00:00:00.5Z"; }, "importedAt",
         K::dataCorrupted},
        {"count as text", [](Json& j) { j["channelCount"] = "1"; }, "channelCount", K::typeMismatch},
        {"review without sensitivity", [](Json& j) { j["badChannelReview"].erase("sensitivity"); },
         "badChannelReview.sensitivity", K::keyMissing},
        {"row display that is not an object", [](Json& j) { j["rowDisplay"] = Json::array(); }, "rowDisplay",
         K::typeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, since damage() changes its argument and full must stay intact for the
        // later cases.
        Json damaged = full;
        c.damage(damaged);
        nevo::testing::expectDecodeFailure<Recording>(damaged, c.path, c.kind);
    }
}

TEST(RecordingJson, RawTextsOfTheRecordEnums) {
    // Tested in both directions, because these texts sit in stored documents: changing one would
    // make existing recordings undecodable.
    for (auto [format, raw] :
         {std::pair{RecordingFormat::edf, "EDF"}, std::pair{RecordingFormat::edfPlus, "EDF+"},
          std::pair{RecordingFormat::bdf, "BDF"}, std::pair{RecordingFormat::bdfPlus, "BDF+"}}) {
        EXPECT_EQ(encode(format), raw);
        EXPECT_EQ(decode<RecordingFormat>(Json(raw)), format);
    }
    for (auto [source, raw] :
         {std::pair{AnnotationSource::edfPlus, "EDF+"}, std::pair{AnnotationSource::local, "Local"},
          std::pair{AnnotationSource::bdfPlus, "BDF+"},
          std::pair{AnnotationSource::statusTrigger, "BDF Status"}}) {
        EXPECT_EQ(encode(source), raw);
        EXPECT_EQ(decode<AnnotationSource>(Json(raw)), source);
    }
    const char* kinds[] = {"Note", "Event", "Artifact", "Stimulus", "Other"};
    // Starts from the text, so it shows that each kind survives a round trip without naming the
    // enumerators.
    for (const char* raw : kinds) EXPECT_EQ(encode(decode<AnnotationKind>(Json(raw))), raw);
    EXPECT_EQ(encode(AnonymizationStatus::failed), "Failed");
}

TEST(RecordingJson, DamagedOrNewerReviewPartsAreAbsentButSurviveTheNextSave) {
    Recording r = fullRecording();
    ICADecomposition d;
    // The parts must agree with each other: two channels, 2 by 2 matrices, two variance shares and
    // two scores. Otherwise the decomposition could be refused for another reason than the damage
    // done below.
    d.channelIndexes = {0, 2};
    d.channelLabels = {"Fp1", "Status"};
    d.unmixing = {{1, 0}, {0, 1}};
    d.mixing = {{1, 0}, {0, 1}};
    d.varianceShare = {0.5, 0.5};
    d.scores = {ICAComponentScores{}, ICAComponentScores{}};
    r.icaReview->decomposition = d;
    Json document = encode(r);
    document["icaReview"]["decomposition"]["mixing"][1] = Json::array({1});  // a row too short
    document["badChannelReview"]["scan"]["version"] = 2;                     // written by a newer program

    // Decoding must succeed here; a failure inside these review parts may not cost the user the
    // whole recording.
    const Recording read = decode<Recording>(parse(serialize(document)));
    EXPECT_FALSE(read.icaReview->decomposition);
    EXPECT_FALSE(read.badChannelReview->scan);
    // Without a readable scan there is nothing to suggest from, so the list is empty rather than
    // an error.
    EXPECT_TRUE(suggestedBadChannels(*read.badChannelReview).empty());
    // Only the damaged part is lost to the reader; its sibling fields in the same review are still
    // read.
    EXPECT_EQ(read.icaReview->removed, r.icaReview->removed);
    // Byte equality shows that the decoded record carries the unreadable JSON along. If it were
    // dropped, opening and saving a recording would erase data that a newer program wrote.
    EXPECT_EQ(serialize(encode(read)), serialize(document));
}
