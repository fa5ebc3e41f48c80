// The guide's core on a small content set: reading and assembly, the derived links and catalogue
// titles, the wording step, search and snippets, rich text, navigation and the pages' rules.

#include <gtest/gtest.h>

#include <set>

#include <unicode/unistr.h>

#include "base/Text.h"

#include "guide/GuideFixture.h"
#include "guide/GuideNavigation.h"
#include "guide/GuidePages.h"
#include "guide/GuideRichText.h"
#include "guide/GuideSearch.h"

using namespace nevo::guide;
using nevo::guide::testing::fixtureGuide;
using nevo::guide::testing::kFixtureFiles;

namespace {

// Keeps the order of the entries, so a comparison with a written list checks order as well as
// content.
std::vector<std::string> titles(const std::vector<Entry>& entries) {
    std::vector<std::string> out;
    for (const Entry& e : entries) out.push_back(e.title);
    return out;
}

// The mode's numeric value is the index into an area's lists, so the order of the Mode values and
// the order of those lists must stay in step. The reference points into the guide and is valid
// only as long as the guide is.
const std::vector<std::string>& catalogueOf(const Guide& guide, Area area, Mode mode) {
    return guide.catalogue(area)[static_cast<std::size_t>(mode)];
}

}  // namespace

TEST(GuideContent, ReadsFilesJoinsSplitListsAndKeepsOneIdPerSharedSection) {
    const ContentSet content = readContent(kFixtureFiles);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(content.problems.empty()) << content.problems.front();
    // A part number range at the end of the name is dropped along with the extension, which is
    // what lets several files feed one list. A name without a range loses only its extension.
    EXPECT_EQ(listNameOfFile("UserGuideTopic.numbered-01-17.json"), "UserGuideTopic.numbered");
    EXPECT_EQ(listNameOfFile("UserGuideTopic.numbered.json"), "UserGuideTopic.numbered");
    EXPECT_EQ(listNameOfFile("UserGuideTask.startAndHandoff.json"), "UserGuideTask.startAndHandoff");
    // ASSERT stops the test here if the parts were not joined, since the next line indexes the
    // second record.
    ASSERT_EQ(content.list("UserGuideTopic.numbered").size(), 2u);
    EXPECT_EQ(content.list("UserGuideTopic.numbered")[1].title, "Updates Again");

    const Guide& guide = *fixtureGuide();
    const Entry* settings = guide.entry({Mode::topics, "Settings: Boxes"});
    const Entry* again = guide.entry({Mode::topics, "Updates Again"});
    ASSERT_TRUE(settings && again);
    // One shared section used by two topics has the same id in both, while two different sections
    // of one topic have different ids. Code that tells sections apart by id alone must therefore
    // expect the same id under more than one entry.
    EXPECT_EQ(settings->sections[1].id, again->sections[0].id);
    EXPECT_NE(settings->sections[0].id, settings->sections[1].id);
    // Sections keep their figure and release tags; a topic's newIn is its entry's addedIn.
    EXPECT_EQ(guide.entry({Mode::guide, "Review Signal"})->sections[0].figure, FigureKind::windows);
    EXPECT_EQ(guide.entry({Mode::topics, "Recording Overview"})->addedIn, "1.1");
    // The guide and the topic share the title "Recording Overview", so this also shows that the
    // tag of one does not leak into the other.
    EXPECT_FALSE(guide.entry({Mode::guide, "Recording Overview"})->addedIn);
}

TEST(GuideContent, ReportsWhatItCannotRead) {
    // The first file is valid JSON with three faults in a single record: a figure name, a shared
    // section and a link destination that are not known. The second is not JSON at all.
    const ContentFile files[] = {
        {"UserGuideTopic.reliability.json",
         R"({"records": [{"title": "A", "systemImage": "a", "summary": "s", "sections": [
            {"title": "S", "figure": "nosuchfigure", "points": ["p"]}, {"shared": "missing"}],
            "related": [{"destination": "Topics", "title": "B"}]}]})"},
        {"UserGuideTask.main.json", "{ not json"},
    };
    const ContentSet content = readContent(files);
    // One problem for the broken file and three for the record make four, so reading goes on after
    // each fault instead of stopping at the first.
    ASSERT_EQ(content.problems.size(), 4u);
    // Files are read in name order.
    EXPECT_NE(content.problems[0].find("UserGuideTask.main.json"), std::string::npos);
    // Inside a record the problems come in reading order: the sections, first to last, and then
    // the related links.
    EXPECT_NE(content.problems[1].find("unknown figure \"nosuchfigure\""), std::string::npos);
    EXPECT_NE(content.problems[2].find("unknown shared section \"missing\""), std::string::npos);
    // The link destination is spelled "topics" in the content; the capitalised form that entry ids
    // use is refused here.
    EXPECT_NE(content.problems[3].find("unknown destination \"Topics\""), std::string::npos);
}

TEST(GuideContent, AssemblesTheListsInBlockOrder) {
    const Guide& guide = *fixtureGuide();
    // These lists pin the order as well as the titles. A block that is added or moved in the
    // assembly shows up here as a changed sequence even if the count below stays the same.
    EXPECT_EQ(titles(guide.entries(Mode::guide)),
              (std::vector<std::string>{"Keep a reproducible research record", "Recording Overview",
                                        "Review Signal"}));
    EXPECT_EQ(titles(guide.entries(Mode::topics)),
              (std::vector<std::string>{
                  "Validity, coverage, and figures", "Export Current View: figures and tables",
                  "iPad and Mac: Tabs, Keyboard and Pointer", "The Mac App from the Website",
                  "Settings: Boxes", "Draw on the Traces", "Recording Overview", "Updates Again"}));
    EXPECT_EQ(
        titles(guide.entries(Mode::tasks)),
        (std::vector<std::string>{"Save and reopen a completed result", "Check range, bands, and figure axes",
                                  "Export a figure", "Continue a recent Analysis Run", "Compare two windows",
                                  "Open a recording in Viewer"}));
    // 3 guides, 8 topics and 6 tasks make 17. The shared title "Recording Overview" counts twice,
    // once as a guide and once as a topic.
    EXPECT_EQ(guide.totalEntryCount(), 17u);

    // The tabs topic links Export Current View, then every iPad and Mac topic in order.
    const Entry* tabs = guide.entry({Mode::topics, "iPad and Mac: Tabs, Keyboard and Pointer"});
    std::vector<std::string> links;
    // A reference's id starts with the raw destination, as in "topics:", while an entry's id
    // starts with the mode's name, as in "Topics:". The two kinds of id are not interchangeable.
    for (const Reference& r : tabs->related) links.push_back(r.id());
    EXPECT_EQ(links,
              (std::vector<std::string>{"topics:Export Current View", "topics:The Mac App from the Website",
                                        "topics:Settings: Boxes", "topics:Draw on the Traces"}));

    // The iPad and Mac area: five fixed titles, the Settings topic, two more, the website topic.
    const std::vector<std::string>& iPad = catalogueOf(guide, Area::iPadAndMac, Mode::topics);
    // Five fixed titles, one Settings topic, two more and the website topic make 9, so the
    // Settings topic lands at index 5 and the website topic at index 8.
    ASSERT_EQ(iPad.size(), 9u);
    EXPECT_EQ(iPad[0], "iPad and Mac: Tabs, Keyboard and Pointer");
    EXPECT_EQ(iPad[5], "Settings: Boxes");
    // No entry of the fixture has this title. A catalogue holds titles, and a caller has to look
    // the entry up and cope with finding none.
    EXPECT_EQ(iPad[7], "The User Guide on iPad and Mac: Start Page, Areas and Search");
    EXPECT_EQ(iPad[8], "The Mac App from the Website");
    // A mode for which the area has no titles gives an empty list that can still be indexed by
    // mode, not a missing one.
    EXPECT_TRUE(catalogueOf(guide, Area::iPadAndMac, Mode::guide).empty());
    EXPECT_TRUE(catalogueOf(guide, Area::privacyAndLimits, Mode::tasks).empty());
}

