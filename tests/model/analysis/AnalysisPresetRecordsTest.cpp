/*
 * Checks the stored forms of analysis kinds, parameter presets and excluded time windows, along
 * with the search for windows that overlap a range. Kinds are stored by title, and presets embed
 * them, so the title rules tested first also decide how a preset reads. Two older titles are
 * accepted on decoding and replaced by the current one on the next write. The damage loops change
 * one thing per copy, so each failure can be traced to a single key.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/json/Json.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;

using nevo::testing::keysOf;

namespace {

// A fixed time in whole seconds, so that the encoded text can be compared literally.
const Timestamp kAt = *Timestamp::parse("2025-01-31T09:05:00Z");

}  // namespace

TEST(ResearchAnalysisKindRecord, TitlesAndOlderTitles) {
    // The order must match kAllResearchAnalysisKinds, because the loop pairs title and kind by
    // index. Adding or moving a kind means changing this list and the count of 8.
    const char* titles[] = {"Power Spectral Analysis",
                            "Spectrogram",
                            "Time-Domain Signal Metrics",
                            "Time-Frequency Analysis",
                            "Band Power Timeline",
                            "Channel Group Band Power Comparison",
                            "Aperiodic / Spectral Slope Analysis",
                            "Recording Overview"};
    for (std::size_t i = 0; i < 8; ++i) {
        const auto kind = kAllResearchAnalysisKinds[i];
        EXPECT_EQ(toRaw(kind), titles[i]);
        EXPECT_EQ(parseResearchAnalysisKind(titles[i]), kind);
        EXPECT_EQ(json::encode(kind), Json(titles[i]));
        EXPECT_EQ(json::decode<ResearchAnalysisKind>(Json(titles[i])), kind);
    }
    // Only the JSON decoder knows the older titles; parseResearchAnalysisKind refuses them. Code
    // that needs to accept stored data therefore has to go through decode.
    for (const char* older : {"Structural Band Power Comparison", "Regional Band Power Comparison"}) {
        EXPECT_FALSE(parseResearchAnalysisKind(older)) << older;
        const auto kind = json::decode<ResearchAnalysisKind>(Json(older));
        EXPECT_EQ(kind, ResearchAnalysisKind::regionalBandPower);
        EXPECT_EQ(json::encode(kind), Json("Channel Group Band Power Comparison"));
    }
    // Enumerator names, shortened titles and other letter cases are not titles. The refused text
    // is repeated unchanged at the end of the error description.
    for (const char* refused : {"powerSpectrum", "Power Spectrum", "spectrogram", ""}) {
        try {
            json::decode<ResearchAnalysisKind>(Json(refused));
            ADD_FAILURE() << refused;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.kind(), json::DecodeError::Kind::dataCorrupted);
            EXPECT_EQ(e.description(), std::string("Unknown research analysis kind ") + refused);
        }
    }
    // A number is refused as well, though here only the exception type is fixed, not its kind or
    // message.
    EXPECT_THROW(json::decode<ResearchAnalysisKind>(Json(3)), json::DecodeError);
}

TEST(AnalysisParameterPresetRecord, DefaultWelch50) {
    const auto preset = AnalysisParameterPreset::defaultWelch50(kAt);
    EXPECT_EQ(preset.name, "Default Welch 50%");
    // Five of the eight kinds are supported. The vectors are compared element by element, so the
    // order is part of the expectation.
    EXPECT_EQ(preset.supportedAnalysisKinds,
              (std::vector<ResearchAnalysisKind>{
                  ResearchAnalysisKind::powerSpectrum, ResearchAnalysisKind::timeFrequency,
                  ResearchAnalysisKind::bandPowerTimeline, ResearchAnalysisKind::regionalBandPower,
                  ResearchAnalysisKind::aperiodicSpectralSlope}));
    EXPECT_EQ(preset.algorithm, PowerSpectrumAlgorithm::welch);
    EXPECT_EQ(preset.overlap, PowerSpectrumOverlapOption::fifty);
    EXPECT_EQ(preset.windowPresetName, "5 minutes");
    EXPECT_EQ(preset.displayMode, "Absolute");
    // Both lengths start unset, which is why the JSON test below first sees 12 keys.
    EXPECT_FALSE(preset.welchSegmentLengthSamples || preset.fftLengthSamples);
    EXPECT_EQ(preset.windowTaper, "Hann");
    EXPECT_EQ(preset.selectedBandNames,
              (std::vector<std::string>{"Infraslow", "Delta", "Theta", "Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(preset.chartPreference, "Compact research charts");
    // The single time passed in serves as both creation and update time.
    EXPECT_EQ(preset.createdAt, kAt);
    EXPECT_EQ(preset.updatedAt, kAt);

    // Two calls: different presets that differ only in the identifier.
    auto second = AnalysisParameterPreset::defaultWelch50(kAt);
    EXPECT_NE(second, preset);
    second.id = preset.id;
    EXPECT_EQ(second, preset);
}

TEST(AnalysisParameterPresetRecord, JsonForm) {
    auto preset = AnalysisParameterPreset::defaultWelch50(kAt);
    Json j = json::encode(preset);
    // The preset has 14 keys in full; the two unset lengths are left out here, and the second
    // count below includes them.
    EXPECT_EQ(keysOf(j).size(), 12u);
    EXPECT_FALSE(j.contains("welchSegmentLengthSamples") || j.contains("fftLengthSamples"));
    EXPECT_EQ(j.at("algorithm"), "Welch PSD");
    EXPECT_EQ(j.at("overlap"), "50%");
    EXPECT_EQ(j.at("createdAt"), "2025-01-31T09:05:00Z");
    EXPECT_EQ(json::decode<AnalysisParameterPreset>(j), preset);

    preset.welchSegmentLengthSamples = 1024;
    preset.fftLengthSamples = 2048;
    j = json::encode(preset);
    EXPECT_EQ(keysOf(j).size(), 14u);
    EXPECT_EQ(json::decode<AnalysisParameterPreset>(j), preset);

    // Older titles among the kinds read and are written back under the current title.
    Json older = j;
    // The older title is placed first to show that replacing it keeps the list order.
    older["supportedAnalysisKinds"] =
        Json::array({"Structural Band Power Comparison", "Power Spectral Analysis"});
    const auto read = json::decode<AnalysisParameterPreset>(older);
    EXPECT_EQ(read.supportedAnalysisKinds,
              (std::vector<ResearchAnalysisKind>{ResearchAnalysisKind::regionalBandPower,
                                                 ResearchAnalysisKind::powerSpectrum}));
    EXPECT_EQ(json::encode(read).at("supportedAnalysisKinds"),
              Json::array({"Channel Group Band Power Comparison", "Power Spectral Analysis"}));

    // One unknown kind, an unknown algorithm or overlap fails the preset.
    const std::pair<const char*, Json> damages[] = {
        {"supportedAnalysisKinds[1]", Json::array({"Spectrogram", "Power Spectrum"})},
        {"algorithm", Json("Welch")},
        {"overlap", Json("50")},
    };
    for (const auto& [path, bad] : damages) {
        Json damaged = j;
        // Cuts the path down to the top-level key: "supportedAnalysisKinds[1]" becomes
        // "supportedAnalysisKinds". For a path without a bracket, find returns npos and substr
        // keeps the whole text.
        const std::string key = std::string(path).substr(0, std::string(path).find('['));
        damaged[key] = bad;
        try {
            json::decode<AnalysisParameterPreset>(damaged);
            ADD_FAILURE() << path;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.pathText(), path);
        }
    }
    // The ten other required keys. The two lengths are not listed because a preset without them is
    // valid.
    for (const char* key :
         {"id", "name", "supportedAnalysisKinds", "windowPresetName", "displayMode", "windowTaper",
          "selectedBandNames", "chartPreference", "createdAt", "updatedAt"}) {
        Json damaged = j;
        damaged.erase(key);
        EXPECT_THROW(json::decode<AnalysisParameterPreset>(damaged), json::DecodeError) << key;
    }
}

TEST(ExcludedAnalysisWindowRecord, JsonForm) {
    // The values are positional, so they must follow the member order: identifier, recording,
    // title, note, start, duration, created, updated.
    const ExcludedAnalysisWindow w{*Uuid::parse("11111111-2222-4333-8444-555555555555"),
                                   *Uuid::parse("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee"),
                                   "Movement",
                                   "",
                                   10,
                                   5,
                                   kAt,
                                   kAt};
    const Json j = json::encode(w);
    EXPECT_EQ(keysOf(j), (std::set<std::string>{"id", "recordingId", "title", "note", "startTime", "duration",
                                                "createdAt", "updatedAt"}));
    EXPECT_EQ(j.at("recordingId"), "AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE");
    EXPECT_EQ(json::decode<ExcludedAnalysisWindow>(j), w);  // an empty note reads
    // All eight keys are required, including the note, which may be empty but not missing.
    for (const auto& key : keysOf(j)) {
        Json damaged = j;
        damaged.erase(key);
        EXPECT_THROW(json::decode<ExcludedAnalysisWindow>(damaged), json::DecodeError) << key;
    }
}

TEST(ExcludedAnalysisWindowRecord, OverlapIsStrictAtBothEndsAndKeepsOrder) {
    // Sets only what the overlap search and the comparison of results need.
    auto window = [](const char* title, double start, double duration) {
        ExcludedAnalysisWindow w;
        w.title = title;
        w.startTime = start;
        w.duration = duration;
        return w;
    };
    // The range [10, 20): windows that only touch it at 10 or 20 stay out.
    const std::vector<ExcludedAnalysisWindow> windows{
        window("late", 15, 10),  window("ends at start", 5, 5), window("starts at end", 20, 3),
        window("inside", 12, 1), window("covers", 0, 100),      window("early", 9.5, 1)};
    std::vector<std::string> titles;
    for (const auto& w : excludedWindowsOverlapping(windows, 10, 10)) titles.push_back(w.title);
    // A window is kept when it starts before the range ends and ends after the range starts.
    // "early" runs from 9.5 to 10.5 and counts, while "ends at start" stops at exactly 10 and does
    // not. The result follows the input order, not the start times.
    EXPECT_EQ(titles, (std::vector<std::string>{"late", "inside", "covers", "early"}));
    // With a zero duration, only "covers" (0 to 100) and "early" (9.5 to 10.5) have 10 strictly
    // inside.
    EXPECT_EQ(excludedWindowsOverlapping(windows, 10, 0).size(), 2U);  // a point: windows strictly around it
}
