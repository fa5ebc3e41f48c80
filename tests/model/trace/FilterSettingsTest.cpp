/*
 * Pins how filter settings decide which filters are in force, how they are labelled and how they
 * are stored. Settings come in two forms: in the legacy form the pass switches are unset and the
 * kind alone decides, while in the explicit form the switches and the notch frequency decide and
 * the kind becomes a summary. makeFlagsExplicit moves a value from the first form to the second,
 * normalizeKind recomputes the summary, and the setters leave both done. The JSON tests then check
 * that either form survives storage and that damaged records fail with the right key and error
 * kind.
 */
#include <gtest/gtest.h>

#include "base/json/Json.h"
#include "model/trace/FilterSettings.h"

using namespace nevo;
using json::Json;

namespace {

// Leaves both pass switches unset, which is what makes the kind decide.
FilterSettings legacy(PreviewFilterKind kind) {
    FilterSettings f;
    f.kind = kind;
    return f;
}

}  // namespace

TEST(FilterSettings, DefaultsAreRawPassthrough) {
    const FilterSettings& d = FilterSettings::defaults;
    EXPECT_EQ(d, FilterSettings{});
    EXPECT_EQ(d, FilterSettings::standard);
    EXPECT_TRUE(d.isRaw());
    EXPECT_TRUE(d.isPassthrough());
    EXPECT_EQ(d.shortLabel(), "Raw");
    EXPECT_EQ(d.compactLabel(), "Raw");
    EXPECT_EQ(d.provenanceDescription(), "Filter: Raw; downsample: None");
    // No notch Q is stored in the defaults, so 30 is the fallback value.
    EXPECT_EQ(d.effectiveNotchQ(), 30);

    // Raw speaks of the filters alone, while passthrough also requires the native rate;
    // downsampling to 128 Hz therefore changes the second answer and not the first.
    FilterSettings downsampled = d;
    downsampled.downsample = DownsampleOption::hz128;
    EXPECT_TRUE(downsampled.isRaw());
    EXPECT_FALSE(downsampled.isPassthrough());
}

TEST(FilterSettings, LegacyKindDecidesWhichFilterIsInForce) {
    struct Case {
        PreviewFilterKind kind;
        bool high, low;
        std::optional<double> notch;
    };
    const Case cases[] = {
        {PreviewFilterKind::off, false, false, std::nullopt},
        {PreviewFilterKind::highPass, true, false, std::nullopt},
        {PreviewFilterKind::lowPass, false, true, std::nullopt},
        {PreviewFilterKind::bandPass, true, true, std::nullopt},
        {PreviewFilterKind::notch50, false, false, 50.0},
        {PreviewFilterKind::notch60, false, false, 60.0},
    };
    for (const Case& c : cases) {
        FilterSettings f = legacy(c.kind);
        // 45 matches neither legacy notch, so a stored frequency leaking into the result would
        // show up in all six cases.
        f.notchHz = 45;  // ignored in legacy mode
        SCOPED_TRACE(std::string(toRaw(c.kind)));
        EXPECT_EQ(f.isHighPassOn(), c.high);
        EXPECT_EQ(f.isLowPassOn(), c.low);
        EXPECT_EQ(f.effectiveNotchHz(), c.notch);
    }
}

TEST(FilterSettings, LegacyNotchBecomesExplicit) {
    // The kind says 60 and the stored frequency says 50. While the switches are unset the kind
    // wins, so the conversion has to overwrite notchHz with 60; setting the switches alone would
    // bring the stale 50 into force.
    FilterSettings f = legacy(PreviewFilterKind::notch60);
    f.notchHz = 50;
    EXPECT_EQ(f.effectiveNotchHz(), 60.0);
    f.makeFlagsExplicit();
    EXPECT_EQ(f.notchHz, 60.0);
    EXPECT_EQ(f.highPassEnabled, false);
    EXPECT_EQ(f.lowPassEnabled, false);
    EXPECT_EQ(f.effectiveNotchHz(), 60.0);

    // In explicit mode nothing changes.
    const FilterSettings before = f;
    // The kind is made to disagree on purpose. A second conversion that derived the switches from
    // band-pass again would turn both on, so their staying false shows that explicit values are
    // kept.
    f.kind = PreviewFilterKind::bandPass;
    f.makeFlagsExplicit();
    EXPECT_EQ(f.highPassEnabled, before.highPassEnabled);
    EXPECT_EQ(f.notchHz, before.notchHz);
}

