// nevoscan-probe annotations FILE: the annotations the import reads from a file, as JSON:
// {"annotations": [{"onset", "duration" (when given), "text", "originalOnset"}],
//  "triggers": [{"onset", "text"}]}, each list in the readers' order.
#include <iostream>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "import/AnonymizationService.h"
#include "signal/EDFParser.h"

namespace {

using nlohmann::json;

int runAnnotations(const std::vector<std::string>& args) {
    if (args.size() != 1) return probe::exitUsage;
    nevo::EDFHeader header;
    try {
        header = nevo::EDFParser::parseHeader(args[0]);
    } catch (const nevo::ImportError& e) {
        return probe::printImportError(e.what());
    }
    json annotations = json::array();
    for (const auto& a : nevo::AnonymizationService::readFileAnnotations(args[0], header)) {
        json j = {{"onset", a.onsetSeconds}, {"text", a.text}};
        if (a.durationSeconds) j["duration"] = *a.durationSeconds;
        if (a.originalEDFOnsetSeconds) j["originalOnset"] = *a.originalEDFOnsetSeconds;
        annotations.push_back(std::move(j));
    }
    json triggers = json::array();
    for (const auto& a : nevo::AnonymizationService::readStatusTriggers(args[0], header))
        triggers.push_back({{"onset", a.onsetSeconds}, {"text", a.text}});
    std::cout << json{{"annotations", annotations}, {"triggers", triggers}}.dump() << "\n";
    return 0;
}

const probe::Registration registration("annotations", runAnnotations, "annotations FILE");

}  // namespace
