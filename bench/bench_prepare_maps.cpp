// The Prepare Signal page's band maps: the six paired band-power maps (raw, preview and their
// change) of a loaded window of 64 channels x 30 s at 512 Hz, and their 18 interpolated heads,
// as the band maps card computes them on its background side; and what the card's main thread
// does meanwhile (handing the source over, taking the result in), timed job by job.
//
//   bench_prepare_maps DATA [ROUNDS]
//
// writes the raw and processed samples and the electrodes' unit-sphere points to DATA for the
// peer and prints one JSON line: the median wall times of ROUNDS rounds (default 5) of the pairs,
// of the heads and of both, the longest main-thread job, and every map's power values for the
// peer to check.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <future>
#include <iostream>
#include <numbers>
#include <random>

#include "BenchPages.h"
#include "base/json/Json.h"
#include "electrodes/ScalpLayoutRecognition.h"
#include "electrodes/ScalpMapPicture.h"
#include "prepare/PrepareBandMaps.h"

namespace {

using nevo::bench::BenchExecutor;
using nevo::bench::Clock;
using nevo::bench::seconds;

const std::vector<std::string> kLabels = {
    "Fp1", "AF7", "AF3", "F1",  "F3",  "F5",  "F7",  "FT7", "FC5", "FC3", "FC1", "C1",  "C3",
    "C5",  "T7",  "TP7", "CP5", "CP3", "CP1", "P1",  "P3",  "P5",  "P7",  "P9",  "PO7", "PO3",
    "O1",  "Iz",  "Oz",  "POz", "Pz",  "CPz", "Fpz", "Fp2", "AF8", "AF4", "AFz", "Fz",  "F2",
    "F4",  "F6",  "F8",  "FT8", "FC6", "FC4", "FC2", "FCz", "Cz",  "C2",  "C4",  "C6",  "T8",
    "TP8", "CP6", "CP4", "CP2", "P2",  "P4",  "P6",  "P8",  "P10", "PO8", "PO4", "O2"};
constexpr double kRate = 512;
constexpr std::size_t kSamples = 30 * 512;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Alpha and beta rhythms of varying strength over the head, a slow drift and noise, in µV; the
// preview is the same with the drift and a third of the alpha taken away.
nevo::prepare::BandMapsSource source() {
    std::mt19937 random(11);
    std::normal_distribution<double> noise(0, 4);
    nevo::prepare::BandMapsSource s;
    std::vector<nevo::SignalTrace> raws, processeds;
    for (std::size_t c = 0; c < kLabels.size(); ++c) {
        nevo::SignalTrace raw;
        raw.channelIndex = static_cast<int>(c);
        raw.label = kLabels[c];
        raw.sampleRate = kRate;
        raw.unit = "uV";
        auto processed = raw;
        raw.samples.resize(kSamples);
        processed.samples.resize(kSamples);
        const double alpha = 10 + 8 * std::sin(0.37 * static_cast<double>(c));
        const double beta = 3 + 2 * std::cos(0.21 * static_cast<double>(c));
        for (std::size_t i = 0; i < kSamples; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double a = alpha * std::sin(2 * std::numbers::pi * 10.2 * t + 0.1 * static_cast<double>(c));
            const double b = beta * std::sin(2 * std::numbers::pi * 21.5 * t);
            const double drift = 40 * std::sin(2 * std::numbers::pi * 0.05 * t) + 15 * t;
            const double n = noise(random);
            raw.samples[i] = a + b + drift + n;
            processed.samples[i] = a * 2.0 / 3.0 + b + n;
        }
        raws.push_back(std::move(raw));
        processeds.push_back(std::move(processed));
    }
    s.rawTraces = std::move(raws);
    s.processedTraces = std::move(processeds);
    s.layout = nevo::recognizeScalpLayout(kLabels, std::nullopt);
    return s;
}

// The heads as the card makes them: every pair's side by side on the frame pool's threads.
std::size_t heads(const std::vector<nevo::ScalpBandPowerPairedTopomap>& pairs) {
    std::size_t made = 0;
    for (const auto& pictures : nevo::prepare::bandMapPictures(pairs, {})) {
        if (!pictures) continue;
        made += pictures->raw.image ? 1 : 0;
        made += pictures->preview && pictures->preview->image ? 1 : 0;
        made += pictures->change && pictures->change->image ? 1 : 0;
    }
    return made;
}

void writeData(const std::string& path, const nevo::prepare::BandMapsSource& s) {
    // channels, samples, rate; then per channel its point (x, y, z), the raw, then the processed samples.
    std::ofstream out(path, std::ios::binary);
    const std::int64_t sizes[] = {static_cast<std::int64_t>(kLabels.size()),
                                  static_cast<std::int64_t>(kSamples)};
    out.write(reinterpret_cast<const char*>(sizes), sizeof sizes);
    out.write(reinterpret_cast<const char*>(&kRate), sizeof kRate);
    const auto placed = nevo::scalpPositions(kLabels, std::nullopt);
    for (const auto& label : kLabels) {
        const auto found =
            std::find_if(placed.begin(), placed.end(), [&](const auto& e) { return e.label == label; });
        const double xyz[] = {found->point.x, found->point.y, found->point.z};
        out.write(reinterpret_cast<const char*>(xyz), sizeof xyz);
    }
    for (const auto* traces : {&s.rawTraces, &s.processedTraces})
        for (const auto& t : *traces)
            out.write(reinterpret_cast<const char*>(t.samples.data()),
                      static_cast<std::streamsize>(t.samples.size() * sizeof(double)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bench_prepare_maps DATA [ROUNDS]\n";
        return 64;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const auto input = source();
    writeData(argv[1], input);
    if (nevo::scalpPositions(kLabels, std::nullopt).size() != kLabels.size()) {
        std::cerr << "not every label has a head position\n";
        return 1;
    }

    std::vector<double> pairTimes, headTimes, totalTimes, handOvers, deliveries;
    std::vector<nevo::ScalpBandPowerPairedTopomap> pairs;
    std::size_t made = 0;
    // One executor for every round: a background job must never drop its last reference (its
    // thread would join itself).
    const auto executor = std::make_shared<BenchExecutor>();
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = Clock::now();
        pairs = nevo::prepare::bandMapPairs(input);
        const auto t1 = Clock::now();
        made = heads(pairs);
        const auto t2 = Clock::now();
        pairTimes.push_back(seconds(t1 - t0));
        headTimes.push_back(seconds(t2 - t1));
        totalTimes.push_back(seconds(t2 - t0));

        // The card as the page drives it: the source handed over and the result taken in on the
        // main thread, the pairs computed on the background side.
        bool arrived = false;
        const auto card = nevo::prepare::PrepareBandMapsCard::make(executor, [&] { arrived = true; });
        const auto t = Clock::now();
        card->update({static_cast<std::uint64_t>(r + 1), std::nullopt}, [&] { return input; });
        const double handOver = seconds(Clock::now() - t);
        handOvers.push_back(handOver);
        deliveries.push_back(executor->runMainUntil([&] { return arrived; }));
        executor->drainBackground();
    }

    nevo::json::Json report = nevo::json::Json::object();
    report["channels"] = static_cast<std::int64_t>(kLabels.size());
    report["samples"] = static_cast<std::int64_t>(kSamples);
    report["rounds"] = rounds;
    report["pairsMs"] = median(pairTimes) * 1000;
    report["headsMs"] = median(headTimes) * 1000;
    report["totalMs"] = median(totalTimes) * 1000;
    report["heads"] = static_cast<std::int64_t>(made);
    // The hand-over is the copy of both trace sets the work reads; the delivery is every job the
    // work posts back (the result taken in).
    const double handOverMs = *std::max_element(handOvers.begin(), handOvers.end()) * 1000;
    const double deliveryMs = *std::max_element(deliveries.begin(), deliveries.end()) * 1000;
    report["handOverMs"] = handOverMs;
    report["deliveryMs"] = deliveryMs;
    report["mainLongestMs"] = std::max(handOverMs, deliveryMs);
    nevo::json::Json maps = nevo::json::Json::object();
    for (const auto& pair : pairs) {
        nevo::json::Json raw = nevo::json::Json::object(), processed = nevo::json::Json::object();
        for (const auto& p : pair.rawMap.points) raw[p.channelLabel] = p.value;
        if (pair.processedMap)
            for (const auto& p : pair.processedMap->points) processed[p.channelLabel] = p.value;
        maps[std::string(nevo::toRaw(pair.band))] = {{"raw", raw}, {"processed", processed}};
    }
    report["maps"] = maps;
    std::cout << report.dump() << "\n";
    return 0;
}
