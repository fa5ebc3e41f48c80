#include <cmath>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "electrodes/ScalpLayoutRecognition.h"
#include "preprocessing/ElectrodePointPowerMap.h"

namespace nevo {
namespace {

// Four seconds at 256 Hz of a 10 Hz sine scaled by the channel, plus a slower one.
std::vector<SignalTrace> traces(double scale) {
    const std::vector<std::string> labels = {"Fp1", "Fp2", "F3", "F4", "C3", "C4",
                                             "P3",  "P4",  "O1", "O2", "Cz", "Pz"};
    std::vector<SignalTrace> out;
    for (std::size_t c = 0; c < labels.size(); ++c) {
        SignalTrace t;
        t.channelIndex = static_cast<std::int64_t>(c);
        t.label = labels[c];
        t.sampleRate = 256;
        t.unit = "uV";
        for (int i = 0; i < 1024; ++i) {
            const double s = static_cast<double>(i) / 256;
            t.samples.push_back(scale * (static_cast<double>(c) + 1) *
                                    std::sin(2 * std::numbers::pi * 10 * s) +
                                std::sin(2 * std::numbers::pi * 3 * s));
        }
        out.push_back(std::move(t));
    }
    return out;
}

// The channels' spectra are shared out over the helper threads. Two pages computing their maps at
// once share those helpers, and each gets what it gets alone, to the last bit.
TEST(ElectrodePointMapsConcurrency, MapsAtOnceEqualMapsAlone) {
    const std::vector<SignalTrace> raw = traces(1), processed = traces(0.5);
    const auto compute = [&](const std::vector<SignalTrace>& p) {
        return pairedElectrodePointMaps(raw, p, std::nullopt, "Preview");
    };
    const auto aloneA = compute(processed), aloneB = compute(raw);

    std::vector<ScalpBandPowerPairedTopomap> a, b;
    std::thread other([&] { b = compute(raw); });
    a = compute(processed);
    other.join();
    EXPECT_EQ(a, aloneA);
    EXPECT_EQ(b, aloneB);
}

}  // namespace
}  // namespace nevo
