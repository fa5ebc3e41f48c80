// nevoscan-probe guide-search QUERY: the shipped guide's hits for QUERY as JSON, in rank order:
// [{id, rank, area (null without one), snippet, ranges: [[start, end], ...]}], the ranges being the
// marked words of the snippet in UTF-16 units.
// nevoscan-probe guide-manifest [--texts]: the built lists in the manifest's form, {lists:
// {"Guide": [...], "Topics": [...], "Tasks": [...]}, catalogue: {area: {mode: [titles]}}}, each
// entry {title, symbol, newIn (topics, when set), sections: [{title, points (count), newIn,
// figure}], related: ["topics:…", ...]}; with --texts each entry also holds its reworded summary
// and each section its point texts ("summary", "pointTexts"), as the search reads them.
// nevoscan-probe guide-snippet SENTENCE WORD: the snippet window of SENTENCE around WORD.
// nevoscan-probe guide-query-words QUERY: what the search reads of QUERY and the results page's
// heading for it, {words: [...], distinct (different words by the word test), heading}.
// nevoscan-probe guide-rich-text TEXT: the runs of TEXT, [{text, key, start, length}].
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "guide/GuideRichText.h"
#include "guide/GuideSearch.h"

namespace {

using nlohmann::ordered_json;
using namespace nevo::guide;

int runGuideSearch(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: nevoscan-probe guide-search QUERY\n";
        return probe::exitUsage;
    }
    ordered_json out = ordered_json::array();
    for (const SearchHit& hit : searchGuide(Guide::shipped(), args[0])) {
        ordered_json ranges = ordered_json::array();
        for (const auto& [start, end] : highlightRanges(hit.snippet, hit.words))
            ranges.push_back({start, end});
        out.push_back(
            {{"id", hit.id()},
             {"rank", hit.rank},
             {"area", hit.area ? ordered_json(std::string(toRaw(*hit.area))) : ordered_json(nullptr)},
             {"snippet", hit.snippet},
             {"ranges", ranges}});
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}

int runGuideManifest(const std::vector<std::string>& args) {
    const bool texts = args.size() == 1 && args[0] == "--texts";
    if (!args.empty() && !texts) {
        std::cerr << "usage: nevoscan-probe guide-manifest [--texts]\n";
        return probe::exitUsage;
    }
    const Guide& guide = Guide::shipped();
    ordered_json lists = ordered_json::object();
    for (Mode mode : kAllModes) {
        ordered_json records = ordered_json::array();
        for (const Entry& entry : guide.entries(mode)) {
            ordered_json record = {{"title", entry.title}, {"symbol", entry.systemImage}};
            if (entry.addedIn) record["newIn"] = *entry.addedIn;
            if (texts) record["summary"] = entry.summary;
            ordered_json sections = ordered_json::array();
            for (const Section& section : entry.sections) {
                ordered_json s = {{"title", section.title}, {"points", section.points.size()}};
                if (section.newIn) s["newIn"] = *section.newIn;
                if (section.figure) s["figure"] = std::string(toRaw(*section.figure));
                if (texts) s["pointTexts"] = section.points;
                sections.push_back(s);
            }
            record["sections"] = sections;
            ordered_json related = ordered_json::array();
            for (const Reference& reference : entry.related) related.push_back(reference.id());
            record["related"] = related;
            records.push_back(record);
        }
        lists[std::string(toRaw(mode))] = records;
    }
    ordered_json catalogue = ordered_json::object();
    for (Area area : kAllAreas) {
        ordered_json modes = ordered_json::object();
        for (Mode mode : kAllModes)
            modes[std::string(toRaw(mode))] = guide.catalogue(area)[static_cast<std::size_t>(mode)];
        catalogue[std::string(toRaw(area))] = modes;
    }
    std::cout << ordered_json{{"lists", lists}, {"catalogue", catalogue}}.dump(2) << "\n";
    return 0;
}

int runGuideSnippet(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::cerr << "usage: nevoscan-probe guide-snippet SENTENCE WORD\n";
        return probe::exitUsage;
    }
    std::cout << ordered_json(snippetWindow(args[0], args[1])).dump() << "\n";
    return 0;
}

int runGuideRichText(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: nevoscan-probe guide-rich-text TEXT\n";
        return probe::exitUsage;
    }
    ordered_json out = ordered_json::array();
    for (const RichRun& run : richTextRuns(args[0]))
        out.push_back({{"text", run.text}, {"key", run.isKey}, {"start", run.start}, {"length", run.length}});
    std::cout << out.dump() << "\n";
    return 0;
}

int runGuideQueryWords(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: nevoscan-probe guide-query-words QUERY\n";
        return probe::exitUsage;
    }
    const std::vector<std::string> words = guideQueryWords(args[0]);
    std::cout << ordered_json{{"words", words},
                              {"distinct", guideDistinctWordCount(words)},
                              {"heading",
                               guideResultsTitle(searchGuide(Guide::shipped(), args[0]).size(), args[0])}}
                     .dump()
              << "\n";
    return 0;
}

const probe::Registration searchRegistration("guide-search", runGuideSearch, "guide-search QUERY");
const probe::Registration manifestRegistration("guide-manifest", runGuideManifest,
                                               "guide-manifest [--texts]");
const probe::Registration snippetRegistration("guide-snippet", runGuideSnippet,
                                              "guide-snippet SENTENCE WORD");
const probe::Registration queryWordsRegistration("guide-query-words", runGuideQueryWords,
                                                 "guide-query-words QUERY");
const probe::Registration richRegistration("guide-rich-text", runGuideRichText, "guide-rich-text TEXT");

}  // namespace