TEST(FilterSettings, EachSwitchFallsBackToKindOnItsOwn) {
    FilterSettings f = legacy(PreviewFilterKind::bandPass);
    // With one switch set, the other still reads the kind: high-pass is off by its switch,
    // low-pass is on through band-pass, and the normalized kind becomes low-pass.
    f.highPassEnabled = false;
    EXPECT_FALSE(f.isHighPassOn());
    EXPECT_TRUE(f.isLowPassOn());
    f.normalizeKind();
    EXPECT_EQ(f.kind, PreviewFilterKind::lowPass);
}

TEST(FilterSettings, NormalizeKindSummarisesTheNotch) {
    struct Case {
        std::optional<double> notch;
        PreviewFilterKind expected;
    };
    // The kind can express two notch frequencies only: exactly 60 gives notch60, and the other
    // frequencies here, even 59.5, give notch50. The kind is therefore a lossy summary, and the
    // real frequency has to be read from notchHz.
    for (const Case& c : {Case{std::nullopt, PreviewFilterKind::off}, Case{60.0, PreviewFilterKind::notch60},
                          Case{50.0, PreviewFilterKind::notch50}, Case{45.0, PreviewFilterKind::notch50},
                          Case{59.5, PreviewFilterKind::notch50}}) {
        FilterSettings f;
        // Starts from a kind that none of the cases expects, so a pass requires that normalizeKind
        // really replaced it.
        f.kind = PreviewFilterKind::bandPass;
        f.highPassEnabled = false;
        f.lowPassEnabled = false;
        f.notchHz = c.notch;
        f.normalizeKind();
        EXPECT_EQ(f.kind, c.expected);
    }
    // Legacy mode without pass filters keeps a notch kind and clears everything else.
    FilterSettings n = legacy(PreviewFilterKind::notch60);
    n.normalizeKind();
    EXPECT_EQ(n.kind, PreviewFilterKind::notch60);
}

TEST(FilterSettings, EditsAlwaysLeaveExplicitModeWithAgreeingKind) {
    FilterSettings f = legacy(PreviewFilterKind::notch50);
    // The first edit on a legacy value has to make the rest explicit too. The 50 Hz notch moves
    // into notchHz before the kind becomes high-pass; otherwise the notch would be lost with the
    // old kind.
    f.setHighPassEnabled(true);
    EXPECT_EQ(f.highPassEnabled, true);
    EXPECT_EQ(f.lowPassEnabled, false);
    EXPECT_EQ(f.notchHz, 50.0);
    EXPECT_EQ(f.kind, PreviewFilterKind::highPass);
    f.setLowPassEnabled(true);
    EXPECT_EQ(f.kind, PreviewFilterKind::bandPass);
    // Pass filters outrank the notch in the kind. Once both are off, the notch that was kept all
    // along shows again as notch50, and clearing it leaves off.
    f.setHighPassEnabled(false);
    f.setLowPassEnabled(false);
    EXPECT_EQ(f.kind, PreviewFilterKind::notch50);
    f.setNotchHz(std::nullopt);
    EXPECT_EQ(f.kind, PreviewFilterKind::off);
    EXPECT_TRUE(f.isRaw());
}

TEST(FilterSettings, OpeningFilter) {
    EXPECT_EQ(FilterSettings::opening(std::nullopt), FilterSettings::defaults);
    EXPECT_EQ(FilterSettings::openingFilter(std::nullopt).kind, PreviewFilterKind::off);

    // Opening with a cut-off gives an explicit value: low-pass is written as false, not left
    // unset, and its 70 Hz cut-off stays stored though it isn't applied.
    const FilterSettings f = FilterSettings::opening(0.3);
    EXPECT_EQ(f.kind, PreviewFilterKind::highPass);
    EXPECT_EQ(f.highPassHz, 0.3);
    EXPECT_EQ(f.lowPassHz, 70);
    EXPECT_EQ(f.downsample, DownsampleOption::native);
    EXPECT_EQ(f.highPassEnabled, true);
    EXPECT_EQ(f.lowPassEnabled, false);
    EXPECT_EQ(f.notchHz, std::nullopt);
    EXPECT_EQ(f.notchQ, std::nullopt);
    EXPECT_EQ(f.compactLabel(), "HP 0.30 Hz");
    EXPECT_FALSE(f.isPassthrough());
    EXPECT_EQ(FilterSettings::openingFilter(0.1).highPassHz, 0.1);
}

