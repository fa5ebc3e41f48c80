#pragma once

// The synthetic blink recording the ICA tests fit: twelve 10-20 scalp channels and an EOG channel
// at 128 Hz, with eleven independent sources (ten rhythms and noises, and a blink source of slow
// pulses strongest at the forehead) mixed into the scalp channels; the EOG channel sees the blinks.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "preprocessing/ExtendedInfomax.h"
#include "support/EdfTestFile.h"

namespace nevo::testing::blinks {

inline constexpr int kScalp = 12;
inline constexpr double kRate = 128;
inline const char* const kLabels[kScalp] = {"Fp1", "Fp2", "F3", "F4", "C3", "C4",
                                            "P3",  "P4",  "O1", "O2", "T7", "T8"};

struct Synthetic {
    std::vector<std::vector<double>> clean;  // per scalp channel, microvolts, without the blink
    std::vector<std::vector<double>> blink;  // per scalp channel, the blink's part
    std::vector<double> eog;
};

inline double blinkAt(std::int64_t t) {
    // A 0.4 s raised-cosine pulse every 3.1 s.
    const double s = static_cast<double>(t) / kRate;
    const double phase = std::fmod(s, 3.1);
    return phase < 0.4 ? 0.5 * (1 - std::cos(2 * std::numbers::pi * phase / 0.4)) : 0.0;
}

inline Synthetic synthetic(std::int64_t samples) {
    SplitMix64 rng(99);
    auto uniform = [&] { return static_cast<double>(rng.next() >> 11) * 0x1.0p-53; };
    const int sources = kScalp - 2;  // and the blink: eleven in all
    Synthetic s;
    s.clean.assign(kScalp, std::vector<double>(static_cast<std::size_t>(samples)));
    s.blink.assign(kScalp, std::vector<double>(static_cast<std::size_t>(samples)));
    s.eog.resize(static_cast<std::size_t>(samples));
    const double blinkPattern[kScalp] = {1.0, 0.95, 0.45, 0.4, 0.12, 0.1, 0.04, 0.05, 0.02, 0.02, 0.15, 0.12};
    for (std::int64_t t = 0; t < samples; ++t) {
        const double time = static_cast<double>(t) / kRate;
        std::vector<double> v(sources);
        for (int j = 0; j < sources; ++j) {
            const double u = uniform();
            if (j % 2 == 0)
                v[static_cast<std::size_t>(j)] =
                    std::sin(2 * std::numbers::pi * (7.0 + 1.7 * j) * time + 0.3 * u);
            else
                v[static_cast<std::size_t>(j)] =
                    (u < 0.5 ? 1 : -1) * std::log(1e-300 + 1 - 2 * std::abs(u - 0.5));
        }
        const double b = 120 * blinkAt(t);
        for (int c = 0; c < kScalp; ++c) {
            double x = 0;
            for (int j = 0; j < sources; ++j)
                x += 8 * std::sin(1.3 * (c + 1) * (j + 2) + 0.4 * c) * v[static_cast<std::size_t>(j)];
            s.clean[static_cast<std::size_t>(c)][static_cast<std::size_t>(t)] = x;
            s.blink[static_cast<std::size_t>(c)][static_cast<std::size_t>(t)] = blinkPattern[c] * b;
        }
        s.eog[static_cast<std::size_t>(t)] = 1.2 * b + 3 * (uniform() - 0.5);
    }
    return s;
}

inline EdfTestFile edfOf(const Synthetic& s, std::int64_t seconds) {
    EdfTestFile f;
    f.records = seconds;
    f.recordDuration = 1;
    // The samples are copied: the file is often made from a temporary recording.
    const auto digital = [](const std::vector<double>& values) {
        return [values](std::int64_t i) {
            return static_cast<std::int64_t>(std::lround(values[static_cast<std::size_t>(i)] * 10));
        };
    };
    for (int c = 0; c < kScalp; ++c) {
        EdfTestSignal channel;
        channel.label = kLabels[c];
        channel.samplesPerRecord = static_cast<std::int64_t>(kRate);
        std::vector<double> sum(s.clean[static_cast<std::size_t>(c)]);
        for (std::size_t t = 0; t < sum.size(); ++t) sum[t] += s.blink[static_cast<std::size_t>(c)][t];
        channel.digital = [sum = std::move(sum)](std::int64_t i) {
            return static_cast<std::int64_t>(std::lround(sum[static_cast<std::size_t>(i)] * 10));
        };
        f.channels.push_back(channel);
    }
    EdfTestSignal eog;
    eog.label = "EOG left";
    eog.samplesPerRecord = static_cast<std::int64_t>(kRate);
    eog.digital = digital(s.eog);
    f.channels.push_back(eog);
    return f;
}

}  // namespace nevo::testing::blinks
