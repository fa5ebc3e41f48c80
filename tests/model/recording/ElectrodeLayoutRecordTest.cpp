/*
 * Checks how an electrode layout turns a channel label into a unit direction and how the layout is
 * stored as JSON. The layout() helper builds the layouts, with a fixed source and confirmation
 * time, so a test states just the positions and the fields it changes. The lookup test covers
 * label spelling, the order of matches and inputs that give no direction. The JSON tests encode a
 * full and a minimal layout, then damage an encoded one and compare the key path carried by the
 * decode error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/json/Json.h"
#include "model/recording/ElectrodeLayoutRecord.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;

namespace {

RecordingElectrodeLayout layout(std::vector<RecordingElectrodeLayout::Position> positions) {
    RecordingElectrodeLayout l;
    l.source = RecordingElectrodeLayout::Source::positionFile;
    l.positions = std::move(positions);
    l.confirmedAt = *Timestamp::parse("2025-03-04T05:06:07Z");
    return l;
}

}  // namespace

TEST(RecordingElectrodeLayout, UnitDirectionByNormalisedLabel) {
    // C3 at (-3, 0, 4) has length 5, so its unit direction is (-0.6, 0, 0.8). The later c3 at (0,
    // 0, 9) would give (0, 0, 1), so the expected numbers also show which of the two entries was
    // used.
    const auto l = layout({{"Fp1", 0, 0, 0, std::nullopt},
                           {"C3", -3, 0, 4, "T3"},
                           {"c3", 0, 0, 9, std::nullopt},
                           {"Fp1", 0, 1, 0, std::nullopt},
                           {"O2 ", 0, -2, 0, std::nullopt}});
    for (const char* label : {"C3", "c3", "EEG C3-REF", "EEG: C3", " c3-avg", "C 3", "EEG-C3-A1"}) {
        const auto d = l.unitDirection(label);
        ASSERT_TRUE(d) << label;
        EXPECT_DOUBLE_EQ((*d)[0], -0.6);
        EXPECT_DOUBLE_EQ((*d)[1], 0);
        EXPECT_DOUBLE_EQ((*d)[2], 0.8);
    }
    // The first match decides, even when it lies at the origin.
    EXPECT_FALSE(l.unitDirection("Fp1"));
    EXPECT_FALSE(l.unitDirection("Cz"));
    EXPECT_FALSE(l.unitDirection(""));
    // Stored labels are normalised too: "O2 " with its trailing space matches, and (0, -2, 0)
    // scales to (0, -1, 0).
    const auto o2 = l.unitDirection("o2");
    ASSERT_TRUE(o2);
    EXPECT_DOUBLE_EQ((*o2)[1], -1);
    EXPECT_FALSE(layout({}).unitDirection("C3"));
    // Letter case never matters, beyond ASCII too.
    const auto umlaut = layout({{"Ö1", 1, 0, 0, std::nullopt}}).unitDirection("eeg ö1");
    ASSERT_TRUE(umlaut);
    EXPECT_DOUBLE_EQ((*umlaut)[0], 1);
    // A non-finite coordinate gives no direction rather than a NaN one.
    EXPECT_FALSE(layout({{"C4", std::nan(""), 0, 1, std::nullopt}}).unitDirection("C4"));
}

TEST(RecordingElectrodeLayoutJson, RoundTripsFullAndMinimal) {
    RecordingElectrodeLayout full = layout({{"C3", -0.5, 0.25, 1e-3, "T3"}, {"Cz", 0, 0, 1, std::nullopt}});
    full.fileName = "cap.elc";
    full.fileFormat = "elc";
    full.capName = "64-channel cap";
    full.mirrored = true;
    full.axesTurned = true;
    const Json j = json::encode(full);
    // Three required keys plus the five optional ones set above.
    EXPECT_EQ(j.size(), 8u);
    EXPECT_EQ(j["source"], "positionFile");
    EXPECT_EQ(j["confirmedAt"], "2025-03-04T05:06:07Z");
    EXPECT_FALSE(j["positions"][1].contains("name"));

    RecordingElectrodeLayout minimal = layout({});
    minimal.source = RecordingElectrodeLayout::Source::standardNames;
    const Json m = json::encode(minimal);
    EXPECT_EQ(json::serialize(m, json::Style::compact),
              R"({"confirmedAt":"2025-03-04T05:06:07Z","positions":[],"source":"standardNames"})");
    nevo::testing::expectRecordContract<RecordingElectrodeLayout>(
        {.sample = full,
         .required = {"source", "confirmedAt", "positions"},
         .optional = {"fileName", "fileFormat", "capName", "mirrored", "axesTurned"},
         .minimal = minimal});
}

TEST(RecordingElectrodeLayoutJson, FailuresNameTheKey) {
    struct Case {
        const char* path;
        void (*damage)(Json&);
    };
    const Case cases[] = {
        {"positions", [](Json& j) { j.erase("positions"); }},
        {"source", [](Json& j) { j.erase("source"); }},
        {"source", [](Json& j) { j["source"] = "capFile"; }},
        {"confirmedAt", [](Json& j) { j.erase("confirmedAt"); }},
        {"positions[0].z", [](Json& j) { j["positions"][0].erase("z"); }},
        {"positions[0].label", [](Json& j) { j["positions"][0]["label"] = nullptr; }},
        {"mirrored", [](Json& j) { j["mirrored"] = "true"; }},
    };
    for (const Case& c : cases) {
        // Encoded afresh for each case, so one case's damage can't reach the next.
        Json j = json::encode(layout({{"C3", 1, 2, 3, std::nullopt}}));
        c.damage(j);
        try {
            json::decode<RecordingElectrodeLayout>(j);
            // Without this line a decode that wrongly succeeds would pass unnoticed; ADD_FAILURE
            // records it and lets the remaining cases run.
            ADD_FAILURE() << c.path << " decoded";
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.pathText(), c.path);
        }
    }
}
