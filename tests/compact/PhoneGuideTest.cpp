// The narrow guide's catalogue, lookups, search, article derivations, figure table and badges,
// strong runs, release tag and the area switch's follow rule, over the shipped guide content; the
// pictures' sample traces against their formula and a golden.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "analysispages/AnalysisCatalogue.h"
#include "compact/guide/PhoneGuideArticle.h"
#include "compact/guide/PhoneGuideCatalog.h"
#include "compact/guide/PhoneGuideTraces.h"
#include "figures/FigureFiles.h"
#include "figures/FigureTestSupport.h"
#include "guide/GuideContent.h"
#include "guide/GuideRichText.h"

using namespace nevo::compact;
using nevo::guide::Entry;
using nevo::guide::FigureKind;
using nevo::guide::Key;
using nevo::guide::Mode;

namespace {

// Gives the section titles in reading order, so the tests can check an article's structure without
// comparing its text or its ids.
std::vector<std::string> sectionTitles(const Entry& entry) {
    std::vector<std::string> out;
    for (const auto& section : entry.sections) out.push_back(section.title);
    return out;
}

// Counts listings and not distinct entries: an item that stands in two areas is counted in each.
// It goes through guides, topics and tasks separately because an area keeps them in three lists.
std::size_t flagCount(PhoneGuideFlag flag) {
    std::size_t count = 0;
    for (const PhoneGuideArea& area : PhoneGuideCatalog::areas()) {
        // The comparison gives true or false, which adds 1 or 0 to the count.
        for (const auto& item : area.guides) count += item.flag == flag;
        for (const auto& item : area.topicItems()) count += item.flag == flag;
        for (const auto& item : area.taskItems()) count += item.flag == flag;
    }
    return count;
}

}  // namespace

TEST(PhoneGuideCatalog, AreasAndCountsFollowTheTables) {
    const auto& areas = PhoneGuideCatalog::areas();
    // Stops here if the number of areas changes, since areas[7] is read below without a check.
    ASSERT_EQ(areas.size(), 9u);
    std::vector<std::string> ids;
    for (const auto& area : areas) ids.push_back(area.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"start", "library", "viewer", "analysis", "preprocess", "export",
                                             "workspace", "privacy", "iphone"}));
    EXPECT_EQ(areas[7].name, "Privacy and limits");
    EXPECT_EQ(areas[7].icon, "lock");
    // Counts the entries of all kinds in the area. A changed figure here means that an item was
    // added to or removed from the tables.
    EXPECT_EQ(PhoneGuideCatalog::area("start")->entryCount(), 6u);
    EXPECT_EQ(PhoneGuideCatalog::area("iphone")->entryCount(), 4u);
    // The data's counts: its flagged items, and the new count (new and phone together).
    EXPECT_EQ(flagCount(PhoneGuideFlag::isNew), 10u);
    EXPECT_EQ(flagCount(PhoneGuideFlag::phone), 10u);
    EXPECT_EQ(flagCount(PhoneGuideFlag::older), 11u);
    // 10 new and 10 phone items make 20; the 11 older ones are flagged too but are not part of it.
    EXPECT_EQ(PhoneGuideCatalog::newCount(), 20u);
    // Kinds: the iPhone area has topics only, Getting started all three.
    EXPECT_EQ(PhoneGuideCatalog::area("iphone")->kinds().size(), 1u);
    EXPECT_EQ(PhoneGuideCatalog::area("start")->kinds().size(), 3u);
}

TEST(PhoneGuideCatalog, EveryListedKeyAndStartResolves) {
    // Goes through every key the catalogue lists, so a title misspelt in the tables fails here by
    // name and does not become a row that opens nothing.
    for (const Key& key : PhoneGuideCatalog::allKeys())
        EXPECT_TRUE(PhoneGuideCatalog::entry(key).has_value()) << toRaw(key.mode) << ":" << key.title;
    // The starting points hold only a title, so two steps can fail: finding a key for the title,
    // and then finding the entry for that key.
    for (const PhoneGuideStart& start : PhoneGuideCatalog::starts()) {
        const std::optional<Key> key = PhoneGuideCatalog::key(start.title);
        ASSERT_TRUE(key) << start.title;
        EXPECT_TRUE(PhoneGuideCatalog::entry(*key)) << start.title;
    }
    // Every article's shared parts name a section its shared entry has.
    for (const auto& [key, article] : PhoneGuideCatalog::articles()) {
        const Entry* shared = nevo::guide::Guide::shipped().entry(key);
        // An article is a compact form of a shared entry with the same key, so the entry must
        // exist before its sections are searched.
        ASSERT_NE(shared, nullptr) << key.title;
        for (const PhoneGuidePart& part : article.parts) {
            // Only shared parts borrow a section by its title, and other parts bring their own
            // text. If a section is renamed in the shared guide, the part that names it has to be
            // renamed with it.
            if (part.kind != PhoneGuidePart::Kind::shared) continue;
            const bool found = std::any_of(shared->sections.begin(), shared->sections.end(),
                                           [&](const auto& s) { return s.title == part.title; });
            EXPECT_TRUE(found) << key.title << " / " << part.title;
        }
    }
}

