// The guide's search over the shipped guide as the search field runs it: every prefix of each
// query (a search per typed character), and the first build of the entry lists from the embedded
// files. Prints one JSON line: {"prefixes": [{"query", "ms"}...], "buildMs": [...]}; each prefix
// is timed `rounds` times and its median kept. bench/compare.sh guide-search reads it.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "guide/GuideSearch.h"

namespace {

double millisecondsOf(auto&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: bench_guide_search ROUNDS QUERY...\n";
        return 64;
    }
    const int rounds = std::max(1, std::stoi(argv[1]));
    std::vector<double> builds;
    std::size_t entries = 0;
    for (int r = 0; r < rounds; ++r)
        builds.push_back(millisecondsOf([&] {
            const auto guide =
                nevo::guide::Guide::build(nevo::guide::readContent(nevo::guide::shippedContentFiles()));
            entries = guide->totalEntryCount();
        }));
    const nevo::guide::Guide& guide = nevo::guide::Guide::shipped();
    nlohmann::json prefixes = nlohmann::json::array();
    for (int q = 2; q < argc; ++q) {
        const std::string query = argv[q];
        for (std::size_t length = 1; length <= query.size(); ++length) {
            const std::string prefix = query.substr(0, length);
            std::vector<double> times;
            std::size_t hits = 0;
            for (int r = 0; r < rounds; ++r)
                times.push_back(
                    millisecondsOf([&] { hits = nevo::guide::searchGuide(guide, prefix).size(); }));
            prefixes.push_back({{"query", prefix}, {"ms", median(times)}, {"hits", hits}});
        }
    }
    std::cout << nlohmann::json{{"entries", entries}, {"buildMs", builds}, {"prefixes", prefixes}}.dump()
              << "\n";
    return 0;
}
