/*
 * Checks the JSON form and the consistency rules of the channel scan, the stretch scan and the ICA
 * decomposition. Each test encodes a hand-made record, compares its keys, reads it back, and then
 * removes or spoils single entries to see which error failurePath reports. Decoding and shape are
 * separate concerns: decode looks at keys and types, while hasValidShape is called on the structs
 * to check that their lists fit together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>

#include "model/quality/BadChannelScan.h"
#include "model/quality/BadStretchScan.h"
#include "model/quality/ICADecomposition.h"
#include "support/RecordContract.h"

using namespace nevo;
using namespace nevo::json;

using nevo::testing::keysOf;

namespace {

// Turns the outcome into one string, "path | description", so a test can compare both at once. If
// nothing is thrown it returns "decoded", which makes an unexpected success appear as an ordinary
// mismatch. Exceptions other than DecodeError pass through.
template <class T>
std::string failurePath(const Json& document) {
    try {
        (void)decode<T>(document);
    } catch (const DecodeError& e) {
        return e.pathText() + " | " + e.description();
    }
    return "decoded";
}

ICADecomposition twoByTwo() {
    ICADecomposition d;
    d.channelIndexes = {0, 3};
    d.channelLabels = {"Fp1", "Cz"};
    d.sampleRate = 256;
    d.unmixing = {{1, 0.5}, {-0.25, 2}};
    d.mixing = {{1.1, 0.2}, {0.3, 0.4}};
    d.rank = 2;
    d.fitSamples = 1000;
    d.decimation = 2;
    d.fitSeconds = 7.8;
    d.leftOut = {1};
    d.leftOutStretches = {{10, 12}};
    d.passes = 40;
    d.converged = true;
    d.finalChange = 1e-7;
    d.learningRate = 0.001;
    d.seed = 20261129;
    d.varianceShare = {0.7, 0.3};
    ICAComponentScores eye;
    eye.foreheadShare = 0.8;
    eye.lowFrequencyShare = 0.6;
    eye.spectrum = {1, 0.5};
    eye.label = ICAComponentLabel::eye;
    // foreheadShare is left unset here but set for the eye component, which is why the two scores
    // are expected to have six and seven keys.
    ICAComponentScores brain;
    brain.spectrum = {0.2};
    d.scores = {eye, brain};
    return d;
}

}  // namespace

TEST(BadChannelScanRecords, JsonFormOptionalsAndRawTexts) {
    BadChannelScanSummary s;
    s.sampleRate = 250.5;
    s.windowCount = 300;
    s.rangeStart = 1;
    s.rangeDuration = 300;
    s.channels = {{2, "C3", 0.5, -1.5, 2.0, 0.001, std::nullopt, 0}};
    s.pairs = {{2, 4, 0.9}};
    s.notChecked = {"Status: not an EEG channel"};
    const Json j = encode(s);
    EXPECT_EQ(keysOf(j), (std::set<std::string>{"version", "sampleRate", "windowCount", "rangeStart",
                                                "rangeDuration", "channels", "pairs", "notChecked"}));
    EXPECT_EQ(keysOf(j["channels"][0]).count("lineNoiseZ"), 0u);
    // Goes through serialized text and not just the Json tree, so the printed numbers must also
    // read back exactly.
    EXPECT_EQ(decode<BadChannelScanSummary>(parse(serialize(j))), s);

    // A missing score must stay missing. Reading it as 0 would claim a measurement that was not
    // made.
    Json withoutHF = j;
    withoutHF["channels"][0].erase("highFrequencyZ");
    const auto read = decode<BadChannelScanSummary>(withoutHF);
    EXPECT_FALSE(read.channels[0].highFrequencyZ);
    EXPECT_EQ(keysOf(encode(read)["channels"][0]).count("highFrequencyZ"), 0u);

    const char* criteria[] = {"flat",     "deviation", "high_frequency_noise", "uncorrelated", "line_noise",
                              "clipping", "bridged"};
    // Decoding and then encoding must give back the same text, which proves that each one is known
    // in both directions.
    for (const char* raw : criteria) EXPECT_EQ(encode(decode<BadChannelCriterion>(Json(raw))), raw);
    for (const char* raw : {"lenient", "standard", "strict"})
        EXPECT_EQ(encode(decode<BadChannelSensitivity>(Json(raw))), raw);

    BadChannelMeasurement m{BadChannelCriterion::bridged, 0.015, 0.02, "C4"};
    EXPECT_EQ(decode<BadChannelMeasurement>(encode(m)), m);
    Json badCriterion = encode(m);
    badCriterion["criterion"] = "highFrequencyNoise";
    // The full message is compared, so its wording is fixed by this test along with the path.
    EXPECT_EQ(failurePath<BadChannelMeasurement>(badCriterion),
              "criterion | Cannot initialize from invalid raw value \"highFrequencyNoise\".");
    Json missing = j;
    missing["pairs"][0].erase("ratio");
    // The first 14 characters are exactly "pairs[0].ratio", so only the path is checked and the
    // message may vary.
    EXPECT_EQ(failurePath<BadChannelScanSummary>(missing).substr(0, 14), "pairs[0].ratio");
}

TEST(BadStretchRecords, JsonFormAndShapeCheck) {
    BadStretchScanSummary s;
    s.sampleRate = 256;
    s.channelIndexes = {0, 1, 2};
    s.leftOut = {5};
    s.windowCount = 60;
    s.rangeDuration = 60;
    s.windows = {{12, 1, {1, 1, 5}, 7.0}};
    const Json j = encode(s);
    EXPECT_EQ(keysOf(j), (std::set<std::string>{"version", "sampleRate", "channelIndexes", "leftOut",
                                                "windowCount", "rangeStart", "rangeDuration", "windows"}));
    EXPECT_EQ(decode<BadStretchScanSummary>(j), s);
    EXPECT_TRUE(s.hasValidShape());
    Json missing = j;
    missing["windows"][0].erase("largestZ");
    EXPECT_EQ(failurePath<BadStretchScanSummary>(missing).substr(0, 19), "windows[0].largestZ");

    // The scan has three channel indexes and needs three entries in over; two make the shape
    // invalid. The Json taken earlier is a separate value and is not affected by this change.
    s.windows[0].over = {1, 1};
    EXPECT_FALSE(s.hasValidShape());

    const BadStretch stretch{12, 2, 0.5, 7};
    EXPECT_EQ(keysOf(encode(stretch)),
              (std::set<std::string>{"start", "duration", "channelShare", "largestZ"}));
    EXPECT_EQ(decode<BadStretch>(encode(stretch)), stretch);
}

TEST(ICADecompositionRecord, JsonFormEveryKeyRequiredAndSeedUnsigned) {
    ICADecomposition d = twoByTwo();
    d.seed = std::numeric_limits<std::uint64_t>::max();
    const Json j = encode(d);
    // twoByTwo fills in eighteen members, so the remaining two keys come from defaults and are
    // written all the same.
    EXPECT_EQ(keysOf(j).size(), 20u);
    EXPECT_EQ(j["seed"].get<std::uint64_t>(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(decode<ICADecomposition>(parse(serialize(j))), d);
    EXPECT_EQ(keysOf(j["scores"][1]),
              (std::set<std::string>{"lowFrequencyShare", "highFrequencyShare", "spectralSlope", "focality",
                                     "spectrum", "label"}));
    EXPECT_EQ(keysOf(j["scores"][0]).size(), 7u);

    // Runs over the keys actually written, so a key added later is covered without editing the
    // test, and it must then be required on reading too.
    for (const auto& key : keysOf(j)) {
        SCOPED_TRACE(key);
        Json without = j;
        without.erase(key);
        EXPECT_EQ(failurePath<ICADecomposition>(without),
                  key + " | No value associated with key \"" + key + "\".");
    }
    Json negativeSeed = j;
    negativeSeed["seed"] = -1;
    EXPECT_EQ(failurePath<ICADecomposition>(negativeSeed), "seed | Expected an unsigned integer.");

    Json scoreWithoutEog = j;
    // Inside a score, a null correlation reads as empty, in contrast to the top-level keys, none
    // of which may be missing.
    scoreWithoutEog["scores"][0]["eogCorrelation"] = nullptr;
    EXPECT_FALSE(decode<ICADecomposition>(scoreWithoutEog).scores[0].eogCorrelation);
    Json badLabel = j;
    // The stored text is "line_noise"; the enumerator's spelling is refused.
    badLabel["scores"][1]["label"] = "lineNoise";
    EXPECT_EQ(failurePath<ICADecomposition>(badLabel).substr(0, 15), "scores[1].label");
}

TEST(ICADecompositionRecord, LabelsTitlesArtefactsAndShape) {
    const std::pair<const char*, const char*> labels[] = {{"eye", "Eye"},
                                                          {"heart", "Heart"},
                                                          {"muscle", "Muscle"},
                                                          {"line_noise", "Line noise"},
                                                          {"one_channel", "One channel"},
                                                          {"brain", "Brain"}};
    // Each label has a stored text and a title for display, and the stored text must lead back to
    // itself.
    for (auto [raw, shown] : labels) {
        const auto label = icaComponentLabelFromRaw(raw);
        ASSERT_TRUE(label);
        EXPECT_EQ(title(*label), shown);
        EXPECT_EQ(toRaw(*label), raw);
    }
    EXPECT_FALSE(icaComponentLabelFromRaw("lineNoise"));

    ICADecomposition d = twoByTwo();
    // Component 0 is labelled eye and counts as an artefact, component 1 is brain and does not.
    // Relabelling 0 as brain empties the list; labelling them line noise and one channel gives {0,
    // 1}, in component order although component 1 was changed first.
    EXPECT_EQ(d.artefactComponentIndexes(), std::vector<std::int64_t>{0});
    d.scores[0].label = ICAComponentLabel::brain;
    EXPECT_TRUE(d.artefactComponentIndexes().empty());
    d.scores[1].label = ICAComponentLabel::oneChannel;
    d.scores[0].label = ICAComponentLabel::lineNoise;
    EXPECT_EQ(d.artefactComponentIndexes(), (std::vector<std::int64_t>{0, 1}));

    // The number is padded to two digits and grows when it needs more, so 7 gives IC07 and 100
    // gives IC100 uncut.
    EXPECT_EQ(icaComponentName(0), "IC00");
    EXPECT_EQ(icaComponentName(7), "IC07");
    EXPECT_EQ(icaComponentName(100), "IC100");

    struct Damage {
        const char* name;
        std::function<void(ICADecomposition&)> apply;
    };
    const Damage damages[] = {
        {"short unmixing row", [](ICADecomposition& x) { x.unmixing[1].pop_back(); }},
        {"missing mixing row", [](ICADecomposition& x) { x.mixing.pop_back(); }},
        {"long mixing row", [](ICADecomposition& x) { x.mixing[0].push_back(1); }},
        {"label missing", [](ICADecomposition& x) { x.channelLabels.pop_back(); }},
        {"one share short", [](ICADecomposition& x) { x.varianceShare.pop_back(); }},
        {"one score short", [](ICADecomposition& x) { x.scores.pop_back(); }},
        {"more components than channels",
         [](ICADecomposition& x) {
             // An unmixing row stands for a component and a mixing row for a channel, so a third
             // component adds one row here and one column there. The share and the score grow with
             // them, so these sizes agree at three; what does not fit is three components on two
             // channels, with rank still 2.
             x.unmixing.push_back({0, 0});
             for (auto& row : x.mixing) row.push_back(0);
             x.varianceShare.push_back(0);
             x.scores.push_back({});
         }},
        {"stretch of three values", [](ICADecomposition& x) { x.leftOutStretches[0].push_back(3); }},
    };
    // The undamaged record has to pass first; otherwise each case below could fail the check for a
    // reason unrelated to its damage.
    EXPECT_TRUE(twoByTwo().hasValidShape());
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        ICADecomposition x = twoByTwo();
        damage.apply(x);
        EXPECT_FALSE(x.hasValidShape());
    }
}