TEST(PhoneGuideCatalog, EntryLookup) {
    // An aliased wide topic gives the narrow topic, with its own content.
    const auto library =
        PhoneGuideCatalog::entry({Mode::topics, "Library on iPad and Mac: Subjects, Pins and Stars"});
    ASSERT_TRUE(library);
    // The title that comes back differs from the one asked for, so a caller that compares the two
    // can tell that an alias was followed.
    EXPECT_EQ(library->title, "Library on iPhone: Subjects, Pins and Stars");
    EXPECT_EQ(library->addedIn, std::optional<std::string>("1.2"));
    // "Style:" maps the wide style topic; the appearance topic maps too.
    for (const char* wide : {"Style: Solid or Glass Buttons, Switches and Notes",
                             "Appearance: Light, Dark or the Same as the Device"}) {
        // Two wide topics lead to the same narrow one, so the alias table is not one to one and
        // cannot be read backwards.
        const auto appearance = PhoneGuideCatalog::entry({Mode::topics, wide});
        ASSERT_TRUE(appearance) << wide;
        EXPECT_EQ(appearance->title, "Appearance: Match iPhone, Light or Dark, and the Highlight Colour");
    }
    // Hidden topics give none; the same title as a task is looked up as a task.
    for (const std::string& hidden : PhoneGuideCatalog::hiddenTopics())
        EXPECT_FALSE(PhoneGuideCatalog::entry({Mode::topics, hidden})) << hidden;
    const Key task{Mode::tasks, "Keyboard Shortcuts on iPad and Mac"};
    // Compares two yes-or-no answers: a task is found in the catalogue exactly when the shared
    // guide has it, even though the title is also used by a topic.
    EXPECT_EQ(PhoneGuideCatalog::entry(task).has_value(),
              nevo::guide::Guide::shipped().entry(task) != nullptr);
    const Entry* sharedTask =
        nevo::guide::Guide::shipped().entry({Mode::tasks, "Export a preprocessing report"});
    ASSERT_NE(sharedTask, nullptr);
    EXPECT_TRUE(PhoneGuideCatalog::entry({Mode::tasks, "Export a preprocessing report"}));
    // Unknown keys give none.
    EXPECT_FALSE(PhoneGuideCatalog::entry({Mode::topics, "No such topic"}));
    EXPECT_FALSE(PhoneGuideCatalog::entry({Mode::guide, "Recording Detail"}));

    // The compact article of the segment guide: three sections, only the first with a figure.
    const auto segment = PhoneGuideCatalog::entry({Mode::guide, "Export a Segment (EDF+ / BDF+)"});
    ASSERT_TRUE(segment);
    EXPECT_EQ(sectionTitles(*segment),
              (std::vector<std::string>{"How to use it", "Whole data records and gaps", "Sample rate"}));
    // The figure is given by its shared kind, not by the narrow guide's own kind. phoneFigureKind
    // translates it when the article is laid out.
    EXPECT_EQ(segment->sections[0].figure, FigureKind::exportSegment);
    EXPECT_FALSE(segment->sections[1].figure);
    EXPECT_FALSE(segment->sections[2].figure);
    // Own sections get fresh ids at each build; shared ones keep theirs.
    const auto again = PhoneGuideCatalog::entry({Mode::guide, "Export a Segment (EDF+ / BDF+)"});
    // Anything that keeps state by section id must hold on to the entry it was built from, because
    // asking again gives the article's own sections other ids.
    EXPECT_NE(again->sections[0].id, segment->sections[0].id);
    EXPECT_EQ(again->sections[1].id, segment->sections[1].id);

    // An entry without an article loses every figure; a narrow topic keeps its own.
    for (const Entry& shared : nevo::guide::Guide::shipped().entries(Mode::topics)) {
        // Entries with an article are skipped, as an article may bring a figure.
        if (PhoneGuideCatalog::article(shared.key())) continue;
        const auto shown = PhoneGuideCatalog::entry(shared.key());
        // Leaves out hidden topics, which give nothing, and aliased ones, whose title has changed
        // because a narrow topic took their place.
        if (!shown || shown->title != shared.title) continue;
        for (const auto& section : shown->sections) EXPECT_FALSE(section.figure) << shared.title;
    }
    const auto annotate = PhoneGuideCatalog::entry({Mode::topics, "Annotate Mode: Tap the Traces"});
    ASSERT_TRUE(annotate);
    EXPECT_EQ(annotate->sections[1].title, "How to use it");
    // The section has a figure and no points, because the steps come from the figure's own table
    // and would otherwise appear twice.
    EXPECT_TRUE(annotate->sections[1].points.empty());
    EXPECT_EQ(annotate->sections[1].figure, FigureKind::annotationMode);

    // One title in two modes is two keys.
    const auto batchGuide = PhoneGuideCatalog::entry({Mode::guide, "Batch Handoff"});
    const auto batchTopic = PhoneGuideCatalog::entry({Mode::topics, "Batch Handoff"});
    ASSERT_TRUE(batchGuide && batchTopic);
    // The id has to include the mode, or the guide and the topic of this name would be taken for
    // one entry in a list.
    EXPECT_NE(batchGuide->id(), batchTopic->id());
    EXPECT_TRUE(batchGuide->sections[0].figure);
}

TEST(PhoneGuideCatalog, PhoneTopicsAreTheTen) {
    // The tests below read single topics by position, so the order of this list matters as well as
    // its length.
    const auto& topics = PhoneGuideCatalog::phoneTopicEntries();
    ASSERT_EQ(topics.size(), 10u);
    for (const Entry& topic : topics) {
        EXPECT_EQ(topic.mode, Mode::topics);
        EXPECT_EQ(topic.addedIn, std::optional<std::string>("1.2"));
        // Every narrow topic stands in the catalogue as a phone item.
        const auto place = PhoneGuideCatalog::place(topic.key());
        ASSERT_TRUE(place) << topic.title;
        // Ties two tables together: a narrow topic that is added without its phone flag in the
        // catalogue would also be missing from the count of new items.
        EXPECT_EQ(place->item.flag, PhoneGuideFlag::phone) << topic.title;
    }
    const Entry& touch = topics[7];
    EXPECT_EQ(sectionTitles(touch),
              (std::vector<std::string>{"How to use them", "Delete asks first", "Limits"}));
    EXPECT_TRUE(topics[8].related.empty());
    EXPECT_TRUE(topics[9].related.empty());
}

