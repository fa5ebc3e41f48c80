// The workspace electrode map's colour measures of a window of 64 channels x 30 s at 512 Hz: the
// alpha power, the amplitude (RMS) and the line noise, each one call of the measure as the page's
// background task makes it (the channels split over the shared helper threads).
//
//   bench_electrode_colour DATA [ROUNDS]
//
// writes the samples to DATA for the peer and prints one JSON line: the median wall time of ROUNDS
// rounds (default 7) of each measure and of the three together, and every measure's values for the
// peer to check.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numbers>
#include <random>

#include "base/json/Json.h"
#include "electrodes/ElectrodeColourMeasure.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kChannels = 64;
constexpr double kRate = 512;
constexpr std::size_t kSamples = 30 * 512;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Alpha of varying strength, mains hum on some channels, a drift and noise, in µV.
std::vector<nevo::SignalTrace> traces() {
    std::mt19937 random(5);
    std::normal_distribution<double> noise(0, 4);
    std::vector<nevo::SignalTrace> out;
    for (std::size_t c = 0; c < kChannels; ++c) {
        nevo::SignalTrace t;
        t.channelIndex = static_cast<int>(c);
        t.label = "E" + std::to_string(c + 1);
        t.sampleRate = kRate;
        t.unit = "uV";
        t.samples.resize(kSamples);
        const double alpha = 10 + 8 * std::sin(0.37 * static_cast<double>(c));
        const double hum = c % 5 == 0 ? 6.0 : 0.3;
        for (std::size_t i = 0; i < kSamples; ++i) {
            const double s = static_cast<double>(i) / kRate;
            t.samples[i] = alpha * std::sin(2 * std::numbers::pi * 10.2 * s) +
                           hum * std::sin(2 * std::numbers::pi * 50 * s) + 20 * std::sin(0.3 * s) +
                           noise(random);
        }
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bench_electrode_colour DATA [ROUNDS]\n";
        return 64;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const auto input = traces();
    {
        std::ofstream out(argv[1], std::ios::binary);
        const std::int64_t sizes[] = {static_cast<std::int64_t>(kChannels),
                                      static_cast<std::int64_t>(kSamples)};
        out.write(reinterpret_cast<const char*>(sizes), sizeof sizes);
        out.write(reinterpret_cast<const char*>(&kRate), sizeof kRate);
        for (const auto& t : input)
            out.write(reinterpret_cast<const char*>(t.samples.data()),
                      static_cast<std::streamsize>(t.samples.size() * sizeof(double)));
    }

    using Choice = nevo::ElectrodeColourChoice;
    const Choice choices[] = {Choice::alpha, Choice::amplitude, Choice::lineNoise};
    std::vector<std::vector<double>> times(3);
    std::vector<double> totals;
    std::optional<nevo::ElectrodeColourMeasured> results[3];
    for (int r = 0; r < rounds; ++r) {
        double total = 0;
        for (int k = 0; k < 3; ++k) {
            const auto t0 = Clock::now();
            results[k] = nevo::ElectrodeColourResult::measure(choices[k], false, input, std::nullopt, 0, 30);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            times[k].push_back(ms);
            total += ms;
        }
        totals.push_back(total);
    }
    nevo::json::Json report = nevo::json::Json::object();
    report["channels"] = static_cast<std::int64_t>(kChannels);
    report["samples"] = static_cast<std::int64_t>(kSamples);
    report["rounds"] = rounds;
    for (int k = 0; k < 3; ++k) {
        nevo::json::Json values = nevo::json::Json::object();
        for (const auto& [label, value] : results[k]->values) values[label] = value;
        const std::string name(nevo::toRaw(choices[k]));
        report[name + "Ms"] = median(times[k]);
        report[name] = std::move(values);
    }
    report["totalMs"] = median(totals);
    std::cout << report.dump() << "\n";
    return 0;
}
