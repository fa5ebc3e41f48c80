/*
 * Checks the rules of the Go to panel through its static functions. One field takes either a time
 * or a search text: parseTime decides whether it reads as a time, and matches, message, canSubmit
 * and submit depend on that and on the limit, the last time that can be shown. A time past the
 * limit is treated as search text. nearestAnnotationOnset is checked apart, on a bare list of
 * onsets.
 */
#include "viewer/ViewerGoTo.h"

#include <gtest/gtest.h>

#include <limits>

namespace nevo {
namespace {

// Cut, not rounded: rounding 59.999 would show 01:00.00, a minute not reached yet. The hours field
// appears from 3600 on, and negative or NaN input reads as zero.
TEST(ViewerGoToTest, PreciseTimeTextCutsHundredths) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case& c :
         {Case{90.5, "01:30.50"}, Case{3725.999, "1:02:05.99"}, Case{59.999, "00:59.99"}, Case{0, "00:00.00"},
          Case{-3, "00:00.00"}, Case{std::numeric_limits<double>::quiet_NaN(), "00:00.00"},
          Case{3600, "1:00:00.00"}, Case{36000.25, "10:00:00.25"}})
        EXPECT_EQ(preciseTimeText(c.seconds), c.text) << c.seconds;
}

TEST(ViewerGoToTest, ParseTime) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // Fields weigh 3600, 60 and 1 from the left: 1:02:03.5 is 3600 + 120 + 3.5 = 3723.5. The first
    // field may pass 59, as in 90:00, but seconds after a colon may not, and a fraction is refused
    // before a colon. Outer whitespace is dropped, inner whitespace is an error. inf and nan are
    // refused, though strtod would read them, and so is 1e400, which overflows a double.
    const std::vector<Case> cases = {
        {"90", 90},        {"1:30", 90},  {"1:30,5", 90.5},   {"1:02:03.5", 3723.5}, {"90:00", 5400},
        {" \n1:30\t", 90}, {"0", 0},      {"0:59.99", 59.99}, {"1:60", {}},          {"1.5:00", {}},
        {"1:2:3:4", {}},   {"-5", {}},    {"", {}},           {"   ", {}},           {":30", {}},
        {"1:", {}},        {"1: 30", {}}, {"abc", {}},        {"1:30x", {}},         {"inf", {}},
        {"nan", {}},       {"1:-5", {}},  {"1e400", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewerGoToView::parseTime(c.text), c.seconds) << '"' << c.text << '"';
}

ReviewAnnotation note(double onset, std::string text) {
    ReviewAnnotation a;
    a.onsetSeconds = onset;
    a.text = std::move(text);
    return a;
}

std::vector<double> onsetsOf(const std::vector<ReviewAnnotation>& list) {
    std::vector<double> out;
    for (const ReviewAnnotation& a : list) out.push_back(a.onsetSeconds);
    return out;
}

TEST(ViewerGoToTest, PanelMatchesSubmitAndMessages) {
    const std::vector<ReviewAnnotation> list{note(2, "Eyes closed"), note(10, "spike at 1:30"),
                                             note(20, "SPIKE cluster"), note(55, "Photic 1:30 Hz"),
                                             note(70, "after the end 1:30")};
    const double limit = 60;
    using G = ViewerGoToView;

    // A time past the end: the error line, and the text searched instead.
    EXPECT_EQ(G::message("1:30", limit),
              (G::Message{"That is past the end of what can be shown (01:00).", true}));
    // 1:30 is 90 s, past the limit of 60, so it is searched as text. The annotation at 70 contains
    // it too but lies past the limit itself.
    EXPECT_EQ(onsetsOf(G::matches(list, "1:30", limit)), (std::vector<double>{10, 55}));
    EXPECT_EQ(G::submit(list, "1:30", limit), 10);
    EXPECT_FALSE(G::canSubmit({note(1, "other")}, "1:30", limit));

    // A time within the limit lists every annotation up to the limit and jumps to the time.
    EXPECT_EQ(G::message("0", limit), (G::Message{"Jumps to 00:00.00.", false}));
    EXPECT_EQ(G::message("0:45,5", limit), (G::Message{"Jumps to 00:45.50.", false}));
    EXPECT_EQ(onsetsOf(G::matches(list, "0:45", limit)), (std::vector<double>{2, 10, 20, 55}));
    EXPECT_EQ(G::submit(list, "0:45", limit), 45);

    // Text, ignoring case; no match: no message, Go disabled, nothing happens.
    EXPECT_EQ(onsetsOf(G::matches(list, "  spike ", limit)), (std::vector<double>{10, 20}));
    EXPECT_EQ(G::submit(list, "spike", limit), 10);
    EXPECT_EQ(G::message("spike", limit), std::nullopt);
    EXPECT_TRUE(G::matches(list, "sleep", limit).empty());
    EXPECT_FALSE(G::canSubmit(list, "sleep", limit));
    EXPECT_EQ(G::submit(list, "sleep", limit), std::nullopt);
    EXPECT_EQ(G::emptyText(list), "No annotation matches.");
    EXPECT_EQ(G::emptyText({}), "This recording has no annotations yet.");

    // An empty field lists everything up to the limit, enables Go, but Go does nothing.
    EXPECT_EQ(onsetsOf(G::matches(list, " ", limit)), (std::vector<double>{2, 10, 20, 55}));
    EXPECT_TRUE(G::canSubmit(list, "", limit));
    EXPECT_EQ(G::submit(list, "", limit), std::nullopt);

    std::vector<ReviewAnnotation> many;
    for (int i = 0; i < 100; ++i) many.push_back(note(i * 0.5, "event"));
    // The last onset is 49.5, well inside the limit, so this 60 is a cap on the number of entries,
    // not the 60 s limit.
    EXPECT_EQ(G::matches(many, "", limit).size(), 60u);
}

TEST(ViewerGoToTest, NearestAnnotationOnsetSkipsTheTolerance) {
    const std::vector<double> onsets{1, 5, 5.04, 9};
    using D = AnnotationSearchDirection;
    // Onsets within 0.05 of the position count as the current one, so from 5 the search passes
    // 5.04 and finds 9. From 4.9, the onset at 5 is 0.1 away and is taken.
    EXPECT_EQ(nearestAnnotationOnset(onsets, D::forward, 5, 0.05), 9);
    EXPECT_EQ(nearestAnnotationOnset(onsets, D::forward, 4.9, 0.05), 5);
    EXPECT_EQ(nearestAnnotationOnset(onsets, D::backward, 5.04, 0.05), 1);
    EXPECT_EQ(nearestAnnotationOnset(onsets, D::backward, 9, 0.05), 5.04);
    EXPECT_EQ(nearestAnnotationOnset(onsets, D::forward, 9, 0.05), std::nullopt);
    EXPECT_EQ(nearestAnnotationOnset(onsets, D::backward, 1, 0.05), std::nullopt);
    EXPECT_EQ(nearestAnnotationOnset({}, D::forward, 0, 0.05), std::nullopt);
}

}  // namespace
}  // namespace nevo