TEST(PhoneGuideCatalog, KeysPlacesAndRowTitles) {
    // key(forTitle:) is the first listing; places keep the last.
    EXPECT_EQ(PhoneGuideCatalog::key("Local-first research EEG workflow"),
              (Key{Mode::guide, "Local-first research EEG workflow"}));
    // The same title search reaches topics as well as guides, and the mode of the key that comes
    // back says which it found.
    EXPECT_EQ(PhoneGuideCatalog::key("Start Analysis: Range, Channels and Module in One Panel"),
              (Key{Mode::topics, "Start Analysis: Range, Channels and Module in One Panel"}));
    EXPECT_FALSE(PhoneGuideCatalog::key("Nothing of that name"));
    const Key cancel{Mode::topics, "Cancel a long preprocessing or analysis recompute"};
    // The place holds an index into areas(), not an id. This key is filed under preprocess, the
    // later of its listings.
    EXPECT_EQ(PhoneGuideCatalog::areas()[PhoneGuideCatalog::place(cancel)->area].id, "preprocess");
    EXPECT_TRUE(PhoneGuideCatalog::isNew({Mode::topics, "Draw on the Traces"}));
    // A phone item counts as new just like one with the new flag, as in newCount().
    EXPECT_TRUE(PhoneGuideCatalog::isNew({Mode::topics, "Annotate Mode: Tap the Traces"}));
    EXPECT_FALSE(PhoneGuideCatalog::isNew({Mode::topics, "Legacy drift fields"}));
    // A key without a listing is simply not new; the question is allowed for any key.
    EXPECT_FALSE(PhoneGuideCatalog::isNew({Mode::topics, "Not listed"}));
    // A few rows show another name in the lists than the title of the entry. Titles without such a
    // name, like the last one here, come back unchanged.
    EXPECT_EQ(PhoneGuideCatalog::rowTitle("Recording Detail"), "The Recording's Page");
    EXPECT_EQ(PhoneGuideCatalog::rowTitle("Use Controls / Figures / Tables & Export"),
              "Use Figures, Tables and Parameters");
    EXPECT_EQ(PhoneGuideCatalog::rowTitle("Spectrogram"), "Spectrogram");
}

TEST(PhoneGuideCatalog, ModuleArticleKeys) {
    using nevo::analysispages::ResearchAnalysisModule;
    // The modes differ: Spectrogram and Recording Overview lead to guides, the others to topics,
    // so the lookup has to return a whole key and not only a title.
    const std::pair<ResearchAnalysisModule, Key> expected[] = {
        {ResearchAnalysisModule::powerSpectrum, {Mode::topics, "Power Spectral Analysis"}},
        {ResearchAnalysisModule::timeDomain, {Mode::topics, "Time-Domain Signal Metrics"}},
        {ResearchAnalysisModule::timeFrequency, {Mode::topics, "Frequency Analysis Modules"}},
        {ResearchAnalysisModule::spectrogram, {Mode::guide, "Spectrogram"}},
        {ResearchAnalysisModule::bandPowerTimeline,
         {Mode::topics, "Band Power Time Course by Channel Group"}},
        {ResearchAnalysisModule::regionalBandPower, {Mode::topics, "Channel Group Band Power Comparison"}},
        {ResearchAnalysisModule::aperiodicSpectralSlope,
         {Mode::topics, "Aperiodic / Spectral Slope Analysis"}},
        {ResearchAnalysisModule::recordingOverview, {Mode::guide, "Recording Overview"}},
    };
    for (const auto& [module, key] : expected) {
        // The lookup works by the displayed module title, so renaming a module breaks the link to
        // its article, and this loop then names the module.
        const std::string title(nevo::analysispages::moduleTitle(module));
        EXPECT_EQ(PhoneGuideCatalog::moduleArticleKey(title), key) << title;
        EXPECT_TRUE(PhoneGuideCatalog::entry(key)) << title;
    }
    // An unknown title gives no key, so the caller has to handle a module without an article.
    EXPECT_FALSE(PhoneGuideCatalog::moduleArticleKey("A Module Nobody Wrote About"));
}

TEST(PhoneGuideSearch, TiersPositionsAndRows) {
    // Tiers first, catalogue position within a tier.
    const auto hits = PhoneGuideCatalog::search("spectrogram");
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().entry.title, "Spectrogram");
    // A hit's tier may never be lower than the one before it. The loop starts at 1 because it
    // looks back.
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].tier, hits[i].tier);
    const auto& keys = PhoneGuideCatalog::allKeys();
    // The place of a hit is its distance from the start of the catalogue's key list, the same
    // order that the ranking falls back on.
    auto position = [&](const PhoneGuideHit& hit) {
        return std::find(keys.begin(), keys.end(), hit.entry.key()) - keys.begin();
    };
    for (std::size_t i = 1; i < hits.size(); ++i)
        if (hits[i - 1].tier == hits[i].tier) {
            // Strictly less, so an entry that came up twice in one tier would fail here too.
            EXPECT_LT(position(hits[i - 1]), position(hits[i]));
        }
    // Words need not sit together; substring matches ("ica" in "clinical"); case and accents fold.
    EXPECT_FALSE(PhoneGuideCatalog::search("bad channels").empty());
    const auto clinical = PhoneGuideCatalog::search("ica");
    EXPECT_TRUE(std::any_of(clinical.begin(), clinical.end(),
                            [](const auto& h) { return h.entry.title == "No Clinical Decision Support"; }));
    // Compares only the number of hits, which is enough to show that capitals neither lose nor add
    // an entry. The accented spelling is checked the same way.
    EXPECT_EQ(PhoneGuideCatalog::search("SPECTROGRAM").size(), hits.size());
    EXPECT_EQ(PhoneGuideCatalog::search("spéctrogram").size(), hits.size());
    // Words only in a figure's steps find the article that shows the figure, without the marks.
    const auto again = PhoneGuideCatalog::search("Again seven sensitivity");
    // Asks only that the article is among the hits, since other entries may contain the same
    // words.
    EXPECT_TRUE(std::any_of(again.begin(), again.end(), [](const auto& h) {
        return h.entry.title == "Suggested Bad Channels: Seven Checks, Then Your Decision";
    }));
    // Words spread over two entries give no hit.
    EXPECT_TRUE(PhoneGuideCatalog::search("spectrogram zzqx").empty());
    // No words, no hits; a long query does not fail.
    EXPECT_TRUE(PhoneGuideCatalog::search("   \t ").empty());
    EXPECT_TRUE(PhoneGuideCatalog::search(std::string(10000, 'a')).empty());
    // At most 60 rows, with the total.
    const PhoneGuideResults many = PhoneGuideCatalog::searchResults("the");
    EXPECT_GT(many.total, 60u);
    // The list is cut at 60 while total keeps the full number, so a page can say how many there
    // were.
    EXPECT_EQ(many.hits.size(), 60u);
    // An aliased hit carries the entry's own title; new and phone items are new.
    for (const auto& hit : PhoneGuideCatalog::search("Subjects Pins Stars"))
        if (hit.entry.title == "Library on iPhone: Subjects, Pins and Stars") {
            EXPECT_TRUE(hit.isNew);
        }
}