TEST(GuideContent, FindsEntriesAndAreasByExactKey) {
    const Guide& guide = *fixtureGuide();
    // The mode is part of the key, so the same title leads to two different entries.
    EXPECT_EQ(guide.entry({Mode::guide, "Recording Overview"})->id(), "Guide:Recording Overview");
    EXPECT_EQ(guide.entry({Mode::topics, "Recording Overview"})->id(), "Topics:Recording Overview");
    EXPECT_EQ(guide.entry({Mode::topics, "Recording Overview"})->rowIdentifier(),
              "UserGuideTopic-Recording Overview");
    // Lookup does not fold case, unlike the search, so a link whose capitals differ from the title
    // finds nothing.
    EXPECT_EQ(guide.entry({Mode::topics, "recording overview"}), nullptr);
    EXPECT_EQ(guide.entry({Mode::tasks, "Recording Overview"}), nullptr);
    EXPECT_EQ(guide.entryById("Tasks:Compare two windows")->title, "Compare two windows");
    // The lower-case form is how a reference writes its id; it does not find an entry.
    EXPECT_EQ(guide.entryById("tasks:Compare two windows"), nullptr);
    EXPECT_EQ(guide.area({Mode::topics, "Recording Overview"}), Area::analysis);
    // Positions count the titles of the area's catalogue list, not the entries that exist: the
    // fixture has only two topics in this area, yet this one is at 9.
    EXPECT_EQ(guide.position({Mode::topics, "Recording Overview"}), 9u);
    // An entry can exist in the guide and still be in no area's catalogue. Callers have to handle
    // the empty answer.
    EXPECT_EQ(guide.area({Mode::topics, "Export Current View: figures and tables"}), std::nullopt);
    // The reverse also holds: this task is not among the fixture's entries, but its title is in a
    // catalogue, so it has an area and a position.
    EXPECT_EQ(guide.area({Mode::tasks, "Export a preprocessing report"}), Area::preprocess);
    EXPECT_EQ(guide.position({Mode::tasks, "Export a preprocessing report"}), 17u);
    // The two titles differ in one capital letter and have positions of their own, 16 and 17.
    // Comparing without case would merge them.
    EXPECT_EQ(guide.position({Mode::tasks, "Export a Preprocessing report"}), 16u);
    Destination d{};
    // fromRaw reports through its return value whether the text was known. Spelling and capitals
    // must match the raw text exactly, as "viewer" for an area shows below.
    EXPECT_FALSE(fromRaw("Topics", d));
    Area a{};
    EXPECT_FALSE(fromRaw("viewer", a));
    EXPECT_TRUE(fromRaw("Privacy and limits", a));
}

