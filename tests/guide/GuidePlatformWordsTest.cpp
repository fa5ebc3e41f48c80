// The shipped guide as this desktop shows it names no other platform: every title, summary,
// section title, point and related title, the area names and meta lines, the start page, and the
// snippets of searches whose hits hold shortcuts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guide/GuideContent.h"
#include "guide/GuidePages.h"
#include "guide/GuideRichText.h"
#include "guide/GuideSearch.h"
#include "support/PlatformWords.h"

using namespace nevo::guide;

namespace {

void scan(std::vector<std::string>& found, const std::string& where, std::string_view text) {
    for (const std::string& hit : nevo::testing::otherPlatformWords(text))
        found.push_back(where + ": " + hit);
}

}  // namespace

TEST(GuidePlatformWords, NoShownTextNamesAnotherPlatform) {
    const Guide& guide = Guide::shipped();
    std::vector<std::string> found;
    for (Area area : kAllAreas) scan(found, "area", guideShownTitle(toRaw(area)));
    for (Mode mode : kAllModes) {
        for (const Entry& entry : guide.entries(mode)) {
            const std::string where = entry.id();
            scan(found, where + " title", guideShownTitle(entry.title));
            scan(found, where + " short title", guideShownTitle(shortGuideTitle(entry.title)));
            scan(found, where + " summary", shownKeyText(entry.summary));
            scan(found, where + " meta line", metaLine(guide, entry));
            for (const Section& section : entry.sections) {
                scan(found, where + " section", guideShownTitle(section.title));
                for (const std::string& point : section.points)
                    scan(found, where + " point", shownKeyText(point));
            }
            for (const Reference& reference : entry.related)
                scan(found, where + " related", guideShownTitle(reference.title));
        }
    }
    for (const Job& job : startJobs()) {
        scan(found, "start job", job.title);
        scan(found, "start job", job.detail);
    }
    // Snippets are plain text: a shortcut in one reads as this desktop writes it.
    for (const char* query : {"search", "close", "sidebar", "print", "zoom", "annotation", "settings"})
        for (const SearchHit& hit : searchGuide(guide, query))
            scan(found, std::string("snippet of ") + query + " in " + hit.id(), shownKeyText(hit.snippet));
    EXPECT_TRUE(found.empty()) << found.size() << " texts name another platform, the first:\n"
                               << [&] {
                                      std::string list;
                                      for (std::size_t i = 0; i < found.size() && i < 60; ++i)
                                          list += found[i] + "\n";
                                      return list;
                                  }();
}