// The rank worked out apart from the search: an entry whose title holds every word comes before
// every entry whose title does not, whatever their places; among the rest, those whose summary
// holds every word come first; catalogue order within each. The queries include words that one
// entry has in its title only and an earlier one in its summary only, so a search that asked the
// summary first would order them the other way.
TEST(PhoneGuideSearch, TitleRanksBeforeSummaryBeforeTheRest) {
    // Folds plain ASCII letters byte by byte and leaves accented ones alone, so the queries below
    // have to stay unaccented. The cast to unsigned char is needed because std::tolower is
    // undefined for negative values.
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // Each word may stand anywhere and inside a longer word, as in the search itself: "map" is
    // found in "mapping". The order of the words does not matter.
    const auto holdsAll = [&](const std::string& text, const std::vector<std::string>& words) {
        const std::string folded = lower(text);
        return std::all_of(words.begin(), words.end(),
                           [&](const std::string& w) { return folded.find(lower(w)) != std::string::npos; });
    };
    const auto& keys = PhoneGuideCatalog::allKeys();
    bool titleAfterSummary = false;  // the case that tells title-first from summary-first apart
    // Each list is one query. The single words are common enough to hit in titles, in summaries
    // and elsewhere, and the pair checks that all the words have to be in the same text for a
    // tier.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"channel"},
                                                  {"export"},
                                                  {"spectrum"},
                                                  {"recording"},
                                                  {"bad", "channels"},
                                                  {"map"}}) {
        std::string query;
        // Leaves a space after the last word, which the search ignores.
        for (const auto& w : words) query += w + " ";
        const auto hits = PhoneGuideCatalog::search(query);
        ASSERT_FALSE(hits.empty()) << query;
        // The title is carried along so that a wrong order is reported by names and not by
        // numbers.
        struct Placed {
            int tier;
            std::ptrdiff_t position;
            std::string title;
        };
        std::vector<Placed> expected;
        for (const auto& hit : hits) {
            // The tier is worked out from the texts and not taken from the hit, or the test would
            // only compare the search with itself. 0 is every word in the title, 1 every word in
            // the summary, 2 the rest.
            const int tier = holdsAll(hit.entry.title, words)     ? 0
                             : holdsAll(hit.entry.summary, words) ? 1
                                                                  : 2;
            expected.push_back(
                {tier, std::find(keys.begin(), keys.end(), hit.entry.key()) - keys.begin(), hit.entry.title});
        }
        // Must be filled before the sort, while the list still has the order in which the search
        // returned the hits.
        std::vector<std::string> got;
        for (const auto& p : expected) got.push_back(p.title);
        // Lower tier first, then the earlier place in the catalogue.
        std::stable_sort(expected.begin(), expected.end(), [](const Placed& a, const Placed& b) {
            return a.tier != b.tier ? a.tier < b.tier : a.position < b.position;
        });
        std::vector<std::string> want;
        for (const auto& p : expected) want.push_back(p.title);
        EXPECT_EQ(got, want) << query;
        // Looks through all pairs for an entry a with the words in its title but not its summary,
        // and an entry b with them in its summary but not its title, where b stands earlier. A
        // search that asked the title first gives a before b, and one that asked the summary first
        // gives the reverse.
        for (const auto& a : hits)
            for (const auto& b : hits) {
                const auto pa = std::find(keys.begin(), keys.end(), a.entry.key());
                const auto pb = std::find(keys.begin(), keys.end(), b.entry.key());
                // Collected over all queries with |=, so one such pair in any of them is enough.
                titleAfterSummary |= holdsAll(a.entry.title, words) && !holdsAll(a.entry.summary, words) &&
                                     !holdsAll(b.entry.title, words) && holdsAll(b.entry.summary, words) &&
                                     pb < pa;
            }
    }
    // Guards the test itself. If the guide's texts change so that no such pair is left, the order
    // check above could no longer tell the two rankings apart, and other query words are needed.
    EXPECT_TRUE(titleAfterSummary);
}

TEST(PhoneGuideSearch, ResultsSwitchAndNoMatchText) {
    EXPECT_FALSE(phoneGuideQueryShowsResults(""));
    // Spaces and tabs alone count as no query, so the page keeps showing the catalogue. A line
    // break, two lines down, does count as one.
    EXPECT_FALSE(phoneGuideQueryShowsResults("  \t "));
    EXPECT_TRUE(phoneGuideQueryShowsResults(" ica "));
    EXPECT_TRUE(phoneGuideQueryShowsResults("\n"));
    // The text quotes the query as typed, with its outer spaces.
    EXPECT_EQ(phoneGuideNoMatchText(" zz "), "Nothing in the guide matches “ zz ”.");
}