TEST(GuideContent, ReliabilityLinkRule) {
    const Guide& guide = *fixtureGuide();
    // The third record has two links and the others one, so the count of copied links further down
    // is tested with more than one value.
    const std::vector<Record> reliability = {
        {"Continue or retry a Batch job", "checklist", "s", {}, {{Destination::guide, "G"}}, {}},
        {"Validate and load a Research Handoff", "c", "s", {}, {{Destination::guide, "G"}}, {}},
        {"Save and reopen a completed result",
         "c",
         "s",
         {},
         {{Destination::guide, "G"}, {Destination::topics, "T"}},
         {}},
        {"Resolve units or missing reference inputs", "c", "s", {}, {{Destination::guide, "G"}}, {}},
        {"Check range, bands, and figure axes", "c", "s", {}, {{Destination::guide, "G"}}, {}},
    };
    // Each row pairs a task title with the reliability task it should be linked to, or with null
    // when no link is due. A single word does not settle the choice: the two titles about
    // preprocessing near the top get different links, as do the two that begin with "Compare" here
    // and in the built list below.
    const std::pair<const char*, const char*> cases[] = {
        {"Continue a recent Analysis Run", "Save and reopen a completed result"},
        {"Cancel a long preprocessing or analysis recompute", "Save and reopen a completed result"},
        {"Understand why preprocessing can change infraslow power",
         "Resolve units or missing reference inputs"},
        {"Find results and Handoffs in Workspace", "Validate and load a Research Handoff"},
        {"Check PSD units", "Resolve units or missing reference inputs"},
        {"Export analysis CSV/JSON", "Check range, bands, and figure axes"},
        {"Exclude a noisy window manually", "Check range, bands, and figure axes"},
        {"Generate Ultimate Research Handoff Package", "Continue or retry a Batch job"},
        {"Compare Original Raw Data with a Preprocessing Preview",
         "Resolve units or missing reference inputs"},
        {"Open a recording in Viewer", nullptr},
        {"Save channel group presets", nullptr},
    };
    for (const auto& [title, linked] : cases) {
        // The task starts with one section and no links. The empty link list matters, because a
        // task that already has links is returned unchanged.
        Record task{title, "s", "summary", {Section{nevo::Uuid::random(), "Steps", {"One."}, {}, {}}},
                    {},    {}};
        const Record out = addingReliabilityLink(task, reliability);
        if (!linked) {
            // A title that matches nothing must come back equal to what went in, with no empty
            // section or link added.
            EXPECT_EQ(out, task) << title;
            continue;
        }
        ASSERT_EQ(out.sections.size(), 2u) << title;
        EXPECT_EQ(out.sections[0], task.sections[0]);
        EXPECT_EQ(out.sections[1].title, "Related reliability checks");
        ASSERT_EQ(out.sections[1].points.size(), 1u);
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // text begins with this sentence. What follows it is left open.
        EXPECT_EQ(out.sections[1].points[0].rfind(
                      std::string("See the linked task '") + linked +
                          "' for applicable source, validity, saving and recovery rules.",
                      0),
                  0u);
        ASSERT_FALSE(out.related.empty());
        // The link to the reliability task comes last, after the links copied from it.
        EXPECT_EQ(out.related.back(), (Reference{Destination::tasks, linked})) << title;
        // The result has the linked record's own links plus one to the record itself: 1 + 1 = 2
        // for most rows, 2 + 1 = 3 for "Save and reopen a completed result". The find_if result
        // can be dereferenced because each linked title in the table is also in the reliability
        // list.
        EXPECT_EQ(out.related.size(), std::find_if(
                                          reliability.begin(), reliability.end(),
                                          [&](const Record& r) {
                                              return r.title == linked;
                                          })->related.size() +
                                          1);
    }
    // A task that has links keeps them and its section ids.
    Record linkedAlready{"Compare bands",
                         "s",
                         "x",
                         {Section{nevo::Uuid::random(), "A", {}, {}, {}}},
                         {{Destination::topics, "X"}},
                         {}};
    EXPECT_EQ(addingReliabilityLink(linkedAlready, reliability), linkedAlready);
    // In the built list: the main tasks pass through the rule, the blocks before them do not.
    EXPECT_EQ(guide.entry({Mode::tasks, "Continue a recent Analysis Run"})->related.back().title,
              "Save and reopen a completed result");
    // The same sum in the built guide: three links taken from the linked task and one to the task
    // itself.
    EXPECT_EQ(guide.entry({Mode::tasks, "Continue a recent Analysis Run"})->related.size(), 4u);
    EXPECT_EQ(guide.entry({Mode::tasks, "Compare two windows"})->related.back().title,
              "Check range, bands, and figure axes");
    // The two tasks have no links for different reasons: this one is in a block that skips the
    // rule, and the next one passes through it but its title matches nothing.
    EXPECT_TRUE(guide.entry({Mode::tasks, "Export a figure"})->related.empty());
    EXPECT_TRUE(guide.entry({Mode::tasks, "Open a recording in Viewer"})->related.empty());
}

TEST(GuideWording, RewordsProseInTableOrder) {
    // Replacements run one after another on the same text, so their order matters. "Tap Export
    // Displayed Window CSV." needs two of them to become "Click Displayed Window CSV.". If a
    // general replacement for "Recording Detail" ran before the longer phrases that start with it,
    // those could no longer match. Rows with equal sides guard against rewording too much, such as
    // dropping each "iOS".
    const std::pair<const char*, const char*> cases[] = {
        {"Recording Detail is the workflow cockpit for Review, Prepare, Analyze, and Package.",
         "The recording's page beside the Library is the workflow cockpit for Review, Prepare, Analyze, and "
         "Package."},
        {"From Recording Detail > Recording Files > Export Segment as EDF+…",
         "From Recording Files on the recording's page, Export Segment as EDF+…"},
        {"Open Recording Detail > Recording Files.", "Open Recording Files on the recording's page."},
        {"Use static generated loader scripts outside the iOS app.",
         "Use static generated loader scripts outside the app."},
        {"App termination becomes Interrupted; iOS background execution is not guaranteed.",
         "App termination becomes Interrupted; background execution is not guaranteed."},
        {"iOS keeps this.", "iOS keeps this."},
        {"Tap Generate Research Handoff.", "Click Generate Research Handoff."},
        {"Open the recording in a tab: double-click it in the Library (double-tap on iPad), or use Open in "
         "Tab on its page.",
         "Open the recording in a tab: double-click it in the Library (double-tap on iPad), or use Open in "
         "Tab on its page."},
        {"Tap Export Displayed Window CSV.", "Click Displayed Window CSV."},
        {"Select All and Clear All", "All and None"},
        {"Recordings stay on this Mac.", "Recordings stay on this computer."},
        {"Long-press a row.", "Click and hold a row."},
        // The devices, places and keys of other platforms in the desktop's words.
        {"Click the traces (tap on iPad) where it goes.", "Click the traces where it goes."},
        {"Drop files on the window, or on a Mac use Open With in Finder.",
         "Drop files on the window, or use Open With in your file manager."},
        {"With Control held as well they make the rows taller.",
         "With Super held as well they make the rows taller."},
        {"Choose Match Mac or Match iPad to follow the device.", "Choose Match System to follow the device."},
        {"It is kept on this iPhone.", "It is kept on this computer."},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(guideWording(in), out) << in;

    // Titles, section titles and links are copied; only the summary and points are reworded.
    const ContentFile files[] = {{"UserGuideTask.startAndHandoff.json", R"({"records": [
        {"title": "Export Displayed Window CSV", "systemImage": "tablecells", "summary": "Tap Export Displayed Window CSV.",
         "sections": [{"title": "Tap Export Displayed Window CSV", "points": ["Tap Export Displayed Window CSV."]}],
         "related": [{"destination": "tasks", "title": "Export Displayed Window CSV"}]}]})"}};
    const auto guide = Guide::build(readContent(files));
    const Entry& entry = guide->entries(Mode::tasks).front();
    // Titles serve as keys for links and the catalogue; rewording them would break the lookup by
    // exact title.
    EXPECT_EQ(entry.title, "Export Displayed Window CSV");
    EXPECT_EQ(entry.summary, "Click Displayed Window CSV.");
    EXPECT_EQ(entry.sections[0].title, "Tap Export Displayed Window CSV");
    EXPECT_EQ(entry.sections[0].points[0], "Click Displayed Window CSV.");
    EXPECT_EQ(entry.related[0].title, "Export Displayed Window CSV");
    // The records keep the text as it was read. The rewording is applied to the built entries, not
    // to their source.
    EXPECT_EQ(guide->taskRecords()[0].summary, "Tap Export Displayed Window CSV.");
}

