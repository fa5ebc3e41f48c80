/*
 * Checks that a research project keeps its data through JSON, with list order and repeated ids
 * intact and no key optional. One builder supplies a project with some lists filled and others
 * empty, and the tests encode it, then compare or damage the result.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/json/Json.h"
#include "model/research/ResearchProject.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;

namespace {

const Timestamp kAt = *Timestamp::parse("2025-01-31T09:05:00Z");

ResearchProject project() {
    ResearchProject p;
    p.id = *Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    p.name = "Sleep study";
    p.note = "";
    const Uuid a = *Uuid::parse("AAAAAAAA-2222-3333-4444-555555555555");
    const Uuid b = *Uuid::parse("BBBBBBBB-2222-3333-4444-555555555555");
    p.recordingIds = {a, b, a};  // repeats are kept
    p.analysisRunIds = {b};
    p.createdAt = kAt;
    p.updatedAt = kAt.addingSeconds(60);
    return p;
}

}  // namespace

TEST(ResearchProjectRecord, RoundTripWritesEveryListAndKeepsOrderAndIdentity) {
    const ResearchProject p = project();
    const Json j = json::encode(p);
    EXPECT_EQ(j.size(), 10u);
    // The builder leaves these lists empty. They must still be written as [], because decoding
    // requires their keys.
    for (const char* key : {"exportRecordIds", "parameterPresetIds", "excludedWindowIds"})
        EXPECT_EQ(j[key], Json::array()) << key;
    EXPECT_EQ(j["recordingIds"].size(), 3u);
    // Going through text covers the writer and the parser as well as the record's own coding.
    const auto back = json::decode<ResearchProject>(json::parse(json::serialize(j)));
    EXPECT_EQ(back, p);
    EXPECT_EQ(back.id, p.id);

    ResearchProject swapped = p;
    // The list a, b, a becomes b, a, a. Swapping the first and last entries would change nothing.
    std::swap(swapped.recordingIds[0], swapped.recordingIds[1]);
    EXPECT_NE(swapped, p);
    // Each default-constructed project gets an id of its own.
    EXPECT_NE(ResearchProject{}.id, ResearchProject{}.id);
}

TEST(ResearchProjectRecord, EveryKeyIsRequired) {
    nevo::testing::expectRecordContract<ResearchProject>(
        {.sample = project(),
         .required = {"id", "name", "note", "recordingIds", "analysisRunIds", "exportRecordIds",
                      "parameterPresetIds", "excludedWindowIds", "createdAt", "updatedAt"},
         .optional = {}});
    Json bad = json::encode(project());
    // The value has the right JSON type but is not a UUID, so the error is corrupt data and its
    // path includes the element's index.
    bad["analysisRunIds"] = Json::array({"not-an-identifier"});
    try {
        json::decode<ResearchProject>(bad);
        ADD_FAILURE();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.kind(), json::DecodeError::Kind::dataCorrupted);
        EXPECT_EQ(e.pathText(), "analysisRunIds[0]");
    }
}