TEST(PhoneGuideArticle, MinutesSubtitleAndContents) {
    // The title is in no area, so the subtitle further down has only the minutes to show.
    Entry entry;
    entry.mode = Mode::topics;
    entry.title = "Unlisted";
    // Builds an entry of exactly the given number of words: the title is one, and the loop adds
    // one fewer than asked. It changes the entry outside the lambda, so the last call decides what
    // the subtitle below is based on.
    auto withWords = [&](std::size_t words) {
        std::string text;
        for (std::size_t i = 0; i + 1 < words; ++i) text += "w ";
        entry.summary = text;  // the title is one word
        return phoneGuideReadingMinutes(entry);
    };
    EXPECT_EQ(withWords(30), 1);
    EXPECT_EQ(withWords(200), 1);
    // 200 words make a minute and any remainder counts as a full one, so 401 words take 3 minutes
    // while 200 still take 1.
    EXPECT_EQ(withWords(401), 3);
    EXPECT_EQ(phoneGuideArticleSubtitle(entry), "3 min");
    const auto segment = PhoneGuideCatalog::entry({Mode::guide, "Export a Segment (EDF+ / BDF+)"});
    // A listed entry is headed by the name of its area. Only the start is compared, because the
    // minutes change with the text.
    EXPECT_TRUE(phoneGuideArticleSubtitle(*segment).starts_with("Export and handoff | "));
    EXPECT_TRUE(phoneGuideShowsContents(*segment));
    // An article of three sections has a list of contents and no summary. The entry with a single
    // section below has it the other way round.
    EXPECT_FALSE(phoneGuideShowsSummary(*segment));

    entry.summary = "Short.";
    entry.sections = {{nevo::Uuid::random(), "Only", {"One."}, std::nullopt, std::nullopt}};
    EXPECT_TRUE(phoneGuideShowsSummary(entry));
    EXPECT_FALSE(phoneGuideShowsContents(entry));
    // With one section the summary would be shown, but an empty one is left out.
    entry.summary.clear();
    EXPECT_FALSE(phoneGuideShowsSummary(entry));
}

TEST(PhoneGuideArticle, BlocksNumberStepsFiguresAndBoundaryNotes) {
    using K = PhoneGuideBlock::Kind;
    // Two fixed notes are recognised by their exact text, so they are taken from the shared
    // constants and not typed again.
    const std::string textA(nevo::guide::kResearchBoundaryTexts[0]);
    const std::string textB(nevo::guide::kResearchBoundaryTexts[1]);
    // The lengths are in bytes. They catch an edit to a note, after which points still holding the
    // old wording would no longer be recognised.
    EXPECT_EQ(textA.size(), 543u);
    EXPECT_EQ(textB.size(), 202u);
    Entry entry;
    entry.title = "Blocks";
    entry.summary = "Not shown with two sections.";
    // Four sections for four cases: numbered steps with a note among them, plain notes with a near
    // miss, a section with a figure, and one whose figure the narrow guide does not have. The
    // space added to the second textB makes it an ordinary paragraph.
    entry.sections = {
        {nevo::Uuid::random(), "The steps", {"First.", textA, "Third."}, std::nullopt, std::nullopt},
        {nevo::Uuid::random(), "Notes", {textB, textB + " ", "Plain **not strong**."}, "1.2", std::nullopt},
        {nevo::Uuid::random(),
         "How to use it",
         {"After the figure."},
         std::nullopt,
         FigureKind::handoffSource},
        {nevo::Uuid::random(), "Drawing", {"Drawn plain."}, std::nullopt, FigureKind::drawing},
    };
    const auto blocks = phoneGuideArticleBlocks(entry);
    // Kind and number are enough to check the layout. The texts would only make a failure harder
    // to read.
    std::vector<std::pair<K, int>> shape;
    for (const auto& block : blocks) shape.emplace_back(block.kind, block.number);
    // The note in the middle of the steps shows no number but uses one up, so the next step is 3
    // and not 2. The steps of the handoff figure count from 2, and the point after them is a
    // paragraph. The section about drawing has no figure block.
    const std::vector<std::pair<K, int>> expected = {
        {K::heading, 0},    {K::step, 1},       {K::boundary, 0},   {K::step, 3},       {K::heading, 0},
        {K::boundary, 0},   {K::paragraph, 0},  {K::paragraph, 0},  {K::heading, 0},    {K::figure, 0},
        {K::figureStep, 2}, {K::figureStep, 3}, {K::figureStep, 4}, {K::figureStep, 5}, {K::paragraph, 0},
        {K::heading, 0},    {K::paragraph, 0},
    };
    EXPECT_EQ(shape, expected);
    // Block 4 is the heading of the second section, after a heading and three points, and it
    // carries that section's version.
    EXPECT_EQ(blocks[4].addedIn, std::optional<std::string>("1.2"));
    // Block 10 is the first step of the figure. Its position in the figure is 1 although the
    // number shown is 2, so highlighting has to go by position.
    EXPECT_EQ(blocks[10].stepPosition, 1);
}

TEST(PhoneGuideArticle, RelatedEntriesAndLitSteps) {
    Entry entry = *PhoneGuideCatalog::entry({Mode::topics, "Touch and Hold, and Swipe: Menus and Delete"});
    // The five links in order: a hidden topic, the entry itself, a wide title that leads to the
    // narrow library topic, that same topic directly, and a guide. The first two are dropped and
    // the next two become one, which leaves two in their original order.
    entry.related = {{nevo::guide::Destination::topics, "Keyboard Shortcuts on iPad and Mac"},
                     {nevo::guide::Destination::topics, entry.title},
                     {nevo::guide::Destination::topics, "Library on iPad and Mac: Subjects, Pins and Stars"},
                     {nevo::guide::Destination::topics, "Library on iPhone: Subjects, Pins and Stars"},
                     {nevo::guide::Destination::guide, "Spectrogram"}};
    const auto related = phoneGuideRelatedEntries(entry);
    ASSERT_EQ(related.size(), 2u);
    EXPECT_EQ(related[0].title, "Library on iPhone: Subjects, Pins and Stars");
    EXPECT_EQ(related[1].title, "Spectrogram");

    PhoneGuideLitSteps lit;
    // The call takes a step counted from 0 and the map stores it counted from 1, so step 1 is kept
    // as 2. The stored value can thus be passed on as the lit position of the badges.
    phoneGuideToggleStep(lit, 0, 1);
    EXPECT_EQ(lit, (PhoneGuideLitSteps{{0, 2}}));
    // Another step of the same figure replaces the lit one, so a figure never has two.
    phoneGuideToggleStep(lit, 0, 2);
    EXPECT_EQ(lit, (PhoneGuideLitSteps{{0, 3}}));
    // Figures are independent. Lighting a step under key 3 leaves key 0 alone, and choosing the
    // lit step again removes its key from the map.
    phoneGuideToggleStep(lit, 3, 0);
    phoneGuideToggleStep(lit, 0, 2);
    EXPECT_EQ(lit, (PhoneGuideLitSteps{{3, 1}}));
}

