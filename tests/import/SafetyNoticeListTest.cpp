/*
 * Checks how notices about single channels are recognised and merged into fewer lines. A text is
 * split at a channel label, texts with the same remainder are grouped, and the labels are joined
 * into one list. The tests go through these steps from the label check up to the finished notices.
 */
#include <gtest/gtest.h>

#include "import/SafetyNoticeList.h"

using namespace nevo::SafetyNoticeList;

TEST(SafetyNoticeList, ChannelLabels) {
    struct Case {
        const char* text;
        bool label;
    };
    // A capital followed by small letters, as in "Signal", is taken for a word, yet "Ref" passes.
    // "Ünter" and "ÜNTER" show that letter case counts beyond ASCII too. The text of 25 letters is
    // too long for a label.
    for (const Case& c :
         {Case{"Fp1", true}, Case{"Cz", true}, Case{"EOGL", true}, Case{"T7-P7", true},
          Case{"EEG Fp1", false}, Case{"Signal", false}, Case{"signal", false}, Case{"Note", false},
          Case{"Ref", true}, Case{"ref", true}, Case{"--", false}, Case{"", false},
          Case{"ABCDEFGHIJKLMNOPQRSTUVWXY", false}, Case{"Ünter", false}, Case{"ÜNTER", true}}) {
        EXPECT_EQ(isChannelLabel(c.text), c.label) << c.text;
    }
}

TEST(SafetyNoticeList, ChannelPrefix) {
    EXPECT_EQ(channelPrefix("Fp1: flat signal."), (ChannelPrefix{"Fp1", "flat signal."}));
    EXPECT_EQ(channelPrefix("Fp1:  flat  "), (ChannelPrefix{"Fp1", "flat"}));
    EXPECT_EQ(channelPrefix("Warning: flat signal."), std::nullopt);
    EXPECT_EQ(channelPrefix("Fp1:flat"), std::nullopt);
    EXPECT_EQ(channelPrefix("Fp1: "), std::nullopt);
    // The label may follow a context. It is taken out and the context stays in front of the
    // finding, but a context that contains a full stop is refused, as the next cases show.
    EXPECT_EQ(channelPrefix("Band power: Cz: above range."),
              (ChannelPrefix{"Cz", "Band power: above range."}));
    EXPECT_EQ(channelPrefix("It failed. Then: Cz: bad"), std::nullopt);
    EXPECT_EQ(channelPrefix("Was checked.: Cz: bad"), std::nullopt);
    EXPECT_EQ(channelPrefix("Warning: nothing here"), std::nullopt);
}

TEST(SafetyNoticeList, ChannelLists) {
    EXPECT_EQ(channelListText({}, 3), "");
    EXPECT_EQ(channelListText({"A"}, 3), "A");
    EXPECT_EQ(channelListText({"A", "B"}, 3), "A and B");
    // Four names are written out although the limit is 3, because shortening would hide just one.
    // Five names become three and "2 more channels".
    EXPECT_EQ(channelListText({"A", "B", "C", "D"}, 3), "A, B, C and D");
    EXPECT_EQ(channelListText({"A", "B", "C", "D", "E"}, 3), "A, B, C and 2 more channels");
}

TEST(SafetyNoticeList, MergesFindingsAcrossChannels) {
    const auto three = notices({"Fp1: flat signal.", "Fp2: flat signal.", "Cz: flat signal."});
    ASSERT_EQ(three.size(), 1u);
    // The full stop moves from the finding to the end of the list.
    EXPECT_EQ(three[0].text, "flat signal: Fp1, Fp2 and Cz.");
    EXPECT_EQ(three[0].spokenText, three[0].text);
    EXPECT_EQ(three[0].sources,
              (std::vector<std::string>{"Fp1: flat signal.", "Fp2: flat signal.", "Cz: flat signal."}));

    const auto five =
        notices({"Fp1: high noise", "Fp2: high noise", "F3: high noise", "F4: high noise", "C3: high noise"});
    ASSERT_EQ(five.size(), 1u);
    EXPECT_EQ(five[0].text, "high noise: Fp1, Fp2, F3 and 2 more channels.");
    // The spoken text names all five channels where the shown text is shortened.
    EXPECT_EQ(five[0].spokenText, "high noise: Fp1, Fp2, F3, F4 and C3.");

    const auto single = notices({"  O1: clipped at 3200 µV. \n"});
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0],
              (Notice{"O1: clipped at 3200 µV.", "O1: clipped at 3200 µV.", {"O1: clipped at 3200 µV."}}));

    const auto repeated =
        notices({"Filter ringing likely.", "Filter ringing likely.", "", "   ", "Fp1: x", "Fp1: x"});
    // Blank texts vanish and repeats collapse, so six inputs leave two notices, each with one
    // source.
    ASSERT_EQ(repeated.size(), 2u);
    EXPECT_EQ(repeated[0].sources.size(), 1u);
    EXPECT_EQ(repeated[1].text, "Fp1: x");

    // "Warning" is no channel label, so the text stays whole and does not merge with the Cz
    // finding.
    const auto word = notices({"Warning: flat signal.", "Cz: flat signal."});
    ASSERT_EQ(word.size(), 2u);
    EXPECT_EQ(word[0].text, "Warning: flat signal.");

    const auto context = notices({"Band power: Cz: above range.", "Band power: Pz: above range.", "Other."});
    ASSERT_EQ(context.size(), 2u);
    EXPECT_EQ(context[0].text, "Band power: above range: Cz and Pz.");
    EXPECT_EQ(context[1].text, "Other.");

    EXPECT_TRUE(notices({}).empty());
}
