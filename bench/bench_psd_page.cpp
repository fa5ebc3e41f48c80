// The Power Spectral Analysis page from a recompute to its published tables: the page's recompute
// on the main thread, the compute on the background threads (the window loaded whole when it fits
// the loader's memory limit, else streamed in chunks), and the result's delivery with its peak
// frequency, band power and band ratio tables, parameter rows and charts' figure values built on
// the main thread (every view's tables). Also one repaint of the interactive plot (8 channels of 4097 bins
// into a 1200 x 240 pixel raster), which the plot item does on the GUI thread for every gesture step.
//
//   bench_psd_page FILE CHANNELS SECONDS RATE [ROUNDS]
//
// generates FILE (plain EDF of CHANNELS microvolt channels, SECONDS long at RATE Hz) when it is
// missing, computes the whole recording ROUNDS times (default 3) and prints one JSON line: the path
// the page took, the wall time of each round, the longest piece of main-thread work, and the
// plot repaint's times.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "BenchEdf.h"
#include "BenchPages.h"
#include "analysispages/PowerSpectrumPage.h"
#include "base/json/Json.h"
#include "figures/FigureFiles.h"
#include "figures/PowerSpectrumCharts.h"
#include "figures/PowerSpectrumPlot.h"
#include "signal/EDFParser.h"

namespace {

using nevo::bench::BenchExecutor;
using nevo::bench::BenchModel;
using nevo::bench::Clock;
using nevo::bench::seconds;
namespace pages = nevo::analysispages;

// 8 channels of 4097 bins from 0 to 128 Hz: a 1/f floor, an alpha peak and a little ripple.
std::vector<nevo::PowerSpectrumChannelResult> plotCurves() {
    std::vector<nevo::PowerSpectrumChannelResult> curves;
    for (int c = 0; c < 8; ++c) {
        nevo::PowerSpectrumChannelResult r;
        r.channelIndex = c;
        r.channelLabel = "C" + std::to_string(c);
        r.frequencyResolution = 128.0 / 4096;
        for (int i = 0; i <= 4096; ++i) {
            const double f = i * r.frequencyResolution;
            r.frequencies.push_back(f);
            r.powerSpectralDensity.push_back(50.0 / (1 + f) + 20 * std::exp(-std::pow(f - 10 - c * 0.2, 2)) +
                                             0.3 * (1 + std::sin(i * 0.7 + c)));
        }
        r.peakFrequency = 10 + c * 0.2;
        curves.push_back(std::move(r));
    }
    return curves;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: bench_psd_page FILE CHANNELS SECONDS RATE [ROUNDS]\n";
        return 64;
    }
    const std::filesystem::path file = argv[1];
    const nevo::bench::BenchEdfLayout layout = nevo::bench::pageBenchLayout(argv);
    const int rounds = argc > 5 ? std::atoi(argv[5]) : 3;

    const nevo::EDFHeader header = nevo::bench::ensureBenchEdf(file, layout);
    const nevo::Recording recording = nevo::bench::benchRecording(header);
    nevo::AnalysisLaunchContext context;
    context.recording = recording;
    context.origin = nevo::AnalysisLaunchOrigin::analysisTab;
    context.scopeKind = nevo::ResearchScopeKind::fullRecording;
    for (const auto& c : header.channels) context.initialChannelIndexes.push_back(c.index);

    auto executor = std::make_shared<BenchExecutor>();
    pages::AnalysisPageContext host;
    host.model = std::make_shared<BenchModel>(file, header);
    host.executor = executor;
    double publish = 0;
    bool published = false;
    std::shared_ptr<pages::PowerSpectrumPage> page;
    host.onChange = [&] {
        if (!page || page->cycle().isComputing || !page->analysis()) return;
        // What the page's view-model builds from a new result: every view's tables and figures.
        const auto t = Clock::now();
        const auto& analysis = *page->analysis();
        const std::size_t rows =
            pages::psd::peakFrequencyTable(analysis).rows.size() +
            pages::psd::bandPowerTable(analysis, nevo::PowerSpectrumDisplayMode::absolute).rows.size() +
            pages::psd::bandRatioTable(analysis).rows.size() +
            nevo::PowerSpectrumTopography::bandPowerTable(analysis, false).rows.size();
        const auto parameters = pages::psd::spectrumParameterRows(page->analysis()->parameters);
        const auto& results = page->analysis()->channelResults;
        const auto bars = nevo::figures::WorkspaceBandPowerBars{results, false}.figure();
        const auto ratios = nevo::figures::BandRatioChart{results, true}.figure();
        const auto peaks = nevo::figures::PeakFrequencyChart{results}.figure();
        publish = std::max(publish, seconds(Clock::now() - t));
        published = rows > 0 && !parameters.empty() && !bars.groups.empty() && !ratios.groups.empty() &&
                    !peaks.channels.empty();
    };
    std::atomic<bool> streamed = false;
    auto engines = pages::PowerSpectrumPageEngines::standard();
    engines.stream = [&streamed, inner = engines.stream](auto&&... arguments) {
        streamed = true;
        return inner(arguments...);
    };
    page =
        pages::PowerSpectrumPage::make(context, nevo::analysispages::PowerSpectrumSubanalysis::fullSpectrum,
                                       true, std::nullopt, host, engines);

    nevo::json::Json times = nevo::json::Json::array();
    double stall = 0;
    // Round -1 warms the page cache, the heap, the FFT plans and the helper threads, as the
    // peer's first call does on its side; it is not counted.
    for (int round = -1; round < rounds; ++round) {
        published = false;
        const auto start = Clock::now();
        page->recompute();
        const double call = seconds(Clock::now() - start);
        const double delivery = executor->runMainUntil([&] { return published; });
        if (round < 0) continue;
        times.push_back(seconds(Clock::now() - start));
        stall = std::max({stall, call, delivery});
        if (!page->cycle().inlineWarnings.empty() &&
            page->cycle().inlineWarnings[0].starts_with("Recompute failed")) {
            std::cerr << page->cycle().inlineWarnings[0] << "\n";
            return 1;
        }
    }

    // One repaint of the plot: 8 x 4097 bins into 1200 x 240 pixels.
    pages::PsdPlotState state;
    const auto curves = std::make_shared<const std::vector<nevo::PowerSpectrumChannelResult>>(plotCurves());
    std::vector<double> repaints;
    for (int i = 0; i < 60; ++i) {
        const auto t = Clock::now();
        const auto figure = state.figure(curves, true);
        nevo::figures::Raster raster(1200, 240, 1);
        figure.draw(raster.surface(), 1200, 240, false);
        (void)raster.pixels();
        repaints.push_back(seconds(Clock::now() - t));
    }
    std::sort(repaints.begin(), repaints.end());

    nevo::json::Json out = nevo::json::Json::object();
    out["path"] = streamed.load() ? "streamed" : "loaded";
    out["channels"] = layout.channels;
    out["seconds"] = recording.durationSeconds;
    out["rate"] = layout.rate;
    out["rounds"] = times;
    out["mainLongest"] = stall;
    out["publish"] = publish;
    out["repaintMedian"] = repaints[repaints.size() / 2];
    out["repaintBest"] = repaints.front();
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}