TEST(PhoneGuideArticle, StrongRunsWithPlainFallback) {
    using R = std::vector<PhoneTextRun>;
    // The marks themselves are dropped, and the spaces around them stay with the plain runs.
    EXPECT_EQ(phoneStrongRuns("Tap **Again** to run."),
              (R{{"Tap ", false}, {"Again", true}, {" to run.", false}}));
    EXPECT_EQ(phoneStrongRuns("**Grid** and **List**"),
              (R{{"Grid", true}, {" and ", false}, {"List", true}}));
    EXPECT_EQ(phoneStrongRuns("No *marks* here"), (R{{"No *marks* here", false}}));
    // A mark without its partner turns the whole text into one plain run with the asterisks left
    // in, so nothing of a text is lost.
    EXPECT_EQ(phoneStrongRuns("An **unpaired mark"), (R{{"An **unpaired mark", false}}));
    EXPECT_EQ(phoneStrongRuns("Empty **** run"), (R{{"Empty **** run", false}}));
    // Even an empty text gives one run, so a caller can count on at least one.
    EXPECT_EQ(phoneStrongRuns(""), (R{{"", false}}));
}

TEST(PhoneGuideArticle, ShownVersionRule) {
    const std::optional<std::string> none;
    // The first argument is the version that brought the entry, the second the running one. The
    // tag is shown when the first is not later than the second.
    EXPECT_EQ(phoneGuideShownVersion(std::string("1.2"), "1.2"), std::optional<std::string>("1.2"));
    EXPECT_EQ(phoneGuideShownVersion(std::string("1.1"), "1.2.3"), std::optional<std::string>("1.1"));
    // Versions may have different numbers of parts: "1" is compared with "1.2", and "1.1" with
    // "1.2.3".
    EXPECT_EQ(phoneGuideShownVersion(std::string("1"), "1.2"), std::optional<std::string>("1"));
    EXPECT_EQ(phoneGuideShownVersion(std::string("1.3"), "1.2"), none);
    // If the running version is unknown, no tag is shown, because nothing could be said about
    // whether the entry is new in it.
    EXPECT_EQ(phoneGuideShownVersion(std::string("1.2"), ""), none);
    EXPECT_EQ(phoneGuideShownVersion(none, "1.2"), none);
}

TEST(PhoneGuideArea, FollowRule) {
    // The positions are measured from the top of the visible area, so a negative top means that a
    // header has scrolled out. An empty answer means that the switch stays as it is.
    PhoneGuideFollowInput in;
    in.kinds = {Mode::guide, Mode::topics, Mode::tasks};
    in.viewportHeight = 700;
    in.contentBottom = 2000;
    // Nothing measured above the line: the first kind (already shown, so no change).
    EXPECT_EQ(phoneGuideFollow(in), std::nullopt);
    // The last header at or above the line at 54 decides: topics just reaches it, while tasks at
    // 400 is still below.
    in.kindTops = {{Mode::guide, -300}, {Mode::topics, 54}, {Mode::tasks, 400}};
    EXPECT_EQ(phoneGuideFollow(in), Mode::topics);
    // Half a point below the line no longer counts, so the guide header decides. That kind is
    // already shown, so there is nothing to change.
    in.kindTops[Mode::topics] = 54.5;
    EXPECT_EQ(phoneGuideFollow(in), std::nullopt);
    // The end in view selects the last kind, once the switch has scrolled away.
    in.contentBottom = 706;
    // The end of the content, at 706, is close enough to the viewport height of 700 to count as in
    // view. The switch is still 3 below the top, though, so a short page does not jump to its last
    // kind before any scrolling.
    in.segmentTop = 3;
    EXPECT_EQ(phoneGuideFollow(in), std::nullopt);
    in.segmentTop = 0;
    EXPECT_EQ(phoneGuideFollow(in), Mode::tasks);
    // Nothing moves during a jump.
    in.jumping = true;
    EXPECT_EQ(phoneGuideFollow(in), std::nullopt);
    // Scrolled back above every header: the first kind.
    in = {};
    in.kinds = {Mode::topics, Mode::tasks};
    // The last kind is shown while its header is far below the line, as after a fast scroll back,
    // so the answer has to be the first kind and not "no change".
    in.shown = Mode::tasks;
    in.kindTops = {{Mode::topics, 120}, {Mode::tasks, 900}};
    EXPECT_EQ(phoneGuideFollow(in), Mode::topics);
    // The first argument is the number of kinds. The switch sticks once its top reaches 0, but
    // with a single kind there is nothing to switch and it never sticks.
    EXPECT_TRUE(phoneGuideSwitchPinned(2, 0));
    EXPECT_FALSE(phoneGuideSwitchPinned(1, -10));
    EXPECT_FALSE(phoneGuideSwitchPinned(3, 0.5));
}

