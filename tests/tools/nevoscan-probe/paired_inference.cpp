// nevoscan-probe paired-inference SEED RESAMPLES CONFIRMED DIFFERENCE...: the paired inference
// result record over the differences (CONFIRMED 1 or 0) as JSON.
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "analysis/PairedInference.h"
#include "base/Numbers.h"
#include "base/json/Json.h"

namespace {

// Turns the text arguments into typed values, giving up with the usage exit code at the first that
// does not parse, then makes a single pairedInference call and prints its record.
int runPairedInference(const std::vector<std::string>& args) {
    // Three arguments are enough, so an empty list of differences is passed on to pairedInference.
    if (args.size() < 3) {
        std::cerr << "usage: nevoscan-probe paired-inference SEED RESAMPLES CONFIRMED DIFFERENCE...\n";
        return probe::exitUsage;
    }
    const std::optional<std::int64_t> resamples = nevo::numbers::parseInteger(args[1]);
    std::uint64_t seed = 0;
    // std::stoull reports text without a leading number, or a value out of range, by throwing.
    try {
        seed = std::stoull(args[0]);
    } catch (const std::exception&) {
        return probe::exitUsage;
    }
    if (!resamples || (args[2] != "0" && args[2] != "1")) return probe::exitUsage;
    std::vector<double> differences;
    // One unreadable difference rejects the whole call, since skipping it would change the sample.
    for (std::size_t i = 3; i < args.size(); ++i) {
        const std::optional<double> d = nevo::numbers::parseDouble(args[i]);
        if (!d) return probe::exitUsage;
        differences.push_back(*d);
    }
    const nevo::PairedInferenceResult result =
        nevo::pairedInference(differences, "independent paired subject", args[2] == "1", *resamples, seed);
    std::cout << nevo::json::serialize(nevo::json::encode(result), nevo::json::Style::compact) << "\n";
    return 0;
}

// Constructed during static initialisation, which ties the command name to its function before
// main starts.
const probe::Registration pairedInference("paired-inference", runPairedInference,
                                          "paired-inference SEED RESAMPLES CONFIRMED DIFFERENCE...");

}  // namespace
