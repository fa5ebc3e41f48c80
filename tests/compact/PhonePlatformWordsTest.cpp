// What the compact layout shows names this desktop's keys and places, never another platform's:
// the compact guide as its pages show it (areas, rows, articles, related rows, search snippets and
// the no-match text) and the texts written in the compact layout's QML.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compact/guide/PhoneGuideArticle.h"
#include "compact/guide/PhoneGuideCatalog.h"
#include "guide/GuideContent.h"
#include "guide/GuideRichText.h"
#include "support/PlatformWords.h"
#include "support/SharedData.h"

using namespace nevo::compact;

namespace {

void scan(std::vector<std::string>& found, const std::string& where, std::string_view text) {
    for (const std::string& hit : nevo::testing::otherPlatformWords(text))
        found.push_back(where + ": " + hit);
}

std::string listed(const std::vector<std::string>& found) {
    std::string list = std::to_string(found.size()) + " texts name another platform, the first:\n";
    for (std::size_t i = 0; i < found.size() && i < 60; ++i) list += found[i] + "\n";
    return list;
}

}  // namespace

TEST(PhonePlatformWords, TheCompactGuideNamesNoOtherPlatform) {
    std::vector<std::string> found;
    for (const PhoneGuideArea& area : PhoneGuideCatalog::areas()) {
        scan(found, "area " + area.id, nevo::guide::guideShownTitle(area.name));
        scan(found, "area " + area.id, nevo::guide::guideWording(area.summary));
        for (const auto* groups : {&area.topics, &area.tasks})
            for (const PhoneGuideGroup& group : *groups) {
                if (group.title) scan(found, "group of " + area.id, *group.title);
                for (const PhoneGuideItem& item : group.items)
                    scan(found, "row in " + area.id, PhoneGuideCatalog::rowTitle(item.title));
            }
        for (const PhoneGuideItem& item : area.guides)
            scan(found, "row in " + area.id, PhoneGuideCatalog::rowTitle(item.title));
    }
    for (const PhoneGuideStart& start : PhoneGuideCatalog::starts()) scan(found, "start", start.words);
    for (const nevo::guide::Key& key : PhoneGuideCatalog::allKeys()) {
        const std::optional<nevo::guide::Entry> entry = PhoneGuideCatalog::entry(key);
        if (!entry) continue;
        const std::string where = entry->id();
        scan(found, where + " title", PhoneGuideCatalog::rowTitle(entry->title));
        scan(found, where + " subtitle", phoneGuideArticleSubtitle(*entry));
        for (const PhoneGuideBlock& block : phoneGuideArticleBlocks(*entry)) scan(found, where, block.text);
        for (const nevo::guide::Section& section : entry->sections)
            scan(found, where + " contents", nevo::guide::guideShownTitle(section.title));
        for (const nevo::guide::Entry& related : phoneGuideRelatedEntries(*entry))
            scan(found, where + " related", PhoneGuideCatalog::rowTitle(related.title));
    }
    for (const char* query : {"search", "import", "this", "kept", "print", "appearance", "feedback"})
        for (const PhoneGuideHit& hit : PhoneGuideCatalog::searchResults(query).hits)
            scan(found, std::string("snippet of ") + query + " in " + hit.id(),
                 nevo::guide::shownKeyText(hit.snippet));
    EXPECT_TRUE(found.empty()) << listed(found);

    // The no-match text repeats a query as typed, but not a pasted page of it.
    const std::string pasted(10000, 'q');
    EXPECT_EQ(phoneGuideNoMatchText(pasted), "Nothing in the guide matches “" + std::string(60, 'q') + "…”.");
    EXPECT_EQ(phoneGuideNoMatchText(" qq "), "Nothing in the guide matches “ qq ”.");
}

// Every text written in the compact layout's QML (a quoted string on a line that is not a
// comment), read from the source tree.
TEST(PhonePlatformWords, TheCompactLayoutsOwnTextsNameNoOtherPlatform) {
    const std::filesystem::path folder = nevo::testing::sourceDir() / "src" / "compact" / "ui" / "qml";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no source tree at " << folder;
    std::vector<std::string> found;
    std::size_t files = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
        if (file.path().extension() != ".qml") continue;
        ++files;
        std::ifstream in(file.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::size_t code = line.find_first_not_of(" \t");
            if (code == std::string::npos || line.compare(code, 2, "//") == 0) continue;
            // The quoted texts of the line: a "//" inside a text is no comment.
            for (std::size_t at = 0; at < line.size(); ++at) {
                if (line.compare(at, 2, "//") == 0) break;
                if (line[at] != '"' && line[at] != '\'') continue;
                const std::size_t end = line.find(line[at], at + 1);
                if (end == std::string::npos) break;
                scan(found, file.path().filename().string() + ":" + std::to_string(number),
                     std::string_view(line).substr(at + 1, end - at - 1));
                at = end;
            }
        }
    }
    EXPECT_GT(files, 50u);
    EXPECT_TRUE(found.empty()) << listed(found);
}