TEST(PhoneGuideFigures, TableAndKinds) {
    ASSERT_EQ(phoneGuideFigureKinds().size(), 15u);
    for (PhoneGuideFigureKind kind : phoneGuideFigureKinds()) {
        const PhoneGuideFigureInfo& figure = phoneGuideFigure(kind);
        // Steps and marks are paired by position, so a figure with more of one than the other
        // would leave a step without a badge or a badge without a step.
        EXPECT_EQ(figure.steps.size(), figure.marks.size()) << toRaw(kind);
        EXPECT_FALSE(figure.caption.empty());
        // Goes from the narrow kind to the shared one and back, so no two narrow kinds can share a
        // partner.
        EXPECT_EQ(phoneFigureKind(sharedFigureKind(kind)), kind);
    }
    EXPECT_FALSE(phoneFigureKind(FigureKind::drawing));
    EXPECT_EQ(phoneGuideFigure(PhoneGuideFigureKind::cleanedSignal).designWidth, 472);
    EXPECT_EQ(phoneGuideFigure(PhoneGuideFigureKind::placeElectrodes).designWidth, 440);
    EXPECT_EQ(phoneGuideFigure(PhoneGuideFigureKind::badChannels).steps.size(), 4u);
    EXPECT_EQ(phoneGuideFigure(PhoneGuideFigureKind::handoffRange).steps.size(), 1u);
    // The step is counted from 0, and the first number shown depends on the figure: this one
    // starts at 2, most likely a surprise to anyone adding a step, while windows starts at 1.
    EXPECT_EQ(phoneFigureStepNumber(PhoneGuideFigureKind::handoffSource, 0), 2);
    EXPECT_EQ(phoneFigureStepNumber(PhoneGuideFigureKind::windows, 0), 1);
}

TEST(PhoneGuideFigures, BadgesKeepTheirSizeOnScreen) {
    using nevo::guide::figures::UserGuideMarkID;
    // The scale is the available width divided by the design width. It stops at 1, so a picture is
    // never enlarged, and a width of 0 also gives 1, which avoids dividing by 0 later.
    const double scale = phoneFigureScale(300, 402);
    EXPECT_DOUBLE_EQ(scale, 300.0 / 402.0);
    EXPECT_DOUBLE_EQ(phoneFigureScale(500, 402), 1.0);
    EXPECT_DOUBLE_EQ(phoneFigureScale(0, 402), 1.0);
    const PhoneGuideRect element{100, 50, 80, 40};
    const PhoneGuideBadge small = phoneGuideBadge(1, element, PhoneGuideMarkPlace::corner, false, scale);
    // The badge is drawn inside the scaled picture, so its size there is 20 / scale, about 26.8,
    // to come out at 20 on screen.
    EXPECT_NEAR(small.diameter * scale, 20.0, 1e-9);
    const double s = 402.0 / 300.0;
    struct Case {
        PhoneGuideMarkPlace place;
        PhoneGuidePoint full;  // at scale 1
        PhoneGuidePoint scaled;
    };
    // The height of the side badges is the middle of the element's first 30 points on screen, or
    // of the whole element if it is lower. At full size that is 50 + 15 = 65. Scaled, 30 x 1.34 =
    // 40.2 exceeds the height of 40, so it is 50 + 20 = 70.
    const double mFull = 50 + 30.0 / 2, mScaled = 50 + std::min(30 * s, 40.0) / 2;
    // Only the distance from the element grows with s, never the element's own edge. The right
    // edge is 100 + 80 = 180, so an outside badge sits at 194 at full size and at 180 + 14 x 1.34
    // = 198.76 when scaled.
    const Case cases[] = {
        {PhoneGuideMarkPlace::corner, {100, 50}, {100, 50}},
        {PhoneGuideMarkPlace::above, {140, 50 - 13}, {140, 50 - 13 * s}},
        {PhoneGuideMarkPlace::left, {100 - 14, mFull}, {100 - 14 * s, mScaled}},
        {PhoneGuideMarkPlace::inside, {180 - 16, mFull}, {180 - 16 * s, mScaled}},
        {PhoneGuideMarkPlace::outside, {180 + 14, mFull}, {180 + 14 * s, mScaled}},
        {PhoneGuideMarkPlace::number, {110, 60}, {100 + 10 * s, 50 + 10 * s}},
    };
    for (const Case& c : cases) {
        const auto full = phoneGuideBadge(1, element, c.place, false, 1).centre;
        const auto scaled = phoneGuideBadge(1, element, c.place, false, scale).centre;
        EXPECT_NEAR(full.x, c.full.x, 1e-9);
        EXPECT_NEAR(full.y, c.full.y, 1e-9);
        EXPECT_NEAR(scaled.x, c.scaled.x, 1e-9);
        EXPECT_NEAR(scaled.y, c.scaled.y, 1e-9);
    }
    // Only the lit position highlights; a missing element draws no badge, the others keep numbers.
    const std::vector<PhoneGuideReportedMark> reported = {{UserGuideMarkID::suggest, {0, 0, 10, 10}},
                                                          {UserGuideMarkID::decide, {0, 20, 10, 10}},
                                                          {UserGuideMarkID::markChannel, {0, 40, 10, 10}}};
    // The figure has four steps, and the mark of the second was not reported. The badges keep 1, 3
    // and 4, so they still agree with the step texts, and the lit position 3 is the second badge
    // in the list.
    const auto badges = phoneGuideBadges(PhoneGuideFigureKind::badChannels, reported, 3, 1);
    ASSERT_EQ(badges.size(), 3u);
    EXPECT_EQ(badges[0].number, 1);
    EXPECT_EQ(badges[1].number, 3);
    EXPECT_EQ(badges[2].number, 4);
    EXPECT_FALSE(badges[0].isLit);
    EXPECT_TRUE(badges[1].isLit);
    // Lit position 1 lights the badge that shows 2, because the numbers of this figure start at 2.
    const auto source = phoneGuideBadges(PhoneGuideFigureKind::handoffSource,
                                         {{UserGuideMarkID::handoffSource, {0, 0, 10, 10}}}, 1, 1);
    ASSERT_EQ(source.size(), 1u);
    EXPECT_EQ(source[0].number, 2);
    EXPECT_TRUE(source[0].isLit);
    // Given the picture's size, a badge placed beyond its edge moves just inside; the highlight
    // stays on the element. (The bad channels' head frame starts 16 pt in: its badge sits left.)
    const PhoneGuideRect frame{16, 60, 370, 220};
    const auto loose = phoneGuideBadges(PhoneGuideFigureKind::badChannels,
                                        {{UserGuideMarkID::suggestions, frame}}, 2, scale);
    const auto kept =
        phoneGuideBadges(PhoneGuideFigureKind::badChannels, {{UserGuideMarkID::suggestions, frame}}, 2, scale,
                         PhoneGuidePoint{402, 600});
    ASSERT_EQ(kept.size(), 1u);
    // The badge centre is 16 - 14 x 1.34 = -2.76, so without a picture size a good part of it
    // would be cut off at the left.
    EXPECT_LT(loose[0].centre.x - loose[0].diameter / 2, 0);
    // Moved just far enough for its edge to touch 0. The height already fitted and is not changed.
    EXPECT_NEAR(kept[0].centre.x, kept[0].diameter / 2, 1e-9);
    EXPECT_EQ(kept[0].centre.y, loose[0].centre.y);
    EXPECT_EQ(kept[0].highlight, loose[0].highlight);
}

