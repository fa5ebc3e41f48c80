/*
 * Pins down how a free-form channel label becomes a scalp electrode name. A label is split into
 * upper-case tokens, leading noise words are dropped, a trailing reference may be stripped, and
 * what remains is looked up in a set of known names. The tests cover the whole resolution first,
 * then the token and suffix steps it can be explained by, then the tables of positions, aliases
 * and references, and last the JSON form of a resolution. Expected texts are compared in full, so
 * a changed warning or key fails here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/json/Json.h"
#include "signal/ScalpLabels.h"

namespace nevo {
namespace {

using Status = ScalpLabelResolutionStatus;

// One row of the table: the input label and the fields expected of its resolution. In the rows
// below, canonical is set just for recognized labels and warning just for the others, so a skipped
// channel always comes with a reason.
struct LabelCase {
    std::string label;
    Status status;
    std::optional<std::string> canonical;
    std::string candidate;
    std::optional<std::string> warning;
};

// The label goes into the sentence as typed, not in its normalised form: 'C3x' is quoted although
// the candidate is C3X.
std::string notRecognized(const std::string& label) {
    return "Channel label '" + label +
           "' was not recognized as an explicit 10-20 / 10-10 scalp electrode and was skipped.";
}
std::string ambiguous(const std::string& label) {
    return "Ambiguous scalp channel label '" + label +
           "' contains multiple electrode tokens and was skipped.";
}
const std::string kEmpty = "Empty channel label was skipped for scalp layout recognition.";

TEST(ScalpLabelResolution, EveryDocumentedLabel) {
    // The candidate shows which route matched. Where stripping one suffix from the joined tokens
    // leaves a known name, it is the joined text: 'C3-M2' gives C3M2. Otherwise the tokens are
    // joined by spaces: 'C3 A1 REF' stays spaced, since dropping REF leaves C3A1, which is no
    // electrode. Order matters too: 'C3-A2' is C3 against a reference, but 'A2 C3' is ambiguous
    // because C3 is not a reference.
    const std::vector<LabelCase> cases = {
        {"Fp1", Status::recognized, "FP1", "FP1", std::nullopt},
        {"FP1", Status::recognized, "FP1", "FP1", std::nullopt},
        {"EEG Fp1", Status::recognized, "FP1", "FP1", std::nullopt},
        {"EEGFp1", Status::recognized, "FP1", "EEGFP1", std::nullopt},
        {"EEG Fp1-REF", Status::recognized, "FP1", "FP1REF", std::nullopt},
        {"Fp1 A2", Status::recognized, "FP1", "FP1A2", std::nullopt},
        {"C3-M2", Status::recognized, "C3", "C3M2", std::nullopt},
        {"C3-A2", Status::recognized, "C3", "C3A2", std::nullopt},
        {"A1-A2", Status::recognized, "A1", "A1A2", std::nullopt},
        {"Fz", Status::recognized, "FZ", "FZ", std::nullopt},
        {"FPz", Status::recognized, "FPZ", "FPZ", std::nullopt},
        {"fpZ", Status::recognized, "FPZ", "FPZ", std::nullopt},
        {"Fp1-F7", Status::ambiguous, std::nullopt, "FP1 F7", ambiguous("Fp1-F7")},
        {"A2 C3", Status::ambiguous, std::nullopt, "A2 C3", ambiguous("A2 C3")},
        {"C3 A1 REF", Status::recognized, "C3", "C3 A1 REF", std::nullopt},
        {"C3 AVG REF", Status::recognized, "C3", "C3 AVG REF", std::nullopt},
        {"   ", Status::unknown, std::nullopt, "", kEmpty},
        {"", Status::unknown, std::nullopt, "", kEmpty},
        {" \t\n", Status::unknown, std::nullopt, "", kEmpty},
        {"EEG", Status::unknown, std::nullopt, "EEG", notRecognized("EEG")},
        {"Status", Status::unknown, std::nullopt, "STATUS", notRecognized("Status")},
        {"ECG", Status::unknown, std::nullopt, "ECG", notRecognized("ECG")},
        {"Fp1 \u00b5V", Status::recognized, "FP1", "FP1 UV", std::nullopt},
        {"Fp1 \u03bcV", Status::recognized, "FP1", "FP1 UV", std::nullopt},
        {"T3", Status::recognized, "T3", "T3", std::nullopt},
        {"T7", Status::recognized, "T7", "T7", std::nullopt},
        // Whitespace and line breaks around a label are trimmed for the sentence only.
        {"  Fp1-F7\n", Status::ambiguous, std::nullopt, "FP1 F7", ambiguous("Fp1-F7")},
        // Tokens before the first electrode are never looked at; a partial name is no match.
        {"Chin C3", Status::recognized, "C3", "CHIN C3", std::nullopt},
        {"C3x", Status::unknown, std::nullopt, "C3X", notRecognized("C3x")},
        {"C3 F4 REF", Status::ambiguous, std::nullopt, "C3 F4 REF", ambiguous("C3 F4 REF")},
    };
    const auto known = standardScalpLabelSet();
    for (const auto& c : cases) {
        // Names the row in a failure message, since all rows share the same checks.
        SCOPED_TRACE("label '" + c.label + "'");
        const auto r = ScalpLabelResolution::resolve(c.label, known);
        EXPECT_EQ(r.originalLabel, c.label);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.canonicalLabel, c.canonical);
        EXPECT_EQ(r.normalizedCandidate, c.candidate);
        EXPECT_EQ(r.warning, c.warning);
    }
}

TEST(ScalpLabelResolution, CallersSetOfKnownNamesDecides) {
    // X9 is not a standard name, yet it resolves because the caller lists it; the prefix and the
    // reference are still removed.
    const auto r = ScalpLabelResolution::resolve("EEG X9-REF", {"X9"});
    EXPECT_EQ(r.canonicalLabel, "X9");
    // A standard name missing from the caller's set is not recognized: there is no fallback to the
    // built-in table.
    EXPECT_EQ(ScalpLabelResolution::resolve("Fp1", {"X9"}).status, Status::unknown);
}

TEST(ScalpLabelTokens, NormalisesAndDropsLeadingNoise) {
    using V = std::vector<std::string>;
    EXPECT_EQ(scalpLabelTokens("EEG Fp1-REF"), (V{"FP1", "REF"}));
    EXPECT_EQ(scalpLabelTokens("Chan EEG Signal c3"), (V{"C3"}));
    // Noise words are dropped only while another token follows, so a label made of nothing else
    // keeps its last one and the caller still has something to report.
    EXPECT_EQ(scalpLabelTokens("EEG"), (V{"EEG"}));
    EXPECT_EQ(scalpLabelTokens("EEG EEG"), (V{"EEG"}));
    // Noise is removed from the front only; the same word at the end stays.
    EXPECT_EQ(scalpLabelTokens("Fp1 REF EEG"), (V{"FP1", "REF", "EEG"}));
    EXPECT_EQ(scalpLabelTokens("--__  "), V{});
    // Full case mapping: sharp s becomes SS; letters outside A-Z separate tokens.
    EXPECT_EQ(scalpLabelTokens("stra\u00dfe"), (V{"STRASSE"}));
    // The accented letter is not folded to E but splits the label, so no electrode name can arise
    // from it.
    EXPECT_EQ(scalpLabelTokens("C\u00e93"), (V{"C", "3"}));
}

TEST(ScalpLabelTokens, ReferenceSuffixStripsOneSuffixInListOrder) {
    const auto known = standardScalpLabelSet();
    EXPECT_EQ(strippedReferenceSuffixLabel("FP1REFERENCE", known), "FP1");
    // A leading EEG is removed as well as the suffix, which is how a label written without
    // separators still resolves.
    EXPECT_EQ(strippedReferenceSuffixLabel("EEGC3AVG", known), "C3");
    EXPECT_EQ(strippedReferenceSuffixLabel("CZLINKEDMASTOIDS", known), "CZ");
    EXPECT_EQ(strippedReferenceSuffixLabel("C3A1REF", known), std::nullopt);  // only one suffix
    EXPECT_EQ(strippedReferenceSuffixLabel("REF", known), std::nullopt);      // suffix must be shorter
    // A2 is stripped as a reference, although it is an electrode name itself.
    EXPECT_EQ(strippedReferenceSuffixLabel("A1A2", known), "A1");
}

TEST(StandardScalpPositions, TableShape) {
    const auto positions = standardScalpPositions();
    // The two systems counted below add up to the total, 23 + 46 = 69, so no entry carries another
    // system name.
    ASSERT_EQ(positions.size(), 69u);
    int tenTwenty = 0;
    int tenTen = 0;
    for (const auto& [label, p] : positions) {
        if (p.system == "10-20") ++tenTwenty;
        if (p.system == "10-10") ++tenTen;
    }
    EXPECT_EQ(tenTwenty, 23);
    EXPECT_EQ(tenTen, 46);
    // Left is negative x and the front is positive y, with CZ at the origin. The ear and mastoid
    // positions lie just outside the unit circle, at x = -1.08 and 1.08.
    EXPECT_EQ(positions.at("T7"), (ScalpPosition{-1.0, 0.0, "10-10"}));
    EXPECT_EQ(positions.at("FPZ"), (ScalpPosition{0.0, 1.0, "10-20"}));
    EXPECT_EQ(positions.at("CZ"), (ScalpPosition{0.0, 0.0, "10-20"}));
    EXPECT_EQ(positions.at("A1"), (ScalpPosition{-1.08, -0.08, "10-20"}));
    EXPECT_EQ(positions.at("M2"), (ScalpPosition{1.08, -0.08, "10-10"}));
    EXPECT_EQ(positions.at("PO3"), (ScalpPosition{-0.32, -0.76, "10-10"}));
    for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{
             {"T3", "T7"}, {"T4", "T8"}, {"T5", "P7"}, {"T6", "P8"}, {"A1", "M1"}, {"A2", "M2"}}) {
        // Older and newer names of one site must share exact coordinates, or the same electrode
        // would move with the naming used in the recording.
        EXPECT_EQ(positions.at(a).x, positions.at(b).x) << a;
        EXPECT_EQ(positions.at(a).y, positions.at(b).y) << a;
    }
    // Every alias maps a 10-10 name to a known 10-20 synonym.
    for (const auto& [name, synonym] : scalpElectrodeAliases()) {
        EXPECT_EQ(positions.at(name).system, "10-10");
        EXPECT_EQ(positions.at(synonym).system, "10-20");
    }
    EXPECT_EQ(scalpReferenceSuffixes().size(), 16u);
    EXPECT_EQ(scalpReferenceTokens().size(), 19u);
}

TEST(ScalpLabelResolution, JsonRoundTripOmitsAbsentFields) {
    const auto known = standardScalpLabelSet();
    const auto recognized = ScalpLabelResolution::resolve("EEG Fp1-REF", known);
    const json::Json j = json::encode(recognized);
    // The keys come out in alphabetical order, and warning is left out because a recognized label
    // has none.
    EXPECT_EQ(
        json::serialize(j, json::Style::compact),
        R"({"canonicalLabel":"FP1","normalizedCandidate":"FP1REF","originalLabel":"EEG Fp1-REF","status":"recognized"})");
    EXPECT_EQ(json::decode<ScalpLabelResolution>(j), recognized);

    const auto skipped = ScalpLabelResolution::resolve("Fp1-F7", known);
    const json::Json k = json::encode(skipped);
    EXPECT_FALSE(k.contains("canonicalLabel"));
    EXPECT_EQ(json::decode<ScalpLabelResolution>(k), skipped);

    // Each broken copy differs from the valid k in one field, so the error can only come from that
    // field: an unknown status is not mapped to a default, and a missing candidate is not read as
    // empty.
    json::Json bad = k;
    bad["status"] = "maybe";
    EXPECT_THROW(json::decode<ScalpLabelResolution>(bad), json::DecodeError);
    json::Json missing = k;
    missing.erase("normalizedCandidate");
    EXPECT_THROW(json::decode<ScalpLabelResolution>(missing), json::DecodeError);
}

}  // namespace
}  // namespace nevo