TEST(FilterSettings, Labels) {
    struct Case {
        const char* name;
        FilterSettings settings;
        const char* shortLabel;
        const char* compactLabel;
        const char* provenance;
    };
    // Uses the default cut-offs of 0.5 and 70 Hz. The short label names the filter, the compact
    // one adds rounded cut-offs, and the provenance text also states the downsampling.
    FilterSettings band = legacy(PreviewFilterKind::bandPass);

    // A Q equal to the default 30 is left out of the short and compact labels but written in the
    // provenance text.
    FilterSettings hpNotch;
    hpNotch.highPassHz = 1;
    hpNotch.highPassEnabled = true;
    hpNotch.lowPassEnabled = false;
    hpNotch.notchHz = 50;
    hpNotch.notchQ = 30;
    hpNotch.downsample = DownsampleOption::hz256;

    // Any other Q, here 35, appears in all three texts. The low-pass switch is unset and falls
    // back to the default kind, which is off.
    FilterSettings notchQ35;
    notchQ35.highPassEnabled = false;
    notchQ35.notchHz = 50;
    notchQ35.notchQ = 35;

    // No Q is stored, yet the provenance text states the 30 that is in effect. The legacy notch 60
    // case below states no Q at all.
    FilterSettings notch595;
    notch595.highPassEnabled = false;
    notch595.lowPassEnabled = false;
    notch595.notchHz = 59.5;

    FilterSettings low = legacy(PreviewFilterKind::lowPass);
    // 35.25 is exact in binary and lies midway between 35.2 and 35.3; the labels show the even
    // digit, 35.2.
    low.lowPassHz = 35.25;

    const Case cases[] = {
        {"legacy band-pass", band, "Band-pass", "HP 0.50 Hz | LP 70 Hz",
         "Filter: Band-pass 0.50-70.0 Hz; downsample: None"},
        {"high-pass with notch", hpNotch, "High-pass + Notch 50 Hz", "HP 1.00 Hz | Notch 50 Hz",
         "Filter: High-pass 1.00 Hz + Notch 50 Hz (Q 30); downsample: 256 Hz"},
        {"notch of Q 35", notchQ35, "Notch 50 Hz (Q 35)", "Notch 50 Hz (Q 35)",
         "Filter: Notch 50 Hz (Q 35); downsample: None"},
        {"notch at 59.5", notch595, "Notch 59.5 Hz", "Notch 59.5 Hz",
         "Filter: Notch 59.5 Hz (Q 30); downsample: None"},
        {"legacy notch 60", legacy(PreviewFilterKind::notch60), "Notch 60 Hz", "Notch 60 Hz",
         "Filter: Notch 60 Hz; downsample: None"},
        {"low-pass", low, "Low-pass", "LP 35.2 Hz", "Filter: Low-pass 35.2 Hz; downsample: None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.settings.shortLabel(), c.shortLabel);
        EXPECT_EQ(c.settings.compactLabel(), c.compactLabel);
        EXPECT_EQ(c.settings.provenanceDescription(), c.provenance);
    }
}

TEST(FilterSettingsJson, RoundTripsLegacyAndExplicitValues) {
    const FilterSettings legacyValue = legacy(PreviewFilterKind::notch50);
    const Json legacyJson = json::encode(legacyValue);
    // Pins the exact text: keys in alphabetical order, 70 written as 70.0, and the four unset
    // optionals left out.
    EXPECT_EQ(json::serialize(legacyJson, json::Style::compact),
              R"({"downsample":"None","highPassHz":0.5,"kind":"Notch 50 Hz","lowPassHz":70.0})");
    EXPECT_EQ(json::decode<FilterSettings>(legacyJson), legacyValue);

    FilterSettings explicitValue = FilterSettings::opening(0.1);
    explicitValue.notchHz = 59.5;
    explicitValue.notchQ = 35;
    explicitValue.downsample = DownsampleOption::hz10;
    const Json j = json::encode(explicitValue);
    // The four optionals are all set here, which doubles the legacy record's four keys to eight.
    EXPECT_EQ(j.size(), 8u);
    EXPECT_EQ(j["downsample"], "10 Hz");
    EXPECT_EQ(json::decode<FilterSettings>(j), explicitValue);
    EXPECT_EQ(json::serialize(json::encode(json::decode<FilterSettings>(j))), json::serialize(j));
}

TEST(FilterSettingsJson, DownsampleReadsLeniently) {
    // An unknown or empty text falls back to the native rate instead of failing the record.
    // "Native" is read as well, although "None" is what gets written.
    const std::pair<const char*, DownsampleOption> cases[] = {
        {"None", DownsampleOption::native},  {"Native", DownsampleOption::native},
        {"5 Hz", DownsampleOption::native},  {"", DownsampleOption::native},
        {"512 Hz", DownsampleOption::hz512}, {"256 Hz", DownsampleOption::hz256},
        {"128 Hz", DownsampleOption::hz128}, {"64 Hz", DownsampleOption::hz64},
        {"32 Hz", DownsampleOption::hz32},   {"10 Hz", DownsampleOption::hz10},
    };
    for (const auto& [text, expected] : cases) {
        Json j = json::encode(FilterSettings::defaults);
        j["downsample"] = text;
        EXPECT_EQ(json::decode<FilterSettings>(j).downsample, expected) << text;
    }
    EXPECT_EQ(json::encode(DownsampleOption::native), "None");
    // Read on its own (outside a filter record) it is just as lenient.
    EXPECT_EQ(json::decode<DownsampleOption>(Json("5 Hz")), DownsampleOption::native);
    EXPECT_EQ(json::decode<std::optional<DownsampleOption>>(Json("64 Hz")), DownsampleOption::hz64);
    // The leniency covers unknown texts, not other JSON types: a boolean or a number is still an
    // error.
    EXPECT_THROW(json::decode<DownsampleOption>(Json(true)), json::DecodeError);

    Json number = json::encode(FilterSettings::defaults);
    number["downsample"] = 256;
    try {
        json::decode<FilterSettings>(number);
        FAIL() << "a number in place of the downsample text decoded";
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.pathText(), "downsample");
        EXPECT_EQ(e.kind(), json::DecodeError::Kind::typeMismatch);
    }
}