TEST(PhoneGuidePictures, TracesFollowTheirFormula) {
    // Values written out independently of the generator (the formula step by step in Python).
    const auto course = pgTraceRows(100, 54, {.rows = 1, .seed = 11, .amplitude = 0.4});
    ASSERT_EQ(course.size(), 1u);
    // Points lie 2 apart from 0 to the width, with both ends included: 100 / 2 + 1 = 51.
    ASSERT_EQ(course[0].size(), 51u);
    EXPECT_NEAR(course[0][0].y, 8.3957159355534, 1e-9);
    EXPECT_NEAR(course[0][1].y, 15.2698902973719, 1e-9);
    EXPECT_NEAR(course[0][2].y, 16.9729719900147, 1e-9);
    EXPECT_EQ(course[0].back().x, 100);
    EXPECT_NEAR(course[0].back().y, 8.53706666641593, 1e-9);

    // Three rows on a width that is not a multiple of 2: the last point is the last x <= width.
    const auto strip = pgTraceRows(41, 34, {.rows = 3, .seed = 7, .amplitude = 0.35});
    ASSERT_EQ(strip.size(), 3u);
    // Each row has its own values within its band of 34 / 3, about 11.3, so rows drawn in the
    // wrong order or all alike would fail.
    const double firsts[] = {9.28989323277541, 20.8703371706481, 31.2182835590996};
    const double lasts[] = {7.1610232345526, 17.3584435250037, 27.4287206025157};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(strip[i].size(), 21u);
        // With a width of 41 the points end at 40. None is added at the edge itself.
        EXPECT_EQ(strip[i].back().x, 40);
        EXPECT_NEAR(strip[i].front().y, firsts[i], 1e-9);
        EXPECT_NEAR(strip[i].back().y, lasts[i], 1e-9);
    }

    // Every row stays within amplitude x row height of the middle of its band.
    const auto viewer = pgTraceRows(300, 200, {.rows = 8, .seed = 3, .amplitude = 0.42});
    // Eight rows in a height of 200 give bands of 25, so row 0 is centred on 12.5 and may swing by
    // 25 x 0.42 = 10.5. Neighbouring lines can therefore not touch.
    for (std::size_t i = 0; i < viewer.size(); ++i)
        for (const auto& p : viewer[i]) EXPECT_LE(std::abs(p.y - 25.0 * (i + 0.5)), 25.0 * 0.42 + 1e-9);

    // No rows, negative rows, and a canvas narrower than 2 points.
    EXPECT_TRUE(pgTraceRows(100, 50, {.rows = 0, .seed = 1, .amplitude = 0.4}).empty());
    EXPECT_TRUE(pgTraceRows(100, 50, {.rows = -3, .seed = 1, .amplitude = 0.4}).empty());
    const auto narrow = pgTraceRows(1.5, 50, {.rows = 2, .seed = 1, .amplitude = 0.4});
    // The canvas is narrower than one step, so each row still exists but has only its point at x =
    // 0.
    ASSERT_EQ(narrow.size(), 2u);
    EXPECT_EQ(narrow[0].size(), 1u);
    EXPECT_EQ(narrow[0][0].x, 0);
    // The same fields on the same canvas give the same lines.
    EXPECT_EQ(pgTraceRows(300, 200, {.rows = 8, .seed = 3, .amplitude = 0.42})[5], viewer[5]);
}

TEST(PhoneGuidePictures, TracesMatchTheirGolden) {
    // The viewer's eight rows and the strip's three, drawn as the pictures draw them.
    const auto png = nevo::figures::renderPng(360, 150, 2, [](nevo::figures::Surface& surface) {
        // The same fields as the viewer rows in the formula test. If only the picture fails, the
        // fault is in the drawing and not in the values.
        drawPGTraces(surface, 360, 110, {.rows = 8, .seed = 3, .amplitude = 0.42},
                     {0.086, 0.094, 0.114, 0.75});
        // The shift to 116 leaves 6 below the first drawing, and 116 + 34 fills the height of 150.
        // Save and restore keep the shift from reaching anything drawn later.
        surface.save();
        surface.translate(0, 116);
        drawPGTraces(surface, 360, 34, {.rows = 3, .seed = 7, .amplitude = 0.35}, {0.545, 0.569, 0.612, 0.7});
        surface.restore();
    });
    // Rendering may return nothing, so this has to hold before the picture is read for the
    // comparison.
    ASSERT_TRUE(png);
    nevo::figures::testing::expectMatchesGolden(*png, "guide-picture-traces.png");
}
