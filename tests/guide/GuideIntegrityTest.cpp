// The shipped guide content against the hand-checked manifest (tests/fixtures/guide-manifest):
// every content file matches the manifest file of its name; once every list is there, the whole
// guide holds 17 + 126 + 76 entries, each in one area, and every catalogue title and reference
// resolves.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "guide/GuideContent.h"

using namespace nevo::guide;
using nlohmann::json;

namespace {

// Compares guide content from two views with JSON manifests read from a source folder: the parsed
// content files, held once in shippedContent, and the built Guide from Guide::shipped. The first
// tests check the raw records for gaps and compare them position by position with their manifest
// file. The later ones work on the built guide, checking catalogue order, entry counts, links and
// section ids. Manifest tests skip when their folder or file is absent, and the whole-guide test
// skips until every expected list has content.
std::filesystem::path manifestFolder() {
    const char* source = std::getenv("NEVOSCAN_SOURCE_DIR");
    // An unset variable gives an empty path, which the manifest tests take as a reason to skip,
    // not to fail.
    return source ? std::filesystem::path(source) / "tests/fixtures/guide-manifest" : std::filesystem::path();
}

// With exceptions turned off, text that does not parse comes back as a discarded value instead of
// throwing. A file that cannot be opened reads as empty input and ends the same way, so test
// is_discarded before using the result.
json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// The content is read on the first call and kept for the rest of the run, so references and
// iterators into it stay valid across calls and tests.
const ContentSet& shippedContent() {
    static const ContentSet content = readContent(shippedContentFiles());
    return content;
}

bool completeContent() {
    for (std::string_view list : expectedLists())
        if (!shippedContent().has(std::string(list))) return false;
    return true;
}

// A missing key and an explicit null both mean "no value", so a manifest may write either for an
// absent newIn or figure. A value of another type than string makes get throw.
std::optional<std::string> optionalOf(const json& object, const char* name) {
    if (!object.contains(name) || object.at(name).is_null()) return std::nullopt;
    return object.at(name).get<std::string>();
}

// The ASSERT on the section count leaves only this function, so the caller still goes on to the
// record's links and to the next record. The trace names the file and title in each failure
// reported from here.
void compareRecord(const std::string& where, const json& expected, const Record& record) {
    SCOPED_TRACE(where + " \"" + record.title + "\"");
    EXPECT_EQ(record.title, expected.value("title", ""));
    EXPECT_EQ(record.systemImage, expected.value("symbol", ""));
    EXPECT_EQ(record.newIn, optionalOf(expected, "newIn"));
    // The summary is compared only where the manifest spells it out as a string; otherwise it goes
    // unchecked here.
    if (expected.contains("summary") && expected.at("summary").is_string()) {
        EXPECT_EQ(record.summary, expected.at("summary").get<std::string>());
    }
    const json& sections = expected.contains("sections") ? expected.at("sections") : json::array();
    // Sections are paired by index below, so unequal counts must stop the comparison before
    // record.sections is read past its end.
    ASSERT_EQ(record.sections.size(), sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const json& s = sections[i];
        const Section& section = record.sections[i];
        EXPECT_EQ(section.title, s.value("title", "")) << "section " << i;
        // The manifest holds the number of points, not their text: "points": 4 asks for four
        // points, and a missing key asks for none. Wording is checked only through the quotes
        // below.
        EXPECT_EQ(section.points.size(), s.value("points", std::size_t{0}))
            << "section \"" << section.title << "\"";
        EXPECT_EQ(section.newIn, optionalOf(s, "newIn")) << "section \"" << section.title << "\"";
        // The figure is turned into its raw text to be comparable with the manifest. A section
        // without a figure matches only a missing or null entry.
        const std::optional<std::string> figure =
            section.figure ? std::optional<std::string>(toRaw(*section.figure)) : std::nullopt;
        EXPECT_EQ(figure, optionalOf(s, "figure")) << "section \"" << section.title << "\"";
    }
    for (const json& quoted : expected.value("quoted", json::array())) {
        const std::string text = quoted.get<std::string>();
        // A quote is a whole point or, where the content quotes a clause, a verbatim part of one.
        bool found = record.summary.find(text) != std::string::npos;
        for (const Section& section : record.sections)
            for (const std::string& point : section.points)
                found = found || point.find(text) != std::string::npos;
        EXPECT_TRUE(found) << "quoted point missing: " << text;
    }
}

std::vector<std::string> referenceIds(const std::vector<Reference>& related) {
    std::vector<std::string> ids;
    for (const Reference& r : related) ids.push_back(r.id());
    return ids;
}

}  // namespace

