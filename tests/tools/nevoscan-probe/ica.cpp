// nevoscan-probe ica FILE START DURATION [CHANNEL_INDEX...]: the ICA fit of a span with the
// page's seed and nothing left out, printed as the stored decomposition record (unmixing, mixing,
// variance shares, scores and labels). Without channel indexes every signal channel is fitted.
// A refused fit prints {"error": ...}.
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "base/Numbers.h"
#include "base/json/Json.h"
#include "preprocessing/ICADecomposer.h"
#include "signal/EDFParser.h"

namespace {

int runIca(const std::vector<std::string>& args) {
    if (args.size() < 3) {
        std::cerr << "usage: nevoscan-probe ica FILE START DURATION [CHANNEL_INDEX...]\n";
        return probe::exitUsage;
    }
    const std::optional<double> start = nevo::numbers::parseDouble(args[1]);
    const std::optional<double> duration = nevo::numbers::parseDouble(args[2]);
    if (!start || !duration) {
        std::cerr << "START and DURATION must be numbers\n";
        return probe::exitUsage;
    }
    nevo::ICAFitRequest request;
    for (std::size_t i = 3; i < args.size(); ++i) {
        const std::optional<std::int64_t> c = nevo::numbers::parseInteger(args[i]);
        if (!c) {
            std::cerr << "not a channel index: " << args[i] << "\n";
            return probe::exitUsage;
        }
        request.channelIndexes.push_back(*c);
    }
    try {
        request.fileURL = args[0];
        request.header = nevo::EDFParser::parseHeader(args[0]);
        if (args.size() == 3)
            for (const nevo::EDFChannel& c : request.header.signalChannels())
                request.channelIndexes.push_back(c.index);
        request.start = *start;
        request.duration = *duration;
        request.seed = nevo::ICADecomposer::kPageSeed;
        const auto result = nevo::ICADecomposer::decompose(request);
        std::cout << nevo::json::serialize(nevo::json::encode(result.decomposition),
                                           nevo::json::Style::compact)
                  << "\n";
        return 0;
    } catch (const nevo::UserFacingError& e) {
        return probe::printImportError(e.what());
    }
}

const probe::Registration ica("ica", runIca, "ica FILE START DURATION [CHANNEL_INDEX...]");

}  // namespace
