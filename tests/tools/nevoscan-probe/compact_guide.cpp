// nevoscan-probe compact-guide-catalogue: the narrow guide's searchable catalogue as JSON, for the
// Python transcription of its search (bench/compare.sh compact-guide): {entries: [{mode, title,
// summary, isNew, sections: [{title, pointTexts, figure (the narrow kind, or null)}]}], steps:
// {kind: [step texts]}}, the entries in catalogue order (keys without an entry left out).
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "compact/guide/PhoneGuideCatalog.h"
#include "compact/guide/PhoneGuideFigures.h"

namespace {

using nlohmann::ordered_json;
using namespace nevo::compact;

int runCompactGuideCatalogue(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::cerr << "usage: nevoscan-probe compact-guide-catalogue\n";
        return probe::exitUsage;
    }
    ordered_json entries = ordered_json::array();
    for (const nevo::guide::Key& key : PhoneGuideCatalog::allKeys()) {
        const auto entry = PhoneGuideCatalog::entry(key);
        if (!entry) continue;
        ordered_json sections = ordered_json::array();
        for (const auto& section : entry->sections) {
            ordered_json figure = nullptr;
            if (section.figure)
                if (const auto kind = phoneFigureKind(*section.figure)) figure = std::string(toRaw(*kind));
            sections.push_back(
                {{"title", section.title}, {"pointTexts", section.points}, {"figure", figure}});
        }
        entries.push_back({{"mode", std::string(toRaw(entry->mode))},
                           {"title", entry->title},
                           {"summary", entry->summary},
                           {"isNew", PhoneGuideCatalog::isNew(key)},
                           {"sections", sections}});
    }
    ordered_json steps = ordered_json::object();
    for (PhoneGuideFigureKind kind : phoneGuideFigureKinds()) {
        ordered_json texts = ordered_json::array();
        for (std::string_view step : phoneGuideFigure(kind).steps) texts.push_back(std::string(step));
        steps[std::string(toRaw(kind))] = texts;
    }
    std::cout << ordered_json{{"entries", entries}, {"steps", steps}}.dump() << "\n";
    return 0;
}

const probe::Registration registration("compact-guide-catalogue", runCompactGuideCatalogue,
                                       "compact-guide-catalogue");

}  // namespace