TEST(GuideIntegrity, ContentFilesReadCleanly) {
    for (const std::string& problem : shippedContent().problems) ADD_FAILURE() << problem;
    for (const auto& [file, records] : shippedContent().files) {
        for (const Record& record : records) {
            SCOPED_TRACE(file + " \"" + record.title + "\"");
            EXPECT_FALSE(record.title.empty());
            EXPECT_FALSE(record.systemImage.empty());
            EXPECT_FALSE(record.summary.empty());
            for (const Section& section : record.sections) {
                EXPECT_FALSE(section.title.empty());
                // A section that shows a figure may leave its steps to the figure.
                EXPECT_FALSE(section.points.empty() && !section.figure) << section.title;
                for (const std::string& point : section.points) {
                    EXPECT_FALSE(point.empty()) << section.title;
                    // The emptiness test must come first, because front and back need at least one
                    // character; an empty point is already reported above.
                    EXPECT_FALSE(!point.empty() &&
                                 (point.front() == ' ' || point.back() == ' ' || point.back() == '\n'))
                        << "point with surrounding space: \"" << point << "\"";
                    for (const char* placeholder :
                         {"TODO", "TBD", "Lorem", "lorem ipsum", "XXX", "FIXME", "<point>"})
                        EXPECT_EQ(point.find(placeholder), std::string::npos)
                            << "placeholder in \"" << point << "\"";
                }
            }
        }
    }
}

TEST(GuideIntegrity, ContentFilesMatchTheirManifest) {
    const std::filesystem::path folder = manifestFolder();
    if (folder.empty() || !std::filesystem::is_directory(folder)) GTEST_SKIP() << "no manifest folder";
    const Guide& guide = Guide::shipped();
    std::set<std::string> checked;
    // Directory order is unspecified, so the names compared are gathered in a set and the reverse
    // check waits until the loop is done.
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        const std::string name = item.path().stem().string();
        if (item.path().extension() != ".json" || name == "catalogue") continue;
        const auto content = shippedContent().files.find(name);
        if (content == shippedContent().files.end()) continue;  // the list is not written yet
        checked.insert(name);
        const json manifest = readJson(item.path());
        ASSERT_FALSE(manifest.is_discarded()) << item.path();
        const json& records = manifest.at("records");
        // Records are matched by position, so reordering a content file means reordering its
        // manifest too. A differing count ends the whole test, leaving the remaining files
        // uncompared.
        ASSERT_EQ(content->second.size(), records.size()) << name;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const Record& record = content->second[i];
            compareRecord(name, records[i], record);
            // Without a "related" key the links are not compared; an empty array instead demands
            // that there are none.
            if (!records[i].contains("related")) continue;
            std::vector<std::string> expected;
            for (const json& id : records[i].at("related")) expected.push_back(id.get<std::string>());
            // The tabs topic's links are derived when the lists are built: compare the built ones.
            const bool derived = listNameOfFile(name + ".json") == "UserGuideTopic.tabsKeyboardPointer";
            // The lookup is by topic title and may find nothing. The result counts only for the
            // derived list, and a null there falls back to the links as read from the file.
            const Entry* built = guide.entry(Key{Mode::topics, record.title});
            EXPECT_EQ(derived && built ? referenceIds(built->related) : referenceIds(record.related),
                      expected)
                << name << " \"" << record.title << "\"";
        }
    }
    // The two directions differ: a manifest file without content is passed over above, but content
    // without a manifest file fails here.
    for (const auto& [name, records] : shippedContent().files)
        EXPECT_TRUE(checked.count(name)) << "content file without a manifest file: " << name;
}

