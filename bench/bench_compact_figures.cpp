// The compact figure files of a page with every chart kind at a benchmark's size: a spectrum of
// 64 channels x 2,000 points, a 1,000 x 256 heat map, grouped bars, row bars, a colour bar, a
// matrix, the log-log fit, share bars and a table, written as PNG (1800 px wide), PDF and SVG; and
// the heat map picture alone: 256 rows x 1,000 values normalised to 0 ... 1 and looked up in a
// 256-entry colour table by heatMapImage.
//
//   bench_compact_figures DATA [ROUNDS]
//
// writes the heat-map values and the colour table to DATA for the peer and prints one JSON line:
// per task the median and range of ROUNDS rounds (default 7) in milliseconds, the page height and
// the byte sizes of the three files, and the picture's bytes' FNV-1a hash for the peer to compare.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>

#include "base/json/Json.h"
#include "compact/charts/PhoneChartSamples.h"
#include "compact/charts/PhoneFigurePage.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace nevo::compact::charts;
using namespace nevo::compact::charts::figure_page;
constexpr std::size_t kColumns = 1000;
constexpr std::size_t kRows = 256;

struct Timing {
    double median = 0;
    double low = 0;
    double high = 0;
};

template <class F>
Timing timed(int rounds, F&& f) {
    std::vector<double> ms;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = Clock::now();
        f();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

nevo::json::Json timingJson(const Timing& t) {
    nevo::json::Json o = nevo::json::Json::object();
    o["median"] = t.median;
    o["low"] = t.low;
    o["high"] = t.high;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bench_compact_figures DATA [ROUNDS]\n";
        return 64;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;

    // The heat map's raw values (dB-like, -12 ... 12, a few missing) and the colour table.
    std::vector<double> raw(kRows * kColumns);
    for (std::size_t r = 0; r < kRows; ++r)
        for (std::size_t c = 0; c < kColumns; ++c)
            raw[r * kColumns + c] = (r * 7 + c * 13) % 997 == 0
                                        ? std::nan("")
                                        : 12 * std::sin(double(r) * 0.05) * std::cos(double(c) * 0.013);
    std::vector<std::array<double, 3>> table(256);
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = sampleHeatColour(double(i) / 255);
    {
        std::ofstream out(argv[1], std::ios::binary);
        const std::int64_t dims[2] = {kRows, kColumns};
        out.write(reinterpret_cast<const char*>(dims), sizeof dims);
        out.write(reinterpret_cast<const char*>(raw.data()), std::streamsize(raw.size() * sizeof(double)));
        out.write(reinterpret_cast<const char*>(table.data()),
                  std::streamsize(table.size() * 3 * sizeof(double)));
    }
    const PhoneColourFunction lookUp = [&table](double v) {
        return table[std::size_t(std::lround(v * 255))];
    };
    std::optional<Image> picture;
    const auto normaliseAndLookUp = [&] {
        double lo = INFINITY, hi = -INFINITY;
        for (const double v : raw)
            if (std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        const double span = std::max(hi - lo, 1e-12);
        std::vector<std::vector<std::optional<double>>> rows(kRows);
        for (std::size_t r = 0; r < kRows; ++r) {
            rows[r].resize(kColumns);
            for (std::size_t c = 0; c < kColumns; ++c) {
                const double v = raw[r * kColumns + c];
                if (std::isfinite(v)) rows[r][c] = (v - lo) / span;
            }
        }
        picture = heatMapImage(rows, lookUp);
    };
    const Timing heat = timed(rounds, normaliseAndLookUp);
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::uint8_t b : picture->bytes) hash = (hash ^ b) * 1099511628211ull;

    PhoneFigurePageContent page = samplePage({64, 2000, kColumns, kRows});
    const double height = pageHeight(page.figures, page.tables);
    std::size_t pngBytes = 0, pdfBytes = 0, svgBytes = 0;
    const Timing png = timed(rounds, [&] { pngBytes = pngData(page)->size(); });
    const Timing pdf = timed(rounds, [&] { pdfBytes = pdfData(page)->size(); });
    const Timing svg = timed(rounds, [&] { svgBytes = svgData(page).size(); });

    nevo::json::Json out = nevo::json::Json::object();
    out["png"] = timingJson(png);
    out["pdf"] = timingJson(pdf);
    out["svg"] = timingJson(svg);
    out["heatMap"] = timingJson(heat);
    out["height"] = height;
    out["pngBytes"] = double(pngBytes);
    out["pdfBytes"] = double(pdfBytes);
    out["svgBytes"] = double(svgBytes);
    out["pictureHash"] = std::to_string(hash);
    std::cout << out.dump() << "\n";
    return 0;
}