TEST(GuideSearch, WordsAndTheWordTest) {
    // A no-break space separates words just as a tab or a line end does, so a query made only of
    // such characters has no words.
    EXPECT_TRUE(guideQueryWords(" \t\n\u00a0 ").empty());
    // The em space splits too. The repeated word is kept, since words are listed as typed and
    // repeats are counted separately.
    EXPECT_EQ(guideQueryWords("  band\tpower\u2003band "),
              (std::vector<std::string>{"band", "power", "band"}));
    EXPECT_TRUE(containsEveryWord({"ICA"}, "the ica fit"));
    // Accents and case are ignored on both sides, so the accent may be in the query, in the text
    // or in neither. The composed and decomposed forms of a letter also match each other.
    EXPECT_TRUE(containsEveryWord({"resume"}, "a résumé"));
    EXPECT_TRUE(containsEveryWord({"résumé"}, "a resume"));
    EXPECT_TRUE(containsEveryWord({"re\u0301sume\u0301"}, "a r\u00e9sum\u00e9"));
    // The sharp s folds to two letters, so a match can have a different length from the word that
    // was typed.
    EXPECT_TRUE(containsEveryWord({"STRASSE"}, "die Straße"));
    // A word may match just a part of a longer one.
    EXPECT_TRUE(containsEveryWord({"filt"}, "filter"));
    EXPECT_FALSE(containsEveryWord({"filter", "notch"}, "filter"));
    // With no words nothing can be missing, so the answer is true. A caller that wants no hits for
    // a blank query has to check for that itself.
    EXPECT_TRUE(containsEveryWord({}, "anything"));
    // Words are compared as literal text. Characters that have a meaning in patterns stand for
    // themselves, which the next line shows from the other side.
    EXPECT_TRUE(containsEveryWord({"(", "*", "\\"}, "a (b*) c\\d"));
    EXPECT_FALSE(containsEveryWord({".*"}, "anything"));
    const auto found = findWord(nevo::text::unicode("Ein Résumé"), "resume");
    ASSERT_TRUE(found);
    // The range is half open and counted in UTF-16 units of the original text: "Ein " takes 0 to 3
    // and the six letters take 4 to 9, so the end is 10.
    EXPECT_EQ(*found, std::make_pair(4, 10));
}

// A query as long as a paste can make is read only so far: its first 256 characters, and words
// up to the 32nd different one. "a " repeated over 10,000 characters is one word listed 128
// times and finds what "a" finds; the heading shows the start of the query and an ellipsis.
TEST(GuideSearch, LongQueriesAreReadWithinBounds) {
    std::string paste;
    for (int i = 0; i < 5000; ++i) paste += "a ";
    const std::vector<std::string> words = guideQueryWords(paste);
    // The 256 characters that are read hold "a " 128 times, and the repeats stay in the list. The
    // limit of 32 counts different words, so it does not cut this query.
    EXPECT_EQ(words.size(), 128u);
    EXPECT_EQ(guideDistinctWordCount(words), 1u);

    std::string many;
    // All forty words take 150 characters, well below 256, so here the limit on different words
    // ends the list, after w0 to w31.
    for (int i = 0; i < 40; ++i) many += "w" + std::to_string(i) + " ";
    const std::vector<std::string> first = guideQueryWords(many);
    ASSERT_EQ(first.size(), kGuideQueryWordLimit);
    EXPECT_EQ(first.back(), "w31");
    EXPECT_EQ(guideQueryWords("ICA ica Ica b"), (std::vector<std::string>{"ICA", "ica", "Ica", "b"}));
    // Distinct words are counted after folding case: "ICA", "ica" and "Ica" are one and "b" is the
    // second. The list itself keeps the three spellings.
    EXPECT_EQ(guideDistinctWordCount(guideQueryWords("ICA ica Ica b")), 2u);
    // A word that runs past the limit is cut in the middle, not dropped.
    EXPECT_EQ(guideQueryWords(std::string(300, 'x')), (std::vector<std::string>{std::string(256, 'x')}));
    std::string accents;
    for (int i = 0; i < 300; ++i) accents += "é";
    const std::vector<std::string> long_ = guideQueryWords(accents);
    ASSERT_EQ(long_.size(), 1u);
    // The limit counts characters, not bytes. 256 of these letters take 512 bytes in UTF-8, and a
    // cut at 256 bytes would have left only 128.
    EXPECT_EQ(nevo::text::unicode(long_[0]).countChar32(), 256);

    const auto fixture = fixtureGuide();
    const Guide& guide = *fixture;
    const std::vector<SearchHit> once = searchGuide(guide, "a");
    const std::vector<SearchHit> pasted = searchGuide(guide, paste);
    ASSERT_FALSE(once.empty());
    // The sizes must agree before the loop indexes both lists by the same position.
    ASSERT_EQ(pasted.size(), once.size());
    for (std::size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(pasted[i].id(), once[i].id());
        EXPECT_EQ(pasted[i].rank, once[i].rank);
        EXPECT_EQ(pasted[i].snippet, once[i].snippet);
        EXPECT_EQ(pasted[i].words.size(), 128u);
    }
    const std::vector<std::pair<std::int32_t, std::int32_t>> marked = highlightRanges("a banana", {"a", "A"});
    EXPECT_EQ(marked.size(), 8u);  // each word's four ranges, found once, marked for both

    const std::string heading = guideResultsTitle(pasted.size(), "  " + paste);
    // The leading spaces are trimmed first. Of the 60 characters then kept the last is a space,
    // which is dropped before the ellipsis, and that leaves 59.
    EXPECT_EQ(heading, std::to_string(pasted.size()) + " results for “" + paste.substr(0, 59) + "…”");
    EXPECT_EQ(guideResultsTitle(1, " band\n"), "1 result for “band”");
    // Exactly 60 characters are shown whole; the ellipsis appears from the 61st on.
    EXPECT_EQ(guideShownQuery(std::string(60, 'x')), std::string(60, 'x'));
    EXPECT_EQ(guideShownQuery(std::string(61, 'x')), std::string(60, 'x') + "…");
    EXPECT_EQ(guideShownQuery(accents), accents.substr(0, 120) + "…");  // 60 two-byte characters
}