TEST(GuideIntegrity, CatalogueMatchesItsManifest) {
    const std::filesystem::path file = manifestFolder() / "catalogue.json";
    if (manifestFolder().empty() || !std::filesystem::exists(file)) GTEST_SKIP() << "no catalogue manifest";
    const json manifest = readJson(file);
    const Guide& guide = Guide::shipped();
    // Until this list exists, the iPadAndMac area is left out of the comparison below.
    const bool websiteTopic = shippedContent().has("UserGuideTopic.websiteApp");
    // The manifest names the areas by their cases.
    const char* const caseNames[] = {"gettingStarted", "libraryAndImport", "viewer",
                                     "analysis",       "preprocess",       "exportAndHandoff",
                                     "workspace",      "privacyAndLimits", "iPadAndMac"};
    ASSERT_EQ(manifest.at("areas").size(), std::size(kAllAreas));
    // The index a serves both kAllAreas and caseNames, so the two must keep the same order and
    // length; a new area needs its case name at the same position.
    for (std::size_t a = 0; a < std::size(kAllAreas); ++a) {
        const Area area = kAllAreas[a];
        SCOPED_TRACE(caseNames[a]);
        if (area == Area::iPadAndMac && !websiteTopic) continue;
        const json& modes = manifest.at("areas").at(caseNames[a]);
        for (Mode mode : kAllModes) {
            const json& expected = modes.at(std::string(toRaw(mode)));
            // The catalogue is indexed by the mode's numeric value, while the manifest is keyed by
            // its raw text.
            const std::vector<std::string>& titles = guide.catalogue(area)[static_cast<std::size_t>(mode)];
            ASSERT_EQ(titles.size(), expected.size()) << toRaw(mode);
            // A null in the manifest holds a place without fixing its title: ["A", null] accepts
            // the titles A and B, but not A alone, since the sizes must agree.
            for (std::size_t i = 0; i < titles.size(); ++i)
                if (!expected[i].is_null()) {
                    EXPECT_EQ(titles[i], expected[i].get<std::string>());
                }
        }
    }
}

TEST(GuideIntegrity, TheWholeGuideResolves) {
    if (!completeContent()) GTEST_SKIP() << "the content is not complete yet";
    const Guide& guide = Guide::shipped();
    EXPECT_EQ(guide.entries(Mode::guide).size(), 17u);
    EXPECT_EQ(guide.entries(Mode::topics).size(), 126u);
    EXPECT_EQ(guide.entries(Mode::tasks).size(), 76u);
    EXPECT_EQ(guide.totalEntryCount(), 219u);
    // These two titles pin the order of the topics: index 57 is the 58th entry, so a topic added
    // or moved ahead of it shows up here even if the total still fits.
    EXPECT_EQ(guide.entries(Mode::topics)[57].title, "Signal amplitude, filters, and PSD reading");
    EXPECT_EQ(guide.entries(Mode::topics).back().title, "Can analysis use a long window?");

    // Every entry is listed under exactly one area, and every catalogue title finds its entry.
    std::map<std::pair<int, std::string>, int> listed;
    for (Area area : kAllAreas)
        for (Mode mode : kAllModes)
            for (const std::string& title : guide.catalogue(area)[static_cast<std::size_t>(mode)]) {
                // The count starts at zero on first use. Mode is part of the key, so the same
                // title in two modes is counted separately.
                ++listed[{static_cast<int>(mode), title}];
                EXPECT_NE(guide.entry(Key{mode, title}), nullptr)
                    << toRaw(area) << " " << toRaw(mode) << ": " << title;
            }
    for (Mode mode : kAllModes) {
        std::set<std::string> seen;
        for (const Entry& entry : guide.entries(mode)) {
            EXPECT_TRUE(seen.insert(entry.title).second) << "title twice: " << entry.id();
            // A title in no area gives 0 and one in two areas gives 2, and both fail. The extra
            // parentheses keep the comma inside the braces from splitting the macro's arguments.
            EXPECT_EQ((listed[{static_cast<int>(mode), entry.title}]), 1) << entry.id();
            for (const Reference& reference : entry.related)
                EXPECT_NE(guide.entry(reference), nullptr) << entry.id() << " -> " << reference.id();
        }
    }
    const Entry* tabs = guide.entry(Key{Mode::topics, "iPad and Mac: Tabs, Keyboard and Pointer"});
    // This has to be an ASSERT, since the lines after it dereference the pointer.
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->related.size(), 26u);
    EXPECT_EQ(tabs->related.back().title, "The User Guide on iPad and Mac: Start Page, Areas and Search");

    // Section ids are new for each section; only a shared section's id stands in more than one place.
    std::set<std::string> sharedTitles;
    for (const auto& [key, section] : shippedContent().shared) sharedTitles.insert(section.title);
    std::map<nevo::Uuid, std::pair<std::string, int>> holders;
    for (Mode mode : kAllModes)
        for (const Entry& entry : guide.entries(mode))
            for (const Section& section : entry.sections) {
                // The first visit to an id creates an empty title and a zero count; the binding is
                // a reference, so the writes land in the map. A section used by two entries ends
                // with a count of 2.
                auto& [title, count] = holders[section.id];
                title = section.title;
                ++count;
            }
    for (const auto& [id, holder] : holders) {
        // Sharing is recognised by title, not by id: an id held more than once passes when its
        // section's title is among the shared ones.
        if (holder.second > 1) {
            EXPECT_TRUE(sharedTitles.count(holder.first)) << "section id held twice: " << holder.first;
        }
    }
}