TEST(FilterSettingsJson, StrictKeysAndKind) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so each case carries
        // its own damage in the table.
        void (*damage)(Json&);
        json::DecodeError::Kind kind;
    };
    // The kind is matched strictly, unlike the downsample text: "bandPass" fails because the
    // stored text is "Band-pass". A missing required key and a null one are told apart as
    // keyMissing and valueMissing.
    const Case cases[] = {
        {"kind", [](Json& j) { j["kind"] = "Notch 55 Hz"; }, json::DecodeError::Kind::dataCorrupted},
        {"kind", [](Json& j) { j["kind"] = "bandPass"; }, json::DecodeError::Kind::dataCorrupted},
        {"highPassHz", [](Json& j) { j.erase("highPassHz"); }, json::DecodeError::Kind::keyMissing},
        {"lowPassHz", [](Json& j) { j["lowPassHz"] = nullptr; }, json::DecodeError::Kind::valueMissing},
        {"downsample", [](Json& j) { j.erase("downsample"); }, json::DecodeError::Kind::keyMissing},
        {"notchQ", [](Json& j) { j["notchQ"] = "30"; }, json::DecodeError::Kind::typeMismatch},
    };
    for (const Case& c : cases) {
        // The opening value stores no notch Q, so that case adds the key; an optional key is still
        // type-checked when present.
        Json j = json::encode(FilterSettings::opening(1.0));
        c.damage(j);
        try {
            json::decode<FilterSettings>(j);
            ADD_FAILURE() << c.name << " decoded";
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.pathText(), c.name);
            EXPECT_EQ(e.kind(), c.kind) << c.name;
        }
    }

    // Optional keys holding null read as absent and are not written back.
    Json j = json::encode(FilterSettings::defaults);
    j["notchHz"] = nullptr;
    j["highPassEnabled"] = nullptr;
    // An unknown key is ignored on reading and, like the two nulls, is gone from the four keys
    // written back.
    j["unknown"] = 1;
    const auto decoded = json::decode<FilterSettings>(j);
    EXPECT_EQ(decoded, FilterSettings::defaults);
    EXPECT_EQ(json::encode(decoded).size(), 4u);

    Json band = json::encode(FilterSettings::defaults);
    band["kind"] = "Band-pass";
    EXPECT_EQ(json::decode<FilterSettings>(band).kind, PreviewFilterKind::bandPass);
}

TEST(FilterSettingsJson, NonFiniteCutOffCannotBeWritten) {
    FilterSettings f;
    // NaN differs from itself, so a value holding it is unequal even to itself. JSON has no way to
    // write NaN, and the encoder throws instead of storing a substitute.
    f.notchHz = std::nan("");
    EXPECT_NE(f, f);
    EXPECT_THROW(json::encode(f), json::EncodeError);
}