// Shown titles leave the tablet-and-desktop pair out; the keys stay as they are.
TEST(GuideWording, ShownTitlesNameNoTablet) {
    // A title made up of only the device names cannot simply lose them, or it would be empty, so
    // it gets a replacement text.
    EXPECT_EQ(guideShownTitle("iPad and Mac"), "This computer");
    // Inside a longer title the device phrase is removed together with its preposition, and the
    // colon moves up to the word before.
    EXPECT_EQ(guideShownTitle("Library on iPad and Mac: Subjects, Pins and Stars"),
              "Library: Subjects, Pins and Stars");
    EXPECT_EQ(guideShownTitle("iPad and Mac: Tabs, Keyboard and Pointer"), "Tabs, Keyboard and Pointer");
    EXPECT_EQ(guideShownTitle("Review Signal"), "Review Signal");
    EXPECT_EQ(guideShownTitle("On a Mac"), "On this computer");
    EXPECT_EQ(guideShownTitle("On iPhone"), "This computer");
    // When the prefix goes, the next word becomes the first and gets a capital: "the Four Tabs"
    // turns into "The Four Tabs".
    EXPECT_EQ(guideShownTitle("iPhone: the Four Tabs and the Viewer"), "The Four Tabs and the Viewer");
    EXPECT_EQ(guideShownTitle("Library on iPhone: Subjects, Pins and Stars"),
              "Library: Subjects, Pins and Stars");
    EXPECT_EQ(guideWording("Circle a wave, with Apple Pencil, a mouse or a trackpad."),
              "Circle a wave, with a pen, a mouse or a trackpad.");
}

// A query typed as the guide prints a key or a term finds it: a key cap reads as its printed
// text, and punctuation between letters or digits is a word break on both sides, while a lone
// mark is still found as typed.
TEST(GuideSearch, KeysAndTermsAsPrinted) {
    // Glyph caps, spelled-out shortcuts and the typed form are brought to the same words before
    // they are compared, so a query for one form finds the others.
    EXPECT_TRUE(containsEveryWord({"Ctrl+F"}, "press ⌘F to search"));
    EXPECT_TRUE(containsEveryWord({"ctrl+shift+f"}, "use ⇧⌘F"));
    EXPECT_TRUE(containsEveryWord({"Ctrl+F"}, "Press Command-F to search."));
    EXPECT_TRUE(containsEveryWord({"Ctrl+F"}, "Ctrl F"));
    // The text has an en dash and the query a hyphen. Both act as a break between digits, so what
    // is compared is "10" and "20".
    EXPECT_TRUE(containsEveryWord({"10-20"}, "the 10\u201320 system"));
    EXPECT_TRUE(containsEveryWord({"EDF+D"}, "EDF+D records"));
    // A query that is only a mark would have no words left if the mark became a break, so it is
    // looked for as typed.
    EXPECT_TRUE(containsEveryWord({"+"}, "EDF+D"));
    EXPECT_FALSE(containsEveryWord({"Ctrl+G"}, "press ⌘F"));
    // The highlight covers the whole cap.
    const auto ranges = highlightRanges("press ⌘F now", {"Ctrl+F"});
    ASSERT_EQ(ranges.size(), 1u);
    // The cap reads as the longer "Ctrl+F" during matching, but the range is given in the text as
    // shown: six units for "press " and two for the cap.
    EXPECT_EQ(ranges[0], std::make_pair(6, 8));
}

TEST(GuideSearch, SearchTextSpellsOutKeyGlyphs) {
    Entry entry{Mode::topics,
                "T",
                "s",
                "Summary",
                {Section{{}, "Keys", {"Press ⌘F to search.", "Close with esc."}, {}, {}}},
                {},
                {}};
    const std::string text = guideSearchText(entry);
    // The text is listed a second time with the glyphs spelled out. The command glyph becomes
    // "Command Ctrl", so either name finds it, and the unchanged first copy still matches a query
    // typed with the glyph.
    EXPECT_EQ(
        text,
        "T\nSummary\nKeys\nPress ⌘F to search.\nClose with esc.\nT\nSummary\nKeys\nPress Command Ctrl F to "
        "search.\nClose with Escape.");
    EXPECT_TRUE(containsEveryWord({"command", "f"}, text));
    EXPECT_TRUE(containsEveryWord({"ctrl", "f"}, text));
    EXPECT_TRUE(containsEveryWord({"escape"}, text));
    Entry plain{Mode::topics, "T", "s", "Summary", {}, {}, {}};
    // Without key glyphs the second copy would be the same as the first, so it is left out.
    EXPECT_EQ(guideSearchText(plain), "T\nSummary");
}

TEST(GuideSearch, RanksHitsAndChoosesSnippets) {
    const Guide& guide = *fixtureGuide();
    // A blank query gives no hits, although the word test answers true for an empty list of words.
    EXPECT_TRUE(searchGuide(guide, "   ").empty());
    EXPECT_TRUE(searchGuide(guide, "zzzz").empty());
    // Title hits first (guides before topics), then summary hits, then the rest.
    const std::vector<SearchHit> hits = searchGuide(guide, "overview");
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].id(), "Guide:Recording Overview");
    // The lower the rank, the earlier the hit; a title that holds the words gives 0.
    EXPECT_EQ(hits[0].rank, 0);
    EXPECT_EQ(hits[1].id(), "Topics:Recording Overview");
    EXPECT_EQ(hits[0].area, Area::analysis);
    // "band" in the title's summary, "power" too: rank 1 for the entry whose summary holds both.
    const std::vector<SearchHit> band = searchGuide(guide, "band power");
    ASSERT_EQ(band.size(), 2u);
    EXPECT_EQ(band[0].rank, 1);
    EXPECT_EQ(band[0].snippet, "Band power for every channel at a glance.");
    EXPECT_EQ(band[0].words, (std::vector<std::string>{"band", "power"}));
    // A word only in a section title: the snippet is the whole summary.
    const std::vector<SearchHit> columns = searchGuide(guide, "columns");
    ASSERT_EQ(columns.size(), 1u);
    // The section title itself is not used as a snippet.
    EXPECT_EQ(columns[0].snippet, "Band power in a table.");
    // A command shortcut written with glyphs is found by both names of the key.
    EXPECT_EQ(searchGuide(guide, "ctrl f").size(), searchGuide(guide, "command f").size());
    // A text that holds these three words also holds "command f", so this shows too that the two
    // equal sizes above are not both zero.
    EXPECT_FALSE(searchGuide(guide, "shift command f").empty());
    // Hits without an area have none.
    const std::vector<SearchHit> exportHits = searchGuide(guide, "export what");
    ASSERT_EQ(exportHits.size(), 1u);
    EXPECT_FALSE(exportHits[0].area);
    // A 10,000-character query is plain text.
    EXPECT_TRUE(searchGuide(guide, std::string(10000, '(')).empty());
}

