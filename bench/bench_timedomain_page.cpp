// The Time-Domain Signal Metrics page from a recompute to its published table: the page's
// recompute on the main thread, the compute on the background threads (the window loaded whole
// when it fits the loader's memory limit, else streamed in chunks), and the result's delivery, its
// table, parameter rows and charts' figure values built on the main thread. Also the two charts
// drawn into a screen raster (700 points wide at scale 2), which the wide page paints on the GUI
// thread.
//
//   bench_timedomain_page FILE CHANNELS SECONDS RATE [ROUNDS]
//
// generates FILE (plain EDF of CHANNELS microvolt channels, SECONDS long at RATE Hz) when it is
// missing, computes the whole recording ROUNDS times (default 5) and prints one JSON line: the path
// the page took ("loaded" or "streamed"), the wall time of each round, and the longest single piece
// of main-thread work of any round (the GUI stall) with its three parts' longest times.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include <malloc.h>

#include "BenchEdf.h"
#include "BenchPages.h"
#include "analysispages/TimeDomainMetricsPage.h"
#include "base/json/Json.h"
#include "figures/FigureFiles.h"
#include "figures/TimeDomainCharts.h"
#include "signal/EDFParser.h"

namespace {

using nevo::bench::BenchExecutor;
using nevo::bench::BenchModel;
using nevo::bench::Clock;
using nevo::bench::seconds;
namespace pages = nevo::analysispages;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: bench_timedomain_page FILE CHANNELS SECONDS RATE [ROUNDS]\n";
        return 64;
    }
    // The heap settings of the application (src/app/ui/main.cpp): chunk buffers stay on the heap
    // instead of being mapped, zero-filled and unmapped for every chunk.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    const std::filesystem::path file = argv[1];
    const nevo::bench::BenchEdfLayout layout = nevo::bench::pageBenchLayout(argv);
    const int rounds = argc > 5 ? std::atoi(argv[5]) : 5;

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
    std::shared_ptr<pages::TimeDomainMetricsPage> page;
    host.onChange = [&] {
        if (!page || page->cycle().isComputing || !page->analysis()) return;
        // What the page's view-model builds from a new result.
        const auto t = Clock::now();
        const auto table = pages::signalMetricsTable(*page->analysis());
        const auto parameters = pages::timeDomainParameterRows(page->analysis()->parameters);
        const nevo::figures::TimeDomainMetricChart metric{page->analysis()->channelResults, true};
        const nevo::figures::TimeDomainRangeChart range{page->analysis()->channelResults, true};
        const auto bars = metric.figure();
        const auto rows = range.figure();
        publish = std::max(publish, seconds(Clock::now() - t));
        published = !table.rows.empty() && !parameters.empty() && !bars.groups.empty() && !rows.rows.empty();
    };
    std::atomic<bool> streamed = false;
    auto engines = pages::TimeDomainMetricsPageEngines::standard();
    engines.stream = [&streamed, inner = engines.stream](auto&&... arguments) {
        streamed = true;
        return inner(arguments...);
    };
    page = pages::TimeDomainMetricsPage::make(context, std::nullopt, host, engines);

    nevo::json::Json times = nevo::json::Json::array();
    double stall = 0;
    double recomputeCall = 0;
    double deliveries = 0;
    std::int64_t samples = 0;
    // Round -1 warms the page cache, the heap, the FFT plans and the helper threads, as the
    // peer's first call does on its side; it is not counted.
    for (int round = -1; round < rounds; ++round) {
        published = false;
        const auto start = Clock::now();
        page->recompute();
        recomputeCall = std::max(recomputeCall, seconds(Clock::now() - start));
        deliveries = std::max(deliveries, executor->runMainUntil([&] { return published; }));
        if (round < 0) {
            recomputeCall = deliveries = 0;
            continue;
        }
        times.push_back(seconds(Clock::now() - start));
        stall = std::max({stall, recomputeCall, deliveries});
        if (!page->cycle().inlineWarnings.empty() &&
            page->cycle().inlineWarnings[0].starts_with("Recompute failed")) {
            std::cerr << page->cycle().inlineWarnings[0] << "\n";
            return 1;
        }
    }
    for (const auto& r : page->analysis()->channelResults) samples += r.sampleCount;

    // The two charts drawn into the screen's raster, as the chart item paints them.
    double charts = 0;
    for (int round = 0; round < rounds; ++round) {
        const nevo::figures::TimeDomainMetricChart metric{page->analysis()->channelResults, true};
        const nevo::figures::TimeDomainRangeChart range{page->analysis()->channelResults, true};
        const auto t = Clock::now();
        for (const bool isRange : {false, true}) {
            nevo::figures::Raster probe(1, 1, 2);
            const double height =
                isRange ? range.height(probe.surface(), 700) : metric.height(probe.surface(), 700);
            nevo::figures::Raster raster(1400, static_cast<int>(std::ceil(height * 2)), 2);
            if (isRange)
                range.draw(raster.surface(), 700, false);
            else
                metric.draw(raster.surface(), 700, false);
            (void)raster.pixels();
        }
        charts = std::max(charts, seconds(Clock::now() - t));
    }

    nevo::json::Json out = nevo::json::Json::object();
    out["path"] = streamed.load() ? "streamed" : "loaded";
    out["channels"] = layout.channels;
    out["seconds"] = recording.durationSeconds;
    out["rate"] = layout.rate;
    out["samples"] = samples;
    out["rounds"] = times;
    out["mainLongest"] = stall;
    out["recomputeCall"] = recomputeCall;
    out["resultDelivery"] = deliveries;
    out["publish"] = publish;
    out["chartsRaster"] = charts;
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}
