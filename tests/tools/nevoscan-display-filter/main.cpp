// Test-only program: runs one display filter stage (or the whole chain) on samples given as
// JSON on standard input and prints the result as JSON, for the SciPy oracle check.
//
// Input: {"stage": "highPass" | "lowPass" | "notch" | "downsample" | "chain",
//         "samples": [...], "sampleRate": fs, "cutoffHz": fc, "frequencyHz": f0, "q": q,
//         "option": "<downsample raw value>", "settings": <FilterSettings JSON>}
// Output: {"samples": [...], "sampleRate": rate}
#include <iostream>
#include <iterator>
#include <string>

#include "base/json/Json.h"
#include "model/trace/FilterSettings.h"
#include "signal/DisplayFilter.h"

int main() {
    using namespace nevo;
    try {
        const std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        const json::Json request = json::parse(input);
        const json::ObjectReader r(request);
        const auto stage = r.required<std::string>("stage");
        const auto samples = r.required<std::vector<double>>("samples");
        const auto fs = r.required<double>("sampleRate");
        DownsampledSamples out{samples, fs};
        if (stage == "highPass") {
            out.samples = highPassFirstOrder(samples, fs, r.required<double>("cutoffHz"));
        } else if (stage == "lowPass") {
            out.samples = lowPassFirstOrder(samples, fs, r.required<double>("cutoffHz"));
        } else if (stage == "notch") {
            out.samples =
                notchBiquad(samples, fs, r.required<double>("frequencyHz"), r.required<double>("q"));
        } else if (stage == "downsample") {
            out = downsampleBlockAverage(samples, r.required<DownsampleOption>("option"), fs);
        } else if (stage == "chain") {
            SignalTrace trace;
            trace.label = "probe";
            trace.sampleRate = fs;
            trace.samples = samples;
            trace.unit = "uV";
            const auto filtered = applyDisplayFilter({trace}, r.required<FilterSettings>("settings"));
            out = {filtered.at(0).samples, filtered.at(0).sampleRate};
        } else {
            std::cerr << "unknown stage\n";
            return 2;
        }
        std::cout << json::serialize(
            json::ObjectWriter().put("samples", out.samples).put("sampleRate", out.sampleRate).take(),
            json::Style::compact);
        std::cout << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
}
