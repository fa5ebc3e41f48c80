/*
 * Computes the geometry of the welcome's drawings without painting anything. traces() starts its
 * random generator from the same state in each call, so equal sizes give equal pictures;
 * spectrumPlacement() is plain arithmetic on the space.
 */
#include "app/WelcomePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nevo::app::welcome_pictures {

namespace {

// A 64-bit linear congruential generator; each draw is in [0, 1).
class Generator {
public:
    explicit Generator(std::uint64_t state) : state_(state) {}
    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 31 bits divided by 2^31 stay below 1; the multiplication above wraps modulo
        // 2^64, as unsigned arithmetic does.
        return static_cast<double>(state_ >> 33) / 2147483648.0;
    }

private:
    std::uint64_t state_;
};

}  // namespace

std::vector<Trace> traces(double width, double height) {
    std::vector<Trace> result;
    // An infinite or NaN width would keep the step loop below from ever ending.
    if (width < 0 || !std::isfinite(width) || !std::isfinite(height)) return result;
    Generator random(6);
    const double row = height / 5.4;
    for (int i = 0; i < 5; ++i) {
        double u[7];
        // All traces share one sequence of draws, so an extra draw here, or a wider canvas with
        // more points, reshapes the traces that follow.
        for (double& v : u) v = random.next();
        const double base = row * (i + 0.7);
        const double f1 = u[0] * 0.03 + 0.035, f2 = u[1] * 0.07 + 0.11, f3 = u[2] * 0.1 + 0.21;
        const double p1 = u[3] * 6, p2 = u[4] * 6, p3 = u[5] * 6;
        const double amplitude = row * (u[6] * 0.12 + 0.18);
        Trace trace;
        trace.colorIndex = i % 3;
        trace.opacity = 0.55 + 0.45 * (1 - i / 5.0);
        double noise = 0;
        for (int step = 0;; ++step) {
            const double x = step * 1.5;
            if (x > width) break;
            // Carries over 82% of the last value and its random push, so the noise wanders instead
            // of jumping.
            noise = (noise + (random.next() - 0.5) * 0.9) * 0.82;
            const double wave = 0.55 * std::sin(p1 + f1 * x) + 0.3 * std::sin(p2 + f2 * x) +
                                0.18 * std::sin(p3 + f3 * x) + 0.35 * noise;
            trace.points.push_back({x, base + amplitude * wave});
        }
        result.push_back(std::move(trace));
    }
    return result;
}

Placement spectrumPlacement(double width, double height) {
    // 684 × 210 gives scale 1, dx 171 and dy 0; 171 × 210 gives scale 0.5, dx 0 and dy 52.5.
    const double scale = std::min({1.0, width / spectrumDesignWidth, height / spectrumDesignHeight});
    return {scale, (width - spectrumDesignWidth * scale) / 2, (height - spectrumDesignHeight * scale) / 2};
}

}  // namespace nevo::app::welcome_pictures
