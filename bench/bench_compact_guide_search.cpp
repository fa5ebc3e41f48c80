// The narrow guide's search as its search field runs it: every prefix of each query (a search per
// typed character) over the whole catalogue, with the hits' snippets, and the catalogue's first
// build. Prints one JSON line: {"keys", "buildMs", "prefixes": [{"query", "ms", "total", "rows":
// [{"id", "snippet", "isNew"}...]}]}; each prefix timed `rounds` times and its median kept.
// bench/compare.sh compact-guide reads it.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "compact/guide/PhoneGuideCatalog.h"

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
        std::cerr << "usage: bench_compact_guide_search ROUNDS QUERY...\n";
        return 64;
    }
    const int rounds = std::max(1, std::stoi(argv[1]));
    using nevo::compact::PhoneGuideCatalog;
    // The first search builds the shared guide and the catalogue's lists.
    const double build = millisecondsOf([] { (void)PhoneGuideCatalog::searchResults("x"); });
    nlohmann::json prefixes = nlohmann::json::array();
    for (int q = 2; q < argc; ++q) {
        const std::string query = argv[q];
        for (std::size_t length = 1; length <= query.size(); ++length) {
            const std::string prefix = query.substr(0, length);
            std::vector<double> times;
            nevo::compact::PhoneGuideResults results;
            for (int r = 0; r < rounds; ++r)
                times.push_back(millisecondsOf([&] { results = PhoneGuideCatalog::searchResults(prefix); }));
            nlohmann::json rows = nlohmann::json::array();
            for (const auto& hit : results.hits)
                rows.push_back({{"id", hit.id()}, {"snippet", hit.snippet}, {"isNew", hit.isNew}});
            prefixes.push_back(
                {{"query", prefix}, {"ms", median(times)}, {"total", results.total}, {"rows", rows}});
        }
    }
    std::cout << nlohmann::json{{"keys", PhoneGuideCatalog::allKeys().size()},
                                {"buildMs", build},
                                {"prefixes", prefixes}}
                     .dump()
              << "\n";
    return 0;
}