TEST(GuideSearch, SnippetSentencesAndWindows) {
    Entry entry{
        Mode::topics,
        "T",
        "s",
        "The summary says nothing. Of note.",
        {Section{
            {}, "A", {"First point about filters.  Second point: the notch filter and the band.  "}, {}, {}}},
        {},
        {}};
    // "filter" occurs in both points. With equal counts the earlier sentence wins, and the space
    // around a sentence is trimmed.
    EXPECT_EQ(guideSnippet(entry, {"filter"}), "First point about filters.");
    // The second sentence holds both words and the first holds neither, so it wins although it
    // comes later.
    EXPECT_EQ(guideSnippet(entry, {"notch", "band"}), "Second point: the notch filter and the band.");
    // A doubled word counts twice when sentences compete.
    EXPECT_EQ(guideSnippet(entry, {"point", "point", "notch"}),
              "Second point: the notch filter and the band.");
    // The summary is split into sentences as well, so its second one can be the snippet alone.
    EXPECT_EQ(guideSnippet(entry, {"note"}), "Of note.");

    // 300 characters, the word at 200: "…" and the text after the first space at or after 130 (139).
    std::string s300;
    for (int i = 0; i < 30; ++i) s300 += "abcdefghi ";
    // The replacement has the same length, so the text stays 300 characters long with its spaces
    // at 9, 19, 29 and so on.
    s300.replace(200, 4, "WORD");
    const std::string w300 = snippetWindow(s300, "word");
    // The window starts 70 characters before the word, at 130, and moves on to the space at 139.
    // From 140 there are 160 characters left, which fit, so no ellipsis follows at the end.
    EXPECT_EQ(w300, "…" + s300.substr(140));
    // 191 characters, the word at 10: the first 190, cut back to the last space, then "…".
    std::string s191 = std::string(10, 'x') + "WORD" + std::string(176, 'y') + "z";
    s191[100] = ' ';
    // The word stands near the start, so nothing is cut in front and there is no leading ellipsis.
    EXPECT_EQ(snippetWindow(s191, "word"), s191.substr(0, 100) + "…");
    std::string noSpace = std::string(10, 'x') + "WORD" + std::string(177, 'y');
    // 10 + 4 + 177 characters make 191, one too many. With no space to fall back to, the cut is
    // made at 190 in the middle of the run.
    EXPECT_EQ(snippetWindow(noSpace, "word"), noSpace.substr(0, 190) + "…");
    // The first word absent: the sentence whole, whatever its length.
    EXPECT_EQ(snippetWindow(s300, "absent"), s300);
    EXPECT_EQ(snippetWindow("short", "absent"), "short");
    // Graphemes, not code units: 190 "é" written decomposed are 190 characters.
    std::string decomposed;
    for (int i = 0; i < 190; ++i) decomposed += "e\u0301";
    EXPECT_EQ(snippetWindow(decomposed, "x"), decomposed);
}

TEST(GuideSearch, HighlightRangesInUtf16) {
    EXPECT_EQ(highlightRanges("ICA, ica and Ica", {"ica"}),
              (std::vector<std::pair<int32_t, int32_t>>{{0, 3}, {5, 8}, {13, 16}}));
    // The emoji takes two UTF-16 units, 9 and 10, so the last word starts at 12. Counting
    // characters would put it at 11 and shift the highlight.
    EXPECT_EQ(highlightRanges("a résumé 😀 resume", {"resume"}),
              (std::vector<std::pair<int32_t, int32_t>>{{2, 8}, {12, 18}}));
    EXPECT_TRUE(highlightRanges("anything", {}).empty());
}

