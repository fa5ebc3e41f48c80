/*
 * Formats numbers, units and time axis labels and samples the heat map colours for the compact
 * pages. The functions are independent of each other and keep no state; the axis ticks alone build
 * on a helper, which compares the leading parts of neighbouring clock labels to shorten them.
 */
#include "compact/analysis/PhoneModuleContent.h"

#include <cmath>
#include <cstdio>

#include "figures/RecordingOverviewImages.h"
#include "kit/PhoneTimeTexts.h"

namespace nevo::compact::content {

std::string decimalText(double value, int digits) {
    if (!std::isfinite(value)) return "Unavailable";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    return buffer;
}

std::string powerUnitText(bool relative) {
    return relative ? "% of the total" : "µV²";
}

namespace {

// Everything up to the last ":" piece: "01:15" gives "01", "1:01:15" gives "1:01".
std::string withoutLastPiece(const std::string& label) {
    // A label without a colon gives an empty text, so two such labels count as sharing their
    // leading part.
    const auto colon = label.rfind(':');
    return colon == std::string::npos ? std::string() : label.substr(0, colon);
}

}  // namespace

std::vector<TimeTick> timeTicks(double a, double b) {
    if (!(a < b)) return {};
    const double span = b - a;
    static constexpr double kSteps[] = {1,   2,   2.5, 5,    10,   15,   30,    60,   120,
                                        300, 600, 900, 1800, 3600, 7200, 14400, 28800};
    // A quarter of the span serves when even the largest step is too small, which is above 129600
    // seconds.
    double step = span * 0.25;
    for (const double candidate : kSteps)
        if (span / candidate <= 4.5) {
            step = candidate;
            break;
        }
    std::vector<TimeTick> ticks;
    std::string previous = kit::phoneClockText(std::floor(a + 0.000001));
    ticks.push_back({0, previous});
    const double margin = span * 0.12;
    // From 50 to 110 the step is 15 and the margin 7.2, so ticks fall at 60, 75 and 90; 105 is too
    // near the end label.
    for (double t = step * (std::floor(a / step + 0.000000001) + 1); t < b - margin; t += step) {
        if (!(t > a + margin)) continue;
        const std::string full = kit::phoneClockText(std::floor(t + 0.000001));
        const auto colon = full.rfind(':');
        const bool sharesMinutes = withoutLastPiece(full) == withoutLastPiece(previous);
        ticks.push_back({(t - a) / span, sharesMinutes ? ":" + full.substr(colon + 1) : full});
        previous = full;
    }
    ticks.push_back({1, kit::phoneClockText(b)});
    return ticks;
}

std::vector<charts::PhoneGradientStop> heatmapGradient() {
    std::vector<charts::PhoneGradientStop> stops;
    for (int i = 0; i <= 8; ++i) {
        // Each position is computed from the index, so no rounding error builds up.
        const double x = std::fma(static_cast<double>(i), 0.125, 0.0);
        const auto c = figures::overviewHeatmapColour(x);
        stops.push_back({figures::DynamicColour::same({c.red, c.green, c.blue, 1}), x});
    }
    return stops;
}

}  // namespace nevo::compact::content
