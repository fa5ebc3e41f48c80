/*
 * Checks how preprocessing preset settings travel between a map of texts and typed members, and
 * what is derived from them: the list of steps, the summary line and the infraslow flag. Reading
 * the map never throws in these cases; a text that cannot be read leaves its member unset.
 * Decoding a whole preset from JSON is strict by contrast and throws on a missing key or a wrong
 * type. A preset also stores steps and a flag of its own, which need not agree with those derived
 * from its settings.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/json/Json.h"
#include "model/preprocessing/PreprocessingPresets.h"

using namespace nevo;
using json::Json;
using K = PreprocessingStepKind;
using Settings = PreprocessingPresetSettings;
using Filter = PreprocessingPresetSettings::Filter;
using Map = std::map<std::string, std::string>;

namespace {

// The parsed time is taken without a check while the program starts, so this text has to stay a
// valid timestamp.
const Timestamp kAt = *Timestamp::parse("2025-01-31T09:05:00Z");

Settings read(const Map& map) {
    return Settings::fromParameters(map);
}

}  // namespace

// A frequency is the exact word "off" or a finite number above zero that fills the whole text.
// Exponent and hexadecimal forms count as numbers: "+2.5e1" is 25 and "0x1p-1" is 0.5. Spaces
// around the number, a unit, a decimal comma or a value too large for a double leave the member
// unset.
TEST(PreprocessingPresetSettingsMap, FrequencyTexts) {
    const std::pair<const char*, std::optional<Filter>> table[] = {
        {"0.5", Filter::at(0.5)},   {"1", Filter::at(1)},        {"off", Filter::off()},
        {"+2.5e1", Filter::at(25)}, {"0x1p-1", Filter::at(0.5)}, {"0", std::nullopt},
        {"-1", std::nullopt},       {"inf", std::nullopt},       {"nan", std::nullopt},
        {" 0.5", std::nullopt},     {"0.5 ", std::nullopt},      {"Off", std::nullopt},
        {"", std::nullopt},         {"1e999", std::nullopt},     {"0,5", std::nullopt},
        {"50Hz", std::nullopt},
    };
    // Both keys are tried with each text because high-pass and notch must follow the same grammar.
    for (const auto& [text, expected] : table) {
        EXPECT_EQ(read({{"highPass", text}}).highPass, expected) << text;
        EXPECT_EQ(read({{"notch", text}}).notch, expected) << text;
    }
    EXPECT_EQ(read({{"highPass", "0.5"}}).parameters(), (Map{{"highPass", "0.5"}}));
    // Frequencies are written in a short form, so 1 has no decimals and 0.00001 turns into
    // "1e-05". The reader therefore has to accept exponents, or a stored value could not be read
    // back.
    Settings s;
    s.highPass = Filter::at(1);
    s.notch = Filter::at(0.00001);
    EXPECT_EQ(s.parameters(), (Map{{"highPass", "1"}, {"notch", "1e-05"}}));
    // A stored frequency reads back as the same number.
    s.highPass = Filter::at(0.123456789);
    EXPECT_EQ(s.parameters().at("highPass"), "0.123456789");
    EXPECT_EQ(read(s.parameters()).highPass, s.highPass);
}

TEST(PreprocessingPresetSettingsMap, EnumTextsAndOtherKeys) {
    // The word "off" is accepted when reading but is not what gets written: the map comes back
    // with "None", so a round trip can change the text while the setting stays the same.
    const Settings off = read({{"detrend", "off"}});
    EXPECT_EQ(off.detrend, DetrendMethod::none);
    EXPECT_EQ(off.parameters(), (Map{{"detrend", "None"}}));
    EXPECT_EQ(off.summaryLines(), "No detrend");
    EXPECT_EQ(read({{"detrend", "Robust moving median"}}).detrend, DetrendMethod::movingMedian);
    // Enum texts must match in full and in case; "Linear" is accepted in a later test, this one is
    // not.
    EXPECT_FALSE(read({{"detrend", "linear"}}).detrend);

    EXPECT_EQ(read({{"reference", "Linked mastoids / custom pair"}}).reference,
              PreprocessingReferenceMethod::linkedMastoids);
    EXPECT_FALSE(read({{"reference", "Common average"}}).reference);
    EXPECT_EQ(read({{"sensitivity", "strict"}}).sensitivity, BadChannelSensitivity::strict);
    EXPECT_FALSE(read({{"sensitivity", "Strict"}}).sensitivity);

    EXPECT_EQ(read({{"interpolate", "on"}}).interpolates, true);
    EXPECT_EQ(read({{"interpolate", "off"}}).interpolates, false);
    EXPECT_FALSE(read({{"interpolate", "true"}}).interpolates);
    // The map key has no final s, unlike the member it fills.
    EXPECT_FALSE(read({{"interpolates", "on"}}).interpolates);

    // Channel names are separated by line breaks, and empty pieces between or after them are
    // dropped. Writing joins the names again with single breaks, so four pieces come back as two
    // names.
    const Settings channels = read({{"referenceChannels", "M1\n\nM2\n"}});
    EXPECT_EQ(channels.referenceChannels, (std::vector<std::string>{"M1", "M2"}));
    EXPECT_EQ(channels.parameters(), (Map{{"referenceChannels", "M1\nM2"}}));
    EXPECT_EQ(read({{"referenceChannels", ""}}).referenceChannels, std::vector<std::string>{});
    Settings emptyList;
    // A present list with no names writes no key, so after a round trip it can no longer be told
    // from a list that was not set.
    emptyList.referenceChannels = std::vector<std::string>{};
    EXPECT_TRUE(emptyList.parameters().empty());

    // Keys that are not known are ignored, and they are lost when the settings are written again.
    const Settings none = read({{"topography", "off"}, {"window", "preview"}});
    EXPECT_EQ(none, Settings{});
    EXPECT_TRUE(none.parameters().empty());
    EXPECT_EQ(none.summaryLines(), "");
    // The list of steps is not empty even when nothing is set; it starts from the manual bad
    // channel step.
    EXPECT_EQ(none.steps(), std::vector<K>{K::manualBadChannels});
    EXPECT_TRUE(none.isInfraslowSafe());
}

TEST(PreprocessingPresetSettingsMap, FullSettingsRoundTripInKeyOrder) {
    Settings s;
    s.detrend = DetrendMethod::polynomial;
    s.highPass = Filter::at(0.5);
    s.notch = Filter::at(50);
    s.reference = PreprocessingReferenceMethod::selectedChannels;
    s.referenceChannels = std::vector<std::string>{"Cz", "Pz"};
    s.sensitivity = BadChannelSensitivity::lenient;
    s.interpolates = true;
    const Map map = s.parameters();
    EXPECT_EQ(map, (Map{{"detrend", "Polynomial"},
                        {"highPass", "0.5"},
                        {"notch", "50"},
                        {"reference", "Selected reference channel(s)"},
                        {"referenceChannels", "Cz\nPz"},
                        {"sensitivity", "lenient"},
                        {"interpolate", "on"}}));
    EXPECT_EQ(read(map), s);
    // A sensitivity replaces the manual bad channel step with the suggested one. The others follow
    // in a fixed order, with detrending first and the reference last, and interpolation adds no
    // step of its own.
    EXPECT_EQ(s.steps(), (std::vector<K>{K::suggestedBadChannels, K::detrend, K::highPassPreview,
                                         K::lineNoiseNotch, K::rereference}));
    EXPECT_EQ(
        s.summaryLines(),
        "Polynomial detrend | High-pass 0.5 Hz | Notch 50 Hz | Reference Cz Pz | Lenient sensitivity | Bad "
        "channels interpolated");
}

// Each row starts from a text map, so reading and deriving are tested together. In these rows the
// infraslow flag drops to false when a high-pass is on, even at 0.01 Hz, or when a detrend is
// chosen; notch, reference and sensitivity leave it true. Keeping the current reference adds a
// summary text but no step.
TEST(PreprocessingPresetSettingsMap, SummariesStepsAndInfraslowSafety) {
    const struct {
        Map map;
        const char* summary;
        std::vector<K> steps;
        bool infraslowSafe;
    } table[] = {
        {{{"sensitivity", "standard"}}, "Standard sensitivity", {K::suggestedBadChannels}, true},
        {{{"reference", "Selected reference channel(s)"}},
         "Chosen reference channels",
         {K::manualBadChannels, K::rereference},
         true},
        {{{"reference", "Linked mastoids / custom pair"}, {"referenceChannels", "A1\nA2"}},
         "Linked mastoids A1 A2",
         {K::manualBadChannels, K::rereference},
         true},
        {{{"reference", "Linked mastoids / custom pair"}},
         "Linked mastoids",
         {K::manualBadChannels, K::rereference},
         true},
        {{{"reference", "Keep current reference"}}, "Reference as recorded", {K::manualBadChannels}, true},
        {{{"notch", "50"}}, "Notch 50 Hz", {K::manualBadChannels, K::lineNoiseNotch}, true},
        {{{"notch", "off"}, {"highPass", "off"}}, "No high-pass | No notch", {K::manualBadChannels}, true},
        {{{"highPass", "0.01"}}, "High-pass 0.01 Hz", {K::manualBadChannels, K::highPassPreview}, false},
        {{{"detrend", "Linear"}}, "Linear detrend", {K::manualBadChannels, K::detrend}, false},
        {{{"detrend", "Robust moving median"}, {"interpolate", "off"}},
         "Robust moving median detrend | Bad channels left out",
         {K::manualBadChannels, K::detrend},
         false},
    };
    // A filter set to "off" is a stated choice and gives its own part of the summary, such as "No
    // high-pass", while an absent key adds nothing. Neither of them adds a step.
    for (const auto& row : table) {
        const Settings s = read(row.map);
        EXPECT_EQ(s.summaryLines(), row.summary);
        EXPECT_EQ(s.steps(), row.steps) << row.summary;
        EXPECT_EQ(s.isInfraslowSafe(), row.infraslowSafe) << row.summary;
    }
}

TEST(PreprocessingPresetRecord, BuiltInPresets) {
    const auto presets = PreprocessingPreset::builtIn(kAt);
    // Asserted because the loop below indexes four presets.
    ASSERT_EQ(presets.size(), 4u);
    const struct {
        const char* name;
        const char* summary;
        std::vector<K> steps;
        Map settings;
        // Compared with the stored flag. The preset that keeps the current reference stores false,
        // although its settings alone would give true.
        bool infraslowSafe;
        // Derived from the settings map, not from the stored steps. The last preset has just the
        // keys "window" and "saveRun", which the settings do not know, so its line is empty even
        // though it lists two steps.
        const char* summaryLines;
    } expected[] = {
        {"Manual channel preparation",
         "Manual channel marking, optional basic filter preview, and reference preview.",
         {K::manualBadChannels, K::highPassPreview, K::rereference},
         {{"reference", "Common average reference"}},
         false,
         "Average reference"},
        {"Infraslow-safe",
         "Manual channel exclusion only; no high-pass or detrend by default.",
         {K::manualBadChannels},
         {{"highPass", "off"}, {"detrend", "off"}},
         true,
         "No detrend | No high-pass"},
        {"Keep current reference",
         "Manual channel-level review with the current reference preserved.",
         {K::manualBadChannels},
         {{"reference", "Keep current reference"}, {"topography", "off"}},
         false,
         "Reference as recorded"},
        {"Fast basic preview",
         "Short-window manual review with an optional high-pass preview before saving Data & Processing "
         "History.",
         {K::manualBadChannels, K::highPassPreview},
         {{"window", "preview"}, {"saveRun", "optional"}},
         false,
         ""},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& p = presets[i];
        EXPECT_EQ(p.name, expected[i].name);
        EXPECT_EQ(p.summary, expected[i].summary);
        EXPECT_EQ(p.steps, expected[i].steps) << p.name;
        EXPECT_EQ(p.settings, expected[i].settings) << p.name;
        EXPECT_EQ(p.isInfraslowSafe, expected[i].infraslowSafe) << p.name;
        EXPECT_EQ(Settings::fromParameters(p.settings).summaryLines(), expected[i].summaryLines);
        EXPECT_EQ(p.createdAt, kAt);
        EXPECT_EQ(p.updatedAt, kAt);
    }
    EXPECT_NE(presets[0].id, presets[1].id);
    // Identifiers are made anew on each call, even for the same time, so an identifier does not
    // point to the same built-in preset across calls.
    EXPECT_NE(PreprocessingPreset::builtIn(kAt)[0].id, presets[0].id);
    // The stored flag and steps are the preset's own, not derived from its settings.
    EXPECT_TRUE(Settings::fromParameters(presets[0].settings).isInfraslowSafe());
}

TEST(PreprocessingPresetRecord, JsonRoundTripAndRefusals) {
    const PreprocessingPreset p = PreprocessingPreset::builtIn(kAt)[0];
    const Json j = json::encode(p);
    EXPECT_EQ(j.size(), 8u);
    // Steps are stored by their display texts, so changing such a text would make presets saved
    // earlier unreadable.
    EXPECT_EQ(j["steps"], Json::array({"Manual bad channels", "High-pass preview", "Re-reference"}));
    EXPECT_EQ(j["settings"]["reference"], "Common average reference");
    // Goes through the serialized text as well, which covers what a saved preset goes through and
    // not just the JSON object in memory.
    EXPECT_EQ(json::decode<PreprocessingPreset>(json::parse(json::serialize(j))), p);

    // Walks over the eight keys and removes each from a fresh copy, since erasing from the object
    // being walked would disturb the iterator. No key has a default.
    for (auto it = j.begin(); it != j.end(); ++it) {
        Json missing = j;
        missing.erase(it.key());
        EXPECT_THROW(json::decode<PreprocessingPreset>(missing), json::DecodeError) << it.key();
    }
    Json badStep = j;
    // A missing hyphen is enough to refuse the step. The error path has to include the index, so
    // the bad entry can be found in the list.
    badStep["steps"][1] = "Highpass preview";
    try {
        json::decode<PreprocessingPreset>(badStep);
        ADD_FAILURE();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.kind(), json::DecodeError::Kind::dataCorrupted);
        EXPECT_EQ(e.pathText(), "steps[1]");
    }
    Json badSetting = j;
    // Values in the settings map must be texts. A bare number is refused and not converted, even
    // for a frequency.
    badSetting["settings"]["highPass"] = 0.5;
    EXPECT_THROW(json::decode<PreprocessingPreset>(badSetting), json::DecodeError);
    Json badFlag = j;
    badFlag["isInfraslowSafe"] = "false";
    EXPECT_THROW(json::decode<PreprocessingPreset>(badFlag), json::DecodeError);
}
