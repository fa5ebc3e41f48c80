/*
 * Checks the sample data behind the user guide's figures: a recording and its channels, electrode
 * values, bad-channel suggestions, an ICA decomposition and the source courses. All but the last
 * test read one shared build, while the last makes two more and compares them whole. Identifiers
 * come from a counter passed into the build, so equal builds can compare equal. The muscle test
 * replays the random draws itself, so it also pins the seed and the order in which the courses are
 * drawn.
 */
#include "guide/figures/UserGuideSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "base/SplitMix64.h"

namespace nevo::guide::figures {
namespace {

// Identifiers 1, 2, 3, ... so that two builds can be compared whole.
std::function<Uuid()> countingIDs() {
    // Held by shared pointer because copying a std::function copies its lambda: every copy must
    // advance the same counter or identifiers would repeat. Being one byte, the counter wraps
    // after 255, so one function gives at most 256 distinct identifiers.
    auto next = std::make_shared<std::uint8_t>(0);
    return [next] {
        std::array<std::uint8_t, 16> bytes{};
        bytes[15] = ++*next;
        return Uuid(bytes);
    };
}

const UserGuideSamples& samples() {
    // Built on the first call and kept for the whole process; tests get a const reference, so none
    // can alter what another reads.
    static const UserGuideSamples built = buildUserGuideSamples(countingIDs());
    return built;
}

TEST(UserGuideSamplesTest, RecordingHasTheFixedIdentityAndTheSampleChannels) {
    const auto& s = samples();
    const Recording& r = s.recording;
    EXPECT_EQ(r.id.text(), "6E1C0D3A-1B7E-4F0A-9C55-0000000000A1");
    EXPECT_EQ(r.displayName, "Sample");
    EXPECT_EQ(r.anonymizedRecordingId, "QVR-SAMPLE");
    EXPECT_EQ(r.sandboxRelativePath, "Recordings/sample.edf");
    EXPECT_EQ(r.format, RecordingFormat::edf);
    EXPECT_EQ(r.durationSeconds, 300);
    EXPECT_EQ(r.previewDurationSeconds, 300);
    EXPECT_EQ(r.channelCount, 33);
    EXPECT_EQ(r.importedAt.unixSeconds(), 0);
    EXPECT_TRUE(r.relativeStartTimeOnly);
    EXPECT_FALSE(r.exactStartDateRetained);
    EXPECT_FALSE(r.storageSchemaVersion || r.originalFileNameHash || r.lastOpenedAt || r.montagePreset ||
                 r.electrodeLayout || r.badChannelReview || r.icaReview || r.viewerFilter);
    EXPECT_EQ(r.channels, s.channels);
    // A wrong count ends the test here, before the loop uses positions to index the label table.
    ASSERT_EQ(s.channels.size(), 33U);
    std::set<Uuid> ids;
    for (std::size_t i = 0; i < s.channels.size(); ++i) {
        const EDFChannel& c = s.channels[i];
        EXPECT_EQ(c.index, static_cast<std::int64_t>(i));
        EXPECT_EQ(c.label, kUserGuideChannelLabels[i]);
        EXPECT_EQ(r.selectedChannelIndexes[i], c.index);
        EXPECT_EQ(c.physicalDimension, "uV");
        EXPECT_EQ(c.physicalMin, -3200);
        EXPECT_EQ(c.digitalMax, 32767);
        EXPECT_EQ(c.sampleRate, 256);
        EXPECT_FALSE(c.isAnnotationChannel || c.prefiltering || c.bytesPerSample || c.isTriggerStatusChannel);
        ids.insert(c.id);
    }
    // A set drops duplicates, so 33 entries mean that no two channels share an identifier.
    EXPECT_EQ(ids.size(), 33U);
}

TEST(UserGuideSamplesTest, ElectrodeValuesRiseTowardsTheBackAndSkipWhatIsNoScalpSite) {
    const auto& values = samples().electrodeValues;
    EXPECT_EQ(values.size(), 33U);
    EXPECT_TRUE(values.contains("Af3"));  // keyed by the channel's own label
    EXPECT_DOUBLE_EQ(values.at("Fp1"), 18);
    EXPECT_DOUBLE_EQ(values.at("F7"), 18);
    std::vector<std::pair<double, std::string>> ranked;
    for (const auto& [label, value] : values) {
        EXPECT_GE(value, 18);
        EXPECT_LE(value, 178);
        ranked.emplace_back(value, label);
    }
    // Sorting through reverse iterators puts the largest value first; the value leads each pair,
    // so labels only break ties.
    std::sort(ranked.rbegin(), ranked.rend());
    std::set<std::string> top{ranked[0].second, ranked[1].second, ranked[2].second};
    EXPECT_EQ(top, (std::set<std::string>{"O1", "Oz", "O2"}));

    // Only Fp1 and O2 name a single scalp site: EKG and Status are other signals and Fp1-F7 is a
    // pair, so two of five remain.
    constexpr std::array<std::string_view, 5> mixed{"EKG", "Fp1", "Status", "Fp1-F7", "O2"};
    const auto some = userGuideElectrodeValues(mixed);
    EXPECT_EQ(some.size(), 2U);
    EXPECT_TRUE(some.contains("Fp1") && some.contains("O2"));
}

TEST(UserGuideSamplesTest, SuggestionsConfirmT10AndT8AndLeaveTheRestPending) {
    const auto& list = samples().badChannelSuggestions;
    std::set<std::string> labels;
    for (const auto& s : list) {
        labels.insert(s.channelLabel);
        const bool confirmed = s.channelLabel == "T10" || s.channelLabel == "T8";
        EXPECT_EQ(s.userDecision,
                  confirmed ? SuggestedBadChannelDecision::confirmed : SuggestedBadChannelDecision::pending)
            << s.channelLabel;
    }
    // The loop would also pass on a list without these two channels, so their presence is checked
    // separately.
    EXPECT_TRUE(labels.contains("T10"));
    EXPECT_TRUE(labels.contains("T8"));
}

TEST(UserGuideSamplesTest, DecompositionCarriesTheFitValuesAndInvertsTheMixing) {
    const auto& s = samples();
    const ICADecomposition& d = s.decomposition;
    // The 300 s recording less the stretches 21 to 23 s and 147 to 148 s leaves 297 s.
    EXPECT_EQ(d.fitSeconds, 297);
    EXPECT_EQ(d.decimation, 4);
    // At 128 samples a second, keeping one in 4 leaves 32 a second, and 297 * 32 = 9504.
    EXPECT_EQ(d.fitSamples, 9504);
    EXPECT_EQ(d.leftOutStretches, (std::vector<std::vector<double>>{{21, 23}, {147, 148}}));
    EXPECT_EQ(d.rank, 18);
    EXPECT_EQ(d.method, "Extended Infomax");
    EXPECT_EQ(d.seed, 20261129U);
    EXPECT_TRUE(d.hasValidShape());
    ASSERT_EQ(d.unmixing.size(), 18U);
    ASSERT_EQ(d.mixing.size(), 19U);
    for (std::size_t g = 0; g < 18; ++g)
        for (std::size_t h = 0; h < 18; ++h) {
            double product = 0;
            // Unmixing (18 x 19) times mixing (19 x 18) must give the 18 x 18 identity. The
            // reverse product could not be an identity, as rank 18 is below the 19 channels.
            for (std::size_t i = 0; i < 19; ++i) product += d.unmixing[g][i] * d.mixing[i][h];
            EXPECT_NEAR(product, g == h ? 1.0 : 0.0, 1e-9);
        }
    double shares = 0;
    for (std::size_t i = 0; i < d.varianceShare.size(); ++i) {
        shares += d.varianceShare[i];
        if (i > 0) {
            EXPECT_GE(d.varianceShare[i - 1], d.varianceShare[i]);  // strongest first
        }
    }
    EXPECT_NEAR(shares, 1, 1e-12);
    EXPECT_EQ(s.componentLine(), "18 components from 19 channels");
    EXPECT_EQ(s.removalStart.removed, d.artefactComponentIndexes());
    EXPECT_EQ(s.removalStart.selected, 0);
    EXPECT_FALSE(s.removalStart.showsGrid);
    EXPECT_EQ(s.componentImages.size(), 18U);
    for (const auto& [index, image] : s.componentImages) {
        EXPECT_EQ(image.width, 120);
        EXPECT_TRUE(image.valid());
    }
    ASSERT_EQ(s.traces.channels.size(), 19U);
    // 10 s at 128 samples a second.
    EXPECT_EQ(s.traces.channels[0].size(), 1280U);
    EXPECT_EQ(s.traces.courses.size(), 18U);
    ASSERT_TRUE(s.recordingMap && s.capMap);
    EXPECT_FALSE(s.recordingMap->electrodes.empty());
    EXPECT_FALSE(s.capMap->electrodes.empty());
}

// The muscle course is the fifth source drawn: after four courses of 1,280 normal draws each.
TEST(UserGuideSamplesTest, MuscleSourceIsLouderStrictlyBetweenFourAndSixSeconds) {
    SplitMix64 rng(kUserGuideSampleSeed);
    // Each normal takes two uniform draws, so 4 * 1280 * 2 = 10240 steps are skipped. This relies
    // on uniform() advancing the generator once, as next() does.
    for (int i = 0; i < 4 * 1280 * 2; ++i) rng.next();
    std::vector<double> normals;
    for (int j = 0; j < 1280; ++j) {
        const double u1 = rng.uniform();
        const double u2 = rng.uniform();
        // Box-Muller, using the cosine half only. The floor of 1e-12 keeps a zero draw from
        // reaching the logarithm.
        normals.push_back(std::sqrt(-2 * std::log(std::max(u1, 1e-12))) *
                          std::cos(2 * std::numbers::pi * u2));
    }
    const auto& sources = samples().sources;
    // The course is found by its values, not its position: sample 0 is in the quiet part (0.4) and
    // sample 600, at about 4.69 s, in the loud part (1.6). The match is exact, so the scaling must
    // happen in double before the conversion to float.
    const auto muscle = std::find_if(sources.begin(), sources.end(), [&](const UserGuideSampleSource& s) {
        return std::abs(s.course[0] - static_cast<float>(normals[0] * 0.4)) == 0 &&
               std::abs(s.course[600] - static_cast<float>(normals[600] * 1.6)) == 0;
    });
    ASSERT_NE(muscle, sources.end());
    // Samples on both sides of each edge: 512 and 768 themselves stay at 0.4, while 513 and 767
    // are already at 1.6.
    for (const int j : {511, 512, 513, 767, 768, 769}) {
        const double factor = j > 512 && j < 768 ? 1.6 : 0.4;  // 512 is 4.0 s, 768 is 6.0 s
        EXPECT_EQ(muscle->course[static_cast<std::size_t>(j)], static_cast<float>(normals[j] * factor)) << j;
    }
}

TEST(UserGuideSamplesTest, TwoBuildsAreIdentical) {
    // Each build gets its own counter starting at 1; a shared one would give the second build
    // different identifiers.
    UserGuideSamples first = buildUserGuideSamples(countingIDs());
    UserGuideSamples second = buildUserGuideSamples(countingIDs());
    // The suggestion rule gives each suggestion a new identifier.
    for (auto* s : {&first, &second})
        for (auto& suggestion : s->badChannelSuggestions) suggestion.id = Uuid();
    EXPECT_TRUE(first == second);
}

}  // namespace
}  // namespace nevo::guide::figures
