/*
 * Checks how free-form channel labels are reduced to a canonical electrode name and how a whole
 * list of labels is used to guess the naming system. Labels that cannot be scalp electrodes are
 * set aside first, and the rest are tested as cap numbering, depth shafts, standard sites or plain
 * channel numbers. The tables concentrate on near misses, where one missing number or one extra
 * suffix changes the answer. Titles and reasons are compared as text, so a change of wording
 * breaks these tests too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "electrodes/ElectrodeLabels.h"
#include "electrodes/ElectrodeNamingGuess.h"

namespace nevo {
namespace {

TEST(ElectrodeLabelsTest, CanonicalForm) {
    // Several rows fix the order of the steps. "Fp1 - Ref" keeps its hyphen because the suffix
    // goes before inner spaces do; the other order would give "FP1". Reference suffixes are each
    // tried once in a fixed order, so "C3-A1-REF" loses both, while "C3-REF-AVG" loses only the
    // last because "-REF" had already been tried.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {" \t ", ""},
        {"  fp1  ", "FP1"},
        {"EEG Fp1-REF", "FP1"},
        {"eeg:C3", "C3"},
        {"EEGC3", "C3"},
        {"Cz-AVG", "CZ"},
        {"Cz-AV", "CZ"},
        {"Fp1 - Ref", "FP1-"},
        {"O1_REF", "O1"},
        {"EEG", ""},
        {"EEG-T3-LE", "T3"},
        {"EEG_F7:", "F7"},
        {"C3 REF", "C3"},
        {"C3-REF-AVG", "C3-REF"},
        {"C3-A1-REF", "C3"},
        {"C3-A2-A1", "C3"},  // "-A1" is tested before "-A2"
        {"C3-A1-A2", "C3-A1"},
        {"A1-REF2", "A1-REF2"},
        {"F\t3", "F\t3"},      // only spaces are removed inside
        {"fp1\u00A0", "FP1"},  // a no-break space is trimmed at the end
        {"straße", "STRASSE"},
    };
    for (const auto& [label, expected] : cases) EXPECT_EQ(canonicalElectrodeLabel(label), expected) << label;
}

TEST(ElectrodeLabelsTest, NonScalpLabels) {
    // A pair made of two ear or mastoid sites is not on the scalp, with or without the EEG word
    // and whether joined by a hyphen or a space.
    const char* const nonScalp[] = {"",       "---",     "A1-A2", "EEG M1-M2",  "M1 M2", "EEG A2-A1", "EOG",
                                    "Status", "TRIGGER", "EKG",   "SpO2",       "Light", "ecg",       "ECG",
                                    "HEOG",   "LEOG",    "ECG2",  "Resp Chest", "DC01",  "EOG L"};
    for (const char* label : nonScalp) EXPECT_TRUE(isNonScalpLabel(label)) << label;
    // A single ear site, or an ear paired with a scalp site, still counts as scalp. So does a bare
    // "EEG", although its canonical form is as empty as that of the empty label, which is refused.
    const char* const scalp[] = {"A1",         "M2",  "EEG A1", "A1-FP1",          "EEG", "Fp1", "C3-A2",
                                 "EEG T3-REF", "PO3", "Pz",     "EDF Annotations", "POz", "P10"};
    for (const char* label : scalp) EXPECT_FALSE(isNonScalpLabel(label)) << label;
}

TEST(ElectrodeLabelsTest, NamingSystems) {
    EXPECT_EQ(toRaw(ElectrodeNamingSystem::biosemiABC), "BioSemi ABC");
    EXPECT_EQ(enums::parse<ElectrodeNamingSystem>("10-5"), ElectrodeNamingSystem::tenFive);
    EXPECT_FALSE(enums::parse<ElectrodeNamingSystem>("10-15"));
    EXPECT_EQ(enums::allCases<ElectrodeNamingSystem>().size(), 8u);
    for (const auto system : enums::allCases<ElectrodeNamingSystem>())
        EXPECT_EQ(isStandardSystem(system), system == ElectrodeNamingSystem::tenTwenty ||
                                                system == ElectrodeNamingSystem::tenTen ||
                                                system == ElectrodeNamingSystem::tenFive);
}

// Both ends are included and numbers are not padded, so 1 to 3 with prefix "A" gives A1, A2, A3.
std::vector<std::string> numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// The left list is taken by value, so appending never alters the caller's list. Ordinary lookup
// finds this operator only from inside this namespace, since both operands are standard library
// types.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using Guess = ElectrodeNamingGuess;

TEST(ElectrodeNamingGuessTest, NoElectrodes) {
    for (const auto& labels :
         {std::vector<std::string>{}, std::vector<std::string>{"ECG", "EOG L", "Status"}}) {
        const Guess g = Guess::guess(labels);
        EXPECT_EQ(g.system, ElectrodeNamingSystem::unknown);
        EXPECT_EQ(g.title, "No electrode channels");
        EXPECT_EQ(g.confidence, Guess::Confidence::low);
        // Labels set aside come back unchanged and in input order.
        EXPECT_EQ(g.notOnHead, labels);
    }
}

TEST(ElectrodeNamingGuessTest, BiosemiCaps) {
    Guess g = Guess::guess(numbered("A", 1, 32) + numbered("B", 1, 32));
    EXPECT_EQ(g.system, ElectrodeNamingSystem::biosemiABC);
    EXPECT_EQ(g.title, "Looks like a BioSemi 64 (ABC) cap");
    EXPECT_EQ(g.reason, "64 channels named A1 to B32, as BioSemi numbers the electrodes of its caps.");
    EXPECT_EQ(g.confidence, Guess::Confidence::high);
    // Recognising the cap does not place its electrodes: all 64 stay unplaced.
    EXPECT_EQ(g.unplaced.size(), 64u);
    EXPECT_TRUE(g.placed.empty());

    g = Guess::guess(numbered("A", 1, 16));
    EXPECT_EQ(g.title, "Looks like a BioSemi 16 (ABC) cap");
    EXPECT_EQ(g.confidence, Guess::Confidence::high);
    // Twenty contacts match no full cap, and neither do 32 + 20 = 52 below, so an unbroken run of
    // numbers is not enough.
    EXPECT_NE(Guess::guess(numbered("A", 1, 20)).system, ElectrodeNamingSystem::biosemiABC);
    EXPECT_NE(Guess::guess(numbered("A", 1, 32) + numbered("B", 1, 20)).system,
              ElectrodeNamingSystem::biosemiABC);

    auto four = numbered("A", 1, 32) + numbered("B", 1, 32) + numbered("C", 1, 32) + numbered("D", 1, 32);
    // Index 40 is B9. After that removal index 90 holds the former index 91, which is C28. With
    // 126 of 128 names left, the cap is still recognised, but with medium confidence.
    four.erase(four.begin() + 40);
    four.erase(four.begin() + 90);
    g = Guess::guess(four);
    EXPECT_EQ(g.title, "Looks like a BioSemi 128 (ABC) cap");
    EXPECT_EQ(g.confidence, Guess::Confidence::medium);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text and leaves the rest free.
    EXPECT_EQ(g.reason.rfind("126 channels named A1 to D32", 0), 0u) << g.reason;
    EXPECT_EQ(Guess::biosemiABCNumbering({"A1", "A2"}), std::nullopt);
}

TEST(ElectrodeNamingGuessTest, EgiNets) {
    Guess g = Guess::guess(numbered("E", 1, 129));
    EXPECT_EQ(g.system, ElectrodeNamingSystem::egi);
    // The 129 channels are reported as a 128 net, and 257 below as a 256 net, so the title is one
    // less than the count.
    EXPECT_EQ(g.title, "Looks like an EGI HydroCel 128 net");
    EXPECT_EQ(g.reason, "129 channels named E1 to E129, as EGI numbers the electrodes of its nets.");
    EXPECT_EQ(g.confidence, Guess::Confidence::medium);
    EXPECT_EQ(Guess::guess(numbered("E", 1, 257)).title, "Looks like an EGI HydroCel 256 net");
    EXPECT_NE(Guess::guess(numbered("E", 1, 15)).system, ElectrodeNamingSystem::egi);
    // Cap numbering must not pass for site names, even though A1 and A2 are also names of ear
    // sites.
    EXPECT_FALSE(labelsUseStandardSiteNames(numbered("E", 1, 64)));
    EXPECT_FALSE(labelsUseStandardSiteNames(numbered("A", 1, 32)));
}

TEST(ElectrodeNamingGuessTest, DepthShafts) {
    Guess g = Guess::guess(numbered("LA", 1, 8) + numbered("RH", 1, 8));
    EXPECT_EQ(g.system, ElectrodeNamingSystem::depth);
    EXPECT_EQ(g.reason,
              "2 shafts, 16 contacts: LA, RH. Depth contacts are placed from imaging, so they are "
              "listed by shaft.");
    EXPECT_EQ(g.shafts.size(), 2u);
    std::vector<std::string> seven;
    // Seven shafts of five contacts give the 35 in the reason, which names six shafts and shortens
    // the rest to "and more".
    for (const char* p : {"LA", "LB", "LC", "RA", "RB", "RC", "RD"}) seven = seven + numbered(p, 1, 5);
    g = Guess::guess(seven);
    EXPECT_EQ(g.reason.rfind("7 shafts, 35 contacts: LA, LB, LC, RA, RB, RC and more.", 0), 0u) << g.reason;
    // C3, C4, F3 and F4 are also standard sites, yet two complete runs from 1 to 8 are read as
    // shafts.
    EXPECT_EQ(Guess::guess(numbered("C", 1, 8) + numbered("F", 1, 8)).system, ElectrodeNamingSystem::depth);
    // At most one number missing inside the run; a prime and the EEG word are read.
    const auto shafts = Guess::depthShafts({"X1", "X2", "X4", "Y1", "Y2", "Y5", "EEG A'1-REF", "a'2", "A'3"});
    ASSERT_EQ(shafts.size(), 2u);
    EXPECT_EQ(shafts[0].name, "X");
    EXPECT_EQ(shafts[1].name, "A'");
    EXPECT_EQ(shafts[1].contacts, (std::vector<std::string>{"EEG A'1-REF", "a'2", "A'3"}));
}

TEST(ElectrodeNamingGuessTest, StandardNames) {
    const std::vector<std::string> classic = {"Fp1", "Fp2", "F7", "F3", "Fz", "F4", "F8", "T3", "C3", "Cz",
                                              "C4",  "T4",  "T5", "P3", "Pz", "P4", "T6", "O1", "O2"};
    Guess g = Guess::guess(classic);
    EXPECT_EQ(g.system, ElectrodeNamingSystem::tenTwenty);
    EXPECT_EQ(g.title, "Standard 10-20 names");
    EXPECT_EQ(g.reason, "19 of 19 electrode channels have 10-20 names, placed from the system's definition.");
    EXPECT_EQ(g.confidence, Guess::Confidence::high);
    ASSERT_EQ(g.placed.size(), 19u);
    EXPECT_EQ(g.placed[0], (Guess::Placed{"Fp1", "FP1"}));
    // One site from outside the smaller system is enough to move the whole list to the larger one.
    EXPECT_EQ(Guess::guess(classic + std::vector<std::string>{"FC1"}).system, ElectrodeNamingSystem::tenTen);
    EXPECT_EQ(Guess::guess(classic + std::vector<std::string>{"AFF1h"}).system,
              ElectrodeNamingSystem::tenFive);

    const std::vector<std::string> tenAndFive = {"Fp1", "Fp2", "F3", "F4", "C3", "C4", "P3", "P4",
                                                 "O1",  "Cz",  "X1", "X2", "Y7", "Q9", "W4"};
    g = Guess::guess(tenAndFive);
    EXPECT_EQ(g.confidence, Guess::Confidence::medium);
    // Ten of fifteen placed gives medium confidence. The reason lists four of the five unplaced
    // labels and counts the last.
    EXPECT_EQ(g.reason,
              "10 of 15 electrode channels have 10-20 names, placed from the system's definition. Not "
              "placed: X1, X2, Y7, Q9 and 1 more.");
    // Only two non-ear pairs.
    EXPECT_NE(Guess::guess({"A1", "A2", "Fz"}).system, ElectrodeNamingSystem::tenTwenty);
    // Too few sites to be called 10-20, but the labels still count as standard site names.
    EXPECT_TRUE(labelsUseStandardSiteNames({"A1", "A2", "Fz"}));
}

TEST(ElectrodeNamingGuessTest, NumbersAndUnknown) {
    for (const auto& labels : {numbered("", 1, 32), numbered("Ch ", 1, 32)}) {
        const Guess g = Guess::guess(labels);
        EXPECT_EQ(g.system, ElectrodeNamingSystem::numbered);
        EXPECT_EQ(g.confidence, Guess::Confidence::high);
        // Plain channel numbers also return true here, although no label is a site name; only
        // cap-style numbering was refused above.
        EXPECT_TRUE(labelsUseStandardSiteNames(labels));
    }
    // "E5" is accepted as a channel number while "A1" and "X3" are not, so the letter matters.
    for (const char* yes : {"1", "CH01", "CHANNEL12", "E5"})
        EXPECT_TRUE(Guess::isChannelNumberLabel(yes)) << yes;
    for (const char* no : {"A1", "X3", "CH", ""}) EXPECT_FALSE(Guess::isChannelNumberLabel(no)) << no;
    const Guess g = Guess::guess({"foo", "bar", "Cz"});
    EXPECT_EQ(g.system, ElectrodeNamingSystem::unknown);
    EXPECT_EQ(g.title, "Names not recognised");
    // One known site among three labels is placed, but it does not decide the system.
    EXPECT_EQ(g.placed.size(), 1u);
    EXPECT_EQ(g.unplaced, (std::vector<std::string>{"foo", "bar"}));
}

}  // namespace
}  // namespace nevo