TEST(GuideRichText, ShortcutsBecomeKeyCaps) {
    // Puts brackets around the key runs, so one list of strings shows the text, the split into
    // runs and which of them are keys.
    auto caps = [](std::string_view text) {
        std::vector<std::string> out;
        for (const RichRun& run : richTextRuns(text))
            out.push_back((run.isKey ? "[" : "") + run.text + (run.isKey ? "]" : ""));
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(caps("Press Command-F to search."), (V{"Press ", "[⌘F]", " to search."}));
    // The modifiers come out in one fixed order whatever order they were written in, and the key
    // letter is put in upper case. The next line, with another order, gives the same cap.
    EXPECT_EQ(caps("Shift-Option-Command-s"), (V{"[⌥⇧⌘S]"}));
    EXPECT_EQ(caps("Option-Shift-Command-S"), (V{"[⌥⇧⌘S]"}));
    EXPECT_EQ(caps("Control-Command-F"), (V{"[⌃⌘F]"}));
    // A shortcut needs the Command modifier, spelled with its capital; Control alone or a
    // lower-case "command" stays prose.
    EXPECT_EQ(caps("Control-F and command-f"), (V{"Control-F and command-f"}));
    EXPECT_EQ(caps("Command-Return"), (V{"[⌘RETURN]"}));
    // A punctuation key belongs to the cap, also where a sentence could end with the same full
    // stop. The inner brackets in the expected list are the keys, the outer ones come from the
    // helper.
    EXPECT_EQ(caps("Command-[ Command-] Command-/ Command-, Command-."),
              (V{"[⌘[]", " ", "[⌘]]", " ", "[⌘/]", " ", "[⌘,]", " ", "[⌘.]"}));
    // A glyph followed by a lower-case letter is not a cap, so it stays in the plain run together
    // with the space before it.
    EXPECT_EQ(caps("⇧⌘F ⌘? ⌘− ⌘↩ ⌘f"), (V{"[⇧⌘F]", " ", "[⌘?]", " ", "[⌘−]", " ", "[⌘↩]", " ⌘f"}));
    EXPECT_EQ(caps("esc and Space"), (V{"[esc]", " and ", "[Space]"}));
    // Only "esc" and "Space", as whole words with exactly these capitals, become keys. Otherwise
    // "descend" would get a cap in its middle.
    EXPECT_EQ(caps("Escape escape descend space"), (V{"Escape escape descend space"}));
    EXPECT_EQ(caps("Command-Space"), (V{"[⌘SPACE]"}));
    EXPECT_EQ(caps("Command-Z undoes, Shift-Command-Z redoes"), (V{"[⌘Z]", " undoes, ", "[⇧⌘Z]", " redoes"}));
    // The runs hold plain text, with nothing escaped. A caller that builds markup from them has to
    // escape it.
    EXPECT_EQ(caps("A & B <b>"), (V{"A & B <b>"}));
    const std::vector<RichRun> runs = richTextRuns("é ⌘F");
    ASSERT_EQ(runs.size(), 2u);
    // Start and length are in UTF-16 units: one for the accented letter and one for the space. In
    // UTF-8 bytes the start would be 3.
    EXPECT_EQ(runs[1].start, 2);
    EXPECT_EQ(runs[1].length, 2);

    // The command glyph maps to Ctrl and the control glyph to Meta, which keeps the two apart. The
    // parts come in a fixed order that differs from the order of the glyphs in the cap.
    EXPECT_EQ(portableKeyOfLabel("⌘F"), "Ctrl+F");
    EXPECT_EQ(portableKeyOfLabel("⌥⇧⌘S"), "Ctrl+Alt+Shift+S");
    EXPECT_EQ(portableKeyOfLabel("⌃⌘0"), "Ctrl+Meta+0");
    // The printed minus sign is not the character of the key, so it is turned into an ASCII
    // hyphen.
    EXPECT_EQ(portableKeyOfLabel("⌘−"), "Ctrl+-");
    EXPECT_EQ(portableKeyOfLabel("⌘RETURN"), "Ctrl+Return");
    EXPECT_EQ(portableKeyOfLabel("esc"), "Esc");
    EXPECT_EQ(portableKeyOfLabel("↩"), "Return");
}

// Where a point is shown as plain text, a cap with modifiers reads as this desktop writes the
// shortcut (the Mac's Control is the Super key); caps without modifiers stay as written.
TEST(GuideRichText, ShownTextsWriteShortcutsForThisDesktop) {
    // Here the control glyph is written "Super" and put first, while the portable form says "Meta"
    // and puts it after Ctrl. The shown text is for reading and should not be used as a key name.
    EXPECT_EQ(shownKeyText("Press ⇧⌘F, ⌃⌘S, ⌥⌘− or Command-Return; ↩, esc and Space stay."),
              "Press Ctrl+Shift+F, Super+Ctrl+S, Ctrl+Alt+- or Ctrl+Return; ↩, esc and Space stay.");
    EXPECT_EQ(shownKeyText("Control-Option-Command-K and ⌘f"), "Super+Ctrl+Alt+K and ⌘f");
    EXPECT_EQ(shownKeyText("No keys at all."), "No keys at all.");
}

TEST(GuideRichText, BoundaryTextsAreExact) {
    // The lengths, in UTF-16 units, pin the wording: adding or losing one character fails here.
    EXPECT_EQ(nevo::text::unicode(kResearchBoundaryTexts[0]).length(), 543);
    EXPECT_EQ(nevo::text::unicode(kResearchBoundaryTexts[1]).length(), 202);
    EXPECT_TRUE(isResearchBoundaryText(kResearchBoundaryTexts[1]));
    // The comparison is exact, so even a trailing space makes it an ordinary text.
    EXPECT_FALSE(isResearchBoundaryText(std::string(kResearchBoundaryTexts[1]) + " "));
}

TEST(GuideNavigation, OpenBackAndSearchScripts) {
    const Guide& guide = *fixtureGuide();
    Navigation nav(guide);
    // An entry: the mode follows, its area opens; the 11th title of a list shows the whole list.
    nav.listMode = Mode::guide;
    nav.open(Place::ofEntry({Mode::topics, "Recording Overview"}));  // position 9
    EXPECT_EQ(nav.listMode, Mode::topics);
    EXPECT_EQ(nav.expanded, (std::set<Area>{Area::analysis}));
    EXPECT_TRUE(nav.showsAll.empty());
    nav.open(Place::ofEntry({Mode::topics, "Draw on the Traces"}));  // viewer, position 13
    EXPECT_EQ(nav.showsAll, (std::set<Area>{Area::viewer}));
    nav.open(Place::ofEntry({Mode::topics, "Draw on the Traces"}));
    // Opening the place that is already last adds nothing, so Back does not have to be used twice
    // to leave it.
    EXPECT_EQ(nav.trail.size(), 2u);
    // A key without an entry is still accepted as a place, and the mode follows it. Whoever shows
    // a place must handle a missing entry.
    nav.open(Place::ofEntry({Mode::tasks, "Not listed"}));
    EXPECT_EQ(nav.listMode, Mode::tasks);
    EXPECT_EQ(nav.trail.size(), 3u);

    // A query puts the results in the trail; more typing on an article brings them back.
    nav.query = "overview";
    // Setting the query does nothing by itself. The hits and the trail follow only when
    // queryChanged is called.
    nav.queryChanged();
    ASSERT_EQ(nav.trail.size(), 4u);
    EXPECT_EQ(nav.trail.back().kind, Place::Kind::search);
    nav.moveChosen(1);
    EXPECT_EQ(nav.chosenResult, 1);
    nav.open(Place::ofEntry(nav.chosenHit()->entry->key()));
    EXPECT_EQ(nav.trail.size(), 5u);
    nav.resultMode = Mode::topics;
    nav.query = "overview ";
    nav.queryChanged();
    // The article is taken off the trail and the results, still in it from before, are last again:
    // 5 becomes 4. The choice goes back to the first hit, but the mode filter set by the reader
    // stays.
    EXPECT_EQ(nav.trail.size(), 4u);
    EXPECT_EQ(nav.chosenResult, 0);
    EXPECT_EQ(nav.resultMode, Mode::topics);
    for (const SearchHit* hit : nav.shownHits()) EXPECT_EQ(hit->entry->mode, Mode::topics);

    // Filters: a chosen position past the shown hits clamps; an area filter hides area-less hits.
    nav.chosenResult = 50;
    // Reading the chosen hit clamps a position that is too large to the last shown hit, so a
    // filter that shortens the list leaves a valid choice.
    EXPECT_EQ(nav.chosenHit(), nav.shownHits().back());
    // A move by zero writes the clamped position back. Without that, moving up from 50 would take
    // many steps before anything changed.
    nav.moveChosen(0);
    EXPECT_EQ(nav.chosenResult, static_cast<int>(nav.shownHits().size()) - 1);
    nav.resultMode.reset();
    nav.resultArea = Area::iPadAndMac;
    EXPECT_TRUE(nav.shownHits().empty());
    // With no hits shown there is nothing to clamp to, so the pointer is null and has to be tested
    // before use. The move after it must also cope with the empty list.
    EXPECT_EQ(nav.chosenHit(), nullptr);
    nav.moveChosen(1);

    // Spaces only: the results leave the trail and the filters reset.
    nav.query = "   ";
    nav.queryChanged();
    // The three places opened before the search remain; only the results are removed.
    EXPECT_EQ(nav.trail.size(), 3u);
    EXPECT_FALSE(nav.resultArea);
    EXPECT_TRUE(nav.hits.empty());

    // Back from an article opened from the results shows them; Back again clears the query.
    nav.query = "export";
    nav.queryChanged();
    nav.open(Place::ofEntry(nav.hits.front().entry->key()));
    // The first step back removes the article and keeps the query, the second removes the results
    // and with them the query and hits.
    nav.goBack();
    EXPECT_EQ(nav.lastPlace()->kind, Place::Kind::search);
    nav.goBack();
    EXPECT_TRUE(nav.query.empty());
    EXPECT_TRUE(nav.hits.empty());
    EXPECT_EQ(nav.trail.size(), 3u);

    // The query is set without queryChanged, so this shows that going to the start clears it even
    // when no results are in the trail.
    nav.query = "x";
    nav.goToGuideStart();
    EXPECT_TRUE(nav.trail.empty());
    EXPECT_TRUE(nav.query.empty());
    // Going back on an empty trail does nothing, and there is then no last place.
    nav.goBack();
    EXPECT_FALSE(nav.lastPlace());
}

TEST(GuidePages, StartPageArticleAndAreaRules) {
    const Guide& guide = *fixtureGuide();
    // New topics in 1.2: the preferred titles first, then the latest of the others.
    std::vector<std::string> featured;
    for (const Entry* e : featuredNewTopics(guide, "1.2.0")) featured.push_back(e->title);
    EXPECT_EQ(featured, (std::vector<std::string>{"Draw on the Traces", "Settings: Boxes",
                                                  "The Mac App from the Website",
                                                  "iPad and Mac: Tabs, Keyboard and Pointer"}));
    // Only the first two parts of the version count, so 1.2.7 finds the same topics as 1.2.0.
    EXPECT_EQ(newGuideTopics(guide, "1.2.7").size(), 4u);
    EXPECT_TRUE(newGuideTopics(guide, "1.3.0").empty());
    EXPECT_EQ(newGuideTopics(guide, "1.1").size(), 1u);
    // An unknown version, given as an empty text, finds no topics instead of those without a tag.
    EXPECT_TRUE(newGuideTopics(guide, "").empty());
    EXPECT_EQ(currentGuideVersion("1.2.0"), "1.2");

    EXPECT_EQ(shortGuideTitle("Compare Side by Side: Two Recordings in One Tab"), "Compare Side by Side");
    EXPECT_EQ(shortGuideTitle("Draw on the Traces"), "Draw on the Traces");
    // The short title is the first part between colons that is not empty. With colons only there
    // is no such part and the title is kept whole, so the result is not empty; in ":a:b" the first
    // such part is "a".
    EXPECT_EQ(shortGuideTitle("::"), "::");
    EXPECT_EQ(shortGuideTitle(":a:b"), "a");

    Entry entry{Mode::tasks, "T", "s", "", {}, {}, {}};
    // An entry without words still reads as one minute.
    EXPECT_EQ(readingMinutes(entry), 1);
    std::string words;
    for (int i = 0; i < 200; ++i) words += "w ";
    entry.sections.push_back(Section{{}, "S", {words}, {}, {}});
    // Exactly 200 words fill one minute. The entry's title and the section title are not counted,
    // or the sum would be past 200 already.
    EXPECT_EQ(readingMinutes(entry), 1);
    entry.summary = "one";
    // The 201st word starts a second minute, because the time is rounded up. It also shows that
    // the summary counts.
    EXPECT_EQ(readingMinutes(entry), 2);
    // This entry has no area, so that part is left out together with its separator; the next check
    // has all three parts.
    EXPECT_EQ(metaLine(guide, entry), "Task | 2 min read");
    EXPECT_EQ(metaLine(guide, *guide.entry({Mode::topics, "Draw on the Traces"})),
              "Topic | Viewer | 1 min read");

    EXPECT_TRUE(isStepSection(Section{{}, "Steps", {}, {}, {}}));
    // The title must be exactly "Steps"; otherwise only a drawing figure makes a step section, as
    // the next line shows.
    EXPECT_FALSE(isStepSection(Section{{}, "steps", {}, {}, {}}));
    EXPECT_TRUE(isStepSection(Section{{}, "Other", {}, {}, FigureKind::drawing}));

    EXPECT_EQ(areaCountLine(guide, Area::analysis), "7 entries: 1 guide, 2 topics, 4 tasks");
    // Kinds with no entries are left out of the line, so with none at all nothing follows the
    // colon.
    EXPECT_EQ(areaCountLine(guide, Area::privacyAndLimits), "0 entries: ");
    EXPECT_EQ(groupTitle(Mode::guide), "Guides");
    EXPECT_EQ(showAllLabel(9, Mode::guide), "Show all 9 guides");
    // Without a mode the label speaks of topics.
    EXPECT_EQ(showAllLabel(0, std::nullopt), "Show all 0 topics");

    EXPECT_FALSE(layout::columnBeside(759.5));
    // The limits of the layout rules belong to the wider form, so each is tested at the limit and
    // just below it.
    EXPECT_TRUE(layout::columnBeside(760));
    EXPECT_FALSE(layout::showsOutline(1143));
    EXPECT_TRUE(layout::showsOutline(1144));
    EXPECT_FALSE(layout::showsOutline(759));
    // A width of 0 gives the full 300 and not the lower bound. Otherwise the field takes 34
    // percent of the width: 700 gives 238, while 500 would give 170 and is raised to 180.
    EXPECT_EQ(layout::searchFieldWidth(0), 300);
    EXPECT_EQ(layout::searchFieldWidth(500), 180);
    EXPECT_DOUBLE_EQ(layout::searchFieldWidth(700), 238);
    EXPECT_EQ(layout::startColumnWidth(300), 280);
    EXPECT_EQ(layout::startColumnWidth(1100), 960);
    EXPECT_EQ(layout::jobColumns(639.5), 1);
    EXPECT_EQ(layout::jobColumns(640), 2);
    // The count goes straight from two columns to four at 860, with no step of three between.
    EXPECT_EQ(layout::newTopicColumns(860), 4);
    EXPECT_EQ(layout::newTopicColumns(859.5), 2);
    EXPECT_TRUE(layout::areaPageWide(700));
    EXPECT_FALSE(layout::areaPageWide(699.5));
}
