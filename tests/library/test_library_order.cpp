/*
 * Checks how the library orders recordings and subjects and how its search picks recordings, using
 * small lists built in memory. Recordings are sorted by a numbered order, by a column, or by a
 * numeric key. Ties go on to further keys and end at the id text, so the result doesn't depend on
 * the order of the input. The search trims the typed text, ignores case, respects accents and also
 * looks at the anonymised id. Its quick path for plain ASCII names and its flags for long lists
 * are held against a simpler way of getting the same answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "library/LibraryOrder.h"
#include "support/RecordingFixture.h"

using namespace nevo;
using namespace nevo::library;
using nevo::store::LibraryPatient;

namespace {

// Ids whose text starts with the given hex digit pair (fixedId puts 0xAB first).
Uuid idStarting(std::uint8_t first, int n) {
    std::array<std::uint8_t, 16> bytes{};
    bytes[0] = first;
    // This byte and the next one set the version 4 and variant bits of a standard UUID, so the id
    // has a regular form although its other bytes are chosen by hand.
    bytes[6] = 0x40;
    bytes[8] = 0x80;
    bytes[15] = static_cast<std::uint8_t>(n);
    return Uuid(bytes);
}

// The number n gives both the id and the anonymised id, for example "QVR-1001" for 1. That second
// text can be found by the search too, so a test that expects no match has to keep it in mind.
Recording rec(const std::string& name, std::int64_t imported, int n, double duration = 60,
              std::int64_t channels = 19) {
    Recording r = nevo::testing::minimalRecording();
    r.id = nevo::testing::fixedId(n);
    r.displayName = name;
    r.anonymizedRecordingId = "QVR-" + std::to_string(1000 + n);
    r.importedAt = Timestamp::fromUnixSeconds(imported);
    r.durationSeconds = duration;
    r.channelCount = channels;
    return r;
}

// Used where the names differ. Tests with equal names compare ids instead, because the names could
// not tell which recording came first.
std::vector<std::string> names(const std::vector<Recording>& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(r.displayName);
    return out;
}

std::vector<Uuid> ids(const std::vector<Recording>& list) {
    std::vector<Uuid> out;
    for (const auto& r : list) out.push_back(r.id);
    return out;
}

// Takes the list by value, since sortRecordings works in place and the input of a test case must
// stay as written.
std::vector<Recording> sorted(std::vector<Recording> list, RecordingSortOrder order) {
    sortRecordings(list, order);
    return list;
}

// The pin has three states: true, false and absent. Leaving out the last argument gives the absent
// one, which must sort like false.
LibraryPatient subject(const std::string& name, std::int64_t created, int n,
                       std::optional<bool> pinned = {}) {
    return LibraryPatient{nevo::testing::fixedId(n), name, Timestamp::fromUnixSeconds(created), pinned,
                          std::nullopt};
}

TEST(RecordingOrder, PrimaryKeysAndTieBreaks) {
    struct Case {
        const char* what;
        std::vector<Recording> input;
        RecordingSortOrder order;
        std::vector<std::string> expected;
    };
    // Turning the order round reverses only the main key: recordings imported at the same instant
    // run A to Z in both directions. Digits in recording names compare one at a time, so "Run 10"
    // comes before "Run 2" as 1 is less than 2. An accented e sorts between e and f, whereas a
    // comparison of raw bytes would put it after f.
    const std::vector<Case> cases = {
        {"newest first",
         {rec("a", 100, 1), rec("b", 300, 2), rec("c", 200, 3)},
         RecordingSortOrder::importedNewestFirst,
         {"b", "c", "a"}},
        {"oldest first",
         {rec("a", 100, 1), rec("b", 300, 2), rec("c", 200, 3)},
         RecordingSortOrder::importedOldestFirst,
         {"a", "c", "b"}},
        {"same instant: names A to Z",
         {rec("beta", 100, 1), rec("Alpha", 100, 2)},
         RecordingSortOrder::importedNewestFirst,
         {"Alpha", "beta"}},
        {"same instant, oldest first: names still A to Z",
         {rec("beta", 100, 1), rec("Alpha", 100, 2)},
         RecordingSortOrder::importedOldestFirst,
         {"Alpha", "beta"}},
        {"names ignore case",
         {rec("delta", 1, 1), rec("Charlie", 2, 2), rec("bravo", 3, 3), rec("ALPHA", 4, 4)},
         RecordingSortOrder::nameAscending,
         {"ALPHA", "bravo", "Charlie", "delta"}},
        {"names Z to A",
         {rec("delta", 1, 1), rec("Charlie", 2, 2), rec("bravo", 3, 3), rec("ALPHA", 4, 4)},
         RecordingSortOrder::nameDescending,
         {"delta", "Charlie", "bravo", "ALPHA"}},
        {"digits one by one",
         {rec("Run 2", 1, 1), rec("Run 10", 2, 2)},
         RecordingSortOrder::nameAscending,
         {"Run 10", "Run 2"}},
        {"accents count",
         {rec("\xc3\xa9tude", 1, 1), rec("etude", 1, 2), rec("f", 1, 3)},
         RecordingSortOrder::nameAscending,
         {"etude", "\xc3\xa9tude", "f"}},
    };
    for (const auto& c : cases) EXPECT_EQ(names(sorted(c.input, c.order)), c.expected) << c.what;
}

// "alpha" and "Alpha" count as the same name, so the import time decides: 500 goes before 100 even
// when names run Z to A. Both input orders are tried, because a stable sort that saw a tie would
// otherwise pass by luck in one of them.
TEST(RecordingOrder, EqualNamesTakeTheNewerImportInEveryNameDirection) {
    const Recording later = rec("alpha", 500, 1);
    const Recording earlier = rec("Alpha", 100, 2);
    for (const auto order : {RecordingSortOrder::nameAscending, RecordingSortOrder::nameDescending}) {
        EXPECT_EQ(ids(sorted({earlier, later}, order)), (std::vector<Uuid>{later.id, earlier.id}));
        EXPECT_EQ(ids(sorted({later, earlier}, order)), (std::vector<Uuid>{later.id, earlier.id}));
    }
}

// Name and import time are equal here, so only the id text is left. "0F" goes before "A0" as
// digits precede letters, and the input has them the wrong way round so that the sort must move
// them.
TEST(RecordingOrder, IdTextBreaksTheLastTieDigitsBeforeLetters) {
    Recording zero = rec("Same", 100, 0);
    zero.id = idStarting(0x0F, 1);
    Recording letter = rec("Same", 100, 0);
    letter.id = idStarting(0xA0, 2);
    for (const int code : {0, 1, 2, 3}) {
        const auto order = *recordingSortOrder(code);
        EXPECT_EQ(ids(sorted({letter, zero}, order)), (std::vector<Uuid>{zero.id, letter.id})) << code;
        // A recording never goes before itself. Standard sorts require this of a comparison, and
        // their behaviour is undefined without it.
        EXPECT_FALSE(recordingSortPrecedes(zero, zero, order));
    }
}

// Names equal but for capitals, under codes 2 and 3 (and 4, read as 3): the newer import first,
// then the id text ascending, in every name direction.
TEST(RecordingOrder, CapitalsOnlyTiesGoNewestFirstThenByIdUnderEveryNameCode) {
    const Recording older = rec("Sleep", 100, 1);
    const Recording newer = rec("SLEEP", 200, 2);
    // The two recordings at time 300 have the same name but for capitals, so their ids, starting
    // with 10 and 20, decide between them. After them come the times 200 and 100, the same under
    // all three codes.
    Recording sameA = rec("sleep", 300, 3);
    sameA.id = idStarting(0x10, 1);
    Recording sameB = rec("Sleep", 300, 4);
    sameB.id = idStarting(0x20, 2);
    for (const int code : {2, 3, 4}) {
        // The optional can be opened without a check because only a negative code yields none, and
        // the codes here are 2 to 4.
        const auto order = *recordingSortOrder(code);
        EXPECT_EQ(ids(sorted({older, sameB, newer, sameA}, order)),
                  (std::vector<Uuid>{sameA.id, sameB.id, newer.id, older.id}))
            << code;
    }
    // Code 4 reverses names as code 3 does.
    EXPECT_EQ(names(sorted({rec("a", 1, 1), rec("b", 1, 2)}, *recordingSortOrder(4))),
              (std::vector<std::string>{"b", "a"}));
}

TEST(RecordingOrder, CodesAndSmallLists) {
    EXPECT_EQ(recordingSortOrder(0), RecordingSortOrder::importedNewestFirst);
    EXPECT_EQ(recordingSortOrder(3), RecordingSortOrder::nameDescending);
    // Codes above the last known one are read as that last one, so a larger stored number still
    // gives an order. A negative code gives none.
    EXPECT_EQ(recordingSortOrder(4), RecordingSortOrder::nameDescending);
    EXPECT_EQ(recordingSortOrder(255), RecordingSortOrder::nameDescending);
    EXPECT_EQ(recordingSortOrder(-1), std::nullopt);

    std::vector<Recording> none;
    sortRecordings(none, RecordingSortOrder::nameAscending);
    EXPECT_TRUE(none.empty());
    std::vector<Recording> one = {rec("x", 1, 1)};
    sortRecordings(one, RecordingSortOrder::importedNewestFirst);
    EXPECT_EQ(names(one), std::vector<std::string>{"x"});
}

TEST(SubjectOrder, PinnedFirstThenNumericNamesThenCreation) {
    struct Case {
        const char* what;
        std::vector<LibraryPatient> input;
        std::vector<int> expected;  // the fixed id numbers
    };
    // In subject names a run of digits counts by its value, so "Subject 2" goes before "Subject
    // 10", unlike in recording names. In the pin case Kim and Zed are pinned and come first by
    // name, then Aaron and Mia, whose absent and false pins count alike. Equal names go by the
    // older creation, 100 before 900, which is the reverse of the tie rule for recordings.
    const std::vector<Case> cases = {
        {"digit runs by value", {subject("Subject 10", 1, 1), subject("Subject 2", 1, 2)}, {2, 1}},
        {"case ignored", {subject("bob", 1, 1), subject("Alice", 1, 2)}, {2, 1}},
        {"absent pin is unpinned; pinned by name above all",
         {subject("Aaron", 1, 1), subject("Zed", 1, 2, true), subject("Mia", 1, 3, false),
          subject("Kim", 1, 4, true)},
         {4, 2, 1, 3}},
        {"same name: older first", {subject("Same", 900, 1), subject("Same", 100, 2)}, {2, 1}},
        {"same name and time: id text", {subject("Same", 100, 9), subject("Same", 100, 3)}, {3, 9}},
    };
    for (const auto& c : cases) {
        std::vector<LibraryPatient> list = c.input;
        sortPatients(list);
        std::vector<int> got;
        // The number given to fixedId is read back from the last byte of the id, which is enough
        // for the small numbers used here.
        for (const auto& p : list) got.push_back(p.id.bytes()[15]);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(RecordingSearch, TrimsIgnoresCaseAndFallsBackToTheAnonymisedId) {
    std::vector<Recording> library = {rec("Resting EEG", 1, 1), rec("Sleep night", 2, 2),
                                      rec("Caf\xc3\xa9 task", 3, 3), rec("Other", 4, 4)};
    // Replaces the "QVR-1004" that the helper made, so that "qvr-7f" fits this recording alone,
    // through its id and not its name.
    library[3].anonymizedRecordingId = "QVR-7F3A";
    library[1].researchNote = "eeg in the note";  // never searched

    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"  eeg \n", {"Resting EEG"}},
        {"EEG", {"Resting EEG"}},
        {"qvr-7f", {"Other"}},
        {"caf\xc3\xa9", {"Caf\xc3\xa9 task"}},
        {"CAF\xc3\x89", {"Caf\xc3\xa9 task"}},
        {"cafe", {}},                                    // accents count
        {"e", {"Resting EEG", "Sleep night", "Other"}},  // "é" is no "e"
        {"note", {}},
        {"zzz", {}},
        {" \t\n\r ", {"Resting EEG", "Sleep night", "Caf\xc3\xa9 task", "Other"}},
        {"", {"Resting EEG", "Sleep night", "Caf\xc3\xa9 task", "Other"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(recordingsMatchingSearch(library, c.text)), c.expected) << c.text;
        // Asks about each recording singly as well. This must pick the same recordings in the same
        // order as the call on the whole list, including a blank search, which matches everything.
        std::vector<std::string> one;
        for (const auto& r : library)
            if (recordingMatchesSearch(r, c.text)) one.push_back(r.displayName);
        EXPECT_EQ(one, c.expected) << c.text;
    }
    EXPECT_TRUE(recordingsMatchingSearch({}, "eeg").empty());
}

TEST(RecordingSearch, MatchesWholeCharactersOnly) {
    // "e" followed by a combining acute is "é": searching "e" alone must not find it there.
    const std::vector<Recording> library = {rec("cafe\xcc\x81", 1, 1)};
    EXPECT_TRUE(recordingsMatchingSearch(library, "cafe").empty());
    // The composed letter in the search finds the name written with a separate accent: both
    // spellings stand for the same character, although their bytes differ.
    EXPECT_EQ(recordingsMatchingSearch(library, "caf\xc3\xa9").size(), 1u);
}

TEST(LibrarySortColumn, OnlyExactRawTextsMakeAColumn) {
    // The default is newest import first, as the flag says whether the order is ascending.
    EXPECT_EQ(LibrarySort{}, (LibrarySort{LibrarySort::Column::imported, false}));
    EXPECT_EQ(enums::parse<LibrarySort::Column>("imported"), LibrarySort::Column::imported);
    EXPECT_EQ(enums::parse<LibrarySort::Column>("name"), LibrarySort::Column::name);
    EXPECT_EQ(enums::parse<LibrarySort::Column>("duration"), LibrarySort::Column::duration);
    EXPECT_EQ(enums::parse<LibrarySort::Column>("channels"), LibrarySort::Column::channels);
    // The text must match exactly: other capitals, a stray space, a shorter or longer word and the
    // empty text all give no column.
    for (const char* text : {"Name", "NAME", "name ", " name", "nam", "names", "channel", ""})
        EXPECT_EQ(enums::parse<LibrarySort::Column>(text), std::nullopt) << text;
}

TEST(LibraryOrder, EachSortGivesItsOrder) {
    // Chosen to hold ties: Delta and Charlie both last 30 s, and Delta and Bravo both have 32
    // channels. All import times differ.
    const std::vector<Recording> library = {rec("Delta", 100, 1, 30, 32), rec("alpha", 400, 2, 600, 64),
                                            rec("Charlie", 300, 3, 30, 19), rec("Bravo", 200, 4, 120, 32)};
    using C = LibrarySort::Column;
    struct Case {
        LibrarySort sort;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{C::imported, false}, {"alpha", "Charlie", "Bravo", "Delta"}},
        {{C::imported, true}, {"Delta", "Bravo", "Charlie", "alpha"}},
        {{C::name, true}, {"alpha", "Bravo", "Charlie", "Delta"}},
        {{C::name, false}, {"Delta", "Charlie", "Bravo", "alpha"}},
        // Equal durations (30 s) stay A to Z in both directions.
        {{C::duration, true}, {"Charlie", "Delta", "Bravo", "alpha"}},
        {{C::duration, false}, {"alpha", "Bravo", "Charlie", "Delta"}},
        // 64, the two 32-channel recordings A to Z, then 19.
        {{C::channels, false}, {"alpha", "Bravo", "Delta", "Charlie"}},
        {{C::channels, true}, {"Charlie", "Bravo", "Delta", "alpha"}},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(toRaw(c.sort.column)) + (c.sort.ascending ? " up" : " down");
        EXPECT_EQ(names(recordingsInLibraryOrder(library, c.sort)), c.expected) << what;
        // The same library in another order gives the same list.
        std::vector<Recording> reversed(library.rbegin(), library.rend());
        // The ties are settled by name and not by position, so feeding the library in backwards
        // must make no difference.
        EXPECT_EQ(names(recordingsInLibraryOrder(reversed, c.sort)), c.expected) << what;
    }
    EXPECT_TRUE(recordingsInLibraryOrder({}, {C::duration, true}).empty());
    EXPECT_EQ(names(recordingsInLibraryOrder({library[0]}, {C::channels, false})),
              std::vector<std::string>{"Delta"});
}

TEST(LibraryOrder, EqualKeysWithCaseOnlyNamesTakeTheNameOrderTies) {
    // Same duration, names equal but for case: newer import first, then the id text.
    const Recording older = rec("run", 100, 1, 60);
    // Its import time of 200 puts it first. The other three share 100 and go by id text: 05, then
    // A0, then the older one, whose fixedId starts with AB. The direction applies to the duration
    // alone, so both runs of the loop expect this same list.
    const Recording newer = rec("RUN", 200, 2, 60);
    Recording sameTimeA = rec("Run", 100, 0, 60);
    sameTimeA.id = idStarting(0xA0, 3);
    Recording sameTime0 = rec("run", 100, 0, 60);
    sameTime0.id = idStarting(0x05, 4);
    for (const bool ascending : {true, false}) {
        const auto out = sortRecordingsByKey({sameTimeA, older, sameTime0, newer}, ascending,
                                             RecordingSortKey::durationSeconds);
        EXPECT_EQ(ids(out), (std::vector<Uuid>{newer.id, sameTime0.id, sameTimeA.id, older.id}));
    }
}

TEST(LibraryOrder, SortByKeyLeavesItsArgumentAndSurvivesKeysThatAreNoNumbers) {
    // NaN is neither less than, greater than nor equal to anything, so comparing it directly would
    // give a sort contradictory answers. It is treated as larger than every number: after 5 and 10
    // going up, before them going down. The two NaN recordings tie and stay A to Z both ways.
    const std::vector<Recording> library = {rec("b", 1, 1, 10), rec("a", 2, 2, std::nan("")),
                                            rec("c", 3, 3, 5),
                                            rec("d", 4, 4, std::numeric_limits<double>::quiet_NaN())};
    const std::vector<Uuid> before = ids(library);
    EXPECT_EQ(names(sortRecordingsByKey(library, true, RecordingSortKey::durationSeconds)),
              (std::vector<std::string>{"c", "b", "a", "d"}));
    EXPECT_EQ(names(sortRecordingsByKey(library, false, RecordingSortKey::durationSeconds)),
              (std::vector<std::string>{"a", "d", "b", "c"}));
    EXPECT_EQ(ids(library), before);
}

}  // namespace

// Printable ASCII names take a quicker path than the collation's search: both give the same
// answers, case ignored.
TEST(RecordingSearch, PrintableAsciiAgreesWithTheCollationsSearch) {
    const std::vector<std::string> texts = {"Night 1 rest",  "NIGHT", "ni ght", "QVR-123",      "a.b_c",
                                            "ward 3 (left)", "x",     "",       "Sleep~study!", "nightnight"};
    const std::vector<std::string> patterns = {"night",  "NIG", "t 1", "qvr-1", "b_c",
                                               "(LEFT)", "~",   "ght", "zz",    "Night 1 rest!"};
    for (const auto& t : texts)
        for (const auto& p : patterns) {
            std::string lt = t, lp = p;
            // The cast to unsigned char is needed because tolower has undefined behaviour for
            // negative values, which a plain char may hold.
            for (char& c : lt) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (char& c : lp) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const bool expected = !t.empty() && lt.find(lp) != std::string::npos;
            Recording r = rec(t, 1, 1);
            // The search falls back to the anonymised id, and the helper's "QVR-1001" would match
            // the pattern "qvr-1" for every text. Clearing it leaves the name as the only thing
            // that can match.
            r.anonymizedRecordingId = "";
            RecordingSearch fast(p);
            EXPECT_EQ(fast.matches(r), expected) << t << " / " << p;
            // The same name with a non-ASCII word after it goes through the collation's search.
            r.displayName = t + " \xC3\xA9t\xC3\xA9";
            // None of the patterns occurs in the added word or across the join, so the expected
            // answer is still right for the longer name, even where the text was empty.
            RecordingSearch collated(p);
            EXPECT_EQ(collated.matches(r), expected) << t << " / " << p << " (collation)";
        }
    // Accents still count on the slow path; the fast path never sees them.
    Recording accented = rec("\xC3\xA9tude", 1, 2);
    EXPECT_FALSE(RecordingSearch("etude").matches(accented));
    // Case is ignored for accented letters as well, so the capital form finds the small one while
    // the plain "etude" above does not.
    EXPECT_TRUE(RecordingSearch("\xC3\x89TUDE").matches(accented));
}

// A long list is searched on several threads: every flag is the one search's answer for its
// recording, in list order, for names on both the quick and the collation's path.
TEST(RecordingSearch, FlagsOfALongListAgreeWithTheOneSearch) {
    std::vector<Recording> library;
    const char* words[] = {"night", "\xC3\xA9t\xC3\xA9",       "Caf\xC3\xA9",
                           "rest",  "NIGHT \xC3\xA9t\xC3\xA9", ""};
    // The word repeats every 6 entries and the accented id every 5, so over 30 entries each word
    // meets both kinds of id. That mixes names and ids of the quick path and the collation's path
    // throughout the list.
    for (int i = 0; i < 3000; ++i) {
        Recording r = rec(std::string(words[i % 6]) + " " + std::to_string(i), i, i);
        r.anonymizedRecordingId =
            i % 5 == 0 ? "QVR-\xC3\x89" + std::to_string(i) : "QVR-" + std::to_string(i);
        library.push_back(std::move(r));
    }
    // The pointers are taken only once the library is complete, since a push_back that reallocates
    // would leave earlier ones dangling.
    std::vector<const Recording*> list;
    for (const auto& r : library) list.push_back(&r);
    // The pattern "qvr-\xC3\xA9" "1" is in two pieces so that the 1 is not read as part of the hex
    // escape. It can match only through an accented id, such as that of entry 10. The last two
    // patterns are blank and match every recording.
    for (const char* pattern : {"\xC3\xA9", "\xC3\x89T", "night",
                                "qvr-\xC3\xA9"
                                "1",
                                "29", "zz", "  ", ""}) {
        const auto flags = recordingSearchFlags(list, pattern);
        // Stops here on a wrong size, because the loop below reads one flag for each list
        // position.
        ASSERT_EQ(flags.size(), list.size()) << pattern;
        RecordingSearch one(pattern);
        std::size_t differing = 0, found = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const bool expected = one.matches(*list[i]);
            // Mismatches are counted rather than reported one by one, so a failure gives a single
            // line for the pattern and not up to 3000 of them.
            differing += (flags[i] != 0) != expected;
            found += expected;
        }
        EXPECT_EQ(differing, 0u) << pattern << " (" << found << " found)";
    }
    EXPECT_TRUE(recordingSearchFlags({}, "night").empty());
}
