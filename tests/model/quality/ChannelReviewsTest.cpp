/*
 * Pins the stored JSON form of preprocessing records and of the per-recording channel and ICA
 * reviews. Most tests encode a value, compare its key set, and decode it again, often through
 * text; others damage one key and check the path that the decode error reports. Small builders
 * supply shape-consistent decompositions and scans, so that each test changes just the part it is
 * about. The later tests separate three outcomes for an optional part: a missing key fails the
 * document, a wrong shape reads as absent, and an unknown version is kept aside. In the last two
 * cases encoding must give back the same JSON.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "preprocessing/BadChannelSuggestions.h"
#include "support/BadChannelScanFixture.h"
#include "model/quality/ChannelReviews.h"
#include "model/preprocessing/PreprocessingSteps.h"
#include "support/RecordContract.h"

using namespace nevo;
using namespace nevo::json;

using nevo::testing::failurePath;
using nevo::testing::keysOf;

namespace {

// Checks a table of enumerator and stored text in both directions, then checks that near misses
// are refused. E has to be named at the call, because it cannot be deduced from a nested braced
// list.
template <class E>
void expectRawTexts(std::initializer_list<std::pair<E, const char*>> table) {
    for (const auto& [value, raw] : table) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(encode(value), raw);
        EXPECT_EQ(decode<E>(Json(raw)), value);
        // Letter case and spacing count.
        std::string upper = raw;
        // The cast to unsigned char is needed because toupper is undefined for a negative char
        // value.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Texts that are already all capitals, such as "ASR" and "ICA", equal their upper-case
        // form and would decode, so the refusal is not expected for them.
        if (upper != raw) {
            EXPECT_THROW((void)decode<E>(Json(upper)), DecodeError);
        }
        EXPECT_THROW((void)decode<E>(Json(std::string(raw) + " ")), DecodeError);
    }
}

// Builds a decomposition whose dimensions agree. Mixing has one row per channel and unmixing one
// row per component: with 4 channels and 3 components, mixing is 4 rows of 3 and unmixing 3 rows
// of 4. The damage test relies on this, since one removed element must be the sole mismatch.
ICADecomposition decomposition(std::size_t channels, std::size_t components) {
    ICADecomposition d;
    for (std::size_t c = 0; c < channels; ++c) {
        d.channelIndexes.push_back(static_cast<std::int64_t>(c));
        d.channelLabels.push_back("E" + std::to_string(c));
        d.mixing.push_back(std::vector<double>(components, 0.1));
    }
    for (std::size_t i = 0; i < components; ++i) {
        d.unmixing.push_back(std::vector<double>(channels, 0.2));
        // Equal shares that add up to 1, for example 0.5 each with two components.
        d.varianceShare.push_back(1.0 / static_cast<double>(components));
        // Default scores leave the label at its initial value, which the summary test sees printed
        // as "Brain".
        d.scores.push_back(ICAComponentScores{});
    }
    d.sampleRate = 256;
    d.seed = 20261129;
    return d;
}

using testsupport::clean;
using testsupport::scanWith;

}  // namespace

TEST(PreprocessingRecordTexts, RawTextsOfEveryEnumeration) {
    using R = SuggestedBadChannelReason;
    // The texts are what stored documents contain, and some differ from the enumerator name:
    // dropout is written as "dropout_or_invalid_samples". Renaming an enumerator leaves documents
    // readable; changing a text does not.
    expectRawTexts<R>({{R::flatline, "flatline"},
                       {R::extremeVariance, "extreme_variance"},
                       {R::highLineNoise, "high_line_noise"},
                       {R::clipping, "clipping"},
                       {R::dropout, "dropout_or_invalid_samples"},
                       {R::lowNeighborCorrelation, "low_neighbor_correlation"},
                       {R::outlierKurtosis, "outlier_kurtosis_or_range"},
                       {R::highFrequencyNoise, "high_frequency_noise"},
                       {R::bridged, "bridged"}});
    using D = SuggestedBadChannelDecision;
    // Here no text matches its enumerator except "ignored"; a pending decision is stored as
    // "suggested".
    expectRawTexts<D>(
        {{D::pending, "suggested"}, {D::confirmed, "user_confirmed_bad"}, {D::ignored, "ignored"}});
    using K = PreprocessingStepKind;
    expectRawTexts<K>({{K::manualBadChannels, "Manual bad channels"},
                       {K::suggestedBadChannels, "Suggested bad channels"},
                       {K::driftDetection, "Drift detection"},
                       {K::detrend, "Detrend"},
                       {K::highPassPreview, "High-pass preview"},
                       {K::rereference, "Re-reference"},
                       {K::asr, "ASR"},
                       {K::ica, "ICA"},
                       {K::scalpLayout, "Scalp electrode layout"},
                       {K::lineNoiseNotch, "Line-noise notch"}});
    // The helper tries only the fully upper-case form, so a lower-case first letter is tried
    // separately.
    EXPECT_THROW((void)decode<K>(Json("manual bad channels")), DecodeError);
}

TEST(PreprocessingRecords, StepsWindowsMarksAndSuggestions) {
    PreprocessingStepRecord step;
    step.kind = PreprocessingStepKind::suggestedBadChannels;
    step.summary = "2 channels suggested";
    step.parameters = {{"detectorVersion", "1"}, {"sensitivity", "standard"}};
    step.affectedChannels = {"T3", "O1"};
    step.affectedWindows = {{Uuid::random(), 10, 5, "movement"}};
    step.affectedComponents = {0, 3};
    const Json j = encode(step);
    // The step never sets its warnings, yet the key is expected: an empty list is written out and
    // not left off.
    EXPECT_EQ(keysOf(j), (std::set<std::string>{"id", "kind", "summary", "parameters", "affectedChannels",
                                                "affectedWindows", "affectedComponents", "warnings"}));
    EXPECT_EQ(decode<PreprocessingStepRecord>(j), step);
    // Member order of the parameters carries no meaning; the order of a list does.
    Json reordered = parse(R"({"sensitivity":"standard","detectorVersion":"1"})");
    // Starts from the encoded step and swaps a single member, so a difference after decoding can
    // come only from that member.
    Json other = j;
    other["parameters"] = reordered;
    EXPECT_EQ(decode<PreprocessingStepRecord>(other), step);
    other["affectedChannels"] = Json::array({"O1", "T3"});
    EXPECT_NE(decode<PreprocessingStepRecord>(other), step);
    // An empty warnings list is valid but a missing one is not, and the error names the absent
    // key.
    Json noWarnings = j;
    noWarnings.erase("warnings");
    EXPECT_EQ(failurePath<PreprocessingStepRecord>(noWarnings), "warnings");
    Json window = j;
    // For an element inside a list, the error path carries the list name, the zero-based index and
    // the missing key.
    window["affectedWindows"][0].erase("label");
    EXPECT_EQ(failurePath<PreprocessingStepRecord>(window), "affectedWindows[0].label");

    BadChannelMark mark{Uuid::random(), 4, "T3", "loose", Timestamp::fromUnixSeconds(100), true};
    EXPECT_EQ(keysOf(encode(mark)).size(), 6u);
    EXPECT_EQ(decode<BadChannelMark>(encode(mark)), mark);

    // Only the id and one reason are set. The measurements, sensitivity and detector version stay
    // unset, and reading the encoded form must leave them unset instead of filling in defaults.
    SuggestedBadChannel legacy;
    legacy.id = Uuid::random();
    legacy.reasons = {SuggestedBadChannelReason::dropout};
    Json legacyJson = encode(legacy);
    EXPECT_EQ(keysOf(legacyJson).size(), 11u);
    EXPECT_EQ(legacyJson["userDecision"], "suggested");
    const auto read = decode<SuggestedBadChannel>(legacyJson);
    EXPECT_FALSE(read.measurements || read.sensitivity || read.detectorVersion);
    legacyJson["detectorVersion"] = 2;
    EXPECT_EQ(decode<SuggestedBadChannel>(legacyJson).detectorVersion, 2);
    // The first reason is valid and the second is not, so the path must end in index 1. This shows
    // that the index is that of the failing element, not just of the list.
    legacyJson["reasons"] = Json::array({"bridged", "flat"});
    EXPECT_EQ(failurePath<SuggestedBadChannel>(legacyJson), "reasons[1]");
    // The bad reasons are cleared first, otherwise their error could be reported in place of the
    // one wanted next. The criterion then fails although "flatline" is a valid reason text:
    // criteria and reasons do not share their texts.
    legacyJson["reasons"] = Json::array();
    legacyJson["measurements"] = Json::array({Json{{"criterion", "flatline"}, {"value", 1}, {"limit", 1}}});
    EXPECT_EQ(failurePath<SuggestedBadChannel>(legacyJson), "measurements[0].criterion");
}

TEST(PreprocessingRecords, ComponentRemovalCarriesItsVersionAndSummarises) {
    // Components 0, 2, 3 and 11 get labels of their own below; the other fifteen keep the default.
    ICADecomposition d = decomposition(19, 19);
    d.scores[0].label = ICAComponentLabel::eye;
    d.scores[2].label = ICAComponentLabel::heart;
    d.scores[3].label = ICAComponentLabel::muscle;
    d.scores[11].label = ICAComponentLabel::lineNoise;
    PreprocessingICARemoval removal{7, d, {}};
    // Version 7 has to survive a trip through serialized text, so the reader hands back the stored
    // number and does not replace it with a current one.
    EXPECT_EQ(decode<PreprocessingICARemoval>(parse(serialize(encode(removal)))).version, 7);
    EXPECT_EQ(keysOf(encode(removal)), (std::set<std::string>{"version", "decomposition", "removed"}));

    // The summary lists components in ascending order whatever the order of the removed list: {3,
    // 0, 11} prints as IC00, IC03, IC11. Index 25 lies outside the 19 components and has no label
    // to look up, so it prints as a bare "IC25".
    const std::pair<std::vector<std::int64_t>, const char*> cases[] = {
        {{}, "Extended Infomax, 19 components of 19 channels; removed none."},
        {{2}, "Extended Infomax, 19 components of 19 channels; removed IC02 Heart."},
        {{3, 0, 11},
         "Extended Infomax, 19 components of 19 channels; removed IC00 Eye, IC03 Muscle, IC11 Line noise."},
        {{25, 1}, "Extended Infomax, 19 components of 19 channels; removed IC01 Brain, IC25."},
    };
    for (const auto& [removed, text] : cases) {
        removal.removed = removed;
        EXPECT_EQ(removal.summaryText(), text);
    }
    // With 101 components, index 100 exists and prints in full as "IC100"; two digits are a
    // minimum width, not a limit.
    removal.decomposition = decomposition(120, 101);
    removal.removed = {100};
    EXPECT_EQ(removal.summaryText(),
              "Extended Infomax, 101 components of 120 channels; removed IC100 Brain.");
}

TEST(RecordingReviews, BadChannelReviewJsonForm) {
    RecordingBadChannelReview review;
    // An untouched review writes five keys. The scan and the update time join them only once they
    // are set, which gives the seven keys counted at the end of this test.
    const Json fresh = encode(review);
    EXPECT_EQ(keysOf(fresh),
              (std::set<std::string>{"sensitivity", "markedBad", "kept", "notes", "interpolates"}));
    EXPECT_EQ(fresh["sensitivity"], "standard");
    EXPECT_EQ(decode<RecordingBadChannelReview>(fresh), review);

    Json noSensitivity = fresh;
    // The fresh review holds the default sensitivity, but a reader must not assume it: without the
    // key, decoding fails.
    noSensitivity.erase("sensitivity");
    EXPECT_EQ(failurePath<RecordingBadChannelReview>(noSensitivity), "sensitivity");

    Json withNotes = fresh;
    // JSON object keys are text, so channel indexes are written as decimal strings and turned back
    // into integers when read.
    withNotes["notes"] = Json{{"2", "loose"}, {"10", "bridged with 11"}};
    const auto notes = decode<RecordingBadChannelReview>(withNotes).notes;
    EXPECT_EQ(notes, (std::map<std::int64_t, std::string>{{2, "loose"}, {10, "bridged with 11"}}));
    // A channel label is not an index. The key that cannot be converted becomes the last part of
    // the error path.
    withNotes["notes"]["Fp1"] = "x";
    EXPECT_EQ(failurePath<RecordingBadChannelReview>(withNotes), "notes.Fp1");

    review.scan = scanWith({clean(0, "Fp1")});
    review.updatedAt = Timestamp::fromUnixSeconds(10);
    review.notes = {{3, "n"}};
    const Json full = encode(review);
    EXPECT_EQ(keysOf(full).size(), 7u);
    EXPECT_EQ(full["notes"]["3"], "n");
    EXPECT_EQ(decode<RecordingBadChannelReview>(parse(serialize(full))), review);
}

TEST(RecordingReviews, EmptinessAndDecisions) {
    RecordingBadChannelReview review;
    EXPECT_TRUE(review.isEmpty());
    review.updatedAt = Timestamp::fromUnixSeconds(1);
    // A timestamp alone does not make a review non-empty, since it records no decision about a
    // channel.
    EXPECT_TRUE(review.isEmpty());
    const std::function<void(RecordingBadChannelReview&)> edits[] = {
        [](auto& r) { r.sensitivity = BadChannelSensitivity::strict; },
        [](auto& r) { r.markedBad = {1}; },
        [](auto& r) { r.kept = {1}; },
        [](auto& r) {
            r.notes = {{1, "x"}};
        },
        [](auto& r) { r.interpolates = true; },
        [](auto& r) { r.scan = BadChannelScanSummary{}; },
        [](auto& r) {
            r.unreadScan = Json{{"version", 2}};
        },
    };
    // Each edit is applied to a new review, which shows that it is enough on its own to make the
    // review non-empty. A default scan without channels counts, and so does a kept scan of unknown
    // version.
    for (const auto& edit : edits) {
        RecordingBadChannelReview r;
        edit(r);
        EXPECT_FALSE(r.isEmpty());
    }

    // Channel 2 is deliberately in both lists, to find out which one wins once a scan exists.
    review.markedBad = {2};
    review.kept = {2, 5};
    EXPECT_TRUE(suggestedBadChannels(review).empty());  // no scan, no suggestions

    // Ten flat seconds on an otherwise clean channel are enough to have it suggested at the
    // default sensitivity.
    auto flat = [](std::int64_t index, std::string label) {
        auto c = clean(index, std::move(label));
        c.flatSeconds = 10;
        return c;
    };
    // Three flat channels and one clean one give three suggestions. Channel 2 is marked and kept,
    // and the mark wins, so it is confirmed; channel 5 is only kept, so it is ignored; channel 7
    // is in neither list and stays pending.
    review.scan = scanWith({flat(2, "C3"), flat(5, "C4"), flat(7, "Pz"), clean(8, "Oz")});
    const auto suggested = suggestedBadChannels(review);
    ASSERT_EQ(suggested.size(), 3u);
    std::map<std::int64_t, SuggestedBadChannelDecision> decisions;
    // Keyed by channel index, so the checks do not depend on the order in which suggestions are
    // returned.
    for (const auto& s : suggested) decisions[s.channelIndex] = s.userDecision;
    EXPECT_EQ(decisions[2], SuggestedBadChannelDecision::confirmed);
    EXPECT_EQ(decisions[5], SuggestedBadChannelDecision::ignored);
    EXPECT_EQ(decisions[7], SuggestedBadChannelDecision::pending);
}

TEST(RecordingReviews, ICAReviewJsonForm) {
    // Unlike the channel review, this one has no required key: an empty object reads as a default
    // review and is written back as an empty object.
    const auto empty = decode<RecordingICAReview>(Json::object());
    EXPECT_EQ(empty, RecordingICAReview{});
    EXPECT_EQ(encode(empty), Json::object());

    RecordingICAReview review;
    // An empty list of removed components is different from no list. The first is written as an
    // empty array, the second leaves the key out.
    review.removed = std::vector<std::int64_t>{};
    EXPECT_EQ(encode(review), (Json{{"removed", Json::array()}}));
    review.decomposition = decomposition(3, 2);
    // The optional must hold a value before its windows are assigned through the arrow on the next
    // line.
    review.stretchScan = BadStretchScanSummary{};
    review.stretchScan->windows = {{1, 1, {0, 0, 1}, 4.5}};
    review.updatedAt = Timestamp::fromUnixSeconds(5);
    review.removed = std::vector<std::int64_t>{1};
    const Json j = encode(review);
    EXPECT_EQ(keysOf(j), (std::set<std::string>{"stretchScan", "updatedAt", "decomposition", "removed"}));
    EXPECT_EQ(decode<RecordingICAReview>(parse(serialize(j))), review);
    Json broken = j;
    // A key missing from a nested part of known version fails the whole document, with the nested
    // path in the error.
    broken["decomposition"].erase("mixing");
    EXPECT_EQ(failurePath<RecordingICAReview>(broken), "decomposition.mixing");
}

TEST(RecordingReviews, PartsOfUnknownVersionAreKeptAndWrittenBackUnchanged) {
    // A future layout: other keys, some of ours missing.
    const Json futureScan = parse(R"({"version": 2, "channels": [{"index": 0, "verdict": "bad"}]})");
    const Json futureStretches = parse(R"({"version": 3, "windows": "compressed"})");
    const Json futureDecomposition = parse(R"({"version": 9, "method": "Picard", "sources": [[1, 2]]})");

    // Starts from an encoded default review because the reader demands keys such as sensitivity;
    // only the scan is foreign.
    Json bad = encode(RecordingBadChannelReview{});
    bad["scan"] = futureScan;
    RecordingBadChannelReview review = decode<RecordingBadChannelReview>(bad);
    EXPECT_FALSE(review.scan);
    // The typed scan stays empty and the raw JSON is held beside it. Suggestions therefore behave
    // as if there were no scan, while the review still counts as non-empty and gets saved.
    EXPECT_EQ(review.unreadScan, futureScan);
    EXPECT_TRUE(suggestedBadChannels(review).empty());
    EXPECT_FALSE(review.isEmpty());
    EXPECT_EQ(encode(review), bad);

    Json ica =
        Json{{"stretchScan", futureStretches}, {"decomposition", futureDecomposition}, {"removed", {0}}};
    RecordingICAReview icaReview = decode<RecordingICAReview>(ica);
    EXPECT_FALSE(icaReview.stretchScan);
    EXPECT_FALSE(icaReview.decomposition);
    // Compares serialized text, so the kept parts must also come out in the same written form.
    EXPECT_EQ(serialize(encode(icaReview)), serialize(ica));

    // Any stored version other than the one this program reads is kept, however it is spelled.
    for (const char* version : {"2.0", "18446744073709551615", "-1", "1e30"}) {
        SCOPED_TRACE(version);
        Json document = Json{{"decomposition", Json{{"version", parse(version)}}}};
        const auto kept = decode<RecordingICAReview>(document);
        EXPECT_FALSE(kept.decomposition);
        EXPECT_EQ(encode(kept), document);
    }
    // Version 1 is read strictly: its missing keys fail the document.
    EXPECT_EQ(failurePath<RecordingICAReview>(Json{{"decomposition", Json{{"version", 1.0}}}}),
              "decomposition.method");

    // A new result replaces what was kept.
    review.setScan(scanWith({clean(0, "Fp1")}));
    // The typed scan and the kept JSON share the one key "scan", so setting a result has to drop
    // the kept one.
    EXPECT_FALSE(review.unreadScan);
    EXPECT_EQ(encode(review)["scan"]["version"], 1);
    icaReview.setDecomposition(decomposition(2, 2));
    // Setting no value also discards the kept stretches, so their key disappears. The removed list
    // came from the decoded document and is not touched by either setter.
    icaReview.setStretchScan(std::nullopt);
    EXPECT_EQ(keysOf(encode(icaReview)), (std::set<std::string>{"decomposition", "removed"}));
}

TEST(RecordingReviews, DamagedMatricesAndListsReadAsAbsentButAreNotLost) {
    RecordingICAReview review;
    // With 4 channels and 3 components the two matrices differ in shape, so rows and columns
    // cannot be confused unnoticed.
    review.decomposition = decomposition(4, 3);
    review.stretchScan = BadStretchScanSummary{};
    review.stretchScan->windows = {{1, 1, {0, 0, 1}, 4.5}};
    review.removed = std::vector<std::int64_t>{2};
    const Json good = encode(review);

    // One way to spoil the JSON, with flags for which of the two parts must still be readable
    // afterwards.
    struct Damage {
        const char* name;
        std::function<void(Json&)> apply;
        bool decompositionKept;
        bool stretchesKept;
    };
    // Every entry leaves the expected keys in place and breaks only a length. For example, row 2
    // of unmixing has four values and loses the one at index 3, and a window's three counts become
    // two.
    const Damage damages[] = {
        {"unmixing row too short", [](Json& j) { j["decomposition"]["unmixing"][2].erase(3); }, false, true},
        {"mixing lacks a row", [](Json& j) { j["decomposition"]["mixing"].erase(0); }, false, true},
        {"scores shorter than components", [](Json& j) { j["decomposition"]["scores"].erase(0); }, false,
         true},
        {"labels shorter than channels", [](Json& j) { j["decomposition"]["channelLabels"].erase(1); }, false,
         true},
        {"left-out stretch of one value",
         [](Json& j) { j["decomposition"]["leftOutStretches"] = Json::array({Json::array({3.0})}); }, false,
         true},
        {"window with two counts", [](Json& j) { j["stretchScan"]["windows"][0]["over"].erase(2); }, true,
         false},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Works on a fresh copy, so that damage from one entry does not carry over to the next.
        Json damaged = good;
        damage.apply(damaged);
        const auto read = decode<RecordingICAReview>(damaged);
        // The parts are judged separately: a broken decomposition leaves the stretch scan readable
        // and the other way round, and the removed list is read in each case.
        EXPECT_EQ(read.decomposition.has_value(), damage.decompositionKept);
        EXPECT_EQ(read.stretchScan.has_value(), damage.stretchesKept);
        EXPECT_EQ(read.removed, std::vector<std::int64_t>{2});
        // Nothing is dropped on the next save.
        EXPECT_EQ(encode(read), damaged);
    }
}
